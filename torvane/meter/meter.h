#pragma once
#pragma GCC visibility push(default)
#include <functional>
#include <memory>
#include <string>

#include "torvane/host/controls/controls.h"
#include "torvane/host/graphics/bitmap.h"
#include "torvane/host/graphics/canvas.h"
#include "torvane/host/graphics/font.h"
#include "torvane/meter/dial_geometry.h"
#include "torvane/meter/meter_types.h"
#include "torvane/meter/needle_layout.h"
#include "torvane/meter/readout.h"

namespace torvane {

// The repaint's private parts (paint_face.h).
struct TMeterRepaint;

// Events of the meter; Sender is always the meter, reference parameters may be changed.
using TmtBeforeDrawScaleLabelEvent =
    std::function<void(TObject* Sender, TCanvas& Canvas, std::string& CurrentTickLabel, int ChartX, int ChartY)>;
// Before the needles are drawn; set NeedleDrawn to draw them yourself.
using TBeforeDrawNeedleEvent = std::function<void(TObject* Sender, TCanvas& Canvas, bool& NeedleDrawn)>;
// A repaint's picture before its frame, on the canvas it is drawn with.
using TMeterRenderedEvent = std::function<void(TObject* Sender, TCanvas& Canvas)>;
// The pointer moved: whether its direction lies on the scale, the shift state, the scale value there.
using TMouseMoveInMeterEvent =
    std::function<void(TObject* Sender, bool WithinRange, TShiftState Shift, double MeterValue)>;

// The analogue meter: a circular dial with a scale, coloured scale bands, a main and a
// secondary needle, a caption, a needle anchor, two limit lamps and a frame.
//
// Every property write that takes effect repaints at once by calling Paint, before the
// write returns; there is no deferred invalidation. Most writes compare first and do
// nothing when the value is already stored; BkgndFillMode, Caption, FontCaption,
// ScaleBkWidth, ScaleBkVisible, ScaleVisible, NeedleLayout, NeedleLayoutSec, Readout and
// the two image names repaint without comparing.
//
// While csLoading is set (a stored description is being read) the six value properties
// and Logarithmic only store what they are given; Loaded then brings Value into range,
// loads the named images and repaints. All other writes do their full work while loading.
//
// The dial geometry (span, radius, centre) is recomputed only by construction, SetBounds
// and an effective MeterLayout write: a rim write repaints with the old geometry.
class TMeter : public TGraphicControl {
public:
    // A meter owned by `owner` (freed with it): mlCirc90, a scale from 0 to 1, raised frame.
    explicit TMeter(TComponent* owner);
    ~TMeter() override;

    // "TMeter", the name a stored description gives the class.
    std::string ClassName() const override { return "TMeter"; }

    // After a stored description is read: brings Value into range, loads the images, repaints.
    void Loaded() override;
    // The host's SetBounds, then CalcGeometry, on every call; no repaint of its own.
    void SetBounds(int left, int top, int width, int height) override;
    // Composes the meter on an off-screen bitmap of the control's size and copies it onto
    // the control's canvas. A size beyond the host's bitmap limit (kBitmapMaxPixels) raises
    // the host's EOutOfResources to whoever caused the paint, after a write has stored its
    // value: the meter reports no errors of its own, but a host's error is passed on.
    void Paint() override;
    // The host's handling first (OnMouseMove), then OnMouseMoveInMeter with the scale
    // value in the pointer's direction from the dial centre.
    void WMMouseMove(TWMMouseMove& message) override;

