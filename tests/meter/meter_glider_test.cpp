// TMeterGlider on a model and a clock of the test's own: the writes of a glide and the
// limit events they fire, the moves that are written at once or change nothing, and the
// writes from elsewhere that take the needle over.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <functional>
#include <limits>
#include <ostream>
#include <string>
#include <vector>

#include "torvane/meter/glide/meter_glider.h"
#include "torvane/meter/model/meter_model.h"

namespace torvane {

namespace {

const double Inf = std::numeric_limits<double>::infinity();
const double NaN = std::numeric_limits<double>::quiet_NaN();

// A model from -120 to 120 with thresholds -20 and 50 (or 1..1000 logarithmic with
// thresholds 10 and 500), a glider of 300 ms on the test's clock, and the limit events
// each write fired.
class GliderFixture {
public:
    explicit GliderFixture(bool logarithmic = false)
    {
        if (logarithmic) {
            Model.SetMeterMaxValue(1000);
            Model.SetMeterMinValue(1);
            Model.SetThresholdHigh(500);
            Model.SetThresholdLow(10);
            Model.SetLogarithmic(true);
        } else {
            Model.SetMeterMaxValue(120);
            Model.SetMeterMinValue(-120);
            Model.SetThresholdHigh(50);
            Model.SetThresholdLow(-20);
        }
        Glider.SetDuration(300);
        Model.OnOverFlow = [this](TObject*) { Fired.emplace_back("OnOverFlow"); };
        Model.OnNormalRange = [this](TObject*) { Fired.emplace_back("OnNormalRange"); };
        Model.OnUnderFlow = [this](TObject*) { Fired.emplace_back("OnUnderFlow"); };
    }

    // Steps once per 16 ms frame while the glide goes on (at most `frames`); the values
    // the model stored.
    std::vector<double> StepToTheEnd(int frames = 1000)
    {
        std::vector<double> values;
        for (int frame = 0; frame < frames; ++frame) {
            Now += 16;
            const bool more = Glider.Step();
            values.push_back(Model.Value());
            if (!more)
                break;
        }
        return values;
    }

