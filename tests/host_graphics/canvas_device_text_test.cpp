// Text at a device scale is set by the device font's own advances: the picture is the
// string drawn by the font at the device size on a scale-1 canvas, glyph for glyph and
// gap for gap, with the string starting where the classic text starts.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <ostream>
#include <set>
#include <string>
#include <utility>

#include "tests/case_name.h"
#include "tests/host_graphics/canvas_fixture.h"

namespace torvane {

namespace {

constexpr int kFontHeight = -13;
constexpr TPoint kAt{3, 2};

struct TTextCase {
    const char* Text;
    double Scale;
};

void PrintTo(const TTextCase& c, std::ostream* os) { *os << '"' << c.Text << "\" at scale " << c.Scale; }

void UseFont(TCanvas& canvas, int height)
{
    canvas.Font().SetName("MS Sans Serif");
    canvas.Font().SetHeight(height);
    canvas.Font().SetColor(clBlack);
    canvas.Brush().SetStyle(bsClear);
}

using TInk = std::set<std::pair<int, int>>;

TInk InkOf(const TPictureCanvas& p)
{
    TInk ink;
    for (int y = 0; y < p.Bitmap.Height(); ++y)
        for (int x = 0; x < p.Bitmap.Width(); ++x)
            if (p.At(x, y) != kBackground)
                ink.insert({x, y});
    return ink;
}

// The ink moved so that its first pixel (leftmost, then topmost) is at the origin.
TInk FromFirst(const TInk& ink, std::pair<int, int>& first)
{
    first = {1 << 30, 1 << 30};
    for (const auto& [x, y] : ink)
        first = std::min(first, std::pair{x, y});
    TInk moved;
    for (const auto& [x, y] : ink)
        moved.insert({x - first.first, y - first.second});
    return moved;
}

class DeviceTextTest : public ::testing::TestWithParam<TTextCase> {};

TEST_P(DeviceTextTest, IsTheDeviceFontsStringStartingAtTheLogicalPen)
{
    const std::string text = GetParam().Text;
    const double scale = GetParam().Scale;
    TPictureCanvas native(90, 24, scale);
    UseFont(native.Canvas, kFontHeight);
    native.Canvas.TextOut(kAt.X, kAt.Y, text);
    const int logicalWidth = native.Canvas.TextWidth(text);

    // The same string from the font at the device size, drawn on a scale-1 canvas.
    TPictureCanvas device(DeviceLength(90, scale), DeviceLength(24, scale));
    UseFont(device.Canvas, static_cast<int>(std::lround(kFontHeight * scale)));
    const TPoint pen{10, 10};
    device.Canvas.TextOut(pen.X, pen.Y, text);
    const int deviceWidth = device.Canvas.TextWidth(text);

    std::pair<int, int> nativeFirst, deviceFirst;
    const TInk nativeInk = FromFirst(InkOf(native), nativeFirst);
    const TInk deviceInk = FromFirst(InkOf(device), deviceFirst);
    ASSERT_FALSE(deviceInk.empty());
    // Every glyph and every gap between neighbours as the device font sets them.
    EXPECT_EQ(nativeInk, deviceInk);
    // The pen starts on the device edge of the logical position, as the classic text's does.
    const int penX = nativeFirst.first - (deviceFirst.first - pen.X);
    EXPECT_LE(std::abs(penX - DeviceEdge(kAt.X, scale)), scale / 2);

    // Anchored at its centre, the run's centre stays at the logical cell's within half a
    // logical pixel, with the same glyphs and gaps.
    TPictureCanvas centred(90, 24, scale);
    UseFont(centred.Canvas, kFontHeight);
    centred.Canvas.SetTextAnchor(taCentre);
    centred.Canvas.TextOut(kAt.X, kAt.Y, text);
    std::pair<int, int> centredFirst;
    EXPECT_EQ(FromFirst(InkOf(centred), centredFirst), deviceInk);
    const double centre = centredFirst.first - (deviceFirst.first - pen.X) + deviceWidth / 2.0;
    EXPECT_LE(std::abs(centre - (kAt.X + logicalWidth / 2.0) * scale), scale / 2)
        << "device run " << deviceWidth << ", logical run " << logicalWidth << " x " << scale;
}

// clang-format off
const TTextCase kTexts[] = {
    {"slider", 1.5}, {"slider", 2}, {"slider", 3},
    {"mouse", 1.5},  {"mouse", 2},  {"mouse", 3},
    {"-100.0", 1.5}, {"-100.0", 2}, {"-100.0", 3},
    {"Volt 12", 2},  {"km/h", 3},
};
// clang-format on

INSTANTIATE_TEST_SUITE_P(Texts, DeviceTextTest, ::testing::ValuesIn(kTexts), [](const auto& info) {
    return case_name::Of(std::string(info.param.Text) + " x" + case_name::OfNumber(info.param.Scale));
});

}  // namespace

}  // namespace torvane
