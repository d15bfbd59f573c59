// Ellipses, arcs and pies share one outline: a quadrant traced by an integer midpoint
// walk and mirrored into the other three.
#include <algorithm>

#include "torvane/host/graphics/raster.h"

namespace torvane {

namespace {

__extension__ using Int128 = __int128;

// A screen pixel of the outline from a quadrant point (x, y) of the local frame, mirrored
// left-right and/or top-bottom.
TPoint OutlinePixel(const TBox64& box, TPoint q, bool mirrorX, bool mirrorY)
{
    const std::int64_t x = mirrorX ? box.Right - 1 - q.X : box.Left + q.X;
    const std::int64_t y = mirrorY ? box.Top + q.Y : box.Bottom - 1 - q.Y;
    return {static_cast<int>(x), static_cast<int>(y)};
}

}  // namespace

namespace {

// The midpoint walk in integers of type Int, which must hold about 8 a^2 b for a box of
// a x b pixels: 64 bits do up to 2^16 pixels a side, 128 bits up to kMaxCurveExtent.
template <typename Int>
void WalkQuadrant(std::int64_t width, std::int64_t height, std::vector<TPoint>& points)
{
    const Int a = width - 1, b = height - 1, bOdd = b % 2;
    Int sx = 4 * b * b * (1 - a);
    Int sy = 4 * a * a * (1 + bOdd);
    Int err = sx + sy + a * a * bOdd;
    std::int64_t x = width - 1, y = height / 2;
    while (x >= width / 2) {
        points.push_back({static_cast<int>(x), static_cast<int>(y)});
        const Int e = 2 * err;
        bool moved = false;
        if (e >= sx) {
            --x;
            sx += 8 * b * b;
            err += sx;
            moved = true;
        }
        if (e <= sy) {
            ++y;
            sy += 8 * a * a;
            err += sy;
            moved = true;
        }
        // Very tall, narrow boxes can stall the walk short of the top; it ends there.
        if (!moved || y >= height)
            break;
    }
}

}  // namespace

void EllipseQuadrantInto(std::int64_t width, std::int64_t height, std::vector<TPoint>& points)
{
    points.clear();
    if (width <= 0 || height <= 0 || width > kMaxCurveExtent || height > kMaxCurveExtent)
        return;
    constexpr std::int64_t kNarrowLimit = std::int64_t{1} << 16;
    if (width <= kNarrowLimit && height <= kNarrowLimit)
        WalkQuadrant<std::int64_t>(width, height, points);
    else
        WalkQuadrant<Int128>(width, height, points);
}

std::vector<TPoint> EllipseQuadrant(std::int64_t width, std::int64_t height)
{
    std::vector<TPoint> points;
    EllipseQuadrantInto(width, height, points);
    return points;
}

TPoint EllipseCentre(const TBox64& box)
{
    return {static_cast<int>(box.Left + box.Width() / 2), static_cast<int>(box.Top + box.Height() / 2)};
}

void RasterEllipse(const TRasterTarget& target, const TBox64& box, std::uint32_t pen, const std::uint32_t* fill)
{
    const std::int64_t w = box.Width(), h = box.Height();
    if (w <= 0 || h <= 0)
        return;
    if (w <= 2 || h <= 2) {
        RasterRectangle(target, box, pen, fill);
        return;
    }
    // Kept between calls, so that a repaint's ellipses allocate nothing once they have grown.
    thread_local std::vector<TPoint> quadrant;
    thread_local std::vector<std::int64_t> rightmost;
    EllipseQuadrantInto(w, h, quadrant);
    if (fill) {
        // Each row spans from its leftmost to its rightmost outline pixel; the quadrant
        // holds the rightmost ones of the upper half, the rest follows by symmetry.
        const std::int64_t first = std::max<std::int64_t>(0, target.Clip.Top - box.Top);
        const std::int64_t last = std::min<std::int64_t>(h, target.Clip.Bottom - box.Top);
        rightmost.assign(static_cast<std::size_t>(std::max<std::int64_t>(0, last - first)), -1);
        auto widen = [&](std::int64_t row, std::int64_t x) {
            if (row >= first && row < last)
                rightmost[static_cast<std::size_t>(row - first)] =
                    std::max(rightmost[static_cast<std::size_t>(row - first)], x);
        };
        for (TPoint q : quadrant) {
            widen(h - 1 - q.Y, q.X);
            widen(q.Y, q.X);
        }
        for (std::int64_t row = first; row < last; ++row) {
            const std::int64_t right = rightmost[static_cast<std::size_t>(row - first)];
            if (right >= 0)
                target.FillSpan(box.Top + row, box.Right - 1 - right, box.Left + right + 1, *fill);
        }
    }
    for (TPoint q : quadrant)
        for (int mirror = 0; mirror < 4; ++mirror) {
            const TPoint p = OutlinePixel(box, q, mirror & 1, mirror & 2);
            target.Plot(p.X, p.Y, pen);
        }
}

namespace {

// The outline position (0..4n-1, counter-clockwise from angle 0) of the first outline
// pixel at or past the ray (u, v), y pointing up. The quadrant's points run from 0 to 90
// degrees and their angle never falls, so the test of the ray's quadrant turns true once
// and stays true: a binary search finds that first point. The products stay within 64
// bits: |u|, |v| < 2^32 and the points lie within kMaxCurveExtent of the centre.
std::int64_t RayPosition(const std::vector<TPoint>& q, std::int64_t hw, std::int64_t hh, std::int64_t u, std::int64_t v)
{
    const std::int64_t n = static_cast<std::int64_t>(q.size());
    const auto reached = [&](std::int64_t m) {
        const std::int64_t qx = q[static_cast<std::size_t>(m)].X - hw;
        const std::int64_t qy = q[static_cast<std::size_t>(m)].Y - hh;
        if (u >= 0 && v >= 0)
            return qx * v <= qy * u;
        if (u < 0 && v >= 0)
            return qx * v < qy * -u;
        if (u < 0 && v < 0)
            return qx * -v < qy * -u;
        return qx * -v <= qy * u;
    };
    std::int64_t lo = 0, hi = n;
    while (lo < hi) {
        const std::int64_t mid = lo + (hi - lo) / 2;
        if (reached(mid))
            hi = mid;
        else
            lo = mid + 1;
    }
    if (lo == n)
        return v >= 0 ? n : 3 * n;  // past the last point of the quadrant: its end
    if (u >= 0 && v >= 0)
        return lo;
    if (u < 0 && v >= 0)
        return 2 * n - lo;
    if (u < 0 && v < 0)
        return 2 * n + lo;
    return 4 * n - lo;
}

}  // namespace

std::vector<TPoint> ArcVertices(const TBox64& box, TPoint start, TPoint end, bool* wholeOutline)
{
    std::vector<TPoint> vertices;
    ArcVerticesInto(box, start, end, vertices, wholeOutline);
    return vertices;
}

namespace {

// The quadrant of a box's size; the band sectors of a dial share one box, so its quadrant
// is walked once.
const std::vector<TPoint>& CachedQuadrant(std::int64_t w, std::int64_t h)
{
    thread_local std::vector<TPoint> q;
    thread_local std::int64_t qWidth = -1, qHeight = -1;
    if (w != qWidth || h != qHeight) {
        qWidth = qHeight = -1;
        EllipseQuadrantInto(w, h, q);
        qWidth = w;
        qHeight = h;
    }
    return q;
}

// The outline pixel at position p (0 <= p) of a quadrant of n points.
TPoint PixelAtPosition(const TBox64& box, const std::vector<TPoint>& q, std::int64_t p)
{
    const std::int64_t n = static_cast<std::int64_t>(q.size());
    const std::int64_t k = (p / n) % 4, m = p % n;
    const TPoint qm = q[static_cast<std::size_t>((k == 1 || k == 3) ? n - 1 - m : m)];
    return OutlinePixel(box, qm, k == 1 || k == 2, k >= 2);  // quadrants as in ArcVerticesInto
}

}  // namespace

TArcRun ArcRun(const TBox64& box, TPoint start, TPoint end)
{
    const std::int64_t w = box.Width(), h = box.Height();
    const std::vector<TPoint>& q = CachedQuadrant(w, h);
    if (q.empty())
        return {};
    const std::int64_t n = static_cast<std::int64_t>(q.size());
    const std::int64_t hw = w / 2, hh = h / 2;
    const TPoint c = EllipseCentre(box);
    const std::int64_t s = RayPosition(q, hw, hh, std::int64_t{start.X} - c.X, std::int64_t{c.Y} - start.Y) % (4 * n);
    std::int64_t e = RayPosition(q, hw, hh, std::int64_t{end.X} - c.X, std::int64_t{c.Y} - end.Y) % (4 * n);
    if (e <= s)
        e += 4 * n;
    return {s, e - s, e - s == 4 * n};
}

TPoint OutlinePixelAt(const TBox64& box, std::int64_t position)
{
    const std::vector<TPoint>& q = CachedQuadrant(box.Width(), box.Height());
    if (q.empty())
        return {};
    const std::int64_t around = 4 * static_cast<std::int64_t>(q.size());
    return PixelAtPosition(box, q, (position % around + around) % around);
}

void ArcVerticesInto(const TBox64& box, TPoint start, TPoint end, std::vector<TPoint>& vertices, bool* wholeOutline)
{
    vertices.clear();
    const TArcRun run = ArcRun(box, start, end);
    if (wholeOutline)
        *wholeOutline = run.Whole;
    if (run.Count == 0)
        return;
    const std::vector<TPoint>& q = CachedQuadrant(box.Width(), box.Height());
    const std::int64_t n = static_cast<std::int64_t>(q.size());
    vertices.reserve(static_cast<std::size_t>(run.Count));
    // Position p is point m of quadrant k, with k = (p / n) % 4 and m = p % n.
    std::int64_t k = (run.First / n) % 4, m = run.First % n;
    for (std::int64_t i = 0; i < run.Count; ++i) {
        const TPoint qm = q[static_cast<std::size_t>((k == 1 || k == 3) ? n - 1 - m : m)];
        // Quadrants 0..3: upper right, upper left, lower left, lower right.
        vertices.push_back(OutlinePixel(box, qm, k == 1 || k == 2, k >= 2));
        if (++m == n) {
            m = 0;
            k = (k + 1) % 4;
        }
    }
}

}  // namespace torvane
