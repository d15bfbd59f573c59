// Seeded random writes of the value properties, each checked against a small model of the
// value rules: clamping into the range, keeping bounds and thresholds in order, the lamp
// flags, the events and the repaints, and the logarithmic guard. A few thousand writes run
// with the suite; TORVANE_SOAK_WRITES asks for more (./dev.sh soak runs a million).
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <limits>
#include <ostream>
#include <random>
#include <string>
#include <vector>

#include "torvane/meter/meter.h"

namespace torvane {

namespace {

// Counts the repaints instead of drawing them, which keeps a million writes quick.
class TCountingMeter : public TMeter {
public:
    using TMeter::TMeter;
    void Paint() override { ++Paints; }
    int Paints = 0;
};

// What the rules say the meter holds after each write.
struct TModel {
    double Value = 0, ValueSec = 0, Min = 0, Max = 1, Low = 0, High = 1;
    bool Log = false, HighAct = false, LowAct = false;
    bool NeedleVisible = true, SecVisible = false;
    std::vector<std::string> Events;
    int Paints = 0;

    static constexpr long double Guard = 1e-100L;

    // Arithmetic on a bound is done in extended precision and stored as a double.
    static double Stored(long double x) { return static_cast<double>(x); }

    void Classify(double v)
    {
        if (v >= High) {
            HighAct = true;
            Events.emplace_back("OnOverFlow");
        } else if (v > Low) {
            Events.emplace_back("OnNormalRange");
        } else {
            LowAct = true;
            Events.emplace_back("OnUnderFlow");
        }
    }
    double Clamped(double x) const { return x > Max ? Max : x >= Min ? x : Min; }

