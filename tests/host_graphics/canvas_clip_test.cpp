/*
 * Checks that a canvas changes exactly the pixels inside its drawable area, which is its clip
 * rectangle cut to its surface. SetSurface binds a bitmap, an origin added to logical coordinates
 * to reach bitmap pixels, and an optional clip in logical coordinates. The first test compares
 * each shape drawn whole with the same shape seen through small windows; the others compare
 * pictures, single pixels and recorded lines. They also cover a canvas with no surface, a paletted
 * surface and coordinates near the limits of int.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <limits>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "tests/host_graphics/canvas_fixture.h"

namespace torvane {

namespace {

using TShape = std::function<void(TCanvas&)>;

// Draw is replayed on several canvases and the results compared, so it must depend on nothing but
// the canvas it is given. Name labels a failure.
struct TNamedShape {
    const char* Name;
    TShape Draw;
};

// Shapes around the middle of a 40 x 40 plane.
std::vector<TNamedShape> Shapes()
{
    return {
        {"lines",
         [](TCanvas& k) {
             k.MoveTo(3, 5);
             k.LineTo(36, 30);
             k.LineTo(8, 37);
             k.LineTo(31, 2);
         }},
        {"rectangle", [](TCanvas& k) { k.Rectangle(6, 4, 33, 35); }},
        {"fill rect", [](TCanvas& k) { k.FillRect(Rect(6, 4, 33, 35)); }},
        {"ellipse", [](TCanvas& k) { k.Ellipse(5, 7, 36, 32); }},
        {"arc", [](TCanvas& k) { k.Arc(5, 7, 36, 32, 30, 0, 0, 30); }},
        {"pie", [](TCanvas& k) { k.Pie(5, 7, 36, 32, 35, 35, 0, 0); }},
        {"polygon",
         [](TCanvas& k) {
             // The point (20, 10) cuts a notch into the polygon, so a row such as 25 crosses it in
             // two separate runs.
             const TPoint points[] = {{4, 20}, {20, 3}, {37, 18}, {25, 36}, {20, 10}, {9, 33}};
             k.Polygon(points);
         }},
        {"stretch draw",
         [](TCanvas& k) {
             TBitmap source;
             source.SetSize(3, 2);
             // The factor runs from 1 to 6, giving six different colours, so a source pixel picked
             // wrongly at a cut edge shows up.
             for (int y = 0; y < 2; ++y)
                 for (int x = 0; x < 3; ++x)
                     reinterpret_cast<std::uint32_t*>(source.ScanLine(y))[x] = 0x102030u * (1 + x + 3 * y);
             k.StretchDraw(Rect(4, 6, 35, 33), source);
         }},
    };
}

// Views of a 12 x 12 window at each edge and corner of the shapes, and one wholly inside.
const TPoint kWindows[] = {{-6, -6}, {14, -6}, {34, -6}, {-6, 14}, {14, 14},
                           {34, 14}, {-6, 34}, {14, 34}, {34, 34}, {100, 100}};

TEST(CanvasClip, ShapeCutByAnEdgeKeepsExactlyItsInsidePixels)
{
    for (const TNamedShape& shape : Shapes()) {
        TPictureCanvas whole(80, 80);
        // The origin leaves 20 pixels around the 40 x 40 plane, so logical -20 to 59 is visible
        // and no shape is cut here.
        whole.Canvas.SetSurface(&whole.Bitmap, {20, 20});
        shape.Draw(whole.Canvas);
        for (TPoint w : kWindows) {
            SCOPED_TRACE(testing::Message() << shape.Name << " in window at " << w.X << "," << w.Y);
            // The same shape seen through a small bitmap, once by moving the canvas origin
            // and once by a canvas whose own coordinates reach past the bitmap.
            TPictureCanvas moved(12, 12);
            // The negated corner brings logical point w to bitmap pixel (0, 0).
            moved.Canvas.SetSurface(&moved.Bitmap, {-w.X, -w.Y});
            shape.Draw(moved.Canvas);
            TPictureCanvas partial(12, 12);
            partial.Canvas.SetSurface(&partial.Bitmap, {-w.X, -w.Y}, Rect(w.X, w.Y, w.X + 12, w.Y + 12));
            shape.Draw(partial.Canvas);
            for (int y = 0; y < 12; ++y)
                for (int x = 0; x < 12; ++x) {
                    const int wx = x + w.X + 20, wy = y + w.Y + 20;
                    // Adding w and the whole canvas's origin of 20 finds the same logical point
                    // there: in the window at (-6, 14), pixel (0, 0) matches (14, 34). The window
                    // at (100, 100) starts at 120, past the 80 pixels, and must stay background.
                    const TColor expected = wx >= 0 && wx < 80 && wy >= 0 && wy < 80 ? whole.At(wx, wy) : kBackground;
                    ASSERT_EQ(moved.At(x, y), expected) << x << "," << y;
                    ASSERT_EQ(partial.At(x, y), expected) << x << "," << y;
                }
        }
    }
}

TEST(CanvasClip, ControlCanvasDrawsOnlyInsideItsClipAtItsOrigin)
{
    TPictureCanvas p(12, 8);
    TCanvas control;
    // The clip covers bitmap columns 5 to 10 and rows 3 to 6. The rectangle's outline lies far
    // outside it, so just the brush shows.
    control.SetSurface(&p.Bitmap, {5, 3}, Rect(0, 0, 6, 4));
    control.Brush().SetColor(kBrushColor);
    control.Rectangle(-100, -100, 100, 100);
    control.SetPixel(-1, 0, kPenColor);
    control.SetPixel(6, 0, kPenColor);
    control.SetPixel(1, 1, kPenColor);
    EXPECT_EQ(p.Picture(), Rows({"............", "............", "............", ".....oooooo.", ".....o#oooo.",
                                 ".....oooooo.", ".....oooooo.", "............"}));
    EXPECT_EQ(control.Pixel(1, 1), kPenColor);
    EXPECT_EQ(control.Pixel(0, 0), kBrushColor);
    // Logical (-1, 0) is bitmap pixel (4, 3), which exists, yet reading outside the clip gives -1
    // all the same.
    EXPECT_EQ(control.Pixel(-1, 0), -1);
    EXPECT_EQ(control.Pixel(6, 0), -1);
    EXPECT_EQ(control.Pixel(0, 4), -1);
}

TEST(CanvasClip, ClipRectanglePastTheSurfaceIsCutToTheSurface)
{
    TPictureCanvas p(6, 4);
    // With this origin the 6 x 4 bitmap spans logical columns -2 to 3 and rows -1 to 2, and the
    // larger clip adds nothing to that.
    p.Canvas.SetSurface(&p.Bitmap, {2, 1}, Rect(-50, -50, 50, 50));
    p.Canvas.FillRect(Rect(-10, -10, 10, 10));
    EXPECT_EQ(p.Picture(), Rows({"oooooo", "oooooo", "oooooo", "oooooo"}));
    EXPECT_EQ(p.Canvas.Pixel(-2, -1), kBrushColor);
    EXPECT_EQ(p.Canvas.Pixel(-3, -1), -1);
    EXPECT_EQ(p.Canvas.Pixel(4, 3), -1);
}

// A stage narrows the clip of the canvas it was handed, draws, and puts the old one back;
// the recorder sees both changes.
TEST(CanvasClip, SetClipRectNarrowsDrawingUntilTheOldClipIsPutBack)
{
    TPictureCanvas p(12, 8);
    TCanvas control;
    control.SetSurface(&p.Bitmap, {2, 1}, Rect(0, 0, 8, 6));
    std::vector<std::string> lines;
    // Set after SetSurface, so the first line recorded is the narrowed clip. Each view is copied
    // into a string because a string_view owns no text.
    control.SetRecorder([&](std::string_view line) { lines.emplace_back(line); });
    const std::optional<TRect> saved = control.ClipRect();
    // Leaves bitmap columns 3 and 4 of rows 2 to 4, once the origin (2, 1) is added.
    control.SetClipRect(Rect(1, 1, 3, 4));
    control.Brush().SetColor(kBrushColor);
    control.FillRect(Rect(-20, -20, 20, 20));
    EXPECT_EQ(control.Pixel(0, 1), -1);
    EXPECT_EQ(control.Pixel(1, 1), kBrushColor);
    control.SetClipRect(saved);
    control.SetPixel(7, 5, kPenColor);
    // Bitmap pixel (10, 6) exists, but 8 is the clip's exclusive right edge, so nothing is drawn.
    control.SetPixel(8, 5, kPenColor);
    EXPECT_EQ(p.Picture(), Rows({"............", "............", "...oo.......", "...oo.......", "...oo.......",
                                 "............", ".........#..", "............"}));
    EXPECT_EQ(control.ClipRect()->Right, 8);
    control.SetClipRect(std::nullopt);
    EXPECT_FALSE(control.ClipRect().has_value());
    EXPECT_EQ(lines.front(), "ClipRect 1 1 3 4");
    EXPECT_EQ(lines.back(), "ClipRect none");
    EXPECT_NE(std::find(lines.begin(), lines.end(), "ClipRect 0 0 8 6"), lines.end());
}

TEST(CanvasClip, CanvasWithoutSurfaceAcceptsEverythingAndDrawsNothing)
{
    TCanvas canvas;
    int lines = 0;
    canvas.SetRecorder([&](std::string_view) { ++lines; });
    TBitmap source;
    source.SetSize(2, 2);
    const TPoint points[] = {{0, 0}, {5, 0}, {0, 5}};
    canvas.MoveTo(0, 0);
    canvas.LineTo(10, 10);
    canvas.Rectangle(0, 0, 5, 5);
    canvas.FillRect(Rect(0, 0, 5, 5));
    canvas.Ellipse(0, 0, 5, 5);
    canvas.Arc(0, 0, 5, 5, 1, 1, 2, 2);
    canvas.Pie(0, 0, 5, 5, 1, 1, 2, 2);
    canvas.Polygon(points);
    canvas.TextOut(0, 0, "x");
    canvas.Draw(0, 0, source);
    canvas.StretchDraw(Rect(0, 0, 9, 9), source);
    canvas.SetPixel(0, 0, clRed);
    EXPECT_EQ(canvas.Pixel(0, 0), -1);
    // TextOut moves the pen to the end of its text even with no surface to draw on.
    EXPECT_EQ(canvas.PenPos(), Point(0 + canvas.TextWidth("x"), 0));
    EXPECT_EQ(lines, 13);
}

TEST(CanvasClip, DrawingConvertsAPalettedSurfaceTo32Bits)
{
    TBitmap bitmap;
    bitmap.SetPixelFormat(pf8bit);
    bitmap.SetSize(4, 3);
    bitmap.SetPalette({{0, 0, 0, 0}, {255, 255, 255, 0}});
    bitmap.ScanLine(0)[3] = 1;
    bitmap.Canvas().Brush().SetColor(clRed);
    // The fill misses row 0, so the pixels read there show that conversion kept the palette's
    // colours.
    bitmap.Canvas().FillRect(Rect(0, 1, 2, 3));
    EXPECT_EQ(bitmap.PixelFormat(), pf32bit);
    EXPECT_EQ(bitmap.Canvas().Pixel(3, 0), clWhite);
    EXPECT_EQ(bitmap.Canvas().Pixel(0, 0), clBlack);
    EXPECT_EQ(bitmap.Canvas().Pixel(1, 2), clRed);
}

TEST(CanvasClip, HugeShapesStayCheapAndExact)
{
    TPictureCanvas p(20, 20);
    p.Canvas.Rectangle(-1000000000, -1000000000, 1000000000, 1000000000);
    EXPECT_EQ(p.PixelsOf(kBrushColor).size(), 400u);

    // Upper-right triangle: centres on its diagonal left edge are inside, then outlined.
    TPictureCanvas t(20, 20);
    const TPoint triangle[] = {{-1000000000, -1000000000}, {1000000000, -1000000000}, {1000000000, 1000000000}};
    t.Canvas.Polygon(triangle);
    for (int y = 0; y < 20; ++y)
        for (int x = 0; x < 20; ++x)
            ASSERT_EQ(t.At(x, y), x == y ? kPenColor : x > y ? kBrushColor : kBackground) << x << "," << y;

    // Edges across the whole int range, whose cross products leave 64 bits: the two
    // edges going down lie on no common line, so the canvas lies inside the triangle.
    TPictureCanvas w(20, 20);
    constexpr int lo = std::numeric_limits<int>::min(), hi = std::numeric_limits<int>::max();
    // At x = 0 the upper edge passes near y = -1.07e9 and the lower one near 1.07e9, so the canvas
    // lies well between them. Even the difference hi - lo does not fit an int, so edge arithmetic
    // needs wider types from its first step.
    const TPoint wide[] = {{lo, lo}, {hi, 1}, {lo, hi}};
    w.Canvas.Polygon(wide);
    EXPECT_EQ(w.PixelsOf(kBrushColor).size(), 400u);

    // Beyond the curve limit: nothing, at once.
    TPictureCanvas e(20, 20);
    e.Canvas.Ellipse(-2000000000, -2000000000, 2000000000, 2000000000);
    e.Canvas.Pie(-2000000000, -2000000000, 2000000000, 2000000000, 0, 0, 5, 5);
    EXPECT_EQ(e.PixelsOf(kBackground).size(), 400u);

    // The largest drawable ellipse still fills its inside.
    TPictureCanvas big(20, 20);
    // The outline runs far outside the canvas, so all 400 pixels must have the brush colour.
    big.Canvas.Ellipse(-500000, -500000, 500000, 500000);
    EXPECT_EQ(big.PixelsOf(kBrushColor).size(), 400u);
}

}  // namespace

}  // namespace torvane
