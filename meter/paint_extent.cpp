/*
 * Reports the size of the bitmap behind a canvas, or a default extent when it has none.
 */
#include "meter/paint_extent.h"

#include "host/graphics/bitmap.h"

TPaintExtent PaintExtent(const TCanvas& canvas)
{
    const TBitmap* surface = canvas.Surface();
    if (!surface)
        return {};
    return {surface->Width(), surface->Height()};
}
