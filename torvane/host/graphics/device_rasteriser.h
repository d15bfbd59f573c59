#pragma once
// What the rasterisers of a device scale share, whole pixels or coverage (the rules are
// in canvas.h): logical coordinates are taken on the surface (the canvas's origin added)
// and mapped there, so the shapes of every control on a form share one device grid.
// Boxes (rectangles, fills, the text cell, pixels) have device edges and are drawn the
// same both ways; the shapes below are handed to the two kinds as device positions.
#include "torvane/host/graphics/canvas_rasteriser.h"
#include "torvane/host/graphics/raster.h"

namespace torvane {

// The device position of a logical pixel's centre, the canvas origin already added.
inline TPointF DeviceCentre(std::int64_t x, std::int64_t y, double scale)
{
    return {(static_cast<double>(x) + 0.5) * scale, (static_cast<double>(y) + 0.5) * scale};
}

// The outline of an ellipse, arc or pie at device resolution.
struct TDeviceCurve {
    TEllipseF Outer;   // the ellipse inscribed in the mapped box
    TEllipseF Inner;   // the ellipse of the box one logical pixel smaller on every side
    TEllipseF Middle;  // halfway between them, where a pie's radii end
};

class TDeviceRasteriser : public TCanvasRasteriser {
public:
    TRasterTarget Area(const TBitmap* surface, TPoint origin, const std::optional<TRect>& clip,
                       const TBox64& reach) const override;

    void Draw(const TCanvasDevice& device, const TLineOp& op) const override;
    void Draw(const TCanvasDevice& device, const TRectangleOp& op) const override;
    void Draw(const TCanvasDevice& device, const TFillRectOp& op) const override;
    void Draw(const TCanvasDevice& device, const TEllipseOp& op) const override;
    void Draw(const TCanvasDevice& device, const TArcOp& op) const override;
    void Draw(const TCanvasDevice& device, const TPolygonOp& op) const override;
    void Draw(const TCanvasDevice& device, const TTextOp& op) const override;
    void Draw(const TCanvasDevice& device, const TDrawOp& op) const override;
    void Draw(const TCanvasDevice& device, const TStretchDrawOp& op) const override;
    void Draw(const TCanvasDevice& device, const TSetPixelOp& op) const override;
    TColor Pixel(const TBitmap* surface, TPoint origin, const std::optional<TRect>& clip, int x, int y) const override;

protected:
    ~TDeviceRasteriser() = default;

    // A line from device position p0 towards p1 in the pen's band.
    virtual void Line(const TCanvasDevice& device, TPointF p0, TPointF p1) const = 0;
    // The ring of the curve in the pen, its inside in `fill` (when not null).
    virtual void Ellipse(const TCanvasDevice& device, const TDeviceCurve& curve, const std::uint32_t* fill) const = 0;
    // The ring within the sector in the pen; a pie's sector in `fill` (when not null) and its
    // radii from the centre to `first` and `last`, the ends of the arc's outline.
    virtual void Sector(const TCanvasDevice& device, const TDeviceCurve& curve, const TSectorF& sector, bool pie,
                        TPointF first, TPointF last, const std::uint32_t* fill) const = 0;
    // The closed polygon through the device positions: its bands in the pen, its inside in
    // `fill` (when not null).
    virtual void Polygon(const TCanvasDevice& device, std::span<const TPointF> points,
                         const std::uint32_t* fill) const = 0;
    // The bitmap into the device box, combined by the copy mode.
    virtual void Picture(const TCanvasDevice& device, std::int64_t left, std::int64_t top, std::int64_t right,
                         std::int64_t bottom, const TBitmap& source) const = 0;
    // Text glyphs are blended by their coverage.
    virtual bool GreyText() const = 0;

private:
    void Stretch(const TCanvasDevice& device, std::int64_t x1, std::int64_t y1, std::int64_t x2, std::int64_t y2,
                 const TBitmap& source) const;
};

// Where the ray from `from` through `through` leaves the ellipse.
TPointF RayExit(const TEllipseF& e, TPointF from, TPointF through);

}  // namespace torvane
