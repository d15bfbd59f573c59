// The readout stage on the dial: where each position puts the text, that it is clipped to
// the dial window, that it lies under the needles and hands the canvas on as it found it,
// and which font it draws in.
#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <optional>
#include <ostream>
#include <sstream>
#include <string>

#include "demo_meter.h"
#include "paint_capture.h"
#include "readout_capture.h"
#include "tests/case_name.h"
#include "torvane/host/controls/published.h"
#include "torvane/meter/render/paint_readout.h"

namespace torvane {

namespace {

struct PlaceCase {
    const char* name;
    TReadoutFrame frame;
    TPoint at;  // for a text of 40 x 16
};

void PrintTo(const PlaceCase& c, std::ostream* os)
{
    static const char* const kPositions[] = {"rpBelowPivot", "rpAbovePivot", "rpBottom"};
    *os << kPositions[c.frame.Position] << " in a " << LayoutScaleSpan(c.frame.Layout) << " degree dial, pivot ("
        << c.frame.PivotX << ", " << c.frame.PivotY << "), anchor " << c.frame.AnchorRadius << ", dial bottom "
        << c.frame.DialBottom << " -> (" << c.at.X << ", " << c.at.Y << ")";
}

class ReadoutPlace : public ::testing::TestWithParam<PlaceCase> {};

TEST_P(ReadoutPlace, KeepsClearOfTheAnchorAndTheRim)
{
    const PlaceCase& c = GetParam();
    const TPoint at = ReadoutTopLeft(c.frame, 40, 16);
    EXPECT_EQ(at.X, c.at.X);
    EXPECT_EQ(at.Y, c.at.Y);
}

// Pivot (152, 114), an anchor of radius 24 and the bottom rim from row 207, as in the
// demonstration meter; 4 pixels of gap to the anchor and to the rim.
INSTANTIATE_TEST_SUITE_P(
    Positions, ReadoutPlace,
    ::testing::Values(
        PlaceCase{"BelowPivot", {rpBelowPivot, mlCirc300, 152, 114, 24, 207}, {132, 142}},
        PlaceCase{"AbovePivot", {rpAbovePivot, mlCirc300, 152, 114, 24, 207}, {132, 70}},
        PlaceCase{"Bottom", {rpBottom, mlCirc300, 152, 114, 24, 207}, {132, 187}},
        PlaceCase{"BelowAnUncoveredPivot", {rpBelowPivot, mlCirc360, 152, 114, 0, 207}, {132, 118}},
        PlaceCase{"BelowPivotIn270", {rpBelowPivot, mlCirc270, 152, 123, 24, 207}, {132, 151}},
        PlaceCase{"OddWidthCentresLeft", {rpBelowPivot, mlCirc300, 153, 114, 24, 207}, {133, 142}},
        PlaceCase{"NegativeAnchorSizeCountsAsNone", {rpBelowPivot, mlCirc300, 152, 114, -50, 207}, {132, 118}},
        // The pivot stands on the bottom rim, the pedestal under it: above the pivot.
        PlaceCase{"BelowPivotIn180GoesAbove", {rpBelowPivot, mlCirc180, 152, 199, 24, 207}, {132, 155}},
        PlaceCase{"BottomIn90GoesAbove", {rpBottom, mlCirc90, 152, 199, 24, 207}, {132, 155}},
        PlaceCase{"AbovePivotIn120", {rpAbovePivot, mlCirc120, 152, 199, 24, 207}, {132, 155}},
        PlaceCase{"FarOffPivotIsHeldToTheIntRange",
                  {rpBelowPivot, mlCirc300, 152, 2147483000, 2147483000, 207},
                  {132, 2147483647}}),
    [](const ::testing::TestParamInfo<PlaceCase>& info) { return std::string(info.param.name); });

TEST(ReadoutClip, IsTheWindowInsideTheBevelWithinTheBitmap)
{
    const TRect demo = ReadoutClip(305, 217, 8, 10, 10);
    EXPECT_EQ((std::array{demo.Left, demo.Top, demo.Right, demo.Bottom}), (std::array{10, 9, 295, 207}));
    const TRect negative = ReadoutClip(305, 217, -5, -5, -5);
    EXPECT_EQ((std::array{negative.Left, negative.Top, negative.Right, negative.Bottom}), (std::array{0, 0, 305, 217}));
    EXPECT_TRUE(ReadoutClip(305, 217, 150, 150, 10).Empty());
    EXPECT_TRUE(ReadoutClip(305, 217, 8, 10, INT32_MAX).Empty());
}

// The meter feeds the stage its own measures: the pivot, the anchor and the rim.
TEST(ReadoutOnTheMeter, StandsWhereItsPositionSays)
{
    auto meter = MakeDemoMeter();
    TMeterPicture picture(*meter);
    meter->Readout().SetVisible(true);
    const int h = RecordReadout(*meter).Height;
    ASSERT_GT(h, 0);
    const struct {
        TReadoutPosition position;
        bool covered;
        int y;
    } rows[] = {{rpBelowPivot, true, 114 + 24 + 4},
                {rpAbovePivot, true, 114 - 24 - 4 - h},
                {rpBottom, true, 217 - 10 - 4 - h},
                {rpBelowPivot, false, 114 + 4},
                {rpAbovePivot, false, 114 - 4 - h}};
    for (const auto& row : rows) {
        meter->Readout().SetPosition(row.position);
        meter->SetAnchorCovered(row.covered);
        const TReadoutDraw draw = RecordReadout(*meter);
        EXPECT_EQ(draw.At.Y, row.y) << EnumName(row.position) << (row.covered ? " covered" : " uncovered");
        EXPECT_EQ(draw.At.X, 152 - draw.Width / 2);
    }
}

// An anchor image: the readout keeps clear of half its height.
TEST(ReadoutOnTheMeter, KeepsClearOfHalfTheAnchorImage)
{
    const std::string file = testing::TempDir() + "readout_anchor.bmp";
    TBitmap image;
    image.SetSize(20, 31);
    image.SaveToFile(file);
    auto meter = MakeDemoMeter();
    TMeterPicture picture(*meter);
    meter->SetAnchorImage(file);
    ASSERT_EQ(meter->AnchorBitmap().Height(), 31);
    meter->Readout().SetVisible(true);
    EXPECT_EQ(RecordReadout(*meter).At.Y, 114 + 16 + 4);
    std::remove(file.c_str());
}

// The picture as the needle hook sees it, before the needles, the cover and the frame
// (the cover would hide a readout drawn over the rims from the finished picture).
void SnapshotBeforeNeedles(TMeter& meter, TBitmap& snapshot)
{
    meter.OnBeforeDrawNeedle = [&snapshot](TObject*, TCanvas& canvas, bool&) { snapshot.Assign(*canvas.Surface()); };
    meter.Paint();
    meter.OnBeforeDrawNeedle = nullptr;
}

// Everything the readout changes outside the dial window would show here: the picture
// with an overlong readout equals the one without it outside that window.
TEST(ReadoutOnTheMeter, AnOverlongTextIsClippedToTheDialWindow)
{
    auto meter = MakeDemoMeter();
    TMeterPicture picture(*meter);
    meter->SetRimSide(30);
    meter->SetRimBottom(40);
    meter->SetRimTop(20);
    TBitmap without;
    SnapshotBeforeNeedles(*meter, without);
    meter->Readout().SetPosition(rpBottom);
    meter->Readout().SetTransparent(false);
    meter->Readout().SetBackColor(clFuchsia);
    meter->Readout().SetFormat("an overlong readout, wider than the whole dial: {:.3f} units of something");
    meter->Readout().SetVisible(true);
    const TReadoutDraw draw = RecordReadout(*meter);
    const TRect window{30, 21, 305 - 30, 217 - 40};
    EXPECT_EQ((std::array{draw.Clip.Left, draw.Clip.Top, draw.Clip.Right, draw.Clip.Bottom}),
              (std::array{window.Left, window.Top, window.Right, window.Bottom}));
    ASSERT_LT(draw.At.X, 0) << "the text is wider than the meter";
    TBitmap with;
    SnapshotBeforeNeedles(*meter, with);
    int changedInside = 0;
    for (int y = 0; y < with.Height(); ++y)
        for (int x = 0; x < with.Width(); ++x) {
            const bool inside = x >= window.Left && x < window.Right && y >= window.Top && y < window.Bottom;
            if (inside)
                changedInside += with.PixelWord(x, y) != without.PixelWord(x, y);
            else
                ASSERT_EQ(with.PixelWord(x, y), without.PixelWord(x, y)) << "(" << x << ", " << y << ")";
        }
    EXPECT_GT(changedInside, 0);
}

// The recorded canvas state a hook sees, as the paint shortcut test compares it.
std::string CanvasState(TCanvas& canvas)
{
    std::ostringstream out;
    const TFont& f = canvas.Font();
    const std::optional<TRect> clip = canvas.ClipRect();
    out << "pen " << canvas.Pen().Color() << " brush " << canvas.Brush().Color() << '/' << int(canvas.Brush().Style())
        << " font " << f.Name() << ',' << f.Height() << ',' << f.Color() << " at " << canvas.PenPos().X << ','
        << canvas.PenPos().Y << " clip " << clip.has_value();
    return out.str();
}

// The needles are drawn after the readout, on a canvas in the state the face left.
TEST(ReadoutOnTheMeter, LiesUnderTheNeedlesAndHandsTheCanvasOnAsItFoundIt)
{
    auto meter = MakeDemoMeter();
    TMeterPicture picture(*meter);
    meter->SetMeterLayout(mlCirc360);
    meter->SetValue(-120);  // the needle points straight down, through the readout
    std::string stateSeen;
    meter->OnBeforeDrawNeedle = [&](TObject*, TCanvas& canvas, bool&) { stateSeen = CanvasState(canvas); };
    meter->Paint();
    const std::string withoutReadout = stateSeen;
    meter->Readout().SetVisible(true);
    meter->Readout().SetTransparent(false);
    meter->Readout().SetColor(clRed);
    meter->Readout().Font().SetHeight(-20);
    EXPECT_EQ(stateSeen, withoutReadout);

    const TReadoutDraw draw = RecordReadout(*meter);
    ASSERT_TRUE(draw.Drawn);
    std::size_t textOut = 0, clipLifted = 0, needle = 0;
    for (std::size_t i = 0; i < draw.Lines.size(); ++i) {
        const std::string& line = draw.Lines[i];
        if (!textOut && line.starts_with("TextOut ") && RecordedQuoted(line) == draw.Text)
            textOut = i;
        if (textOut && !clipLifted && line == "ClipRect none")
            clipLifted = i;
        if (clipLifted && !needle && line.starts_with("Polygon "))
            needle = i;
    }
    EXPECT_GT(textOut, 0u);
    EXPECT_GT(clipLifted, textOut);
    ASSERT_GT(needle, clipLifted) << "the needle is drawn after the readout";
    // The needle's shaft passes over the text: its points lie below the pivot.
    const std::vector<TPoint> points = PolygonPoints(draw.Lines[needle]);
    EXPECT_GT(points[1].Y, draw.At.Y + draw.Height) << "tip below the text";
}

TEST(ReadoutFont, FollowsTheMetersFontUntilItsOwnIsChanged)
{
    auto meter = MakeDemoMeter();
    TMeterPicture picture(*meter);
    meter->Readout().SetVisible(true);
    const auto fontLine = [&] {
        const TReadoutDraw draw = RecordReadout(*meter);
        bool inReadout = false;
        for (const std::string& line : draw.Lines) {
            inReadout = inReadout || (line.starts_with("ClipRect ") && line != "ClipRect none");
            if (inReadout && line.starts_with("Font.Assign"))
                return line;
        }
        return std::string("no readout");
    };
    meter->Readout().SetColor(clMaroon);
    EXPECT_EQ(fontLine(), "Font.Assign \"MS Sans Serif\" -13 $00000080 []") << "the meter's font in Color";
    meter->Font().SetHeight(-15);
    EXPECT_TRUE(meter->Readout().ParentFont());
    EXPECT_EQ(fontLine(), "Font.Assign \"MS Sans Serif\" -15 $00000080 []");

    SetPropertyText(*meter, "Readout.Font.Style", "[fsBold]");
    EXPECT_FALSE(meter->Readout().ParentFont());
    EXPECT_EQ(fontLine(), "Font.Assign \"MS Sans Serif\" -15 $00000080 [fsBold]") << "starts from the meter's font";
    meter->Font().SetHeight(-9);
    EXPECT_EQ(fontLine(), "Font.Assign \"MS Sans Serif\" -15 $00000080 [fsBold]") << "its own font now";
    meter->Readout().SetParentFont(true);
    EXPECT_EQ(fontLine(), "Font.Assign \"MS Sans Serif\" -9 $00000080 []");
}

TEST(ReadoutHidden, TheStageRecordsNothing)
{
    auto meter = MakeDemoMeter();
    TMeterPicture picture(*meter);
    meter->Readout().SetFormat("{:.1f} km/h");
    meter->Readout().SetPosition(rpBottom);
    const TReadoutDraw draw = RecordReadout(*meter);
    EXPECT_FALSE(draw.Drawn);
    for (const std::string& line : draw.Lines)
        EXPECT_FALSE(line.starts_with("ClipRect")) << line;
}

}  // namespace

}  // namespace torvane
