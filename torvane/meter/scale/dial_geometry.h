#pragma once
#pragma GCC visibility push(default)
#include "torvane/host/graphics/types.h"
#include "torvane/meter/model/meter_types.h"

namespace torvane {

// Dial geometry and the value-angle mapping of the meter.
//
// Angles on the dial are measured counter-clockwise on the screen from the direction of
// positive x (3 o'clock); 90 degrees is straight up. The MeterMinValue end of the scale
// lies at 90 + span/2, the MeterMaxValue end at 90 - span/2, values increase clockwise.

struct TDialGeometry {
    int ScaleSpan = 0;       // degrees
    double ScaleRadius = 0;  // pixels; zero or negative when the rims leave no room
    int DialCenterX = 0;     // the needles' pivot in client coordinates
    int DialCenterY = 0;     // the needles' pivot in client coordinates
};

// Span, radius and centre from the control's size, its rims and its layout. The radius is
// the smaller of a width-bound and a height-bound candidate (see dial_geometry.cpp). The
// integer steps are 32-bit arithmetic that wraps, so no rim or size overflows.
TDialGeometry CalcDialGeometry(int width, int height, int rimTop, int rimBottom, int rimSide, TMeterLayout layout);

// Normalised scale position of v: 0 at minValue, 1 at maxValue, not clamped. With
// `logarithmic` set it interpolates the natural logarithms, but only when v and both
// bounds are above zero; otherwise it falls back to the linear form.
// When the bounds give a zero denominator (equal bounds) the position is 0: the needle
// and every tick rest at the scale's start instead of producing NaN.
long double ValueToPos(double v, double minValue, double maxValue, bool logarithmic);

// Dial angle of v in degrees: (span/2 + 90) - span * ValueToPos(v).
long double ValueToAngle(double v, double minValue, double maxValue, bool logarithmic, int scaleSpan);

// The screen point of angle a (radians) at radius r, with the offset from the centre
// rounded: (cx + Round(r cos a), cy - Round(r sin a)). Bands and the scale line use it.
TPoint DialPointRoundedOffset(int cx, int cy, long double r, long double angle);

// The same point with the sum rounded: (Round(r cos a + cx), Round(cy - r sin a)). Ticks,
// labels and needle tips use it. The forms differ only on exact halves.
TPoint DialPointRoundedSum(int cx, int cy, long double r, long double angle);

// What a repaint reads of the value side of the meter.
struct TDialReadings {
    double Value = 0;          // the meter's Value
    double ValueSec = 0;       // the meter's ValueSec
    double ThresholdLow = 0;   // the meter's ThresholdLow
    double ThresholdHigh = 0;  // the meter's ThresholdHigh
    double MeterMinValue = 0;  // the meter's MeterMinValue
    double MeterMaxValue = 0;  // the meter's MeterMaxValue
    bool Logarithmic = false;  // the meter's Logarithmic
};

// The angles computed once at the start of a repaint and shared by its stages.
struct TPaintAngles {
    double ValueAngle = 0;          // degrees
    double ValueSecAngle = 0;       // degrees
    double ScaleStartAngle = 0;     // radians, MeterMinValue end
    double ThresholdLowAngle = 0;   // radians
    double ThresholdHighAngle = 0;  // radians
    double ScaleEndAngle = 0;       // radians, MeterMaxValue end
    int ScaleRadiusRounded = 0;     // ScaleRadius rounded to pixels
};

// Degrees become radians here as degrees / 180 * pi (division first), each result
// rounded to double once.
TPaintAngles CalcPaintAngles(const TDialReadings& readings, const TDialGeometry& geometry);

// Direction of the screen offset (dx, dy) in radians within [0, 2 pi], growing clockwise
// on the screen: down pi/2, left pi, up 3 pi/2, right 0. The zero vector gives 3 pi/2.
double PointAngle(double dx, double dy);

}  // namespace torvane

#pragma GCC visibility pop
