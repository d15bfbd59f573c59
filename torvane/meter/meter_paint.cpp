#include <cstring>

#include "torvane/host/graphics/device_scale.h"
#include "torvane/meter/meter.h"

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

} // namespace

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
    PaintFace(canvas, angles);
    PaintOverNeedles(canvas, angles);
    Canvas().Draw(0, 0, bitmap);
}

void TMeter::PaintFace(TCanvas& canvas, const TPaintAngles& angles)
{
    PaintBackground(canvas);
    if (FScaleBkVisible)
        PaintScaleBands(canvas, angles);
    canvas.Brush().SetStyle(bsClear);
    if (FScaleVisible)
        PaintScale(canvas, angles);
    PaintCaption(canvas);
}

void TMeter::PaintOverNeedles(TCanvas& canvas, const TPaintAngles& angles)
{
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
    if (!FPaintBitmap || FPaintBitmap->Width() != deviceWidth || FPaintBitmap->Height() != deviceHeight ||
        FPaintBitmap->Scale() != scale || FPaintBitmap->PixelFormat() != pf32bit) {
        FPaintBitmap = std::make_unique<TBitmap>();
        FPaintBitmap->SetScale(scale);
        FPaintBitmap->SetSize(deviceWidth, deviceHeight);
    }
    TBitmap& bitmap = *FPaintBitmap;
    bitmap.SetAntialiased(FAntialiased);
    TCanvas& canvas = bitmap.Canvas();
    canvas.RestoreDefaults(&bitmap);

    FillFaceKey(FFaceKey, angles);
    if (FFaceCache.Holds(FFaceKey)) {
        FFaceCache.Restore(bitmap);
    } else {
        FFaceCache.Clear();
        const bool backgroundCovers = FBackGroundImg.empty() && !(width == 1 && height == 1);
        if (!backgroundCovers && bitmap.Bits())
            std::memset(bitmap.Bits(), 0, static_cast<std::size_t>(bitmap.RowStride()) * bitmap.Height());
        PaintFace(canvas, angles);
        FFaceCache.Capture(FFaceKey, bitmap);
    }
    PaintOverNeedles(canvas, angles);
    Canvas().Draw(0, 0, bitmap);
}

void TMeter::FillFaceKey(TFaceKey& key, const TPaintAngles& angles) const
{
    key.Width = Width();
    key.Height = Height();
    key.Scale = FaceBits(FPaintBitmap ? FPaintBitmap->Scale() : 1.0);
    key.Antialiased = FAntialiased;
    key.ScaleSpan = FGeometry.ScaleSpan;
    key.ScaleRadius = FaceBits(FGeometry.ScaleRadius);
    key.DialCenterX = FGeometry.DialCenterX;
    key.DialCenterY = FGeometry.DialCenterY;
    key.BackGroundImg = FBackGroundImg;
    key.BkgndImageGeneration = FBkgndImageGeneration;
    key.BkgndFillMode = FBkgndFillMode;
    key.ColorBakG = FColorBakG;
    if (!(key.Font == Font()))
        key.Font = Font();
    key.ScaleBkVisible = FScaleBkVisible;
    key.ScaleBkWidth = FaceBits(FScaleBkWidth);
    key.ColorSclBkLow = FColorSclBkLow;
    key.ColorSclBkNorm = FColorSclBkNorm;
    key.ColorSclBkHigh = FColorSclBkHigh;
    key.ScaleStartAngle = FaceBits(angles.ScaleStartAngle);
    key.ThresholdLowAngle = FaceBits(angles.ThresholdLowAngle);
    key.ThresholdHighAngle = FaceBits(angles.ThresholdHighAngle);
    key.ScaleEndAngle = FaceBits(angles.ScaleEndAngle);
    key.ScaleRadiusRounded = angles.ScaleRadiusRounded;
    key.ScaleVisible = FScaleVisible;
    key.ColorScale = FColorScale;
    key.MeterScaleLine = FMeterScaleLine;
    key.MeterShortTicks = FMeterShortTicks;
    key.MeterNrTicks = FMeterNrTicks;
    key.MeterDecPlaces = FMeterDecPlaces;
    key.MeterMinValue = FaceBits(FMeterMinValue);
    key.MeterMaxValue = FaceBits(FMeterMaxValue);
    key.Logarithmic = FLogarithmic;
    key.Caption = FCaption;
    if (!(key.FontCaption == *FFontCaption))
        key.FontCaption = *FFontCaption;
}

}  // namespace torvane
