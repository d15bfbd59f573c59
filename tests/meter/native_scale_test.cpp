// The demonstration meter drawn natively at a device scale agrees with the classic
// picture: every device pixel shows a colour the classic picture has within one logical
// pixel of the same place, yet the edges of arcs and needles step by device pixels (it is
// not the classic picture enlarged), text comes from the font at the larger size, and
// the recorded operations are those of scale 1.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <memory>
#include <ostream>
#include <sstream>
#include <string>
#include <vector>

#include "torvane/host/controls/forms.h"
#include "torvane/host/graphics/bitmap.h"
#include "torvane/host/graphics/device_scale.h"
#include "torvane/meter/meter.h"
#include "tests/meter/native_picture.h"

namespace torvane {

namespace {

struct TScaleCase {
    double Scale;
};

void PrintTo(const TScaleCase& c, std::ostream* os) { *os << "scale " << c.Scale; }

std::string ScaleName(const ::testing::TestParamInfo<TScaleCase>& info)
{
    return "Scale" + std::to_string(static_cast<int>(info.param.Scale * 100));
}

// The logical pixel whose block [DeviceEdge(x), DeviceEdge(x + 1)) holds device column d.
int LogicalOf(int d, double scale)
{
    int x = static_cast<int>(std::floor((d + 0.5) / scale));
    while (DeviceEdge(x, scale) > d)
        --x;
    while (DeviceEdge(x + 1, scale) <= d)
        ++x;
    return x;
}

class NativeScaleTest : public ::testing::TestWithParam<TScaleCase> {};

TEST_P(NativeScaleTest, EveryDevicePixelHasAColourOfTheClassicPictureNearby)
{
    const double scale = GetParam().Scale;
    TNativePicture classic(1), native(scale);
    const TBitmap& c = classic.Pixels();
    const TBitmap& n = native.Pixels();
    ASSERT_EQ(n.Width(), DeviceLength(c.Width(), scale));
    ASSERT_EQ(n.Height(), DeviceLength(c.Height(), scale));
    int strays = 0;
    std::ostringstream first;
    for (int y = 0; y < n.Height(); ++y)
        for (int x = 0; x < n.Width(); ++x) {
            const std::uint32_t colour = n.PixelWord(x, y);
            const int lx = LogicalOf(x, scale), ly = LogicalOf(y, scale);
            // Text is set by the device font's own advances, which drift from the logical
            // pen positions towards a string's ends by up to about a logical pixel more.
            const int reach = colour == ColorToPixel(clBlack) ? 2 : 1;
            bool seen = false;
            for (int dy = -reach; dy <= reach && !seen; ++dy)
                for (int dx = -reach; dx <= reach && !seen; ++dx) {
                    const int cx = lx + dx, cy = ly + dy;
                    seen = cx >= 0 && cy >= 0 && cx < c.Width() && cy < c.Height() && c.PixelWord(cx, cy) == colour;
                }
            if (!seen && strays++ == 0)
                first << "device (" << x << ", " << y << ") $" << std::hex << colour << " near logical (" << std::dec
                      << lx << ", " << ly << ")";
        }
    EXPECT_EQ(strays, 0) << "first: " << first.str();
}

// The device pixels a change of the meter touches, block by logical block: an enlarged
// classic picture changes whole blocks only; a native one has blocks the edge of a
// needle or a band crosses.
int BlocksCrossedByTheChange(double scale, const TChange& hide)
{
    TNativePicture with(scale), without(scale, hide);
    const TBitmap& a = with.Pixels();
    const TBitmap& b = without.Pixels();
    const int width = LogicalLength(a.Width(), scale), height = LogicalLength(a.Height(), scale);
    int crossed = 0;
    for (int ly = 0; ly < height; ++ly)
        for (int lx = 0; lx < width; ++lx) {
            int changed = 0, pixels = 0;
            for (auto y = DeviceEdge(ly, scale); y < DeviceEdge(ly + 1, scale); ++y)
                for (auto x = DeviceEdge(lx, scale); x < DeviceEdge(lx + 1, scale); ++x) {
                    ++pixels;
                    changed += a.PixelWord(static_cast<int>(x), static_cast<int>(y)) !=
                               b.PixelWord(static_cast<int>(x), static_cast<int>(y));
                }
            crossed += changed > 0 && changed < pixels;
        }
    return crossed;
}

TEST_P(NativeScaleTest, EdgesOfTheNeedleAndTheBandsStepByDevicePixels)
{
    const double scale = GetParam().Scale;
    EXPECT_GT(BlocksCrossedByTheChange(scale, [](TMeter& m) { m.SetValue(-70); }), 50) << "the needle";
    EXPECT_GT(BlocksCrossedByTheChange(scale, [](TMeter& m) { m.SetScaleBkVisible(false); }), 400) << "the bands";
}

// The box of the device pixels the caption changes, in logical pixels.
struct TLogicalBox {
    double Left = 1e9, Top = 1e9, Right = -1e9, Bottom = -1e9;
};

// The pixels that `remove` takes away from the picture: what it removes, with `show` made first.
TLogicalBox ChangedBox(double scale, const TChange& show, const TChange& remove)
{
    TNativePicture with(scale, show), without(scale, [&](TMeter&m) {
        if (show)
            show(m);
        remove(m);
    });
    const TBitmap& a = with.Pixels();
    const TBitmap& b = without.Pixels();
    TLogicalBox box;
    for (int y = 0; y < a.Height(); ++y)
        for (int x = 0; x < a.Width(); ++x)
            if (a.PixelWord(x, y) != b.PixelWord(x, y)) {
                box.Left = std::min(box.Left, x / scale);
                box.Top = std::min(box.Top, y / scale);
                box.Right = std::max(box.Right, (x + 1) / scale);
                box.Bottom = std::max(box.Bottom, (y + 1) / scale);
            }
    return box;
}

// Centred where the classic text is centred, on the same baseline.
void ExpectCentredAsAtScale1(const TLogicalBox& classic, const TLogicalBox& native)
{
    ASSERT_LT(classic.Left, classic.Right);
    EXPECT_NEAR((native.Left + native.Right) / 2, (classic.Left + classic.Right) / 2, 0.5);
    EXPECT_NEAR(native.Bottom, classic.Bottom, 1);
}

TEST_P(NativeScaleTest, TheCaptionIsCentredWhereItIsAtScale1)
{
    const TChange noCaption = [](TMeter& m) { m.SetCaption(""); };
    const TLogicalBox classic = ChangedBox(1, {}, noCaption);
    const TLogicalBox native = ChangedBox(GetParam().Scale, {}, noCaption);
    ExpectCentredAsAtScale1(classic, native);
    EXPECT_NEAR(native.Right - native.Left, classic.Right - classic.Left, 1);
}

// Its text kerned at the device scale (the classic one is not), the readout still stands
// centred on the pivot.
TEST_P(NativeScaleTest, TheReadoutIsCentredWhereItIsAtScale1)
{
    const TChange readout = [](TMeter& m) {
        m.Readout().SetVisible(true);
        m.Readout().SetTransparent(true);
        m.Readout().SetFormat("{:.0f} To Yo To Vo");
        m.Readout().Font().SetName("MS Sans Serif");
        m.Readout().Font().SetHeight(-13);
        m.Readout().Font().SetStyle({});
    };
    const TChange noReadout = [](TMeter& m) { m.Readout().SetVisible(false); };
    ExpectCentredAsAtScale1(ChangedBox(1, readout, noReadout), ChangedBox(GetParam().Scale, readout, noReadout));
}

TEST_P(NativeScaleTest, TheTraceIsTheTraceAtScale1)
{
    auto trace = [](double scale) {
        std::vector<std::string> lines;
        TNativePicture picture(scale, [&](TMeter& m) {
            m.SetCaption("kPa");
            m.PaintRecorder = [&](std::string_view line) { lines.emplace_back(line); };
        });
        picture.Meter->PaintRecorder = nullptr;
        return lines;
    };
    const std::vector<std::string> classic = trace(1);
    ASSERT_GT(classic.size(), 50u);
    EXPECT_EQ(trace(GetParam().Scale), classic);
}

INSTANTIATE_TEST_SUITE_P(Scales, NativeScaleTest, ::testing::Values(TScaleCase{1.5}, TScaleCase{2}, TScaleCase{3}),
                         ScaleName);

}  // namespace

}  // namespace torvane
