// The coverage of a shape by accumulation: every edge adds, row by row, to a buffer of
// cells the signed area it leaves to its right within each pixel it passes through, and
// to the cell after, the rest of the height it crosses; one pass from the left through a
// row sums the cells into each pixel's winding area. That pass visits only the groups of
// cells an edge touched (a bit each), and the runs between them take the winding as it
// stands, so a row costs its edge pixels, with no cells to sort. Positions are taken to
// 1/64 pixel first, as FreeType takes them; an edge's crossings of the row edges to
// 1/65536 pixel. The sums are whole numbers (1/65536 of a pixel's area), and each piece of
// an edge gives its cells its height exactly, so that a closed outline leaves nothing
// behind it.
#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdlib>
#include <utility>
#include <vector>

#include "torvane/host/graphics/raster_coverage.h"
#include "torvane/host/graphics/raster_words_avx2.h"

#if defined(TORVANE_COVERAGE_SSE2) && defined(__x86_64__) && (defined(__GNUC__) || defined(__clang__))
#include <immintrin.h>
#define TORVANE_COVERAGE_AVX2 1
#endif

namespace torvane {

namespace {

constexpr int kColumnBits = 16;  // a column's width in the positions across
constexpr std::int64_t kColumn = std::int64_t{1} << kColumnBits;
constexpr std::int64_t kGroup = 8;                          // cells to a bit of the touched map
constexpr std::int64_t kBandCells = std::int64_t{1} << 18;  // the cells of a band of rows

// An edge from top to bottom: rows in 1/64 pixel, columns in 1/65536 pixel from the
// band's left column.
struct TEdge {
    std::int64_t Y0, Y1;  // Y0 < Y1
    std::int64_t X0, X1;
    double Slope;       // X per 1/64 pixel down
    std::int32_t Sign;  // +1 where the contour runs down, -1 up
};

// The nearest whole number (ties to even, as FreeType's positions are taken).
std::int64_t Nearest(double v)
{
#ifdef TORVANE_COVERAGE_SSE2
    return _mm_cvtsd_si64(_mm_set_sd(v));
#else
    return std::llrint(v);
#endif
}

// A position in 1/64 pixel, held far inside the range the rows and columns take (none
// for a NaN). Without branches: a shape's every point passes through here twice.
std::int64_t Snap(double v)
{
#ifdef TORVANE_COVERAGE_SSE2
    const __m128d x = _mm_set_sd(v);
    const __m128d held = _mm_min_sd(_mm_max_sd(x, _mm_set_sd(-4.0e6)), _mm_set_sd(4.0e6));
    // max and min give their second operand for a NaN: the mask of v == v keeps it out.
    return _mm_cvtsd_si64(_mm_and_pd(_mm_mul_sd(held, _mm_set_sd(64)), _mm_cmpord_sd(x, x)));
#else
    return v == v ? Nearest(std::clamp(v, -4.0e6, 4.0e6) * 64) : 0;
#endif
}

// 0..255 from a summed winding area: full and overlapping coverage give 255; the rest
// rounds as FreeType's does for the orientation AddContour gives, ceil(256 a) - 1.
unsigned CoverageOf(std::int32_t sum)
{
    const std::uint32_t a = sum < 0 ? 0u - static_cast<std::uint32_t>(sum) : static_cast<std::uint32_t>(sum);
    return a == 0 ? 0 : std::min<std::uint32_t>((a - 1) >> 8, 255);
}

// The group of cell `cell` (>= 0) marked touched in a row's map.
void Touch(std::uint64_t* touched, std::int64_t cell)
{
    const auto group = static_cast<std::uint64_t>(cell) / kGroup;
    touched[group / 64] |= std::uint64_t{1} << (group % 64);
}

// The groups of cells [first, last] (0 <= first <= last) marked touched.
void TouchRange(std::uint64_t* touched, std::int64_t first, std::int64_t last)
{
    const auto g0 = static_cast<std::uint64_t>(first) / kGroup, g1 = static_cast<std::uint64_t>(last) / kGroup;
    std::uint64_t bits = ~std::uint64_t{0} << (g0 % 64);
    for (std::uint64_t w = g0 / 64; w < g1 / 64; ++w, bits = ~std::uint64_t{0})
        touched[w] |= bits;
    touched[g1 / 64] |= bits & (~std::uint64_t{0} >> (63 - g1 % 64));
}

// A piece of `height` (dy * 1024) across one column edge, from `toEdge` left of it to
// `span` - `toEdge` right of it, the edge the right one of column `first`: the height
// parted where it crosses the edge. Marks the second column's group; the caller the first's.
[[gnu::always_inline]] inline void AddTwoColumns(std::int32_t* cells, std::uint64_t* touched, std::int64_t first,
                                                 std::int64_t toEdge, std::int64_t span, std::int64_t height)
{
    const std::int64_t h = height * toEdge / span, rest = height - h;
    const std::int64_t a = (h * toEdge) >> (kColumnBits + 1);
    const std::int64_t b = rest - ((rest * (span - toEdge)) >> (kColumnBits + 1));
    cells[first] += static_cast<std::int32_t>(a);
    cells[first + 1] += static_cast<std::int32_t>(h - a + b);
    cells[first + 2] += static_cast<std::int32_t>(rest - b);
    if ((first + 1) % kGroup == 0)
        Touch(touched, first + 1);
}

// A piece of `height` from lo to hi across two column edges or more, all within the band
// (lo >= 0, hi at most its right edge): the heights of its columns are parts of one
// whole, cut where the piece crosses a column edge, so that together they are the piece's
// height exactly; a column it crosses wholly gets half its part as area.
[[gnu::noinline]] void AddColumns(std::int32_t* cells, std::uint64_t* touched, std::int64_t lo, std::int64_t hi,
                                  std::int64_t height)
{
    const std::int64_t first = lo >> kColumnBits, last = (hi - 1) >> kColumnBits, width = hi - lo;
    const std::int64_t left = ((first + 1) << kColumnBits) - lo;
    std::int64_t before = height * left / width;  // the height given to the columns so far
    const std::int64_t a = (before * left) >> (kColumnBits + 1);
    cells[first] += static_cast<std::int32_t>(a);
    cells[first + 1] += static_cast<std::int32_t>(before - a);
    std::int64_t upTo = height * (left + kColumn);
    for (std::int64_t c = first + 1; c < last; ++c, upTo += height << kColumnBits) {
        const std::int64_t h = upTo / width - before;
        cells[c] += static_cast<std::int32_t>(h >> 1);
        cells[c + 1] += static_cast<std::int32_t>(h - (h >> 1));
        before += h;
    }
    const std::int64_t h = height - before, right = hi - (last << kColumnBits);
    const std::int64_t area = h - ((h * right) >> (kColumnBits + 1));
    cells[last] += static_cast<std::int32_t>(area);
    cells[last + 1] += static_cast<std::int32_t>(h - area);
    TouchRange(touched, first, last);
}

// One row of a band: its cells and its map of the groups an edge touched.
struct TBandRow {
    std::int32_t* Cells;
    std::uint64_t* Touched;
    std::int64_t Width;  // the columns on the surface; pieces right of them add nothing

