// The canvas operations at a device scale above 1 (the rules are in canvas.h). Logical
// coordinates are taken on the surface (the canvas's origin added) and mapped there, so
// the shapes of every control on a form share one device grid.
#include <algorithm>
#include <cmath>
#include <vector>

#include "torvane/host/graphics/bitmap.h"
#include "torvane/host/graphics/canvas.h"
#include "torvane/host/graphics/device_scale.h"
#include "torvane/host/graphics/raster.h"
#include "torvane/host/graphics/raster_coverage.h"

namespace torvane {

double TCanvas::Scale() const { return FSurface ? FSurface->Scale() : 1.0; }

bool TCanvas::Antialiased() const { return FSurface && FSurface->Antialiased(); }

bool TCanvas::DeviceScaled() const { return FSurface && (FSurface->Scale() != 1 || FSurface->Antialiased()); }

std::int64_t TCanvas::DeviceX(std::int64_t x) const { return DeviceEdge(x + FOrigin.X, Scale()); }

std::int64_t TCanvas::DeviceY(std::int64_t y) const { return DeviceEdge(y + FOrigin.Y, Scale()); }

TRasterTarget TCanvas::DeviceTarget()
{
    TRasterTarget target;
    TRect clip{0, 0, FSurface->Width(), FSurface->Height()};
    if (FClip) {
        auto edge = [](std::int64_t v) { return static_cast<int>(std::clamp<std::int64_t>(v, INT32_MIN, INT32_MAX)); };
        clip = IntersectRect(clip, TRect{edge(DeviceX(FClip->Left)), edge(DeviceY(FClip->Top)),
                                         edge(DeviceX(FClip->Right)), edge(DeviceY(FClip->Bottom))});
    }
    if (clip.Empty())
        return {};
    if (FSurface->PixelFormat() != pf32bit)
        FSurface->SetPixelFormat(pf32bit);
    target.Bits = reinterpret_cast<std::uint32_t*>(FSurface->Bits());
    target.StrideWords = FSurface->RowStride() / 4;
    target.Clip = clip;
    return target;
}

namespace {

// The device position of a logical pixel's centre, the canvas origin already added.
TPointF Centre(std::int64_t x, std::int64_t y, double scale)
{
    return {(static_cast<double>(x) + 0.5) * scale, (static_cast<double>(y) + 0.5) * scale};
}

// The shape of an antialiased operation, its storage kept between calls.
TCoverageShape& Shape()
{
    thread_local TCoverageShape shape;
    shape.Clear();
    return shape;
}

// Where the ray from `from` through `through` leaves the ellipse.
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

}  // namespace

void TCanvas::DeviceLine(TPoint from, TPoint to)
{
    const TRasterTarget target = DeviceTarget();
    if (target.Empty())
        return;
    const double scale = Scale();
    const TPointF p0 = Centre(std::int64_t{from.X} + FOrigin.X, std::int64_t{from.Y} + FOrigin.Y, scale);
    const TPointF p1 = Centre(std::int64_t{to.X} + FOrigin.X, std::int64_t{to.Y} + FOrigin.Y, scale);
    if (!Antialiased())
        return RasterBand(target, p0, p1, scale, ColorToPixel(FPen.Color()));
    TPointF c[4];
    if (!BandCorners(p0, p1, scale, c))
        return;
    if (p0.X == p1.X || p0.Y == p1.Y) {
        // Level and upright lines, most of a form's, are boxes: their coverage is summed directly.
        const TBoxF box{std::min(c[0].X, c[2].X), std::min(c[0].Y, c[2].Y), std::max(c[0].X, c[2].X),
                        std::max(c[0].Y, c[2].Y)};
        return RasterCoverageBox(target, box, ColorToPixel(FPen.Color()));
    }
    TCoverageShape& shape = Shape();
    shape.AddContour(c);
    RasterCoverage(target, shape, ColorToPixel(FPen.Color()));
}

void TCanvas::DeviceRectangle(std::int64_t x1, std::int64_t y1, std::int64_t x2, std::int64_t y2)
{
    const TRasterTarget target = DeviceTarget();
    const TBox64 b = NormalizedBox(x1, y1, x2, y2);
    if (target.Empty() || b.Width() <= 0 || b.Height() <= 0 || (b.Width() == 1 && b.Height() == 1))
        return;
    const std::uint32_t pen = ColorToPixel(FPen.Color());
    std::uint32_t brush = 0;
    const std::uint32_t* fill = BrushFill(brush);
    const std::int64_t left = DeviceX(b.Left), right = DeviceX(b.Right);
    const std::int64_t top = DeviceY(b.Top), bottom = DeviceY(b.Bottom);
    const std::int64_t innerLeft = DeviceX(b.Left + 1), innerRight = DeviceX(b.Right - 1);
    const std::int64_t innerTop = DeviceY(b.Top + 1), innerBottom = DeviceY(b.Bottom - 1);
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

void TCanvas::DeviceFillRect(const TRect& r)
{
    const TRasterTarget target = DeviceTarget();
    std::uint32_t brush = 0;
    if (!target.Empty() && BrushFill(brush))
        target.FillBox(DeviceX(r.Left), DeviceY(r.Top), DeviceX(r.Right), DeviceY(r.Bottom), brush);
}

void TCanvas::DeviceEllipse(std::int64_t x1, std::int64_t y1, std::int64_t x2, std::int64_t y2)
{
    const TBox64 b = NormalizedBox(x1, y1, x2, y2);
    if (b.Width() <= 2 || b.Height() <= 2)
        return DeviceRectangle(x1, y1, x2, y2);
    const TRasterTarget target = DeviceTarget();
    if (target.Empty() || b.Width() > kMaxCurveExtent || b.Height() > kMaxCurveExtent)
        return;
    const auto at = [&](std::int64_t l, std::int64_t t, std::int64_t r, std::int64_t bottom) {
        return TEllipseF{static_cast<double>(DeviceX(l)), static_cast<double>(DeviceY(t)),
                         static_cast<double>(DeviceX(r)), static_cast<double>(DeviceY(bottom))};
    };
    const TEllipseF outer = at(b.Left, b.Top, b.Right, b.Bottom);
    const TEllipseF inner = at(b.Left + 1, b.Top + 1, b.Right - 1, b.Bottom - 1);
    const std::uint32_t pen = ColorToPixel(FPen.Color());
    std::uint32_t brush = 0;
    const std::uint32_t* fill = BrushFill(brush);
    if (Antialiased()) {
        // The fill under the whole outline, so that the ring's inner edge blends with it.
        TCoverageShape& shape = Shape();
        shape.AddEllipse(outer);
        if (fill && *fill == pen)
            return RasterCoverage(target, shape, pen);  // the ring lies inside the fill: one blend
        if (fill) {
            RasterCoverage(target, shape, *fill);
            shape.Clear();
            shape.AddEllipse(outer);
        }
        shape.AddEllipse(inner, true);
        return RasterCoverage(target, shape, pen);
    }
    if (fill)
        RasterEllipseRegion(target, inner, nullptr, nullptr, *fill);
    RasterEllipseRegion(target, outer, &inner, nullptr, pen);
}

void TCanvas::DeviceArc(int x1, int y1, int x2, int y2, TPoint start, TPoint end, bool pie)
{
    const TBox64 b = NormalizedBox(x1, y1, x2, y2);
    const TRasterTarget target = DeviceTarget();
    if (target.Empty() || b.Width() <= 0 || b.Height() <= 0 || b.Width() > kMaxCurveExtent ||
        b.Height() > kMaxCurveExtent)
        return;
    const double scale = Scale();
    const auto at = [&](std::int64_t l, std::int64_t t, std::int64_t r, std::int64_t bottom) {
        return TEllipseF{static_cast<double>(DeviceX(l)), static_cast<double>(DeviceY(t)),
                         static_cast<double>(DeviceX(r)), static_cast<double>(DeviceY(bottom))};
    };
    const TEllipseF outer = at(b.Left, b.Top, b.Right, b.Bottom);
    const TEllipseF inner = at(b.Left + 1, b.Top + 1, b.Right - 1, b.Bottom - 1);
    // The classic outline's pixels bound the sector, seen from the centre pixel: it starts
    // midway between the outline pixel before the first one and the first, and ends
    // midway between the last one drawn and the one after it. An arc's polyline leaves out
    // its last vertex (a pie's goes on to the centre). Arcs and pies end where the classic
    // ones do, and pies that meet in the classic outline meet in device pixels.
    const TArcRun run = ArcRun(b, start, end);
    const std::int64_t count = !pie && !run.Whole ? run.Count - 1 : run.Count;
    if (count <= 0)
        return;
    const TPoint c = EllipseCentre(b);
    const auto centre = [&](TPoint p) {
        return Centre(std::int64_t{p.X} + FOrigin.X, std::int64_t{p.Y} + FOrigin.Y, scale);
    };
    const auto midway = [&](TPoint p, TPoint q) {
        const TPointF u = centre(p), v = centre(q);
        return TPointF{(u.X + v.X) / 2, (u.Y + v.Y) / 2};
    };
    const TPoint before = OutlinePixelAt(b, run.First - 1), firstPixel = OutlinePixelAt(b, run.First);
    const TPoint lastPixel = OutlinePixelAt(b, run.First + count - 1), next = OutlinePixelAt(b, run.First + count);
    const TPointF first = centre(firstPixel), last = centre(lastPixel);
    const TPointF from = midway(before, firstPixel);
    const TPointF to = midway(lastPixel, next);
    const bool whole = run.Whole;
    const TSectorF sector = whole ? TSectorF{centre(c), first, first} : TSectorF{centre(c), from, to};
    const std::uint32_t pen = ColorToPixel(FPen.Color());
    std::uint32_t brush = 0;
    const std::uint32_t* fill = pie ? BrushFill(brush) : nullptr;
    // The radii end in the middle of the outline's ring.
    const TEllipseF middle{(outer.Left + inner.Left) / 2, (outer.Top + inner.Top) / 2, (outer.Right + inner.Right) / 2,
                           (outer.Bottom + inner.Bottom) / 2};
    if (Antialiased()) {
        TCoverageShape& shape = Shape();
        if (fill) {
            shape.AddPie(outer, sector);
            RasterCoverage(target, shape, *fill);
            shape.Clear();
        }
        // In the brush's colour the ring lies inside the fill and adds nothing but a second
        // blend of the arc's edge. (The radii reach beyond the fill: they stay.)
        if (!fill || *fill != pen)
            shape.AddRingSector(outer, inner, sector);
        if (pie) {
            shape.AddBand(RayExit(middle, sector.Centre, last), sector.Centre, scale);
            shape.AddBand(sector.Centre, RayExit(middle, sector.Centre, first), scale);
        }
        return RasterCoverage(target, shape, pen);
    }
    if (fill)
        RasterEllipseRegion(target, outer, nullptr, &sector, *fill);
    RasterEllipseRegion(target, outer, &inner, &sector, pen);
    if (!pie)
        return;
    RasterBand(target, RayExit(middle, sector.Centre, last), sector.Centre, scale, pen);
    RasterBand(target, sector.Centre, RayExit(middle, sector.Centre, first), scale, pen);
}

void TCanvas::DevicePolygon(std::span<const TPoint> points)
{
    const TRasterTarget target = DeviceTarget();
    if (target.Empty() || points.empty())
        return;
    const double scale = Scale();
    thread_local std::vector<TPointF> centres;  // storage kept between calls
    centres.clear();
    for (const TPoint p : points)
        centres.push_back(Centre(std::int64_t{p.X} + FOrigin.X, std::int64_t{p.Y} + FOrigin.Y, scale));
    std::uint32_t brush = 0;
    const std::uint32_t* fill = BrushFill(brush);
    const std::uint32_t pen = ColorToPixel(FPen.Color());
    if (Antialiased()) {
        TCoverageShape& shape = Shape();
        if (fill) {
            shape.AddContour(centres);
            RasterCoverage(target, shape, *fill);
            shape.Clear();
        }
        for (std::size_t i = 0; i < centres.size(); ++i)
            shape.AddBand(centres[i], centres[(i + 1) % centres.size()], scale);
        return RasterCoverage(target, shape, pen);
    }
    if (fill)
        RasterPolygonFillF(target, centres, frAlternate, *fill);
    for (std::size_t i = 0; i < centres.size(); ++i)
        RasterBand(target, centres[i], centres[(i + 1) % centres.size()], scale, pen);
}

void TCanvas::DeviceStretch(std::int64_t x1, std::int64_t y1, std::int64_t x2, std::int64_t y2, const TBitmap& bitmap)
{
    const TRasterTarget target = DeviceTarget();
    if (target.Empty())
        return;
    const std::int64_t left = DeviceX(x1), top = DeviceY(y1), right = DeviceX(x2), bottom = DeviceY(y2);
    // Enlarged pictures are filtered when antialiased; masks combined by AND or OR keep
    // their pixels whole, so that what they cut out stays cut out.
    const bool enlarged = right - left > bitmap.Width() || bottom - top > bitmap.Height();
    if (Antialiased() && FCopyMode == SRCCOPY && enlarged && left < right && top < bottom)
        RasterStretchSmooth(target, left, top, right, bottom, bitmap);
    else
        RasterStretch(target, left, top, right, bottom, bitmap, FCopyMode);
}

TColor TCanvas::DevicePixel(int x, int y) const
{
    if (!FSurface)
        return -1;
    if (FClip && !FClip->Contains({x, y}))
        return -1;
    const TPointF c = Centre(std::int64_t{x} + FOrigin.X, std::int64_t{y} + FOrigin.Y, Scale());
    const double dx = std::floor(c.X), dy = std::floor(c.Y);
    if (dx < 0 || dy < 0 || dx >= FSurface->Width() || dy >= FSurface->Height())
        return -1;
    return PixelToColor(FSurface->PixelWord(static_cast<int>(dx), static_cast<int>(dy)));
}

void TCanvas::DeviceSetPixel(int x, int y, TColor color)
{
    const TRasterTarget target = DeviceTarget();
    if (!target.Empty())
        target.FillBox(DeviceX(x), DeviceY(y), DeviceX(std::int64_t{x} + 1), DeviceY(std::int64_t{y} + 1),
                       ColorToPixel(color));
}

}  // namespace torvane
