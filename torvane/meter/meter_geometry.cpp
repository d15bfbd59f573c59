#include "torvane/meter/meter.h"

namespace torvane {

// Runs at construction, on every SetBounds and on an effective MeterLayout write; never
// from Paint or a rim write.
void TMeter::CalcGeometry()
{
    FGeometry = CalcDialGeometry(Width(), Height(), FRimTop, FRimBottom, FRimSide, FMeterLayout);
}

// On every call, whether or not the bounds changed; the host's SetBounds invalidates.
void TMeter::SetBounds(int left, int top, int width, int height)
{
    TGraphicControl::SetBounds(left, top, width, height);
    CalcGeometry();
}

long double TMeter::ValueToPos(double v) const
{
    return torvane::ValueToPos(v, FMeterMinValue, FMeterMaxValue, FLogarithmic);
}

long double TMeter::ValueToAngle(double v) const
{
    return torvane::ValueToAngle(v, FMeterMinValue, FMeterMaxValue, FLogarithmic, FGeometry.ScaleSpan);
}

}  // namespace torvane
