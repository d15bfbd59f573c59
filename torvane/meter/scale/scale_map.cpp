/*
 * Binds the stored range and dial geometry to the free angle and pointer functions, adding no
 * arithmetic of its own except in PositionAngle.
 */
#include "torvane/meter/scale/scale_map.h"

#include "torvane/meter/scale/mouse_mapping.h"
#include "torvane/meter/scale/tick_angles.h"

namespace torvane {

double TScaleMap::PositionAngle(long double position) const
{
    const int span = FGeometry.ScaleSpan;
    return static_cast<double>(span / 2.0L + 90 - span * position);
}

double TScaleMap::LinearTickAngle(long double x) const
{
    // Qualified because the member of the same name would otherwise hide the free function.
    return torvane::LinearTickAngle(x, FMin, FMax, FGeometry.ScaleSpan);
}

double TScaleMap::LogTickAngle(long double x) const
{
    return torvane::LogTickAngle(x, FMin, FMax, FGeometry.ScaleSpan);
}

TPaintAngles TScaleMap::PaintAngles(double value, double valueSec, double thresholdLow, double thresholdHigh) const
{
    // The braces fill TDialReadings by position, so this order must match its fields.
    return CalcPaintAngles({value, valueSec, thresholdLow, thresholdHigh, FMin, FMax, FLogarithmic}, FGeometry);
}

bool TScaleMap::ValueAt(int x, int y, double& value) const
{
    return PosToMeterValue(x, y, FGeometry.DialCenterX, FGeometry.DialCenterY, FGeometry.ScaleSpan, FMin, FMax,
                           FLogarithmic, value);
}

}  // namespace torvane
