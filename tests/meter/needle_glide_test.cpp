// The needle's glide to a new value, on a clock of the test's own: the values of one
// glide frame by frame, a new target on the way, the jumps, and logarithmic scales.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>
#include <ostream>
#include <string>
#include <vector>

#include "torvane/meter/scale/dial_geometry.h"
#include "torvane/meter/glide/needle_glide.h"

namespace torvane {

namespace {

const double Inf = std::numeric_limits<double>::infinity();
const double NaN = std::numeric_limits<double>::quiet_NaN();

// The values a program would write from `start` on, one each `frameMs`, up to and
// including the first at which the glide is finished.
std::vector<double> Frames(const TNeedleGlide& glide, std::int64_t start, std::int64_t frameMs)
{
    std::vector<double> values;
    for (std::int64_t now = start;; now += frameMs) {
        values.push_back(glide.ValueAt(now));
        if (glide.Finished(now))
            return values;
    }
}

struct GlideCase {
    const char* name;
    double from, to;
    std::int64_t durationMs, startMs, frameMs;
    bool logarithmic;
};

void PrintTo(const GlideCase& c, std::ostream* os)
{
    *os << c.name << ": " << c.from << " -> " << c.to << " in " << c.durationMs << " ms from " << c.startMs
        << ", a frame each " << c.frameMs << " ms" << (c.logarithmic ? ", logarithmic" : "");
}

class Glide : public ::testing::TestWithParam<GlideCase> {};

// clang-format off
const GlideCase kGlides[] = {
    {"Rise",                      0,    100,  300, 0,      16, false},
    {"Fall",                      100,  -66,  300, 0,      16, false},
    {"RiseFromALateClock",        0,    45,   250, 1000000, 17, false},
    {"FramesLongerThanTheGlide",  0,    30,   10,  5,      16, false},
    {"TinyStep",                  1,    std::nextafter(1.0, 2.0), 300, 0, 16, false},
    {"HugeRange",                 -1e300, 1e300, 300, 0,   16, false},
    {"LogRise",                   1,    1000, 300, 0,      16, true},
    {"LogFall",                   1e6,  0.01, 300, 0,      16, true},
    {"LogRequestedWithZeroStart", 0,    100,  300, 0,      16, true},
    {"LogRequestedToNegative",    10,   -5,   300, 0,      16, true},
};
// clang-format on

TEST_P(Glide, StepsSteadilyOntoTheTargetExactly)
{
    const GlideCase& c = GetParam();
    TNeedleGlide glide(c.durationMs);
    glide.Start(c.from, c.to, c.startMs, c.logarithmic);
    const std::vector<double> values = Frames(glide, c.startMs, c.frameMs);

    EXPECT_EQ(values.front(), c.from) << "the first frame shows where the needle was";
    EXPECT_EQ(values.back(), c.to) << "the last frame is the target itself";
    EXPECT_GE(values.size(), 2u);
    const bool rising = c.to > c.from;
    for (std::size_t i = 1; i < values.size(); ++i) {
        SCOPED_TRACE("frame " + std::to_string(i));
        ASSERT_FALSE(std::isnan(values[i]));
        if (rising)
            EXPECT_GE(values[i], values[i - 1]);
        else
            EXPECT_LE(values[i], values[i - 1]);
        EXPECT_TRUE(rising ? values[i] <= c.to : values[i] >= c.to) << values[i] << " passed the target";
    }
}

INSTANTIATE_TEST_SUITE_P(NeedleGlide, Glide, ::testing::ValuesIn(kGlides),
                         [](const auto& info) { return std::string(info.param.name); });

// The ease-out: at a third of the time the needle has covered 1 - (2/3)^3 = 19/27 of the
// way, at half the time 7/8, and a frame before the end it is not there yet.
TEST(NeedleGlide, FollowsTheCubicEaseOut)
{
    TNeedleGlide glide(300);
    glide.Start(0, 2700, 1000);
    EXPECT_DOUBLE_EQ(glide.ValueAt(1100), 1900);
    EXPECT_DOUBLE_EQ(glide.ValueAt(1150), 2362.5);
    EXPECT_LT(glide.ValueAt(1299), 2700);
    EXPECT_FALSE(glide.Finished(1299));
    EXPECT_TRUE(glide.Finished(1300));
}

TEST(NeedleGlide, AClockBehindTheStartShowsTheStartValue)
{
    TNeedleGlide glide(300);
    glide.Start(20, 80, 5000);
    EXPECT_EQ(glide.ValueAt(4000), 20);
    EXPECT_EQ(glide.ValueAt(std::numeric_limits<std::int64_t>::min()), 20);
    EXPECT_FALSE(glide.Finished(4000));
    EXPECT_EQ(glide.ValueAt(std::numeric_limits<std::int64_t>::max()), 80);
}

// A new target half-way goes on from the value shown at that moment: no frame jumps
// back, and the new glide takes the full time from there.
TEST(NeedleGlide, ANewTargetOnTheWayGoesOnFromTheValueShown)
{
    TNeedleGlide glide(300);
    glide.Start(0, 100, 0);
    const double shown = glide.ValueAt(150);
    glide.Retarget(40, 150);
    EXPECT_EQ(glide.ValueAt(150), shown);
    EXPECT_EQ(glide.Target(), 40);
    EXPECT_FALSE(glide.Finished(300)) << "the new glide lasts its own 300 ms";
    const std::vector<double> values = Frames(glide, 150, 16);
    for (std::size_t i = 1; i < values.size(); ++i)
        EXPECT_LE(values[i], values[i - 1]) << "frame " << i;
    EXPECT_EQ(values.back(), 40);
    EXPECT_TRUE(glide.Finished(450));
}

TEST(NeedleGlide, ANewTargetAfterTheEndStartsFromTheOldTarget)
{
    TNeedleGlide glide(100);
    glide.Start(0, 10, 0);
    glide.Retarget(20, 500);
    EXPECT_EQ(glide.ValueAt(500), 10);
    EXPECT_EQ(glide.ValueAt(600), 20);
}

struct JumpCase {
    const char* name;
    std::int64_t durationMs;
    double from, to;
};

void PrintTo(const JumpCase& c, std::ostream* os)
{
    *os << c.name << ": " << c.from << " -> " << c.to << " with a duration of " << c.durationMs << " ms";
}

class Jump : public ::testing::TestWithParam<JumpCase> {};

// A jump is finished at once, at any clock, and shows the target as it was given, so that
// the meter applies its own rules to it (NaN ignored, infinities clamped).
TEST_P(Jump, ShowsTheTargetAtOnce)
{
    const JumpCase& c = GetParam();
    TNeedleGlide glide(c.durationMs);
    glide.Start(c.from, c.to, 1000, true);
    for (const std::int64_t now : {std::int64_t{0}, std::int64_t{1000}}) {
        EXPECT_TRUE(glide.Finished(now)) << "at " << now;
        const double shown = glide.ValueAt(now);
        if (std::isnan(c.to))
            EXPECT_TRUE(std::isnan(shown)) << "at " << now;
        else
            EXPECT_EQ(shown, c.to) << "at " << now;
    }
}

// clang-format off
const JumpCase kJumps[] = {
    {"ZeroDuration",          0,    0,   100},
    {"NegativeDuration",      -50,  0,   100},
    {"NaNTarget",             300,  0,   NaN},
    {"InfiniteTarget",        300,  0,   Inf},
    {"MinusInfiniteTarget",   300,  10,  -Inf},
    {"FromNaN",               300,  NaN, 30},
    {"FromInfinity",          300,  Inf, 30},
};
// clang-format on

INSTANTIATE_TEST_SUITE_P(NeedleGlide, Jump, ::testing::ValuesIn(kJumps),
                         [](const auto& info) { return std::string(info.param.name); });

// On a logarithmic scale the angle, not the value, follows the ease-out: at every frame
// the needle has covered the eased fraction of its way on the dial.
TEST(NeedleGlide, OnALogarithmicScaleTheAngleEasesOut)
{
    const double min = 0.1, max = 1e4;
    TNeedleGlide glide(300);
    glide.Start(1, 1000, 0, true);
    const long double startPos = ValueToPos(1, min, max, true);
    const long double endPos = ValueToPos(1000, min, max, true);
    for (const std::int64_t now : {30, 100, 150, 250}) {
        const long double t = now / 300.0L;
        const long double eased = 1 - (1 - t) * (1 - t) * (1 - t);
        const long double covered = (ValueToPos(glide.ValueAt(now), min, max, true) - startPos) / (endPos - startPos);
        EXPECT_NEAR(static_cast<double>(covered), static_cast<double>(eased), 1e-12) << "at " << now << " ms";
    }
}

TEST(NeedleGlide, TheDurationSetDuringAGlideAppliesToTheNextOne)
{
    TNeedleGlide glide(300);
    glide.Start(0, 100, 0);
    glide.SetDuration(0);
    EXPECT_FALSE(glide.Finished(150));
    EXPECT_EQ(glide.ValueAt(300), 100);
    glide.Start(100, 0, 400);
    EXPECT_EQ(glide.ValueAt(400), 0);
}

}  // namespace

}  // namespace torvane
