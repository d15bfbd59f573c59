// The operations at a device scale that whole pixels and coverage share.
#include "torvane/host/graphics/device_rasteriser.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "torvane/host/graphics/bitmap.h"
#include "torvane/host/graphics/canvas_device.h"
#include "torvane/host/graphics/canvas_reach.h"
#include "torvane/host/graphics/canvas_text.h"
#include "torvane/host/graphics/device_scale.h"

namespace torvane {

TPointF RayExit(const TEllipseF& e, TPointF from, TPointF through)
{
    const double a = (e.Right - e.Left) / 2, b = (e.Bottom - e.Top) / 2;
    const double cx = e.Left + a, cy = e.Top + b;
    const double dx = through.X - from.X, dy = through.Y - from.Y;
    if (!(a > 0) || !(b > 0) || (dx == 0 && dy == 0))
        return from;
    // |(from + t d - c) / (a, b)| = 1 for the larger root t.
    const double px = (from.X - cx) / a, py = (from.Y - cy) / b, qx = dx / a, qy = dy / b;
    const double qq = qx * qx + qy * qy, pq = px * qx + py * qy, pp = px * px + py * py;
    const double t = (-pq + std::sqrt(std::max(0.0, pq * pq - qq * (pp - 1)))) / qq;
    return {from.X + t * dx, from.Y + t * dy};
}

// The surface's whole device clip box, no offset.
TRasterTarget TDeviceRasteriser::Area(const TBitmap* surface, TPoint origin, const std::optional<TRect>& clip,
                                      const TBox64& reach) const
{
    if (!surface)
        return {};
    const double scale = surface->Scale();
    const auto x = [&](std::int64_t v) { return DeviceEdge(v + origin.X, scale); };
    const auto y = [&](std::int64_t v) { return DeviceEdge(v + origin.Y, scale); };
    TRasterTarget target;
    target.Clip = {0, 0, surface->Width(), surface->Height()};
    if (clip) {
        auto edge = [](std::int64_t v) { return static_cast<int>(std::clamp<std::int64_t>(v, INT32_MIN, INT32_MAX)); };
        target.Clip = IntersectRect(target.Clip, TRect{edge(x(clip->Left)), edge(y(clip->Top)), edge(x(clip->Right)),
                                                       edge(y(clip->Bottom))});
    }
    if (Misses({x(reach.Left), y(reach.Top), x(reach.Right), y(reach.Bottom)}, target.Clip))
        return {};
    return target;
}

void TDeviceRasteriser::Draw(const TCanvasDevice& device, const TLineOp& op) const
{
    const TPoint o = device.Origin();
    const double scale = device.Scale();
    Line(device, DeviceCentre(std::int64_t{op.From.X} + o.X, std::int64_t{op.From.Y} + o.Y, scale),
         DeviceCentre(std::int64_t{op.To.X} + o.X, std::int64_t{op.To.Y} + o.Y, scale));
}

// The blocks of the classic outline's pixels, and the mapped inside.
void TDeviceRasteriser::Draw(const TCanvasDevice& device, const TRectangleOp& op) const
{
    const TBox64 b = NormalizedBox(op.X1, op.Y1, op.X2, op.Y2);
    if (b.Width() <= 0 || b.Height() <= 0 || (b.Width() == 1 && b.Height() == 1))
        return;
    const TRasterTarget& target = device.Target();
    const std::uint32_t pen = device.Pen();
    const std::uint32_t* fill = device.Fill();
    const std::int64_t left = device.DeviceX(b.Left), right = device.DeviceX(b.Right);
    const std::int64_t top = device.DeviceY(b.Top), bottom = device.DeviceY(b.Bottom);
    const std::int64_t innerLeft = device.DeviceX(b.Left + 1), innerRight = device.DeviceX(b.Right - 1);
    const std::int64_t innerTop = device.DeviceY(b.Top + 1), innerBottom = device.DeviceY(b.Bottom - 1);
    if (fill && *fill == pen) {
        target.FillBox(left, top, right, bottom, pen);
        return;
    }
    if (fill)
        target.FillBox(innerLeft, innerTop, innerRight, innerBottom, *fill);
    target.FillBox(left, top, right, std::min(innerTop, bottom), pen);
    target.FillBox(left, std::max(innerBottom, top), right, bottom, pen);
    target.FillBox(left, innerTop, std::min(innerLeft, right), innerBottom, pen);
    target.FillBox(std::max(innerRight, left), innerTop, right, innerBottom, pen);
}

void TDeviceRasteriser::Draw(const TCanvasDevice& device, const TFillRectOp& op) const
{
    if (const std::uint32_t* fill = device.Fill())
        device.Target().FillBox(device.DeviceX(op.Box.Left), device.DeviceY(op.Box.Top), device.DeviceX(op.Box.Right),
                                device.DeviceY(op.Box.Bottom), *fill);
}

namespace {

TDeviceCurve CurveOf(const TCanvasDevice& device, const TBox64& b)
{
    const auto at = [&](std::int64_t l, std::int64_t t, std::int64_t r, std::int64_t bottom) {
        return TEllipseF{static_cast<double>(device.DeviceX(l)), static_cast<double>(device.DeviceY(t)),
                         static_cast<double>(device.DeviceX(r)), static_cast<double>(device.DeviceY(bottom))};
    };
    TDeviceCurve curve;
    curve.Outer = at(b.Left, b.Top, b.Right, b.Bottom);
    curve.Inner = at(b.Left + 1, b.Top + 1, b.Right - 1, b.Bottom - 1);
    curve.Middle = {(curve.Outer.Left + curve.Inner.Left) / 2, (curve.Outer.Top + curve.Inner.Top) / 2,
                    (curve.Outer.Right + curve.Inner.Right) / 2, (curve.Outer.Bottom + curve.Inner.Bottom) / 2};
    return curve;
}

}  // namespace

void TDeviceRasteriser::Draw(const TCanvasDevice& device, const TEllipseOp& op) const
{
    const TBox64 b = NormalizedBox(op.X1, op.Y1, op.X2, op.Y2);
    if (b.Width() <= 2 || b.Height() <= 2)
        return Draw(device, TRectangleOp{op.X1, op.Y1, op.X2, op.Y2});
    if (b.Width() > kMaxCurveExtent || b.Height() > kMaxCurveExtent)
        return;
    Ellipse(device, CurveOf(device, b), device.Fill());
}

void TDeviceRasteriser::Draw(const TCanvasDevice& device, const TArcOp& op) const
{
    const TBox64 b = NormalizedBox(op.X1, op.Y1, op.X2, op.Y2);
    if (b.Width() <= 0 || b.Height() <= 0 || b.Width() > kMaxCurveExtent || b.Height() > kMaxCurveExtent)
        return;
    // The classic outline's pixels bound the sector, seen from the centre pixel: it starts
    // midway between the outline pixel before the first one and the first, and ends
    // midway between the last one drawn and the one after it. An arc's polyline leaves out
    // its last vertex (a pie's goes on to the centre). Arcs and pies end where the classic
    // ones do, and pies that meet in the classic outline meet in device pixels.
    const TArcRun run = ArcRun(b, op.Start, op.End);
    const std::int64_t count = !op.Pie && !run.Whole ? run.Count - 1 : run.Count;
    if (count <= 0)
        return;
    const TPoint o = device.Origin();
    const double scale = device.Scale();
    const auto centre = [&](TPoint p) { return DeviceCentre(std::int64_t{p.X} + o.X, std::int64_t{p.Y} + o.Y, scale); };
    const auto midway = [&](TPoint p, TPoint q) {
        const TPointF u = centre(p), v = centre(q);
        return TPointF{(u.X + v.X) / 2, (u.Y + v.Y) / 2};
    };
    const TPoint before = OutlinePixelAt(b, run.First - 1), firstPixel = OutlinePixelAt(b, run.First);
    const TPoint lastPixel = OutlinePixelAt(b, run.First + count - 1), next = OutlinePixelAt(b, run.First + count);
    const TPointF first = centre(firstPixel), last = centre(lastPixel);
    const TPointF c = centre(EllipseCentre(b));
    const TSectorF sector =
        run.Whole ? TSectorF{c, first, first} : TSectorF{c, midway(before, firstPixel), midway(lastPixel, next)};
    Sector(device, CurveOf(device, b), sector, op.Pie, first, last, op.Pie ? device.Fill() : nullptr);
}

void TDeviceRasteriser::Draw(const TCanvasDevice& device, const TPolygonOp& op) const
{
    if (op.Points.empty())
        return;
    const TPoint o = device.Origin();
    const double scale = device.Scale();
    thread_local std::vector<TPointF> centres;  // storage kept between calls
    centres.clear();
    for (const TPoint p : op.Points)
        centres.push_back(DeviceCentre(std::int64_t{p.X} + o.X, std::int64_t{p.Y} + o.Y, scale));
    Polygon(device, centres, device.Fill());
}

// The glyphs come from the face at the device size, the layout from the logical one.
void TDeviceRasteriser::Draw(const TCanvasDevice& device, const TTextOp& op) const
{
    // Looking up one face may release the other: the device face is looked up again after
    // the logical one (a cheap check when nothing was released), and then both are among
    // the newest faces, which stay.
    const bool grey = GreyText();
    device.Face(device.Scale(), grey);
    TFontFace& logical = device.Face();
    TFontFace& face = device.Face(device.Scale(), grey);
    DrawDeviceText(device, op, logical, face, grey);
}

void TDeviceRasteriser::Draw(const TCanvasDevice& device, const TDrawOp& op) const
{
    Stretch(device, op.X, op.Y, std::int64_t{op.X} + LogicalLength(op.Source.Width(), op.Source.Scale()),
            std::int64_t{op.Y} + LogicalLength(op.Source.Height(), op.Source.Scale()), op.Source);
}

void TDeviceRasteriser::Draw(const TCanvasDevice& device, const TStretchDrawOp& op) const
{
    Stretch(device, op.Box.Left, op.Box.Top, op.Box.Right, op.Box.Bottom, op.Source);
}

void TDeviceRasteriser::Stretch(const TCanvasDevice& device, std::int64_t x1, std::int64_t y1, std::int64_t x2,
                                std::int64_t y2, const TBitmap& source) const
{
    Picture(device, device.DeviceX(x1), device.DeviceY(y1), device.DeviceX(x2), device.DeviceY(y2), source);
}

void TDeviceRasteriser::Draw(const TCanvasDevice& device, const TSetPixelOp& op) const
{
    device.Target().FillBox(device.DeviceX(op.X), device.DeviceY(op.Y), device.DeviceX(std::int64_t{op.X} + 1),
                            device.DeviceY(std::int64_t{op.Y} + 1), device.PixelOf(op.Color));
}

// The device pixel under the logical pixel's centre.
TColor TDeviceRasteriser::Pixel(const TBitmap* surface, TPoint origin, const std::optional<TRect>& clip, int x,
                                int y) const
{
    if (!surface)
        return -1;
    if (clip && !clip->Contains({x, y}))
        return -1;
    const TPointF c = DeviceCentre(std::int64_t{x} + origin.X, std::int64_t{y} + origin.Y, surface->Scale());
    const double dx = std::floor(c.X), dy = std::floor(c.Y);
    if (dx < 0 || dy < 0 || dx >= surface->Width() || dy >= surface->Height())
        return -1;
    return PixelToColor(surface->PixelWord(static_cast<int>(dx), static_cast<int>(dy)));
}

}  // namespace torvane