    void Add(std::int64_t cell, std::int32_t height, std::int32_t area) const
    {
        Cells[cell] += area;
        Cells[cell + 1] += height - area;
        Touch(Touched, cell);  // cells here are never negative
    }

    // The piece of an edge within the row, from xa to xb across, `dy` 1/64 pixel down it
    // (negative where the contour runs up): to each cell it passes through the area right
    // of it there, to the cell after, the rest of that cell's part of the height. Left of
    // the band the pieces leave only their height, in cell 0; right of it nothing.
    [[gnu::always_inline]] void AddPiece(std::int64_t xa, std::int64_t xb, std::int32_t dy) const
    {
        const std::int64_t column = xa >> kColumnBits;
        if (column == xb >> kColumnBits && static_cast<std::uint64_t>(column) < static_cast<std::uint64_t>(Width)) {
            // Most pieces lie in one column: the area right of their middle.
            const auto across = static_cast<std::int32_t>(xa + xb - 2 * (column << kColumnBits));
            const std::int32_t height = dy * 1024;
            Add(column, height, height - ((dy * across) >> 7));
            return;
        }
        AddPieceAcross(std::min(xa, xb), std::max(xa, xb), dy);
    }

    // A piece across columns from lo to hi (lo < hi), or reaching a column's right edge.
    [[gnu::noinline]] void AddPieceAcross(std::int64_t lo, std::int64_t hi, std::int32_t dy) const
    {
        const std::int64_t height = std::int64_t{dy} * 1024;
        if (hi <= 0)
            return Add(0, static_cast<std::int32_t>(height), static_cast<std::int32_t>(height));
        if (lo >= Width << kColumnBits)
            return;
        const std::int64_t first = lo >> kColumnBits, last = (hi - 1) >> kColumnBits;
        const std::int64_t width = hi - lo;
        const auto add = [&](std::int64_t cell, std::int64_t h, std::int64_t area) {
            Add(cell, static_cast<std::int32_t>(h), static_cast<std::int32_t>(area));
        };
        if (first == last) {  // one column, reaching its right edge
            const std::int64_t across = lo + hi - 2 * (first << kColumnBits);
            return add(first, height, height - ((height * across) >> (kColumnBits + 1)));
        }
        if (first >= 0 && last < Width) {
            if (first + 1 < last)
                return AddColumns(Cells, Touched, lo, hi, height);
            Touch(Touched, first);
            return AddTwoColumns(Cells, Touched, first, (last << kColumnBits) - lo, width, height);
        }
        // Cut by the band's edges: what lies left of it comes in as its height, in cell 0.
        std::int64_t before = 0;  // the height given to the columns so far
        std::int64_t c = 0;
        if (first < 0) {
            before = height * -lo / width;
            add(0, before, before);
        } else {
            const std::int64_t w = ((first + 1) << kColumnBits) - lo;
            before = height * w / width;
            add(first, before, (before * w) >> (kColumnBits + 1));
            c = first + 1;
        }
        const std::int64_t whole = std::min(last, Width);  // columns [c, whole) lie wholly under it
        if (c < whole) {
            TouchRange(Touched, c, whole - 1);
            std::int64_t upTo = height * (((c + 1) << kColumnBits) - lo);
            for (const std::int64_t step = height << kColumnBits; c < whole; ++c, upTo += step) {
                const std::int64_t h = upTo / width - before;
                Cells[c] += static_cast<std::int32_t>(h >> 1);
                Cells[c + 1] += static_cast<std::int32_t>(h - (h >> 1));
                before += h;
            }
        }
        if (last < Width) {
            const std::int64_t h = height - before, w = hi - (last << kColumnBits);
            add(last, h, h - ((h * w) >> (kColumnBits + 1)));
        }
    }
};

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
    std::int64_t Stride() const { return FStride; }
    std::int64_t Words() const { return FWords; }
    TBandRow Row(std::int64_t row) { return {FCells.data() + row * FStride, FTouched.data() + row * FWords, FWidth}; }

private:
    std::vector<std::int32_t> FCells;
    std::vector<std::uint64_t> FTouched;
    std::int64_t FWidth = 0, FStride = 0, FWords = 0, FRows = 0;
};

// What the walk through an edge's whole rows reads, few enough values to stay in
// registers through it.
struct TRowWalk {
    std::int32_t* Cells;         // the first row's cells
    std::uint64_t* Touched;      // and its map of touched groups
    std::int64_t Stride, Words;  // from one row's cells and map to the next row's
    std::int64_t X0;             // the edge's top, across
    double Slope;                // as the edge's
};

// The pieces of an edge within the band's columns through `rows` whole rows: `x` where
// the edge enters the first row, `down` that row's lower edge from the edge's top;
// returns where it leaves the last. `Sign` is the edge's; where it is `Rising` (its
// bottom right of its top) each crossing lies right of the one above or on it, as the
// rounded product of a growing `down` and a slope of one sign only grows, so a piece's
// left end is known. The pieces as TBandRow::AddPiece adds them.
template <bool Rising, int Sign>
[[gnu::noinline]] std::int64_t AddRows(const TRowWalk walk, std::int64_t rows, std::int64_t x, double down)
{
    constexpr std::int32_t height = Sign * 65536;
    std::int32_t* cells = walk.Cells;
    std::uint64_t* touched = walk.Touched;
    for (; rows > 0; --rows, down += 64, cells += walk.Stride, touched += walk.Words) {
        const std::int64_t xNext = walk.X0 + Nearest(down * walk.Slope);
        const std::int64_t lo = Rising ? x : xNext, span = Rising ? xNext - x : x - xNext;
        x = xNext;
        const std::int64_t first = lo >> kColumnBits, into = lo & (kColumn - 1);
        Touch(touched, first);
        if (into + span <= kColumn) {
            // Within one column: the area right of the piece's middle.
            const std::int32_t right = (Sign * static_cast<std::int32_t>(2 * into + span)) >> 1;
            cells[first] += height - right;
            cells[first + 1] += right;
        } else if (into + span <= 2 * kColumn) {
            AddTwoColumns(cells, touched, first, kColumn - into, span, height);
        } else {
            AddColumns(cells, touched, lo, lo + span, height);
        }
    }
    return x;
}

// The walk for the edge's direction and sign.
std::int64_t AddRows(const TRowWalk& walk, const TEdge& e, std::int64_t rows, std::int64_t x, double down)
{
    if (e.X1 >= e.X0)
        return e.Sign > 0 ? AddRows<true, 1>(walk, rows, x, down) : AddRows<true, -1>(walk, rows, x, down);
    return e.Sign > 0 ? AddRows<false, 1>(walk, rows, x, down) : AddRows<false, -1>(walk, rows, x, down);
}

// Whether the edge lies within the band's columns, its pieces neither left nor right of
// them.
bool Within(const TEdge& e, std::int64_t width)
{
    return std::min(e.X0, e.X1) >= 0 && std::max(e.X0, e.X1) <= width << kColumnBits;
}

// Where the edge crosses the row edge y (in 1/64 pixel, within its rows): it depends on
// that row edge alone, not on where a band or a run of rows starts, so that a shape's
// pixels do not change with the clip or with the rows a hidden box takes.
std::int64_t CrossingAt(const TEdge& e, std::int64_t y)
{
    if (y == e.Y0)
        return e.X0;
    return y == e.Y1 ? e.X1 : e.X0 + Nearest(static_cast<double>(y - e.Y0) * e.Slope);
}

// The edge's pieces from y = from to y = to (1/64 pixel, within its rows and the band's
// rows, which start at bandTop).
[[gnu::always_inline]] inline void AddEdge(TCellBand& band, const TEdge& e, std::int64_t bandTop, std::int64_t from,
                                           std::int64_t to)
{
    std::int64_t y = from;
    const std::int64_t bottom = to;
    TBandRow row = band.Row((y >> 6) - bandTop);
    std::int64_t x = CrossingAt(e, y);
    if ((from ^ (to - 1)) < 64)  // within one row, as the short edges of thin shapes
        return row.AddPiece(x, CrossingAt(e, to), static_cast<std::int32_t>(to - from) * e.Sign);
    // The row edges it crosses before its last row, then that row's piece.
    const std::int64_t through = (bottom - 1) & ~std::int64_t{63};
    auto down = static_cast<double>((y | 63) + 1 - e.Y0);
    if (through - y > 2 * 64 && Within(e, band.Width())) {  // long enough to pay for the call
        if (y & 63) {                                       // the first row, entered part of the way down
            const std::int64_t xNext = e.X0 + Nearest(down * e.Slope);
            row.AddPiece(x, xNext, static_cast<std::int32_t>((y | 63) + 1 - y) * e.Sign);
            x = xNext;
            y = (y | 63) + 1;
            down += 64;
            row.Cells += band.Stride();
            row.Touched += band.Words();
        }
        const std::int64_t rows = (through - y) >> 6;
        x = AddRows({row.Cells, row.Touched, band.Stride(), band.Words(), e.X0, e.Slope}, e, rows, x, down);
        row.Cells += rows * band.Stride();
        row.Touched += rows * band.Words();
        y = through;
    }
    while (y < through) {
        const std::int64_t next = (y | 63) + 1;
        const std::int64_t xNext = e.X0 + Nearest(down * e.Slope);
        row.AddPiece(x, xNext, static_cast<std::int32_t>(next - y) * e.Sign);
        x = xNext;
        y = next;
        down += 64;
        row.Cells += band.Stride();
        row.Touched += band.Words();
    }
    row.AddPiece(x, CrossingAt(e, bottom), static_cast<std::int32_t>(bottom - y) * e.Sign);
}

// The columns [First, End) of the band and rows [Top, Bottom) (1/64 pixel down) of the
// target's hidden box, or none. First is a group's first cell: the hidden rows' sums go
// there, and the sweep leaves that group.
struct THiddenBox {
    std::int64_t First = 0, End = 0, Top = 0, Bottom = 0;
    bool Empty() const { return First >= End || Top >= Bottom; }
};

// The whole rows [top, bottom) (multiples of 64) in which the edge lies within the hidden
// columns, or an empty pair. Found on the line itself, a row short at each end, then
// checked against the crossings the walk takes: these move one way along an edge, so
// that the rows between two inside the columns lie there too.
std::pair<std::int64_t, std::int64_t> HiddenRows(const TEdge& e, std::int64_t from, std::int64_t to,
                                                 const THiddenBox& hidden)
{
    const std::int64_t first = hidden.First << kColumnBits, end = hidden.End << kColumnBits;
    double lo = static_cast<double>(std::max(from, hidden.Top));
    double hi = static_cast<double>(std::min(to, hidden.Bottom));
    if (e.X0 != e.X1) {
        const double ya = static_cast<double>(e.Y0) + static_cast<double>(first - e.X0) / e.Slope;
        const double yb = static_cast<double>(e.Y0) + static_cast<double>(end - e.X0) / e.Slope;
        lo = std::max(lo, std::min(ya, yb) + 64);
        hi = std::min(hi, std::max(ya, yb) - 64);
    } else if (e.X0 < first || e.X0 > end) {
        return {0, 0};
    }
    if (!(hi - lo >= 3 * 64))  // too few rows to pay for the check (or none)
        return {0, 0};
    const std::int64_t top = (static_cast<std::int64_t>(std::ceil(lo)) + 63) & ~std::int64_t{63};
    const std::int64_t bottom = static_cast<std::int64_t>(std::floor(hi)) & ~std::int64_t{63};
    const std::int64_t xa = CrossingAt(e, top), xb = CrossingAt(e, bottom);
    if (top >= bottom || std::min(xa, xb) < first || std::max(xa, xb) > end)
        return {0, 0};
    return {top, bottom};
}

// The edge's pieces in the band's rows [bandTop, bandTop + rows). A piece of a whole row
// that lies within the hidden box's columns is given as its height alone, at the box's
// first column: the cells right of the box take the same winding from it, those left of
// it none, as before; only the hidden pixels' coverage changes. Along the long edges of
// a shape painted over in its middle that is one sum a row instead of a piece's.
[[gnu::always_inline]] inline void AddEdge(TCellBand& band, const TEdge& e, std::int64_t bandTop,
                                           const THiddenBox& hidden)
{
    const std::int64_t from = std::max(e.Y0, bandTop * 64);
    const std::int64_t to = std::min(e.Y1, (bandTop + band.Rows()) * 64);
    const auto [top, bottom] =
        hidden.Empty() ? std::pair<std::int64_t, std::int64_t>{0, 0} : HiddenRows(e, from, to, hidden);
    if (top >= bottom)
        return AddEdge(band, e, bandTop, from, to);
    if (from < top)
        AddEdge(band, e, bandTop, from, top);
    TBandRow row = band.Row((top >> 6) - bandTop);
    const std::int32_t height = e.Sign * 65536;
    const auto group = static_cast<std::uint64_t>(hidden.First) / kGroup;
    const std::uint64_t bit = std::uint64_t{1} << (group % 64);
    std::uint64_t* touched = row.Touched + group / 64;
    for (std::int64_t n = (bottom - top) >> 6; n > 0; --n) {
        row.Cells[hidden.First] += height;
        *touched |= bit;
        row.Cells += band.Stride();
        touched += band.Words();
    }
    if (bottom < to)
        AddEdge(band, e, bandTop, bottom, to);
}

// Wholly covered runs take the colour; short ones word by word.
void FillRun(std::uint32_t* out, std::int64_t n, std::uint32_t pixel)
{
    if (n > 8)
        return FillWords(out, static_cast<std::size_t>(n), pixel);
    for (std::int64_t k = 0; k < n; ++k)
        out[k] = pixel;
}

// One group of cells summed from `winding` on and blended over `out` (n of its pixels
// lie on the surface); the cells cleared. Returns the winding after the group.
std::int32_t BlendGroup(std::uint32_t* out, std::int32_t* cells, std::int64_t n, std::int32_t winding,
                        std::uint32_t pixel)
{
    for (std::int64_t k = 0; k < kGroup; ++k) {
        winding += cells[k];
        cells[k] = 0;
        if (k < n)
            if (const unsigned c = CoverageOf(winding))
                BlendPixel(out + k, pixel, c);
    }
    return winding;
}

// A run of pixels up to the next touched group, all of the winding `sum`.
void BlendSum(std::uint32_t* out, std::int64_t n, std::int32_t sum, std::uint32_t pixel)
{
    if (const unsigned c = CoverageOf(sum)) {
        if (c == 255)
            FillRun(out, n, pixel);
        else
            BlendRun(out, static_cast<std::size_t>(n), pixel, c);
    }
}

// The winding between groups as a plain number, for the sweeps that carry it so.
struct TScalarWinding {
    using TWinding = std::int32_t;
    std::uint32_t Pixel;
    static void Set(TWinding& winding, std::int32_t sum) { winding = sum; }
    static std::int32_t Sum(const TWinding& winding) { return winding; }
    // A group painted over later: its cells summed into the winding and cleared, no pixel drawn.
    static void Skip(std::int32_t* cells, TWinding& winding)
    {
        for (std::int64_t k = 0; k < kGroup; ++k) {
            winding += cells[k];
            cells[k] = 0;
        }
    }
    void Run(std::uint32_t* out, std::int64_t n, std::int32_t sum) const { BlendSum(out, n, sum, Pixel); }
};

#ifdef TORVANE_COVERAGE_SSE2
// Four cells so, `source` the colour's channels in 16-bit lanes, twice.
std::int32_t BlendCells4(std::uint32_t* out, std::int32_t* cells, std::int32_t winding, __m128i source)
{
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
    BlendPixels4(out, source, _mm_min_epi16(_mm_max_epi16(c16, _mm_setzero_si128()), _mm_set1_epi16(255)));
    return winding;
}

// A whole group, four cells at a time.
struct TGroupSse2 : TScalarWinding {
    __m128i Source;
    explicit TGroupSse2(std::uint32_t pixel) : TScalarWinding{pixel}, Source(SourceLanes(pixel)) {}
    void operator()(std::uint32_t* out, std::int32_t* cells, std::int32_t& winding) const
    {
        for (std::int64_t k = 0; k < kGroup; k += 4)
            winding = BlendCells4(out + k, cells + k, winding, Source);
    }
};
#endif

// A whole group, cell by cell.
struct TGroupPlain : TScalarWinding {
    explicit TGroupPlain(std::uint32_t pixel) : TScalarWinding{pixel} {}
    void operator()(std::uint32_t* out, std::int32_t* cells, std::int32_t& winding) const
    {
        winding = BlendGroup(out, cells, kGroup, winding, Pixel);
    }
};

#ifdef TORVANE_COVERAGE_AVX2
// A value the compiler must keep as it is (in a register, or on the stack to be read by
// the instruction that takes it) rather than build again from its parts at each use.
template <class T>
[[gnu::always_inline]] __attribute__((target("avx2"))) inline T Kept(T value)
{
    asm("" : "+x"(value));
    return value;
}

// A whole group of eight cells in 256-bit lanes, as BlendCells4 takes four. The winding
// goes from group to group in every lane of a vector, wholly covered runs are filled
// inline, and the constants are made once a sweep, so that a group moves no number
// between the vector and the plain registers and builds no constant.
struct TGroupAvx2 {
    using TWinding = __m256i;
    std::uint32_t Pixel;
    __m256i Source;  // the colour's channels in 16-bit lanes, two words to each half
    __m256i Word;    // the colour, eight times
    __m256i Max, Half, Scale, Last, One;
    __m256i Spread[2];  // each word's coverage to its four channels, the first two words of each half, the other two

