// One-pixel lines by an integer Bresenham walk whose ties go up for x-major lines and
// left for y-major ones, so a line and its reverse light the same pixels apart from
// their end points.
#include <algorithm>
#include <cstdlib>

#include "torvane/host/graphics/raster.h"

namespace torvane {

namespace {

__extension__ using Int128 = __int128;

// Smallest integer >= n / d for d > 0.
Int128 CeilDiv(Int128 n, Int128 d)
{
    const Int128 q = n / d;
    return (n % d > 0) ? q + 1 : q;
}

struct TAxisRange {
    std::int64_t Lo;
    std::int64_t Hi;  // exclusive
};

// The steps i in [0, count) whose coordinate start + step * i lies in [lo, hi).
TAxisRange StepsInside(std::int64_t start, int step, std::int64_t count, std::int64_t lo, std::int64_t hi)
{
    if (step > 0)
        return {std::max<std::int64_t>(0, lo - start), std::min(count, hi - start)};
    return {std::max<std::int64_t>(0, start - hi + 1), std::min(count, start - lo + 1)};
}

}  // namespace

void RasterLine(const TRasterTarget& target, TPoint p0, TPoint p1, std::uint32_t pixel)
{
    const std::int64_t dx = std::int64_t{p1.X} - p0.X;
    const std::int64_t dy = std::int64_t{p1.Y} - p0.Y;
    if ((dx == 0 && dy == 0) || target.Clip.Empty())
        return;
    // A step to a neighbouring pixel, as between the outline pixels of an arc or pie,
    // lights its start pixel alone.
    if (dx >= -1 && dx <= 1 && dy >= -1 && dy <= 1) {
        target.Plot(p0.X, p0.Y, pixel);
        return;
    }
    if (dy == 0) {
        if (dx > 0)
            target.FillSpan(p0.Y, p0.X, p1.X, pixel);
        else
            target.FillSpan(p0.Y, std::int64_t{p1.X} + 1, std::int64_t{p0.X} + 1, pixel);
        return;
    }
    if (dx == 0) {
        // Down from p0, or up from p0: the rows [p0, p1) or (p1, p0].
        if (p0.X < target.Clip.Left || p0.X >= target.Clip.Right)
            return;
        const std::int64_t top = std::max<std::int64_t>(dy > 0 ? p0.Y : std::int64_t{p1.Y} + 1, target.Clip.Top);
        const std::int64_t bottom = std::min<std::int64_t>(dy > 0 ? p1.Y : std::int64_t{p0.Y} + 1, target.Clip.Bottom);
        for (std::int64_t y = top; y < bottom; ++y)
            *target.At(p0.X, y) = pixel;
        return;
    }
    const bool xMajor = std::abs(dx) > std::abs(dy);
    const std::int64_t a = xMajor ? std::abs(dx) : std::abs(dy);
    const std::int64_t b = xMajor ? std::abs(dy) : std::abs(dx);
    // The bias turns "ties toward the start" into "ties up" (x-major) or "ties left".
    const int bias = xMajor ? (dy < 0) : (dx < 0);
    const std::int64_t major0 = xMajor ? p0.X : p0.Y;
    const std::int64_t minor0 = xMajor ? p0.Y : p0.X;
    const int majorStep = (xMajor ? dx : dy) > 0 ? 1 : -1;
    const int minorStep = (xMajor ? dy : dx) >= 0 ? 1 : -1;
    const TRect& clip = target.Clip;
    const TAxisRange steps = xMajor ? StepsInside(major0, majorStep, a, clip.Left, clip.Right)
                                    : StepsInside(major0, majorStep, a, clip.Top, clip.Bottom);
    if (steps.Lo >= steps.Hi)
        return;

    // Jump straight to the first visible step: after i steps the walk has moved the minor
    // axis ceil((2b*i - a + bias) / 2a) times, and the error term follows from that.
    std::int64_t k = 0;
    std::int64_t err = 2 * b - a;
    if (steps.Lo > 0) {
        k = static_cast<std::int64_t>(CeilDiv(Int128{2} * b * steps.Lo - a + bias, Int128{2} * a));
        err = static_cast<std::int64_t>(Int128{2} * b * (steps.Lo + 1) - a - Int128{2} * a * k);
    }
    const std::int64_t minorLo = xMajor ? clip.Top : clip.Left;
    const std::int64_t minorHi = xMajor ? clip.Bottom : clip.Right;
    for (std::int64_t i = steps.Lo; i < steps.Hi; ++i) {
        const std::int64_t minor = minor0 + minorStep * k;
        if (minor >= minorLo && minor < minorHi) {
            const std::int64_t major = major0 + majorStep * i;
            *(xMajor ? target.At(major, minor) : target.At(minor, major)) = pixel;
        } else if ((minorStep > 0) == (minor >= minorHi)) {
            break;  // past the far side of the clip: the rest stays outside
        }
        if (err + bias > 0) {
            ++k;
            err += 2 * b - 2 * a;
        } else {
            err += 2 * b;
        }
    }
}

void RasterPolyline(const TRasterTarget& target, std::span<const TPoint> points, bool closed, std::uint32_t pixel)
{
    if (points.size() < 2)
        return;
    // The outline of a curve is mostly steps to a neighbouring pixel, which light their
    // start pixel alone; they are plotted here without the call.
    const auto segment = [&](TPoint p0, TPoint p1) {
        const std::int64_t dx = std::int64_t{p1.X} - p0.X;
        const std::int64_t dy = std::int64_t{p1.Y} - p0.Y;
        if (dx >= -1 && dx <= 1 && dy >= -1 && dy <= 1) {
            if (dx != 0 || dy != 0)
                target.Plot(p0.X, p0.Y, pixel);
        } else {
            RasterLine(target, p0, p1, pixel);
        }
    };
    for (std::size_t i = 0; i + 1 < points.size(); ++i)
        segment(points[i], points[i + 1]);
    if (closed)
        segment(points.back(), points.front());
}

}  // namespace torvane
