// The coverage of a shape by accumulation: every edge adds, row by row, to a buffer of
// cells the signed area it leaves to its right within each pixel it passes through, and
// to the cell after, the rest of the height it crosses; one pass from the left through a
// row sums the cells into each pixel's winding area. That pass visits only the groups of
// cells an edge touched (a bit each), and the runs between them take the winding as it
// stands, so a row costs its edge pixels, with no cells to sort. Positions are taken to
// 1/64 pixel first, as FreeType takes them; the areas are summed in whole 1/65536 pixels,
// the heights an edge crosses exactly, so that a closed outline leaves nothing behind it.
#include <algorithm>
#include <bit>
#include <cmath>
#include <vector>

#include "torvane/host/graphics/raster_coverage.h"

namespace torvane {

namespace {

constexpr double kUnit = 65536;                             // a whole pixel's area in the sums
constexpr std::int64_t kGroup = 4;                          // cells to a bit of the touched map
constexpr std::int64_t kBandCells = std::int64_t{1} << 18;  // the cells of a band of rows

struct TEdge {
    double X0, Y0, X1, Y1;  // Y0 < Y1, X from the band's left column
    double Height;          // the area unit times +1 when the contour runs down, -1 up
    double Slope;           // dx / dy
};

// Positions at 1/64 pixel, held far inside the range the rows and columns take.
double Snap(double v) { return v == v ? std::nearbyint(std::clamp(v, -4.0e6, 4.0e6) * 64) / 64 : 0; }

// floor(v) for positions within the clamped range, without a library call.
std::int64_t FloorOf(double v)
{
    const auto i = static_cast<std::int64_t>(v);
    return i - (v < static_cast<double>(i));
}

// The nearest whole number of area units.
std::int32_t Units(double v)
{
#ifdef TORVANE_COVERAGE_SSE2
    return _mm_cvtsd_si32(_mm_set_sd(v));
#else
    return static_cast<std::int32_t>(std::lrint(v));
#endif
}

// 0..255 from a summed winding area: full and overlapping coverage give 255; the rest
// rounds as FreeType's does for the orientation AddContour gives, ceil(256 a) - 1.
unsigned CoverageOf(std::int32_t sum)
{
    const std::uint32_t a = sum < 0 ? 0u - static_cast<std::uint32_t>(sum) : static_cast<std::uint32_t>(sum);
    return a == 0 ? 0 : std::min<std::uint32_t>((a - 1) >> 8, 255);
}

// The cells of a band of rows and the map of the groups an edge touched. Every cell and
// bit is zero between shapes: the sweep clears what it reads.
class TCellBand {
public:
    // Room for rows of `width` cells, the cell after the last and the rest of its group.
    void Reset(std::int64_t width, std::int64_t rows)
    {
        FWidth = width;
        FStride = (width + kGroup) / kGroup * kGroup;
        FWords = (FStride / kGroup + 63) / 64;
        FRows = rows;
        const auto cells = static_cast<std::size_t>(FStride * rows), words = static_cast<std::size_t>(FWords * rows);
        if (FCells.size() < cells)
            FCells.resize(cells, 0);
        if (FTouched.size() < words)
            FTouched.resize(words, 0);
    }
    std::int64_t Width() const { return FWidth; }
    std::int64_t Rows() const { return FRows; }
    std::int64_t Words() const { return FWords; }
    std::int32_t* Cells(std::int64_t row) { return FCells.data() + row * FStride; }
    std::uint64_t* Touched(std::int64_t row) { return FTouched.data() + row * FWords; }

    // The piece of an edge within one row, from x = xa to xb (band columns), crossing
    // `height` area units down it: to each cell it passes through the area right of it
    // there, to the cell after, the rest of that cell's part of the height. Left of the
    // band the pieces leave only their height, in cell 0; right of it nothing.
    void AddPiece(std::int64_t row, double xa, double xb, double height)
    {
        const double lo = std::min(xa, xb), hi = std::max(xa, xb);
        const std::int64_t first = FloorOf(lo);
        if (first >= FWidth)
            return;
        const std::int64_t last = std::max(first, -FloorOf(-hi) - 1);
        if (first != last)
            return AddPieceAcross(row, lo, hi, first, last, height);
        // Most pieces lie in one column.
        if (first < 0)
            return Add(row, 0, Units(height), Units(height));
        const double area = height * (1 - ((xa + xb) / 2 - static_cast<double>(first)));
        Add(row, first, Units(height), Units(area));
    }

private:
    void Add(std::int64_t row, std::int64_t cell, std::int32_t height, std::int32_t area)
    {
        std::int32_t* cells = Cells(row);
        cells[cell] += area;
        cells[cell + 1] += height - area;
        const auto group = static_cast<std::uint64_t>(cell) / kGroup;  // cells here are never negative
        Touched(row)[group / 64] |= std::uint64_t{1} << (group % 64);
    }

