#pragma once
#pragma GCC visibility push(default)
// Device pixels per logical pixel. The controls and the meter compute in logical pixels;
// a bitmap made for a screen of higher density holds `scale` device pixels per logical
// pixel, and a canvas drawing on it maps every logical coordinate to device pixels.
#include <cmath>
#include <cstdint>

namespace torvane {

// The scales a bitmap and a canvas accept: 1 to 4 in steps of a quarter.
inline constexpr double MinDeviceScale = 1.0;
inline constexpr double MaxDeviceScale = 4.0;

// The scale is one of the accepted ones.
inline bool IsDeviceScale(double scale)
{
    return scale >= MinDeviceScale && scale <= MaxDeviceScale && std::floor(scale * 4) == scale * 4;
}

// The first device pixel whose centre (index + 0.5) lies at or right of the continuous
// device position v: a span [a, b) of positions holds the pixels [PixelEdge(a),
// PixelEdge(b)), the left or top end inside and the right or bottom end outside, as GDI's
// boxes have it.
inline std::int64_t PixelEdge(double v) { return static_cast<std::int64_t>(std::ceil(v - 0.5)); }

// The device pixel edge of logical edge x: x * scale rounded, halves down. Mapping both
// edges of every box this way lets boxes that meet in logical pixels meet in device
// pixels, with neither a gap nor an overlap.
inline std::int64_t DeviceEdge(std::int64_t x, double scale) { return PixelEdge(static_cast<double>(x) * scale); }

// The device pixels of a logical length measured from edge 0.
inline int DeviceLength(int logical, double scale) { return static_cast<int>(DeviceEdge(logical, scale)); }

// The logical pixel whose block of device pixels [DeviceEdge(x), DeviceEdge(x + 1))
// holds device pixel `device` (where a pointer on the device lands).
inline std::int64_t LogicalPixelOf(std::int64_t device, double scale)
{
    auto x = static_cast<std::int64_t>(std::floor((static_cast<double>(device) + 0.5) / scale));
    while (DeviceEdge(x, scale) > device)
        --x;
    while (DeviceEdge(x + 1, scale) <= device)
        ++x;
    return x;
}

// The fewest logical pixels after which the device edges repeat, shifted by a whole number
// of device pixels: 1 at a whole scale, 2 at a half, 4 at a quarter.
inline int DeviceEdgePeriod(double scale)
{
    const auto quarters = static_cast<std::int64_t>(std::nearbyint(scale * 4));
    return quarters % 4 == 0 ? 1 : quarters % 2 == 0 ? 2 : 4;
}

// Where logical position x falls within the period of the device edges (0 to the period
// less 1): a box at x has the device edges of a box at DevicePhase(x) shifted by whole
// device pixels, so a picture drawn at that phase fits the box's device pixels exactly.
inline int DevicePhase(std::int64_t x, double scale)
{
    const std::int64_t period = DeviceEdgePeriod(scale);
    return static_cast<int>(((x % period) + period) % period);
}

// The logical length that DeviceLength maps to `device` pixels (nearest).
inline int LogicalLength(int device, double scale)
{
    return static_cast<int>(std::floor(static_cast<double>(device) / scale + 0.5));
}

}  // namespace torvane

#pragma GCC visibility pop
