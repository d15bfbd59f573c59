// The needle stage: the OnBeforeDrawNeedle hook, then the secondary and the main needle,
// each a seven-point polygon with an optional shadow copy drawn first.
#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>

#include "torvane/meter/render/meter_painter.h"
#include "torvane/meter/scale/meter_math.h"
#include "torvane/meter/render/pixel_arithmetic.h"
#include "torvane/meter/render/shown_picture.h"

namespace torvane {

namespace {

using TNeedlePoints = std::array<TPoint, 7>;

// The outline of one needle in polygon order: right barb, tip, left barb, left end of the
// waist, left foot, right foot, right end of the waist. The barbs and the waist are
// measured from the rounded tip; (dx, dy) is subtracted from every rounded point.
TNeedlePoints NeedlePoints(const TNeedleLayout& layout, double angle, double base, int cx, int cy)
{
    const double len = static_cast<long double>(layout.PercentNeedleLength()) * base * 0.01L;
    const long double theta = DegreesToRadians(angle);
    const TPoint tip = DialPointRoundedSum(cx, cy, len, theta);
    const long double tx = tip.X;
    const long double ty = tip.Y;
    const long double x0 = cx;
    const long double y0 = cy;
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

// The shadow (when the layout has an offset) in ShadowColor, then the needle itself;
// `points` is the outline NeedlePoints gives.
void DrawNeedle(TCanvas& canvas, const TNeedleLayout& layout, TNeedlePoints points)
{
    const int dx = layout.ShadowDx();
    const int dy = layout.ShadowDy();
    if (dx != 0 || dy != 0) {
        canvas.Pen().SetColor(layout.ShadowColor());
        canvas.Brush().SetColor(layout.ShadowColor());
        canvas.Polygon(points);
        for (TPoint& p : points)
            p = {WrapAdd(p.X, dx), WrapAdd(p.Y, dy)};
    }
    canvas.Pen().SetColor(layout.ColorOutline());
    canvas.Brush().SetColor(layout.ColorBody());
    canvas.Polygon(points);
}

// Boxes holding the polygons DrawNeedle draws (the shadow's when the layout has an
// offset, and the needle's), cut into up to four strips across the needle's longer axis,
// so that a slanting needle is covered by a few small boxes instead of one large one.
// A strip's box holds the polygons' vertices within it and the points where their edges
// cross its two sides, which bound every part of the polygons inside the strip.
void AddNeedleBoxes(TNeedleBoxes& boxes, std::size_t& count, const TNeedleLayout& layout, const TNeedlePoints& points,
                    int margin)
{
    const int dx = layout.ShadowDx();
    const int dy = layout.ShadowDy();
    const bool shadow = dx != 0 || dy != 0;
    TNeedlePoints needle = points;
    for (TPoint& p : needle)
        p = {WrapAdd(p.X, dx), WrapAdd(p.Y, dy)};
    TBoxBuilder all;
    for (const TPoint& p : needle)
        all.Add(p.X, p.Y);
    if (shadow)
        for (const TPoint& p : points)
            all.Add(p.X, p.Y);
    const TRect whole = all.Box(0);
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
        const auto addPolygon = [&](const TNeedlePoints& polygon) {
            for (std::size_t i = 0; i < polygon.size(); ++i) {
                const TPoint& p = polygon[i];
                const TPoint& q = polygon[(i + 1) % polygon.size()];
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
        if (shadow)
            addPolygon(points);
        addPolygon(needle);
        if (count < boxes.size())
            boxes[count++] = box.Box(margin);
    }
}

}  // namespace

const TMeterPainter::TNeedleOutlines& TMeterPainter::NeedleOutlines(const TPaintAngles& angles)
{
    if (!FOutlinesKnown) {
        const double base = M.Geometry().ScaleRadius - 4;
        const int cx = M.Geometry().DialCenterX;
        const int cy = M.Geometry().DialCenterY;
        FOutlines.SecVisible = M.NeedleLayoutSec().Visible();
        if (FOutlines.SecVisible)
            FOutlines.Sec = NeedlePoints(M.NeedleLayoutSec(), angles.ValueSecAngle, base, cx, cy);
        FOutlines.Main = NeedlePoints(M.NeedleLayout(), angles.ValueAngle, base, cx, cy);
        FOutlinesKnown = true;
    }
    return FOutlines;
}

TNeedleBoxes TMeterPainter::NeedleBoxes(const TPaintAngles& angles, const TBitmap& bitmap)
{
    const TNeedleOutlines& outlines = NeedleOutlines(angles);
    const double scale = bitmap.Scale();
    const int margin = !bitmap.Antialiased() && scale == std::floor(scale) ? kSharpNeedleMargin : kNeedleMargin;
    TNeedleBoxes boxes{};
    std::size_t count = 0;
    if (outlines.SecVisible)
        AddNeedleBoxes(boxes, count, M.NeedleLayoutSec(), outlines.Sec, margin);
    AddNeedleBoxes(boxes, count, M.NeedleLayout(), outlines.Main, margin);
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
    const TNeedleOutlines& outlines = NeedleOutlines(angles);
    if (outlines.SecVisible)
        DrawNeedle(canvas, M.NeedleLayoutSec(), outlines.Sec);
    DrawNeedle(canvas, M.NeedleLayout(), outlines.Main);
}

}  // namespace torvane
