#include "torvane/meter/scale/dial_geometry.h"
#include "torvane/meter/scale/meter_math.h"
#include "torvane/meter/render/paint_face.h"
#include "torvane/meter/render/scale_painter.h"
#include "torvane/meter/scale/scale_ticks.h"

namespace torvane {

namespace {

// Along the whole scale, counter-clockwise from the maximum's end to the minimum's end,
// in a box one pixel wider on the right like the band sectors; a full circle when the two
// ends meet (mlCirc360).
void DrawScaleLine(TCanvas& canvas, const TFaceKey& face)
{
    const int cx = face.DialCenterX;
    const int cy = face.DialCenterY;
    const int r0 = face.ScaleRadiusRounded;
    const TPoint from = DialPointRoundedOffset(cx, cy, face.ScaleRadius, face.ScaleEndAngle);
    const TPoint to = DialPointRoundedOffset(cx, cy, face.ScaleRadius, face.ScaleStartAngle);
    canvas.Arc(cx - r0, cy - r0, cx + r0 + 1, cy + r0, from.X, from.Y, to.X, to.Y);
}

TScaleSetup ScaleSetupOf(const TFaceKey& face)
{
    TScaleSetup s;
    s.Cx = face.DialCenterX;
    s.Cy = face.DialCenterY;
    s.R = face.ScaleRadius;
    s.Span = face.ScaleSpan;
    s.MinValue = face.MeterMinValue;
    s.MaxValue = face.MeterMaxValue;
    s.Logarithmic = face.Logarithmic;
    s.DecPlaces = face.MeterDecPlaces;
    return s;
}

}  // namespace

// The step rule runs whether or not minor ticks are shown. The label margins are measured
// before the control's Font is assigned: with a background image the canvas still holds
// its initial font then, and the margins follow that font's extents.
void PaintScale(TCanvas& canvas, const TFaceKey& face, const TScaleLabelHook& labelHook)
{
    canvas.Pen().SetColor(face.ColorScale);
    canvas.Brush().SetStyle(bsClear);
    if (face.MeterScaleLine)
        DrawScaleLine(canvas, face);
    const TScaleTicks ticks = CalcScaleTicks(face.MeterNrTicks, face.MeterMinValue, face.MeterMaxValue);
    TScalePainter painter(canvas, ScaleSetupOf(face), labelHook);
    if (face.MeterShortTicks)
        painter.DrawMinorTicks(ticks);
    painter.MeasureLabelMargins();
    canvas.Font().Assign(face.Font);
    painter.DrawMajorTicks(ticks);
}

// Written also when the caption is empty; centred on the dial centre's x with its
// vertical middle a third of the scale radius above the centre.
void PaintCaption(TCanvas& canvas, const TFaceKey& face)
{
    canvas.Font().Assign(face.FontCaption);
    const int width = canvas.TextWidth(face.Caption);
    const int height = canvas.TextHeight(face.Caption);
    const int x = face.DialCenterX - width / 2;
    const int y = face.DialCenterY - RoundToInt(face.ScaleRadius / 3.0L) - height / 2;
    canvas.SetTextAnchor(taCentre);
    canvas.TextOut(x, y, face.Caption);
    canvas.SetTextAnchor(taLeft);
}

}  // namespace torvane
