#pragma once
#pragma GCC visibility push(default)
#include "torvane/meter/scale/dial_geometry.h"

namespace torvane {

// The one map between scale values and the dial: positions, angles of the needles, ticks
// and labels, and the value under a pointer. A small value made from the range and the
// geometry of one moment; every part of the meter that turns a value into a direction,
// or a direction into a value, asks it, so that they agree to the last bit.
class TScaleMap {
public:
    TScaleMap() = default;
    // The map of a range (logarithmic when asked and both bounds are above 0) on a dial.
    TScaleMap(double minValue, double maxValue, bool logarithmic, const TDialGeometry& geometry)
        : FMin(minValue), FMax(maxValue), FLogarithmic(logarithmic), FGeometry(geometry)
    {
    }

    // The value at the start of the scale.
    double MinValue() const { return FMin; }
    // The value at the end of the scale.
    double MaxValue() const { return FMax; }
    // Whether the scale was asked to be logarithmic.
    bool Logarithmic() const { return FLogarithmic; }
    // The dial the scale lies on.
    const TDialGeometry& Geometry() const { return FGeometry; }

    // Normalised scale position of v: 0 at the minimum, 1 at the maximum, not clamped.
    long double Position(double v) const { return ValueToPos(v, FMin, FMax, FLogarithmic); }
    // The dial angle of v in degrees.
    long double Angle(double v) const { return ValueToAngle(v, FMin, FMax, FLogarithmic, FGeometry.ScaleSpan); }
    // The dial angle in degrees of a minor tick at normalised position `position`.
    double PositionAngle(long double position) const;
    // The dial angle in degrees of a major tick at x on a linear scale (the share of the
    // range taken before the division by its length).
    double LinearTickAngle(long double x) const;
    // ... and on a logarithmic one (bounds above zero).
    double LogTickAngle(long double x) const;
    // The angles a repaint shares between its stages, for these values.
    TPaintAngles PaintAngles(double value, double valueSec, double thresholdLow, double thresholdHigh) const;
    // The scale value in the direction of (x, y) from the dial centre; false (and 0) when
    // that direction lies outside the scale's angular window.
    bool ValueAt(int x, int y, double& value) const;

private:
    double FMin = 0;
    double FMax = 1;
    bool FLogarithmic = false;
    TDialGeometry FGeometry;
};

}  // namespace torvane

#pragma GCC visibility pop
