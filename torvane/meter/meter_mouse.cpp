#include "torvane/meter/meter.h"
#include "torvane/meter/mouse_mapping.h"

namespace torvane {

// The host's handling raises OnMouseMove first; OnMouseMoveInMeter follows for every
// message, in range or not, with or without a button held.
void TMeter::WMMouseMove(TWMMouseMove& message)
{
    TGraphicControl::WMMouseMove(message);
    double meterValue = 0;
    const bool withinRange = PosToMeterValue(message.XPos, message.YPos, meterValue);
    DoMouseMoveInMeter(withinRange, KeysToShiftState(message.Keys), meterValue);
}

bool TMeter::PosToMeterValue(int X, int Y, double& MeterValue) const
{
    return torvane::PosToMeterValue(X, Y, FGeometry.DialCenterX, FGeometry.DialCenterY, FGeometry.ScaleSpan,
                                    FMeterMinValue, FMeterMaxValue, FLogarithmic, MeterValue);
}

void TMeter::DoMouseMoveInMeter(bool WithinRange, TShiftState Shift, double MeterValue)
{
    if (OnMouseMoveInMeter)
        OnMouseMoveInMeter(this, WithinRange, Shift, MeterValue);
}

}  // namespace torvane