    __attribute__((target("avx2"))) explicit TGroupAvx2(std::uint32_t pixel)
        : Pixel(pixel), Source(Kept(_mm256_broadcastsi128_si256(SourceLanes(pixel)))),
          Word(Kept(_mm256_set1_epi32(static_cast<int>(pixel)))), Max(Kept(_mm256_set1_epi16(255))),
          Half(Kept(_mm256_set1_epi16(128))), Scale(Kept(_mm256_set1_epi16(257))), Last(Kept(_mm256_set1_epi32(7))),
          One(Kept(_mm256_set1_epi32(1))), Spread{
                                               Kept(_mm256_setr_epi8(0, 1, 0, 1, 0, 1, 0, 1, 2, 3, 2, 3, 2, 3, 2, 3, 0,
                                                                     1, 0, 1, 0, 1, 0, 1, 2, 3, 2, 3, 2, 3, 2, 3)),
                                               Kept(_mm256_setr_epi8(4, 5, 4, 5, 4, 5, 4, 5, 6, 7, 6, 7, 6, 7, 6, 7, 4,
                                                                     5, 4, 5, 4, 5, 4, 5, 6, 7, 6, 7, 6, 7, 6, 7))}
    {
    }
    __attribute__((target("avx2"))) static void Set(TWinding& winding, std::int32_t sum)
    {
        winding = _mm256_set1_epi32(sum);
    }
    __attribute__((target("avx2"))) static std::int32_t Sum(const TWinding& winding)
    {
        return _mm256_cvtsi256_si32(winding);
    }

