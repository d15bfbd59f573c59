#include "torvane/meter/meter.h"
#include "torvane/meter/meter_math.h"
#include "torvane/meter/scale_painter.h"
#include "torvane/meter/scale_ticks.h"

namespace torvane {

namespace {

// Along the whole scale, counter-clockwise from the maximum's end to the minimum's end,
// in a box one pixel wider on the right like the band sectors; a full circle when the two
// ends meet (mlCirc360).
void DrawScaleLine(TCanvas& canvas, const TDialGeometry& g, const TPaintAngles& angles)
{
    const int cx = g.DialCenterX;
    const int cy = g.DialCenterY;
    const int r0 = angles.ScaleRadiusRounded;
    const TPoint from = DialPointRoundedOffset(cx, cy, g.ScaleRadius, angles.ScaleEndAngle);
    const TPoint to = DialPointRoundedOffset(cx, cy, g.ScaleRadius, angles.ScaleStartAngle);
    canvas.Arc(cx - r0, cy - r0, cx + r0 + 1, cy + r0, from.X, from.Y, to.X, to.Y);
}

TScaleSetup ScaleSetupOf(const TMeter& meter)
{
    TScaleSetup s;
    s.Cx = meter.DialCenterX();
    s.Cy = meter.DialCenterY();
    s.R = meter.ScaleRadius();
    s.Span = meter.ScaleSpan();
    s.MinValue = meter.MeterMinValue();
    s.MaxValue = meter.MeterMaxValue();
    s.Logarithmic = meter.Logarithmic();
    s.DecPlaces = meter.MeterDecPlaces();
    return s;
}

}  // namespace

// The step rule runs whether or not minor ticks are shown. The label margins are measured
// before the control's Font is assigned: with a background image the canvas still holds
// its initial font then, and the margins follow that font's extents.
void TMeter::PaintScale(TCanvas& canvas, const TPaintAngles& angles)
{
    canvas.Pen().SetColor(FColorScale);
    canvas.Brush().SetStyle(bsClear);
    if (FMeterScaleLine)
        DrawScaleLine(canvas, FGeometry, angles);
    const TScaleTicks ticks = CalcScaleTicks(FMeterNrTicks, FMeterMinValue, FMeterMaxValue);
    TScaleLabelHook hook;
    if (OnBeforeDrawScaleLabel)
        hook = [this, &canvas](std::string& text, int chartX, int chartY) {
            // A handler may unassign the event while the labels are drawn.
            if (OnBeforeDrawScaleLabel)
                OnBeforeDrawScaleLabel(this, canvas, text, chartX, chartY);
        };
    TScalePainter painter(canvas, ScaleSetupOf(*this), std::move(hook));
    if (FMeterShortTicks)
        painter.DrawMinorTicks(ticks);
    painter.MeasureLabelMargins();
    canvas.Font().Assign(Font());
    painter.DrawMajorTicks(ticks);
}

// Written also when the caption is empty; centred on the dial centre's x with its
// vertical middle a third of the scale radius above the centre.
void TMeter::PaintCaption(TCanvas& canvas)
{
    canvas.Font().Assign(*FFontCaption);
    const int width = canvas.TextWidth(FCaption);
    const int height = canvas.TextHeight(FCaption);
    const int x = FGeometry.DialCenterX - width / 2;
    const int y = FGeometry.DialCenterY - RoundToInt(FGeometry.ScaleRadius / 3.0L) - height / 2;
    canvas.TextOut(x, y, FCaption);
}

}  // namespace torvane