    // Radius in pixels of the disc over the needles' pivot (when AnchorCovered).
    int AnchorSize() const { return FAnchorSize; }
    void SetAnchorSize(int value);
    // Covers the needles' pivot with a disc (half a disc on a pedestal below 270 degrees) or the AnchorImage.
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
    // How BackGroundImg fills the dial: once at the top left, stretched, or tiled.
    TBkgFill BkgndFillMode() const { return FBkgndFillMode; }
    void SetBkgndFillMode(TBkgFill value);
    // Text on the dial, centred a third of the scale radius above the needles' pivot, in FontCaption.
    const std::string& Caption() const { return FCaption; }
    void SetCaption(const std::string& value);
    // Colour of the dial behind the scale (when there is no background image).
    TColor ColorBakG() const { return FColorBakG; }
    void SetColorBakG(TColor value);
    // Colour of the rims around the dial and of the disc over the pivot.
    TColor ColorCover() const { return FColorCover; }
    void SetColorCover(TColor value);
    // Colour of the scale line and its ticks.
    TColor ColorScale() const { return FColorScale; }
    void SetColorScale(TColor value);
    // Chooses the frame colours: csBWG gray and white, csSystem the button shadow and
    // highlight colours of the system.
    TColorScheme ColorScheme() const { return FColorScheme; }
    void SetColorScheme(TColorScheme value);
    // Colour of the scale band from MeterMinValue to ThresholdLow.
    TColor ColorSclBkLow() const { return FColorSclBkLow; }
    void SetColorSclBkLow(TColor value);
    // Colour of the scale band from ThresholdLow to ThresholdHigh.
    TColor ColorSclBkNorm() const { return FColorSclBkNorm; }
    void SetColorSclBkNorm(TColor value);
    // Colour of the scale band from ThresholdHigh to MeterMaxValue.
    TColor ColorSclBkHigh() const { return FColorSclBkHigh; }
    void SetColorSclBkHigh(TColor value);
    // The owned caption font; changes made to it in place show at the next repaint.
    TFont& FontCaption() { return *FFontCaption; }
    const TFont& FontCaption() const { return *FFontCaption; }
    // Copies the attributes of `value` into the owned font and repaints.
    void SetFontCaption(const TFont& value);
    // The frame around the control: none, a line, lowered, raised, embossed or engraved.
    TFrameStyle FrameStyle() const { return FFrameStyle; }
    void SetFrameStyle(TFrameStyle value);
    // Shows the high lamp (top right), lit by a Value at or above ThresholdHigh.
    bool LimWatchHighOn() const { return FLimWatchHighOn; }
    void SetLimWatchHighOn(bool value);
    // Shows the low lamp (top left), lit by a Value at or below ThresholdLow.
    bool LimWatchLowOn() const { return FLimWatchLowOn; }
    void SetLimWatchLowOn(bool value);
    // Colour of a lit lamp.
    TColor LimWatchActColor() const { return FLimWatchActColor; }
    void SetLimWatchActColor(TColor value);
    // Colour of a lamp that is out.
    TColor LimWatchPsvColor() const { return FLimWatchPsvColor; }
    void SetLimWatchPsvColor(TColor value);

    // The value side (meter_values.cpp): clamping, bound and threshold order, the
    // logarithmic guard, the lamp flags and the three limit events.

    // A logarithmic scale; stays False unless MeterMinValue and MeterMaxValue are above 0.
    bool Logarithmic() const { return FLogarithmic; }
    void SetLogarithmic(bool value);
    // Upper end of the low band; a Value at or below it lights the low lamp and fires OnUnderFlow.
    double ThresholdLow() const { return FThresholdLow; }
    void SetThresholdLow(double value);
    // Lower end of the high band; a Value at or above it lights the high lamp and fires OnOverFlow.
    double ThresholdHigh() const { return FThresholdHigh; }
    void SetThresholdHigh(double value);
    // The value at the start of the scale; Value and the thresholds are kept at or above it.
    double MeterMinValue() const { return FMeterMinValue; }
    void SetMeterMinValue(double value);
    // The value at the end of the scale; Value and the thresholds are kept at or below it.
    double MeterMaxValue() const { return FMeterMaxValue; }
    void SetMeterMaxValue(double value);

