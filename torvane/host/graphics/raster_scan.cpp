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
#include <vector>

#include "torvane/host/graphics/raster_coverage.h"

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

// A position in 1/64 pixel, held far inside the range the rows and columns take.
std::int64_t Snap(double v) { return v == v ? Nearest(std::clamp(v, -4.0e6, 4.0e6) * 64) : 0; }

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

// The edge's pieces in the band's rows [bandTop, bandTop + rows). Where it crosses a row
// edge depends on that row edge alone, not on where the band starts, so that a shape's
// pixels do not change with the clip.
[[gnu::always_inline]] inline void AddEdge(TCellBand& band, const TEdge& e, std::int64_t bandTop)
{
    std::int64_t y = std::max(e.Y0, bandTop * 64);
    const std::int64_t bottom = std::min(e.Y1, (bandTop + band.Rows()) * 64);
    TBandRow row = band.Row((y >> 6) - bandTop);
    std::int64_t x = y == e.Y0 ? e.X0 : e.X0 + Nearest(static_cast<double>(y - e.Y0) * e.Slope);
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
    const std::int64_t xEnd = bottom == e.Y1 ? e.X1 : e.X0 + Nearest(static_cast<double>(bottom - e.Y0) * e.Slope);
    row.AddPiece(x, xEnd, static_cast<std::int32_t>(bottom - y) * e.Sign);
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
struct TGroupSse2 {
    __m128i Source;
    explicit TGroupSse2(std::uint32_t pixel) : Source(SourceLanes(pixel)) {}
    std::int32_t operator()(std::uint32_t* out, std::int32_t* cells, std::int32_t winding) const
    {
        for (std::int64_t k = 0; k < kGroup; k += 4)
            winding = BlendCells4(out + k, cells + k, winding, Source);
        return winding;
    }
};
#endif

// A whole group, cell by cell.
struct TGroupPlain {
    std::uint32_t Pixel;
    explicit TGroupPlain(std::uint32_t pixel) : Pixel(pixel) {}
    std::int32_t operator()(std::uint32_t* out, std::int32_t* cells, std::int32_t winding) const
    {
        return BlendGroup(out, cells, kGroup, winding, Pixel);
    }
};

#ifdef TORVANE_COVERAGE_AVX2
// A whole group of eight cells in 256-bit lanes, as BlendCells4 takes four.
struct TGroupAvx2 {
    __m256i Source;
    __attribute__((target("avx2"))) explicit TGroupAvx2(std::uint32_t pixel)
        : Source(_mm256_broadcastsi128_si256(SourceLanes(pixel)))
    {
    }
    __attribute__((target("avx2"))) std::int32_t operator()(std::uint32_t* out, std::int32_t* cells,
                                                            std::int32_t winding) const
    {
        static_assert(kGroup == 8);
        const __m256i zero = _mm256_setzero_si256();
        __m256i v = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(cells));
        _mm256_storeu_si256(reinterpret_cast<__m256i*>(cells), zero);
        // The sums within each half, then the lower half's total carried into the upper.
        v = _mm256_add_epi32(v, _mm256_slli_si256(v, 4));
        v = _mm256_add_epi32(v, _mm256_slli_si256(v, 8));
        const __m256i lowTotal = _mm256_shuffle_epi32(v, 0xFF);
        v = _mm256_add_epi32(v, _mm256_permute2x128_si256(lowTotal, lowTotal, 0x08));
        v = _mm256_add_epi32(v, _mm256_set1_epi32(winding));
        winding = _mm256_extract_epi32(v, 7);
        const __m256i c = _mm256_srai_epi32(_mm256_sub_epi32(_mm256_abs_epi32(v), _mm256_set1_epi32(1)), 8);
        // Held to 0..255 in 16-bit lanes: c0..c3 twice in the lower half, c4..c7 in the upper.
        const __m256i c16 = _mm256_min_epi16(_mm256_packus_epi32(c, c), _mm256_set1_epi16(255));
        const __m256i pairs = _mm256_unpacklo_epi16(c16, c16);
        const __m256i cover[2] = {_mm256_unpacklo_epi32(pairs, pairs), _mm256_unpackhi_epi32(pairs, pairs)};
        const __m256i d = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(out));
        const __m256i words[2] = {_mm256_unpacklo_epi8(d, zero), _mm256_unpackhi_epi8(d, zero)};
        __m256i mixed[2];
        for (int i = 0; i < 2; ++i) {
            const __m256i rest = _mm256_sub_epi16(_mm256_set1_epi16(255), cover[i]);
            const __m256i t = _mm256_add_epi16(_mm256_add_epi16(_mm256_mullo_epi16(Source, cover[i]),
                                                                _mm256_mullo_epi16(words[i], rest)),
                                               _mm256_set1_epi16(128));
            mixed[i] = _mm256_mulhi_epu16(t, _mm256_set1_epi16(257));
        }
        _mm256_storeu_si256(reinterpret_cast<__m256i*>(out), _mm256_packus_epi16(mixed[0], mixed[1]));
        return winding;
    }
};
#endif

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
};

