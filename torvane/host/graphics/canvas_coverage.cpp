// The shapes on an antialiased surface: each pixel blended by the area of it they cover.
#include <algorithm>
#include <cmath>

#include "torvane/host/graphics/bitmap.h"
#include "torvane/host/graphics/canvas_device.h"
#include "torvane/host/graphics/device_rasteriser.h"
#include "torvane/host/graphics/raster_coverage.h"

namespace torvane {

namespace {

// A box edge at a logical pixel's edge goes to that edge's device pixel edge, as the
// boxes of the classic rules do, so that a level or upright line of an odd width covers
// whole device pixels at every scale; any other edge stays where it lies.
double OnDeviceEdge(double v, double scale)
{
    const double logical = v / scale;
    return logical == std::floor(logical) ? static_cast<double>(PixelEdge(v)) : v;
}

// The shape of an operation, its storage kept between calls.
TCoverageShape& Shape()
{
    thread_local TCoverageShape shape;
    shape.Clear();
    return shape;
}

class TCoverageRasteriser final : public TDeviceRasteriser {
protected:
    void Line(const TCanvasDevice& device, TPointF p0, TPointF p1) const override
    {
        TPointF c[4];
        if (!BandCorners(p0, p1, device.Scale(), c))
            return;
        if (p0.X == p1.X || p0.Y == p1.Y) {
            // Level and upright lines, most of a form's, are boxes: their coverage is summed directly.
            const double s = device.Scale();
            const TBoxF box{OnDeviceEdge(std::min(c[0].X, c[2].X), s), OnDeviceEdge(std::min(c[0].Y, c[2].Y), s),
                            OnDeviceEdge(std::max(c[0].X, c[2].X), s), OnDeviceEdge(std::max(c[0].Y, c[2].Y), s)};
            return RasterCoverageBox(device.Target(), box, device.Pen());
        }
        TCoverageShape& shape = Shape();
        shape.AddContour(c);
        RasterCoverage(device.Target(), shape, device.Pen(), device.Hidden());
    }

    // The fill under the whole outline, so that the ring's inner edge blends with it.
    void Ellipse(const TCanvasDevice& device, const TDeviceCurve& curve, const std::uint32_t* fill) const override
    {
        const TRasterTarget& target = device.Target();
        const TRect hidden = device.Hidden();
        const std::uint32_t pen = device.Pen();
        TCoverageShape& shape = Shape();
        shape.AddEllipse(curve.Outer);
        if (fill && *fill == pen)
            return RasterCoverage(target, shape, pen, hidden);  // the ring lies inside the fill: one blend
        if (fill) {
            RasterCoverage(target, shape, *fill, hidden);
            shape.Clear();
            shape.AddEllipse(curve.Outer);
        }
        shape.AddEllipse(curve.Inner, true);
        RasterCoverage(target, shape, pen, hidden);
    }

    void Sector(const TCanvasDevice& device, const TDeviceCurve& curve, const TSectorF& sector, bool pie, TPointF first,
                TPointF last, const std::uint32_t* fill) const override
    {
        const TRasterTarget& target = device.Target();
        const TRect hidden = device.Hidden();
        const std::uint32_t pen = device.Pen();
        TCoverageShape& shape = Shape();
        if (fill) {
            shape.AddPie(curve.Outer, sector);
            RasterCoverage(target, shape, *fill, hidden);
            shape.Clear();
        }
        // In the brush's colour the ring lies inside the fill and adds nothing but a second
        // blend of the arc's edge. (The radii reach beyond the fill: they stay.)
        if (!fill || *fill != pen)
            shape.AddRingSector(curve.Outer, curve.Inner, sector);
        if (pie) {
            shape.AddBand(RayExit(curve.Middle, sector.Centre, last), sector.Centre, device.Scale());
            shape.AddBand(sector.Centre, RayExit(curve.Middle, sector.Centre, first), device.Scale());
        }
        RasterCoverage(target, shape, pen, hidden);
    }

    void Polygon(const TCanvasDevice& device, std::span<const TPointF> points, const std::uint32_t* fill) const override
    {
        const TRasterTarget& target = device.Target();
        const TRect hidden = device.Hidden();
        TCoverageShape& shape = Shape();
        if (fill) {
            shape.AddContour(points);
            RasterCoverage(target, shape, *fill, hidden);
            shape.Clear();
        }
        const double width = device.Scale();
        for (std::size_t i = 0; i + 1 < points.size(); ++i)
            shape.AddBand(points[i], points[i + 1], width);
        if (!points.empty())
            shape.AddBand(points.back(), points.front(), width);
        RasterCoverage(target, shape, device.Pen(), hidden);
    }

    // Enlarged pictures are filtered; masks combined by AND or OR keep their pixels whole,
    // so that what they cut out stays cut out.
    void Picture(const TCanvasDevice& device, std::int64_t left, std::int64_t top, std::int64_t right,
                 std::int64_t bottom, const TBitmap& source) const override
    {
        const bool enlarged = right - left > source.Width() || bottom - top > source.Height();
        const bool replacesOrLays = device.CopyMode() == SRCCOPY || device.CopyMode() == SRCOVER;
        if (replacesOrLays && enlarged && left < right && top < bottom)
            RasterStretchSmooth(device.Target(), left, top, right, bottom, source, device.CopyMode());
        else
            RasterStretch(device.Target(), left, top, right, bottom, source, device.CopyMode());
    }

    bool GreyText() const override { return true; }
};

}  // namespace

const TCanvasRasteriser& CoverageRasteriser()
{
    static const TCoverageRasteriser rasteriser;
    return rasteriser;
}

}  // namespace torvane