    // A group painted over later: its cells summed into the winding and cleared.
    __attribute__((target("avx2"))) void Skip(std::int32_t* cells, TWinding& winding) const
    {
        winding = _mm256_permutevar8x32_epi32(Sums(cells, winding), Last);
    }

    __attribute__((target("avx2"))) void Run(std::uint32_t* out, std::int64_t n, std::int32_t sum) const
    {
        const unsigned c = CoverageOf(sum);
        if (c == 255)
            FillWordsWithAvx2(out, static_cast<std::size_t>(n), Word);
        else if (c != 0)
            BlendRun(out, static_cast<std::size_t>(n), Pixel, c);
    }

    // The winding at each of the eight cells from `winding` on; the cells cleared.
    __attribute__((target("avx2"))) static __m256i Sums(std::int32_t* cells, const TWinding& winding)
    {
        static_assert(kGroup == 8);
        __m256i v = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(cells));
        _mm256_storeu_si256(reinterpret_cast<__m256i*>(cells), _mm256_setzero_si256());
        // The sums within each half, then the lower half's total carried into the upper.
        v = _mm256_add_epi32(v, _mm256_slli_si256(v, 4));
        v = _mm256_add_epi32(v, _mm256_slli_si256(v, 8));
        const __m256i lowTotal = _mm256_shuffle_epi32(v, 0xFF);
        return _mm256_add_epi32(v, _mm256_add_epi32(winding, _mm256_permute2x128_si256(lowTotal, lowTotal, 0x08)));
    }

