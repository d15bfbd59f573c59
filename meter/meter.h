#pragma once
#include <functional>
#include <memory>
#include <string>

#include "host/controls/controls.h"
#include "host/graphics/bitmap.h"
#include "host/graphics/canvas.h"
#include "host/graphics/font.h"
#include "meter/dial_geometry.h"
#include "meter/meter_types.h"
#include "meter/needle_layout.h"
#include "meter/paint_face.h"

// Events of the meter; Sender is always the meter, reference parameters may be changed.
using TmtBeforeDrawScaleLabelEvent = std::function<void(TObject* Sender, TCanvas& Canvas,
                                                        std::string& CurrentTickLabel, int ChartX, int ChartY)>;
using TBeforeDrawNeedleEvent = std::function<void(TObject* Sender, TCanvas& Canvas, bool& NeedleDrawn)>;
using TMeterRenderedEvent = std::function<void(TObject* Sender, TCanvas& Canvas)>;
using TMouseMoveInMeterEvent =
    std::function<void(TObject* Sender, bool WithinRange, TShiftState Shift, double MeterValue)>;

// The analogue meter: a circular dial with a scale, coloured scale bands, a main and a
// secondary needle, a caption, a needle anchor, two limit lamps and a frame.
//
// Every property write that takes effect repaints at once by calling Paint, before the
// write returns; there is no deferred invalidation. Most writes compare first and do
// nothing when the value is already stored; BkgndFillMode, Caption, FontCaption,
// ScaleBkWidth, ScaleBkVisible, ScaleVisible, NeedleLayout, NeedleLayoutSec and the two
// image names repaint without comparing.
//
// While csLoading is set (a stored description is being read) the six value properties
// and Logarithmic only store what they are given; Loaded then brings Value into range,
// loads the named images and repaints. All other writes do their full work while loading.
//
// The dial geometry (span, radius, centre) is recomputed only by construction, SetBounds
// and an effective MeterLayout write: a rim write repaints with the old geometry.
class TMeter : public TGraphicControl {
public:
    explicit TMeter(TComponent* owner);
    ~TMeter() override;

    std::string ClassName() const override { return "TMeter"; }

    void Loaded() override;
    // The host's SetBounds, then CalcGeometry, on every call; no repaint of its own.
    void SetBounds(int left, int top, int width, int height) override;
    void Paint() override;
    // The host's handling first (OnMouseMove), then OnMouseMoveInMeter with the scale
    // value in the pointer's direction from the dial centre.
    void WMMouseMove(TWMMouseMove& message) override;

    int AnchorSize() const { return FAnchorSize; }
    void SetAnchorSize(int value);
    bool AnchorCovered() const { return FAnchorCovered; }
    void SetAnchorCovered(bool value);
    // A bitmap file drawn as the anchor. A name of no existing file makes the property
    // empty; a file that cannot be read is forgotten without an error.
    const std::string& AnchorImage() const { return FAnchorImage; }
    void SetAnchorImage(const std::string& value);
    // A bitmap file drawn as the background. A name of no existing file makes the
    // property empty; a file that exists but cannot be read raises the loader's error.
    const std::string& BackGroundImg() const { return FBackGroundImg; }
    void SetBackGroundImg(const std::string& value);
    TBkgFill BkgndFillMode() const { return FBkgndFillMode; }
    void SetBkgndFillMode(TBkgFill value);
    const std::string& Caption() const { return FCaption; }
    void SetCaption(const std::string& value);
    TColor ColorBakG() const { return FColorBakG; }
    void SetColorBakG(TColor value);
    TColor ColorCover() const { return FColorCover; }
    void SetColorCover(TColor value);
    TColor ColorScale() const { return FColorScale; }
    void SetColorScale(TColor value);
    // Chooses the frame colours: csBWG gray and white, csSystem the button shadow and
    // highlight colours of the system.
    TColorScheme ColorScheme() const { return FColorScheme; }
    void SetColorScheme(TColorScheme value);
    TColor ColorSclBkLow() const { return FColorSclBkLow; }
    void SetColorSclBkLow(TColor value);
    TColor ColorSclBkNorm() const { return FColorSclBkNorm; }
    void SetColorSclBkNorm(TColor value);
    TColor ColorSclBkHigh() const { return FColorSclBkHigh; }
    void SetColorSclBkHigh(TColor value);
    // The owned caption font; changes made to it in place show at the next repaint.
    TFont& FontCaption() { return *FFontCaption; }
    const TFont& FontCaption() const { return *FFontCaption; }
    // Copies the attributes of `value` into the owned font and repaints.
    void SetFontCaption(const TFont& value);
    TFrameStyle FrameStyle() const { return FFrameStyle; }
    void SetFrameStyle(TFrameStyle value);
    bool LimWatchHighOn() const { return FLimWatchHighOn; }
    void SetLimWatchHighOn(bool value);
    bool LimWatchLowOn() const { return FLimWatchLowOn; }
    void SetLimWatchLowOn(bool value);
    TColor LimWatchActColor() const { return FLimWatchActColor; }
    void SetLimWatchActColor(TColor value);
    TColor LimWatchPsvColor() const { return FLimWatchPsvColor; }
    void SetLimWatchPsvColor(TColor value);

