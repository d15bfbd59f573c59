#include "torvane/meter/meter.h"

#include <utility>

namespace torvane {

// The model is made with the meter's defaults; the control hands it its size and font and
// answers its question whether a stored description is being read. Nothing fires and
// nothing is drawn.
TMeter::TMeter(TComponent* owner) : TGraphicControl(owner)
{
    PublishMeterClasses();
    // The model already carries the geometry of a rimless 297 x 209 dial, which a new
    // meter keeps until its next resize or layout change.
    FSettingBounds = true;
    SetWidth(297);
    SetHeight(209);
    FSettingBounds = false;
    FModel.SetEventSender(this);
    FModel.SetLoadingQuery([this] { return ComponentState().Contains(csLoading); });
    FModel.SetFont(Font());
    FModel.SetFontCaption(Font());
    FModel.OnOverFlow = [this](TObject*) {
        if (OnOverFlow)
            OnOverFlow(this);
    };
    FModel.OnNormalRange = [this](TObject*) {
        if (OnNormalRange)
            OnNormalRange(this);
    };
    FModel.OnUnderFlow = [this](TObject*) {
        if (OnUnderFlow)
            OnUnderFlow(this);
    };
    FModel.AddListener([this](TMeterAspects changed) { ModelChanged(changed); });
}

TMeter::~TMeter() = default;

// Every change the model reports is drawn at once, except a size update from SetBounds
// (which the host's own invalidation covers), the control's font handed over at a repaint,
// and a write of ValueSec while its needle is hidden (its cleared lamp flags show at the
// next repaint).
void TMeter::ModelChanged(TMeterAspects changed)
{
    if (FSettingBounds || FSyncingFont)
        return;
    const TMeterAspects valueAspects{maValue, maValueSec, maLimits};
    if ((changed - valueAspects).Empty()) {
        if (!changed.Contains(maValue) && !FModel.NeedleLayoutSec().Visible())
            return;
        FValueRepaint = true;
    }
    Paint();
}

// The host's SetBounds, then the model's size (and with it the geometry), on every call.
void TMeter::SetBounds(int left, int top, int width, int height)
{
    TGraphicControl::SetBounds(left, top, width, height);
    if (FSettingBounds)
        return;
    FSettingBounds = true;
    FModel.SetSize(Width(), Height());
    FSettingBounds = false;
}

void TMeter::Loaded()
{
    TGraphicControl::Loaded();
    FModel.EndLoading();
}

TMeterPaintHooks TMeter::PaintHooks()
{
    return {this, &OnBeforeDrawScaleLabel, &OnBeforeDrawNeedle, &OnMeterRendered, &PaintRecorder};
}

// The model draws with the control's font: every change of it (its own or the parent's
// through ParentFont) is handed over, without a repaint of its own, as the host's
// invalidation covers it.
void TMeter::FontChanged()
{
    FSyncingFont = true;
    FModel.SetFont(Font());
    FSyncingFont = false;
    TGraphicControl::FontChanged();
}

// A meter that nobody can see (no surface under it, no recorder on it or its repaint, no
// hook) draws nothing.
void TMeter::Paint()
{
    const bool valueWrite = std::exchange(FValueRepaint, false);
    TCanvas& canvas = Canvas();
    const TMeterPaintHooks hooks = PaintHooks();
    if (!canvas.Surface() && !canvas.Recording() && !hooks.HasRecorder() && !hooks.HasLabelHook() &&
        !hooks.HasNeedleHook() && !hooks.HasRenderedHook())
        return;
    FRenderer.PaintShortcuts = PaintShortcuts;
    FRenderer.Paint(FModel, canvas, hooks, {SurfaceOrigin(), valueWrite});
}

template <class T, class Write>
void TMeter::WriteAndPaint(const T& before, const T& after, Write write)
{
    const bool same = before == after;
    write();
    if (same)
        Paint();
}

// These writes repaint even when they store what was there.
void TMeter::SetBkgndFillMode(TBkgFill value)
{
    WriteAndPaint(FModel.BkgndFillMode(), value, [&] { FModel.SetBkgndFillMode(value); });
}
void TMeter::SetCaption(const std::string& value)
{
    WriteAndPaint(FModel.Caption(), value, [&] { FModel.SetCaption(value); });
}
void TMeter::SetFontCaption(const TFont& value)
{
    WriteAndPaint(FModel.FontCaption(), value, [&] { FModel.SetFontCaption(value); });
}
void TMeter::SetScaleBkWidth(double value)
{
    const double before = FModel.ScaleBkWidth();
    FModel.SetScaleBkWidth(value);
    if (FModel.ScaleBkWidth() == before)
        Paint();
}
void TMeter::SetScaleBkVisible(bool value)
{
    WriteAndPaint(FModel.ScaleBkVisible(), value, [&] { FModel.SetScaleBkVisible(value); });
}
void TMeter::SetScaleVisible(bool value)
{
    WriteAndPaint(FModel.ScaleVisible(), value, [&] { FModel.SetScaleVisible(value); });
}
void TMeter::SetNeedleLayout(const TNeedleLayout& value) { FModel.SetNeedleLayout(value); }
void TMeter::SetNeedleLayoutSec(const TNeedleLayout& value) { FModel.SetNeedleLayoutSec(value); }
void TMeter::SetReadout(const TMeterReadout& value) { FModel.SetReadout(value); }
void TMeter::SetBackGroundImg(const std::string& value)
{
    if (!FModel.SetBackGroundImg(value))
        Paint();
}
void TMeter::SetAnchorImage(const std::string& value)
{
    if (!FModel.SetAnchorImage(value))
        Paint();
}

// A refused switch to a logarithmic scale repaints too, though nothing changed.
void TMeter::SetLogarithmic(bool value)
{
    const bool before = FModel.Logarithmic();
    FModel.SetLogarithmic(value);
    if (!FModel.Loading() && value != before && FModel.Logarithmic() == before)
        Paint();
}

// Compared before clamping: a write that clamps to the value already there (7 decimals
// over a stored 4) repaints, though the model has nothing to report.
void TMeter::SetMeterDecPlaces(int value)
{
    const int before = FModel.MeterDecPlaces();
    FModel.SetMeterDecPlaces(value);
    if (value != before && FModel.MeterDecPlaces() == before)
        Paint();
}
void TMeter::SetMeterNrTicks(int value)
{
    const int before = FModel.MeterNrTicks();
    FModel.SetMeterNrTicks(value);
    if (value != before && FModel.MeterNrTicks() == before)
        Paint();
}

void TMeter::SetAnchorSize(int value) { FModel.SetAnchorSize(value); }
void TMeter::SetAnchorCovered(bool value) { FModel.SetAnchorCovered(value); }
void TMeter::SetColorBakG(TColor value) { FModel.SetColorBakG(value); }
void TMeter::SetColorCover(TColor value) { FModel.SetColorCover(value); }
void TMeter::SetColorScale(TColor value) { FModel.SetColorScale(value); }
void TMeter::SetColorScheme(TColorScheme value) { FModel.SetColorScheme(value); }
void TMeter::SetColorSclBkLow(TColor value) { FModel.SetColorSclBkLow(value); }
void TMeter::SetColorSclBkNorm(TColor value) { FModel.SetColorSclBkNorm(value); }
void TMeter::SetColorSclBkHigh(TColor value) { FModel.SetColorSclBkHigh(value); }
void TMeter::SetFrameStyle(TFrameStyle value) { FModel.SetFrameStyle(value); }
void TMeter::SetLimWatchHighOn(bool value) { FModel.SetLimWatchHighOn(value); }
void TMeter::SetLimWatchLowOn(bool value) { FModel.SetLimWatchLowOn(value); }
void TMeter::SetLimWatchActColor(TColor value) { FModel.SetLimWatchActColor(value); }
void TMeter::SetLimWatchPsvColor(TColor value) { FModel.SetLimWatchPsvColor(value); }
void TMeter::SetMeterLayout(TMeterLayout value) { FModel.SetMeterLayout(value); }
void TMeter::SetMeterShortTicks(bool value) { FModel.SetMeterShortTicks(value); }
void TMeter::SetMeterScaleLine(bool value) { FModel.SetMeterScaleLine(value); }
void TMeter::SetRimBottom(int value) { FModel.SetRimBottom(value); }
void TMeter::SetRimTop(int value) { FModel.SetRimTop(value); }
void TMeter::SetRimSide(int value) { FModel.SetRimSide(value); }
void TMeter::SetAntialiased(bool value) { FModel.SetAntialiased(value); }
void TMeter::SetThresholdLow(double value) { FModel.SetThresholdLow(value); }
void TMeter::SetThresholdHigh(double value) { FModel.SetThresholdHigh(value); }
void TMeter::SetMeterMinValue(double value) { FModel.SetMeterMinValue(value); }
void TMeter::SetMeterMaxValue(double value) { FModel.SetMeterMaxValue(value); }
void TMeter::SetValue(double value) { FModel.SetValue(value); }
void TMeter::SetValueSec(double value) { FModel.SetValueSec(value); }

long double TMeter::ValueToPos(double v) const { return FModel.ScaleMap().Position(v); }
long double TMeter::ValueToAngle(double v) const { return FModel.ScaleMap().Angle(v); }

}  // namespace torvane