    __attribute__((target("avx2"))) void operator()(std::uint32_t* out, std::int32_t* cells, TWinding& winding) const
    {
        const __m256i zero = _mm256_setzero_si256();
        const __m256i v = Sums(cells, winding);
        winding = _mm256_permutevar8x32_epi32(v, Last);
        const __m256i c = _mm256_srai_epi32(_mm256_sub_epi32(_mm256_abs_epi32(v), One), 8);
        // Held to 0..255 in 16-bit lanes: c0..c3 twice in the lower half, c4..c7 in the upper.
        const __m256i c16 = _mm256_min_epu16(_mm256_packus_epi32(c, c), Max);
        const __m256i d = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(out));
        const __m256i words[2] = {_mm256_unpacklo_epi8(d, zero), _mm256_unpackhi_epi8(d, zero)};
        __m256i mixed[2];
        for (int i = 0; i < 2; ++i) {
            const __m256i cover = _mm256_shuffle_epi8(c16, Spread[i]);
            const __m256i rest = _mm256_xor_si256(cover, Max);  // 255 - cover
            const __m256i t = _mm256_add_epi16(_mm256_add_epi16(_mm256_mullo_epi16(Source, cover),
                                                                _mm256_mullo_epi16(words[i], rest)),
                                               Half);
            mixed[i] = _mm256_mulhi_epu16(t, Scale);
        }
        _mm256_storeu_si256(reinterpret_cast<__m256i*>(out), _mm256_packus_epi16(mixed[0], mixed[1]));
    }
};
#endif

