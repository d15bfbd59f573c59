#pragma once

namespace torvane {

// Maps a pointer position to the scale value in its direction from the dial centre.
//
// Only the direction counts, never the distance: a point on the centre maps like one
// straight above it. Returns true when the direction lies within the scale's angular
// window (both ends included) and sets meterValue to the value there; otherwise returns
// false and sets meterValue to 0.
//
// With `logarithmic` set the value is interpolated between the logarithms of the bounds.
// When a bound is zero or negative there is no logarithm to take, and the mapping falls
// back to the linear form, as ValueToPos does.
bool PosToMeterValue(int x, int y, int dialCenterX, int dialCenterY, int scaleSpan, double minValue, double maxValue,
                     bool logarithmic, double& meterValue);

}  // namespace torvane
