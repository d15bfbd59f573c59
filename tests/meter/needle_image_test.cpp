// A smooth image needle against the picture resampled by the test's own arithmetic: each
// device pixel's centre taken back into the picture by the inverse turn, the four picture
// pixels around it mixed bilinearly in real numbers (premultiplied, transparent outside
// the picture), the shadow's silhouette and then the picture laid over what the dial shows
// with the needle turned away. Every channel must come within 2/255 of it.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <ostream>
#include <string>
#include <vector>

#include "rgba_png.h"
#include "temp_dir.h"
#include "tests/case_name.h"
#include "torvane/host/graphics/bitmap.h"
#include "torvane/meter/model/meter_model.h"
#include "torvane/meter/render/meter_renderer.h"

namespace torvane {

namespace {

constexpr int kWidth = 40;
constexpr int kHeight = 9;
constexpr int kPivotX = 3;
constexpr int kPivotY = 4;
constexpr TColor kShadow = 0x3060C0;

struct TImageCase {
    double Scale = 1;
    int ShadowDx = 0;
    int ShadowDy = 0;
    double Value = 0;
};

void PrintTo(const TImageCase& c, std::ostream* out)
{
    *out << "scale " << c.Scale << " shadow " << c.ShadowDx << ',' << c.ShadowDy << " value " << c.Value;
}

// Colours and alphas that change from pixel to pixel, so that a wrong weight shows: clear
// columns, rows of rising alpha, opaque pixels among them.
TRgba PicturePixel(int x, int y)
{
    const auto alpha = static_cast<std::uint8_t>(x % 9 == 0 ? 0 : (x % 9 == 4 ? 255 : 60 + 20 * y));
    return {static_cast<std::uint8_t>(6 * x), static_cast<std::uint8_t>(255 - 25 * y),
            static_cast<std::uint8_t>((37 * x * y) % 256), alpha};
}

// The premultiplied picture at (i, j), pixel centres at whole numbers, channels B, G, R, A
// in 0..1.
std::array<double, 4> Bilinear(double i, double j)
{
    const double i0 = std::floor(i), j0 = std::floor(j);
    std::array<double, 4> out{};
    for (int dy = 0; dy < 2; ++dy)
        for (int dx = 0; dx < 2; ++dx) {
            const int x = static_cast<int>(i0) + dx, y = static_cast<int>(j0) + dy;
            if (x < 0 || y < 0 || x >= kWidth || y >= kHeight)
                continue;
            const double w = (dx ? i - i0 : 1 - (i - i0)) * (dy ? j - j0 : 1 - (j - j0));
            const TRgba p = PicturePixel(x, y);
            const double a = p.A / 255.0;
            out[0] += w * a * p.B / 255;
            out[1] += w * a * p.G / 255;
            out[2] += w * a * p.R / 255;
            out[3] += w * a;
        }
    return out;
}

class NeedleImageTest : public ::testing::TestWithParam<TImageCase> {};

TEST_P(NeedleImageTest, BlendsThePictureResampledBilinearly)
{
    const TImageCase c = GetParam();
    TTempDir dir;
    std::vector<TRgba> pixels(kWidth * kHeight);
    for (int y = 0; y < kHeight; ++y)
        for (int x = 0; x < kWidth; ++x)
            pixels[static_cast<std::size_t>(y * kWidth + x)] = PicturePixel(x, y);
    const std::string file = dir.File("needle.png");
    WriteBytes(file, RgbaPngBytes(kWidth, kHeight, pixels));

    TMeterModel model;
    model.SetSize(300, 240);
    model.SetMeterLayout(mlCirc270);
    model.SetMeterMinValue(0);
    model.SetMeterMaxValue(100);
    model.SetScaleVisible(false);
    model.SetScaleBkVisible(false);
    model.SetAnchorCovered(false);
    model.SetColorBakG(0xE0F0FF);
    model.SetAntialiased(true);
    TNeedleLayout& n = model.NeedleLayout();
    n.SetShape(nsImage);
    n.SetImage(file);
    n.SetPivotX(kPivotX);
    n.SetPivotY(kPivotY);
    n.SetShadowColor(kShadow);
    n.SetShadowDx(c.ShadowDx);
    n.SetShadowDy(c.ShadowDy);
    TBitmap dial, shown;
    for (TBitmap* picture : {&dial, &shown}) {
        // The dial without the needle: the needle turned well away.
        model.SetValue(picture == &dial ? std::fmod(c.Value + 50, 100) : c.Value);
        picture->SetScale(c.Scale);
        TMeterRenderer().RenderTo(model, *picture);
    }

    const TDialGeometry& g = model.Geometry();
    const double theta = static_cast<double>(model.ScaleMap().Angle(c.Value)) * M_PI / 180;
    const double cs = std::cos(theta), sn = std::sin(theta);
    // The picture point under logical point (qx, qy) when the pivot lies at (ox, oy).
    const auto under = [&](double qx, double qy, double ox, double oy) {
        const double a = qx - ox, b = qy - oy;
        return Bilinear(a * cs - b * sn + kPivotX, a * sn + b * cs + kPivotY);
    };
    const double shade[3] = {(kShadow >> 16 & 0xFF) / 255.0, (kShadow >> 8 & 0xFF) / 255.0, (kShadow & 0xFF) / 255.0};
    int checked = 0, mixed = 0, wrong = 0;
    std::string firstWrong;
    for (int y = 0; y < shown.Height(); ++y)
        for (int x = 0; x < shown.Width(); ++x) {
            const double qx = (x + 0.5) / c.Scale - 0.5, qy = (y + 0.5) / c.Scale - 0.5;
            // Away from the anchor, which is drawn over the needle.
            if (std::hypot(qx - g.DialCenterX, qy - g.DialCenterY) < 16)
                continue;
            const std::array<double, 4> needle = under(qx, qy, g.DialCenterX, g.DialCenterY);
            const std::array<double, 4> shadow = under(qx, qy, g.DialCenterX - c.ShadowDx, g.DialCenterY - c.ShadowDy);
            if (needle[3] == 0 && shadow[3] == 0)
                continue;
            ++checked;
            mixed += needle[3] > 0.05 && needle[3] < 0.95;
            const std::uint32_t below = dial.PixelWord(x, y), got = shown.PixelWord(x, y);
            for (int k = 0; k < 3; ++k) {
                double want = (below >> (8 * k) & 0xFF) / 255.0;
                if (c.ShadowDx != 0 || c.ShadowDy != 0)
                    want = shade[k] * shadow[3] + want * (1 - shadow[3]);
                want = needle[static_cast<std::size_t>(k)] + want * (1 - needle[3]);
                const int have = static_cast<int>(got >> (8 * k) & 0xFF);
                if (std::abs(have - want * 255) > 2 && wrong++ == 0)
                    firstWrong = "device " + std::to_string(x) + "," + std::to_string(y) + " channel " +
                                 std::to_string(k) + ": " + std::to_string(have) + " for " + std::to_string(want * 255);
            }
        }
    EXPECT_EQ(wrong, 0) << firstWrong;
    EXPECT_GT(mixed, 100 * c.Scale * c.Scale);
    EXPECT_GT(checked, 200 * c.Scale * c.Scale);
}

std::string ImageCaseName(const ::testing::TestParamInfo<TImageCase>& info)
{
    const TImageCase& c = info.param;
    return "scale" + case_name::OfNumber(c.Scale) + "_shadow" + case_name::OfNumber(c.ShadowDx) + "_" +
           case_name::OfNumber(c.ShadowDy) + "_value" + case_name::OfNumber(c.Value);
}

INSTANTIATE_TEST_SUITE_P(Smooth, NeedleImageTest,
                         ::testing::Values(TImageCase{1, 0, 0, 37}, TImageCase{1, 6, 4, 80}, TImageCase{1.5, 6, 4, 12},
                                           TImageCase{2, 0, 0, 55.5}, TImageCase{1.25, -3, 5, 97}),
                         ImageCaseName);

}  // namespace

}  // namespace torvane
