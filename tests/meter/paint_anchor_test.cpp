// The anchor cases that involve an anchor image or no anchor at all: the image drawn
// through its mask in every layout, the copy mode it leaves for OnMeterRendered, and the
// bare window bevel of an uncovered anchor.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "demo_meter.h"
#include "meter_case_names.h"
#include "paint_capture.h"
#include "temp_dir.h"

namespace torvane {

namespace {

// A 6 x 5 anchor of 256 colours: a red 4 x 3 core (index 1) inside a ring of index 0,
// which the meter's mask makes transparent. Index 0 is black and index 255 white, so the
// mask ANDs white around the core and black under it.
constexpr int kImageW = 6;
constexpr int kImageH = 5;

// Columns 1 to 4 and rows 1 to 3, bounds included. The pixel test uses the same rule to tell image
// from dial, so the saved picture and the expectation cannot drift apart.
bool InCore(int x, int y) { return x >= 1 && x <= 4 && y >= 1 && y <= 3; }

// The file lies in the caller's directory object, which therefore has to outlive the use of the
// returned path.
std::string SaveAnchorImage(const TTempDir& dir)
{
    TBitmap b;
    b.SetPixelFormat(pf8bit);
    // The entries start zeroed, which is what makes index 0 black. The fields run blue, green,
    // red, so {0, 0, 255, 0} is red.
    std::vector<TRGBQuad> palette(256);
    palette[1] = {0, 0, 255, 0};
    palette[255] = {255, 255, 255, 0};
    b.SetPalette(palette);
    b.SetSize(kImageW, kImageH);
    for (int y = 0; y < kImageH; ++y)
        for (int x = 0; x < kImageW; ++x)
            b.ScanLine(y)[x] = InCore(x, y) ? 1 : 0;
    const std::string file = dir.File("anchor.bmp");
    b.SaveToFile(file);
    return file;
}

// The anchor stage's lines: after the four cover strips, up to the marker of the hook.
TLines AnchorStage(TMeter& meter)
{
    meter.SetLimWatchHighOn(false);
    // The marker is the last thing recorded for this stage, and LinesUntil stops at it. The hook
    // is removed again afterwards, but the high limit watch stays switched off on the caller's
    // meter.
    meter.OnMeterRendered = [](TObject*, TCanvas& canvas) { canvas.Record("--"); };
    const TLines lines = LinesUntil(RecordFromNeedleStage(meter, true), 6, "--");
    meter.OnMeterRendered = nullptr;
    return lines;
}

// One closed run round the window from its lower left corner: white along the bottom and up the
// right side, grey along the top and down the left. There is a single MoveTo because the pen's
// place carries over the change of colour.
const TLines kBevel = {"Pen.Color $00FFFFFF", "MoveTo 9 207", "LineTo 295 207", "LineTo 295 8",
                       "Pen.Color $00808080", "LineTo 9 8",   "LineTo 9 207"};

class AnchorImage : public ::testing::TestWithParam<TMeterLayout> {
protected:
    // A member, so the saved image exists for the whole test body and each layout gets a directory
    // of its own.
    TTempDir Dir;
};

TEST_P(AnchorImage, IsDrawnThroughItsMaskInPlaceOfTheDisc)
{
    auto meter = MakeDemoMeter();
    meter->SetMeterLayout(GetParam());
    meter->SetAnchorImage(SaveAnchorImage(Dir));
    ASSERT_FALSE(meter->AnchorImage().empty());
    // Integer division rounds the half height down: 5 / 2 is 2. A centre at 152,114 gives the box
    // 149 112 155 117.
    const int left = meter->DialCenterX() - kImageW / 2;
    const int top = meter->DialCenterY() - kImageH / 2;
    const std::string box = std::to_string(left) + ' ' + std::to_string(top) + ' ' + std::to_string(left + kImageW) +
                            ' ' + std::to_string(top + kImageH) + " 6x5";
    TLines expected = kBevel;
    // The order matters. The AND with the mask first blackens the core and leaves the ring as it
    // was, then the OR puts red into the black and adds nothing in the ring. The other way round,
    // the mask would wipe out the core just drawn. Both draws need the same box, or mask and image
    // would not line up.
    expected.insert(expected.end(),
                    {"CopyMode SRCAND", "StretchDraw " + box, "CopyMode SRCPAINT", "StretchDraw " + box});
    EXPECT_EQ(AnchorStage(*meter), expected);
}

INSTANTIATE_TEST_SUITE_P(EveryLayout, AnchorImage,
                         ::testing::Values(mlCirc90, mlCirc120, mlCirc180, mlCirc270, mlCirc300, mlCirc360),
                         [](const auto& info) { return LayoutName(info.param); });

TEST(AnchorImagePixels, TheDialShowsThroughWhereTheMaskIsWhite)
{
    TTempDir dir;
    auto meter = MakeDemoMeter();
    meter->SetValue(-66);  // the needle and the bands under the image
    TMeterPicture picture(*meter);
    // The reference picture is taken without any anchor, so that outside the red core, the image's
    // ring included, the two pictures have to agree pixel for pixel.
    meter->SetAnchorCovered(false);
    TBitmap uncovered;
    uncovered.Assign(picture.Paint());

    meter->SetAnchorCovered(true);
    meter->SetAnchorImage(SaveAnchorImage(dir));
    const TBitmap& covered = picture.Paint();
    const int left = 152 - 3;
    const int top = 114 - 2;
    for (int y = 0; y < meter->Height(); ++y)
        for (int x = 0; x < meter->Width(); ++x) {
            const bool inImage = x >= left && x < left + kImageW && y >= top && y < top + kImageH;
            // Asserted rather than expected, so that the first differing pixel ends the test
            // instead of printing a line for each one.
            if (inImage && InCore(x - left, y - top))
                ASSERT_EQ(covered.PixelWord(x, y), 0xFF0000u) << x << ',' << y << " the image's red";
            else
                ASSERT_EQ(covered.PixelWord(x, y), uncovered.PixelWord(x, y)) << x << ',' << y;
        }
}

TEST(AnchorImagePixels, OnMeterRenderedSeesTheCopyModeLeftAtSrcPaint)
{
    TTempDir dir;
    auto meter = MakeDemoMeter();
    TBitmap blue;
    blue.SetSize(2, 2);
    blue.Canvas().Brush().SetColor(clBlue);
    blue.Canvas().FillRect({0, 0, 2, 2});
    std::vector<TCopyMode> seen;
    meter->OnMeterRendered = [&](TObject*, TCanvas& canvas) {
        seen.push_back(canvas.CopyMode());
        // The hook does not set a copy mode, so the result depends on the one it is handed. The
        // target lies left of the window, whose bevel starts at x = 9, and has the bitmap's own 2
        // x 2 size.
        canvas.StretchDraw({3, 100, 5, 102}, blue);
    };
    TMeterPicture picture(*meter);
    picture.Paint();
    // clBtnFace names a system colour, so it is turned into a pixel and back to get a plain colour
    // that can be ORed.
    const TColor cover = PixelToColor(ColorToPixel(clBtnFace));
    EXPECT_EQ(picture.Pixel(3, 100), clBlue) << "copied over the cover";

    meter->SetAnchorImage(SaveAnchorImage(dir));
    picture.Paint();
    EXPECT_EQ(picture.Pixel(3, 100), PixelToColor(ColorToPixel(cover) | ColorToPixel(clBlue))) << "ORed with it";
    ASSERT_GE(seen.size(), 2u);
    // The first entry comes from before the image was set and the last from the final paint, so
    // the check holds however many paints lie between.
    EXPECT_EQ(seen.front(), SRCCOPY);
    EXPECT_EQ(seen.back(), SRCPAINT);
}

struct UncoveredCase {
    TMeterLayout layout;
    bool withImage;
};

void PrintTo(const UncoveredCase& c, std::ostream* os)
{
    *os << LayoutName(c.layout) << (c.withImage ? " with an anchor image" : " without an image");
}

class UncoveredAnchor : public ::testing::TestWithParam<UncoveredCase> {};

TEST_P(UncoveredAnchor, LeavesOnlyTheWindowBevel)
{
    TTempDir dir;
    auto meter = MakeDemoMeter();
    meter->SetMeterLayout(GetParam().layout);
    if (GetParam().withImage)
        meter->SetAnchorImage(SaveAnchorImage(dir));
    // Uncovering wins over the image: even with one set, neither its two StretchDraw calls nor a
    // change of copy mode may be recorded.
    meter->SetAnchorCovered(false);
    EXPECT_EQ(AnchorStage(*meter), kBevel);
}

INSTANTIATE_TEST_SUITE_P(Table, UncoveredAnchor,
                         ::testing::Values(UncoveredCase{mlCirc300, false}, UncoveredCase{mlCirc300, true},
                                           UncoveredCase{mlCirc90, false}, UncoveredCase{mlCirc180, true}),
                         [](const auto& info) {
                             return LayoutName(info.param.layout) + (info.param.withImage ? "_WithImage" : "_NoImage");
                         });

}  // namespace

}  // namespace torvane