    // The groups of cells [first, last] marked touched.
    void TouchRange(std::int64_t row, std::int64_t first, std::int64_t last)
    {
        std::uint64_t* touched = Touched(row);
        const std::int64_t g1 = last / kGroup;
        for (std::int64_t g = first / kGroup; g <= g1; g = (g | 63) + 1)
            touched[g / 64] |=
                (~std::uint64_t{0} << (g % 64)) & (~std::uint64_t{0} >> (63 - std::min(g1, g | 63) % 64));
    }

    // A piece across the columns first < last: the heights of its columns are parts of one
    // whole, cut where the piece crosses a column edge, so that together they are the
    // piece's height exactly; a column it crosses wholly gets half its part as area.
    void AddPieceAcross(std::int64_t row, double lo, double hi, std::int64_t first, std::int64_t last, double height)
    {
        const double perColumn = height / (hi - lo);
        std::int32_t before = 0;
        std::int64_t c = first + 1;
        if (first < 0) {
            if (hi <= 0)
                return Add(row, 0, Units(height), Units(height));
            before = Units(perColumn * -lo);
            Add(row, 0, before, before);
            c = 0;
        } else {
            const double w = static_cast<double>(c) - lo;
            before = Units(perColumn * w);
            Add(row, first, before, Units(perColumn * w * w / 2));
        }
        const std::int64_t whole = std::min(last, FWidth);  // columns [c, whole) lie wholly under it
        if (c < whole) {
            std::int32_t* cells = Cells(row);
            const std::int32_t half = Units(perColumn / 2);
            TouchRange(row, c, whole - 1);
            for (double t = static_cast<double>(c + 1) - lo; c < whole; ++c, t += 1) {
                const std::int32_t upTo = Units(perColumn * t);
                cells[c] += half;
                cells[c + 1] += upTo - before - half;
                before = upTo;
            }
        }
        if (last < FWidth) {
            const double w = hi - static_cast<double>(last);
            Add(row, last, Units(height) - before, Units(perColumn * w * (1 - w / 2)));
        }
    }

    std::vector<std::int32_t> FCells;
    std::vector<std::uint64_t> FTouched;
    std::int64_t FWidth = 0, FStride = 0, FWords = 0, FRows = 0;
};

// The edge's pieces in the band's rows [bandTop, bandTop + rows).
void AddEdge(TCellBand& band, const TEdge& e, std::int64_t bandTop)
{
    const double top = std::max(e.Y0, static_cast<double>(bandTop));
    const double bottom = std::min(e.Y1, static_cast<double>(bandTop + band.Rows()));
    std::int64_t row = FloorOf(top);
    double y = top, x = e.X0 + (top - e.Y0) * e.Slope;
    while (y < bottom) {
        const double next = std::min(static_cast<double>(row + 1), bottom);
        const double xNext = next == e.Y1 ? e.X1 : e.X0 + (next - e.Y0) * e.Slope;
        band.AddPiece(row - bandTop, x, xNext, (next - y) * e.Height);
        x = xNext;
        y = next;
        ++row;
    }
}

// One group of cells summed from `winding` on and blended over `out` (n of its pixels
// lie on the surface); the cells cleared. Returns the winding after the group.
std::int32_t BlendGroup(std::uint32_t* out, std::int32_t* cells, std::int64_t n, std::int32_t winding,
                        std::uint32_t pixel)
{
#ifdef TORVANE_COVERAGE_SSE2
    if (n == kGroup) {
        __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(cells));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(cells), _mm_setzero_si128());
        v = _mm_add_epi32(v, _mm_slli_si128(v, 4));
        v = _mm_add_epi32(v, _mm_slli_si128(v, 8));
        v = _mm_add_epi32(v, _mm_set1_epi32(winding));
        winding = _mm_cvtsi128_si32(_mm_shuffle_epi32(v, 0xFF));
        // ceil(256 |sum|) - 1 as CoverageOf takes it, held to 0..255 in 16-bit lanes.
        const __m128i sign = _mm_srai_epi32(v, 31);
        const __m128i magnitude = _mm_sub_epi32(_mm_xor_si128(v, sign), sign);
        const __m128i c = _mm_srai_epi32(_mm_sub_epi32(magnitude, _mm_set1_epi32(1)), 8);
        const __m128i c16 = _mm_packs_epi32(c, c);
        BlendPixels4(out, pixel, _mm_min_epi16(_mm_max_epi16(c16, _mm_setzero_si128()), _mm_set1_epi16(255)));
        return winding;
    }
#endif
    for (std::int64_t k = 0; k < kGroup; ++k) {
        winding += cells[k];
        cells[k] = 0;
        if (k < n)
            if (const unsigned c = CoverageOf(winding))
                BlendPixel(out + k, pixel, c);
    }
    return winding;
}