    // Decimals of the scale labels, 0..4. Compared before clamping.
    int MeterDecPlaces() const { return FMeterDecPlaces; }
    void SetMeterDecPlaces(int value);
    // Scale divisions asked of the step rule, 2..21. Compared before clamping.
    int MeterNrTicks() const { return FMeterNrTicks; }
    void SetMeterNrTicks(int value);
    // Shape of the dial: the scale spans 90, 120, 180, 270, 300 or 360 degrees.
    TMeterLayout MeterLayout() const { return FMeterLayout; }
    void SetMeterLayout(TMeterLayout value);
    // Draws short ticks between the labelled ones.
    bool MeterShortTicks() const { return FMeterShortTicks; }
    void SetMeterShortTicks(bool value);
    // Draws the scale's arc under the ticks.
    bool MeterScaleLine() const { return FMeterScaleLine; }
    void SetMeterScaleLine(bool value);
    // The owned needle layouts; the objects live as long as the meter and stay bound to
    // it. A write copies the given layout's settings into the owned one and repaints.
    TNeedleLayout& NeedleLayout() { return *FNeedleLayout; }
    const TNeedleLayout& NeedleLayout() const { return *FNeedleLayout; }
    void SetNeedleLayout(const TNeedleLayout& value);
    // The look of the second needle, which shows ValueSec; invisible by default.
    TNeedleLayout& NeedleLayoutSec() { return *FNeedleLayoutSec; }
    const TNeedleLayout& NeedleLayoutSec() const { return *FNeedleLayoutSec; }
    void SetNeedleLayoutSec(const TNeedleLayout& value);
    // The value as text on the dial (readout.h); hidden by default. A write copies the
    // given readout's settings into the owned one and repaints.
    TMeterReadout& Readout() { return *FReadout; }
    const TMeterReadout& Readout() const { return *FReadout; }
    void SetReadout(const TMeterReadout& value);
    // Height in pixels of the rim below the dial.
    int RimBottom() const { return FRimBottom; }
    void SetRimBottom(int value);
    // Height in pixels of the rim above the dial.
    int RimTop() const { return FRimTop; }
    void SetRimTop(int value);
    // Width in pixels of the rims left and right of the dial.
    int RimSide() const { return FRimSide; }
    void SetRimSide(int value);
    // Width of the scale bands in percent of the scale radius, 0..100.
    double ScaleBkWidth() const { return FScaleBkWidth; }
    void SetScaleBkWidth(double value);
    // Shows the three coloured scale bands (low, normal, high).
    bool ScaleBkVisible() const { return FScaleBkVisible; }
    void SetScaleBkVisible(bool value);
    // Shows the scale: its line, ticks and labels.
    bool ScaleVisible() const { return FScaleVisible; }
    void SetScaleVisible(bool value);
    // Draws edges, needles, arcs and text smoothly, with the coverage of each pixel, at
    // every device scale; False (the default) keeps the classic sharp pixels.
    bool Antialiased() const { return FAntialiased; }
    void SetAntialiased(bool value);
    // The value the main needle shows, kept within MeterMinValue..MeterMaxValue; a write sets
    // the lamps and fires one of OnOverFlow, OnNormalRange, OnUnderFlow before the repaint.
    double Value() const { return FValue; }
    void SetValue(double value);
    // The value the second needle shows, kept within MeterMinValue..MeterMaxValue.
    double ValueSec() const { return FValueSec; }
    void SetValueSec(double value);

    // Read-only views of the private state, for the drawing stages and for inspection.
    const TDialGeometry& Geometry() const { return FGeometry; }
    // Angle of the scale in degrees, from MeterLayout.
    int ScaleSpan() const { return FGeometry.ScaleSpan; }
    // Radius of the scale in pixels.
    double ScaleRadius() const { return FGeometry.ScaleRadius; }
    // The needles' pivot in the control's client coordinates: x ...
    int DialCenterX() const { return FGeometry.DialCenterX; }
    // ... and y.
    int DialCenterY() const { return FGeometry.DialCenterY; }
    // The high lamp is lit (Value at or above ThresholdHigh).
    bool LimWatchHighAct() const { return FLimWatchHighAct; }
    // The low lamp is lit (Value at or below ThresholdLow).
    bool LimWatchLowAct() const { return FLimWatchLowAct; }
    // The frame's dark colour, from ColorScheme.
    TColor FrameShadowColor() const { return FFrameShadowColor; }
    // The frame's light colour, from ColorScheme.
    TColor FrameLightColor() const { return FFrameLightColor; }
    // The loaded BackGroundImg (empty without one).
    const TBitmap& BkgndBitmap() const { return *FBkgndBitmap; }
    // The loaded AnchorImage (empty without one).
    const TBitmap& AnchorBitmap() const { return *FAnchorBitmap; }
    // A second copy of the anchor image turned into an AND mask: of the first Width bytes
    // of each row, 0 becomes 255 and anything else 0. Rows of images under 8 bits per
    // pixel hold fewer bytes than that; there only the row's own pixel bytes are turned.
    const TBitmap& AnchorMaskBitmap() const { return *FAnchorMaskBitmap; }

