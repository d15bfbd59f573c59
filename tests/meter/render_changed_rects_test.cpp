// The rectangles a renderer reports as changed: copied from the new picture onto the old
// one they give the new picture, on opaque and transparent surfaces, at every scale.
#include <gtest/gtest.h>

#include <algorithm>
#include <ostream>
#include <random>
#include <utility>
#include <vector>

#include "torvane/host/graphics/bitmap.h"
#include "torvane/host/graphics/device_scale.h"
#include "torvane/meter/model/meter_model.h"
#include "torvane/meter/render/meter_renderer.h"

namespace torvane {

namespace {

struct TRectsCase {
    const char* Name;
    double Scale;
    bool Antialiased;
    bool Transparent;
};

void PrintTo(const TRectsCase& c, std::ostream* os) { *os << c.Name; }

class RendererChangedRects : public ::testing::TestWithParam<TRectsCase> {};

// Copies whole rows of RowStride bytes, so any padding at the row ends is part of the comparison
// too. The cast comes before the multiplication so that the size is computed in std::size_t.
std::vector<std::uint8_t> Pixels(const TBitmap& b)
{
    return {b.Bits(), b.Bits() + static_cast<std::size_t>(b.RowStride()) * b.Height()};
}

// Keeps a copy of the old pixels, paints a new value, copies the reported rectangles from the new
// picture into the copy and expects equality. A pixel that changed outside every rectangle keeps
// its old bytes and fails the step.
TEST_P(RendererChangedRects, CopiedOntoThePictureBeforeGiveThePicture)
{
    const TRectsCase& c = GetParam();
    TMeterModel model;
    model.SetSize(305, 217);
    model.SetScaleBkVisible(true);
    model.SetLimWatchHighOn(true);
    // The values drawn below run from 0 to 1, so they can fall on either side of this threshold
    // and change more of the picture than the needle.
    model.SetThresholdHigh(0.6);
    model.SetAntialiased(c.Antialiased);
    if (c.Transparent)
        model.SetColorBakG(clNone);
    TBitmap surface;
    surface.SetScale(c.Scale);
    surface.SetAlphaFormat(c.Transparent ? afPremultiplied : afIgnored);
    surface.SetSize(DeviceLength(305, c.Scale), DeviceLength(217, c.Scale));
    TMeterRenderer renderer;
    renderer.Paint(model, surface.Canvas());
    // The rectangles are in the model's units, not in device pixels, so the first paint reports
    // 305 by 217 at every scale.
    const TRect whole{0, 0, 305, 217};
    ASSERT_EQ(std::vector<TRect>(renderer.ChangedRects().begin(), renderer.ChangedRects().end()),
              std::vector<TRect>{whole});

    // A fixed seed repeats the same values on each run, so a failing step number can be
    // reproduced.
    std::mt19937 random(29);
    std::uniform_real_distribution<double> value(0, 1);
    double area = 0;
    for (int step = 0; step < 30; ++step) {
        // Taken before the value changes; the surface still holds the picture of the step before.
        std::vector<std::uint8_t> before = Pixels(surface);
        model.SetValue(value(random));
        renderer.Paint(model, surface.Canvas(), {}, {{}, true});
        ASSERT_FALSE(renderer.ChangedRects().empty());
        const std::size_t stride = static_cast<std::size_t>(surface.RowStride());
        for (const TRect& r : renderer.ChangedRects()) {
            // Each edge is converted by itself instead of scaling a width, so two rectangles that
            // share an edge also share it in device pixels, even at scale 1.5.
            const int left = static_cast<int>(DeviceEdge(r.Left, c.Scale)),
                      right = static_cast<int>(DeviceEdge(r.Right, c.Scale));
            const int top = static_cast<int>(DeviceEdge(r.Top, c.Scale)),
                      bottom = static_cast<int>(DeviceEdge(r.Bottom, c.Scale));
            // Right and bottom are exclusive, and a pixel takes 4 bytes: left 10 and right 25 copy
            // 60 bytes from offset 40 of the row.
            for (int y = top; y < bottom; ++y)
                std::copy_n(std::as_const(surface).Bits() + y * stride + 4 * left, 4 * (right - left),
                            before.begin() + y * stride + 4 * left);
            area += static_cast<double>(r.Right - r.Left) * (r.Bottom - r.Top);
        }
        // Compares inside ASSERT_TRUE so that a failure prints the step and not every byte of both
        // pictures.
        ASSERT_TRUE(before == Pixels(surface)) << "step " << step;
    }
    // Reporting the whole picture each time would pass the copy test, so the mean reported area
    // must stay under half of 66185, which is 33092.5. Overlapping rectangles count twice.
    EXPECT_LT(area / 30, 0.5 * 305 * 217);
}

INSTANTIATE_TEST_SUITE_P(Surfaces, RendererChangedRects,
                         ::testing::Values(TRectsCase{"Classic", 1, false, false},
                                           TRectsCase{"SmoothAtScale1_5", 1.5, true, false},
                                           TRectsCase{"TransparentSmooth", 1, true, true},
                                           TRectsCase{"TransparentAtScale2", 2, false, true}),
                         [](const auto& info) { return std::string(info.param.Name); });

// A background of no colour leaves the dial window clear on a transparent surface, also
// where a picture stood before; the rims stay opaque.
TEST(RendererNoColourBackground, LeavesTheWindowClear)
{
    TMeterModel model;
    model.SetSize(305, 217);
    TBitmap surface;
    surface.SetAlphaFormat(afPremultiplied);
    TMeterRenderer renderer;
    // Puts a picture with the default background on the surface first, so the second rendering has
    // old pixels to clear.
    renderer.RenderTo(model, surface);
    model.SetColorBakG(clNone);
    renderer.RenderTo(model, surface);
    const auto word = [&](int x, int y) {
        return reinterpret_cast<const std::uint32_t*>(std::as_const(surface).ScanLine(y))[x];
    };
    // In premultiplied form a clear pixel has zero colour as well as zero alpha, so the whole word
    // must be 0.
    EXPECT_EQ(word(30, 150), 0u);
    EXPECT_EQ(word(2, 100), ColorToPixel(clBtnFace) | 0xFF000000u);
}

// One renderer drawing on an opaque and then on a transparent surface draws the dial
// face again for the transparent one: the window stays clear.
TEST(RendererNoColourBackground, KeepsNoOpaqueFaceForATransparentSurface)
{
    TMeterModel model;
    model.SetSize(305, 217);
    model.SetColorBakG(clNone);
    TMeterRenderer renderer;
    TBitmap opaque, transparent;
    transparent.SetAlphaFormat(afPremultiplied);
    // The opaque surface has to come first: the model stays unchanged between the two calls, so
    // the surface alone must make the renderer draw the face again.
    renderer.RenderTo(model, opaque);
    renderer.RenderTo(model, transparent);
    EXPECT_EQ(reinterpret_cast<const std::uint32_t*>(std::as_const(transparent).ScanLine(150))[30], 0u);
}

}  // namespace

}  // namespace torvane
