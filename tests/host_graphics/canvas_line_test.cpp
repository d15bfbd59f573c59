/*
 * Draws lines with MoveTo and LineTo and compares the set of pixels in the pen's colour with sets
 * written out by hand, with the same line drawn backwards, or with a slow reference walk. A line
 * lights its start but not its end, and where it passes exactly halfway between two pixels the
 * upper or left one is lit, whichever way it is drawn. Lines that begin far outside the bitmap
 * must light the same pixels inside it as an unclipped walk would.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <set>
#include <utility>

#include "tests/host_graphics/canvas_fixture.h"

namespace torvane {

namespace {

using TPixels = std::set<std::pair<int, int>>;

TPixels LinePixels(TPoint from, TPoint to, int width = 12, int height = 8)
{
    TPictureCanvas p(width, height);
    p.Canvas.MoveTo(from.X, from.Y);
    p.Canvas.LineTo(to.X, to.Y);
    return p.PixelsOf(kPenColor);
}

// The walk exactly as the rule describes it, one step at a time, keeping only the pixels
// inside [0, w) x [0, h): an independent oracle for the clipped fast walk.
TPixels ReferenceLine(std::int64_t x1, std::int64_t y1, std::int64_t x2, std::int64_t y2, int w, int h)
{
    const std::int64_t dx = x2 - x1, dy = y2 - y1;
    const bool xMajor = std::llabs(dx) > std::llabs(dy);
    const std::int64_t a = xMajor ? std::llabs(dx) : std::llabs(dy);
    const std::int64_t b = xMajor ? std::llabs(dy) : std::llabs(dx);
    // The bias is 1 when the minor axis runs up or left, so a tie (err == 0) steps then and waits
    // otherwise; both ways the upper or left pixel wins. From (0,0) to (4,2) err starts at 0
    // without a step, and (1,0) is next; from (4,2) to (0,0) the same tie steps at once, to (3,1).
    const int bias = xMajor ? (dy < 0) : (dx < 0);
    const int sx = dx > 0 ? 1 : dx < 0 ? -1 : 0, sy = dy > 0 ? 1 : dy < 0 ? -1 : 0;
    std::int64_t x = x1, y = y1, err = 2 * b - a;
    TPixels pixels;
    // Running a times leaves the end point out and gives an empty set for a line of no length.
    // Steps outside the picture are still walked, so the cost grows with the line's length.
    for (std::int64_t i = 0; i < a; ++i) {
        if (x >= 0 && x < w && y >= 0 && y < h)
            pixels.insert({static_cast<int>(x), static_cast<int>(y)});
        if (err + bias > 0) {
            (xMajor ? y : x) += xMajor ? sy : sx;
            err += 2 * b - 2 * a;
        } else {
            err += 2 * b;
        }
        (xMajor ? x : y) += xMajor ? sx : sy;
    }
    return pixels;
}

struct TLineCase {
    TPoint From, To;
    TPixels Expected;
};

TEST(CanvasLine, WorkedExamplesLightTheNearestPixelsWithTiesUpOrLeft)
{
    // In the first case the exact rows are 0, 0.4, 0.8, 1.2 and 1.6, which round to 0, 0, 1, 1 and
    // 2; the next four meet ties at half rows.
    const TLineCase cases[] = {
        {{0, 0}, {5, 2}, {{0, 0}, {1, 0}, {2, 1}, {3, 1}, {4, 2}}},
        {{0, 0}, {4, 2}, {{0, 0}, {1, 0}, {2, 1}, {3, 1}}},
        {{4, 2}, {0, 0}, {{4, 2}, {3, 1}, {2, 1}, {1, 0}}},
        {{0, 2}, {4, 0}, {{0, 2}, {1, 1}, {2, 1}, {3, 0}}},
        {{4, 0}, {0, 2}, {{4, 0}, {3, 0}, {2, 1}, {1, 1}}},
        {{0, 0}, {2, 4}, {{0, 0}, {0, 1}, {1, 2}, {1, 3}}},
        {{10, 5}, {3, 5}, {{4, 5}, {5, 5}, {6, 5}, {7, 5}, {8, 5}, {9, 5}, {10, 5}}},
        {{3, 5}, {10, 5}, {{3, 5}, {4, 5}, {5, 5}, {6, 5}, {7, 5}, {8, 5}, {9, 5}}},
        {{3, 6}, {5, 6}, {{3, 6}, {4, 6}}},
        {{3, 6}, {4, 6}, {{3, 6}}},
        {{2, 1}, {2, 5}, {{2, 1}, {2, 2}, {2, 3}, {2, 4}}},
        {{9, 5}, {9, 1}, {{9, 5}, {9, 4}, {9, 3}, {9, 2}}},
        {{3, 3}, {3, 3}, {}},
    };
    for (const TLineCase& c : cases)
        EXPECT_EQ(LinePixels(c.From, c.To), c.Expected)
            << "(" << c.From.X << "," << c.From.Y << ") -> (" << c.To.X << "," << c.To.Y << ")";
}

TEST(CanvasLine, EveryOctantMatchesItsReverseExceptTheEndPoints)
{
    // Offsets with ties (8,4 and 4,8 kinds), without ties, and the exact diagonals.
    // clang-format off
    const TPoint offsets[] = {{8, 4},  {4, 8},   {-4, 8},  {-8, 4}, {-8, -4}, {-4, -8}, {4, -8},
                              {8, -4}, {7, 3},   {3, 7},   {-3, 7}, {-7, 3},  {-7, -3}, {-3, -7},
                              {3, -7}, {7, -3},  {6, 6},   {-6, 6}, {-6, -6}, {6, -6},  {10, 2},
                              {-2, 10}, {9, -6}, {-6, -9}};
    // clang-format on
    const TPoint start{100, 100};
    // No offset exceeds 10 and the start is 100 pixels in, so nothing is clipped and the size
    // check counts the whole line.
    for (TPoint d : offsets) {
        const TPoint end{start.X + d.X, start.Y + d.Y};
        TPixels forward = LinePixels(start, end, 200, 200);
        TPixels backward = LinePixels(end, start, 200, 200);
        SCOPED_TRACE(testing::Message() << "offset (" << d.X << "," << d.Y << ")");
        EXPECT_EQ(forward.size(), static_cast<std::size_t>(std::max(std::abs(d.X), std::abs(d.Y))));
        EXPECT_TRUE(forward.count({start.X, start.Y}));
        EXPECT_FALSE(forward.count({end.X, end.Y}));
        EXPECT_EQ(forward, ReferenceLine(start.X, start.Y, end.X, end.Y, 200, 200));
        // Each direction lights its own start and omits its end, so the sets can agree only once
        // both starts are removed.
        forward.erase({start.X, start.Y});
        backward.erase({end.X, end.Y});
        EXPECT_EQ(forward, backward);
    }
}

TEST(CanvasLine, PenPositionMovesToTheEndPoint)
{
    TPictureCanvas p(4, 4);
    p.Canvas.MoveTo(1, 2);
    EXPECT_EQ(p.Canvas.PenPos(), Point(1, 2));
    p.Canvas.LineTo(3, 3);
    EXPECT_EQ(p.Canvas.PenPos(), Point(3, 3));
    // This line has no length and lights nothing, so (3,3) stays background in the picture.
    p.Canvas.LineTo(3, 3);
    EXPECT_EQ(p.Picture(), Rows({"....", "....", ".##.", "...."}));
}

TEST(CanvasLine, LinesFromFarOutsideLightExactlyTheWalksPixelsInside)
{
    const std::int64_t far[][4] = {
        {-100003, -40001, 100017, 40029}, {100017, 40029, -100003, -40001},
        {-40001, -100003, 40029, 100017}, {40029, 100017, -40001, -100003},
        {-100000, 50011, 100019, -49987}, {100019, -49987, -100000, 50011},
        {13, -100000, 5, 100000},         {-7, -3, 30, 17},
    };
    // The walk's error term has to be right where the line enters the picture, not just its
    // rounded position. The first line, for example, crosses column 0 at about y = 11.2 after some
    // 100000 steps outside.
    for (const auto& l : far) {
        TPictureCanvas p(20, 20);
        p.Canvas.MoveTo(static_cast<int>(l[0]), static_cast<int>(l[1]));
        p.Canvas.LineTo(static_cast<int>(l[2]), static_cast<int>(l[3]));
        EXPECT_EQ(p.PixelsOf(kPenColor), ReferenceLine(l[0], l[1], l[2], l[3], 20, 20))
            << l[0] << "," << l[1] << " -> " << l[2] << "," << l[3];
    }
}

TEST(CanvasLine, HugeLinesFinishAndKeepTheirPixels)
{
    // This line has two billion steps, too many to run through ReferenceLine here, so the expected
    // pixels come straight from its slope of one half through (0,0).
    TPictureCanvas p(20, 20);
    p.Canvas.MoveTo(-1000000000, -500000000);
    p.Canvas.LineTo(1000000000, 500000000);
    TPixels expected;
    for (int x = 0; x < 20; ++x)
        expected.insert({x, x / 2});  // odd columns are ties and take the upper pixel
    EXPECT_EQ(p.PixelsOf(kPenColor), expected);

    // The coordinate differences reach 2^32 - 1, which does not fit a 32-bit int. The diagonal and
    // the row share (3,3), which the set holds once.
    TPictureCanvas q(20, 20);
    q.Canvas.MoveTo(INT32_MAX, INT32_MAX);
    q.Canvas.LineTo(INT32_MIN, INT32_MIN);
    q.Canvas.MoveTo(INT32_MIN, 3);
    q.Canvas.LineTo(INT32_MAX, 3);
    TPixels diagonalAndRow;
    for (int i = 0; i < 20; ++i) {
        diagonalAndRow.insert({i, i});
        diagonalAndRow.insert({i, 3});
    }
    EXPECT_EQ(q.PixelsOf(kPenColor), diagonalAndRow);
}

}  // namespace

}  // namespace torvane
