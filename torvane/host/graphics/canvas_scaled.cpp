// The shapes at a device scale in whole pixels: a pixel is lit when its centre lies inside.
#include "torvane/host/graphics/canvas_device.h"
#include "torvane/host/graphics/device_rasteriser.h"

namespace torvane {

namespace {

// Draws shapes, pictures and text settings for a scaled device by handing geometry already in
// device coordinates to the raster functions, with one solid colour per call and no blending of
// edges. Each closed shape paints its fill first, when the fill pointer is not null, and its
// outline after it. The class has no fields: target, scale, pen and copy mode come from the device
// on every call.
class TScaledRasteriser final : public TDeviceRasteriser {
protected:
    void Line(const TCanvasDevice& device, TPointF p0, TPointF p1) const override
    {
        RasterBand(device.Target(), p0, p1, device.Scale(), device.Pen());
    }

    void Ellipse(const TCanvasDevice& device, const TDeviceCurve& curve, const std::uint32_t* fill) const override
    {
        if (fill)
            RasterEllipseRegion(device.Target(), curve.Inner, nullptr, nullptr, *fill);
        // The ring between the two curves; the fill stopped at Inner, so the two meet without
        // overlapping.
        RasterEllipseRegion(device.Target(), curve.Outer, &curve.Inner, nullptr, device.Pen());
    }

    void Sector(const TCanvasDevice& device, const TDeviceCurve& curve, const TSectorF& sector, bool pie, TPointF first,
                TPointF last, const std::uint32_t* fill) const override
    {
        const TRasterTarget& target = device.Target();
        const std::uint32_t pen = device.Pen();
        // Unlike the full ellipse, this fill runs out to Outer, so the ring must come after it or
        // be painted over.
        if (fill)
            RasterEllipseRegion(target, curve.Outer, nullptr, &sector, *fill);
        RasterEllipseRegion(target, curve.Outer, &curve.Inner, &sector, pen);
        if (!pie)
            return;
        // The radii end on the Middle curve, the centre of the pen's ring, and meet at the
        // sector's centre.
        RasterBand(target, RayExit(curve.Middle, sector.Centre, last), sector.Centre, device.Scale(), pen);
        RasterBand(target, sector.Centre, RayExit(curve.Middle, sector.Centre, first), device.Scale(), pen);
    }

    void Polygon(const TCanvasDevice& device, std::span<const TPointF> points, const std::uint32_t* fill) const override
    {
        if (fill)
            RasterPolygonFillF(device.Target(), points, frAlternate, *fill);
        // The modulo closes the outline: with three points, i = 2 joins point 2 to point 0. An
        // empty span never reaches it.
        for (std::size_t i = 0; i < points.size(); ++i)
            RasterBand(device.Target(), points[i], points[(i + 1) % points.size()], device.Scale(), device.Pen());
    }

    void Picture(const TCanvasDevice& device, std::int64_t left, std::int64_t top, std::int64_t right,
                 std::int64_t bottom, const TBitmap& source) const override
    {
        RasterStretch(device.Target(), left, top, right, bottom, source, device.CopyMode());
    }

    bool GreyText() const override { return false; }
};

}  // namespace

const TCanvasRasteriser& ScaledRasteriser()
{
    // Built on the first call and shared by every caller, which works because it holds no state.
    static const TScaledRasteriser rasteriser;
    return rasteriser;
}

}  // namespace torvane