    void WriteValue(double x)
    {
        if (x == Value || std::isnan(x))
            return;
        Value = Clamped(x);
        HighAct = LowAct = false;
        if (NeedleVisible)
            Classify(Value);
        ++Paints;
    }
    void WriteValueSec(double x)
    {
        if (x == ValueSec || std::isnan(x))
            return;
        ValueSec = Clamped(x);
        HighAct = LowAct = false;
        if (!SecVisible)
            return;
        Classify(ValueSec);
        ++Paints;
    }
    // The shared start of the four bound and threshold writes.
    bool Accepts(double& field, double x)
    {
        if (Log && Guard > static_cast<long double>(x))
            return false;
        if (x == field || std::isnan(x))
            return false;
        field = x;
        return true;
    }
    void WriteMin(double x)
    {
        if (!Accepts(Min, x))
            return;
        if (!(Max > Min))
            Max = Stored(static_cast<long double>(Min) + 1);
        for (double* v : {&Value, &ValueSec, &Low, &High})
            if (*v < Min)
                *v = Min;
        ++Paints;
    }
    void WriteMax(double x)
    {
        if (!Accepts(Max, x))
            return;
        if (Min >= Max) {
            Min = Stored(static_cast<long double>(Max) - 1);
            if (Log && !(Min > 0))
                Min = Stored(static_cast<long double>(Max) / 10);
        }
        for (double* v : {&Value, &ValueSec, &Low, &High})
            if (*v > Max)
                *v = Max;
        ++Paints;
    }
    void WriteLow(double x)
    {
        if (!Accepts(Low, x))
            return;
        Low = Low < Min ? Min : Low > Max ? Max : Low;
        if (Low > High)
            High = Low;
        LowAct = Value <= Low;
        if (LowAct)
            Events.emplace_back("OnUnderFlow");
        ++Paints;
    }
    void WriteHigh(double x)
    {
        if (!Accepts(High, x))
            return;
        High = High < Min ? Min : High > Max ? Max : High;
        if (High < Low)
            Low = High;
        HighAct = Value >= High;
        if (HighAct)
            Events.emplace_back("OnOverFlow");
        ++Paints;
    }
    void WriteLog(bool v)
    {
        if (v == Log)
            return;
        Log = v && !(Guard >= Min || Guard >= Max);
        ++Paints;
    }
};

enum TOp : std::uint8_t { opValue, opValueSec, opMin, opMax, opLow, opHigh, opLog, opNeedle, opNeedleSec };

// clang-format off
const char* const OpNames[] = {"Value",         "ValueSec",       "MeterMinValue",
                               "MeterMaxValue", "ThresholdLow",   "ThresholdHigh",
                               "Logarithmic",   "NeedleLayout.Visible", "NeedleLayoutSec.Visible"};
// clang-format on

// Numbers near the interesting places: the guard, zero, the demonstration range, and
// now and then anything at all.
double RandomNumber(std::mt19937_64& random)
{
    // clang-format off
    static const double pool[] = {-1000, -200, -120, -50, -20, -1, -1e-100, 0, 1e-101, 1e-100, 1.1e-100,
                                  1e-99, 0.05, 0.5, 1, 10, 49.9, 50, 80, 100, 120, 151, 1000, 1e300,
                                  -1e300, std::numeric_limits<double>::quiet_NaN()};
    // clang-format on
    switch (random() % 4) {
    case 0: return std::uniform_real_distribution<double>(-300, 300)(random);
    case 1: return std::uniform_real_distribution<double>(1e-3, 2000)(random);
    default: return pool[random() % std::size(pool)];
    }
}

void ExpectSame(const TCountingMeter& m, const TModel& model, const std::vector<std::string>& events,
                const std::string& step)
{
    const auto same = [](double a, double b) { return a == b || (std::isnan(a) && std::isnan(b)); };
    ASSERT_TRUE(same(m.Value(), model.Value)) << step << ": Value " << m.Value() << " vs " << model.Value;
    ASSERT_TRUE(same(m.ValueSec(), model.ValueSec)) << step << ": ValueSec " << m.ValueSec();
    ASSERT_EQ(m.MeterMinValue(), model.Min) << step;
    ASSERT_EQ(m.MeterMaxValue(), model.Max) << step;
    ASSERT_EQ(m.ThresholdLow(), model.Low) << step;
    ASSERT_EQ(m.ThresholdHigh(), model.High) << step;
    ASSERT_EQ(m.Logarithmic(), model.Log) << step;
    ASSERT_EQ(m.LimWatchHighAct(), model.HighAct) << step;
    ASSERT_EQ(m.LimWatchLowAct(), model.LowAct) << step;
    ASSERT_EQ(events, model.Events) << step;
    ASSERT_EQ(m.Paints, model.Paints) << step;
}

long Writes()
{
    const char* soak = std::getenv("TORVANE_SOAK_WRITES");
    return soak ? std::strtol(soak, nullptr, 10) : 5000;
}

struct TSeed {
    std::uint64_t Seed;
};

void PrintTo(const TSeed& s, std::ostream* os) { *os << "seed " << s.Seed; }

class MeterValueModel : public ::testing::TestWithParam<TSeed> {};

TEST_P(MeterValueModel, RandomWritesFollowTheRules)
{
    std::mt19937_64 random(GetParam().Seed);
    TCountingMeter meter(nullptr);
    TModel model;
    std::vector<std::string> events;
    meter.OnOverFlow = [&](TObject*) { events.emplace_back("OnOverFlow"); };
    meter.OnNormalRange = [&](TObject*) { events.emplace_back("OnNormalRange"); };
    meter.OnUnderFlow = [&](TObject*) { events.emplace_back("OnUnderFlow"); };
    const long writes = Writes();
    for (long i = 0; i < writes; ++i) {
        const auto op = static_cast<TOp>(random() % 9);
        const double x = RandomNumber(random);
        const bool flag = random() % 2;
        events.clear();
        model.Events.clear();
        const std::string step = "write " + std::to_string(i) + ": " + OpNames[op] +
                                 " := " + (op >= opLog ? (flag ? "True" : "False") : std::to_string(x));
        switch (op) {
        case opValue:
            meter.SetValue(x);
            model.WriteValue(x);
            break;
        case opValueSec:
            meter.SetValueSec(x);
            model.WriteValueSec(x);
            break;
        case opMin:
            meter.SetMeterMinValue(x);
            model.WriteMin(x);
            break;
        case opMax:
            meter.SetMeterMaxValue(x);
            model.WriteMax(x);
            break;
        case opLow:
            meter.SetThresholdLow(x);
            model.WriteLow(x);
            break;
        case opHigh:
            meter.SetThresholdHigh(x);
            model.WriteHigh(x);
            break;
        case opLog:
            meter.SetLogarithmic(flag);
            model.WriteLog(flag);
            break;
        case opNeedle:  // a layout change repaints on its own; the model only notes the flag
            meter.NeedleLayout().SetVisible(flag);
            model.NeedleVisible = flag;
            model.Paints = meter.Paints;
            break;
        case opNeedleSec:
            meter.NeedleLayoutSec().SetVisible(flag);
            model.SecVisible = flag;
            model.Paints = meter.Paints;
            break;
        }
        ExpectSame(meter, model, events, step);
        // What every write keeps, whatever the model says (the bounds may meet where
        // adding 1 to a huge one changes nothing).
        ASSERT_LE(meter.MeterMinValue(), meter.MeterMaxValue()) << step;
        ASSERT_LE(meter.ThresholdLow(), meter.ThresholdHigh()) << step;
    }
}

INSTANTIATE_TEST_SUITE_P(Seeds, MeterValueModel, ::testing::Values(TSeed{1}, TSeed{20261215}, TSeed{4242}),
                         [](const auto& info) { return "Seed" + std::to_string(info.param.Seed); });

}  // namespace

}  // namespace torvane