    // Normalised scale position of v (0 at MeterMinValue, 1 at MeterMaxValue) and its
    // dial angle in degrees, in extended precision, with the current range and geometry.
    long double ValueToPos(double v) const;
    // The dial angle of v in degrees (see ValueToPos).
    long double ValueToAngle(double v) const;

    // The pointer moved over the meter (or anywhere, while a button pressed on it is held):
    // the scale value in the pointer's direction, and whether that direction is on the scale.
    TMouseMoveInMeterEvent OnMouseMoveInMeter;
    // A write of Value left it at or above ThresholdHigh (on every such write).
    TNotifyEvent OnOverFlow;
    // A write of Value left it at or below ThresholdLow (and below ThresholdHigh).
    TNotifyEvent OnUnderFlow;
    // A write of Value left it between the thresholds.
    TNotifyEvent OnNormalRange;
    // Before each scale label is drawn: the handler may change its text.
    TmtBeforeDrawScaleLabelEvent OnBeforeDrawScaleLabel;
    // In each repaint, after the needles and lamps and before the frame: a handler may draw
    // over the picture.
    TMeterRenderedEvent OnMeterRendered;
    // Before the needles are drawn: a handler that draws them itself sets NeedleDrawn True.
    TBeforeDrawNeedleEvent OnBeforeDrawNeedle;

    // Attached to the off-screen canvas of every Paint before the first stage draws, so
    // that a test or tool sees each operation of a repaint; empty by default.
    TCanvasRecorder PaintRecorder;

    // True (the default): a repaint reuses the off-screen bitmap of the one before and, while
    // nothing the dial face reads has changed, that repaint's face; the repaint of a Value or
    // ValueSec write redraws and copies only where the needles, readout and lamps changed,
    // while the form's surface still shows the meter's last picture. False: every repaint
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

    // The stages of Paint live in the painter (meter_painter.h, not installed).
    friend class TMeterPainter;

    // Repaint reuse (meter_paint.cpp): the kept off-screen bitmap and the face cache, made
    // at the first repaint, and a count of background image loads for the face's key.
    std::unique_ptr<TMeterRepaint> FRepaint;
    std::uint64_t FBkgndImageGeneration = 0;
    bool FPainting = false;
    // Set by a value write for the repaint it starts, which may then redraw only what moved.
    bool FValueRepaint = false;

    bool FAnchorCovered = false;
    std::unique_ptr<TBitmap> FBkgndBitmap;
    std::unique_ptr<TBitmap> FAnchorBitmap;
    std::unique_ptr<TBitmap> FAnchorMaskBitmap;
    std::string FBackGroundImg;
    TBkgFill FBkgndFillMode = bfSimple;
    std::string FAnchorImage;
    bool FLogarithmic = false;
    bool FScaleVisible = false;
    bool FAntialiased = false;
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
    std::unique_ptr<TMeterReadout> FReadout;
    TMeterLayout FMeterLayout = mlCirc90;
    TDialGeometry FGeometry;
    double FValue = 0;
    double FValueSec = 0;
    double FMeterMinValue = 0;
    double FMeterMaxValue = 0;
};

// Publishes TMeter, TNeedleLayout, TMeterReadout and the six enumerations in the property registry.
// Runs once; later calls do nothing. The first TMeter constructed calls it, so that a
// stored description can name TMeter without further set-up.
void PublishMeterClasses();

}  // namespace torvane

#pragma GCC visibility pop
