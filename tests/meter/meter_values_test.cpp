// Writes of the values, bounds, thresholds and Logarithmic: what is stored, the lamp
// flags, the limit events and the repaints, in the order they happen.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <string>
#include <vector>

#include "demo_meter.h"
#include "meter_probe.h"

namespace torvane {

namespace {

using Log = std::vector<std::string>;
const double NaN = std::numeric_limits<double>::quiet_NaN();
// 2^-53 + 2^-64: one added to it lies just above the midpoint between 1 and the next double.
const double kTiny = 0x1.002p-53;

struct Stored {
    double value, valueSec, min, max, low, high;
    friend bool operator==(const Stored&, const Stored&) = default;
};

// The values and lamp flags as a repaint finds them.
struct Painted {
    Stored stored;
    bool highAct, lowAct;
    friend bool operator==(const Painted&, const Painted&) = default;
};

void PrintTo(const Painted& p, std::ostream* os)
{
    *os << "{Value " << p.stored.value << ", ValueSec " << p.stored.valueSec << ", range " << p.stored.min << ".."
        << p.stored.max << ", thresholds " << p.stored.low << ", " << p.stored.high << ", lamps "
        << (p.highAct ? "high" : "-") << "/" << (p.lowAct ? "low" : "-") << "}";
}

Painted PaintedState(const TMeter& m)
{
    return {{m.Value(), m.ValueSec(), m.MeterMinValue(), m.MeterMaxValue(), m.ThresholdLow(), m.ThresholdHigh()},
            m.LimWatchHighAct(),
            m.LimWatchLowAct()};
}

struct WriteCase {
    const char* name;
    std::function<void(TMeter&)> setup;  // on the demonstration meter, before the probe
    std::function<void(TMeter&)> write;
    Stored stored;
    bool highAct, lowAct;
    Log log;
};

void PrintTo(const WriteCase& c, std::ostream* os) { *os << c.name; }

class ValueWrites : public ::testing::TestWithParam<WriteCase> {};

TEST_P(ValueWrites, StoreFlagAndFireBeforeTheRepaint)
{
    const WriteCase& c = GetParam();
    auto meter = MakeDemoMeter();
    if (c.setup)
        c.setup(*meter);
    TMeterProbe probe(*meter);
    std::vector<Painted> painted;
    meter->OnMeterRendered = [&](TObject*, TCanvas&) { painted.push_back(PaintedState(*meter)); };
    c.write(*meter);

    // Every repaint of the write already draws what the write leaves behind.
    EXPECT_EQ(painted, std::vector<Painted>(probe.Paints(), PaintedState(*meter)));
    EXPECT_EQ(meter->Value(), c.stored.value);
    EXPECT_EQ(meter->ValueSec(), c.stored.valueSec);
    EXPECT_EQ(meter->MeterMinValue(), c.stored.min);
    EXPECT_EQ(meter->MeterMaxValue(), c.stored.max);
    EXPECT_EQ(meter->ThresholdLow(), c.stored.low);
    EXPECT_EQ(meter->ThresholdHigh(), c.stored.high);
    EXPECT_EQ(meter->LimWatchHighAct(), c.highAct);
    EXPECT_EQ(meter->LimWatchLowAct(), c.lowAct);
    EXPECT_EQ(probe.Log, c.log);
}

auto Write(void (TMeter::*setter)(double), double x)
{
    return [=](TMeter& m) { (m.*setter)(x); };
}
auto Writes(std::vector<std::pair<void (TMeter::*)(double), double>> writes)
{
    return [=](TMeter& m) {
        for (auto [setter, x] : writes)
            (m.*setter)(x);
    };
}

const Log Over{"OnOverFlow", "paint"};
const Log Normal{"OnNormalRange", "paint"};
const Log Under{"OnUnderFlow", "paint"};
const Log Paint{"paint"};
const Log Nothing{};

constexpr auto V = &TMeter::SetValue;
constexpr auto VS = &TMeter::SetValueSec;
constexpr auto Min = &TMeter::SetMeterMinValue;
constexpr auto Max = &TMeter::SetMeterMaxValue;
constexpr auto Low = &TMeter::SetThresholdLow;
constexpr auto High = &TMeter::SetThresholdHigh;

void ShowSecondNeedle(TMeter& m) { m.NeedleLayoutSec().SetVisible(true); }
void HideMainNeedle(TMeter& m) { m.NeedleLayout().SetVisible(false); }
void LogScale1To1000(TMeter& m)
{
    m.SetMeterMinValue(1);
    m.SetMeterMaxValue(1000);
    m.SetLogarithmic(true);
}

// Demo range -120..120, thresholds -20 and 50, Value and ValueSec 0.
INSTANTIATE_TEST_SUITE_P(
    Value, ValueWrites,
    ::testing::Values(
        WriteCase{"AboveHigh", {}, Write(V, 100), {100, 0, -120, 120, -20, 50}, true, false, Over},
        WriteCase{"OnHighIsOver", {}, Write(V, 50), {50, 0, -120, 120, -20, 50}, true, false, Over},
        WriteCase{"OnLowIsUnder", {}, Write(V, -20), {-20, 0, -120, 120, -20, 50}, false, true, Under},
        WriteCase{"ZeroIsNormal", Write(V, 10), Write(V, 0), {0, 0, -120, 120, -20, 50}, false, false, Normal},
        WriteCase{"JustBelowHigh", {}, Write(V, 49.9), {49.9, 0, -120, 120, -20, 50}, false, false, Normal},
        WriteCase{"JustAboveLow", {}, Write(V, -19.9), {-19.9, 0, -120, 120, -20, 50}, false, false, Normal},
        WriteCase{"NormalClearsALitLamp", Write(V, 100), Write(V, 0), {0, 0, -120, 120, -20, 50}, false, false,
                  Normal},
        WriteCase{"AboveRangeClamps", {}, Write(V, 200), {120, 0, -120, 120, -20, 50}, true, false, Over},
        WriteCase{"AboveRangeAgainFiresAgain", Write(V, 200), Write(V, 200), {120, 0, -120, 120, -20, 50}, true,
                  false, Over},
        WriteCase{"TheClampedValueItselfDoesNothing", Write(V, 200), Write(V, 120), {120, 0, -120, 120, -20, 50},
                  true, false, Nothing},
        WriteCase{"BelowRangeClamps", {}, Write(V, -500), {-120, 0, -120, 120, -20, 50}, false, true, Under},
        WriteCase{"EqualThresholdsGiveOverflow", Writes({{High, 10}, {Low, 10}}), Write(V, 10),
                  {10, 0, -120, 120, 10, 10}, true, false, Over},
        WriteCase{"HiddenMainNeedleStillRepaints", HideMainNeedle, Write(V, 100), {100, 0, -120, 120, -20, 50},
                  false, false, Paint},
        WriteCase{"HiddenMainNeedleClearsTheLamps",
                  [](TMeter& m) {
                      m.SetValue(100);
                      HideMainNeedle(m);
                  },
                  Write(V, -100), {-100, 0, -120, 120, -20, 50}, false, false, Paint},
        WriteCase{"SameValueDoesNothing", {}, Write(V, 0), {0, 0, -120, 120, -20, 50}, false, false, Nothing},
        WriteCase{"NaNIsIgnored", Write(V, 100), Write(V, NaN), {100, 0, -120, 120, -20, 50}, true, false,
                  Nothing}),
    [](const auto& info) { return std::string(info.param.name); });

// clang-format off
INSTANTIATE_TEST_SUITE_P(
    ValueSec, ValueWrites,
    ::testing::Values(
        WriteCase{"HiddenStoresClearsAndStaysQuiet", Write(V, 100), Write(VS, 100), {100, 100, -120, 120, -20, 50},
                  false, false, Nothing},
        WriteCase{"HiddenClampsToo", {}, Write(VS, 500), {0, 120, -120, 120, -20, 50}, false, false, Nothing},
        WriteCase{"VisibleAboveHigh", ShowSecondNeedle, Write(VS, 100), {0, 100, -120, 120, -20, 50}, true, false,
                  Over},
        WriteCase{"VisibleNormal", ShowSecondNeedle, Write(VS, 10), {0, 10, -120, 120, -20, 50}, false, false,
                  Normal},
        WriteCase{"VisibleBelowLow", ShowSecondNeedle, Write(VS, -50), {0, -50, -120, 120, -20, 50}, false, true,
                  Under},
        WriteCase{"LastWrittenNeedleDecidesTheLamps",
                  [](TMeter& m) {
                      ShowSecondNeedle(m);
                      m.SetValue(100);
                  },
                  Write(VS, -50), {100, -50, -120, 120, -20, 50}, false, true, Under},
        WriteCase{"NaNIsIgnored", ShowSecondNeedle, Write(VS, NaN), {0, 0, -120, 120, -20, 50}, false, false,
                  Nothing}),
    [](const auto& info) { return std::string(info.param.name); });
// clang-format on

// clang-format off
INSTANTIATE_TEST_SUITE_P(
    Bounds, ValueWrites,
    ::testing::Values(
        WriteCase{"MinAboveMaxMovesMaxAndEverythingUp", Writes({{VS, 30}, {V, 100}}), Write(Min, 150),
                  {150, 150, 150, 151, 150, 150}, true, false, Paint},
        WriteCase{"MinLeavesValuesAboveItAlone", Write(V, 100), Write(Min, 0), {100, 0, 0, 120, 0, 50}, true, false,
                  Paint},
        WriteCase{"MaxBelowMinMovesMinAndEverythingDown", Write(V, -100), Write(Max, -200),
                  {-200, -200, -201, -200, -200, -200}, false, true, Paint},
        WriteCase{"MaxLeavesValuesBelowItAlone", {}, Write(Max, 30), {0, 0, -120, 30, -20, 30}, false, false, Paint},
        WriteCase{"SameMinDoesNothing", {}, Write(Min, -120), {0, 0, -120, 120, -20, 50}, false, false, Nothing},
        WriteCase{"NaNMinIsIgnored", {}, Write(Min, NaN), {0, 0, -120, 120, -20, 50}, false, false, Nothing},
        WriteCase{"NaNMaxIsIgnored", {}, Write(Max, NaN), {0, 0, -120, 120, -20, 50}, false, false, Nothing},
        WriteCase{"LogMaxBelowMinFallsBackToATenth", LogScale1To1000, Write(Max, 0.5), {0.5, 0.5, 0.05, 0.5, 0.5, 0.5},
                  false, false, Paint},
        WriteCase{"LogMinZeroIsIgnored", LogScale1To1000, Write(Min, 0), {1, 1, 1, 1000, 1, 50}, false, false,
                  Nothing},
        WriteCase{"LogMinNegativeIsIgnored", LogScale1To1000, Write(Min, -5), {1, 1, 1, 1000, 1, 50}, false, false,
                  Nothing},
        WriteCase{"LogMinAtTheGuardIsAccepted", LogScale1To1000, Write(Min, 1e-100), {1, 1, 1e-100, 1000, 1, 50},
                  false, false, Paint},
        WriteCase{"LogMaxZeroIsIgnored", LogScale1To1000, Write(Max, 0), {1, 1, 1, 1000, 1, 50}, false, false,
                  Nothing},
        WriteCase{"LogThresholdBelowGuardIsIgnored", LogScale1To1000, Write(Low, -3), {1, 1, 1, 1000, 1, 50}, false,
                  false, Nothing},
        // The new bound is summed in extended precision and rounded to double once: 1 + kTiny
        // rounds to a tie in extended and then to 1, where a double sum would give 1 + 2^-52.
        WriteCase{"MinPlusOneIsRoundedOnceFromExtended", Write(Max, -5), Write(Min, kTiny),
                  {kTiny, kTiny, kTiny, 1, kTiny, kTiny}, false, false, Paint},
        WriteCase{"MaxMinusOneIsRoundedOnceFromExtended", Write(Min, 0), Write(Max, -kTiny),
                  {-kTiny, -kTiny, -1, -kTiny, -kTiny, -kTiny}, false, false, Paint}),
    [](const auto& info) { return std::string(info.param.name); });
// clang-format on

// clang-format off
INSTANTIATE_TEST_SUITE_P(
    Thresholds, ValueWrites,
    ::testing::Values(
        WriteCase{"LowAboveHighPushesHighAndKeepsTheHighLamp", Write(V, 100), Write(Low, 80),
                  {100, 0, -120, 120, 80, 80}, true, false, Paint},
        WriteCase{"LowAboveValueLightsTheLowLamp", Write(V, 60), Write(Low, 80), {60, 0, -120, 120, 80, 80}, true,
                  true, Under},
        WriteCase{"LowOnValueIsUnder", {}, Write(Low, 0), {0, 0, -120, 120, 0, 50}, false, true, Under},
        WriteCase{"LowClampsToTheMinimum", {}, Write(Low, -500), {0, 0, -120, 120, -120, 50}, false, false, Paint},
        WriteCase{"LowClampsToTheMaximum", {}, Write(Low, 500), {0, 0, -120, 120, 120, 120}, false, true, Under},
        WriteCase{"LowLooksAtValueOnlyNotTheSecondNeedle",
                  [](TMeter& m) {
                      ShowSecondNeedle(m);
                      m.SetValueSec(-100);
                  },
                  Write(Low, -50), {0, -100, -120, 120, -50, 50}, false, false, Paint},
        WriteCase{"LowLooksAtAHiddenMainNeedle", HideMainNeedle, Write(Low, 10), {0, 0, -120, 120, 10, 50}, false,
                  true, Under},
        WriteCase{"HighBelowLowPullsLowDown", {}, Write(High, -50), {0, 0, -120, 120, -50, -50}, true, false, Over},
        WriteCase{"HighKeepsTheLowLamp", Write(V, -100), Write(High, -50), {-100, 0, -120, 120, -50, -50}, false,
                  true, Paint},
        WriteCase{"HighClampsToTheMaximum", {}, Write(High, 500), {0, 0, -120, 120, -20, 120}, false, false, Paint},
        WriteCase{"HighClampsToTheMinimum", {}, Write(High, -500), {0, 0, -120, 120, -120, -120}, true, false, Over},
        WriteCase{"SameHighDoesNothing", Write(V, 100), Write(High, 50), {100, 0, -120, 120, -20, 50}, true, false,
                  Nothing},
        WriteCase{"NaNLowIsIgnored", {}, Write(Low, NaN), {0, 0, -120, 120, -20, 50}, false, false, Nothing},
        WriteCase{"NaNHighIsIgnored", {}, Write(High, NaN), {0, 0, -120, 120, -20, 50}, false, false, Nothing}),
    [](const auto& info) { return std::string(info.param.name); });
// clang-format on

struct LogarithmicCase {
    const char* name;
    std::function<void(TMeter&)> setup;
    bool write;
    bool stored;
    int paints;
};

void PrintTo(const LogarithmicCase& c, std::ostream* os) { *os << c.name; }

class LogarithmicWrites : public ::testing::TestWithParam<LogarithmicCase> {};

TEST_P(LogarithmicWrites, RefuseNonPositiveBoundsAndRepaintAnyway)
{
    const LogarithmicCase& c = GetParam();
    auto meter = MakeDemoMeter();
    if (c.setup)
        c.setup(*meter);
    const Stored before{meter->Value(),         meter->ValueSec(),     meter->MeterMinValue(),
                        meter->MeterMaxValue(), meter->ThresholdLow(), meter->ThresholdHigh()};
    TMeterProbe probe(*meter);
    meter->SetLogarithmic(c.write);
    EXPECT_EQ(meter->Logarithmic(), c.stored);
    EXPECT_EQ(probe.Paints(), c.paints);
    EXPECT_EQ(probe.Log.size(), static_cast<std::size_t>(c.paints)) << "no event fires";
    EXPECT_EQ(meter->MeterMinValue(), before.min);
    EXPECT_EQ(meter->MeterMaxValue(), before.max);
    EXPECT_EQ(meter->Value(), before.value);
}

INSTANTIATE_TEST_SUITE_P(
    Table, LogarithmicWrites,
    ::testing::Values(LogarithmicCase{"NegativeMinimumIsRefused", {}, true, false, 1},
                      LogarithmicCase{"ZeroMinimumIsRefused", Write(Min, 0), true, false, 1},
                      LogarithmicCase{"PositiveRangeIsAccepted", Writes({{Min, 1}, {Max, 1000}}), true, true, 1},
                      LogarithmicCase{"MinimumAtTheGuardIsAccepted", Writes({{Min, 1e-100}}), true, true, 1},
                      LogarithmicCase{"SwitchingOffIsNeverRefused", LogScale1To1000, false, false, 1},
                      LogarithmicCase{"SameFlagDoesNothing", {}, false, false, 0}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(ValueWrites, AHandlerThatWritesAPropertyRepaintsInsideTheOuterWrite)
{
    auto meter = MakeDemoMeter();
    TMeterProbe probe(*meter);
    meter->OnOverFlow = [&](TObject*) {
        probe.Log.emplace_back("handler sees " + std::to_string(static_cast<int>(meter->Value())) +
                               (meter->LimWatchHighAct() ? " lit" : " dark"));
        meter->SetColorBakG(clRed);
        probe.Log.emplace_back("handler returns");
    };
    meter->SetValue(100);
    EXPECT_EQ(probe.Log, (Log{"handler sees 100 lit", "paint", "handler returns", "paint"}));
}

TEST(ValueWrites, AHandlerThatWritesTheValueAgainRunsThatWriteToTheEnd)
{
    auto meter = MakeDemoMeter();
    TMeterProbe probe(*meter);
    meter->OnOverFlow = [&](TObject*) {
        probe.Log.emplace_back("over");
        meter->SetValue(0);
    };
    meter->OnNormalRange = [&](TObject*) { probe.Log.emplace_back("normal"); };
    meter->SetValue(100);
    EXPECT_EQ(probe.Log, (Log{"over", "normal", "paint", "paint"}));
    EXPECT_EQ(meter->Value(), 0);
    EXPECT_FALSE(meter->LimWatchHighAct()) << "the inner write decided the lamps";
}

TEST(ValueWrites, AnExceptionFromAHookLeavesTheControlUntouched)
{
    auto meter = MakeDemoMeter();
    TMeterProbe probe(*meter);
    meter->OnMeterRendered = [](TObject*, TCanvas&) { throw Exception("hook failed"); };
    EXPECT_THROW(meter->SetValue(100), Exception);
    EXPECT_EQ(meter->Value(), 100);
    EXPECT_EQ(probe.Log, (Log{"OnOverFlow"})) << "no copy reached the control";
}

}  // namespace

}  // namespace torvane
