// The first three stages of a repaint: the background in its four forms, the three scale
// band sectors with the inner disc, and the clear brush that follows them.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "torvane/host/graphics/bitmap.h"
#include "torvane/host/graphics/canvas.h"
#include "torvane/meter/render/background_fill.h"
#include "tests/meter/paint_dial_fixture.h"

namespace torvane {

namespace {

// This rectangle closes the plain background and the clear brush opens the stage after the bands,
// so the two lines also serve as the limits between which the band lines are taken.
const std::string kBackground = "Rectangle 0 0 305 217";
const std::string kClearBrush = "Brush.Style bsClear";
const std::string kLow = "$0093FF93";
const std::string kNorm = "$006AB5FF";
const std::string kHigh = "$005E5EFF";
const std::string kWhite = "$00FFFFFF";

// Brush and pen take the same colour, so a sector's outline does not stand out from its fill.
TDialLines Colours(const std::string& colour) { return {"Brush.Color " + colour, "Pen.Color " + colour}; }

// The band stage as a list of lines: each band's colours, then its sector if drawn, then
// the disc in white.
TDialLines Bands(const std::string& lowPie, const std::string& normPie, const std::string& highPie,
                 const std::string& disc)
{
    // An empty sector string stands for a band too narrow to draw: its two colour lines are still
    // expected, only the Pie line is left out. The order low, normal, high and then disc is fixed.
    TDialLines lines;
    for (const auto& [colour, pie] : {std::pair{kLow, lowPie}, {kNorm, normPie}, {kHigh, highPie}}) {
        for (auto& line : Colours(colour))
            lines.push_back(line);
        if (!pie.empty())
            lines.push_back(pie);
    }
    for (auto& line : Colours(kWhite))
        lines.push_back(line);
    lines.push_back(disc);
    return lines;
}

// Each sector runs counter-clockwise from its first radial point to its second, and neighbours
// share a point: the low band starts at (111, 25), where the normal one ends, and the normal one
// starts at (239, 69), where the high one ends. No gap is left between them.
const std::string kDemoLowPie = "Pie 50 12 255 216 111 25 103 199";
const std::string kDemoNormPie = "Pie 50 12 255 216 239 69 111 25";
const std::string kDemoHighPie = "Pie 50 12 255 216 201 199 239 69";
// The disc's box is the sectors' box drawn in by 12 on each side: 50 + 12 = 62, 12 + 12 = 24, 255
// - 12 = 243, 216 - 12 = 204. What it leaves uncovered is the ring of bands.
const std::string kDemoDisc = "Ellipse 62 24 243 204";

TEST(PaintDialBackground, DemoMeterFillsItsBitmapWithTheBackgroundColourInTheControlsFont)
{
    auto meter = MakeDemoDialMeter();
    const TDialLines trace = DialTrace(*meter);
    ASSERT_GE(trace.size(), 4u);
    EXPECT_EQ(TDialLines(trace.begin(), trace.begin() + 4),
              (TDialLines{R"(Font.Assign "MS Sans Serif" -13 $FF000008 [])", "Brush.Color " + kWhite,
                          "Pen.Color " + kWhite, kBackground}));
}

TEST(PaintDialBackground, DemoMeterDrawsThreeSectorsAndTheInnerDiscThenClearsTheBrush)
{
    auto meter = MakeDemoDialMeter();
    const TDialLines trace = DialTrace(*meter);
    EXPECT_EQ(LinesBetween(trace, kBackground, kClearBrush), Bands(kDemoLowPie, kDemoNormPie, kDemoHighPie, kDemoDisc));
    // Four background lines come first, then twelve for the bands: three times two colours and a
    // sector, two colours for the disc, and the disc.
    EXPECT_EQ(trace[4 + 12], kClearBrush);
}

struct BandCase {
    const char* name;
    std::function<void(TMeter&)> change;
    // An empty list means that the whole stage is skipped, disc and colours included, which
    // differs from a single band left out by Bands.
    TDialLines bands;
};

void PrintTo(const BandCase& c, std::ostream* os) { *os << c.name; }

class PaintDialBands : public ::testing::TestWithParam<BandCase> {};

// Each case alters one setting of the demonstration meter, apart from the full circle, which needs
// three. The width of the bands moves only the disc: at 0 its box is still 4 inside the sectors'
// box, at 100 it shrinks to "Ellipse 152 114 153 114" on the centre.
TEST_P(PaintDialBands, DrawOnlySectorsWiderThanAMicroradianAndSetEveryColour)
{
    auto meter = MakeDemoDialMeter();
    GetParam().change(*meter);
    const TDialLines trace = DialTrace(*meter);
    EXPECT_EQ(LinesBetween(trace, kBackground, kClearBrush), GetParam().bands);
    // The scale stage records the same clear-brush line again, so the band lines must be taken up
    // to its first occurrence.
    EXPECT_EQ(LinesStartingWith(trace, kClearBrush).size(), 2u) << "stage 3 and the scale stage";
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(
    Table, PaintDialBands,
    ::testing::Values(
        BandCase{"LowThresholdOnTheMinimum", [](TMeter& m) { m.SetThresholdLow(-120); },
                 Bands("", "Pie 50 12 255 216 239 69 103 199", kDemoHighPie, kDemoDisc)},
        BandCase{"EqualThresholds", [](TMeter& m) { m.SetThresholdLow(50); },
                 Bands("Pie 50 12 255 216 239 69 103 199", "", kDemoHighPie, kDemoDisc)},
        BandCase{"HighThresholdOnTheMaximum", [](TMeter& m) { m.SetThresholdHigh(120); },
                 Bands(kDemoLowPie, "Pie 50 12 255 216 201 199 111 25", "", kDemoDisc)},
        // The threshold angles 270 and -90 degrees differ by 2 pi: a full circle whose two
        // radial points coincide straight below the centre.
        BandCase{"FullCircle",
                 [](TMeter& m) {
                     m.SetMeterLayout(mlCirc360);
                     // With the thresholds on both ends of the scale the low and high bands have
                     // no width, and the normal band alone must fill the circle.
                     m.SetThresholdLow(-120);
                     m.SetThresholdHigh(120);
                 },
                 Bands("", "Pie 56 12 249 204 152 200 152 200", "", "Ellipse 68 24 237 192")},
        BandCase{"BandsDownToTheCentre", [](TMeter& m) { m.SetScaleBkWidth(100); },
                 Bands(kDemoLowPie, kDemoNormPie, kDemoHighPie, "Ellipse 152 114 153 114")},
        BandCase{"OnlyTheRingOutsideTheScale", [](TMeter& m) { m.SetScaleBkWidth(0); },
                 Bands(kDemoLowPie, kDemoNormPie, kDemoHighPie, "Ellipse 54 16 251 212")},
        BandCase{"BandsHidden", [](TMeter& m) { m.SetScaleBkVisible(false); }, TDialLines{}}),
    [](const auto& info) { return std::string(info.param.name); });
// clang-format on

TEST(PaintDialBackground, AFullCircleBandCoversTheWholeRing)
{
    auto meter = MakeDemoDialMeter();
    // Ticks and labels would otherwise lie over some of the sampled pixels.
    meter->SetScaleVisible(false);
    meter->SetMeterLayout(mlCirc360);
    meter->SetThresholdLow(-120);
    meter->SetThresholdHigh(120);
    auto picture = DialPicture(*meter);
    ASSERT_NE(picture, nullptr);
    TCanvas& c = picture->Canvas();
    // All six points lie about 90 from the centre (152, 108), between the disc's edge near 84 and
    // the outer edge near 96; the diagonal ones are 64 off in both directions, and the root of 2 x
    // 64 x 64 is about 90.5. The expected 6993407 is $006AB5FF, the normal band's colour, in
    // decimal.
    for (const TPoint p :
         {TPoint{152, 18}, TPoint{62, 108}, TPoint{242, 108}, TPoint{152, 198}, TPoint{88, 44}, TPoint{216, 172}})
        EXPECT_EQ(c.Pixel(p.X, p.Y), TColor{6993407}) << p.X << "," << p.Y;
    EXPECT_EQ(c.Pixel(152, 108), clWhite);
    EXPECT_EQ(c.Pixel(10, 10), clWhite);
}

struct ImageCase {
    const char* name;
    TBkgFill mode;
    int width;
    int height;
    // The lines expected before the first band colour. For tiles they run down each column before
    // the next: 100 x 80 on 305 x 217 takes four columns of three, and the last column, from 300
    // to 400, runs past the bitmap's edge.
    TDialLines background;
};

void PrintTo(const ImageCase& c, std::ostream* os) { *os << c.name; }

class PaintDialImageBackground : public ::testing::TestWithParam<ImageCase> {};

// The image modes set no colour and no font before the bands: everything before the low
// band's colours is the image itself.
TEST_P(PaintDialImageBackground, LaysTheImageInTheCanvasInitialState)
{
    TDialImageDir dir;
    auto meter = MakeDemoDialMeter();
    meter->SetBkgndFillMode(GetParam().mode);
    meter->SetBackGroundImg(dir.Image(GetParam().width, GetParam().height));
    const TDialLines trace = DialTrace(*meter);
    TDialLines before;
    for (const auto& line : trace) {
        // The low band's brush colour is the first line of the band stage, so any font or colour
        // set for the image would be caught in the lines before it.
        if (line == "Brush.Color " + kLow)
            break;
        before.push_back(line);
    }
    EXPECT_EQ(before, GetParam().background);
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(
    Table, PaintDialImageBackground,
    ::testing::Values(
        ImageCase{"SimpleOutlinesTheBitmapThenPlacesTheImage", bfSimple, 100, 80,
                  {kBackground, "StretchDraw 0 0 100 80 100x80"}},
        ImageCase{"StretchCoversTheBitmap", bfStretch, 100, 80, {"StretchDraw 0 0 305 217 100x80"}},
        ImageCase{"TileColumnByColumn", bfTile, 100, 80,
                  {"StretchDraw 0 0 100 80 100x80", "StretchDraw 0 80 100 160 100x80",
                   "StretchDraw 0 160 100 240 100x80", "StretchDraw 100 0 200 80 100x80",
                   "StretchDraw 100 80 200 160 100x80", "StretchDraw 100 160 200 240 100x80",
                   "StretchDraw 200 0 300 80 100x80", "StretchDraw 200 80 300 160 100x80",
                   "StretchDraw 200 160 300 240 100x80", "StretchDraw 300 0 400 80 100x80",
                   "StretchDraw 300 80 400 160 100x80", "StretchDraw 300 160 400 240 100x80"}},
        ImageCase{"TileOfTheBitmapsOwnSize", bfTile, 305, 217, {"StretchDraw 0 0 305 217 305x217"}},
        ImageCase{"TileFiveShortOfTheWidth", bfTile, 300, 217,
                  {"StretchDraw 0 0 300 217 300x217", "StretchDraw 300 0 600 217 300x217"}}),
    [](const auto& info) { return std::string(info.param.name); });
// clang-format on

TEST(PaintDialBackground, SimpleModeLeavesAWhiteFieldWithABlackEdgeBesideTheImage)
{
    TDialImageDir dir;
    auto meter = MakeDemoDialMeter();
    meter->SetBkgndFillMode(bfSimple);
    meter->SetBackGroundImg(dir.Image(100, 80, 0x00336699));
    auto picture = DialPicture(*meter);
    ASSERT_NE(picture, nullptr);
    TCanvas& c = picture->Canvas();
    // The image is created with 0x00336699 in red-green-blue order, whereas a TColor holds blue in
    // the high byte, so the same colour reads back as 0x996633.
    EXPECT_EQ(c.Pixel(50, 40), TColor{0x996633});
    // No colour is set in this mode, so the rectangle shows the canvas's initial white brush and
    // black pen. The sampled edge points lie below row 80 or right of column 100, clear of the
    // image, and the far edges are at 304 and 216 because a rectangle leaves out its right and
    // bottom bounds.
    EXPECT_EQ(c.Pixel(300, 100), clWhite);
    EXPECT_EQ(c.Pixel(304, 100), clBlack);
    EXPECT_EQ(c.Pixel(0, 100), clBlack);
    EXPECT_EQ(c.Pixel(200, 216), clBlack);
    EXPECT_EQ(c.Pixel(200, 0), clBlack);
}

TEST(PaintDialBackground, TheInnerDiscIsPaintedInTheBackgroundColourOverAnImage)
{
    TDialImageDir dir;
    auto meter = MakeDemoDialMeter();
    meter->SetBkgndFillMode(bfStretch);
    meter->SetBackGroundImg(dir.Image(100, 80, 0x00336699));
    // Silver differs from both the image and the demonstration meter's white, so the centre pixel
    // can only have come from the disc taking the background colour.
    meter->SetColorBakG(clSilver);
    auto picture = DialPicture(*meter);
    ASSERT_NE(picture, nullptr);
    EXPECT_EQ(picture->Canvas().Pixel(5, 5), TColor{0x996633});
    EXPECT_EQ(picture->Canvas().Pixel(152, 114), clSilver);
}

// The loaded pixels stay in the meter when the name is cleared; the background follows
// the name.
TEST(PaintDialBackground, TheChoiceFollowsTheImageNameNotTheLoadedImage)
{
    TDialImageDir dir;
    auto meter = MakeDemoDialMeter();
    meter->SetBkgndFillMode(bfStretch);
    meter->SetBackGroundImg(dir.Image(100, 80));
    // Naming a file that does not exist empties the name but keeps the 100 pixel wide bitmap, the
    // one state in which name and pixels disagree.
    meter->SetBackGroundImg(dir.Image(1, 1) + ".missing");
    ASSERT_EQ(meter->BackGroundImg(), "");
    ASSERT_EQ(meter->BkgndBitmap().Width(), 100);
    const TDialLines trace = DialTrace(*meter);
    EXPECT_TRUE(LinesStartingWith(trace, "StretchDraw").empty());
    ASSERT_GE(trace.size(), 4u);
    // Index 3 is the rectangle after the font, brush and pen lines, so the plain background was
    // drawn in full although the fill mode is still bfStretch.
    EXPECT_EQ(trace[3], kBackground);
}

TEST(PaintDialBackground, TilingAnImageWithoutPixelsLaysNoTiles)
{
    TDialLines lines;
    TBitmap target;
    target.SetSize(305, 217);
    TCanvas& canvas = target.Canvas();
    canvas.SetRecorder([&](std::string_view line) { lines.emplace_back(line); });
    // Both sides zero, then each alone, since a tile without width or height gives no step to
    // advance by. Each image goes through TileImage directly and through the choice of mode, and
    // the one recorder gathers the lines of all six calls.
    for (const auto& [w, h] : {std::pair{0, 0}, {0, 80}, {100, 0}}) {
        TBitmap image;
        image.SetSize(w, h);
        TileImage(canvas, image, 305, 217);
        DrawBackgroundImage(canvas, image, bfTile, 305, 217);
    }
    EXPECT_TRUE(lines.empty());
}

}  // namespace

}  // namespace torvane
