// Antialiased ellipses and pies whose pen and brush share a colour (a dial's bands, its
// inner disc) leave out the outline's ring, which lies inside the fill: they must still
// cover what the same shapes cover with the pen and brush in two colours.
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "tests/host_graphics/canvas_fixture.h"

namespace torvane {

namespace {

struct TOneColourCase {
    const char* Name;
    double Scale;
    void (*Draw)(TCanvas& canvas);
};

void PrintTo(const TOneColourCase& c, std::ostream* os) { *os << c.Name << " at scale " << c.Scale; }

// Each pixel's coverage, read from the green channel: the pen (and both brushes) have
// none, the white background all of it.
std::vector<double> Coverage(const TOneColourCase& c, TColor brush)
{
    TPictureCanvas p(24, 20, c.Scale);
    p.Bitmap.SetAntialiased(true);
    p.Canvas.Brush().SetColor(brush);
    c.Draw(p.Canvas);
    std::vector<double> coverage;
    for (int y = 0; y < p.Bitmap.Height(); ++y)
        for (int x = 0; x < p.Bitmap.Width(); ++x)
            coverage.push_back(1 - ((p.At(x, y) >> 8) & 0xFF) / 255.0);
    return coverage;
}

class OneColourShapes : public ::testing::TestWithParam<TOneColourCase> {};

// With a brush one step away from the pen the shape takes the two-colour path: the fill,
// then the outline blended over it. In one colour the outline's ring, which lies inside
// the fill, is left out: where the two-colour shape shows 1 - (1 - a)(1 - b), the fill's
// coverage a and the ring's b <= a, the one shows a, between half of it and all of it.
TEST_P(OneColourShapes, CoverThePixelsOfTheTwoColourShape)
{
    static_assert(kPenColor == clRed);
    const std::vector<double> one = Coverage(GetParam(), kPenColor), two = Coverage(GetParam(), kPenColor ^ 1);
    const int width = DeviceLength(24, GetParam().Scale);
    constexpr double kSliver = 3 / 255.0;  // where outlines meet at 1/64 pixel corners
    int covered = 0;
    for (std::size_t i = 0; i < one.size(); ++i) {
        covered += one[i] > 0;
        EXPECT_LE(one[i], two[i] + kSliver) << "pixel (" << i % width << ", " << i / width << ")";
        EXPECT_GE(one[i], two[i] / 2 - kSliver)
            << "pixel (" << i % width << ", " << i / width << "): " << one[i] << " against " << two[i];
    }
    EXPECT_GT(covered, 50);
}

void QuarterPie(TCanvas& c) { c.Pie(1, 1, 23, 19, 23, 10, 12, 0); }
void WidePie(TCanvas& c) { c.Pie(2, 1, 22, 19, 3, 17, 21, 17); }
void Disc(TCanvas& c) { c.Ellipse(2, 2, 21, 18); }
void Triangle(TCanvas& c)
{
    const TPoint points[] = {{2, 17}, {12, 2}, {21, 14}};
    c.Polygon(points);
}

// clang-format off
const TOneColourCase kCases[] = {
    {"QuarterPie",     1,    QuarterPie}, {"QuarterPie",     2.5, QuarterPie}, {"QuarterPie",     4, QuarterPie},
    {"WidePie",        1,    WidePie},    {"WidePie",        3,   WidePie},
    {"Disc",           1,    Disc},       {"Disc",           2.5, Disc},
    {"Triangle",       1,    Triangle},   {"Triangle",       1.75, Triangle},
};
// clang-format on

INSTANTIATE_TEST_SUITE_P(Shapes, OneColourShapes, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<TOneColourCase>& info) {
                             return std::string(info.param.Name) + "AtScale" +
                                    std::to_string(static_cast<int>(info.param.Scale * 100));
                         });

}  // namespace

}  // namespace torvane