    TMeterModel Model;
    std::int64_t Now = 50000;
    TMeterGlider Glider{Model, [this] { return Now; }};
    std::vector<std::string> Fired;
};

struct GlideCase {
    const char* name;
    bool logarithmic;
    double from, to;
    double reached;                      // where the needle comes to rest
    std::vector<std::string> eventRuns;  // the events in order, repeats of one event counted once
};

void PrintTo(const GlideCase& c, std::ostream* os)
{
    *os << c.name << ": " << c.from << " -> " << c.to << (c.logarithmic ? " on 1..1000 logarithmic" : "")
        << ", rests at " << c.reached << ", events";
    for (const std::string& e : c.eventRuns)
        *os << ' ' << e;
}

class MeterGlide : public ::testing::TestWithParam<GlideCase> {};

const char* EventFor(const TMeterModel& model, double v)
{
    if (v >= model.ThresholdHigh())
        return "OnOverFlow";
    return v > model.ThresholdLow() ? "OnNormalRange" : "OnUnderFlow";
}

// Nothing is written before the first frame; then one write per frame, each a step on
// the way, each firing the event of the band it lands in, the last one the target.
TEST_P(MeterGlide, OneWritePerFrameOntoTheTargetEachFiringItsBandsEvent)
{
    const GlideCase& c = GetParam();
    GliderFixture f(c.logarithmic);
    f.Model.SetValue(c.from);
    f.Fired.clear();
    f.Glider.MoveTo(c.to);
    EXPECT_EQ(f.Model.Value(), c.from) << "nothing is written before the first frame";
    EXPECT_TRUE(f.Fired.empty());
    ASSERT_TRUE(f.Glider.Gliding());

    std::vector<double> stored{c.from};
    std::vector<std::string> runs;
    for (int frame = 1; frame < 1000; ++frame) {
        f.Fired.clear();
        f.Now += 16;
        const bool more = f.Glider.Step();
        const double v = f.Model.Value();
        SCOPED_TRACE("frame " + std::to_string(frame) + " wrote " + std::to_string(v));
        if (v != stored.back()) {
            ASSERT_EQ(f.Fired, std::vector<std::string>{EventFor(f.Model, v)});
            if (runs.empty() || runs.back() != f.Fired.front())
                runs.push_back(f.Fired.front());
            EXPECT_TRUE(c.reached > c.from ? v > stored.back() : v < stored.back());
        }
        stored.push_back(v);
        if (!more)
            break;
    }
    EXPECT_EQ(stored.back(), c.reached);
    EXPECT_EQ(stored.size(), 1u + 19u) << "300 ms at 16 ms a frame: 19 frames";
    EXPECT_FALSE(f.Glider.Gliding());
    EXPECT_EQ(runs, c.eventRuns);
}

// clang-format off
const GlideCase kGlides[] = {
    {"RiseAcrossTheHighThreshold",  false, 0,   100,  100,  {"OnNormalRange", "OnOverFlow"}},
    {"FallAcrossBothThresholds",    false, 100, -66,  -66,  {"OnOverFlow", "OnNormalRange", "OnUnderFlow"}},
    {"RiseWithinTheNormalBand",     false, 0,   45,   45,   {"OnNormalRange"}},
    {"BeyondTheMaximumEndsOnIt",    false, 0,   500,  120,  {"OnNormalRange", "OnOverFlow"}},
    {"LogRiseAcrossBothThresholds", true,  2,   800,  800,  {"OnUnderFlow", "OnNormalRange", "OnOverFlow"}},
};
// clang-format on

INSTANTIATE_TEST_SUITE_P(Glides, MeterGlide, ::testing::ValuesIn(kGlides),
                         [](const auto& info) { return std::string(info.param.name); });

// Moves that are no glide: what the model holds right after MoveTo, and whether a glide
// is under way then.
struct MoveCase {
    const char* name;
    std::int64_t durationMs;
    bool gliding;  // a glide to 100 is under way before the move
    double value;
    double stored;      // the model's Value right after MoveTo
    bool glidingAfter;  // a glide is under way after MoveTo
    double restsAt;     // where the needle ends after stepping to the end
};

void PrintTo(const MoveCase& c, std::ostream* os)
{
    *os << c.name << ": MoveTo(" << c.value << ") with " << c.durationMs << " ms"
        << (c.gliding ? " during a glide to 100" : "") << ", stores " << c.stored << ", rests at " << c.restsAt;
}

class GliderMove : public ::testing::TestWithParam<MoveCase> {};

TEST_P(GliderMove, StoresAtOnceOrGlidesAsTheRulesSay)
{
    const MoveCase& c = GetParam();
    GliderFixture f;
    if (c.gliding) {
        f.Glider.MoveTo(100);
        ASSERT_TRUE(f.Glider.Gliding());
    }
    f.Glider.SetDuration(c.durationMs);
    f.Glider.MoveTo(c.value);
    EXPECT_EQ(f.Model.Value(), c.stored);
    EXPECT_EQ(f.Glider.Gliding(), c.glidingAfter);
    f.StepToTheEnd();
    EXPECT_EQ(f.Model.Value(), c.restsAt);
}

// clang-format off
const MoveCase kMoves[] = {
    {"WithoutADurationAtOnce",             0,   false, 45,   45,   false, 45},
    {"WithoutADurationEndsAGlide",         0,   true,  45,   45,   false, 45},
    {"NaNIsIgnoredByTheModel",             300, false, NaN,  0,    false, 0},
    {"NaNLetsTheGlideGoOn",                300, true,  NaN,  0,    true,  100},
    {"PlusInfinityJumpsToTheMaximum",      300, false, Inf,  120,  false, 120},
    {"MinusInfinityEndsAGlideAtTheMinimum", 300, true, -Inf, -120, false, -120},
    {"TheValueShownNeedsNoGlide",          300, false, 0,    0,    false, 0},
    {"TheSameTargetLetsTheGlideGoOn",      300, true,  100,  0,    true,  100},
    {"BeyondTheScaleGlidesToItsEnd",       300, false, -1e9, 0,    true,  -120},
};
// clang-format on

INSTANTIATE_TEST_SUITE_P(Moves, GliderMove, ::testing::ValuesIn(kMoves),
                         [](const auto& info) { return std::string(info.param.name); });

// A new target on the way turns from where the needle stands, without a jump.
TEST(MeterGlider, ANewTargetOnTheWayStartsFromWhereTheNeedleIs)
{
    GliderFixture f;
    f.Glider.MoveTo(100);
    f.StepToTheEnd(6);
    const double shown = f.Model.Value();
    ASSERT_GT(shown, 0);
    ASSERT_LT(shown, 100);
    f.Glider.MoveTo(-66);
    EXPECT_EQ(f.Model.Value(), shown);
    EXPECT_EQ(f.Glider.Target(), -66);
    const std::vector<double> values = f.StepToTheEnd();
    EXPECT_LT(shown - values.front(), 100 - shown) << "the first frame of the new glide is no jump";
    for (std::size_t i = 1; i < values.size(); ++i)
        EXPECT_LE(values[i], values[i - 1]) << "frame " << i;
    EXPECT_EQ(values.back(), -66);
}

// The same target again does not start the way anew: the glide ends when it would have.
TEST(MeterGlider, TheSameTargetAgainKeepsTheGlidesTime)
{
    GliderFixture f;
    f.Glider.MoveTo(100);
    const std::vector<double> first = f.StepToTheEnd(10);
    f.Glider.MoveTo(100);
    const std::vector<double> rest = f.StepToTheEnd();
    EXPECT_EQ(first.size() + rest.size(), 19u);
    EXPECT_EQ(rest.back(), 100);
}

// Writes from elsewhere during a glide: the needle stays where that write put it, at
// once (Gliding is false right after the write) and for the frames that follow.
struct TakeOverCase {
    const char* name;
    std::function<void(GliderFixture&)> write;
    double restsAt;
};

void PrintTo(const TakeOverCase& c, std::ostream* os) { *os << c.name << ", rests at " << c.restsAt; }

class GliderTakeOver : public ::testing::TestWithParam<TakeOverCase> {};

TEST_P(GliderTakeOver, EndsTheGlideWhereTheWritePutsTheNeedle)
{
    const TakeOverCase& c = GetParam();
    GliderFixture f;
    f.Glider.MoveTo(100);
    f.StepToTheEnd(2);
    c.write(f);
    EXPECT_EQ(f.Model.Value(), c.restsAt);
    EXPECT_FALSE(f.Glider.Gliding());
    f.Now += 16;
    EXPECT_FALSE(f.Glider.Step());
    EXPECT_EQ(f.Model.Value(), c.restsAt);
}

// clang-format off
const TakeOverCase kTakeOvers[] = {
    {"AValueWrite",                   [](GliderFixture& f) { f.Model.SetValue(-20); }, -20},
    {"ANewMaximumBelowTheNeedle",     [](GliderFixture& f) { f.Model.SetMeterMaxValue(5); }, 5},
    {"AHandlerOfTheGlidesOwnWrite",   [](GliderFixture& f) {
                                          f.Model.OnOverFlow = [&f](TObject*) { f.Model.SetValue(-10); };
                                          f.StepToTheEnd();
                                      }, -10},
};
// clang-format on

INSTANTIATE_TEST_SUITE_P(Writes, GliderTakeOver, ::testing::ValuesIn(kTakeOvers),
                         [](const auto& info) { return std::string(info.param.name); });

// New bounds that leave the needle where it is do not take it over: the glide goes on,
// its writes kept within the new bounds, and ends on the bound.
TEST(MeterGlider, ANewMaximumAboveTheNeedleLetsTheGlideEndOnIt)
{
    GliderFixture f;
    f.Glider.MoveTo(100);
    f.StepToTheEnd(2);
    ASSERT_LT(f.Model.Value(), 60);
    f.Model.SetMeterMaxValue(60);
    EXPECT_TRUE(f.Glider.Gliding());
    const std::vector<double> values = f.StepToTheEnd();
    EXPECT_EQ(values.size(), 17u) << "the rest of the 19 frames";
    EXPECT_EQ(values.back(), 60);
}

// A handler of the glide's own write may start the next move; that glide goes on.
TEST(MeterGlider, AHandlerOfAGlidesWriteMayStartTheNextMove)
{
    GliderFixture f;
    f.Model.OnOverFlow = [&f](TObject*) {
        if (f.Glider.Target() == 100)
            f.Glider.MoveTo(-66);
    };
    f.Glider.MoveTo(100);
    const std::vector<double> values = f.StepToTheEnd();
    EXPECT_EQ(values.back(), -66);
    EXPECT_GE(*std::max_element(values.begin(), values.end()), 50);
}

// A glider that goes before its model leaves no listener behind.
TEST(MeterGlider, AGliderGoneHearsNothing)
{
    TMeterModel model;
    {
        TMeterGlider glider(model, [] { return std::int64_t{0}; });
        glider.SetDuration(300);
        glider.MoveTo(1);
    }
    model.SetValue(0.5);
    EXPECT_EQ(model.Value(), 0.5);
}

}  // namespace

}  // namespace torvane
