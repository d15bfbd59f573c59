// The needle stage: the OnBeforeDrawNeedle hook, then the secondary and the main needle,
// each a seven-point polygon with an optional shadow copy drawn first.
#include <array>
#include <cmath>

#include "torvane/meter/meter_painter.h"
#include "torvane/meter/meter_math.h"
#include "torvane/meter/pixel_arithmetic.h"
#include "torvane/meter/shown_picture.h"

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

// The box of the points DrawNeedle draws through: the shadow's outline when the layout
// has an offset, and the needle's.
TRect NeedleBox(const TNeedleLayout& layout, const TNeedlePoints& points)
{
    const int dx = layout.ShadowDx();
    const int dy = layout.ShadowDy();
    TBoxBuilder box;
    for (const TPoint& p : points) {
        if (dx != 0 || dy != 0)
            box.Add(p.X, p.Y);
        box.Add(WrapAdd(p.X, dx), WrapAdd(p.Y, dy));
    }
    return box.Box(kNeedleMargin);
}

}  // namespace

const TMeterPainter::TNeedleOutlines& TMeterPainter::NeedleOutlines(const TPaintAngles& angles)
{
    if (!FOutlinesKnown) {
        const double base = M.FGeometry.ScaleRadius - 4;
        const int cx = M.FGeometry.DialCenterX;
        const int cy = M.FGeometry.DialCenterY;
        FOutlines.SecVisible = M.FNeedleLayoutSec->Visible();
        if (FOutlines.SecVisible)
            FOutlines.Sec = NeedlePoints(*M.FNeedleLayoutSec, angles.ValueSecAngle, base, cx, cy);
        FOutlines.Main = NeedlePoints(*M.FNeedleLayout, angles.ValueAngle, base, cx, cy);
        FOutlinesKnown = true;
    }
    return FOutlines;
}

TNeedleBoxes TMeterPainter::NeedleBoxes(const TPaintAngles& angles)
{
    const TNeedleOutlines& outlines = NeedleOutlines(angles);
    return {outlines.SecVisible ? NeedleBox(*M.FNeedleLayoutSec, outlines.Sec) : TRect{},
            NeedleBox(*M.FNeedleLayout, outlines.Main)};
}

// A hook may change the layouts or the values: the outlines are taken after it.
void TMeterPainter::PaintNeedles(TCanvas& canvas, const TPaintAngles& angles)
{
    bool needleDrawn = false;
    if (M.OnBeforeDrawNeedle) {
        M.OnBeforeDrawNeedle(&M, canvas, needleDrawn);
        FOutlinesKnown = false;
    }
    if (needleDrawn)
        return;
    canvas.Brush().SetStyle(bsSolid);
    const TNeedleOutlines& outlines = NeedleOutlines(angles);
    if (outlines.SecVisible)
        DrawNeedle(canvas, *M.FNeedleLayoutSec, outlines.Sec);
    DrawNeedle(canvas, *M.FNeedleLayout, outlines.Main);
}

}  // namespace torvane
