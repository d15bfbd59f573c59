// A box the caller paints over: the canvas hands it to the rasteriser in the surface's
// own pixels (its origin, scale and clip taken into account), so that pies drawn with it
// and then painted over wholly leave the same picture as without it, and no pixel
// outside the box differs even before it is painted over.
#include <gtest/gtest.h>

#include <cstdint>
#include <ostream>
#include <string>
#include <vector>

#include "tests/case_name.h"
#include "tests/host_graphics/canvas_fixture.h"

namespace torvane {

namespace {

struct TPaintedOverCase {
    const char* Name;
    double Scale;
    TPoint Origin;
    bool Clipped;
};

void PrintTo(const TPaintedOverCase& c, std::ostream* os)
{
    *os << c.Name << " at scale " << c.Scale << ", origin (" << c.Origin.X << ", " << c.Origin.Y << ")"
        << (c.Clipped ? ", clipped" : "");
}

constexpr TRect kBox{30, 24, 50, 44};  // inside the disc of radius 20 around (40, 34)

// Three pies around (40, 34), with the box painted over by PaintedOver or not; then the
// disc over the box, when `disc`.
std::vector<std::uint32_t> Drawn(const TPaintedOverCase& c, bool paintedOver, bool disc)
{
    TPictureCanvas p(84, 70, c.Scale);
    p.Bitmap.SetAntialiased(true);
    TCanvas& canvas = p.Canvas;
    canvas.SetSurface(&p.Bitmap, c.Origin, c.Clipped ? std::optional<TRect>(TRect{5, 8, 60, 40}) : std::nullopt);
    if (paintedOver)
        canvas.SetPaintedOver(kBox);
    const TColor colours[] = {clLime, clYellow, clRed};
    const TPoint rays[] = {{10, 60}, {40, 2}, {75, 20}, {70, 60}};
    for (int i = 0; i < 3; ++i) {
        canvas.Brush().SetColor(colours[i]);
        canvas.Pen().SetColor(colours[i]);
        canvas.Pie(6, 0, 75, 69, rays[i + 1].X, rays[i + 1].Y, rays[i].X, rays[i].Y);
    }
    canvas.SetPaintedOver(std::nullopt);
    if (disc) {
        canvas.Brush().SetColor(clWhite);
        canvas.Pen().SetColor(clWhite);
        canvas.Ellipse(20, 14, 61, 54);
    }
    std::vector<std::uint32_t> words;
    for (int y = 0; y < p.Bitmap.Height(); ++y)
        for (int x = 0; x < p.Bitmap.Width(); ++x)
            words.push_back(p.Bitmap.PixelWord(x, y));
    return words;
}

class PaintedOver : public ::testing::TestWithParam<TPaintedOverCase> {};

TEST_P(PaintedOver, LeavesThePictureOnceTheBoxIsPaintedOver)
{
    EXPECT_EQ(Drawn(GetParam(), true, true), Drawn(GetParam(), false, true));
}

TEST_P(PaintedOver, ChangesNoPixelOutsideTheBox)
{
    const TPaintedOverCase& c = GetParam();
    const std::vector<std::uint32_t> with = Drawn(c, true, false), without = Drawn(c, false, false);
    const int width = DeviceLength(84, c.Scale);
    // The box's device pixels, where the canvas's (0, 0) lies at the origin.
    const auto edge = [&](int v, int origin) { return DeviceEdge(v + origin, c.Scale); };
    const TRect box{static_cast<int>(edge(kBox.Left, c.Origin.X)), static_cast<int>(edge(kBox.Top, c.Origin.Y)),
                    static_cast<int>(edge(kBox.Right, c.Origin.X)), static_cast<int>(edge(kBox.Bottom, c.Origin.Y))};
    int outside = 0, inside = 0;
    for (std::size_t i = 0; i < with.size(); ++i) {
        const int x = static_cast<int>(i) % width, y = static_cast<int>(i) / width;
        const bool in = x >= box.Left && x < box.Right && y >= box.Top && y < box.Bottom;
        (in ? inside : outside) += with[i] != without[i];
    }
    EXPECT_EQ(outside, 0);
    EXPECT_GT(inside, 0);  // the pies' radii through the box were left out
}

// clang-format off
const TPaintedOverCase kCases[] = {
    {"Plain",   1,   {0, 0}, false},
    {"Plain",   2,   {0, 0}, false},
    {"Moved",   1.5, {3, 5}, false},
    {"Moved",   4,   {3, 5}, false},
    {"Clipped", 2.5, {2, 1}, true},
};
// clang-format on

INSTANTIATE_TEST_SUITE_P(Pies, PaintedOver, ::testing::ValuesIn(kCases), [](const auto& info) {
    return case_name::Of(std::string(info.param.Name) + " x" + case_name::OfNumber(info.param.Scale));
});

}  // namespace

}  // namespace torvane
