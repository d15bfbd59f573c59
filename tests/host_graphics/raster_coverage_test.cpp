// Antialiased coverage: shapes get the coverage FreeType's grey rasteriser gives the same
// outline (to a level of 255: it rounds its crossings to 1/256 pixel), boxes summed
// directly get exactly its coverage, and blended runs give what BlendPixel gives word by
// word.
#include <gtest/gtest.h>
#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_OUTLINE_H

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <ostream>
#include <string>
#include <vector>

#include "tests/host_graphics/coverage_shape_case.h"
#include "torvane/host/graphics/raster_coverage.h"

namespace torvane {

namespace {

constexpr int kWidth = 40;
constexpr int kHeight = 28;
constexpr std::uint32_t kBackground = 0x00336699;
constexpr std::uint32_t kInk = 0x00F0C010;

// The surface's width: kWidth, or wider for a clip reaching beyond it.
int WidthFor(TRect clip) { return std::max(kWidth, clip.Right); }
int HeightFor(TRect clip) { return std::max(kHeight, clip.Bottom); }

// A surface of at least kWidth x kHeight words, drawn on inside its clip only.
struct TSurface {
    std::vector<std::uint32_t> Words;
    TRasterTarget Target;

    explicit TSurface(std::uint32_t background, TRect clip = {1, 1, kWidth - 1, kHeight - 1})
        : Words(static_cast<std::size_t>(WidthFor(clip) * HeightFor(clip)), background)
    {
        Target.Bits = Words.data();
        Target.StrideWords = WidthFor(clip);
        Target.Clip = clip;
    }
};

// The coverage of each pixel by our rasteriser: white blended over black by coverage c is c.
std::vector<int> OurCoverage(const TCoverageShape& shape, TRect clip)
{
    TSurface surface(0, clip);
    RasterCoverage(surface.Target, shape, 0x00FFFFFF);
    std::vector<int> coverage;
    for (const std::uint32_t w : surface.Words)
        coverage.push_back(static_cast<int>(w & 0xFF));
    return coverage;
}

struct TSpanSink {
    std::vector<int> Coverage;
    int Width = 0;
};

void StoreSpans(int y, int count, const FT_Span* spans, void* user)
{
    auto& sink = *static_cast<TSpanSink*>(user);
    for (int i = 0; i < count; ++i)
        for (int x = spans[i].x; x < spans[i].x + spans[i].len; ++x)
            sink.Coverage[static_cast<std::size_t>(y * sink.Width + x)] = spans[i].coverage;
}

// The same by FreeType's rasteriser, from the outline at 26.6 positions.
std::vector<int> FreeTypeCoverage(const TCoverageShape& shape, TRect clip)
{
    FT_Library library = nullptr;
    EXPECT_EQ(FT_Init_FreeType(&library), 0);
    std::vector<FT_Vector> points;
    for (const TPointF& p : shape.Points())
        points.push_back({std::lround(p.X * 64), std::lround(p.Y * 64)});
    std::vector<char> tags(points.size(), FT_CURVE_TAG_ON);
    std::vector<short> ends;
    for (const std::size_t end : shape.ContourEnds())
        ends.push_back(static_cast<short>(end - 1));
    FT_Outline outline{};
    outline.n_points = static_cast<short>(points.size());
    outline.n_contours = static_cast<short>(ends.size());
    outline.points = points.data();
    outline.tags = tags.data();
    outline.contours = ends.data();
    TSpanSink sink{std::vector<int>(static_cast<std::size_t>(WidthFor(clip) * HeightFor(clip)), 0), WidthFor(clip)};
    FT_Raster_Params params{};
    params.source = &outline;
    params.flags = FT_RASTER_FLAG_AA | FT_RASTER_FLAG_DIRECT | FT_RASTER_FLAG_CLIP;
    params.gray_spans = StoreSpans;
    params.user = &sink;
    params.clip_box = {clip.Left, clip.Top, clip.Right, clip.Bottom};
    FT_Outline_Render(library, &outline, &params);
    FT_Done_FreeType(library);
    return sink.Coverage;
}

class CoverageShapeTest : public ::testing::TestWithParam<TShapeCase> {};

TEST_P(CoverageShapeTest, IsTheCoverageFreeTypeGivesTheOutline)
{
    TCoverageShape shape;
    GetParam().Build(shape);
    const std::vector<int> ours = OurCoverage(shape, GetParam().Clip);
    const std::vector<int> theirs = FreeTypeCoverage(shape, GetParam().Clip);
    const int width = WidthFor(GetParam().Clip), height = HeightFor(GetParam().Clip);
    int covered = 0;
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            const int a = ours[y * width + x], b = theirs[y * width + x];
            covered += b > 0;
            EXPECT_LE(std::abs(a - b), 1) << "pixel (" << x << ", " << y << "): " << a << " against " << b;
        }
    EXPECT_GT(covered, 0);
}

constexpr TRect kAll{0, 0, kWidth, kHeight};
constexpr TRect kInner{3, 2, 31, 21};
// Wide enough that the rasteriser's cells take the rows in several bands.
constexpr TRect kWide{0, 0, 1500, 520};

// clang-format off
const TShapeCase kShapes[] = {
    {"Disc",            [](TCoverageShape& s) { s.AddEllipse({2.3, 1.6, 37.4, 26.2}); },                      kAll},
    {"Ring",            [](TCoverageShape& s) { s.AddEllipse({2.3, 1.6, 37.4, 26.2}); s.AddEllipse({8.1, 6.7, 31.9, 21.3}, true); }, kAll},
    {"Pie",             [](TCoverageShape& s) { s.AddPie({2.3, 1.6, 37.4, 26.2}, {{19.85, 13.9}, {36, 20}, {5, 3}}); }, kAll},
    {"RingSector",      [](TCoverageShape& s) { s.AddRingSector({2.3, 1.6, 37.4, 26.2}, {6, 5, 33.5, 22.75}, {{19.85, 13.9}, {3, 20}, {36, 20}}); }, kAll},
    {"SteepBand",       [](TCoverageShape& s) { s.AddBand({5.5, 2.5}, {9.25, 25.5}, 2.5); },                 kAll},
    {"ShallowBand",     [](TCoverageShape& s) { s.AddBand({1.5, 20.5}, {38.5, 16.25}, 1.25); },              kAll},
    {"Diagonal",        [](TCoverageShape& s) { s.AddBand({2, 2}, {26, 26}, 3); },                            kAll},
    {"ThinSliver",      [](TCoverageShape& s) { s.AddBand({3.1, 5.3}, {35.7, 7.9}, 0.2); },                  kAll},
    {"OverlappingBands",[](TCoverageShape& s) { s.AddBand({2.5, 4.5}, {36.5, 24.5}, 3); s.AddBand({2.5, 24.5}, {36.5, 4.5}, 3); }, kAll},
    {"Triangle",        [](TCoverageShape& s) { const TPointF p[] = {{4.2, 24.9}, {20.6, 1.3}, {35.8, 20.1}}; s.AddContour(p); }, kAll},
    {"ClippedRing",     [](TCoverageShape& s) { s.AddEllipse({2.3, 1.6, 37.4, 26.2}); s.AddEllipse({8.1, 6.7, 31.9, 21.3}, true); }, kInner},
    {"ClippedShallowBand",[](TCoverageShape& s) { s.AddBand({1.5, 20.5}, {38.5, 12.25}, 1.25); },          kInner},
    {"BeyondTheSurface",[](TCoverageShape& s) { s.AddEllipse({-20.5, -12.25, 30.5, 20.75}); },               kAll},
    {"LargeRingInBands",[](TCoverageShape& s) { s.AddEllipse({3.3, 2.6, 1496.7, 517.1}); s.AddEllipse({400.2, 100.9, 1100.6, 420.35}, true); }, kWide},
    {"LongShallowBand", [](TCoverageShape& s) { s.AddBand({2.5, 300.5}, {1497.5, 290.25}, 1.75); },          kWide},
};
// clang-format on

INSTANTIATE_TEST_SUITE_P(Shapes, CoverageShapeTest, ::testing::ValuesIn(kShapes),
                         [](const ::testing::TestParamInfo<TShapeCase>& info) { return std::string(info.param.Name); });

// A shape reaching far beyond the surface on both sides (beyond what FreeType's
// fixed-point sums hold): its edges outside the clip still count for the pixels inside.
TEST(CoverageShape, EdgesFarOutsideTheClipStillCount)
{
    TCoverageShape shape;
    const TPointF slanted[] = {{-1e6, 8.25}, {1e6, 12.25}, {1e6, 1e6}, {-1e6, 1e6}};
    shape.AddContour(slanted);
    const TRect clip{3, 2, 31, 21};
    const std::vector<int> coverage = OurCoverage(shape, clip);
    for (int y = clip.Top; y < clip.Bottom; ++y)
        for (int x = clip.Left; x < clip.Right; ++x) {
            // The top edge lies at 10.25 + x / 500000 across the surface: three quarters of row 10.
            const int c = coverage[y * kWidth + x];
            if (y == 10)
                EXPECT_NEAR(c, 191, 2) << "pixel (" << x << ", " << y << ")";
            else
                EXPECT_EQ(c, y < 10 ? 0 : 255) << "pixel (" << x << ", " << y << ")";
        }
}

// Contours laid over each other sum their windings far past one: every pixel a single
// one covers well takes the colour whole, in the groups an edge touched as in the runs
// between (a colour of middle channels, which a winding read as negative would spoil).
TEST(CoverageShape, ManyContoursOverEachOtherCoverWholly)
{
    TCoverageShape one, many;
    one.AddEllipse({2.3, 1.6, 37.4, 26.2});
    for (int i = 0; i < 300; ++i)
        many.AddEllipse({2.3, 1.6, 37.4, 26.2});
    const TRect all{0, 0, kWidth, kHeight};
    const std::vector<int> coverage = OurCoverage(one, all);
    TSurface surface(kBackground, all);
    RasterCoverage(surface.Target, many, kInk);
    int checked = 0;
    for (std::size_t i = 0; i < coverage.size(); ++i)
        if (coverage[i] >= 16) {
            ++checked;
            EXPECT_EQ(surface.Words[i], kInk) << "pixel (" << i % kWidth << ", " << i / kWidth << ")";
        }
    EXPECT_GT(checked, 500);
}

struct TBoxCase {
    const char* Name;
    TBoxF Box;
};

void PrintTo(const TBoxCase& c, std::ostream* os)
{
    *os << c.Name << " (" << c.Box.Left << ", " << c.Box.Top << ") - (" << c.Box.Right << ", " << c.Box.Bottom << ")";
}

class CoverageBoxTest : public ::testing::TestWithParam<TBoxCase> {};

TEST_P(CoverageBoxTest, IsTheCoverageFreeTypeGivesTheRectangle)
{
    const TBoxF& b = GetParam().Box;
    const TRect clip{1, 1, 11, 7};
    TSurface direct(0, clip);
    RasterCoverageBox(direct.Target, b, 0x00FFFFFF);
    TCoverageShape shape;
    const TPointF corners[4] = {{b.Left, b.Top}, {b.Right, b.Top}, {b.Right, b.Bottom}, {b.Left, b.Bottom}};
    shape.AddContour(corners);
    const std::vector<int> theirs = FreeTypeCoverage(shape, clip);
    for (int y = 0; y < kHeight; ++y)
        for (int x = 0; x < kWidth; ++x)
            EXPECT_EQ(static_cast<int>(direct.Words[y * kWidth + x] & 0xFF), theirs[y * kWidth + x])
                << "pixel (" << x << ", " << y << ")";
}

// clang-format off
const TBoxCase kBoxes[] = {
    {"WholePixels",          {2, 1, 6, 3}},
    {"FractionalEdges",      {1.3, 1.7, 8.6, 4.2}},
    {"InsideOnePixel",       {3.25, 2.25, 3.75, 2.5}},
    {"OneColumnAcross",      {4.1, 1.5, 4.9, 6.5}},
    {"TwoColumns",           {4.5, 1.5, 5.75, 6.5}},
    {"QuarterScaleLine",     {0.625, 1.875, 10.625, 3.125}},
    {"CutByTheClipTopLeft",  {-2.5, -1.3, 3.4, 2.6}},
    {"CutByTheClipBotRight", {8.5, 5.5, 20.2, 9.9}},
    {"OutsideTheClip",       {0.1, 0.2, 0.9, 0.8}},
    {"SixtyFourthsApart",    {2.5, 3.5, 2.515625, 3.53125}},
};
// clang-format on

INSTANTIATE_TEST_SUITE_P(Boxes, CoverageBoxTest, ::testing::ValuesIn(kBoxes),
                         [](const ::testing::TestParamInfo<TBoxCase>& info) { return std::string(info.param.Name); });

// White over black shows each pixel's coverage; the same shape over a colour must be that
// colour blended by BlendPixel with that coverage, in wholly covered runs and edge pixels.
TEST(CoverageBlend, BlendsEachPixelAsBlendPixelDoes)
{
    TCoverageShape shape;
    shape.AddEllipse({0.4, 0.6, 11.3, 7.7});
    shape.AddEllipse({3.2, 2.9, 7.6, 5.1}, true);
    const TRect all{0, 0, kWidth, kHeight};
    TSurface coverage(0, all), blended(kBackground, all);
    RasterCoverage(coverage.Target, shape, 0x00FFFFFF);
    RasterCoverage(blended.Target, shape, kInk);
    int partial = 0;
    for (std::size_t i = 0; i < coverage.Words.size(); ++i) {
        const unsigned c = coverage.Words[i] & 0xFF;
        partial += c > 0 && c < 255;
        std::uint32_t expected = kBackground;
        BlendPixel(&expected, kInk, c);
        EXPECT_EQ(blended.Words[i], expected) << "word " << i << ", coverage " << c;
    }
    EXPECT_GT(partial, 20);
}

// Every channel value over every other at every coverage, each channel of the word on its
// own (alpha, red, green and blue differ, so that a lane mixed into its neighbour shows).
// The alpha byte is a channel like the others: premultiplied source over.
TEST(CoverageBlend, BlendPixelRoundsEveryChannelMix)
{
    for (unsigned c = 0; c < 256; ++c)
        for (unsigned s = 0; s < 256; ++s)
            for (unsigned b = 0; b < 256; ++b) {
                const unsigned s2 = s ^ 0x5A, s3 = 255 - s, s4 = (s * 7) & 0xFF;
                const unsigned b2 = 255 - b, b3 = b ^ 0xA5, b4 = b ^ 0x3C;
                std::uint32_t word = (b4 << 24) | (b << 16) | (b2 << 8) | b3;
                BlendPixel(&word, (s4 << 24) | (s << 16) | (s2 << 8) | s3, c);
                const auto mix = [c](unsigned x, unsigned y) { return (x * c + y * (255 - c) + 127) / 255; };
                const std::uint32_t expected =
                    (mix(s4, b4) << 24) | (mix(s, b) << 16) | (mix(s2, b2) << 8) | mix(s3, b3);
                if (word != expected)
                    FAIL() << "coverage " << c << ", colour " << s << " over " << b << ": " << std::hex << word
                           << " against " << expected;
            }
}

}  // namespace

}  // namespace torvane
