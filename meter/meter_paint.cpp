#include "meter/meter.h"

TDialReadings TMeter::Readings() const
{
    return {FValue, FValueSec, FThresholdLow, FThresholdHigh, FMeterMinValue, FMeterMaxValue, FLogarithmic};
}

// The whole meter is composed on an off-screen bitmap and reaches the control's canvas in
// one copy. An exception from a stage or a hook leaves with nothing copied.
void TMeter::Paint()
{
    const TPaintAngles angles = CalcPaintAngles(Readings(), FGeometry);
    if (!(FGeometry.ScaleRadius > 0))
        return;
    TBitmap bitmap;
    bitmap.SetWidth(Width());
    bitmap.SetHeight(Height());
    TCanvas& canvas = bitmap.Canvas();
    if (PaintRecorder)
        canvas.SetRecorder(PaintRecorder);

    PaintBackground(canvas);
    if (FScaleBkVisible)
        PaintScaleBands(canvas, angles);
    canvas.Brush().SetStyle(bsClear);
    if (FScaleVisible)
        PaintScale(canvas, angles);
    PaintCaption(canvas);
    PaintNeedles(canvas, angles);
    PaintCover(canvas);
    PaintAnchor(canvas);
    if (FLimWatchHighOn)
        PaintHighLamp(canvas);
    if (FLimWatchLowOn)
        PaintLowLamp(canvas);
    if (OnMeterRendered)
        OnMeterRendered(this, canvas);
    PaintFrame(canvas);

    Canvas().Draw(0, 0, bitmap);
}