// The rows of a band, its cells and maps from `cells` and `touched` on, onto the surface
// rows from `out` on.
struct TSweep {
    std::int32_t* Cells;
    std::uint64_t* Touched;
    std::uint32_t* Out;
    std::int64_t Rows, Width, Stride, Words, OutStride;
    // The cells whose pixels lie on the surface within the clip, at least Width: a group
    // reaching past the shape's columns but not past these is blended whole, its cells
    // beyond the shape holding no winding.
    std::int64_t Reach;
    // The cells of each row whose pixels are painted over later (the first a group's),
    // none when the two meet: their groups are summed and their runs left undrawn.
    std::int64_t HiddenFirst = 0, HiddenEnd = 0;
};

// Pixels [from, to) of the row at `out`, all of the winding `sum`: those outside the
// hidden cells, when the sweep leaves them.
template <bool Hides, class TGroup>
[[gnu::always_inline]] inline void RunAround(const TSweep& sweep, const TGroup& group, std::uint32_t* out,
                                             std::int64_t from, std::int64_t to, std::int32_t sum)
{
    if constexpr (Hides) {
        if (from < sweep.HiddenEnd && to > sweep.HiddenFirst) {
            if (from < sweep.HiddenFirst)
                group.Run(out + from, sweep.HiddenFirst - from, sum);
            if (to > sweep.HiddenEnd)
                group.Run(out + sweep.HiddenEnd, to - sweep.HiddenEnd, sum);
            return;
        }
    }
    group.Run(out + from, to - from, sum);
}

