// The winding areas the coverage rasteriser sums, exactly: the same rules walked plainly,
// edge by edge, row by row and column by column over the clip in one band, must leave
// every pixel the same sum, whatever path the rasteriser takes an edge by (steep or flat,
// to the right or left, down or up, within its band or cut by it, in one band of rows or
// several), and whatever cells it marks for its sweep.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include "tests/case_name.h"
#include "tests/host_graphics/coverage_shape_case.h"
#include "torvane/host/graphics/raster_coverage.h"

namespace torvane {

namespace {

constexpr int kBits = 16;  // positions across in 1/65536 pixel

// A position in 1/64 pixel, as FreeType takes it: held far inside the range, NaN at 0.
std::int64_t Snap(double v) { return v == v ? std::llrint(std::clamp(v, -4.0e6, 4.0e6) * 64) : 0; }

// One row's piece of an edge from xa to xb across (from the clip's left edge), `dy` 1/64
// pixel down it, signed as the contour runs, into the row's cells (a cell past the last):
// to each cell the area right of the piece there, to the next the rest of its height.
void AddPiece(std::int64_t* cells, std::int64_t width, std::int64_t xa, std::int64_t xb, std::int64_t dy)
{
    const std::int64_t lo = std::min(xa, xb), hi = std::max(xa, xb), height = dy * 1024;
    const auto add = [cells](std::int64_t cell, std::int64_t h, std::int64_t area) {
        cells[cell] += area;
        cells[cell + 1] += h - area;
    };
    if (hi <= 0)  // left of the clip: its height comes in at the first pixel
        return add(0, height, height);
    if (lo >= width << kBits)  // right of it: nothing
        return;
    const std::int64_t first = lo >> kBits, last = lo == hi ? first : (hi - 1) >> kBits;
    if (first == last) {  // the area right of the piece's middle
        const std::int64_t across = lo + hi - 2 * (first << kBits);
        return add(first, height, height - ((height * across) >> (kBits + 1)));
    }
    // Each column's part of the height, cut where the piece crosses its edges, the height
    // up to an edge taken toward zero; a column crossed wholly gets half its part as area.
    const auto upTo = [&](std::int64_t edge) { return height * (edge - lo) / (hi - lo); };
    const std::int64_t start = std::max<std::int64_t>(first + 1, 0);
    std::int64_t before = upTo(start << kBits);
    if (first < 0)
        add(0, before, before);
    else
        add(first, before, (before * ((start << kBits) - lo)) >> (kBits + 1));
    for (std::int64_t c = start; c < std::min(last, width); ++c) {
        const std::int64_t h = upTo((c + 1) << kBits) - before;
        cells[c] += h >> 1;
        cells[c + 1] += h - (h >> 1);
        before += h;
    }
    if (last < width) {
        const std::int64_t h = height - before;
        add(last, h, h - ((h * (hi - (last << kBits))) >> (kBits + 1)));
    }
}

// The winding of each pixel of the clip by the plain walk: an edge crosses each row edge
// at the nearest 1/65536 pixel to the line through its snapped ends.
std::vector<std::int64_t> PlainWinding(const TCoverageShape& shape, const TRect& clip)
{
    const std::int64_t width = clip.Width(), height = clip.Height();
    std::vector<std::int64_t> cells(static_cast<std::size_t>((width + 1) * height), 0);
    const std::vector<TPointF>& points = shape.Points();
    std::size_t begin = 0;
    for (const std::size_t end : shape.ContourEnds()) {
        for (std::size_t i = begin, j = end - 1; i < end; j = i++) {
            std::int64_t x0 = Snap(points[j].X), y0 = Snap(points[j].Y);
            std::int64_t x1 = Snap(points[i].X), y1 = Snap(points[i].Y);
            if (y0 == y1)
                continue;
            const std::int64_t sign = y0 < y1 ? 1 : -1;
            if (y0 > y1) {
                std::swap(x0, x1);
                std::swap(y0, y1);
            }
            x0 = (x0 - clip.Left * 64) << (kBits - 6);
            x1 = (x1 - clip.Left * 64) << (kBits - 6);
            const double slope = static_cast<double>(x1 - x0) / static_cast<double>(y1 - y0);
            const auto crossing = [&](std::int64_t y) {
                return y == y0 ? x0 : y == y1 ? x1 : x0 + std::llrint(static_cast<double>(y - y0) * slope);
            };
            const std::int64_t bottom = std::min<std::int64_t>(y1, clip.Bottom * 64);
            for (std::int64_t y = std::max<std::int64_t>(y0, clip.Top * 64); y < bottom;) {
                const std::int64_t next = std::min((y | 63) + 1, bottom);
                std::int64_t* row = cells.data() + ((y >> 6) - clip.Top) * (width + 1);
                AddPiece(row, width, crossing(y), crossing(next), (next - y) * sign);
                y = next;
            }
        }
        begin = end;
    }
    std::vector<std::int64_t> winding;
    for (std::int64_t y = 0; y < height; ++y) {
        std::int64_t sum = 0;
        for (std::int64_t x = 0; x < width; ++x)
            winding.push_back(sum += cells[static_cast<std::size_t>(y * (width + 1) + x)]);
    }
    return winding;
}

class CoverageWindingTest : public ::testing::TestWithParam<TShapeCase> {};

TEST_P(CoverageWindingTest, IsThePlainWalksWindingInEveryPixel)
{
    TCoverageShape shape;
    GetParam().Build(shape);
    const TRect clip = GetParam().Clip;
    const std::vector<std::int32_t> ours = CoverageWinding(shape, clip);
    const std::vector<std::int64_t> plain = PlainWinding(shape, clip);
    ASSERT_EQ(ours.size(), plain.size());
    int differ = 0, covered = 0;
    for (std::size_t i = 0; i < plain.size(); ++i) {
        covered += plain[i] != 0;
        if (ours[i] != plain[i] && ++differ <= 5)
            ADD_FAILURE() << "pixel (" << clip.Left + static_cast<int>(i) % clip.Width() << ", "
                          << clip.Top + static_cast<int>(i) / clip.Width() << "): " << ours[i] << " against "
                          << plain[i];
    }
    EXPECT_EQ(differ, 0);
    EXPECT_GT(covered, 0);
}

// A fan of bands about a centre, every direction and both windings of edge, from steep to
// flat: tilted by `turn` so that no band lies level or upright.
void Fan(TCoverageShape& s, TPointF centre, double from, double to, int bands, double width)
{
    for (int i = 0; i < bands; ++i) {
        const double a = 0.137 + i * 6.283185307179586 / bands;
        s.AddBand({centre.X + from * std::cos(a), centre.Y + from * std::sin(a)},
                  {centre.X + to * std::cos(a), centre.Y + to * std::sin(a)}, width);
    }
}

// clang-format off
const TShapeCase kWindings[] = {
    // Steep and flat edges both ways in one band of rows.
    {"Ring",              [](TCoverageShape& s) { s.AddEllipse({2.3, 1.6, 37.4, 26.2}); s.AddEllipse({8.1, 6.7, 31.9, 21.3}, true); }, {0, 0, 40, 28}},
    {"FanOfBands",        [](TCoverageShape& s) { Fan(s, {60.4, 45.3}, 6, 44, 37, 1.7); },                         {0, 0, 121, 91}},
    // Pieces across one column edge, two, and many, left and right, down and up.
    {"ShallowBands",      [](TCoverageShape& s) { s.AddBand({1.5, 3.5}, {118.5, 12.25}, 2.5); s.AddBand({118.2, 20.1}, {1.7, 33.6}, 1.25); s.AddBand({3.3, 40.7}, {60.9, 58.2}, 3); }, {0, 0, 121, 61}},
    // A flat edge alone in its rows at its right end: no other edge marks the cells there.
    {"FlatWedge",         [](TCoverageShape& s) { const TPointF p[] = {{1.2, 1.3}, {118.7, 5.6}, {118.7, 9.1}}; s.AddContour(p); }, {0, 0, 121, 11}},
    // Vertical edges and corners on whole pixels, on column edges and the clip's right edge.
    {"OnColumnEdges",     [](TCoverageShape& s) { const TPointF p[] = {{3, 2}, {15, 2}, {15, 9}, {21, 9}, {21, 30}, {8, 30}, {8, 17}, {3, 17}}; s.AddContour(p); }, {0, 0, 21, 32}},
    // Rows in several bands; the clip cutting the shape on every side.
    {"LargeRingInBands",  [](TCoverageShape& s) { s.AddEllipse({3.3, 2.6, 1496.7, 517.1}); s.AddEllipse({400.2, 100.9, 1100.6, 420.35}, true); }, {0, 0, 1500, 520}},
    {"FanInBandsClipped", [](TCoverageShape& s) { Fan(s, {700.5, 260.25}, 30, 900, 23, 9.5); },                    {37, 11, 1433, 509}},
    {"ClippedRing",       [](TCoverageShape& s) { s.AddEllipse({2.3, 1.6, 37.4, 26.2}); s.AddEllipse({8.1, 6.7, 31.9, 21.3}, true); }, {3, 2, 31, 21}},
    // Edges far outside the clip, as a shape much larger than the surface has.
    {"FarOutside",        [](TCoverageShape& s) { const TPointF p[] = {{-1e6, 8.25}, {1e6, 12.25}, {3e5, 1e6}, {-1e6, 7e5}}; s.AddContour(p); }, {3, 2, 31, 21}},
    // Within one pixel, and a sliver thinner than a pixel over many rows.
    {"InsideOnePixel",    [](TCoverageShape& s) { const TPointF p[] = {{5.1, 4.2}, {5.9, 4.4}, {5.3, 4.95}}; s.AddContour(p); }, {0, 0, 12, 9}},
    {"SteepSliver",       [](TCoverageShape& s) { s.AddBand({5.3, 1.1}, {7.9, 62.7}, 0.15); },                  {0, 0, 12, 64}},
};
// clang-format on

INSTANTIATE_TEST_SUITE_P(Shapes, CoverageWindingTest, ::testing::ValuesIn(kWindings),
                         [](const ::testing::TestParamInfo<TShapeCase>& info) {
                             return case_name::Of(info.param.Name);
                         });

}  // namespace

}  // namespace torvane
