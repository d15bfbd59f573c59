// Meters side by side on a form at fractional scales: each meter's picture covers exactly
// the device pixels of its place on the form, drawn on the form's device pixel grid, with
// the frame's four sides on the place's outermost device pixels, wherever the meter sits.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <memory>
#include <ostream>
#include <sstream>
#include <string>
#include <vector>

#include "tests/case_name.h"
#include "torvane/host/controls/forms.h"
#include "torvane/host/graphics/bitmap.h"
#include "torvane/host/graphics/device_scale.h"
#include "torvane/meter/meter.h"

namespace torvane {

namespace {

const std::uint32_t kLight = 0xFFFFFF;   // the raised frame's left and top (clWhite)
const std::uint32_t kShadow = 0x808080;  // its right and bottom (clGray)

// Every pixel of one side of the box, the device pixels of its first and last logical
// pixel left out (the corners, which the frame's two colours share), is `want`.
::testing::AssertionResult SideIs(const TBitmap& surface, const char* side, std::int64_t x0, std::int64_t y0, int dx,
                                  int dy, std::int64_t count, std::uint32_t want)
{
    const auto corner = static_cast<std::int64_t>(std::ceil(surface.Scale()));
    for (std::int64_t i = corner; i < count - corner; ++i) {
        const auto x = static_cast<int>(x0 + dx * i);
        const auto y = static_cast<int>(y0 + dy * i);
        const std::uint32_t got = surface.PixelWord(x, y) & 0xFFFFFF;
        if (got != want) {
            std::ostringstream text;
            text << side << " side: device pixel (" << x << ", " << y << ") is " << std::hex << got << ", not " << want;
            return ::testing::AssertionFailure() << text.str();
        }
    }
    return ::testing::AssertionSuccess();
}

// Across the middle of a side, the frame's line covers exactly the device pixels
// [from, to) of its logical pixel on the form, and the pixel at `inside` is not the line's:
// the picture is the meter drawn on the form's own device pixel grid, not one stretched
// to fit.
::testing::AssertionResult LineIsOneLogicalPixel(const TBitmap& surface, const char* side, bool across, std::int64_t at,
                                                 std::int64_t from, std::int64_t to, std::int64_t inside,
                                                 std::uint32_t colour)
{
    const auto pixel = [&](std::int64_t v) {
        return surface.PixelWord(static_cast<int>(across ? v : at), static_cast<int>(across ? at : v)) & 0xFFFFFF;
    };
    for (std::int64_t v = from; v < to; ++v)
        if (pixel(v) != colour)
            return ::testing::AssertionFailure()
                   << side << " line: device pixel " << v << " of " << from << " to " << to << " is not the line's";
    if (pixel(inside) == colour)
        return ::testing::AssertionFailure() << side << " line: device pixel " << inside
                                             << " is the line's, beyond its logical pixel " << from << " to " << to;
    return ::testing::AssertionSuccess();
}

// The frame on the device pixels of the meter's place [DeviceEdge(left), DeviceEdge(right)).
::testing::AssertionResult FrameOnItsPlace(const TBitmap& surface, const TMeter& meter, double scale)
{
    const auto edge = [scale](std::int64_t x) { return DeviceEdge(x, scale); };
    const std::int64_t L = meter.Left(), T = meter.Top(), R = L + meter.Width(), B = T + meter.Height();
    const std::int64_t left = edge(L), top = edge(T), right = edge(R), bottom = edge(B);
    if (auto r = SideIs(surface, "left", left, top, 0, 1, bottom - top, kLight); !r)
        return r;
    if (auto r = SideIs(surface, "top", left, top, 1, 0, right - left, kLight); !r)
        return r;
    if (auto r = SideIs(surface, "right", right - 1, top, 0, 1, bottom - top, kShadow); !r)
        return r;
    if (auto r = SideIs(surface, "bottom", left, bottom - 1, 1, 0, right - left, kShadow); !r)
        return r;
    const std::int64_t midX = (left + right) / 2, midY = (top + bottom) / 2;
    if (auto r = LineIsOneLogicalPixel(surface, "left", true, midY, left, edge(L + 1), edge(L + 1), kLight); !r)
        return r;
    if (auto r = LineIsOneLogicalPixel(surface, "top", false, midX, top, edge(T + 1), edge(T + 1), kLight); !r)
        return r;
    if (auto r = LineIsOneLogicalPixel(surface, "right", true, midY, edge(R - 1), right, edge(R - 1) - 1, kShadow); !r)
        return r;
    return LineIsOneLogicalPixel(surface, "bottom", false, midX, edge(B - 1), bottom, edge(B - 1) - 1, kShadow);
}

struct RowCase {
    double scale;
    bool antialiased;
};

void PrintTo(const RowCase& c, std::ostream* os)
{
    *os << "scale " << c.scale << (c.antialiased ? ", antialiased" : ", aliased");
}

class FormFrameRow : public ::testing::TestWithParam<RowCase> {};

// Two rows of meters whose edges fall on every quarter of a logical pixel's device
// pixels: odd and even widths and heights, odd and even places. Painted whole, then
// again after a value write (which may redraw only what changed).
TEST_P(FormFrameRow, EachMeterShowsItsWholeFrameOnItsPlace)
{
    const RowCase& c = GetParam();
    TForm form(nullptr);
    form.SetScale(c.scale);
    form.SetBounds(0, 0, 660, 200);
    std::vector<std::unique_ptr<TMeter>> meters;
    int x = 1;
    for (int i = 0; i < 5; ++i) {
        const int width = 121 + i;
        for (int row = 0; row < 2; ++row) {
            auto meter = std::make_unique<TMeter>(nullptr);
            meter->SetParent(&form);
            meter->SetBounds(x + row, row == 0 ? 1 : 82, width - row, 81 + row * i);
            meter->SetFrameStyle(fsRaised);
            meter->SetColorCover(clBlue);
            meter->SetAntialiased(c.antialiased);
            meters.push_back(std::move(meter));
        }
        x += width;
    }
    form.PaintAll();
    for (const auto& meter : meters)
        EXPECT_TRUE(FrameOnItsPlace(*form.Surface(), *meter, c.scale))
            << "meter at " << meter->Left() << ", " << meter->Top() << " of " << meter->Width() << " x "
            << meter->Height();
    for (const auto& meter : meters)
        meter->SetValue(40);
    for (const auto& meter : meters)
        EXPECT_TRUE(FrameOnItsPlace(*form.Surface(), *meter, c.scale))
            << "after a value write, meter at " << meter->Left() << ", " << meter->Top();
}

INSTANTIATE_TEST_SUITE_P(Scales, FormFrameRow,
                         ::testing::Values(RowCase{1, false}, RowCase{1.25, false}, RowCase{1.25, true},
                                           RowCase{1.5, false}, RowCase{1.5, true}, RowCase{1.75, false},
                                           RowCase{1.75, true}, RowCase{2.5, true}, RowCase{3.25, false}),
                         [](const auto& info) {
                             return "Scale" + case_name::OfNumber(info.param.scale) +
                                    (info.param.antialiased ? "_Smooth" : "_Aliased");
                         });

}  // namespace

}  // namespace torvane
