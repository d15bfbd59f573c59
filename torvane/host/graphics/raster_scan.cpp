// The coverage of a shape, pixel row by pixel row: each edge crossing a row adds, to every
// pixel it passes through, the part of the pixel right of it (its area term) and to the
// pixels beyond, the height it crosses (its cover); summed from the left, the covers give
// the winding of the runs between edge pixels, so a row costs its edge pixels only.
// FreeType's grey rasteriser sums the same areas, but walks the whole outline again for
// every band of rows its fixed cell pool holds; large dial shapes cost it several times
// as much. Positions are taken to 1/64 pixel first, as FreeType takes them.
#include <algorithm>
#include <cmath>
#include <vector>

#include "torvane/host/graphics/raster_coverage.h"

namespace torvane {

namespace {

struct TEdge {
    double X0, Y0, X1, Y1;  // Y0 < Y1
    double Winding;         // +1 when the contour runs down, -1 up
    double Slope;           // dx / dy
};

struct TCell {
    std::int64_t X;
    double Area;
    double Cover;
};

// Positions at 1/64 pixel, held far inside the range the rows and columns take.
double Snap(double v) { return v == v ? std::nearbyint(std::clamp(v, -4.0e6, 4.0e6) * 64) / 64 : 0; }

// 0..255 from a summed winding area: full and overlapping coverage give 255; the rest
// rounds as FreeType's does for the orientation AddContour gives, ceil(256 a) - 1 (the
// floor of a hair less).
unsigned CoverageOf(double v)
{
    const double a = std::abs(v);
    if (a >= 1)
        return 255;
    const double c = a * 256 - 1e-7;
    return c > 0 ? static_cast<unsigned>(c) : 0;
}

// floor(v) for positions within the clamped range, without a library call.
std::int64_t FloorOf(double v)
{
    const auto i = static_cast<std::int64_t>(v);
    return i - (v < static_cast<double>(i));
}

// The piece of an edge between heights ya < yb inside one pixel row, from x at ya to x at
// yb: its cells, column by column within the clip's columns [left, right). Outside them
// one cell on either side stands for the rest: left of the clip only the cover counts, and
// right of it a cell only ends the run before it.
void AddPiece(std::vector<TCell>& cells, double xa, double ya, double xb, double yb, double winding, std::int64_t left,
              std::int64_t right)
{
    const double dy = (yb - ya) * winding;
    const double lo = std::min(xa, xb), hi = std::max(xa, xb);
    const std::int64_t first = FloorOf(lo);
    const std::int64_t last = std::max(first, -FloorOf(-hi) - 1);
    if (first == last) {
        cells.push_back({std::min(first, right), dy * (1 - ((xa + xb) / 2 - static_cast<double>(first))), dy});
        return;
    }
    const auto edge = static_cast<double>(left);
    if (first < left)
        cells.push_back({left - 1, 0, dy * (std::min(hi, edge) - lo) / (hi - lo)});
    for (std::int64_t c = std::max(first, left); c <= last && c < right; ++c) {
        const double l = std::max(lo, static_cast<double>(c)), r = std::min(hi, static_cast<double>(c + 1));
        const double part = dy * (r - l) / (hi - lo);
        cells.push_back({c, part * (1 - ((l + r) / 2 - static_cast<double>(c))), part});
    }
    if (last >= right)
        cells.push_back({right, 0, dy * (hi - std::max(lo, static_cast<double>(right))) / (hi - lo)});
}

// Blends one row's cells, in column order: each cell pixel by its own sum, each run up to
// the next cell by the winding so far.
void SweepRow(const TRasterTarget& target, std::int64_t y, std::vector<TCell>& cells, std::uint32_t pixel)
{
    if (cells.size() < 16) {
        for (std::size_t i = 1; i < cells.size(); ++i)
            for (std::size_t j = i; j > 0 && cells[j - 1].X > cells[j].X; --j)
                std::swap(cells[j - 1], cells[j]);
    } else {
        std::sort(cells.begin(), cells.end(), [](const TCell& a, const TCell& b) { return a.X < b.X; });
    }
    double winding = 0;
    for (std::size_t i = 0; i < cells.size();) {
        const std::int64_t x = cells[i].X;
        double area = 0, cover = 0;
        for (; i < cells.size() && cells[i].X == x; ++i) {
            area += cells[i].Area;
            cover += cells[i].Cover;
        }
        if (x >= target.Clip.Left && x < target.Clip.Right)
            if (const unsigned c = CoverageOf(winding + area))
                BlendPixel(target.At(x, y), pixel, c);
        winding += cover;
        if (i < cells.size() && cells[i].X > x + 1)
            BlendSpan(target, y, x + 1, cells[i].X, pixel, CoverageOf(winding));
    }
}

}  // namespace

void RasterCoverage(const TRasterTarget& target, const TCoverageShape& shape, std::uint32_t pixel)
{
    if (target.Empty() || shape.Empty())
        return;
    thread_local std::vector<TEdge> edges;  // storage kept between calls
    thread_local std::vector<TEdge*> active;
    thread_local std::vector<TCell> cells;
    edges.clear();
    const std::vector<TPointF>& points = shape.Points();
    std::size_t begin = 0;
    double top = 0, bottom = 0;
    for (const std::size_t end : shape.ContourEnds()) {
        for (std::size_t i = begin; i < end; ++i) {
            const TPointF p = points[i], q = points[i + 1 < end ? i + 1 : begin];
            const double px = Snap(p.X), py = Snap(p.Y), qx = Snap(q.X), qy = Snap(q.Y);
            if (py == qy)
                continue;  // a level edge covers nothing
            const TEdge e = py < qy ? TEdge{px, py, qx, qy, 1, (qx - px) / (qy - py)}
                                    : TEdge{qx, qy, px, py, -1, (px - qx) / (py - qy)};
            top = edges.empty() ? e.Y0 : std::min(top, e.Y0);
            bottom = edges.empty() ? e.Y1 : std::max(bottom, e.Y1);
            edges.push_back(e);
        }
        begin = end;
    }
    if (edges.empty())
        return;
    std::sort(edges.begin(), edges.end(), [](const TEdge& a, const TEdge& b) { return a.Y0 < b.Y0; });
    const std::int64_t row0 = std::max<std::int64_t>(static_cast<std::int64_t>(std::floor(top)), target.Clip.Top);
    const std::int64_t row1 = std::min<std::int64_t>(static_cast<std::int64_t>(std::ceil(bottom)), target.Clip.Bottom);
    active.clear();
    std::size_t next = 0;
    for (std::int64_t y = row0; y < row1; ++y) {
        const auto rowTop = static_cast<double>(y), rowBottom = rowTop + 1;
        for (; next < edges.size() && edges[next].Y0 < rowBottom; ++next)
            active.push_back(&edges[next]);
        cells.clear();
        std::size_t kept = 0;
        for (TEdge* e : active) {
            if (e->Y1 <= rowTop)
                continue;  // ended above this row (an edge that started above the clip)
            const double ya = std::max(e->Y0, rowTop), yb = std::min(e->Y1, rowBottom);
            AddPiece(cells, e->X0 + (ya - e->Y0) * e->Slope, ya, e->X0 + (yb - e->Y0) * e->Slope, yb, e->Winding,
                     target.Clip.Left, target.Clip.Right);
            if (e->Y1 > rowBottom)
                active[kept++] = e;
        }
        active.resize(kept);
        SweepRow(target, y, cells, pixel);
    }
}

}  // namespace torvane
