/*
 * Reads a canvas's extent from its surface bitmap; without a surface the extent is
 * value-initialised.
 */
#include "torvane/meter/paint_extent.h"

#include "torvane/host/graphics/bitmap.h"

namespace torvane {

TPaintExtent PaintExtent(const TCanvas& canvas)
{
    const TBitmap* surface = canvas.Surface();
    if (!surface)
        return {};
    return {surface->Width(), surface->Height()};
}

}  // namespace torvane
