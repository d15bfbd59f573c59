#include "torvane/meter/meter.h"

namespace torvane {

// The host's handling raises OnMouseMove first; OnMouseMoveInMeter follows for every
// message, in range or not, with or without a button held.
void TMeter::WMMouseMove(TWMMouseMove& message)
{
    TGraphicControl::WMMouseMove(message);
    double meterValue = 0;
    const bool withinRange = FModel.PosToMeterValue(message.XPos, message.YPos, meterValue);
    DoMouseMoveInMeter(withinRange, KeysToShiftState(message.Keys), meterValue);
}

void TMeter::DoMouseMoveInMeter(bool WithinRange, TShiftState Shift, double MeterValue)
{
    if (OnMouseMoveInMeter)
        OnMouseMoveInMeter(this, WithinRange, Shift, MeterValue);
}

}  // namespace torvane
