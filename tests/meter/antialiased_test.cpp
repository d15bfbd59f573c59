// The antialiased meter against a reference: the aliased meter drawn at four times the
// density, each 4 x 4 block averaged to one pixel, is what coverage should give. The
// antialiased picture must be close to it on average and show intermediate colours
// wherever an edge crosses a pixel.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdlib>
#include <ostream>
#include <set>
#include <string>
#include <vector>

#include "torvane/host/graphics/device_scale.h"
#include "tests/meter/native_picture.h"

namespace torvane {

namespace {

using TRgb = std::array<double, 3>;

TRgb Channels(std::uint32_t word)
{
    return {static_cast<double>((word >> 16) & 0xFF), static_cast<double>((word >> 8) & 0xFF),
            static_cast<double>(word & 0xFF)};
}

struct TAntialiasCase {
    double Scale;      // of the antialiased picture
    double Reference;  // of the aliased reference, a whole multiple of Scale
};

void PrintTo(const TAntialiasCase& c, std::ostream* os)
{
    *os << "antialiased at scale " << c.Scale << " against aliased at " << c.Reference << " averaged";
}

// The antialiased picture at c.Scale and the aliased one at c.Reference compared pixel by
// block: the mean difference per channel, and of the pixels where an edge splits the
// fine block between two colours (neither under a quarter), how many the antialiased
// picture gives one of those two colours unblended. The mean is taken over the pixels
// whose fine block is not of one colour (the flat areas agree anyway).
struct TComparison {
    double MeanError = 0;
    int Edges = 0;
    int Unblended = 0;
};

TComparison Compare(const TAntialiasCase& c, const TChange& change = {})
{
    const int k = static_cast<int>(c.Reference / c.Scale);
    TNativePicture smooth(c.Scale, [&](TMeter& m) {
        m.SetAntialiased(true);
        if (change)
            change(m);
    });
    TNativePicture fine(c.Reference, change);
    const TBitmap& a = smooth.Pixels();
    const TBitmap& f = fine.Pixels();
    EXPECT_EQ(f.Width(), k * a.Width());
    EXPECT_EQ(f.Height(), k * a.Height());
    TComparison result;
    double error = 0;
    int mixed = 0;
    for (int y = 0; y < a.Height(); ++y)
        for (int x = 0; x < a.Width(); ++x) {
            TRgb mean{};
            std::set<std::uint32_t> colours;
            const std::uint32_t first = f.PixelWord(k * x, k * y);
            int same = 0;
            for (int dy = 0; dy < k; ++dy)
                for (int dx = 0; dx < k; ++dx) {
                    const std::uint32_t w = f.PixelWord(k * x + dx, k * y + dy);
                    colours.insert(w);
                    same += w == first;
                    const TRgb ch = Channels(w);
                    for (int i = 0; i < 3; ++i)
                        mean[i] += ch[i] / (k * k);
                }
            if (colours.size() < 2)
                continue;
            ++mixed;
            const TRgb got = Channels(a.PixelWord(x, y));
            for (int i = 0; i < 3; ++i)
                error += std::abs(got[i] - mean[i]);
            if (colours.size() == 2 && same * 4 >= k * k && same * 4 <= 3 * k * k) {
                ++result.Edges;
                result.Unblended += colours.count(a.PixelWord(x, y)) > 0;
            }
        }
    result.MeanError = error / (3.0 * std::max(mixed, 1));
    return result;
}

class AntialiasedMeterTest : public ::testing::TestWithParam<TAntialiasCase> {};

// Text included: grey glyphs hinted at their own size differ more from the fine ones
// averaged than shapes do. (The aliased picture errs by 44 at scale 1, 58 at scale 2.)
TEST_P(AntialiasedMeterTest, IsCloseToTheFinePictureAveraged) { EXPECT_LT(Compare(GetParam()).MeanError, 35); }

// Without text (caption and labels empty): the edges of bands, arcs, ticks, needle and
// anchor are blended. A few pixels of the needle's nearly level shaft are not: where its
// one-pixel band lies on a pixel row it covers that row whole.
TEST_P(AntialiasedMeterTest, BlendsEveryEdge)
{
    const TComparison c = Compare(GetParam(), [](TMeter& m) {
        m.SetCaption("");
        m.OnBeforeDrawScaleLabel = [](TObject*, TCanvas&, std::string& label, int, int) { label.clear(); };
    });
    ASSERT_GT(c.Edges, 500);
    EXPECT_LT(c.MeanError, 20);  // aliased: 31 at scale 1, 42 at scale 2
    EXPECT_LT(c.Unblended, c.Edges / 25) << c.Unblended << " of " << c.Edges << " edge pixels are not blended";
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(Scales, AntialiasedMeterTest,
                         ::testing::Values(TAntialiasCase{1, 4}, TAntialiasCase{2, 4}),
                         [](const ::testing::TestParamInfo<TAntialiasCase>& info) {
                             return "Scale" + std::to_string(static_cast<int>(info.param.Scale)) + "Against" +
                                    std::to_string(static_cast<int>(info.param.Reference));
                         });
// clang-format on

}  // namespace

}  // namespace torvane
