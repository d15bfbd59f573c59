// Frames at a fixed rate over a series: which frames exist and the value each shows.
#include <gtest/gtest.h>

#include <algorithm>
#include <limits>
#include <ostream>
#include <sstream>
#include <string>
#include <vector>

#include "tools/meter-render/series_resampler.h"

namespace torvane {

namespace {

const double Inf = std::numeric_limits<double>::infinity();
const double NaN = std::numeric_limits<double>::quiet_NaN();

struct ResampleCase {
    const char* name;
    double fps;
    TSeriesBlend blend;
    std::vector<TSeriesSample> samples;
    std::string frames;  // the value of each frame ("/sec" for the second needle's)
};

void PrintTo(const ResampleCase& c, std::ostream* os) { *os << c.name << " at " << c.fps << " fps"; }

std::string Resample(const ResampleCase& c)
{
    std::ostringstream out;
    TSeriesResampler resampler(c.fps, c.blend, [&](const TFrameValues& v) {
        out << v.Value;
        if (v.ValueSec)
            out << "/" << *v.ValueSec;
        out << " ";
    });
    // The counts a run's frame bound is checked with are the frames then emitted.
    for (const TSeriesSample& s : c.samples) {
        const std::int64_t predicted = resampler.FramesThrough(s.Time, false);
        resampler.Add(s);
        EXPECT_EQ(resampler.Frames(), predicted) << "after the sample at " << s.Time;
    }
    const std::int64_t predicted = c.samples.empty() ? 0 : resampler.FramesThrough(c.samples.back().Time, true);
    resampler.Finish();
    EXPECT_EQ(resampler.Frames(), predicted) << "at the end";
    const std::string frames = out.str();
    EXPECT_EQ(resampler.Frames(), std::count(frames.begin(), frames.end(), ' '));
    return frames;
}

class SeriesResampling : public ::testing::TestWithParam<ResampleCase> {};

TEST_P(SeriesResampling, FramesShowTheSeriesAtTheirTimes) { EXPECT_EQ(Resample(GetParam()), GetParam().frames); }

constexpr auto Linear = TSeriesBlend::Linear;
constexpr auto Hold = TSeriesBlend::Hold;

// clang-format off
INSTANTIATE_TEST_SUITE_P(
    Table, SeriesResampling,
    ::testing::Values(
        ResampleCase{"LinearBetweenSamples", 4, Linear, {{0, 0, {}}, {1, 100, {}}}, "0 25 50 75 100 "},
        ResampleCase{"HoldKeepsTheEarlierSample", 4, Hold, {{0, 0, {}}, {1, 100, {}}}, "0 0 0 0 100 "},
        ResampleCase{"StartsAtTheFirstSampleNotZero", 2, Linear, {{10, 5, {}}, {11, 7, {}}}, "5 6 7 "},
        ResampleCase{"LastSampleBetweenFrames", 2, Linear, {{0, 0, {}}, {1.2, 12, {}}}, "0 5 10 "},
        ResampleCase{"SeveralSamplesPerFrame", 1, Linear, {{0, 0, {}}, {0.3, 9, {}}, {0.6, 1, {}}, {1, 5, {}}}, "0 5 "},
        ResampleCase{"GapBridged", 1, Linear, {{0, 0, {}}, {4, 40, {}}}, "0 10 20 30 40 "},
        ResampleCase{"EqualTimesLastCounts", 1, Linear, {{0, 0, {}}, {1, 10, {}}, {1, 20, {}}, {2, 20, {}}},
                     "0 20 20 "},
        ResampleCase{"SingleSample", 30, Linear, {{3, 7, {}}}, "7 "},
        ResampleCase{"NoSamples", 30, Linear, {}, ""},
        ResampleCase{"SecondNeedleBlended", 2, Linear, {{0, 0, 10.0}, {1, 0, 20.0}}, "0/10 0/15 0/20 "},
        ResampleCase{"SecondNeedleMissingOnOneSideHolds", 2, Linear, {{0, 0, 10.0}, {1, 0, {}}}, "0/10 0/10 0 "},
        ResampleCase{"NaNHoldsUntilTheNextSample", 2, Linear, {{0, 0, {}}, {1, NaN, {}}, {2, 4, {}}},
                     "0 0 nan nan 4 "},
        ResampleCase{"InfinityIsNotBlended", 2, Linear, {{0, 1, {}}, {1, Inf, {}}, {2, 3, {}}}, "1 1 inf inf 3 "},
        ResampleCase{"LongSeriesDoesNotDrift", 1000, Hold,
                     [] {
                         std::vector<TSeriesSample> s;
                         for (int i = 0; i <= 3000; ++i)
                             s.push_back({i / 1000.0, static_cast<double>(i), {}});
                         return s;
                     }(),
                     [] {
                         std::string s;
                         for (int i = 0; i <= 3000; ++i)
                             s += std::to_string(i) + " ";
                         return s;
                     }()}),
    [](const ::testing::TestParamInfo<ResampleCase>& info) { return std::string(info.param.name); });
// clang-format on

// Frame counts over times no loop could walk, computed as the resampler's own sums fall.
struct CountCase {
    const char* name;
    double start;
    double time;
    double fps;
    bool inclusive;
    std::int64_t frames;
};

void PrintTo(const CountCase& c, std::ostream* os)
{
    *os << c.name << ": frames " << c.start << " + k / " << c.fps << (c.inclusive ? " <= " : " < ") << c.time;
}

class FrameTimeCounts : public ::testing::TestWithParam<CountCase> {};

TEST_P(FrameTimeCounts, AreTheFramesOfTheSpan)
{
    const CountCase& c = GetParam();
    EXPECT_EQ(CountFrameTimes(c.start, c.time, c.fps, c.inclusive), c.frames);
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(
    Table, FrameTimeCounts,
    ::testing::Values(
        CountCase{"OnAFrameTimeExclusive", 0, 1, 4, false, 4},
        CountCase{"OnAFrameTimeInclusive", 0, 1, 4, true, 5},
        CountCase{"BetweenFrameTimes", 0, 1.1, 4, false, 5},
        CountCase{"NoSpanInclusive", 3, 3, 30, true, 1},
        CountCase{"NoSpanExclusive", 3, 3, 30, false, 0},
        CountCase{"NtscRateOverAnHour", 0, 3600, 30000.0 / 1001, true, 107893},
        CountCase{"ThirdsThatRoundUp", 0, 1, 3, true, 4},
        CountCase{"JumpOfATrillionSeconds", 0, 1e12, 60, true, 60'000'000'000'001},
        CountCase{"BeyondExactCounts", 0, 1e300, 60, true, std::int64_t{1} << 53}),
    [](const ::testing::TestParamInfo<CountCase>& info) { return std::string(info.param.name); });
// clang-format on

}  // namespace

}  // namespace torvane
