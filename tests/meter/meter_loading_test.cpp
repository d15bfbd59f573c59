// Reading a stored description: the value writes only store while csLoading is set,
// the logarithmic guard still acts, and Loaded brings Value into range and repaints once.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "demo_meter.h"
#include "meter_probe.h"

namespace torvane {

namespace {

// Adds csLoading to whatever state the meter already has, so its other flags survive. Tests that
// want the constructor's own values as their starting point enter loading this way; the others
// start from the demonstration's description.
void BeginLoading(TMeter& meter) { meter.SetComponentState(meter.ComponentState() + TComponentState{csLoading}); }

TEST(MeterLoading, ValueWritesOnlyStoreWhileLoading)
{
    TMeter meter(nullptr);
    TMeterProbe probe(meter);
    BeginLoading(meter);
    // Switched on first, with the minimum still at the constructor's 0. The threshold and bound
    // values that follow are all positive, so the logarithmic guard lets them through, and 7 over
    // 3 and 10 over 5 test the missing clamping and reordering alone.
    meter.SetLogarithmic(true);
    meter.SetValue(500);
    meter.SetValueSec(-500);
    meter.SetThresholdLow(7);
    meter.SetThresholdHigh(3);
    meter.SetMeterMinValue(10);
    meter.SetMeterMaxValue(5);

    EXPECT_TRUE(meter.Logarithmic()) << "no guard test while loading";
    EXPECT_EQ(meter.Value(), 500);
    EXPECT_EQ(meter.ValueSec(), -500);
    EXPECT_EQ(meter.ThresholdLow(), 7) << "no clamping";
    EXPECT_EQ(meter.ThresholdHigh(), 3) << "no reordering";
    EXPECT_EQ(meter.MeterMinValue(), 10);
    EXPECT_EQ(meter.MeterMaxValue(), 5);
    EXPECT_FALSE(meter.LimWatchHighAct());
    EXPECT_FALSE(meter.LimWatchLowAct());
    EXPECT_TRUE(probe.Log.empty()) << "no events and no repaint";
}

// Logarithmic has to be on before the other writes, since the guard depends on it. 1e-101 is
// positive and still dropped, so the limit is not simply zero. The guard judges only the value
// being written: the minimum of 0 that is already there stays.
TEST(MeterLoading, TheLogarithmicGuardActsWhileLoading)
{
    TMeter meter(nullptr);
    BeginLoading(meter);
    meter.SetLogarithmic(true);
    meter.SetThresholdLow(-20);
    meter.SetThresholdHigh(1e-101);
    meter.SetMeterMinValue(-120);
    meter.SetMeterMaxValue(0);
    EXPECT_EQ(meter.ThresholdLow(), 0.0) << "dropped, the constructor's value stays";
    EXPECT_EQ(meter.ThresholdHigh(), 1.0);
    EXPECT_EQ(meter.MeterMinValue(), 0.0);
    EXPECT_EQ(meter.MeterMaxValue(), 1.0);
    meter.SetThresholdHigh(1e-100);
    EXPECT_EQ(meter.ThresholdHigh(), 1e-100) << "the double 1e-100 lies above the guard";
}

// Loaded with the demonstration's range -120..120 and thresholds -20 and 50, a stored
// ValueSec of 500 and the stored Value of the row: only Value is brought into the range,
// the lamps stay dark although a write of that value would light one, no limit event
// fires, and the one repaint already draws the final Value.
struct LoadedCase {
    // Becomes part of the test's name, so it must be unique and hold only letters, digits and
    // underscores.
    const char* name;
    double stored;
    // The Value expected after Loaded, and also the one the single repaint must see.
    double value;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// LoadedCase; without it a failure would print the raw bytes of the row.
void PrintTo(const LoadedCase& c, std::ostream* os) { *os << c.name << " (stored " << c.stored << ")"; }

class LoadedValue : public ::testing::TestWithParam<LoadedCase> {};

TEST_P(LoadedValue, IsBroughtIntoTheRangeWithoutLampsOrEvents)
{
    const LoadedCase& c = GetParam();
    auto meter = std::make_unique<TMeter>(nullptr);
    WriteDemoMeterProperties(*meter);
    // Written after the description, so it replaces the Value stored there, and before the probe
    // exists.
    meter->SetValue(c.stored);
    meter->SetValueSec(500);
    TMeterProbe probe(*meter);
    std::vector<double> paintedValues;
    // Records Value at the moment of each repaint. If Loaded painted before correcting 500, this
    // would hold 500 instead of 120, which a check after the call could not show.
    meter->OnMeterRendered = [&](TObject*, TCanvas&) { paintedValues.push_back(meter->Value()); };
    meter->Loaded();
    EXPECT_FALSE(meter->ComponentState().Contains(csLoading));
    EXPECT_EQ(meter->Value(), c.value);
    EXPECT_EQ(meter->ValueSec(), 500) << "ValueSec is not examined";
    EXPECT_FALSE(meter->LimWatchHighAct());
    EXPECT_FALSE(meter->LimWatchLowAct());
    EXPECT_EQ(probe.Log, std::vector<std::string>{"paint"}) << "one repaint and no limit event";
    EXPECT_EQ(paintedValues, std::vector<double>{c.value});
}

// NaN compares false with everything, so a plain "below minimum or above maximum" test would let
// it pass; its row expects -120.
const double kNaN = std::numeric_limits<double>::quiet_NaN();

INSTANTIATE_TEST_SUITE_P(Table, LoadedValue,
                         ::testing::Values(LoadedCase{"AboveTheRangeIsLowered", 500, 120},
                                           LoadedCase{"BelowTheRangeIsRaised", -500, -120},
                                           LoadedCase{"NotANumberBecomesTheMinimum", kNaN, -120},
                                           LoadedCase{"InTheRangeAboveTheHighThresholdStays", 100, 100},
                                           LoadedCase{"InTheRangeOnTheLowThresholdStays", -20, -20},
                                           LoadedCase{"OnTheMaximumStays", 120, 120}),
                         [](const auto& info) { return std::string(info.param.name); });

// 90 and -90 both lie inside -120..120, so only their order is wrong.
TEST(MeterLoading, LoadedLeavesThresholdsAndBoundsOutOfOrder)
{
    auto meter = std::make_unique<TMeter>(nullptr);
    WriteDemoMeterProperties(*meter);
    meter->SetThresholdLow(90);
    meter->SetThresholdHigh(-90);
    meter->Loaded();
    EXPECT_EQ(meter->ThresholdLow(), 90);
    EXPECT_EQ(meter->ThresholdHigh(), -90);
}

// Loaded has already lowered Value to 120, and the second 500 is clamped to 120 as well. The lamp
// and the event are still expected, so a write must not be skipped because the clamped value
// equals the current one. The probe is attached after Loaded to keep that repaint out of its log.
TEST(MeterLoading, TheNextWriteAfterLoadingAppliesItsRules)
{
    auto meter = std::make_unique<TMeter>(nullptr);
    WriteDemoMeterProperties(*meter);
    meter->SetValue(500);
    meter->Loaded();
    TMeterProbe probe(*meter);
    meter->SetValue(500);
    EXPECT_EQ(meter->Value(), 120);
    EXPECT_TRUE(meter->LimWatchHighAct());
    EXPECT_EQ(probe.Log, (std::vector<std::string>{"OnOverFlow", "paint"}));
}

// Equal bounds can only come from a description; the positions are then 0 instead of NaN
// and a repaint runs through to its copy.
TEST(MeterLoading, EqualBoundsStillPaint)
{
    auto meter = std::make_unique<TMeter>(nullptr);
    WriteDemoMeterProperties(*meter);
    meter->SetMeterMinValue(5);
    meter->SetMeterMaxValue(5);
    // Off the single point 5 on purpose: a plain (7 - 5) / (5 - 5) would be infinite, while Value
    // at 5 would give 0 / 0.
    meter->SetValueSec(7);
    TMeterProbe probe(*meter);
    meter->Loaded();
    EXPECT_EQ(meter->Value(), 5);
    EXPECT_EQ(probe.Paints(), 1);
    EXPECT_TRUE(std::isfinite(static_cast<double>(meter->ValueToAngle(meter->ValueSec()))));
    // The angle that belongs to position 0.
    EXPECT_EQ(meter->ValueToAngle(5), 240);
}

TEST(MeterLoading, LogarithmicWithANonPositiveBoundPaintsLinearly)
{
    TMeter meter(nullptr);
    BeginLoading(meter);
    meter.SetLogarithmic(true);  // read before the bounds: the negative minimum is dropped
    meter.SetMeterMinValue(-120);
    meter.SetMeterMaxValue(120);
    TMeterProbe probe(meter);
    meter.Loaded();
    EXPECT_TRUE(meter.Logarithmic());
    EXPECT_EQ(meter.MeterMinValue(), 0.0);
    // With the minimum still 0 a logarithm has no finite start, so the position is linear: (60 -
    // 0) / (120 - 0) = 0.5.
    EXPECT_EQ(meter.ValueToPos(60), 0.5L);
    EXPECT_EQ(probe.Paints(), 1);
}

// Pins the values that other tests here build on, such as the range -120..120 and the high
// threshold 50.
TEST(MeterLoading, TheDemonstrationMeterAfterLoading)
{
    auto meter = MakeDemoMeter();
    EXPECT_EQ(meter->Name(), "Meter1");
    EXPECT_EQ(meter->BoundsRect(), (TRect{8, 152, 313, 369}));
    EXPECT_EQ(meter->MeterLayout(), mlCirc300);
    EXPECT_EQ(meter->MeterMinValue(), -120);
    EXPECT_EQ(meter->MeterMaxValue(), 120);
    EXPECT_EQ(meter->ThresholdLow(), -20);
    EXPECT_EQ(meter->ThresholdHigh(), 50);
    EXPECT_EQ(meter->Value(), 0);
    EXPECT_FALSE(meter->LimWatchLowOn());
    EXPECT_EQ(meter->ColorSclBkNorm(), 0x006AB5FF);
    EXPECT_EQ(meter->ScaleBkWidth(), 8);
    EXPECT_TRUE(meter->ScaleBkVisible());
    EXPECT_EQ(meter->FontCaption().Height(), -13);
    EXPECT_FALSE(meter->NeedleLayoutSec().Visible());
    EXPECT_FALSE(meter->LimWatchHighAct());
    EXPECT_FALSE(meter->LimWatchLowAct());
    EXPECT_EQ(meter->Geometry().ScaleSpan, 300);
    // Measured from the meter's own left edge: the width is 313 - 8 = 305, and half of it, rounded
    // down, is 152.
    EXPECT_EQ(meter->Geometry().DialCenterX, 152);
    EXPECT_EQ(meter->Geometry().DialCenterY, 114);
}

}  // namespace

}  // namespace torvane
