#pragma once
#include <QString>
#include <cmath>
#include <string>

#include "torvane/meter/model/meter_model.h"

namespace torvane {

// The properties with change signals of a Qt host of the meter (the widget, the Quick
// item), as their signals last reported them.
struct TMeterReportedProperties {
    double Minimum, Maximum, ThresholdLow, ThresholdHigh, Value, ValueSec;
    TMeterLayout Layout;
    std::string Caption;
    bool Logarithmic;
    bool Antialiased;
    bool ReadoutVisible;
    std::string ReadoutFormat;
    TNeedleShape NeedleShape;
    std::string NeedlePath;

    // The properties of `model` now, with `value` as the host's value (a glide's target).
    static TMeterReportedProperties Of(const TMeterModel& model, double value)
    {
        return {model.MeterMinValue(),
                model.MeterMaxValue(),
                model.ThresholdLow(),
                model.ThresholdHigh(),
                value,
                model.ValueSec(),
                model.MeterLayout(),
                model.Caption(),
                model.Logarithmic(),
                model.Antialiased(),
                model.Readout().Visible(),
                model.Readout().Format(),
                model.NeedleLayout().Shape(),
                model.NeedleLayout().Path()};
    }
};

// A stored value that is not a number (a stored description can bring one in) is the
// same as another one: it changed nothing.
inline bool SameReported(double a, double b) { return a == b || (std::isnan(a) && std::isnan(b)); }
template <class T>
bool SameReported(const T& a, const T& b)
{
    return a == b;
}

// Records `now` and raises `emitChange` when it differs from what was reported. The
// record is updated before the signal leaves: a slot that writes the model again gets
// its own signals from that write's report, and the rest of this round then finds
// nothing new for the properties that slot changed.
template <class T, class Emit>
void ReportProperty(T& reported, const T& now, Emit emitChange)
{
    if (SameReported(reported, now))
        return;
    reported = now;
    emitChange(now);
}

// Whether a Qt host's Layout enumeration is the model's TMeterLayout, in its order.
template <class Owner>
constexpr bool LayoutsAreTheModels()
{
    return Owner::Circ90 == int{mlCirc90} && Owner::Circ120 == int{mlCirc120} && Owner::Circ180 == int{mlCirc180} &&
           Owner::Circ270 == int{mlCirc270} && Owner::Circ300 == int{mlCirc300} && Owner::Circ360 == int{mlCirc360};
}

// Whether a Qt host's NeedleShape enumeration is the model's TNeedleShape, in its order.
template <class Owner>
constexpr bool NeedleShapesAreTheModels()
{
    return Owner::Arrow == int{nsArrow} && Owner::Line == int{nsLine} && Owner::Tapered == int{nsTapered} &&
           Owner::Triangle == int{nsTriangle} && Owner::Path == int{nsPath} && Owner::Image == int{nsImage};
}

// The model's limit events raise the host's overflow, normalRange and underflow signals.
template <class Owner>
void RaiseLimitSignals(TMeterModel& model, Owner& owner)
{
    model.OnOverFlow = [&owner](TObject*) { Q_EMIT owner.overflow(); };
    model.OnNormalRange = [&owner](TObject*) { Q_EMIT owner.normalRange(); };
    model.OnUnderFlow = [&owner](TObject*) { Q_EMIT owner.underflow(); };
}

// Unassigns the limit events, so that no signal leaves a host that is going away.
inline void ForgetLimitSignals(TMeterModel& model)
{
    model.OnOverFlow = nullptr;
    model.OnNormalRange = nullptr;
    model.OnUnderFlow = nullptr;
}

// Whether a change the model reported shows in the picture: all but a write of the
// secondary value while its needle is hidden.
inline bool ChangeShows(const TMeterModel& model, TMeterAspects changed)
{
    const TMeterAspects valueAspects{maValue, maValueSec, maLimits};
    return !(changed - valueAspects).Empty() || changed.Contains(maValue) || model.NeedleLayoutSec().Visible();
}

// Whether a change touched more than the values and the lamps: the whole meter is drawn again.
inline bool ChangeTouchesFace(TMeterAspects changed)
{
    return !(changed - TMeterAspects{maValue, maValueSec, maLimits}).Empty();
}

// Raises the change signal of each property among `aspects` whose value differs from the
// one last reported. `Owner` is a QObject with the meter's signals by their names
// (valueChanged, minimumChanged, ...), a Layout enumeration in the model's order and a
// NeedleShape enumeration in TNeedleShape's. A
// write that stores what was there (a value clamped to the bound it already had) is
// reported by the model but changes no property here.
template <class Owner>
void ReportMeterChanges(Owner& owner, TMeterReportedProperties& reported, const TMeterModel& model, double value,
                        TMeterAspects aspects)
{
    Owner* w = &owner;
    if (aspects.Contains(maRange)) {
        ReportProperty(reported.Minimum, model.MeterMinValue(), [w](double v) { Q_EMIT w->minimumChanged(v); });
        ReportProperty(reported.Maximum, model.MeterMaxValue(), [w](double v) { Q_EMIT w->maximumChanged(v); });
        ReportProperty(reported.ThresholdLow, model.ThresholdLow(),
                       [w](double v) { Q_EMIT w->thresholdLowChanged(v); });
        ReportProperty(reported.ThresholdHigh, model.ThresholdHigh(),
                       [w](double v) { Q_EMIT w->thresholdHighChanged(v); });
    }
    if (aspects.Contains(maValue))
        ReportProperty(reported.Value, value, [w](double v) { Q_EMIT w->valueChanged(v); });
    if (aspects.Contains(maValueSec))
        ReportProperty(reported.ValueSec, model.ValueSec(), [w](double v) { Q_EMIT w->secondaryValueChanged(v); });
    if (aspects.Contains(maGeometry))
        ReportProperty(reported.Layout, model.MeterLayout(),
                       [w](TMeterLayout v) { Q_EMIT w->meterLayoutChanged(static_cast<typename Owner::Layout>(v)); });
    if (aspects.Contains(maFace))
        ReportProperty(reported.Caption, model.Caption(),
                       [w](const std::string& v) { Q_EMIT w->captionChanged(QString::fromStdString(v)); });
    if (aspects.Contains(maRange))
        ReportProperty(reported.Logarithmic, model.Logarithmic(), [w](bool v) { Q_EMIT w->logarithmicChanged(v); });
    if (aspects.Contains(maLook))
        ReportProperty(reported.Antialiased, model.Antialiased(), [w](bool v) { Q_EMIT w->antialiasedChanged(v); });
    if (aspects.Contains(maReadout)) {
        ReportProperty(reported.ReadoutVisible, model.Readout().Visible(),
                       [w](bool v) { Q_EMIT w->readoutVisibleChanged(v); });
        ReportProperty(reported.ReadoutFormat, model.Readout().Format(),
                       [w](const std::string& v) { Q_EMIT w->readoutFormatChanged(QString::fromStdString(v)); });
    }
    if (aspects.Contains(maNeedle)) {
        ReportProperty(reported.NeedleShape, model.NeedleLayout().Shape(), [w](TNeedleShape v) {
            Q_EMIT w->needleShapeChanged(static_cast<typename Owner::NeedleShape>(v));
        });
        ReportProperty(reported.NeedlePath, model.NeedleLayout().Path(),
                       [w](const std::string& v) { Q_EMIT w->needlePathChanged(QString::fromStdString(v)); });
    }
}

}  // namespace torvane