// Blends each row of the band onto its surface row, clearing the row's cells and map:
// each touched group by `group`, each run up to the next group by the winding so far.
template <class TGroup>
[[gnu::always_inline]] inline void SweepRows(const TSweep& sweep, const TGroup& group, std::uint32_t pixel)
{
    std::int32_t* cells = sweep.Cells;
    std::uint64_t* touched = sweep.Touched;
    std::uint32_t* out = sweep.Out;
    const std::int64_t width = sweep.Width;
    for (std::int64_t row = 0; row < sweep.Rows;
         ++row, cells += sweep.Stride, touched += sweep.Words, out += sweep.OutStride) {
        std::int32_t winding = 0;
        std::int64_t x = 0;  // the first cell not yet blended
        for (std::int64_t w = 0; w < sweep.Words; ++w) {
            std::uint64_t bits = touched[w];
            if (bits == 0)
                continue;
            touched[w] = 0;
            do {
                const std::int64_t cell = (w * 64 + std::countr_zero(bits)) * kGroup;
                if (x < cell) {
                    // An untouched cell holds at most what the cell before it left over: the
                    // winding the run takes from it on.
                    winding += cells[x];
                    cells[x] = 0;
                    if (winding != 0)
                        BlendSum(out + x, cell - x, winding, pixel);
                }
                if (cell + kGroup <= sweep.Reach)
                    winding = group(out + cell, cells + cell, winding);
                else
                    winding = BlendGroup(out + cell, cells + cell, width - cell, winding, pixel);
                x = cell + kGroup;
                bits &= bits - 1;
            } while (bits != 0);
        }
        if (x < width) {
            winding += cells[x];
            cells[x] = 0;
            if (winding != 0)
                BlendSum(out + x, width - x, winding, pixel);
        }
        cells[width] = 0;
    }
}

#ifdef TORVANE_COVERAGE_AVX2
__attribute__((target("avx2"))) void SweepRowsAvx2(const TSweep& sweep, std::uint32_t pixel)
{
    SweepRows(sweep, TGroupAvx2(pixel), pixel);
}
#endif

void SweepRowsBaseline(const TSweep& sweep, std::uint32_t pixel)
{
#ifdef TORVANE_COVERAGE_SSE2
    SweepRows(sweep, TGroupSse2(pixel), pixel);
#else
    SweepRows(sweep, TGroupPlain(pixel), pixel);
#endif
}

// The sweep for this processor: groups of eight in one step where it has 256-bit lanes.
void SweepRows(const TSweep& sweep, std::uint32_t pixel)
{
#ifdef TORVANE_COVERAGE_AVX2
    static const bool avx2 = __builtin_cpu_supports("avx2");
    if (avx2)
        return SweepRowsAvx2(sweep, pixel);
#endif
    SweepRowsBaseline(sweep, pixel);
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
[[gnu::always_inline]] inline void AddEdges(TCellBand& band, const std::vector<TEdge>& edges, std::int64_t bandTop)
{
    const std::int64_t top = bandTop * 64, bottom = (bandTop + band.Rows()) * 64;
    for (const TEdge& e : edges)
        if (e.Y1 > top && e.Y0 < bottom)
            AddEdge(band, e, bandTop);
}

}  // namespace

void RasterCoverage(const TRasterTarget& target, const TCoverageShape& shape, std::uint32_t pixel)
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
    for (std::int64_t bandTop = row0; bandTop < row1; bandTop += bandRows) {
        const std::int64_t rows = std::min(bandRows, row1 - bandTop);
        band.Reset(right - left, rows);
        AddEdges(band, edges, bandTop);
        const TBandRow r = band.Row(0);
        SweepRows({r.Cells, r.Touched, target.At(left, bandTop), rows, r.Width, band.Stride(), band.Words(),
                   target.StrideWords, target.Clip.Right - left},
                  pixel);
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
        AddEdges(band, edges, bandTop);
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