// Blends each row of the band onto its surface row, clearing the row's cells and map:
// each touched group by `group`, each run up to the next group by the winding so far.
// With `Hides`, the groups and runs within the hidden cells are summed and left.
template <bool Hides, class TGroup>
[[gnu::always_inline]] inline void SweepRows(const TSweep& sweep, const TGroup& group)
{
    std::int32_t* cells = sweep.Cells;
    std::uint64_t* touched = sweep.Touched;
    std::uint32_t* out = sweep.Out;
    const std::int64_t width = sweep.Width, words = sweep.Words;
    const std::int64_t lastWhole = sweep.Reach - kGroup;  // the last group blended whole
    for (std::int64_t rows = sweep.Rows; rows > 0;
         --rows, cells += sweep.Stride, touched += words, out += sweep.OutStride) {
        typename TGroup::TWinding winding;
        TGroup::Set(winding, 0);
        std::int64_t x = 0;  // the first cell not yet blended
        for (std::int64_t w = 0, first = 0; w < words; ++w, first += 64 * kGroup) {
            std::uint64_t bits = touched[w];
            if (bits == 0)
                continue;
            touched[w] = 0;
            do {
                const std::int64_t cell = first + static_cast<std::int64_t>(std::countr_zero(bits)) * kGroup;
                bits &= bits - 1;
                if (x < cell) {
                    // An untouched cell holds at most what the cell before it left over: the
                    // winding the run takes from it on.
                    const std::int32_t sum = TGroup::Sum(winding) + cells[x];
                    cells[x] = 0;
                    TGroup::Set(winding, sum);
                    if (sum != 0)
                        RunAround<Hides>(sweep, group, out, x, cell, sum);
                }
                if constexpr (Hides) {
                    if (cell >= sweep.HiddenFirst && cell + kGroup <= sweep.HiddenEnd) {
                        group.Skip(cells + cell, winding);
                        x = cell + kGroup;
                        continue;
                    }
                }
                if (cell <= lastWhole) [[likely]]
                    group(out + cell, cells + cell, winding);
                else
                    TGroup::Set(winding,
                                BlendGroup(out + cell, cells + cell, width - cell, TGroup::Sum(winding), group.Pixel));
                x = cell + kGroup;
            } while (bits != 0);
        }
        if (x < width) {
            const std::int32_t sum = TGroup::Sum(winding) + cells[x];
            cells[x] = 0;
            if (sum != 0)
                RunAround<Hides>(sweep, group, out, x, width, sum);
        }
        cells[width] = 0;
    }
}

#ifdef TORVANE_COVERAGE_AVX2
template <bool Hides>
__attribute__((target("avx2"))) void SweepRowsAvx2(const TSweep& sweep, std::uint32_t pixel)
{
    SweepRows<Hides>(sweep, TGroupAvx2(pixel));
}
#endif

template <bool Hides>
void SweepRowsBaseline(const TSweep& sweep, std::uint32_t pixel)
{
#ifdef TORVANE_COVERAGE_SSE2
    SweepRows<Hides>(sweep, TGroupSse2(pixel));
#else
    SweepRows<Hides>(sweep, TGroupPlain(pixel));
#endif
}

// The sweep for this processor (groups of eight in one step where it has 256-bit lanes),
// the one that leaves hidden cells where the sweep has some.
void SweepRows(const TSweep& sweep, std::uint32_t pixel)
{
    const bool hides = sweep.HiddenFirst < sweep.HiddenEnd;
#ifdef TORVANE_COVERAGE_AVX2
    static const bool avx2 = __builtin_cpu_supports("avx2");
    if (avx2)
        return hides ? SweepRowsAvx2<true>(sweep, pixel) : SweepRowsAvx2<false>(sweep, pixel);
#endif
    hides ? SweepRowsBaseline<true>(sweep, pixel) : SweepRowsBaseline<false>(sweep, pixel);
}

// The band's rows onto the surface, those within the hidden box's rows [hiddenTop,
// hiddenBottom) (of the band) by the sweep that leaves its cells.
void SweepBand(TSweep sweep, std::int64_t hiddenTop, std::int64_t hiddenBottom, std::int64_t hiddenFirst,
               std::int64_t hiddenEnd, std::uint32_t pixel)
{
    const std::int64_t rows = sweep.Rows;
    hiddenTop = std::clamp<std::int64_t>(hiddenTop, 0, rows);
    hiddenBottom = std::clamp<std::int64_t>(hiddenBottom, hiddenTop, rows);
    if (hiddenFirst >= hiddenEnd || hiddenTop == hiddenBottom)
        return SweepRows(sweep, pixel);
    const auto part = [&sweep](std::int64_t from, std::int64_t to) {
        TSweep s = sweep;
        s.Cells += from * sweep.Stride;
        s.Touched += from * sweep.Words;
        s.Out += from * sweep.OutStride;
        s.Rows = to - from;
        return s;
    };
    if (hiddenTop > 0)
        SweepRows(part(0, hiddenTop), pixel);
    TSweep middle = part(hiddenTop, hiddenBottom);
    middle.HiddenFirst = hiddenFirst;
    middle.HiddenEnd = hiddenEnd;
    SweepRows(middle, pixel);
    if (hiddenBottom < rows)
        SweepRows(part(hiddenBottom, rows), pixel);
}

// Where a shape's edges reach within the clip: the columns [Left, Right) and rows [Top,
// Bottom) its bands cover, and the rows in a band.
struct TEdgeReach {
    std::int64_t Left, Right, Top, Bottom, BandRows;
};

