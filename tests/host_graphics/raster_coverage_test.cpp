// Antialiased coverage: boxes summed directly give what FreeType's rasteriser gives the same
// rectangle, and blended runs give what BlendPixel gives word by word.
#include <gtest/gtest.h>

#include <cstdint>
#include <ostream>
#include <string>
#include <vector>

#include "torvane/host/graphics/raster_coverage.h"

namespace torvane {

namespace {

constexpr int kWidth = 12;
constexpr int kHeight = 8;
constexpr std::uint32_t kBackground = 0x00336699;
constexpr std::uint32_t kInk = 0x00F0C010;

// A surface of kWidth x kHeight words, drawn on inside its clip only.
struct TSurface {
    std::vector<std::uint32_t> Words;
    TRasterTarget Target;

    explicit TSurface(std::uint32_t background, TRect clip = {1, 1, kWidth - 1, kHeight - 1})
        : Words(kWidth * kHeight, background)
    {
        Target.Bits = Words.data();
        Target.StrideWords = kWidth;
        Target.Clip = clip;
    }
};

struct TBoxCase {
    const char* Name;
    TBoxF Box;
};

void PrintTo(const TBoxCase& c, std::ostream* os)
{
    *os << c.Name << " (" << c.Box.Left << ", " << c.Box.Top << ") - (" << c.Box.Right << ", " << c.Box.Bottom << ")";
}

class CoverageBoxTest : public ::testing::TestWithParam<TBoxCase> {};

TEST_P(CoverageBoxTest, GivesTheRasterisersCoverageOfTheRectangle)
{
    const TBoxF& b = GetParam().Box;
    TSurface direct(kBackground), outlined(kBackground);
    RasterCoverageBox(direct.Target, b, kInk);
    TCoverageShape shape;
    const TPointF corners[4] = {{b.Left, b.Top}, {b.Right, b.Top}, {b.Right, b.Bottom}, {b.Left, b.Bottom}};
    shape.AddContour(corners);
    RasterCoverage(outlined.Target, shape, kInk);
    for (int y = 0; y < kHeight; ++y)
        for (int x = 0; x < kWidth; ++x)
            EXPECT_EQ(direct.Words[y * kWidth + x], outlined.Words[y * kWidth + x])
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
    const TEllipseF disc{0.4, 0.6, 11.3, 7.7};
    shape.AddEllipse(disc);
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

}  // namespace

}  // namespace torvane
