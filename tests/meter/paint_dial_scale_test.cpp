// The scale stages of the demonstration meter to the pixel: scale line, minor ticks, major
// ticks, labels and caption, and what the scale switches leave out.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "torvane/host/graphics/canvas.h"
#include "torvane/meter/scale/scale_ticks.h"
#include "tests/meter/paint_dial_fixture.h"

namespace torvane {

namespace {

constexpr long double kPi = 3.14159265358979323851L;

// The dial point of a tick angle in degrees at radius r, with the sum rounded.
TPoint SumPoint(const TMeter& m, long double r, long double degrees)
{
    const long double theta = kPi * degrees / 180;
    return {static_cast<int>(std::nearbyint(m.DialCenterX() + r * std::cos(theta))),
            static_cast<int>(std::nearbyint(m.DialCenterY() - r * std::sin(theta)))};
}

// The outer end lies on the scale line and the inner end is length pixels nearer the centre. At
// 240 degrees with radius 98 and length 4, the outer end is 152 - 49 = 103 and 114 + 84.9, rounded
// to 199; the inner end is 152 - 47 = 105 and 114 + 81.4, rounded to 195.
TTick ExpectedTick(const TMeter& m, long double degrees, int length)
{
    const long double r = m.ScaleRadius();
    return {SumPoint(m, r, degrees), SumPoint(m, r - length, degrees)};
}

// The demonstration scale: 300 degrees from -120 at 240 degrees to 120 at -60 degrees.
long double DemoAngle(long double v) { return 240 - 300 * (v + 120) / 240; }

TEST(PaintDialScale, TheScaleStageSetsItsPenAndAClearBrushThenDrawsTheScaleLine)
{
    auto meter = MakeDemoDialMeter();
    const TDialLines trace = DialTrace(*meter);
    // The inner disc's ellipse ends the band stage and the MoveTo opens the first minor tick, so
    // the set-up and the arc lie between. The arc's last four numbers are its ends at -60 degrees
    // (201, 199) and 240 degrees (103, 199): it starts at the maximum and runs anticlockwise over
    // the top to the minimum.
    EXPECT_EQ(LinesBetween(trace, "Ellipse 62 24 243 204", "MoveTo 103 199"),
              (TDialLines{"Brush.Style bsClear", "Pen.Color $00800000", "Brush.Style bsClear",
                          "Arc 54 16 251 212 201 199 103 199"}));
}

TEST(PaintDialScale, TwentyMinorTicksSkipTheMajorPositionsAndThoseBelowTheMinimum)
{
    auto meter = MakeDemoDialMeter();
    const TScaleParts parts = SplitScale(DialTrace(*meter));
    // Steps of 10 give 25 positions from -120 to 120; the five multiples of 50 are left to the
    // major ticks.
    const std::vector<int> values{-120, -110, -90, -80, -70, -60, -40, -30, -20, -10,
                                  10,   20,   30,  40,  60,  70,  80,  90,  110, 120};
    ASSERT_EQ(parts.Minor.size(), values.size());
    // Two ticks are given as plain pixels, so that an error ExpectedTick shared with the meter
    // would still show. Index 10 is the value 10: 240 - 300 * 130 / 240 = 77.5 degrees.
    EXPECT_EQ(parts.Minor[0], (TTick{{103, 199}, {105, 195}}));
    EXPECT_EQ(parts.Minor[10], (TTick{{173, 18}, {172, 22}}));
    for (std::size_t i = 0; i < values.size(); ++i)
        EXPECT_EQ(parts.Minor[i], ExpectedTick(*meter, DemoAngle(values[i]), 4)) << values[i];
}

TEST(PaintDialScale, FiveMajorTicksEachFollowedByItsLabel)
{
    auto meter = MakeDemoDialMeter();
    const TScaleParts parts = SplitScale(DialTrace(*meter));
    // Literal pixels, mirrored about x = 152: the outer ends for -100 and 100 stand 80 to either
    // side, those for -50 and 50 stand 87.
    EXPECT_EQ(parts.Major, (std::vector<TTick>{{{72, 170}, {78, 166}},
                                               {{65, 69}, {72, 72}},
                                               {{152, 16}, {152, 24}},
                                               {{239, 69}, {232, 72}},
                                               {{232, 170}, {226, 166}}}));
    // The middle tick is FirstTick + 2 TickStep; its residue is not negative, so no sign.
    const TScaleTicks ticks = CalcScaleTicks(3, -120, 120);
    // signbit is needed because -0.0 compares equal to 0, yet its sign could reach the label text.
    EXPECT_FALSE(std::signbit(ticks.FirstTick + 2 * ticks.TickStep));
    EXPECT_EQ(parts.Labels, (std::vector<std::string>{"-100.0", "-50.0", "0.0", "50.0", "100.0"}));
}

TEST(PaintDialScale, EachLabelIsCentredInsetFromTheScaleByTheMaximumsLabelExtents)
{
    auto meter = MakeDemoDialMeter();
    const TDialLines trace = DialTrace(*meter);
    const TScaleParts parts = SplitScale(trace);
    // The margins come from the text of the maximum, 120.0, although no label carries it. Half the
    // extent keeps its fraction: a width of 33 gives 16.5 + 15 = 31.5.
    const long double marginX = Measured(trace, R"(TextWidth "120.0")") / 2.0L + 15;
    const long double marginY = Measured(trace, R"(TextHeight "120.0")") / 2.0L + 15;
    const long double r = meter->ScaleRadius();
    const std::vector<int> values{-100, -50, 0, 50, 100};
    ASSERT_EQ(parts.LabelTextOuts.size(), values.size());
    for (std::size_t i = 0; i < values.size(); ++i) {
        const std::string& text = parts.Labels[i];
        const long double theta = kPi * DemoAngle(values[i]) / 180;
        // x and y have their own insets, so the label centres follow an ellipse when the two
        // margins differ.
        const int lx = static_cast<int>(std::nearbyint(152 + (r - marginX) * std::cos(theta)));
        const int ly = static_cast<int>(std::nearbyint(114 - (r - marginY) * std::sin(theta)));
        const int w = Measured(trace, "TextWidth \"" + text + "\"");
        const int h = Measured(trace, "TextHeight \"" + text + "\"");
        // Centring halves the label's own extent as an integer, unlike the margin: the same 33
        // counts as 16.
        EXPECT_EQ(parts.LabelTextOuts[i],
                  "TextOut " + std::to_string(lx - w / 2) + " " + std::to_string(ly - h / 2) + " \"" + text + "\"");
    }
    // The label of 0 straight above the centre.
    const int h0 = Measured(trace, R"(TextHeight "0.0")");
    const int ly0 = static_cast<int>(std::nearbyint(114 - (r - marginY)));
    EXPECT_EQ(parts.LabelTextOuts[2], "TextOut " + std::to_string(152 - Measured(trace, R"(TextWidth "0.0")") / 2) +
                                          " " + std::to_string(ly0 - h0 / 2) + R"( "0.0")");
}

TEST(PaintDialScale, TheEmptyCaptionIsStillWrittenAThirdOfTheRadiusAboveTheCentre)
{
    auto meter = MakeDemoDialMeter();
    const TScaleParts parts = SplitScale(DialTrace(*meter));
    // An empty text measures 0 by 0, so its corner is the centre point itself: 114 - 98 / 3 is
    // 81.3, rounded to 81.
    EXPECT_EQ(parts.Caption, (TDialLines{R"(Font.Assign "MS Sans Serif" -13 $FF000008 [])", R"(TextWidth "" = 0)",
                                         R"(TextHeight "" = 0)", R"(TextOut 152 81 "")"}));
}

TEST(PaintDialScale, ACaptionIsCentredOnItsOwnExtentsInTheCaptionFont)
{
    auto meter = MakeDemoDialMeter();
    meter->FontCaption().SetHeight(-20);
    meter->FontCaption().SetStyle({fsBold});
    meter->SetCaption("Volt");
    const TDialLines trace = DialTrace(*meter);
    const TScaleParts parts = SplitScale(trace);
    ASSERT_EQ(parts.Caption.size(), 4u);
    EXPECT_EQ(parts.Caption[0], R"(Font.Assign "MS Sans Serif" -20 $FF000008 [fsBold])");
    const int w = Measured(parts.Caption, R"(TextWidth "Volt")");
    const int h = Measured(parts.Caption, R"(TextHeight "Volt")");
    EXPECT_GT(h, 16);
    EXPECT_EQ(parts.Caption[3],
              "TextOut " + std::to_string(152 - w / 2) + " " + std::to_string(81 - h / 2) + R"( "Volt")");
}

TEST(PaintDialScale, AHiddenScaleDrawsNothingOfItsOwnButTheCaption)
{
    auto meter = MakeDemoDialMeter();
    int labelEvents = 0;
    meter->OnBeforeDrawScaleLabel = [&](TObject*, TCanvas&, std::string&, int, int) { ++labelEvents; };
    meter->FontCaption().SetStyle({fsItalic});
    meter->SetCaption("Amp");
    meter->SetScaleVisible(false);
    // Reset after the setters, so that a repaint they might cause while the scale is still visible
    // does not count.
    labelEvents = 0;
    const TDialLines trace = DialTrace(*meter);
    // An end mark that matches no line takes everything to the end of the trace.
    const TDialLines afterBands = LinesBetween(trace, "Ellipse 62 24 243 204", "");
    ASSERT_EQ(afterBands.size(), 5u);
    EXPECT_EQ(afterBands[0], "Brush.Style bsClear");
    EXPECT_EQ(afterBands[1], R"(Font.Assign "MS Sans Serif" -13 $FF000008 [fsItalic])");
    EXPECT_TRUE(afterBands[4].starts_with("TextOut ") && afterBands[4].ends_with(R"( "Amp")"));
    EXPECT_EQ(labelEvents, 0);
}

TEST(PaintDialScale, WithoutShortTicksTheMajorTicksAndLabelsStayAsTheyWere)
{
    auto meter = MakeDemoDialMeter();
    const TScaleParts before = SplitScale(DialTrace(*meter));
    meter->SetMeterShortTicks(false);
    const TScaleParts after = SplitScale(DialTrace(*meter));
    // SplitScale counts ticks before the first TextWidth as minor, so the empty list means that no
    // tick precedes the measuring of the margins.
    EXPECT_TRUE(after.Minor.empty());
    EXPECT_EQ(after.Major, before.Major);
    EXPECT_EQ(after.LabelTextOuts, before.LabelTextOuts);
}

TEST(PaintDialScale, WithoutTheScaleLineOnlyTheArcGoes)
{
    auto meter = MakeDemoDialMeter();
    TDialLines before = DialTrace(*meter);
    meter->SetMeterScaleLine(false);
    const TDialLines after = DialTrace(*meter);
    // With the arc taken out of the old trace, full equality shows that no other operation changed
    // or moved.
    std::erase(before, "Arc 54 16 251 212 201 199 103 199");
    EXPECT_EQ(after, before);
}

// With a background image the canvas still has its initial font when the margins are
// measured; the labels are then drawn in the control's Font.
TEST(PaintDialScale, OverAnImageTheMarginsComeFromTheCanvasInitialFont)
{
    TDialImageDir dir;
    auto meter = MakeDemoDialMeter();
    meter->SetBackGroundImg(dir.Image(100, 80));
    const TDialLines trace = DialTrace(*meter);
    // A new canvas still has the initial font and so gives the extents the margins should be based
    // on.
    TCanvas initial;
    const int w11 = initial.TextWidth("120.0");
    const int h11 = initial.TextHeight("120.0");
    TDialLines lead;
    for (const auto& line : trace) {
        // The first TextWidth is where the margins are measured; a Font.Assign before it would
        // mean they were taken in an assigned font.
        if (line.starts_with("TextWidth"))
            break;
        lead.push_back(line);
    }
    EXPECT_TRUE(LinesStartingWith(lead, "Font.Assign").empty());
    EXPECT_EQ(Measured(trace, R"(TextWidth "120.0")"), w11);
    EXPECT_EQ(Measured(trace, R"(TextHeight "120.0")"), h11);

    const TScaleParts parts = SplitScale(trace);
    ASSERT_EQ(parts.Labels.size(), 5u);
    TCanvas labelCanvas;
    labelCanvas.Font().Assign(DemoFormFont());
    const int w13 = labelCanvas.TextWidth("0.0");
    const int h13 = labelCanvas.TextHeight("0.0");
    ASSERT_NE(h13, h11);
    // Two fonts meet here: the inset uses the height in the initial font, and the corner below
    // subtracts half the height in the control's font.
    const int ly = static_cast<int>(std::nearbyint(114 - (meter->ScaleRadius() - (h11 / 2.0L + 15))));
    EXPECT_EQ(parts.LabelTextOuts[2],
              "TextOut " + std::to_string(152 - w13 / 2) + " " + std::to_string(ly - h13 / 2) + R"( "0.0")");
}

}  // namespace

}  // namespace torvane
