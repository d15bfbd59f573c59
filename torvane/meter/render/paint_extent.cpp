#include "torvane/meter/render/paint_extent.h"

#include "torvane/host/graphics/bitmap.h"
#include "torvane/host/graphics/device_scale.h"

namespace torvane {

TPaintExtent PaintExtent(const TCanvas& canvas)
{
    const TBitmap* surface = canvas.Surface();
    if (!surface)
        return {};
    if (surface->Scale() == 1)
        return {surface->Width(), surface->Height()};
    return {LogicalLength(surface->Width(), surface->Scale()), LogicalLength(surface->Height(), surface->Scale())};
}

}  // namespace torvane
