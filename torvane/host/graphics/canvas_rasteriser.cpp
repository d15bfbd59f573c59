/*
 * Maps a surface's scale and antialiasing to one of three shared rasterisers, antialiasing
 * outranking scale.
 */
#include "torvane/host/graphics/canvas_rasteriser.h"

namespace torvane {

const TCanvasRasteriser& RasteriserFor(double scale, bool antialiased)
{
    if (antialiased)
        return CoverageRasteriser();
    return scale == 1 ? ClassicRasteriser() : ScaledRasteriser();
}

}  // namespace torvane
