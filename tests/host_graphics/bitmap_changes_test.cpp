// A bitmap that tracks its changes tells a painter sharing it whether anything touched a
// part of it since a generation: every pixel a canvas operation changes is reported, on
// every kind of surface; drawing elsewhere is not; every change of another kind, and
// every change the bitmap no longer remembers, counts as touching everything.
#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <functional>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "tests/case_name.h"
#include "torvane/host/graphics/bitmap.h"
#include "torvane/host/graphics/canvas.h"
#include "torvane/host/graphics/device_scale.h"

namespace torvane {

namespace {

constexpr int kWidth = 60;   // logical
constexpr int kHeight = 40;  // logical
constexpr TPoint kOrigin{3, 2};
constexpr TRect kClip{0, 0, 46, 33};  // canvas coordinates: operations reach past its right and bottom

// A picture of `scale` to copy: a 10 x 8 logical box at the surface's scale, or of 1 to enlarge.
void MakePicture(TBitmap& picture, double scale)
{
    picture.SetScale(scale);
    picture.SetSize(DeviceLength(10, scale), DeviceLength(8, scale));
    picture.Canvas().Brush().SetColor(clYellow);
    picture.Canvas().Ellipse(0, 0, 10, 8);
}

struct TOperation {
    const char* Name;
    std::function<void(TCanvas&, double scale)> Draw;
};

// clang-format off
const TOperation kOperations[] = {
    {"Line", [](TCanvas& c, double) { c.MoveTo(5, 5); c.LineTo(52, 25); }},
    {"Rectangle", [](TCanvas& c, double) { c.Rectangle(4, 6, 30, 20); }},
    {"FillRect", [](TCanvas& c, double) { c.FillRect({30, 3, 50, 17}); }},
    {"Ellipse", [](TCanvas& c, double) { c.Ellipse(20, 14, 55, 38); }},
    {"Arc", [](TCanvas& c, double) { c.Arc(6, 4, 35, 30, 40, 0, 0, 30); }},
    {"Pie", [](TCanvas& c, double) { c.Pie(6, 4, 35, 30, 0, 30, 40, 0); }},
    {"Polygon", [](TCanvas& c, double) { const std::array<TPoint, 3> p{{{5, 5}, {58, 8}, {20, 39}}}; c.Polygon(p); }},
    {"Text", [](TCanvas& c, double) { c.Font().SetHeight(-13); c.TextOut(31, 24, "Wg|j"); }},
    {"ClearText", [](TCanvas& c, double) { c.Brush().SetStyle(bsClear); c.Font().SetStyle({fsItalic}); c.TextOut(8, 6, "fly"); }},
    {"Draw", [](TCanvas& c, double s) { TBitmap b; MakePicture(b, s); c.Draw(40, 28, b); }},
    {"DrawEnlarged", [](TCanvas& c, double) { TBitmap b; MakePicture(b, 1); c.Draw(12, 9, b); }},
    {"StretchDrawMirrored", [](TCanvas& c, double s) { TBitmap b; MakePicture(b, s); c.StretchDraw({50, 36, 9, 4}, b); }},
    {"Pixel", [](TCanvas& c, double) { c.SetPixel(45, 32, clLime); }},
};
// clang-format on

struct TSurfaceKind {
    double Scale;
    bool Antialiased;
};

const TSurfaceKind kSurfaces[] = {{1, false}, {1, true}, {1.5, false}, {2, true}, {1.75, true}};

struct TFootprintCase {
    const TOperation* Operation;
    TSurfaceKind Surface;
};

std::string SurfaceName(const TSurfaceKind& s)
{
    return "Scale" + case_name::OfNumber(s.Scale) + (s.Antialiased ? "Smooth" : "");
}

void PrintTo(const TFootprintCase& c, std::ostream* out)
{
    *out << c.Operation->Name << " at scale " << c.Surface.Scale << (c.Surface.Antialiased ? ", antialiased" : "");
}

std::vector<TFootprintCase> FootprintCases()
{
    std::vector<TFootprintCase> cases;
    for (const TOperation& op : kOperations)
        for (const TSurfaceKind& s : kSurfaces)
            cases.push_back({&op, s});
    return cases;
}

std::uint32_t Word(const TBitmap& b, int x, int y) { return b.PixelWord(x, y); }

class BitmapChangesFootprint : public ::testing::TestWithParam<TFootprintCase> {};

// The surface is filled with a colour no operation draws; every pixel that differs after
// the operation must be reported, and nothing beyond the canvas's clip.
TEST_P(BitmapChangesFootprint, EveryChangedPixelIsReportedAndNothingBeyondTheClip)
{
    const TFootprintCase& c = GetParam();
    TBitmap surface;
    surface.SetScale(c.Surface.Scale);
    surface.SetAntialiased(c.Surface.Antialiased);
    surface.SetSize(DeviceLength(kWidth, c.Surface.Scale), DeviceLength(kHeight, c.Surface.Scale));
    surface.Canvas().Brush().SetColor(static_cast<TColor>(0x563412));
    surface.Canvas().FillRect({0, 0, kWidth, kHeight});
    surface.TrackChanges();
    TBitmap before;
    before.Assign(surface);
    TCanvas canvas;
    canvas.SetSurface(&surface, kOrigin, kClip);
    canvas.Pen().SetColor(clRed);
    canvas.Brush().SetColor(clBlue);
    const std::uint64_t generation = surface.Generation();
    c.Operation->Draw(canvas, c.Surface.Scale);
    ASSERT_NE(surface.Generation(), generation);

    int changed = 0;
    for (int y = 0; y < surface.Height(); ++y)
        for (int x = 0; x < surface.Width(); ++x)
            if (Word(surface, x, y) != Word(before, x, y)) {
                ++changed;
                ASSERT_TRUE(surface.ChangedSince(generation, {x, y, x + 1, y + 1}))
                    << "pixel (" << x << ", " << y << ") changed unreported";
            }
    EXPECT_GT(changed, 0);
    const TRect clip = canvas.SurfaceArea(kClip);
    EXPECT_FALSE(surface.ChangedSince(generation, {clip.Right, 0, surface.Width(), surface.Height()}));
    EXPECT_FALSE(surface.ChangedSince(generation, {0, clip.Bottom, surface.Width(), surface.Height()}));
}

INSTANTIATE_TEST_SUITE_P(Operations, BitmapChangesFootprint, ::testing::ValuesIn(FootprintCases()),
                         [](const ::testing::TestParamInfo<TFootprintCase>& info) {
                             return std::string(info.param.Operation->Name) + "_" + SurfaceName(info.param.Surface);
                         });

// What a tracking bitmap of 100 x 50 says about its bottom-right corner after a change.
struct TChangeCase {
    std::string Name;
    bool Reported;
    std::function<void(TBitmap&)> Change;
};

void PrintTo(const TChangeCase& c, std::ostream* out)
{
    *out << c.Name << (c.Reported ? " touches the corner" : " leaves the corner");
}

const TRect kCorner{80, 30, 100, 50};

void FillBox(TBitmap& b, const TRect& r) { b.Canvas().FillRect(r); }

// clang-format off
const TChangeCase kChanges[] = {
    {"Nothing", false, [](TBitmap&) {}},
    {"FillElsewhere", false, [](TBitmap& b) { FillBox(b, {0, 0, 80, 50}); }},
    {"FillOverlapping", true, [](TBitmap& b) { FillBox(b, {79, 29, 81, 31}); }},
    {"PictureCopiedBesideIt", false, [](TBitmap& b) { TBitmap p; p.SetSize(20, 20); b.Canvas().Draw(60, 30, p); }},
    {"PictureCopiedOverIt", true, [](TBitmap& b) { TBitmap p; p.SetSize(20, 20); b.Canvas().Draw(61, 30, p); }},
    // Each fill covers the one before: one place for them all, none forgotten.
    {"GrowingFillsElsewhere", false, [](TBitmap& b) { for (int i = 0; i < 600; ++i) FillBox(b, {0, 0, 1 + i * 79 / 599, 50}); }},
    // More separate places than the bitmap keeps: the oldest are forgotten.
    {"ManyPlacesElsewhere", true, [](TBitmap& b) { for (int i = 0; i < 1200; ++i) FillBox(b, {i % 40 * 2, i / 40, i % 40 * 2 + 1, i / 40 + 1}); }},
    {"WritableBits", true, [](TBitmap& b) { b.Bits()[0] = 1; }},
    {"WritableScanLine", true, [](TBitmap& b) { b.ScanLine(0)[0] = 1; }},
    {"WritableBitsThenFillElsewhere", true, [](TBitmap& b) { b.Bits()[0] = 1; FillBox(b, {0, 0, 10, 10}); }},
    {"SetSize", true, [](TBitmap& b) { b.SetSize(100, 51); }},
    {"SetPixelFormat", true, [](TBitmap& b) { b.SetPixelFormat(pf24bit); }},
    {"Assign", true, [](TBitmap& b) { TBitmap other; other.SetSize(100, 50); b.Assign(other); }},
};
// clang-format on

class BitmapChangesSince : public ::testing::TestWithParam<TChangeCase> {};

TEST_P(BitmapChangesSince, ReportsWhatMayHaveTouchedTheCorner)
{
    const TChangeCase& c = GetParam();
    TBitmap bitmap;
    bitmap.SetSize(100, 50);
    bitmap.TrackChanges();
    bitmap.Canvas().Brush().SetColor(clRed);
    FillBox(bitmap, kCorner);
    const std::uint64_t generation = bitmap.Generation();
    c.Change(bitmap);
    EXPECT_EQ(bitmap.ChangedSince(generation, kCorner), c.Reported);
}

INSTANTIATE_TEST_SUITE_P(Changes, BitmapChangesSince, ::testing::ValuesIn(kChanges),
                         [](const ::testing::TestParamInfo<TChangeCase>& info) { return info.param.Name; });

// Without tracking, and for changes from before it began, any change counts as everywhere.
TEST(BitmapChanges, UntrackedChangesCountAsEverywhere)
{
    TBitmap bitmap;
    bitmap.SetSize(100, 50);
    const std::uint64_t untracked = bitmap.Generation();
    FillBox(bitmap, {0, 0, 10, 10});
    EXPECT_TRUE(bitmap.ChangedSince(untracked, kCorner));
    bitmap.TrackChanges();
    const std::uint64_t tracked = bitmap.Generation();
    FillBox(bitmap, {0, 0, 10, 10});
    EXPECT_TRUE(bitmap.ChangedSince(untracked, kCorner));
    EXPECT_FALSE(bitmap.ChangedSince(tracked, kCorner));
    EXPECT_TRUE(bitmap.ChangedSince(tracked, {5, 5, 6, 6}));
}

// Once the oldest places are forgotten, a recent generation is still answered exactly.
TEST(BitmapChanges, RecentGenerationsSurviveForgottenPlaces)
{
    TBitmap bitmap;
    bitmap.SetSize(100, 50);
    bitmap.TrackChanges();
    std::uint64_t recent = 0;
    for (int i = 0; i < 1200; ++i) {
        if (i == 1100)
            recent = bitmap.Generation();
        FillBox(bitmap, {i % 40 * 2, i / 40, i % 40 * 2 + 1, i / 40 + 1});
    }
    EXPECT_FALSE(bitmap.ChangedSince(recent, kCorner));
    EXPECT_TRUE(bitmap.ChangedSince(recent, {0, 29, 80, 30}));
}

}  // namespace

}  // namespace torvane
