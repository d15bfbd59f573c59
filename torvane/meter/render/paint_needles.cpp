// The needle stage: the OnBeforeDrawNeedle hook, then the secondary and the main needle,
// each drawn in its own frame (the pivot at the dial centre, pointing at its value) and
// placed: the classic seven-point arrow, a bar, a blade, a triangle, the polygons of a
// path, or a picture, with an optional shadow copy drawn first.
#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <initializer_list>
#include <span>

#include "torvane/meter/render/meter_painter.h"
#include "torvane/meter/render/needle_image.h"
#include "torvane/meter/scale/meter_math.h"
#include "torvane/meter/render/pixel_arithmetic.h"
#include "torvane/meter/render/shown_picture.h"

namespace torvane {

namespace {

using TNeedlePoints = std::array<TPoint, 7>;

// The needle's length in pixels.
double NeedleLength(const TNeedleLayout& layout, double base)
{
    return static_cast<long double>(layout.PercentNeedleLength()) * base * 0.01L;
}

// The outline of the arrow in polygon order: right barb, tip, left barb, left end of the
// waist, left foot, right foot, right end of the waist. The barbs and the waist are
// measured from the rounded tip; (dx, dy) is subtracted from every rounded point. A
// tail moves the feet behind the dial centre.
TNeedlePoints ArrowPoints(const TNeedleLayout& layout, double angle, double base, int cx, int cy)
{
    const double len = NeedleLength(layout, base);
    const long double theta = DegreesToRadians(angle);
    const TPoint tip = DialPointRoundedSum(cx, cy, len, theta);
    const long double tx = tip.X;
    const long double ty = tip.Y;
    const long double tail = layout.TailLength() * len / 100.0L;
    const long double x0 = cx - std::cos(theta) * tail;
    const long double y0 = cy + std::sin(theta) * tail;
    const double h = layout.HeadAngle() * kPi / 180;
    const double e = std::sin(theta) * (layout.Thickness() / 2.0L);
    const double f = std::cos(theta) * (layout.Thickness() / 2.0L);
    const int hs = layout.HeadSize();
    const int hm = layout.HeadMidLeng();
    const int dx = layout.ShadowDx();
    const int dy = layout.ShadowDy();
    const auto at = [dx, dy](long double x, long double y) {
        return TPoint{WrapSub(RoundToInt(x), dx), WrapSub(RoundToInt(y), dy)};
    };
    return {
        at(tx - std::cos(theta + h / 2) * hs, ty + std::sin(theta + h / 2) * hs),
        TPoint{WrapSub(tip.X, dx), WrapSub(tip.Y, dy)},
        at(tx - std::cos(theta - h / 2) * hs, ty + std::sin(theta - h / 2) * hs),
        at(tx - e - std::cos(theta) * hm, ty - f + std::sin(theta) * hm),
        at(x0 - e, y0 - f),
        at(x0 + e, y0 + f),
        at(tx + e - std::cos(theta) * hm, ty + f + std::sin(theta) * hm),
    };
}

// A point of the needle's frame (pixels along and across the needle) on the dial,
// rounded, less the shadow offset.
struct TNeedlePlacer {
    long double Cx, Cy, Cos, Sin;
    int Dx, Dy;
    TPoint operator()(long double along, long double across) const
    {
        return {WrapSub(RoundToInt(Cx + along * Cos + across * Sin), Dx),
                WrapSub(RoundToInt(Cy - along * Sin + across * Cos), Dy)};
    }
};

// Adds one polygon, leaving out points that repeat the one before once rounded.
void AddPolygon(TPlacedNeedle& placed, std::initializer_list<TPoint> points)
{
    for (const TPoint& p : points)
        if (placed.Points.size() == (placed.Ends.empty() ? 0 : placed.Ends.back()) || !(placed.Points.back() == p))
            placed.Points.push_back(p);
    placed.Ends.push_back(placed.Points.size());
}

// Whether every point of `between` lies within a quarter pixel of the line from a to b:
// |cross| <= length / 4. Points a few thousand pixels apart are compared in whole
// numbers, 16 cross^2 against length^2, which decides as the root does (a whole-number
// point never lies exactly a quarter pixel from a line through two others).
bool NearLine(TPoint a, TPoint b, std::span<const TPoint> between)
{
    const std::int64_t dx = std::int64_t{b.X} - a.X, dy = std::int64_t{b.Y} - a.Y;
    if (dx == 0 && dy == 0)
        return false;
    constexpr std::int64_t kWhole = 1 << 12;  // |cross| below 2^25: 16 cross^2 well inside 64 bits
    const bool whole = std::abs(dx) < kWhole && std::abs(dy) < kWhole;
    const std::int64_t squared = dx * dx + dy * dy;
    const double length = whole ? 0 : std::hypot(static_cast<double>(dx), static_cast<double>(dy));
    for (const TPoint& p : between) {
        const std::int64_t px = std::int64_t{p.X} - a.X, py = std::int64_t{p.Y} - a.Y;
        if (whole && std::abs(px) < kWhole && std::abs(py) < kWhole) {
            const std::int64_t cross = px * dy - py * dx;
            if (16 * cross * cross > squared)
                return false;
        } else if (std::fabs(static_cast<double>(px) * static_cast<double>(dy) -
                             static_cast<double>(py) * static_cast<double>(dx)) >
                   0.25 * (whole ? std::hypot(static_cast<double>(dx), static_cast<double>(dy)) : length)) {
            return false;
        }
    }
    return true;
}

// Appends p to the polygon that starts at `start`, in place of the last point when that
// point (and those it stood for, kept in `skipped`) lies within a quarter pixel of the
// line to p: a curve flattened finely and rounded to pixels runs in straight stretches,
// and each point costs the outline a band.
void AddStraightened(std::vector<TPoint>& points, std::vector<TPoint>& skipped, std::size_t start, TPoint p)
{
    if (points.size() >= start + 2) {
        skipped.push_back(points.back());
        if (NearLine(points[points.size() - 2], p, skipped)) {
            points.back() = p;
            return;
        }
        skipped.clear();
    }
    points.push_back(p);
}

// The four corners of the picture of an image needle, turned about the dial centre.
void PlaceImage(TPlacedNeedle& placed, const TNeedleLayout& layout, const TNeedlePlacer& at)
{
    const TBitmap& image = layout.ImageBitmap();
    const long double left = -static_cast<long double>(layout.PivotX()) - 0.5L;
    const long double top = -static_cast<long double>(layout.PivotY()) - 0.5L;
    const long double right = left + image.Width();
    const long double bottom = top + image.Height();
    placed.Image = true;
    if (image.Empty()) {
        placed.Ends.push_back(0);
        return;
    }
    placed.Points = {at(left, top), at(right, top), at(right, bottom), at(left, bottom)};
    placed.Ends.push_back(placed.Points.size());
}

// The polygons of a needle of any shape but the arrow and the image, in the needle's
// frame: x from the tail to the tip, y across.
void PlaceShape(TNeedleOutlines& work, TPlacedNeedle& placed, const TNeedleLayout& layout, long double len,
                const TNeedlePlacer& at, double scale)
{
    const long double tail = -layout.TailLength() * len / 100.0L;
    const long double t = layout.Thickness() / 2.0L;
    const long double h = layout.HeadSize() / 2.0L;
    switch (layout.Shape()) {
    case nsLine: AddPolygon(placed, {at(len, t), at(len, -t), at(tail, -t), at(tail, t)}); return;
    case nsTapered: AddPolygon(placed, {at(len, 0), at(0, -t), at(tail, -t), at(tail, t), at(0, t)}); return;
    case nsTriangle: AddPolygon(placed, {at(len, 0), at(tail, -h), at(tail, h)}); return;
    default: break;
    }
    // A path: its counterweight is a bar of the needle's thickness behind the pivot.
    if (layout.TailLength() > 0)
        AddPolygon(placed, {at(0, t), at(0, -t), at(tail, -t), at(tail, t)});
    const long double unit = len / 100;
    const double tolerance = unit == 0 ? 1 : 0.25 / scale / std::fabs(static_cast<double>(unit));
    work.Flat.clear();
    work.FlatEnds.clear();
    FlattenNeedlePath(layout.ParsedPath(), tolerance, work.Flat, work.FlatEnds);
    std::size_t first = 0;
    for (const std::size_t end : work.FlatEnds) {
        const std::size_t start = placed.Points.size();
        work.Skipped.clear();
        for (std::size_t i = first; i < end; ++i) {
            const TPoint p = at(work.Flat[i].X * unit, work.Flat[i].Y * unit);
            if (placed.Points.size() == start || !(placed.Points.back() == p))
                AddStraightened(placed.Points, work.Skipped, start, p);
        }
        placed.Ends.push_back(placed.Points.size());
        first = end;
    }
}

void PlaceNeedle(TNeedleOutlines& work, TPlacedNeedle& placed, const TNeedleLayout& layout, double angle, double base,
                 int cx, int cy, double scale)
{
    placed.Points.clear();
    placed.Ends.clear();
    placed.Image = false;
    if (layout.Shape() == nsArrow) {
        const TNeedlePoints arrow = ArrowPoints(layout, angle, base, cx, cy);
        placed.Points.assign(arrow.begin(), arrow.end());
        placed.Ends.push_back(arrow.size());
        return;
    }
    const long double theta = DegreesToRadians(angle);
    placed.Angle = static_cast<double>(theta);
    const TNeedlePlacer at{static_cast<long double>(cx),
                           static_cast<long double>(cy),
                           std::cos(theta),
                           std::sin(theta),
                           layout.ShadowDx(),
                           layout.ShadowDy()};
    if (layout.Shape() == nsImage)
        PlaceImage(placed, layout, at);
    else
        PlaceShape(work, placed, layout, NeedleLength(layout, base), at, scale);
}

template <class F>
void ForEachPolygon(const TPlacedNeedle& placed, F&& f)
{
    std::size_t first = 0;
    for (const std::size_t end : placed.Ends) {
        f(std::span<const TPoint>(placed.Points.data() + first, end - first));
        first = end;
    }
}

// The shadow (when the layout has an offset) in ShadowColor, then the needle itself;
// `points` are the placed polygons, which the shadow pass moves onto the needle's place.
void DrawNeedle(TCanvas& canvas, const TNeedleLayout& layout, TPlacedNeedle& placed, int cx, int cy)
{
    if (placed.Image) {
        DrawNeedleImage(canvas, layout, placed.Angle, cx, cy);
        return;
    }
    const int dx = layout.ShadowDx();
    const int dy = layout.ShadowDy();
    if (dx != 0 || dy != 0) {
        canvas.Pen().SetColor(layout.ShadowColor());
        canvas.Brush().SetColor(layout.ShadowColor());
        ForEachPolygon(placed, [&canvas](std::span<const TPoint> polygon) { canvas.Polygon(polygon); });
        for (TPoint& p : placed.Points)
            p = {WrapAdd(p.X, dx), WrapAdd(p.Y, dy)};
    }
    canvas.Pen().SetColor(layout.ColorOutline());
    canvas.Brush().SetColor(layout.ColorBody());
    ForEachPolygon(placed, [&canvas](std::span<const TPoint> polygon) { canvas.Polygon(polygon); });
    if (dx != 0 || dy != 0)
        for (TPoint& p : placed.Points)
            p = {WrapSub(p.X, dx), WrapSub(p.Y, dy)};
}

// Boxes holding the polygons DrawNeedle draws (the shadow's when the layout has an
// offset, and the needle's), cut into up to four strips across the needle's longer axis,
// so that a slanting needle is covered by a few small boxes instead of one large one.
// A strip's box holds the polygons' vertices within it and the points where their edges
// cross its two sides, which bound every part of the polygons inside the strip.
void AddNeedleBoxes(TNeedleBoxes& boxes, std::size_t& count, const TNeedleLayout& layout, const TPlacedNeedle& placed,
                    int margin)
{
    const int dx = layout.ShadowDx();
    const int dy = layout.ShadowDy();
    const bool shadow = dx != 0 || dy != 0;
    // The needle lies the shadow offset further on than its placed points.
    const auto moved = [dx, dy](const TPoint& p) { return TPoint{WrapAdd(p.X, dx), WrapAdd(p.Y, dy)}; };
    const auto same = [](const TPoint& p) { return p; };
    TBoxBuilder all;
    for (const TPoint& p : placed.Points) {
        all.Add(p.X, p.Y);
        if (shadow) {
            const TPoint q = moved(p);
            all.Add(q.X, q.Y);
        }
    }
    const TRect whole = all.Box(0);
    if (whole.Empty())
        return;
    const bool xMajor = std::int64_t{whole.Right} - whole.Left >= std::int64_t{whole.Bottom} - whole.Top;
    const std::int64_t first = xMajor ? whole.Left : whole.Top;
    const std::int64_t last = (xMajor ? std::int64_t{whole.Right} : std::int64_t{whole.Bottom}) - 1;
    const std::int64_t strips = std::clamp<std::int64_t>((last - first) / 96 + 1, 1, 4);
    const auto major = [xMajor](const TPoint& p) { return std::int64_t{xMajor ? p.X : p.Y}; };
    const auto minor = [xMajor](const TPoint& p) { return std::int64_t{xMajor ? p.Y : p.X}; };
    for (std::int64_t strip = 0; strip < strips; ++strip) {
        const std::int64_t a = first + (last - first) * strip / strips;
        const std::int64_t b = first + (last - first) * (strip + 1) / strips;
        TBoxBuilder box;
        const auto add = [&box, xMajor](std::int64_t along, std::int64_t across) {
            xMajor ? box.Add(along, across) : box.Add(across, along);
        };
        const auto addPolygon = [&](std::span<const TPoint> polygon, const auto& place) {
            const std::size_t n = polygon.size();
            for (std::size_t i = 0; i < n; ++i) {
                const TPoint p = place(polygon[i]);
                const TPoint q = place(polygon[i + 1 < n ? i + 1 : 0]);
                if (major(p) >= a && major(p) <= b)
                    add(major(p), minor(p));
                for (const std::int64_t side : {a, b}) {
                    if ((major(p) < side && major(q) > side) || (major(p) > side && major(q) < side)) {
                        const double t =
                            static_cast<double>(side - major(p)) / static_cast<double>(major(q) - major(p));
                        const double across =
                            static_cast<double>(minor(p)) + t * static_cast<double>(minor(q) - minor(p));
                        add(side, static_cast<std::int64_t>(std::floor(across)));
                        add(side, static_cast<std::int64_t>(std::ceil(across)));
                    }
                }
            }
        };
        ForEachPolygon(placed, [&](std::span<const TPoint> polygon) {
            addPolygon(polygon, same);
            if (shadow)
                addPolygon(polygon, moved);
        });
        if (count < boxes.size())
            boxes[count++] = box.Box(margin);
    }
}

}  // namespace

TNeedleOutlines& TMeterPainter::NeedleOutlines(const TPaintAngles& angles, double scale)
{
    TNeedleOutlines& outlines = S.Outlines;
    if (!FOutlinesKnown) {
        const double base = M.Geometry().ScaleRadius - 4;
        const int cx = M.Geometry().DialCenterX;
        const int cy = M.Geometry().DialCenterY;
        outlines.SecVisible = M.NeedleLayoutSec().Visible();
        if (outlines.SecVisible)
            PlaceNeedle(outlines, outlines.Sec, M.NeedleLayoutSec(), angles.ValueSecAngle, base, cx, cy, scale);
        PlaceNeedle(outlines, outlines.Main, M.NeedleLayout(), angles.ValueAngle, base, cx, cy, scale);
        FOutlinesKnown = true;
        FBoxesMargin = 0;
    }
    return outlines;
}

TNeedleBoxes TMeterPainter::NeedleBoxes(const TPaintAngles& angles, const TBitmap& bitmap)
{
    const double scale = bitmap.Scale();
    const TNeedleOutlines& outlines = NeedleOutlines(angles, scale);
    const int margin = !bitmap.Antialiased() && scale == std::floor(scale) ? kSharpNeedleMargin : kNeedleMargin;
    if (FBoxesMargin == margin)
        return FNeedleBoxes;
    TNeedleBoxes& boxes = FNeedleBoxes;
    boxes = {};
    std::size_t count = 0;
    if (outlines.SecVisible)
        AddNeedleBoxes(boxes, count, M.NeedleLayoutSec(), outlines.Sec, margin);
    AddNeedleBoxes(boxes, count, M.NeedleLayout(), outlines.Main, margin);
    FBoxesMargin = margin;
    return boxes;
}

// A hook may change the layouts or the values: the outlines are taken after it.
void TMeterPainter::PaintNeedles(TCanvas& canvas, const TPaintAngles& angles)
{
    bool needleDrawn = false;
    if (H.HasNeedleHook()) {
        (*H.BeforeDrawNeedle)(H.Sender, canvas, needleDrawn);
        FOutlinesKnown = false;
    }
    if (needleDrawn)
        return;
    canvas.Brush().SetStyle(bsSolid);
    TNeedleOutlines& outlines = NeedleOutlines(angles, canvas.Scale());
    const int cx = M.Geometry().DialCenterX;
    const int cy = M.Geometry().DialCenterY;
    if (outlines.SecVisible)
        DrawNeedle(canvas, M.NeedleLayoutSec(), outlines.Sec, cx, cy);
    DrawNeedle(canvas, M.NeedleLayout(), outlines.Main, cx, cy);
}

}  // namespace torvane
