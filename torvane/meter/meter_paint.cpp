#include <cstring>
#include <utility>

#include "torvane/host/graphics/device_scale.h"
#include "torvane/meter/meter.h"
#include "torvane/meter/meter_painter.h"
#include "torvane/meter/paint_face.h"

namespace torvane {

TDialReadings TMeterPainter::Readings() const
{
    return {M.FValue,         M.FValueSec,      M.FThresholdLow, M.FThresholdHigh,
            M.FMeterMinValue, M.FMeterMaxValue, M.FLogarithmic};
}

namespace {

// Marks a repaint in progress for as long as it runs, also when a stage throws.
class TPaintingScope {
public:
    explicit TPaintingScope(bool& flag) : FFlag(flag) { FFlag = true; }
    ~TPaintingScope() { FFlag = false; }
    TPaintingScope(const TPaintingScope&) = delete;
    TPaintingScope& operator=(const TPaintingScope&) = delete;

private:
    bool& FFlag;
};

// The meter's OnBeforeDrawScaleLabel handler as the scale stage calls it, or none.
TScaleLabelHook LabelHookOf(TMeter& meter, TCanvas& canvas)
{
    if (!meter.OnBeforeDrawScaleLabel)
        return {};
    return [&meter, &canvas](std::string& text, int chartX, int chartY) {
        // A handler may unassign the event while the labels are drawn.
        if (meter.OnBeforeDrawScaleLabel)
            meter.OnBeforeDrawScaleLabel(&meter, canvas, text, chartX, chartY);
    };
}

}  // namespace

// The whole meter is composed on an off-screen bitmap and reaches the control's canvas in
// one copy. An exception from a stage or a hook leaves with nothing copied.
//
// The kept bitmap and the face cache serve only repaints that nobody watches stage by
// stage: with a recorder or a label hook every stage runs on a new bitmap, and so does a
// repaint started from a hook of another (the kept bitmap is still in use then).
//
// A value write's repaint (FValueRepaint, taken at once so that a repaint from a hook does
// not see it) may redraw only what moved: see PaintChanged.
void TMeter::Paint()
{
    const bool valueWrite = std::exchange(FValueRepaint, false);
    // Whatever happens below, the surface may no longer show the kept picture.
    const bool wasShown = FRepaint && std::exchange(FRepaint->Shown.Valid, false);
    TMeterPainter painter(*this);
    const TPaintAngles angles = CalcPaintAngles(painter.Readings(), FGeometry);
    if (!(FGeometry.ScaleRadius > 0))
        return;
    if (PaintShortcuts && !FPainting && !PaintRecorder && !OnBeforeDrawScaleLabel) {
        painter.PaintKeptBitmap(angles, valueWrite && wasShown);
        return;
    }
    TBitmap bitmap;
    const double scale = Canvas().Scale();
    bitmap.SetScale(scale);
    bitmap.SetAntialiased(FAntialiased);
    bitmap.SetWidth(DeviceLength(Width(), scale));
    bitmap.SetHeight(DeviceLength(Height(), scale));
    TCanvas& canvas = bitmap.Canvas();
    if (PaintRecorder)
        canvas.SetRecorder(PaintRecorder);
    TFaceKey face;
    painter.FillFaceKey(face, angles, scale);
    PaintFace(canvas, face, LabelHookOf(*this, canvas));
    painter.PaintOverNeedles(canvas, angles);
    Canvas().Draw(0, 0, bitmap);
}

void TMeterPainter::PaintOverNeedles(TCanvas& canvas, const TPaintAngles& angles)
{
    if (M.FReadout->Visible())
        PaintReadout(canvas);
    PaintNeedles(canvas, angles);
    PaintCover(canvas);
    PaintAnchor(canvas);
    if (M.FLimWatchHighOn)
        PaintHighLamp(canvas);
    if (M.FLimWatchLowOn)
        PaintLowLamp(canvas);
    if (M.OnMeterRendered)
        M.OnMeterRendered(&M, canvas);
    PaintFrame(canvas);
}

// The kept bitmap is handed out as a new one would be: the control's size in 32 bits, its
// canvas in the state of a new canvas, and zero pixels wherever the background leaves
// pixels undrawn (a background image, or a 1 x 1 rectangle, which draws nothing).
void TMeterPainter::PaintKeptBitmap(const TPaintAngles& angles, bool changedOnly)
{
    const TPaintingScope painting(M.FPainting);
    const double scale = M.Canvas().Scale();
    const int width = M.Width() < 0 ? 0 : M.Width();
    const int height = M.Height() < 0 ? 0 : M.Height();
    const int deviceWidth = DeviceLength(width, scale);
    const int deviceHeight = DeviceLength(height, scale);
    if (!M.FRepaint)
        M.FRepaint = std::make_unique<TMeterRepaint>();
    std::unique_ptr<TBitmap>& kept = M.FRepaint->Bitmap;
    if (!kept || kept->Width() != deviceWidth || kept->Height() != deviceHeight || kept->Scale() != scale ||
        kept->PixelFormat() != pf32bit) {
        kept = std::make_unique<TBitmap>();
        kept->SetScale(scale);
        kept->SetSize(deviceWidth, deviceHeight);
    }
    TBitmap& bitmap = *kept;
    bitmap.SetAntialiased(M.FAntialiased);
    TCanvas& canvas = bitmap.Canvas();
    canvas.RestoreDefaults(&bitmap);
    TCanvas& out = M.Canvas();
    // Asked before anything is drawn: the kept bitmap's generation is part of the question.
    const bool shown = changedOnly && StillShown(bitmap, out);

    TFaceKey& face = M.FRepaint->Key;
    TFaceCache& cache = M.FRepaint->Face;
    FillFaceKey(face, angles, scale);
    if (cache.Holds(face)) {
        if (shown && PaintChanged(bitmap, angles, cache, out)) {
            RememberShown(bitmap, out, angles);
            return;
        }
        cache.Restore(bitmap);
    } else {
        cache.Clear();
        const bool backgroundCovers = M.FBackGroundImg.empty() && !(width == 1 && height == 1);
        if (!backgroundCovers && bitmap.Bits())
            std::memset(bitmap.Bits(), 0, static_cast<std::size_t>(bitmap.RowStride()) * bitmap.Height());
        PaintFace(canvas, face, {});
        cache.Capture(face, bitmap);
    }
    const bool hooked = M.OnBeforeDrawNeedle || M.OnMeterRendered;
    PaintOverNeedles(canvas, angles);
    M.Canvas().Draw(0, 0, bitmap);
    // A hook may have drawn anywhere, or repainted the meter from within: that picture
    // is not one a later repaint can build on.
    if (!hooked && !M.OnBeforeDrawNeedle && !M.OnMeterRendered)
        RememberShown(bitmap, M.Canvas(), angles);
}

// Everything the face stages read, and nothing else: they see the meter only through
// this key. Strings and fonts are assigned only when they differ, so that a kept key
// refilled for a value repaint allocates nothing.
void TMeterPainter::FillFaceKey(TFaceKey& key, const TPaintAngles& angles, double scale) const
{
    key.Width = M.Width();
    key.Height = M.Height();
    key.Scale = {scale};
    key.Antialiased = M.FAntialiased;
    key.ScaleSpan = M.FGeometry.ScaleSpan;
    key.ScaleRadius = {M.FGeometry.ScaleRadius};
    key.DialCenterX = M.FGeometry.DialCenterX;
    key.DialCenterY = M.FGeometry.DialCenterY;
    if (key.BackGroundImg != M.FBackGroundImg)
        key.BackGroundImg = M.FBackGroundImg;
    key.BkgndImage = M.FBkgndBitmap.get();
    key.BkgndImageGeneration = M.FBkgndImageGeneration;
    key.BkgndFillMode = M.FBkgndFillMode;
    key.ColorBakG = M.FColorBakG;
    if (!(key.Font == M.Font()))
        key.Font = M.Font();
    key.ScaleBkVisible = M.FScaleBkVisible;
    key.ScaleBkWidth = {M.FScaleBkWidth};
    key.ColorSclBkLow = M.FColorSclBkLow;
    key.ColorSclBkNorm = M.FColorSclBkNorm;
    key.ColorSclBkHigh = M.FColorSclBkHigh;
    key.ScaleStartAngle = {angles.ScaleStartAngle};
    key.ThresholdLowAngle = {angles.ThresholdLowAngle};
    key.ThresholdHighAngle = {angles.ThresholdHighAngle};
    key.ScaleEndAngle = {angles.ScaleEndAngle};
    key.ScaleRadiusRounded = angles.ScaleRadiusRounded;
    key.ScaleVisible = M.FScaleVisible;
    key.ColorScale = M.FColorScale;
    key.MeterScaleLine = M.FMeterScaleLine;
    key.MeterShortTicks = M.FMeterShortTicks;
    key.MeterNrTicks = M.FMeterNrTicks;
    key.MeterDecPlaces = M.FMeterDecPlaces;
    key.MeterMinValue = {M.FMeterMinValue};
    key.MeterMaxValue = {M.FMeterMaxValue};
    key.Logarithmic = M.FLogarithmic;
    if (key.Caption != M.FCaption)
        key.Caption = M.FCaption;
    if (!(key.FontCaption == *M.FFontCaption))
        key.FontCaption = *M.FFontCaption;
}

}  // namespace torvane
