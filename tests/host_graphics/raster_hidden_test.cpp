// A hidden box (pixels the caller paints over wholly before they are shown) lets the
// coverage rasteriser leave out the work inside it, but never changes a pixel outside it:
// each shape is drawn with and without the box, and the two pictures must agree
// everywhere but inside the box.
#include <gtest/gtest.h>

#include <cstdint>
#include <ostream>
#include <string>
#include <vector>

#include "torvane/host/graphics/raster_coverage.h"

namespace torvane {

namespace {

constexpr int kWidth = 700;
constexpr int kHeight = 560;
constexpr std::uint32_t kBackground = 0x00336699;
constexpr std::uint32_t kInk = 0x00F0C010;

struct THiddenCase {
    const char* Name;
    void (*Build)(TCoverageShape& shape);
    TRect Hidden;
    TRect Clip;
    bool LeavesPixels;  // some of the shape's pixels lie in the box
};

void PrintTo(const THiddenCase& c, std::ostream* os)
{
    *os << c.Name << ", hidden (" << c.Hidden.Left << ", " << c.Hidden.Top << ", " << c.Hidden.Right << ", "
        << c.Hidden.Bottom << "), clip (" << c.Clip.Left << ", " << c.Clip.Top << ", " << c.Clip.Right << ", "
        << c.Clip.Bottom << ")";
}

std::vector<std::uint32_t> Drawn(const THiddenCase& c, TRect hidden)
{
    std::vector<std::uint32_t> words(static_cast<std::size_t>(kWidth) * kHeight, kBackground);
    TRasterTarget target;
    target.Bits = words.data();
    target.StrideWords = kWidth;
    target.Clip = c.Clip;
    TCoverageShape shape;
    c.Build(shape);
    RasterCoverage(target, shape, kInk, hidden);
    return words;
}

class HiddenBoxTest : public ::testing::TestWithParam<THiddenCase> {};

TEST_P(HiddenBoxTest, ChangesNoPixelOutsideTheBox)
{
    const THiddenCase& c = GetParam();
    const std::vector<std::uint32_t> plain = Drawn(c, {}), hidden = Drawn(c, c.Hidden);
    int differentInside = 0, reported = 0;
    for (int y = 0; y < kHeight; ++y)
        for (int x = 0; x < kWidth; ++x) {
            const std::size_t i = static_cast<std::size_t>(y) * kWidth + x;
            const bool inside = x >= c.Hidden.Left && x < c.Hidden.Right && y >= c.Hidden.Top && y < c.Hidden.Bottom;
            if (inside)
                differentInside += plain[i] != hidden[i];
            else if (plain[i] != hidden[i] && ++reported <= 10)
                ADD_FAILURE() << "pixel (" << x << ", " << y << "): " << std::hex << hidden[i] << " against "
                              << plain[i];
        }
    // Inside, the long edges' rows are summed at the box's first column instead and the
    // pixels are left undrawn: they differ, which shows the work was left out.
    if (c.LeavesPixels)
        EXPECT_GT(differentInside, 0);
    else
        EXPECT_EQ(differentInside, 0);
}

constexpr TRect kAll{0, 0, kWidth, kHeight};

void Pie(TCoverageShape& s) { s.AddPie({100.3, 60.6, 600.7, 500.1}, {{350.5, 280.35}, {590, 400}, {120, 90}}); }
void WidePie(TCoverageShape& s) { s.AddPie({100.3, 60.6, 600.7, 500.1}, {{350.5, 280.35}, {130, 420}, {580, 420}}); }
void SteepBand(TCoverageShape& s) { s.AddBand({300.5, 10.5}, {340.25, 540.5}, 4); }
void ShallowBand(TCoverageShape& s) { s.AddBand({20.5, 250.5}, {680.5, 310.25}, 4); }
void Triangle(TCoverageShape& s)
{
    const TPointF p[] = {{340.2, 270.9}, {650.6, 40.3}, {610.8, 530.1}};
    s.AddContour(p);
}
// Upright edges on the box's first and last columns' left edges, and one on neither.
void Uprights(TCoverageShape& s)
{
    const TPointF a[] = {{200, 20.5}, {203, 20.5}, {203, 540.5}, {200, 540.5}};
    const TPointF b[] = {{497, 20.5}, {500, 20.5}, {500, 540.5}, {497, 540.5}};
    const TPointF c[] = {{350.5, 20.5}, {351.75, 20.5}, {351.75, 540.5}, {350.5, 540.5}};
    s.AddContour(a);
    s.AddContour(b);
    s.AddContour(c);
}
void Ring(TCoverageShape& s)
{
    s.AddEllipse({100.3, 60.6, 600.7, 500.1});
    s.AddEllipse({180.5, 140.25, 520.5, 420.75}, true);
}

// clang-format off
const THiddenCase kCases[] = {
    {"PieAroundItsCentre",      Pie,         {250, 180, 450, 380}, kAll,                true},
    {"PieWiderThanAHalf",       WidePie,     {250, 180, 450, 380}, kAll,                true},
    {"SteepBandThrough",        SteepBand,   {250, 100, 450, 400}, kAll,                true},
    {"ShallowBandThrough",      ShallowBand, {100, 200, 600, 360}, kAll,                true},
    {"TriangleFromInside",      Triangle,    {300, 200, 500, 400}, kAll,                true},
    {"UprightsOnTheBoxColumns", Uprights,    {200, 100, 500, 450}, kAll,                true},
    {"ClippedLeftAndTop",       Pie,         {250, 180, 450, 380}, {300, 230, 690, 550}, true},
    {"BoxBeyondTheClip",        SteepBand,   {200, 50, 800, 600},  {10, 10, 600, 500},  true},
    {"RingAroundTheBox",        Ring,        {250, 180, 450, 380}, kAll,                false},
    {"FewRowsInTheBox",         SteepBand,   {250, 200, 450, 202}, kAll,                true},
};
// clang-format on

INSTANTIATE_TEST_SUITE_P(Shapes, HiddenBoxTest, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<THiddenCase>& info) {
                             return std::string(info.param.Name);
                         });

}  // namespace

}  // namespace torvane
