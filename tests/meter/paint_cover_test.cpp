// The last stages of a repaint as recorded and as drawn: cover, window bevel and anchor,
// the two limit lamps, OnMeterRendered and the frame.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "demo_meter.h"
#include "meter_case_names.h"
#include "paint_capture.h"

namespace torvane {

namespace {

// The text goes through the same recorder as the drawing operations, so it must not read like any
// of them: FrameLines looks for it by equality, and AnchorLines stops at the first line that
// starts with it.
constexpr const char* kMarker = "-- OnMeterRendered --";

// The lines of one repaint from the cover on (the needles claimed), with a marker where
// OnMeterRendered runs.
TLines CoverLines(TMeter& meter)
{
    // The marker lands in the recorded list because the needle hook has attached the recorder to
    // this canvas before OnMeterRendered runs. A handler set earlier by the caller is replaced
    // here and is not put back, as the property is left null.
    meter.OnMeterRendered = [](TObject*, TCanvas& canvas) { canvas.Record(kMarker); };
    // With the needles claimed, no needle drawing comes first, so index 0 is the cover's own pen
    // line. The fixed indices used further down rest on that.
    TLines lines = RecordFromNeedleStage(meter, true);
    meter.OnMeterRendered = nullptr;
    return lines;
}

// The lines after the marker: the frame.
TLines FrameLines(TMeter& meter)
{
    const TLines lines = CoverLines(meter);
    for (std::size_t i = 0; i < lines.size(); ++i)
        if (lines[i] == kMarker)
            return TLines(lines.begin() + static_cast<std::ptrdiff_t>(i) + 1, lines.end());
    // A trace without the marker gives an empty list, which fails every row of the frame table,
    // since even fsNone expects one line.
    return {};
}

// The lines of the anchor stage: after the four cover strips, up to the first lamp line.
TLines AnchorLines(TMeter& meter)
{
    // With both lamps off, the marker follows the anchor directly and can serve as its end. The
    // switches stay off on the caller's meter, so a picture painted from it later shows no lamps
    // either.
    meter.SetLimWatchHighOn(false);
    meter.SetLimWatchLowOn(false);
    const TLines lines = CoverLines(meter);
    // Indices 0 to 5 are the pen colour, the brush colour and the four strips, so the anchor
    // starts at 6.
    return LinesUntil(lines, 6, kMarker);
}

// Turns a system colour such as clBtnFace, recorded as $FF00000F, into the plain $00BBGGRR value
// that Pixel returns. Compared directly, the two forms would differ even where the cover is
// painted correctly.
TColor Resolved(TColor c) { return PixelToColor(ColorToPixel(c)); }

// The whole trace is compared in order, so a pen change that is moved, added or dropped fails even
// if the picture stays the same. The strips meet the window at 9, 8, 295 and 207, the same four
// numbers the bevel runs along.
TEST(CoverStages, TheDemonstrationMeterFromCoverToFrame)
{
    auto meter = MakeDemoMeter();
    // clang-format off
    const TLines expected = {
        "Pen.Color $FF00000F", "Brush.Color $FF00000F",
        "Rectangle 0 0 9 217", "Rectangle 0 0 305 8", "Rectangle 295 0 305 217", "Rectangle 0 207 305 217",
        // the full disc of radius 24 on (152, 114), the bevel, the two rim arcs
        "Ellipse 128 90 176 138",
        "Pen.Color $00FFFFFF", "MoveTo 9 207", "LineTo 295 207", "LineTo 295 8",
        "Pen.Color $00808080", "LineTo 9 8", "LineTo 9 207",
        "Pen.Color $00FFFFFF", "Arc 128 90 176 138 176 90 128 138",
        "Pen.Color $00808080", "Arc 128 90 176 138 128 138 176 90",
        // the high lamp, not lit; the low lamp is switched off
        "Brush.Color $00808080", "Pen.Color $00000000", "Rectangle 277 16 287 26",
        "Pen.Color $00FFFFFF", "MoveTo 278 25", "LineTo 286 25", "LineTo 286 16",
        "Pen.Color $00C0C0C0", "MoveTo 279 24", "LineTo 285 24", "LineTo 285 17",
        "Pen.Color $00808080", "MoveTo 278 24", "LineTo 278 17", "LineTo 286 17",
        kMarker,
        // fsRaised
        "Pen.Color $00808080", "Pen.Color $00FFFFFF", "MoveTo 0 216", "LineTo 0 0", "LineTo 304 0",
        "Pen.Color $00808080", "LineTo 304 216", "LineTo 0 216",
    };
    // clang-format on
    EXPECT_EQ(CoverLines(*meter), expected);
}

TEST(CoverStages, TheHighLampLightsAboveItsThreshold)
{
    auto meter = MakeDemoMeter();
    meter->SetValue(100);
    // The recorded colour means something only if the value 100 has really set the flag, so that
    // is checked first.
    ASSERT_TRUE(meter->LimWatchHighAct());
    const TLines lines = CoverLines(*meter);
    const TLines lamp = LinesUntil(lines, 18, "Pen.Color");
    EXPECT_EQ(lamp, TLines{"Brush.Color $000000FF"});
    EXPECT_EQ(lines[20], "Rectangle 277 16 287 26");
}

TEST(CoverStages, TheCoverFillsEvenWhenTheBrushWasLeftClear)
{
    auto meter = MakeDemoMeter();
    TMeterPicture picture(*meter);
    meter->OnBeforeDrawNeedle = [](TObject*, TCanvas& canvas, bool& needleDrawn) {
        // The brush reaches the hook clear, and claiming the needles keeps their drawing from
        // changing it before the cover. The strips are therefore solid only if the cover stage
        // sets a filling brush itself. A failed ASSERT leaves just this lambda, not the test.
        ASSERT_EQ(canvas.Brush().Style(), bsClear);
        needleDrawn = true;
    };
    picture.Paint();
    const TColor cover = Resolved(clBtnFace);
    // One point in each strip: left, top, right and bottom. An unfilled rectangle would show the
    // dial at these places, as they lie away from the strips' outlines.
    EXPECT_EQ(picture.Pixel(4, 100), cover);
    EXPECT_EQ(picture.Pixel(150, 3), cover);
    EXPECT_EQ(picture.Pixel(300, 100), cover);
    EXPECT_EQ(picture.Pixel(150, 212), cover);
}

TEST(CoverStages, TheLeftRimLeavesItsLastColumnToTheBevel)
{
    auto meter = MakeDemoMeter();
    TMeterPicture picture(*meter);
    picture.Paint();
    const TColor cover = Resolved(clBtnFace);
    // A rectangle leaves out its right and bottom edge, so "Rectangle 0 0 9 217" ends at column 8
    // and the bevel has column 9 to itself. The right strip starts at 295, where the bevel is
    // drawn over its first column.
    EXPECT_EQ(picture.Pixel(8, 100), cover);
    EXPECT_EQ(picture.Pixel(9, 100), clGray) << "the bevel's left edge";
    EXPECT_EQ(picture.Pixel(295, 100), clWhite) << "the bevel's right edge, on the right rim";
    EXPECT_EQ(picture.Pixel(296, 100), cover);
    EXPECT_EQ(picture.Pixel(60, 7), cover);
    EXPECT_EQ(picture.Pixel(60, 8), clGray) << "the bevel's top edge";
    EXPECT_EQ(picture.Pixel(60, 207), clWhite) << "the bevel's bottom edge, on the bottom rim";
    EXPECT_EQ(picture.Pixel(60, 208), cover);
}

TEST(CoverStages, TheDemonstrationAnchorIsAGreyDiscWithAWhiteUpperLeftRim)
{
    auto meter = MakeDemoMeter();
    TMeterPicture picture(*meter);
    picture.Paint();
    EXPECT_EQ(picture.Pixel(152, 114), Resolved(clBtnFace)) << "the disc covers the pivot";
    // Out from the centre along the diagonals, the first pixel that is not the disc's.
    const auto rimAlong = [&](int step) {
        // Step -1 walks up and to the left, step 1 down and to the right. On a disc of radius 24
        // the rim is met after about 24 / 1.414, or 17 steps; the bound of 30 ends the walk if no
        // rim was drawn.
        int d = 0;
        while (picture.Pixel(152 + step * d, 114 + step * d) == Resolved(clBtnFace) && d < 30)
            ++d;
        return picture.Pixel(152 + step * d, 114 + step * d);
    };
    EXPECT_EQ(rimAlong(-1), clWhite) << "rim at 135 degrees";
    EXPECT_EQ(rimAlong(1), clGray) << "rim at 315 degrees";
}

// The centre at 199 is only 8 rows above the bottom rim at 207, so the disc is cut to its upper
// half and a rectangle 128 to 176 wide fills the gap. The bevel turns up at both sides of that
// rectangle instead of running along row 207 beneath it.
TEST(CoverStages, AHalfDiscStandsOnAPedestalThatBreaksTheBevel)
{
    auto meter = MakeDemoMeter();
    meter->SetMeterLayout(mlCirc180);
    // The expected coordinates are derived from this centre: 199 - 24 = 175 and 199 + 24 = 223
    // bound the disc.
    ASSERT_EQ(meter->DialCenterY(), 199);
    // clang-format off
    const TLines expected = {
        "Pie 128 175 176 223 305 199 0 199",
        "Rectangle 128 199 176 207",
        "Pen.Color $00808080", "MoveTo 175 199", "LineTo 175 207",
        "Pen.Color $00FFFFFF", "LineTo 295 207", "LineTo 295 8",
        "Pen.Color $00808080", "LineTo 9 8", "LineTo 9 207",
        "Pen.Color $00FFFFFF", "LineTo 128 207", "LineTo 128 198",
        "Arc 128 175 176 223 305 199 0 199",
        "Pen.Color $00808080", "Arc 128 175 176 223 176 199 176 175",
    };
    // clang-format on
    EXPECT_EQ(AnchorLines(*meter), expected);

    TMeterPicture picture(*meter);
    picture.Paint();
    EXPECT_EQ(picture.Pixel(152, 203), Resolved(clBtnFace)) << "the pedestal";
    EXPECT_EQ(picture.Pixel(175, 203), clGray) << "its right edge";
    EXPECT_EQ(picture.Pixel(128, 203), clWhite) << "its left edge";
    EXPECT_EQ(picture.Pixel(100, 207), clWhite) << "the bevel left of the pedestal";
    EXPECT_EQ(picture.Pixel(200, 207), clWhite) << "and right of it";
    EXPECT_EQ(picture.Pixel(152, 207), Resolved(clBtnFace)) << "broken under the pedestal";
}

TEST(CoverStages, APedestalBelowARaisedBottomRimSpansFromTheRimToTheCentre)
{
    auto meter = MakeDemoMeter();
    meter->SetMeterLayout(mlCirc90);
    meter->SetRimBottom(30);  // the geometry keeps Cy 199 below H - Rb = 187
    const TLines lines = AnchorLines(*meter);
    ASSERT_GE(lines.size(), 2u);
    EXPECT_EQ(lines[1], "Rectangle 128 187 176 199");
}

struct FrameCase {
    TFrameStyle style;
    TLines lines;
};

// GoogleTest finds this overload by argument lookup and shows the style's name in a failure
// message, where it would otherwise dump the bytes of the struct.
void PrintTo(const FrameCase& c, std::ostream* os) { *os << FrameStyleName(c.style); }

class FrameStyles : public ::testing::TestWithParam<FrameCase> {};

TEST_P(FrameStyles, DrawTheirLinesInTheirColours)
{
    auto meter = MakeDemoMeter();
    // A background colour unlike the greys and white of the bevelled styles shows which style uses
    // it: in the table it turns up for fsSimple alone.
    meter->SetColorBakG(0x00123456);
    meter->SetFrameStyle(GetParam().style);
    EXPECT_EQ(FrameLines(*meter), GetParam().lines);
}

// A closed ring on columns 0 to 303 and rows 0 to 215, one short of the meter's last column and
// row.
const TLines kGroove = {"MoveTo 0 0", "LineTo 303 0", "LineTo 303 215", "LineTo 0 215", "LineTo 0 0"};
// Two separate paths in the second colour: one just inside the groove at the top and left, one
// along the last row and column. LineTo does not paint its end point, so the second path stops
// below (304, 0), and since it starts at column 1 it misses (0, 216).
const TLines kInnerAndOuter = {"MoveTo 1 214", "LineTo 1 1",     "LineTo 303 1",
                               "MoveTo 1 216", "LineTo 304 216", "LineTo 304 0"};

TLines Concat(std::initializer_list<TLines> parts)
{
    TLines out;
    for (const auto& p : parts)
        out.insert(out.end(), p.begin(), p.end());
    return out;
}

// The first four rows begin with a grey pen line even when nothing is drawn, as fsNone shows. The
// last two share their geometry and differ only in which of white and grey comes first.
INSTANTIATE_TEST_SUITE_P(
    Table, FrameStyles,
    ::testing::Values(
        FrameCase{fsNone, {"Pen.Color $00808080"}},
        FrameCase{fsSimple,
                  {"Pen.Color $00808080", "Pen.Color $00123456", "MoveTo 0 216", "LineTo 0 0", "LineTo 304 0",
                   "LineTo 304 216", "LineTo 0 216"}},
        FrameCase{fsLowered,
                  {"Pen.Color $00808080", "Pen.Color $00808080", "MoveTo 0 216", "LineTo 0 0", "LineTo 304 0",
                   "Pen.Color $00FFFFFF", "LineTo 304 216", "LineTo 0 216"}},
        FrameCase{fsRaised,
                  {"Pen.Color $00808080", "Pen.Color $00FFFFFF", "MoveTo 0 216", "LineTo 0 0", "LineTo 304 0",
                   "Pen.Color $00808080", "LineTo 304 216", "LineTo 0 216"}},
        FrameCase{fsEmbossed, Concat({{"Pen.Color $00FFFFFF"}, kGroove, {"Pen.Color $00808080"}, kInnerAndOuter})},
        FrameCase{fsEngraved, Concat({{"Pen.Color $00808080"}, kGroove, {"Pen.Color $00FFFFFF"}, kInnerAndOuter})}),
    [](const auto& info) { return FrameStyleName(info.param.style); });

TEST(FramePixels, ASimpleFrameIsARingInTheBackgroundColour)
{
    auto meter = MakeDemoMeter();
    meter->SetColorBakG(0x00123456);
    meter->SetFrameStyle(fsSimple);
    TMeterPicture picture(*meter);
    picture.Paint();
    // The loops include the corners. The path starts and ends at (0, 216), so its first line
    // paints that corner although the last one stops short of it.
    for (int x = 0; x < 305; ++x) {
        ASSERT_EQ(picture.Pixel(x, 0), 0x00123456) << x;
        ASSERT_EQ(picture.Pixel(x, 216), 0x00123456) << x;
    }
    for (int y = 0; y < 217; ++y) {
        ASSERT_EQ(picture.Pixel(0, y), 0x00123456) << y;
        ASSERT_EQ(picture.Pixel(304, y), 0x00123456) << y;
    }
    EXPECT_EQ(picture.Pixel(1, 1), Resolved(clBtnFace));
}

TEST(FramePixels, TheGroovedStylesLeaveTwoCornersAlone)
{
    for (TFrameStyle style : {fsEmbossed, fsEngraved}) {
        auto meter = MakeDemoMeter();
        meter->SetFrameStyle(style);
        // What lies under the frame: a handler marks the two corners just before it.
        meter->OnMeterRendered = [](TObject*, TCanvas& canvas) {
            canvas.SetPixel(304, 0, clRed);
            canvas.SetPixel(0, 216, clLime);
            // The third mark lies on the groove and must vanish. It proves that the frame is drawn
            // after the handler, so the two surviving marks are really places the frame skips.
            canvas.SetPixel(0, 0, clRed);
        };
        TMeterPicture picture(*meter);
        picture.Paint();
        const TColor outer = style == fsEmbossed ? clWhite : clGray;
        const TColor inner = style == fsEmbossed ? clGray : clWhite;
        EXPECT_EQ(picture.Pixel(304, 0), clRed) << style;
        EXPECT_EQ(picture.Pixel(0, 216), clLime) << style;
        EXPECT_EQ(picture.Pixel(0, 0), outer) << "the frame covers the handler's drawing";
        EXPECT_EQ(picture.Pixel(303, 215), outer);
        EXPECT_EQ(picture.Pixel(1, 1), inner);
        EXPECT_EQ(picture.Pixel(304, 1), inner);
        EXPECT_EQ(picture.Pixel(1, 216), inner);
        meter->OnMeterRendered = nullptr;
    }
}

TEST(FramePixels, WithoutAFrameTheHandlersDrawingStays)
{
    auto meter = MakeDemoMeter();
    meter->SetFrameStyle(fsNone);
    meter->OnMeterRendered = [](TObject*, TCanvas& canvas) { canvas.SetPixel(0, 0, clRed); };
    TMeterPicture picture(*meter);
    picture.Paint();
    EXPECT_EQ(picture.Pixel(0, 0), clRed);
    EXPECT_EQ(picture.Pixel(304, 216), Resolved(clBtnFace));
}

}  // namespace

namespace {

// One lamp as drawn: B black, G grey, S silver, W white, F the lamp colour.
const std::vector<std::string> kSunkLamp = {
    "BBBBBBBBBB", "BGGGGGGGGW", "BGFFFFFFSW", "BGFFFFFFSW", "BGFFFFFFSW",
    "BGFFFFFFSW", "BGFFFFFFSW", "BGFFFFFFSW", "BGSSSSSSSW", "BWWWWWWWWW",
};

// Reads the 10 x 10 square at (left, top) into one letter per pixel, top row first. The fixed
// colours are tried before the fill, so a grey fill reads as G like the inner border, and a colour
// that is none of the five becomes '?'.
std::vector<std::string> LampAt(TMeterPicture& picture, int left, int top, TColor fill)
{
    std::vector<std::string> rows;
    for (int y = top; y < top + 10; ++y) {
        std::string row;
        for (int x = left; x < left + 10; ++x) {
            const TColor c = picture.Pixel(x, y);
            row += c == clBlack    ? 'B'
                   : c == clGray   ? 'G'
                   : c == clSilver ? 'S'
                   : c == clWhite  ? 'W'
                   : c == fill     ? 'F'
                                   : '?';
        }
        rows.push_back(row);
    }
    return rows;
}

TEST(LimitLamps, SitInTheCornersOfTheDefaultMeter)
{
    TMeter meter(nullptr);
    ASSERT_EQ(meter.Width(), 297);
    // Navy is none of the lamp's border colours, so an unlit lamp reads as F inside and can be
    // compared with the same pattern as a lit one.
    meter.SetLimWatchPsvColor(clNavy);
    const TLines lines = CoverLines(meter);
    // The high lamp keeps its distance from the right edge: 297 - 28 = 269 here, 305 - 28 = 277 on
    // the demonstration meter.
    EXPECT_NE(std::find(lines.begin(), lines.end(), "Rectangle 269 16 279 26"), lines.end());
    EXPECT_NE(std::find(lines.begin(), lines.end(), "Rectangle 18 16 28 26"), lines.end());
    const auto high = std::find(lines.begin(), lines.end(), "Rectangle 269 16 279 26");
    const auto low = std::find(lines.begin(), lines.end(), "Rectangle 18 16 28 26");
    EXPECT_LT(high, low) << "the high lamp first";

    TMeterPicture picture(meter);
    picture.Paint();
    EXPECT_EQ(LampAt(picture, 269, 16, clNavy), kSunkLamp);
    EXPECT_EQ(LampAt(picture, 18, 16, clNavy), kSunkLamp);
}

TEST(LimitLamps, ALitLampChangesOnlyItsFill)
{
    auto meter = MakeDemoMeter();
    meter->SetLimWatchLowOn(true);
    meter->SetValue(-100);
    ASSERT_TRUE(meter->LimWatchLowAct());
    TMeterPicture picture(*meter);
    picture.Paint();
    EXPECT_EQ(LampAt(picture, 18, 16, clRed), kSunkLamp);
    // Row 4 has one border pixel and six fill pixels, all grey, hence seven G between the black
    // edge and the silver one.
    EXPECT_EQ(LampAt(picture, 277, 16, clGray)[4], "BGGGGGGGSW") << "the high lamp unlit, grey within";
}

TEST(LimitLamps, ASwitchedOffLampIsNotDrawnWhateverItsFlag)
{
    auto meter = MakeDemoMeter();
    meter->SetValue(-100);
    ASSERT_TRUE(meter->LimWatchLowAct());
    ASSERT_FALSE(meter->LimWatchLowOn());
    const TLines lines = CoverLines(*meter);
    // The space after 18 keeps the prefix from matching a coordinate such as 180.
    EXPECT_EQ(std::count_if(lines.begin(), lines.end(), [](const auto& l) { return l.starts_with("Rectangle 18 "); }),
              0);
    meter->SetLimWatchHighOn(false);
    const TLines none = CoverLines(*meter);
    // In these traces silver is a pen colour of the lamps only, the bevel, anchor and frame using
    // white and grey, so its absence shows that neither lamp was drawn.
    EXPECT_EQ(std::count_if(none.begin(), none.end(), [](const auto& l) { return l == "Pen.Color $00C0C0C0"; }), 0);
}

}  // namespace

}  // namespace torvane
