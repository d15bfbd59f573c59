/*
 * Draws rectangles, ellipses, arcs, pies and polygons on small bitmaps and compares them with
 * pictures written out pixel by pixel, '.' for background, '#' for pen and 'o' for brush. A local
 * helper gives each picture a fresh canvas, so a pen or brush changed in one drawing cannot reach
 * the next. Tests that look at single pixels or compare two shapes keep their own canvases
 * instead. The ellipse is the reference for the curved shapes: its symmetry is swept over many box
 * sizes, and the full-turn arc and pie are then compared with it.
 */
#include <gtest/gtest.h>

#include <tuple>
#include <vector>

#include "tests/host_graphics/canvas_fixture.h"

namespace torvane {

namespace {

// Corners go to the canvas exactly as written, so reversed boxes are tested too. The far corner is
// exclusive: (1, 0, 5, 4) covers columns 1 to 4 and rows 0 to 3.
struct TBoxCase {
    int X1, Y1, X2, Y2;
    const char* Name;
    std::string Expected;
};

// Takes any callable that accepts the canvas, and returns the picture as text before the canvas
// goes away.
std::string Draw(int w, int h, auto draw)
{
    TPictureCanvas p(w, h);
    draw(p.Canvas);
    return p.Picture();
}

TEST(CanvasRectangle, OutlineOnTheBorderFillInsideAndTheDegenerateBoxes)
{
    // The 5 x 4 picture is larger than the first boxes, so a stray pixel in column X2 or row Y2
    // would show. A box one pixel wide or high becomes a line, yet 1 x 1 draws nothing, and 2 x 2
    // is all outline because no pixel is left inside.
    const TBoxCase cases[] = {
        {0, 0, 4, 3, "4 x 3", Rows({"####.", "#oo#.", "####.", "....."})},
        {4, 3, 0, 0, "4 x 3 reversed", Rows({"####.", "#oo#.", "####.", "....."})},
        {0, 3, 4, 0, "4 x 3 bottom-up", Rows({"####.", "#oo#.", "####.", "....."})},
        {1, 0, 5, 4, "4 x 4", Rows({".####", ".#oo#", ".#oo#", ".####"})},
        {0, 0, 1, 1, "1 x 1 draws nothing", Rows({".....", ".....", ".....", "....."})},
        {1, 0, 2, 4, "1 x N", Rows({".#...", ".#...", ".#...", ".#..."})},
        {0, 2, 5, 3, "N x 1", Rows({".....", ".....", "#####", "....."})},
        {0, 0, 2, 2, "2 x 2", Rows({"##...", "##...", ".....", "....."})},
        {2, 0, 2, 4, "width 0", Rows({".....", ".....", ".....", "....."})},
        {0, 2, 5, 2, "height 0", Rows({".....", ".....", ".....", "....."})},
    };
    for (const TBoxCase& c : cases)
        EXPECT_EQ(Draw(5, 4, [&](TCanvas& k) { k.Rectangle(c.X1, c.Y1, c.X2, c.Y2); }), c.Expected) << c.Name;
}

TEST(CanvasRectangle, ClearBrushLeavesTheInsideAndFillRectPaintsTheWholeBox)
{
    EXPECT_EQ(Draw(4, 3,
                   [](TCanvas& k) {
                       k.Brush().SetStyle(bsClear);
                       k.Rectangle(0, 0, 4, 3);
                   }),
              Rows({"####", "#..#", "####"}));
    EXPECT_EQ(Draw(4, 3, [](TCanvas& k) { k.FillRect(Rect(1, 0, 3, 2)); }), Rows({".oo.", ".oo.", "...."}));
    // FillRect does not put reversed corners in order, as Rectangle does: right 1 lies left of
    // left 3, so the box counts as empty.
    EXPECT_EQ(Draw(4, 3, [](TCanvas& k) { k.FillRect(Rect(3, 2, 1, 0)); }), Rows({"....", "....", "...."}));
    EXPECT_EQ(Draw(4, 3,
                   [](TCanvas& k) {
                       k.Brush().SetStyle(bsClear);
                       k.FillRect(Rect(0, 0, 4, 3));
                   }),
              Rows({"....", "....", "...."}));
}

TEST(CanvasRectangle, SettingTheBrushColourMakesAClearBrushSolid)
{
    TPictureCanvas p(4, 3);
    p.Canvas.Brush().SetStyle(bsClear);
    // The colour has to be set after the clear style here, since it is this step that must turn
    // the style back to solid.
    p.Canvas.Brush().SetColor(kBrushColor);
    EXPECT_EQ(p.Canvas.Brush().Style(), bsSolid);
    p.Canvas.Rectangle(0, 0, 4, 3);
    EXPECT_EQ(p.Picture(), Rows({"####", "#oo#", "####"}));
}

// Both odd and even sides are covered, because the middle of an even side falls between two
// pixels: the top of 6 x 6 is two pixels wide, that of 7 x 6 three. A box with a side of 2 has no
// room for a curve and comes out as a rectangle, and reversed corners are put in order first.
TEST(CanvasEllipse, WorkedExamplesAndSmallBoxes)
{
    // clang-format off
    const TBoxCase cases[] = {
        {0, 0, 5, 4, "5 x 4", Rows({".###...", "#ooo#..", "#ooo#..", ".###...", ".......", ".......", "......."})},
        {0, 0, 7, 6, "7 x 6",
         Rows({"..###..", ".#ooo#.", "#ooooo#", "#ooooo#", ".#ooo#.", "..###..", "......."})},
        {6, 6, 0, 0, "6 x 6 reversed",
         Rows({"..##...", ".#oo#..", "#oooo#.", "#oooo#.", ".#oo#..", "..##...", "......."})},
        {0, 0, 3, 3, "3 x 3", Rows({".#.....", "#o#....", ".#.....", ".......", ".......", ".......", "......."})},
        {0, 0, 4, 3, "4 x 3", Rows({".##....", "#oo#...", ".##....", ".......", ".......", ".......", "......."})},
        {0, 0, 2, 2, "2 x 2 as a rectangle",
         Rows({"##.....", "##.....", ".......", ".......", ".......", ".......", "......."})},
        {0, 0, 5, 2, "5 x 2 as a rectangle",
         Rows({"#####..", "#####..", ".......", ".......", ".......", ".......", "......."})},
        {3, 3, 4, 3, "height 0",
         Rows({".......", ".......", ".......", ".......", ".......", ".......", "......."})},
    };
    // clang-format on
    for (const TBoxCase& c : cases)
        EXPECT_EQ(Draw(7, 7, [&](TCanvas& k) { k.Ellipse(c.X1, c.Y1, c.X2, c.Y2); }), c.Expected) << c.Name;
}

// For every box the outline is symmetric under both mirrors, each row's fill spans from
// its leftmost to its rightmost outline pixel, and everything stays inside the box.
TEST(CanvasEllipse, SweepOfBoxesIsSymmetricAndFilledByRowSpans)
{
    // Sides start at 3 because a side of 2 is drawn as a rectangle, which the table above covers.
    for (int w = 3; w <= 40; ++w)
        for (int h = 3; h <= 40; ++h) {
            // The largest box, 40 wide from column 1, ends at column 40, so a margin of one pixel
            // remains on each side of the 42 x 42 bitmap to reveal drawing outside the box.
            TPictureCanvas p(42, 42);
            p.Canvas.Ellipse(1, 1, 1 + w, 1 + h);
            SCOPED_TRACE(testing::Message() << w << " x " << h);
            for (int y = 0; y < 42; ++y) {
                int left = -1, right = -1;
                for (int x = 0; x < 42; ++x) {
                    const TColor c = p.At(x, y);
                    const bool inBox = x >= 1 && x < 1 + w && y >= 1 && y < 1 + h;
                    if (!inBox) {
                        ASSERT_EQ(c, kBackground) << x << "," << y;
                        continue;
                    }
                    // The box holds columns 1 to w, so the mirror of x is w + 1 - x: at w = 5,
                    // column 1 pairs with 5, 2 with 4, and 3 with itself. Rows work the same way
                    // with h.
                    ASSERT_EQ(c, p.At(w + 1 - x, y)) << "left-right mirror at " << x << "," << y;
                    ASSERT_EQ(c, p.At(x, h + 1 - y)) << "top-bottom mirror at " << x << "," << y;
                    if (c == kPenColor) {
                        if (left < 0)
                            left = x;
                        right = x;
                    }
                }
                // Tall narrow boxes may end their walk short of the top; wide ones never do.
                if (y >= 1 && y < 1 + h && h <= w) {
                    ASSERT_GE(left, 0) << "row " << y << " has no outline";
                }
                // This needs a second pass, as the right end of the outline is known once the
                // whole row has been read. A row without outline keeps left at -1 and must then be
                // entirely background.
                for (int x = 0; x < 42; ++x) {
                    const bool inSpan = left >= 0 && x >= left && x <= right;
                    ASSERT_EQ(p.At(x, y) != kBackground, inSpan) << "row span at " << x << "," << y;
                }
            }
        }
}

TEST(CanvasArc, WorkedExamplesCounterClockwiseFromStartRayToEndRay)
{
    // The four numbers are captured by value because the returned lambda runs after this call has
    // ended.
    const auto arc = [](int x3, int y3, int x4, int y4) {
        return [=](TCanvas& k) { k.Arc(0, 0, 9, 9, x3, y3, x4, y4); };
    };
    // From the centre (4, 4) the start ray points right and the end ray up, so counter-clockwise
    // gives the upper right quarter. The full outline has columns 3 to 5 in row 0, but this arc
    // has no pixel there: its last one is (6, 1).
    EXPECT_EQ(Draw(9, 9, arc(9, 4, 4, 0)), Rows({".........", "......##.", ".......#.", "........#", "........#",
                                                 ".........", ".........", ".........", "........."}));
    // Rays meeting the ellipse in the same point: the whole outline, wherever they point
    // and whether the box is odd or even.
    for (const auto& [size, x3, y3] : {std::tuple{9, 9, 4}, {8, 8, 3}, {9, 4, 0}, {8, 0, 0}}) {
        TPictureCanvas ellipse(size, size);
        // An arc has no fill, so the ellipse must be drawn without one for the pictures to match.
        ellipse.Canvas.Brush().SetStyle(bsClear);
        ellipse.Canvas.Ellipse(0, 0, size, size);
        TPictureCanvas p(size, size);
        p.Canvas.Arc(0, 0, size, size, x3, y3, x3, y3);
        EXPECT_EQ(p.Picture(), ellipse.Picture()) << size << " " << x3 << "," << y3;
    }
}

TEST(CanvasPie, WorkedExamplesWithTheClosingRadii)
{
    // These are the rays of the arc example. The radii run from the centre (4, 4) to (8, 4) and up
    // to (5, 0), and the brush fills what they enclose.
    EXPECT_EQ(Draw(9, 9, [](TCanvas& k) { k.Pie(0, 0, 9, 9, 9, 4, 4, 0); }),
              Rows({".....#...", ".....###.", "....#oo#.", "....#ooo#", "....#####", ".........", ".........",
                    ".........", "........."}));
    // Equal rays mean a full turn, not an empty slice. Both radii coincide on row 4, columns 4 to
    // 8.
    EXPECT_EQ(Draw(9, 9, [](TCanvas& k) { k.Pie(0, 0, 9, 9, 9, 4, 9, 4); }),
              Rows({"...###...", ".##ooo##.", ".#ooooo#.", "#ooooooo#", "#ooo#####", "#ooooooo#", ".#ooooo#.",
                    ".##ooo##.", "...###..."}));
    // Start and end swapped: the other three quarters, closed through the centre (4, 4).
    EXPECT_EQ(Draw(9, 9, [](TCanvas& k) { k.Pie(0, 0, 9, 9, 4, 0, 9, 4); }),
              Rows({"...##....", ".##o#....", ".#oo#....", "#ooo#....", "#ooo#####", "#ooooooo#", ".#ooooo#.",
                    ".##ooo##.", "...###..."}));
}

TEST(CanvasPie, EqualRaysGiveTheFilledEllipsePlusOneRadius)
{
    TPictureCanvas ellipse(15, 11);
    ellipse.Canvas.Ellipse(0, 0, 15, 11);
    TPictureCanvas pie(15, 11);
    // The ray's point (20, 5) lies outside the box, since a ray gives a direction and need not end
    // on the ellipse.
    pie.Canvas.Pie(0, 0, 15, 11, 20, 5, 20, 5);
    for (int y = 0; y < 11; ++y)
        for (int x = 0; x < 15; ++x) {
            // The centre of a 15 x 11 box is (7, 5), so the radius covers columns 7 to 14 of row
            // 5.
            const bool radius = y == 5 && x >= 7;
            EXPECT_EQ(pie.At(x, y), radius ? kPenColor : ellipse.At(x, y)) << x << "," << y;
        }
}

TEST(CanvasPolygon, AlternateFillThenOutline)
{
    // The lambda owns a copy of the points, as the parameter is gone by the time it draws.
    const auto polygon = [](std::vector<TPoint> points) { return [points](TCanvas& k) { k.Polygon(points); }; };
    EXPECT_EQ(Draw(7, 5, polygon({{0, 0}, {6, 0}, {0, 4}})),
              Rows({"#######", "#ooo##.", "#oo#...", "###....", "#......"}));
    // Vertices are pixels of the outline, so corners 0 and 4 give five pixels a side, where
    // Rectangle(0, 0, 4, 4) would give four. The last point is joined to the first without being
    // repeated.
    EXPECT_EQ(Draw(6, 6, polygon({{0, 0}, {4, 0}, {4, 4}, {0, 4}})),
              Rows({"#####.", "#ooo#.", "#ooo#.", "#ooo#.", "#####.", "......"}));
    // Collinear: no area, the outline runs out and back over both ends.
    EXPECT_EQ(Draw(6, 3, polygon({{0, 1}, {2, 1}, {5, 1}})), Rows({"......", "######", "......"}));
    // A bow tie crossing itself at (3, 3): the left and right lobes filled.
    EXPECT_EQ(Draw(7, 7, polygon({{0, 0}, {6, 6}, {6, 0}, {0, 6}})),
              Rows({"#.....#", "##...##", "#o#.#o#", "#oo#oo#", "#o#.#o#", "##...##", "#.....#"}));
    // Five-pointed star: the centre pentagon crosses twice and stays empty.
    TPictureCanvas star(21, 21);
    star.Canvas.Brush().SetColor(kBrushColor);
    const std::vector<TPoint> points = {{10, 0}, {16, 20}, {0, 7}, {20, 7}, {4, 20}};
    star.Canvas.Pen().SetColor(kBrushColor);  // fill only, so the centre test is not hidden
    star.Canvas.Polygon(points);
    // Going out from the centre crosses two edges, an even number, so the alternate rule leaves it
    // unfilled. The two points below lie in the star's tips, where the count is odd.
    EXPECT_EQ(star.At(10, 11), kBackground);
    EXPECT_EQ(star.At(10, 3), kBrushColor);
    EXPECT_EQ(star.At(3, 8), kBrushColor);
    // Points that all coincide, or a single point, leave no pixel at all, not even a dot.
    EXPECT_EQ(Draw(3, 3, polygon({{1, 1}, {1, 1}, {1, 1}})), Rows({"...", "...", "..."}));
    EXPECT_EQ(Draw(3, 3, polygon({{1, 1}})), Rows({"...", "...", "..."}));
}

}  // namespace

}  // namespace torvane
