#include <cstring>

#include "torvane/host/graphics/device_scale.h"
#include "torvane/meter/meter.h"
#include "torvane/meter/paint_face.h"

namespace torvane {

TDialReadings TMeter::Readings() const
{
    return {FValue, FValueSec, FThresholdLow, FThresholdHigh, FMeterMinValue, FMeterMaxValue, FLogarithmic};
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
void TMeter::Paint()
{
    const TPaintAngles angles = CalcPaintAngles(Readings(), FGeometry);
    if (!(FGeometry.ScaleRadius > 0))
        return;
    if (PaintShortcuts && !FPainting && !PaintRecorder && !OnBeforeDrawScaleLabel) {
        PaintKeptBitmap(angles);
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
    FillFaceKey(face, angles, scale);
    PaintFace(canvas, face, LabelHookOf(*this, canvas));
    PaintOverNeedles(canvas, angles);
    Canvas().Draw(0, 0, bitmap);
}

void TMeter::PaintOverNeedles(TCanvas& canvas, const TPaintAngles& angles)
{
    if (FReadout->Visible())
        PaintReadout(canvas);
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
}

// The kept bitmap is handed out as a new one would be: the control's size in 32 bits, its
// canvas in the state of a new canvas, and zero pixels wherever the background leaves
// pixels undrawn (a background image, or a 1 x 1 rectangle, which draws nothing).
void TMeter::PaintKeptBitmap(const TPaintAngles& angles)
{
    const TPaintingScope painting(FPainting);
    const double scale = Canvas().Scale();
    const int width = Width() < 0 ? 0 : Width();
    const int height = Height() < 0 ? 0 : Height();
    const int deviceWidth = DeviceLength(width, scale);
    const int deviceHeight = DeviceLength(height, scale);
    if (!FRepaint)
        FRepaint = std::make_unique<TMeterRepaint>();
    std::unique_ptr<TBitmap>& kept = FRepaint->Bitmap;
    if (!kept || kept->Width() != deviceWidth || kept->Height() != deviceHeight || kept->Scale() != scale ||
        kept->PixelFormat() != pf32bit) {
        kept = std::make_unique<TBitmap>();
        kept->SetScale(scale);
        kept->SetSize(deviceWidth, deviceHeight);
    }
    TBitmap& bitmap = *kept;
    bitmap.SetAntialiased(FAntialiased);
    TCanvas& canvas = bitmap.Canvas();
    canvas.RestoreDefaults(&bitmap);

    TFaceKey& face = FRepaint->Key;
    TFaceCache& cache = FRepaint->Face;
    FillFaceKey(face, angles, scale);
    if (cache.Holds(face)) {
        cache.Restore(bitmap);
    } else {
        cache.Clear();
        const bool backgroundCovers = FBackGroundImg.empty() && !(width == 1 && height == 1);
        if (!backgroundCovers && bitmap.Bits())
            std::memset(bitmap.Bits(), 0, static_cast<std::size_t>(bitmap.RowStride()) * bitmap.Height());
        PaintFace(canvas, face, {});
        cache.Capture(face, bitmap);
    }
    PaintOverNeedles(canvas, angles);
    Canvas().Draw(0, 0, bitmap);
}

// Everything the face stages read, and nothing else: they see the meter only through
// this key. Strings and fonts are assigned only when they differ, so that a kept key
// refilled for a value repaint allocates nothing.
void TMeter::FillFaceKey(TFaceKey& key, const TPaintAngles& angles, double scale) const
{
    key.Width = Width();
    key.Height = Height();
    key.Scale = {scale};
    key.Antialiased = FAntialiased;
    key.ScaleSpan = FGeometry.ScaleSpan;
    key.ScaleRadius = {FGeometry.ScaleRadius};
    key.DialCenterX = FGeometry.DialCenterX;
    key.DialCenterY = FGeometry.DialCenterY;
    if (key.BackGroundImg != FBackGroundImg)
        key.BackGroundImg = FBackGroundImg;
    key.BkgndImage = FBkgndBitmap.get();
    key.BkgndImageGeneration = FBkgndImageGeneration;
    key.BkgndFillMode = FBkgndFillMode;
    key.ColorBakG = FColorBakG;
    if (!(key.Font == Font()))
        key.Font = Font();
    key.ScaleBkVisible = FScaleBkVisible;
    key.ScaleBkWidth = {FScaleBkWidth};
    key.ColorSclBkLow = FColorSclBkLow;
    key.ColorSclBkNorm = FColorSclBkNorm;
    key.ColorSclBkHigh = FColorSclBkHigh;
    key.ScaleStartAngle = {angles.ScaleStartAngle};
    key.ThresholdLowAngle = {angles.ThresholdLowAngle};
    key.ThresholdHighAngle = {angles.ThresholdHighAngle};
    key.ScaleEndAngle = {angles.ScaleEndAngle};
    key.ScaleRadiusRounded = angles.ScaleRadiusRounded;
    key.ScaleVisible = FScaleVisible;
    key.ColorScale = FColorScale;
    key.MeterScaleLine = FMeterScaleLine;
    key.MeterShortTicks = FMeterShortTicks;
    key.MeterNrTicks = FMeterNrTicks;
    key.MeterDecPlaces = FMeterDecPlaces;
    key.MeterMinValue = {FMeterMinValue};
    key.MeterMaxValue = {FMeterMaxValue};
    key.Logarithmic = FLogarithmic;
    if (key.Caption != FCaption)
        key.Caption = FCaption;
    if (!(key.FontCaption == *FFontCaption))
        key.FontCaption = *FFontCaption;
}

}  // namespace torvane
