#include <cmath>

#include "torvane/meter/model/meter_model.h"
#include "torvane/meter/scale/meter_math.h"

namespace torvane {

// Throughout, "not at least b" is written !(x >= b), so that a value that is not a number
// (which only a stored description can bring in) meets the condition as well. A bound
// derived from the other is computed in extended precision and rounded to double once, as
// all the meter's arithmetic is; a double sum rounds differently near a tie.

double TMeterModel::ClampToRange(double x) const
{
    if (x > FMeterMaxValue)
        return FMeterMaxValue;
    if (x >= FMeterMinValue)
        return x;
    return FMeterMinValue;
}

// The high test comes first and both tests are inclusive: with equal thresholds a value
// on them is an overflow.
void TMeterModel::ClassifyValue(double v)
{
    if (v >= FThresholdHigh) {
        FLimWatchHighAct = true;
        Raise(OnOverFlow);
    } else if (v > FThresholdLow) {
        Raise(OnNormalRange);
    } else {
        FLimWatchLowAct = true;
        Raise(OnUnderFlow);
    }
}

// The events fire before the repaint, so a handler sees the new value and lamp flags
// while the picture still shows the old state. The comparison uses the unclamped value:
// writing 200 twice on a scale ending at 120 stores 120 and fires both times.
void TMeterModel::SetValue(double value)
{
    if (Loading()) {
        FValue = value;
        return;
    }
    if (value == FValue || std::isnan(value) || std::isnan(FValue))
        return;
    FValue = ClampToRange(value);
    FLimWatchHighAct = false;
    FLimWatchLowAct = false;
    if (FNeedleLayout->Visible())
        ClassifyValue(FValue);
    FollowValue();
    Notify({maValue, maLimits});
}

// The tell-tales move with the value they follow; their move is part of the value's change.
void TMeterModel::FollowValue()
{
    for (int i = 0; i < FMarkers->Count(); ++i) {
        TMeterMarker& marker = FMarkers->Items(i);
        if ((marker.FKind == mkPeak && (FValue > marker.FValue || marker.FValue != marker.FValue)) ||
            (marker.FKind == mkValley && (FValue < marker.FValue || marker.FValue != marker.FValue)))
            marker.FValue = FValue;
    }
}

void TMeterModel::ResetMarkers()
{
    bool moved = false;
    for (int i = 0; i < FMarkers->Count(); ++i) {
        TMeterMarker& marker = FMarkers->Items(i);
        if ((marker.FKind == mkPeak || marker.FKind == mkValley) && !(marker.FValue == FValue)) {
            marker.FValue = FValue;
            moved = true;
        }
    }
    if (moved)
        Notify({maMarkers});
}

void TMeterModel::SetMarkers(const TMeterMarkers& value)
{
    FMarkers->Assign(value);
    Notify({maMarkers});
}

// As SetValue, but a hidden secondary needle does not drive the lamps: it only clears
// their flags (a control does not repaint for such a write; the flags show at its next repaint).
void TMeterModel::SetValueSec(double value)
{
    if (Loading()) {
        FValueSec = value;
        return;
    }
    if (value == FValueSec || std::isnan(value) || std::isnan(FValueSec))
        return;
    FValueSec = ClampToRange(value);
    FLimWatchHighAct = false;
    FLimWatchLowAct = false;
    if (FNeedleLayoutSec->Visible())
        ClassifyValue(FValueSec);
    Notify({maValueSec, maLimits});
}

// The common start of the bound and threshold writes: true when the write stored `x` and
// the property's own steps follow. The logarithmic guard applies during loading as well.
bool TMeterModel::BoundWritePrologue(double& field, double x)
{
    if (FLogarithmic && kLogGuard > static_cast<long double>(x))
        return false;
    if (Loading()) {
        field = x;
        return false;
    }
    if (x == field || std::isnan(x) || std::isnan(field))
        return false;
    field = x;
    return true;
}

// Moves the values and thresholds below the new minimum up to it; a value above the
// maximum stays where it is. Lamps and events are left alone.
void TMeterModel::SetMeterMinValue(double value)
{
    if (!BoundWritePrologue(FMeterMinValue, value))
        return;
    if (!(FMeterMaxValue > FMeterMinValue))
        FMeterMaxValue = static_cast<double>(static_cast<long double>(FMeterMinValue) + 1);
    for (double* v : {&FValue, &FValueSec, &FThresholdLow, &FThresholdHigh})
        if (!(*v >= FMeterMinValue))
            *v = FMeterMinValue;
    Notify({maRange, maValue, maValueSec, maLimits});
}

// A logarithmic scale keeps its minimum above zero by falling back to a tenth of the
// new maximum.
void TMeterModel::SetMeterMaxValue(double value)
{
    if (!BoundWritePrologue(FMeterMaxValue, value))
        return;
    if (FMeterMinValue >= FMeterMaxValue) {
        FMeterMinValue = static_cast<double>(static_cast<long double>(FMeterMaxValue) - 1);
        if (FLogarithmic && !(FMeterMinValue > 0))
            FMeterMinValue = static_cast<double>(static_cast<long double>(FMeterMaxValue) / 10);
    }
    for (double* v : {&FValue, &FValueSec, &FThresholdLow, &FThresholdHigh})
        if (*v > FMeterMaxValue)
            *v = FMeterMaxValue;
    Notify({maRange, maValue, maValueSec, maLimits});
}

// Only Value is looked at, whether its needle is visible or not; the high lamp keeps its
// state even when the high threshold was pushed up.
void TMeterModel::SetThresholdLow(double value)
{
    if (!BoundWritePrologue(FThresholdLow, value))
        return;
    if (!(FThresholdLow >= FMeterMinValue))
        FThresholdLow = FMeterMinValue;
    if (FThresholdLow > FMeterMaxValue)
        FThresholdLow = FMeterMaxValue;
    if (FThresholdLow > FThresholdHigh)
        FThresholdHigh = FThresholdLow;
    FLimWatchLowAct = false;
    if (!(FValue > FThresholdLow)) {
        FLimWatchLowAct = true;
        Raise(OnUnderFlow);
    }
    Notify({maRange, maLimits});
}

void TMeterModel::SetThresholdHigh(double value)
{
    if (!BoundWritePrologue(FThresholdHigh, value))
        return;
    if (!(FThresholdHigh >= FMeterMinValue))
        FThresholdHigh = FMeterMinValue;
    if (FThresholdHigh > FMeterMaxValue)
        FThresholdHigh = FMeterMaxValue;
    if (FThresholdHigh < FThresholdLow)
        FThresholdLow = FThresholdHigh;
    FLimWatchHighAct = false;
    if (FValue >= FThresholdHigh) {
        FLimWatchHighAct = true;
        Raise(OnOverFlow);
    }
    Notify({maRange, maLimits});
}

// Switching on is refused (silently, by storing False) while a bound is at or below the
// guard; a refusal that leaves False stored tells nobody. Values, thresholds and lamps stay as they are.
void TMeterModel::SetLogarithmic(bool value)
{
    if (Loading()) {
        FLogarithmic = value;
        return;
    }
    if (value == FLogarithmic)
        return;
    const bool refused =
        kLogGuard >= static_cast<long double>(FMeterMinValue) || kLogGuard >= static_cast<long double>(FMeterMaxValue);
    const bool stored = refused ? false : value;
    if (stored == FLogarithmic)
        return;
    FLogarithmic = stored;
    Notify({maRange});
}

void TMeterModel::Raise(const TNotifyEvent& event)
{
    if (event)
        event(FEventSender);
}

}  // namespace torvane