    // The value side (meter_values.cpp): clamping, bound and threshold order, the
    // logarithmic guard, the lamp flags and the three limit events.
    bool Logarithmic() const { return FLogarithmic; }
    void SetLogarithmic(bool value);
    double ThresholdLow() const { return FThresholdLow; }
    void SetThresholdLow(double value);
    double ThresholdHigh() const { return FThresholdHigh; }
    void SetThresholdHigh(double value);
    double MeterMinValue() const { return FMeterMinValue; }
    void SetMeterMinValue(double value);
    double MeterMaxValue() const { return FMeterMaxValue; }
    void SetMeterMaxValue(double value);

    // Decimals of the scale labels, 0..4. Compared before clamping.
    int MeterDecPlaces() const { return FMeterDecPlaces; }
    void SetMeterDecPlaces(int value);
    // Scale divisions asked of the step rule, 2..21. Compared before clamping.
    int MeterNrTicks() const { return FMeterNrTicks; }
    void SetMeterNrTicks(int value);
    TMeterLayout MeterLayout() const { return FMeterLayout; }
    void SetMeterLayout(TMeterLayout value);
    bool MeterShortTicks() const { return FMeterShortTicks; }
    void SetMeterShortTicks(bool value);
    bool MeterScaleLine() const { return FMeterScaleLine; }
    void SetMeterScaleLine(bool value);
    // The owned needle layouts; the objects live as long as the meter and stay bound to
    // it. A write copies the given layout's settings into the owned one and repaints.
    TNeedleLayout& NeedleLayout() { return *FNeedleLayout; }
    const TNeedleLayout& NeedleLayout() const { return *FNeedleLayout; }
    void SetNeedleLayout(const TNeedleLayout& value);
    TNeedleLayout& NeedleLayoutSec() { return *FNeedleLayoutSec; }
    const TNeedleLayout& NeedleLayoutSec() const { return *FNeedleLayoutSec; }
    void SetNeedleLayoutSec(const TNeedleLayout& value);
    int RimBottom() const { return FRimBottom; }
    void SetRimBottom(int value);
    int RimTop() const { return FRimTop; }
    void SetRimTop(int value);
    int RimSide() const { return FRimSide; }
    void SetRimSide(int value);
    // Width of the scale bands in percent of the scale radius, 0..100.
    double ScaleBkWidth() const { return FScaleBkWidth; }
    void SetScaleBkWidth(double value);
    bool ScaleBkVisible() const { return FScaleBkVisible; }
    void SetScaleBkVisible(bool value);
    bool ScaleVisible() const { return FScaleVisible; }
    void SetScaleVisible(bool value);
    double Value() const { return FValue; }
    void SetValue(double value);
    double ValueSec() const { return FValueSec; }
    void SetValueSec(double value);

    // Read-only views of the private state, for the drawing stages and for inspection.
    const TDialGeometry& Geometry() const { return FGeometry; }
    int ScaleSpan() const { return FGeometry.ScaleSpan; }
    double ScaleRadius() const { return FGeometry.ScaleRadius; }
    int DialCenterX() const { return FGeometry.DialCenterX; }
    int DialCenterY() const { return FGeometry.DialCenterY; }
    bool LimWatchHighAct() const { return FLimWatchHighAct; }
    bool LimWatchLowAct() const { return FLimWatchLowAct; }
    TColor FrameShadowColor() const { return FFrameShadowColor; }
    TColor FrameLightColor() const { return FFrameLightColor; }
    const TBitmap& BkgndBitmap() const { return *FBkgndBitmap; }
    const TBitmap& AnchorBitmap() const { return *FAnchorBitmap; }
    // A second copy of the anchor image turned into an AND mask: of the first Width bytes
    // of each row, 0 becomes 255 and anything else 0. Rows of images under 8 bits per
    // pixel hold fewer bytes than that; there only the row's own pixel bytes are turned.
    const TBitmap& AnchorMaskBitmap() const { return *FAnchorMaskBitmap; }

    // Normalised scale position of v (0 at MeterMinValue, 1 at MeterMaxValue) and its
    // dial angle in degrees, in extended precision, with the current range and geometry.
    long double ValueToPos(double v) const;
    long double ValueToAngle(double v) const;

    TMouseMoveInMeterEvent OnMouseMoveInMeter;
    TNotifyEvent OnOverFlow;
    TNotifyEvent OnUnderFlow;
    TNotifyEvent OnNormalRange;
    TmtBeforeDrawScaleLabelEvent OnBeforeDrawScaleLabel;
    TMeterRenderedEvent OnMeterRendered;
    TBeforeDrawNeedleEvent OnBeforeDrawNeedle;

    // Attached to the off-screen canvas of every Paint before the first stage draws, so
    // that a test or tool sees each operation of a repaint; empty by default.
    TCanvasRecorder PaintRecorder;

