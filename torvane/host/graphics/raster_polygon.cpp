// Scan conversion: each row samples pixel centres; an edge's crossing of a row is its
// exact x there rounded up, and the spans between crossings are filled.
#include <algorithm>

#include "torvane/host/graphics/raster.h"

namespace torvane {

namespace {

__extension__ using Int128 = __int128;

// A non-horizontal edge over rows [Top, Bottom), stepped one row at a time. Its exact x
// at row y is X0 + (y - Top) * Dx / Dy, kept as X0 + Q + R / Dy with 0 <= R < Dy.
struct TEdge {
    std::int64_t Top = 0;
    std::int64_t Bottom = 0;
    std::int64_t X0 = 0;
    std::int64_t Dx = 0;
    std::int64_t Dy = 0;
    int Direction = 0;  // +1 going down, -1 going up
    std::int64_t Q = 0;
    std::int64_t R = 0;
    std::int64_t StepQ = 0;
    std::int64_t StepR = 0;

    void Start(std::int64_t y)
    {
        Q = R = 0;
        if (y > Top) {  // an edge starting above the clip
            const Int128 n = Int128{y - Top} * Dx;
            Int128 q = n / Dy, r = n % Dy;
            if (r < 0) {
                r += Dy;
                --q;
            }
            Q = static_cast<std::int64_t>(q);
            R = static_cast<std::int64_t>(r);
        }
        // An edge of one row never steps; most edges of a curve's outline are such.
        if (Dy == 1) {
            StepQ = StepR = 0;
            return;
        }
        StepQ = Dx / Dy;
        StepR = Dx % Dy;
        if (StepR < 0) {
            StepR += Dy;
            --StepQ;
        }
    }
    void Step()
    {
        Q += StepQ;
        R += StepR;
        if (R >= Dy) {
            R -= Dy;
            ++Q;
        }
    }
    std::int64_t Crossing() const { return X0 + Q + (R > 0 ? 1 : 0); }
};

struct TCrossing {
    std::int64_t X;
    int Direction;
};

// Edges in order of their top rows. The order among edges of one top row does not
// matter: crossings at one x bound no pixels between them, and the winding count after
// them is the same in any order. An outline of many short edges over few rows (a curve)
// is bucketed by row; others are sorted.
void SortByTop(std::vector<TEdge>& edges)
{
    if (edges.empty())
        return;
    std::int64_t top = edges.front().Top, bottom = top;
    for (const TEdge& e : edges) {
        top = std::min(top, e.Top);
        bottom = std::max(bottom, e.Top);
    }
    const std::int64_t rows = bottom - top + 1;
    if (rows > 2 * static_cast<std::int64_t>(edges.size()) + 64) {
        std::sort(edges.begin(), edges.end(), [](const TEdge& a, const TEdge& b) { return a.Top < b.Top; });
        return;
    }
    thread_local std::vector<std::uint32_t> starts;
    thread_local std::vector<TEdge> sorted;
    starts.assign(static_cast<std::size_t>(rows) + 1, 0);
    for (const TEdge& e : edges)
        ++starts[static_cast<std::size_t>(e.Top - top) + 1];
    for (std::size_t r = 1; r < starts.size(); ++r)
        starts[r] += starts[r - 1];
    sorted.resize(edges.size());
    for (const TEdge& e : edges)
        sorted[starts[static_cast<std::size_t>(e.Top - top)]++] = e;
    edges.swap(sorted);
}

// Whether (dx, dy) and (ex, ey) lie along one line: their cross product is 0, in 64 bits
// while the products fit (outlines of pixel coordinates), else in 128.
bool OnOneLine(std::int64_t dx, std::int64_t dy, std::int64_t ex, std::int64_t ey)
{
    std::int64_t a = 0, b = 0;
    if (!__builtin_mul_overflow(dx, ey, &a) && !__builtin_mul_overflow(dy, ex, &b))
        return a == b;
    return Int128{dx} * ey == Int128{dy} * ex;
}

// The polygon's non-horizontal edges, sorted by their top row. Consecutive edges on one
// straight line in the same direction (the runs of an arc's outline pixels) become one
// edge: their exact x is the same linear function of y, so every row's crossing stays.
void BuildEdges(std::span<const TPoint> points, std::vector<TEdge>& edges)
{
    edges.clear();
    bool previousPushed = false;
    std::int64_t previousDx = 0, previousDy = 0;
    const std::size_t n = points.size();
    for (std::size_t i = 0; i < n; ++i) {
        const TPoint p = points[i], q = points[i + 1 < n ? i + 1 : 0];
        const std::int64_t dx = std::int64_t{q.X} - p.X, dy = std::int64_t{q.Y} - p.Y;
        if (dy == 0) {
            previousPushed = false;
            continue;
        }
        if (previousPushed && (dy > 0) == (previousDy > 0) && OnOneLine(dx, dy, previousDx, previousDy)) {
            TEdge& e = edges.back();
            if (dy > 0) {
                e.Bottom = q.Y;
            } else {
                e.Top = q.Y;
                e.X0 = q.X;
            }
            e.Dx += dy > 0 ? dx : -dx;
            e.Dy += dy > 0 ? dy : -dy;
            continue;
        }
        TEdge& e = edges.emplace_back();
        const TPoint top = dy > 0 ? p : q, bottom = dy > 0 ? q : p;
        e.Top = top.Y;
        e.Bottom = bottom.Y;
        e.X0 = top.X;
        e.Dx = std::int64_t{bottom.X} - top.X;
        e.Dy = std::int64_t{bottom.Y} - top.Y;
        e.Direction = dy > 0 ? 1 : -1;
        previousPushed = true;
        previousDx = dx;
        previousDy = dy;
    }
    SortByTop(edges);
}

void FillRow(const TRasterTarget& target, std::int64_t y, std::vector<TCrossing>& crossings, TFillRule rule,
             std::uint32_t pixel)
{
    // A row crosses few edges (two for a convex shape), where an insertion sort is
    // cheapest; equal crossings keep their order, as the winding count needs no more.
    for (std::size_t i = 1; i < crossings.size(); ++i) {
        const TCrossing c = crossings[i];
        std::size_t j = i;
        for (; j > 0 && c.X < crossings[j - 1].X; --j)
            crossings[j] = crossings[j - 1];
        crossings[j] = c;
    }
    int winding = 0;
    for (std::size_t i = 0; i + 1 < crossings.size(); ++i) {
        winding += rule == frAlternate ? 1 : crossings[i].Direction;
        const bool inside = rule == frAlternate ? (winding & 1) != 0 : winding != 0;
        if (inside)
            target.FillSpan(y, crossings[i].X, crossings[i + 1].X, pixel);
    }
}

}  // namespace

void RasterPolygonFill(const TRasterTarget& target, std::span<const TPoint> points, TFillRule rule, std::uint32_t pixel)
{
    if (points.size() < 3 || target.Clip.Empty())
        return;
    // Kept between calls, so that a repaint's polygons allocate nothing once they have grown.
    thread_local std::vector<TEdge> edges;
    thread_local std::vector<TEdge*> active;
    thread_local std::vector<TCrossing> crossings;
    BuildEdges(points, edges);
    active.clear();
    if (edges.empty())
        return;
    std::int64_t bottom = edges.front().Bottom;
    for (const TEdge& e : edges)
        bottom = std::max(bottom, e.Bottom);
    const std::int64_t firstRow = std::max<std::int64_t>(edges.front().Top, target.Clip.Top);
    const std::int64_t lastRow = std::min<std::int64_t>(bottom, target.Clip.Bottom);

    std::size_t next = 0;
    for (std::int64_t y = firstRow; y < lastRow; ++y) {
        // Edges that end above this row leave; the others step to it.
        std::size_t kept = 0;
        for (TEdge* e : active)
            if (e->Bottom > y) {
                e->Step();
                active[kept++] = e;
            }
        active.resize(kept);
        for (; next < edges.size() && edges[next].Top <= y; ++next)
            if (edges[next].Bottom > y) {
                edges[next].Start(y);
                active.push_back(&edges[next]);
            }
        crossings.clear();
        for (const TEdge* e : active)
            crossings.push_back({e->Crossing(), e->Direction});
        FillRow(target, y, crossings, rule, pixel);
    }
}

}  // namespace torvane
