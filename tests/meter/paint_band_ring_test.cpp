// The scale bands on a dial of no colour: a ring with the same edges as on a coloured
// dial, the dial inside it left as it is (clear on a transparent surface, the picture
// with a background image), after a full repaint and after a value repaint.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <ostream>
#include <string>
#include <utility>

#include "temp_dir.h"
#include "torvane/host/graphics/bitmap.h"
#include "torvane/host/graphics/device_scale.h"
#include "torvane/meter/model/meter_model.h"
#include "torvane/meter/render/meter_renderer.h"

namespace torvane {

namespace {

struct TRingCase {
    const char* Name;
    double Scale;
    bool Antialiased;
};

void PrintTo(const TRingCase& c, std::ostream* os) { *os << c.Name; }

// On column 148 of a 305 x 217 meter, just left of the pivot, the bands 20 % of the
// radius wide span the logical rows 12 to 52 (the scale line at 16), the dial inside them
// rows 53 to 174 down to the pivot's cover; no label or tick crosses it, and the needle
// at 0.9 or 0.2 crosses it only under the cover.
constexpr int kColumn = 148;
constexpr int kBandRow = 30;
constexpr int kInsideFirst = 56;
constexpr int kInsideLast = 170;

class BandRing : public ::testing::TestWithParam<TRingCase> {
protected:
    BandRing()
    {
        Model.SetSize(305, 217);
        Model.SetScaleBkVisible(true);
        Model.SetAntialiased(GetParam().Antialiased);
        Model.SetValue(0.9);
        Model.SetScaleBkWidth(20);
        Model.SetColorBakG(clNone);
    }

    // The meter drawn afresh on a transparent surface.
    void Render(TBitmap& surface) const
    {
        const double scale = GetParam().Scale;
        surface.SetScale(scale);
        surface.SetAlphaFormat(afPremultiplied);
        surface.SetSize(DeviceLength(305, scale), DeviceLength(217, scale));
        TMeterRenderer renderer;
        renderer.Paint(Model, surface.Canvas());
    }

    // The premultiplied word under logical pixel (x, y).
    std::uint32_t Word(const TBitmap& b, int x, int y) const
    {
        const double scale = GetParam().Scale;
        const auto dx = static_cast<int>((x + 0.5) * scale);
        const auto dy = static_cast<int>((y + 0.5) * scale);
        return reinterpret_cast<const std::uint32_t*>(b.ScanLine(dy))[dx];
    }

    TMeterModel Model;
};

TEST_P(BandRing, LeavesTheDialInsideTheRingClear)
{
    TBitmap picture;
    Render(picture);
    for (int y = kInsideFirst; y <= kInsideLast; ++y)
        EXPECT_EQ(Word(picture, kColumn, y), 0u) << "row " << y;
    Model.SetColorBakG(clWhite);
    TBitmap white;
    Render(white);
    EXPECT_EQ(Word(picture, kColumn, kBandRow) >> 24, 255u);
    EXPECT_EQ(Word(picture, kColumn, kBandRow), Word(white, kColumn, kBandRow));
}

// Every pixel, the ring's soft edges included, laid over white by the "over" formula is
// the meter drawn on a white dial (within the rounding of two blends).
TEST_P(BandRing, LaidOverWhiteIsTheMeterOnAWhiteDial)
{
    TBitmap clear, white;
    Render(clear);
    Model.SetColorBakG(clWhite);
    Render(white);
    int worst = 0;
    for (int y = 0; y < clear.Height(); ++y) {
        const auto* c = reinterpret_cast<const std::uint32_t*>(std::as_const(clear).ScanLine(y));
        const auto* w = reinterpret_cast<const std::uint32_t*>(std::as_const(white).ScanLine(y));
        for (int x = 0; x < clear.Width(); ++x) {
            const int rest = 255 - static_cast<int>(c[x] >> 24);
            for (int shift = 0; shift < 24; shift += 8) {
                const int laid = static_cast<int>((c[x] >> shift) & 0xFF) + rest;
                const int drawn = static_cast<int>((w[x] >> shift) & 0xFF);
                worst = std::max(worst, std::abs(laid - drawn));
            }
        }
    }
    EXPECT_LE(worst, 2);
}

// A value repaint restores the clear dial under the needle from the kept face.
TEST_P(BandRing, AValueRepaintKeepsTheDialClear)
{
    const double scale = GetParam().Scale;
    TBitmap surface;
    surface.SetScale(scale);
    surface.SetAlphaFormat(afPremultiplied);
    surface.SetSize(DeviceLength(305, scale), DeviceLength(217, scale));
    TMeterRenderer renderer;
    renderer.Paint(Model, surface.Canvas());
    Model.SetValue(0.2);
    renderer.Paint(Model, surface.Canvas(), {}, {{}, true});
    TBitmap fresh;
    Render(fresh);
    const std::size_t bytes = static_cast<std::size_t>(surface.RowStride()) * surface.Height();
    EXPECT_TRUE(
        std::equal(std::as_const(fresh).Bits(), std::as_const(fresh).Bits() + bytes, std::as_const(surface).Bits()));
    for (int y = kInsideFirst; y <= kInsideLast; ++y)
        EXPECT_EQ(Word(surface, kColumn, y), 0u) << "row " << y;
}

// With a background image the picture shows inside the ring, as it does where no band is.
TEST_P(BandRing, ShowsTheBackgroundImageInsideTheRing)
{
    const TTempDir dir;
    const std::string file = dir.File("dial.bmp");
    TBitmap image;
    image.SetPixelFormat(pf24bit);
    image.SetSize(4, 4);
    image.Canvas().Brush().SetColor(TColor{0x00305070});
    image.Canvas().FillRect({0, 0, 4, 4});
    image.SaveToFile(file);
    Model.SetBackGroundImg(file);
    Model.SetBkgndFillMode(bfStretch);
    TBitmap picture;
    Render(picture);
    for (int y = kInsideFirst; y <= kInsideLast; ++y)
        EXPECT_EQ(Word(picture, kColumn, y), ColorToPixel(0x00305070) | 0xFF000000u) << "row " << y;
    EXPECT_EQ(Word(picture, kColumn, kBandRow), ColorToPixel(Model.ColorSclBkNorm()) | 0xFF000000u);
}

INSTANTIATE_TEST_SUITE_P(Surfaces, BandRing,
                         ::testing::Values(TRingCase{"Aliased", 1, false}, TRingCase{"Smooth", 1, true},
                                           TRingCase{"AliasedAtScale1_5", 1.5, false},
                                           TRingCase{"SmoothAtScale1_5", 1.5, true},
                                           TRingCase{"AliasedAtScale2", 2, false},
                                           TRingCase{"SmoothAtScale2", 2, true}),
                         [](const auto& info) { return std::string(info.param.Name); });

}  // namespace

}  // namespace torvane
