#pragma once
// The three ways a canvas turns its operations into pixels, one for each kind of surface:
// the classic GDI rules at scale 1, the same shapes at a device scale, and the shapes by
// their coverage on an antialiased surface. A canvas picks one when its surface's scale
// or antialiasing changes; every operation then goes to it alone.
#include <optional>

#include "torvane/host/graphics/canvas_operations.h"
#include "torvane/host/graphics/raster.h"

namespace torvane {

class TCanvasDevice;

class TCanvasRasteriser {
public:
    // Where an operation reaching the logical box `reach` may draw on `surface`: the
    // drawable area within the surface and the clip, and where canvas pixels lie on the
    // surface; no bits yet. An empty Clip when there is nothing to draw on or the reach
    // misses it.
    virtual TRasterTarget Area(const TBitmap* surface, TPoint origin, const std::optional<TRect>& clip,
                               const TBox64& reach) const = 0;

    virtual void Draw(const TCanvasDevice& device, const TLineOp& op) const = 0;
    virtual void Draw(const TCanvasDevice& device, const TRectangleOp& op) const = 0;
    virtual void Draw(const TCanvasDevice& device, const TFillRectOp& op) const = 0;
    virtual void Draw(const TCanvasDevice& device, const TEllipseOp& op) const = 0;
    virtual void Draw(const TCanvasDevice& device, const TArcOp& op) const = 0;
    virtual void Draw(const TCanvasDevice& device, const TPolygonOp& op) const = 0;
    virtual void Draw(const TCanvasDevice& device, const TTextOp& op) const = 0;
    // Draw and StretchDraw reach the rasteriser with a source that is not the surface.
    virtual void Draw(const TCanvasDevice& device, const TDrawOp& op) const = 0;
    virtual void Draw(const TCanvasDevice& device, const TStretchDrawOp& op) const = 0;
    virtual void Draw(const TCanvasDevice& device, const TSetPixelOp& op) const = 0;

    // The colour a canvas reads at logical (x, y), -1 outside the drawable area.
    virtual TColor Pixel(const TBitmap* surface, TPoint origin, const std::optional<TRect>& clip, int x,
                         int y) const = 0;

protected:
    ~TCanvasRasteriser() = default;
};

// The rasteriser of a surface of this scale and antialiasing (classic for scale 1 aliased).
const TCanvasRasteriser& RasteriserFor(double scale, bool antialiased);

// The three of them: the classic pixel rules (canvas_classic.cpp), the shapes at device
// resolution with whole pixels (canvas_scaled.cpp) and by coverage (canvas_coverage.cpp).
const TCanvasRasteriser& ClassicRasteriser();
const TCanvasRasteriser& ScaledRasteriser();
const TCanvasRasteriser& CoverageRasteriser();

}  // namespace torvane