    // True (the default): a repaint reuses the off-screen bitmap of the one before and, while
    // nothing the dial face reads has changed, that repaint's face. False: every repaint
    // draws every stage on a new bitmap. The pixels and hook calls are the same either way.
    bool PaintShortcuts = true;

private:
    bool Loading() const { return ComponentState().Contains(csLoading); }
    void CalcGeometry();
    void NeedleLayoutChanged(TObject* Sender);
    void FillNeedleLayout(TNeedleLayout& layout, bool visible);
    template <class T>
    void ChangeAndPaint(T& field, T value);

    // Images (meter_images.cpp).
    void LoadAnchorImages();
    void BuildAnchorMask();

    // Values and limits (meter_values.cpp).
    double ClampToRange(double x) const;
    void ClassifyValue(double v);
    bool BoundWritePrologue(double& field, double x);
    void DoOverFlow();
    void DoNormalRange();
    void DoUnderFlow();

    // Mouse (meter_mouse.cpp).
    bool PosToMeterValue(int X, int Y, double& MeterValue) const;
    void DoMouseMoveInMeter(bool WithinRange, TShiftState Shift, double MeterValue);

    // The stages of Paint, in their order, each drawing on the off-screen canvas in the
    // pen, brush and font state the stage before it left.
    TDialReadings Readings() const;
    void PaintBackground(TCanvas& canvas);
    void PaintScaleBands(TCanvas& canvas, const TPaintAngles& angles);
    void PaintScale(TCanvas& canvas, const TPaintAngles& angles);
    void PaintCaption(TCanvas& canvas);
    void PaintNeedles(TCanvas& canvas, const TPaintAngles& angles);
    void PaintCover(TCanvas& canvas);
    void PaintAnchor(TCanvas& canvas);
    void PaintHighLamp(TCanvas& canvas);
    void PaintLowLamp(TCanvas& canvas);
    void PaintFrame(TCanvas& canvas);
    // Background, bands, scale and caption; then the needles and everything after them.
    void PaintFace(TCanvas& canvas, const TPaintAngles& angles);
    void PaintOverNeedles(TCanvas& canvas, const TPaintAngles& angles);
    // Paint on the kept bitmap, with the face from the cache when its key still holds.
    void PaintKeptBitmap(const TPaintAngles& angles);
    void FillFaceKey(TFaceKey& key, const TPaintAngles& angles) const;

    // Repaint reuse (meter_paint.cpp): the kept off-screen bitmap, the face cache, the key
    // of the repaint in progress, and a count of background image loads for the key.
    std::unique_ptr<TBitmap> FPaintBitmap;
    TFaceCache FFaceCache;
    TFaceKey FFaceKey;
    std::uint64_t FBkgndImageGeneration = 0;
    bool FPainting = false;

    bool FAnchorCovered = false;
    std::unique_ptr<TBitmap> FBkgndBitmap;
    std::unique_ptr<TBitmap> FAnchorBitmap;
    std::unique_ptr<TBitmap> FAnchorMaskBitmap;
    std::string FBackGroundImg;
    TBkgFill FBkgndFillMode = bfSimple;
    std::string FAnchorImage;
    bool FLogarithmic = false;
    bool FScaleVisible = false;
    int FAnchorSize = 0;
    bool FLimWatchHighOn = false;
    bool FLimWatchLowOn = false;
    TColor FLimWatchActColor = 0;
    TColor FLimWatchPsvColor = 0;
    bool FLimWatchHighAct = false;
    bool FLimWatchLowAct = false;
    TColor FColorScale = 0;
    std::string FCaption;
    TFrameStyle FFrameStyle = fsNone;
    int FMeterDecPlaces = 0;
    int FMeterNrTicks = 0;
    int FRimBottom = 0;
    int FRimSide = 0;
    int FRimTop = 0;
    bool FMeterShortTicks = false;
    bool FMeterScaleLine = false;
    TColor FColorBakG = 0;
    TColor FColorCover = 0;
    TColor FFrameShadowColor = 0;
    TColor FFrameLightColor = 0;
    TColorScheme FColorScheme = csBWG;
    TColor FColorSclBkLow = 0;
    TColor FColorSclBkNorm = 0;
    TColor FColorSclBkHigh = 0;
    std::unique_ptr<TFont> FFontCaption;
    double FScaleBkWidth = 0;
    bool FScaleBkVisible = false;
    double FThresholdLow = 0;
    double FThresholdHigh = 0;
    std::unique_ptr<TNeedleLayout> FNeedleLayout;
    std::unique_ptr<TNeedleLayout> FNeedleLayoutSec;
    TMeterLayout FMeterLayout = mlCirc90;
    TDialGeometry FGeometry;
    double FValue = 0;
    double FValueSec = 0;
    double FMeterMinValue = 0;
    double FMeterMaxValue = 0;
};

// Publishes TMeter, TNeedleLayout and the four enumerations in the property registry.
// Runs once; later calls do nothing. The first TMeter constructed calls it, so that a
// stored description can name TMeter without further set-up.
void PublishMeterClasses();