// The shape's edges snapped, with their positions across taken from the left of the
// columns they reach within the clip; false where they reach none.
[[gnu::always_inline]] inline bool SnapEdges(const TCoverageShape& shape, const TRect& clip, std::vector<TEdge>& edges,
                                             TEdgeReach& reach)
{
    edges.clear();
    const std::vector<TPointF>& points = shape.Points();
    std::size_t begin = 0;
    std::int64_t top = 0, bottom = 0, minX = 0, maxX = 0;
    for (const std::size_t end : shape.ContourEnds()) {
        std::int64_t px = Snap(points[end - 1].X), py = Snap(points[end - 1].Y);
        for (std::size_t i = begin; i < end; ++i) {
            const std::int64_t qx = Snap(points[i].X), qy = Snap(points[i].Y);
            if (py != qy) {  // a level edge covers nothing
                const TEdge e = py < qy ? TEdge{py, qy, px, qx, 0, 1} : TEdge{qy, py, qx, px, 0, -1};
                const bool first = edges.empty();
                top = first ? e.Y0 : std::min(top, e.Y0);
                bottom = first ? e.Y1 : std::max(bottom, e.Y1);
                minX = first ? std::min(px, qx) : std::min({minX, px, qx});
                maxX = first ? std::max(px, qx) : std::max({maxX, px, qx});
                edges.push_back(e);
            }
            px = qx;
            py = qy;
        }
        begin = end;
    }
    if (edges.empty())
        return false;
    // The columns the shape reaches within the clip; what lies left of them comes in as
    // the height of the pieces there.
    const std::int64_t left = std::max<std::int64_t>(minX >> 6, clip.Left);
    // The column of the shape's rightmost position is in the band even where that lies on
    // its left edge, so that every piece lands in the band and a row's cells sum to no
    // winding after the shape, unless the clip cuts it.
    const std::int64_t right = std::min<std::int64_t>((maxX >> 6) + 1, clip.Right);
    const std::int64_t row0 = std::max<std::int64_t>(top >> 6, clip.Top);
    const std::int64_t row1 = std::min<std::int64_t>((bottom + 63) >> 6, clip.Bottom);
    if (left >= right || row0 >= row1)
        return false;
    for (TEdge& e : edges) {
        e.X0 = (e.X0 - left * 64) << (kColumnBits - 6);
        e.X1 = (e.X1 - left * 64) << (kColumnBits - 6);
        e.Slope = static_cast<double>(e.X1 - e.X0) / static_cast<double>(e.Y1 - e.Y0);
    }
    reach = {left, right, row0, row1, std::clamp<std::int64_t>(kBandCells / (right - left + kGroup), 1, row1 - row0)};
    return true;
}

// Every edge's pieces in the band's rows from `bandTop` on.
[[gnu::always_inline]] inline void AddEdges(TCellBand& band, const std::vector<TEdge>& edges, std::int64_t bandTop,
                                            const THiddenBox& hidden)
{
    const std::int64_t top = bandTop * 64, bottom = (bandTop + band.Rows()) * 64;
    for (const TEdge& e : edges)
        if (e.Y1 > top && e.Y0 < bottom)
            AddEdge(band, e, bandTop, hidden);
}

}  // namespace

void RasterCoverage(const TRasterTarget& target, const TCoverageShape& shape, std::uint32_t pixel, const TRect& h)
{
    if (target.Empty() || shape.Empty())
        return;
    thread_local std::vector<TEdge> edges;  // storage kept between calls
    thread_local TCellBand band;
    TEdgeReach reach{};
    if (!SnapEdges(shape, target.Clip, edges, reach))
        return;
    const std::int64_t left = reach.Left, right = reach.Right, row0 = reach.Top, row1 = reach.Bottom;
    const std::int64_t bandRows = reach.BandRows;
    THiddenBox hidden;
    if (!h.Empty())
        hidden = {(std::max<std::int64_t>(h.Left, left) - left + kGroup - 1) / kGroup * kGroup,
                  std::min<std::int64_t>(h.Right, right) - left, std::int64_t{h.Top} * 64, std::int64_t{h.Bottom} * 64};
    for (std::int64_t bandTop = row0; bandTop < row1; bandTop += bandRows) {
        const std::int64_t rows = std::min(bandRows, row1 - bandTop);
        band.Reset(right - left, rows);
        AddEdges(band, edges, bandTop, hidden);
        const TBandRow r = band.Row(0);
        SweepBand({r.Cells, r.Touched, target.At(left, bandTop), rows, r.Width, band.Stride(), band.Words(),
                   target.StrideWords, target.Clip.Right - left},
                  hidden.Top / 64 - bandTop, hidden.Bottom / 64 - bandTop, hidden.First, hidden.End, pixel);
    }
}

std::vector<std::int32_t> CoverageWinding(const TCoverageShape& shape, const TRect& clip)
{
    const std::int64_t width = std::max(clip.Right - clip.Left, 0), height = std::max(clip.Bottom - clip.Top, 0);
    std::vector<std::int32_t> winding(static_cast<std::size_t>(width * height), 0);
    std::vector<TEdge> edges;
    TEdgeReach reach{};
    if (width == 0 || height == 0 || shape.Empty() || !SnapEdges(shape, clip, edges, reach))
        return winding;
    TCellBand band;
    for (std::int64_t bandTop = reach.Top; bandTop < reach.Bottom; bandTop += reach.BandRows) {
        band.Reset(reach.Right - reach.Left, std::min(reach.BandRows, reach.Bottom - bandTop));
        AddEdges(band, edges, bandTop, {});
        for (std::int64_t row = 0; row < band.Rows(); ++row) {
            const TBandRow r = band.Row(row);
            const auto touched = [&](std::int64_t group) { return (r.Touched[group / 64] >> (group % 64)) & 1; };
            std::int32_t sum = 0;
            std::int32_t* out = winding.data() + (bandTop + row - clip.Top) * width + (reach.Left - clip.Left);
            for (std::int64_t x = 0; x < r.Width; ++x) {
                // What the sweep reads: the cells of touched groups and the first cell after each.
                const std::int64_t group = x / kGroup;
                if (touched(group) || (x % kGroup == 0 && (x == 0 || touched(group - 1))))
                    sum += r.Cells[x];
                out[x] = sum;
            }
            std::fill(r.Cells, r.Cells + band.Stride(), 0);
            std::fill(r.Touched, r.Touched + band.Words(), 0);
        }
    }
    return winding;
}

}  // namespace torvane
