/*
 * Works out, from a canvas's surface, origin and scale, the logical size a stage may draw in and
 * the offset of the meter within the off-screen bitmap.
 */
#include "torvane/meter/render/paint_extent.h"

#include "torvane/host/graphics/bitmap.h"
#include "torvane/host/graphics/device_scale.h"

namespace torvane {

TPaintExtent PaintExtent(const TCanvas& canvas)
{
    const TBitmap* surface = canvas.Surface();
    if (!surface)
        return {};
    // Subtracting the origin leaves the far edge in the stage's own coordinates: width 103 with
    // origin 3 gives 100.
    const TPoint origin = canvas.Origin();
    if (surface->Scale() == 1)
        return {surface->Width() - origin.X, surface->Height() - origin.Y};
    return {LogicalLength(surface->Width(), surface->Scale()) - origin.X,
            LogicalLength(surface->Height(), surface->Scale()) - origin.Y};
}

TPoint PicturePhase(const TCanvas& out)
{
    const double scale = out.Scale();
    if (scale == 1)
        return {};
    return {DevicePhase(out.Origin().X, scale), DevicePhase(out.Origin().Y, scale)};
}

}  // namespace torvane
