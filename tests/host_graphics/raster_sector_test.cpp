// Sectors of ellipse regions at device resolution are filled in runs between the columns
// where the answer can change; the pixels must be those the per-pixel rule gives: a pixel
// centre is inside when its angle from the start ray, counter-clockwise, is less than the
// end ray's (the start ray inside, the end ray outside, equal rays the whole turn).
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <numbers>
#include <ostream>
#include <string>
#include <vector>

#include "torvane/host/graphics/raster.h"

namespace torvane {

namespace {

constexpr int kWidth = 44;
constexpr int kHeight = 32;
constexpr std::uint32_t kInk = 0x00C03010;

struct TSectorCase {
    const char* Name;
    TSectorF Sector;
    TRect Clip;
    bool Ring = true;  // the region has a hole, else it is the whole ellipse
};

void PrintTo(const TSectorCase& c, std::ostream* os)
{
    const TSectorF& s = c.Sector;
    *os << c.Name << ": centre (" << s.Centre.X << ", " << s.Centre.Y << "), start (" << s.Start.X << ", " << s.Start.Y
        << "), end (" << s.End.X << ", " << s.End.Y << ")";
}

std::vector<std::uint32_t> Draw(const TSectorCase& c, const TSectorF* sector)
{
    std::vector<std::uint32_t> words(kWidth * kHeight, 0);
    TRasterTarget target;
    target.Bits = words.data();
    target.StrideWords = kWidth;
    target.Clip = c.Clip;
    const TEllipseF outer{1.25, 0.75, 42.5, 31.0}, inner{9.0, 7.25, 34.75, 24.5};
    RasterEllipseRegion(target, outer, c.Ring ? &inner : nullptr, sector, kInk);
    return words;
}

// The angle of (x, y) on the surface seen from the centre, counter-clockwise (y up), in [0, 2 pi).
double AngleFrom(TPointF centre, double x, double y)
{
    const double a = std::atan2(centre.Y - y, x - centre.X);
    return a < 0 ? a + 2 * std::numbers::pi : a;
}

bool InSector(const TSectorF& s, double x, double y)
{
    if (s.Start.X == s.End.X && s.Start.Y == s.End.Y)
        return true;
    const double start = AngleFrom(s.Centre, s.Start.X, s.Start.Y);
    const auto turn = [&](double a) { return a < start ? a - start + 2 * std::numbers::pi : a - start; };
    return turn(AngleFrom(s.Centre, x, y)) < turn(AngleFrom(s.Centre, s.End.X, s.End.Y));
}

class SectorRunsTest : public ::testing::TestWithParam<TSectorCase> {};

TEST_P(SectorRunsTest, LightThePixelsThePerPixelRuleGives)
{
    const TSectorCase& c = GetParam();
    const std::vector<std::uint32_t> ring = Draw(c, nullptr), sector = Draw(c, &c.Sector);
    int lit = 0;
    for (int y = 0; y < kHeight; ++y)
        for (int x = 0; x < kWidth; ++x) {
            const bool expected = ring[y * kWidth + x] == kInk && InSector(c.Sector, x + 0.5, y + 0.5);
            lit += expected;
            EXPECT_EQ(sector[y * kWidth + x] == kInk, expected) << "pixel (" << x << ", " << y << ")";
        }
    EXPECT_GT(lit, 0);
}

// No pixel centre lies on a centre (its angle would be undefined).
// clang-format off
constexpr TRect kAll{0, 0, kWidth, kHeight};
const TSectorCase kSectors[] = {
    {"Narrow",                {{22, 16}, {40, 9.5}, {31.25, 1}},     kAll},
    {"WiderThanAHalfTurn",    {{22, 16}, {5.5, 29}, {38.5, 29}},     kAll},
    {"HalfTurnOnLevelRays",   {{22, 16}, {40, 16}, {3, 16}},         kAll},
    {"HalfTurnAlongAPixelRow", {{21.75, 15.5}, {40, 15.5}, {3, 15.5}}, kAll, false},
    {"PieNarrow",             {{22, 16}, {40, 9.5}, {31.25, 1}},     kAll, false},
    {"LevelStartRay",         {{21.75, 15.25}, {40, 15.25}, {21.75, 2}}, kAll},
    {"UprightRays",           {{21.75, 15.25}, {21.75, 2}, {21.75, 30}}, kAll},
    {"DiagonalsThroughPixelCentres", {{22, 16}, {36, 2}, {8, 2}},    kAll},
    {"SteepRays",             {{22, 16}, {23, 1}, {21, 31}},         kAll},
    {"WholeTurn",             {{22, 16}, {30, 4}, {30, 4}},          kAll},
    {"CutByTheClip",          {{22, 16}, {40, 9.5}, {5.5, 29}},      {6, 3, 30, 25}},
};
// clang-format on

INSTANTIATE_TEST_SUITE_P(Sectors, SectorRunsTest, ::testing::ValuesIn(kSectors),
                         [](const ::testing::TestParamInfo<TSectorCase>& info) {
                             return std::string(info.param.Name);
                         });

}  // namespace

}  // namespace torvane