// Blends one row of the band onto the surface row at `out` (its cell 0), clearing the
// row's cells and map: each touched group pixel by pixel, each run up to the next group
// by the winding so far.
void SweepRow(TCellBand& band, std::int64_t row, std::uint32_t* out, std::uint32_t pixel)
{
    std::int32_t* cells = band.Cells(row);
    std::uint64_t* touched = band.Touched(row);
    const std::int64_t width = band.Width();
    std::int32_t winding = 0;
    std::int64_t x = 0;  // the first cell not yet blended
    // An untouched cell holds at most what the cell before it left over: the winding the
    // run takes from it on.
    const auto run = [&](std::int64_t end) {
        if (x >= end)
            return;
        winding += cells[x];
        cells[x] = 0;
        if (const unsigned c = CoverageOf(winding))
            BlendRun(out + x, static_cast<std::size_t>(end - x), pixel, c);
    };
    for (std::int64_t w = 0; w < band.Words(); ++w) {
        std::uint64_t bits = touched[w];
        touched[w] = 0;
        for (; bits != 0; bits &= bits - 1) {
            const std::int64_t cell = (w * 64 + std::countr_zero(bits)) * kGroup;
            run(cell);
            winding = BlendGroup(out + cell, cells + cell, std::min(kGroup, width - cell), winding, pixel);
            x = cell + kGroup;
        }
    }
    run(width);
    cells[width] = 0;
}

}  // namespace

void RasterCoverage(const TRasterTarget& target, const TCoverageShape& shape, std::uint32_t pixel)
{
    if (target.Empty() || shape.Empty())
        return;
    thread_local std::vector<TEdge> edges;  // storage kept between calls
    thread_local std::vector<const TEdge*> active;
    thread_local TCellBand band;
    edges.clear();
    const std::vector<TPointF>& points = shape.Points();
    std::size_t begin = 0;
    double top = 0, bottom = 0, minX = 0, maxX = 0;
    for (const std::size_t end : shape.ContourEnds()) {
        for (std::size_t i = begin; i < end; ++i) {
            const TPointF p = points[i], q = points[i + 1 < end ? i + 1 : begin];
            const double px = Snap(p.X), py = Snap(p.Y), qx = Snap(q.X), qy = Snap(q.Y);
            if (py == qy)
                continue;  // a level edge covers nothing
            const TEdge e = py < qy ? TEdge{px, py, qx, qy, kUnit, (qx - px) / (qy - py)}
                                    : TEdge{qx, qy, px, py, -kUnit, (px - qx) / (py - qy)};
            const bool first = edges.empty();
            top = first ? e.Y0 : std::min(top, e.Y0);
            bottom = first ? e.Y1 : std::max(bottom, e.Y1);
            minX = first ? std::min(px, qx) : std::min({minX, px, qx});
            maxX = first ? std::max(px, qx) : std::max({maxX, px, qx});
            edges.push_back(e);
        }
        begin = end;
    }
    if (edges.empty())
        return;
    // The columns the shape reaches within the clip; what lies left of them comes in as
    // the height of the pieces there.
    const std::int64_t left = std::max<std::int64_t>(FloorOf(minX), target.Clip.Left);
    const std::int64_t right = std::min<std::int64_t>(-FloorOf(-maxX), target.Clip.Right);
    const std::int64_t row0 = std::max<std::int64_t>(FloorOf(top), target.Clip.Top);
    const std::int64_t row1 = std::min<std::int64_t>(-FloorOf(-bottom), target.Clip.Bottom);
    if (left >= right || row0 >= row1)
        return;
    for (TEdge& e : edges) {
        e.X0 -= static_cast<double>(left);
        e.X1 -= static_cast<double>(left);
    }
    std::sort(edges.begin(), edges.end(), [](const TEdge& a, const TEdge& b) { return a.Y0 < b.Y0; });
    const std::int64_t bandRows = std::clamp<std::int64_t>(kBandCells / (right - left + kGroup), 1, row1 - row0);
    active.clear();
    std::size_t next = 0;
    for (std::int64_t bandTop = row0; bandTop < row1; bandTop += bandRows) {
        const std::int64_t rows = std::min(bandRows, row1 - bandTop);
        band.Reset(right - left, rows);
        const auto bandBottom = static_cast<double>(bandTop + rows);
        for (; next < edges.size() && edges[next].Y0 < bandBottom; ++next)
            active.push_back(&edges[next]);
        std::size_t kept = 0;
        for (const TEdge* e : active) {
            AddEdge(band, *e, bandTop);
            if (e->Y1 > bandBottom)
                active[kept++] = e;
        }
        active.resize(kept);
        for (std::int64_t row = 0; row < rows; ++row)
            SweepRow(band, row, target.At(left, bandTop + row), pixel);
    }
}

}  // namespace torvane
