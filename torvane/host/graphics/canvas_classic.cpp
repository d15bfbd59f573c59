// The classic rasteriser: every operation by the GDI pixel rules of canvas.h, in canvas
// coordinates, the surface's pixels offset by the canvas's origin.
#include <algorithm>
#include <vector>

#include "torvane/host/graphics/bitmap.h"
#include "torvane/host/graphics/canvas_device.h"
#include "torvane/host/graphics/canvas_rasteriser.h"
#include "torvane/host/graphics/canvas_reach.h"
#include "torvane/host/graphics/canvas_text.h"
#include "torvane/host/graphics/raster.h"

namespace torvane {

namespace {

// The drawable area in canvas coordinates: the surface less the origin offset, within the
// clip rectangle.
TRect ClipBox(const TBitmap* surface, TPoint origin, const std::optional<TRect>& clip)
{
    if (!surface)
        return {};
    // Negation and subtraction run in 64 bits because an origin of INT32_MIN has no int negative:
    // 2147483648 is clamped to 2147483647 here instead of overflowing.
    auto clamp = [](std::int64_t v) { return static_cast<int>(std::clamp<std::int64_t>(v, INT32_MIN, INT32_MAX)); };
    // A surface 100 pixels wide with origin X 30 gives canvas columns -30 up to, but not
    // including, 70.
    TRect box{clamp(-std::int64_t{origin.X}), clamp(-std::int64_t{origin.Y}),
              clamp(std::int64_t{surface->Width()} - origin.X), clamp(std::int64_t{surface->Height()} - origin.Y)};
    if (clip)
        box = IntersectRect(box, *clip);
    return box.Empty() ? TRect{} : box;
}

// Holds no fields, so one const instance can serve every canvas; whatever varies between
// operations arrives through the device or the arguments.
class TClassicRasteriser final : public TCanvasRasteriser {
public:
    TRasterTarget Area(const TBitmap* surface, TPoint origin, const std::optional<TRect>& clip,
                       const TBox64& reach) const override
    {
        TRasterTarget target;
        target.Clip = ClipBox(surface, origin, clip);
        if (Misses(reach, target.Clip))
            return {};
        // Clip stays in canvas coordinates, and these offsets carry a canvas position to its
        // surface pixel, so both must come from the same origin.
        target.OffsetX = origin.X;
        target.OffsetY = origin.Y;
        return target;
    }

    void Draw(const TCanvasDevice& device, const TLineOp& op) const override
    {
        RasterLine(device.Target(), op.From, op.To, device.Pen());
    }

    void Draw(const TCanvasDevice& device, const TRectangleOp& op) const override
    {
        RasterRectangle(device.Target(), NormalizedBox(op.X1, op.Y1, op.X2, op.Y2), device.Pen(), device.Fill());
    }

    void Draw(const TCanvasDevice& device, const TFillRectOp& op) const override
    {
        // The pointer refers to a field of the device that the next Fill() call rewrites, so it is
        // used at once. A null one means the brush doesn't fill, and nothing is drawn.
        if (const std::uint32_t* fill = device.Fill())
            device.Target().FillBox(op.Box.Left, op.Box.Top, op.Box.Right, op.Box.Bottom, *fill);
    }

    void Draw(const TCanvasDevice& device, const TEllipseOp& op) const override
    {
        RasterEllipse(device.Target(), NormalizedBox(op.X1, op.Y1, op.X2, op.Y2), device.Pen(), device.Fill());
    }

    void Draw(const TCanvasDevice& device, const TArcOp& op) const override
    {
        const TBox64 box = NormalizedBox(op.X1, op.Y1, op.X2, op.Y2);
        thread_local std::vector<TPoint> outline;  // storage kept between calls
        if (!op.Pie) {
            // Rays meeting the ellipse in the same point draw the whole ellipse, so the
            // polyline is closed then instead of leaving out the pixel before the start.
            bool whole = false;
            // Nothing here clears the vector, so ArcVerticesInto has to replace what the previous
            // call on this thread left in it.
            ArcVerticesInto(box, op.Start, op.End, outline, &whole);
            return RasterPolyline(device.Target(), outline, whole, device.Pen());
        }
        ArcVerticesInto(box, op.Start, op.End, outline);
        // Tested before the centre is added, since afterwards the list would never be empty and a
        // pie without an arc would still draw its centre.
        if (outline.empty())
            return;
        // As the last vertex, the centre makes both radii: one from the arc's end to it, the other
        // where the closed polyline returns to the arc's start.
        outline.push_back(EllipseCentre(box));
        if (const std::uint32_t* fill = device.Fill())
            RasterPolygonFill(device.Target(), outline, frWinding, *fill);
        RasterPolyline(device.Target(), outline, true, device.Pen());
    }

    void Draw(const TCanvasDevice& device, const TPolygonOp& op) const override
    {
        // Under the alternate rule, areas enclosed twice stay unfilled, such as the middle of a
        // five-pointed star drawn in one stroke. The outline comes second so that it lies over the
        // fill's edge.
        if (const std::uint32_t* fill = device.Fill())
            RasterPolygonFill(device.Target(), op.Points, frAlternate, *fill);
        RasterPolyline(device.Target(), op.Points, true, device.Pen());
    }

    void Draw(const TCanvasDevice& device, const TTextOp& op) const override { DrawText(device, op, device.Face()); }

    void Draw(const TCanvasDevice& device, const TDrawOp& op) const override
    {
        // The box has exactly the source's size, so pixels map one to one; the far edges are
        // 64-bit because X plus the width can exceed int.
        RasterStretch(device.Target(), op.X, op.Y, std::int64_t{op.X} + op.Source.Width(),
                      std::int64_t{op.Y} + op.Source.Height(), op.Source, device.CopyMode());
    }

    void Draw(const TCanvasDevice& device, const TStretchDrawOp& op) const override
    {
        RasterStretch(device.Target(), op.Box.Left, op.Box.Top, op.Box.Right, op.Box.Bottom, op.Source,
                      device.CopyMode());
    }

    void Draw(const TCanvasDevice& device, const TSetPixelOp& op) const override
    {
        device.Target().Plot(op.X, op.Y, device.PixelOf(op.Color));
    }

    TColor Pixel(const TBitmap* surface, TPoint origin, const std::optional<TRect>& clip, int x, int y) const override
    {
        // Also covers a null surface: its box is empty and contains no point, so the read below is
        // never reached. Inside the box, adding the origin gives a valid surface position, as with
        // x -30 and origin 30 for column 0.
        if (!ClipBox(surface, origin, clip).Contains({x, y}))
            return -1;
        return PixelToColor(surface->PixelWord(x + origin.X, y + origin.Y));
    }
};

}  // namespace

const TCanvasRasteriser& ClassicRasteriser()
{
    static const TClassicRasteriser rasteriser;
    return rasteriser;
}

}  // namespace torvane
