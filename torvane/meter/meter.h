#pragma once
#pragma GCC visibility push(default)
#include <functional>
#include <memory>
#include <string>

#include "torvane/host/controls/controls.h"
#include "torvane/host/graphics/bitmap.h"
#include "torvane/host/graphics/canvas.h"
#include "torvane/host/graphics/font.h"
#include "torvane/meter/model/meter_model.h"
#include "torvane/meter/model/meter_types.h"
#include "torvane/meter/model/needle_layout.h"
#include "torvane/meter/model/readout.h"
#include "torvane/meter/render/meter_renderer.h"
#include "torvane/meter/render/paint_hooks.h"
#include "torvane/meter/scale/dial_geometry.h"

namespace torvane {

// The pointer moved: whether its direction lies on the scale, the shift state, the scale value there.
using TMouseMoveInMeterEvent =
    std::function<void(TObject* Sender, bool WithinRange, TShiftState Shift, double MeterValue)>;

// The analogue meter: a circular dial with a scale, coloured scale bands, a main and a
// secondary needle, a caption, a needle anchor, two limit lamps and a frame.
//
// The control binds a TMeterModel (the values and their rules, reached through Model())
// and a TMeterRenderer (the drawing) to a form: its properties are the model's, and
// every change the model reports is drawn onto the control at once.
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
    // the control's canvas (through its TMeterRenderer). A meter without a surface draws
    // nothing unless a recorder (on its canvas or PaintRecorder) or a painting hook
    // watches. A size beyond the host's bitmap limit (kBitmapMaxPixels) raises
    // the host's EOutOfResources to whoever caused the paint, after a write has stored its
    // value: the meter reports no errors of its own, but a host's error is passed on.
    void Paint() override;
    // The rectangles the last repaint changed, in the meter's own pixels (add Left and Top
    // for the form's): the whole meter, or after a value write only the boxes of the
    // needles, readout and lamps that moved. A program that shows the form's surface
    // elsewhere (a texture, a panel) sends just these.
    std::span<const TRect> ChangedRects() const { return FRenderer.ChangedRects(); }
    // The host's handling first (OnMouseMove), then OnMouseMoveInMeter with the scale
    // value in the pointer's direction from the dial centre.
    void WMMouseMove(TWMMouseMove& message) override;

    // Radius in pixels of the disc over the needles' pivot (when AnchorCovered).
    int AnchorSize() const { return FModel.AnchorSize(); }
    void SetAnchorSize(int value);
    // Covers the needles' pivot with a disc (half a disc on a pedestal below 270 degrees) or the AnchorImage.
    bool AnchorCovered() const { return FModel.AnchorCovered(); }
    void SetAnchorCovered(bool value);
    // A bitmap file drawn as the anchor. A name of no existing file makes the property
    // empty; a file that cannot be read is forgotten without an error.
    const std::string& AnchorImage() const { return FModel.AnchorImage(); }
    void SetAnchorImage(const std::string& value);
    // A bitmap file drawn as the background. A name of no existing file makes the
    // property empty; a file that exists but cannot be read raises the loader's error.
    const std::string& BackGroundImg() const { return FModel.BackGroundImg(); }
    void SetBackGroundImg(const std::string& value);
    // How BackGroundImg fills the dial: once at the top left, stretched, or tiled.
    TBkgFill BkgndFillMode() const { return FModel.BkgndFillMode(); }
    void SetBkgndFillMode(TBkgFill value);
    // Text on the dial, centred a third of the scale radius above the needles' pivot, in FontCaption.
    const std::string& Caption() const { return FModel.Caption(); }
    void SetCaption(const std::string& value);
    // Colour of the dial behind the scale (when there is no background image).
    TColor ColorBakG() const { return FModel.ColorBakG(); }
    void SetColorBakG(TColor value);
    // Colour of the rims around the dial and of the disc over the pivot.
    TColor ColorCover() const { return FModel.ColorCover(); }
    void SetColorCover(TColor value);
    // Colour of the scale line and its ticks.
    TColor ColorScale() const { return FModel.ColorScale(); }
    void SetColorScale(TColor value);
    // Chooses the frame colours: csBWG gray and white, csSystem the button shadow and
    // highlight colours of the system.
    TColorScheme ColorScheme() const { return FModel.ColorScheme(); }
    void SetColorScheme(TColorScheme value);
    // Colour of the scale band from MeterMinValue to ThresholdLow.
    TColor ColorSclBkLow() const { return FModel.ColorSclBkLow(); }
    void SetColorSclBkLow(TColor value);
    // Colour of the scale band from ThresholdLow to ThresholdHigh.
    TColor ColorSclBkNorm() const { return FModel.ColorSclBkNorm(); }
    void SetColorSclBkNorm(TColor value);
    // Colour of the scale band from ThresholdHigh to MeterMaxValue.
    TColor ColorSclBkHigh() const { return FModel.ColorSclBkHigh(); }
    void SetColorSclBkHigh(TColor value);
    // The owned caption font; changes made to it in place show at the next repaint.
    TFont& FontCaption() { return FModel.FontCaption(); }
    const TFont& FontCaption() const { return FModel.FontCaption(); }
    // Copies the attributes of `value` into the owned font and repaints.
    void SetFontCaption(const TFont& value);
    // The frame around the control: none, a line, lowered, raised, embossed or engraved.
    TFrameStyle FrameStyle() const { return FModel.FrameStyle(); }
    void SetFrameStyle(TFrameStyle value);
    // Shows the high lamp (top right), lit by a Value at or above ThresholdHigh.
    bool LimWatchHighOn() const { return FModel.LimWatchHighOn(); }
    void SetLimWatchHighOn(bool value);
    // Shows the low lamp (top left), lit by a Value at or below ThresholdLow.
    bool LimWatchLowOn() const { return FModel.LimWatchLowOn(); }
    void SetLimWatchLowOn(bool value);
    // Colour of a lit lamp.
    TColor LimWatchActColor() const { return FModel.LimWatchActColor(); }
    void SetLimWatchActColor(TColor value);
    // Colour of a lamp that is out.
    TColor LimWatchPsvColor() const { return FModel.LimWatchPsvColor(); }
    void SetLimWatchPsvColor(TColor value);

    // The value side (meter_values.cpp): clamping, bound and threshold order, the
    // logarithmic guard, the lamp flags and the three limit events.

    // A logarithmic scale; stays False unless MeterMinValue and MeterMaxValue are above 0.
    bool Logarithmic() const { return FModel.Logarithmic(); }
    void SetLogarithmic(bool value);
    // Upper end of the low band; a Value at or below it lights the low lamp and fires OnUnderFlow.
    double ThresholdLow() const { return FModel.ThresholdLow(); }
    void SetThresholdLow(double value);
    // Lower end of the high band; a Value at or above it lights the high lamp and fires OnOverFlow.
    double ThresholdHigh() const { return FModel.ThresholdHigh(); }
    void SetThresholdHigh(double value);
    // The value at the start of the scale; Value and the thresholds are kept at or above it.
    double MeterMinValue() const { return FModel.MeterMinValue(); }
    void SetMeterMinValue(double value);
    // The value at the end of the scale; Value and the thresholds are kept at or below it.
    double MeterMaxValue() const { return FModel.MeterMaxValue(); }
    void SetMeterMaxValue(double value);

    // Decimals of the scale labels, 0..4. Compared before clamping.
    int MeterDecPlaces() const { return FModel.MeterDecPlaces(); }
    void SetMeterDecPlaces(int value);
    // Scale divisions asked of the step rule, 2..21. Compared before clamping.
    int MeterNrTicks() const { return FModel.MeterNrTicks(); }
    void SetMeterNrTicks(int value);
    // Shape of the dial: the scale spans 90, 120, 180, 270, 300 or 360 degrees.
    TMeterLayout MeterLayout() const { return FModel.MeterLayout(); }
    void SetMeterLayout(TMeterLayout value);
    // Draws short ticks between the labelled ones.
    bool MeterShortTicks() const { return FModel.MeterShortTicks(); }
    void SetMeterShortTicks(bool value);
    // Draws the scale's arc under the ticks.
    bool MeterScaleLine() const { return FModel.MeterScaleLine(); }
    void SetMeterScaleLine(bool value);
    // The owned needle layouts; the objects live as long as the meter and stay bound to
    // it. A write copies the given layout's settings into the owned one and repaints.
    TNeedleLayout& NeedleLayout() { return FModel.NeedleLayout(); }
    const TNeedleLayout& NeedleLayout() const { return FModel.NeedleLayout(); }
    void SetNeedleLayout(const TNeedleLayout& value);
    // The look of the second needle, which shows ValueSec; invisible by default.
    TNeedleLayout& NeedleLayoutSec() { return FModel.NeedleLayoutSec(); }
    const TNeedleLayout& NeedleLayoutSec() const { return FModel.NeedleLayoutSec(); }
    void SetNeedleLayoutSec(const TNeedleLayout& value);
    // The value as text on the dial (readout.h); hidden by default. A write copies the
    // given readout's settings into the owned one and repaints.
    TMeterReadout& Readout() { return FModel.Readout(); }
    const TMeterReadout& Readout() const { return FModel.Readout(); }
    void SetReadout(const TMeterReadout& value);
    // The markers on the scale (meter_markers.h): targets and tell-tales. A write copies
    // the given markers and repaints.
    TMeterMarkers& Markers() { return FModel.Markers(); }
    const TMeterMarkers& Markers() const { return FModel.Markers(); }
    void SetMarkers(const TMeterMarkers& value) { FModel.SetMarkers(value); }
    // Puts the tell-tales at the current Value.
    void ResetMarkers() { FModel.ResetMarkers(); }
    // Height in pixels of the rim below the dial.
    int RimBottom() const { return FModel.RimBottom(); }
    void SetRimBottom(int value);
    // Height in pixels of the rim above the dial.
    int RimTop() const { return FModel.RimTop(); }
    void SetRimTop(int value);
    // Width in pixels of the rims left and right of the dial.
    int RimSide() const { return FModel.RimSide(); }
    void SetRimSide(int value);
    // Width of the scale bands in percent of the scale radius, 0..100.
    double ScaleBkWidth() const { return FModel.ScaleBkWidth(); }
    void SetScaleBkWidth(double value);
    // Shows the three coloured scale bands (low, normal, high).
    bool ScaleBkVisible() const { return FModel.ScaleBkVisible(); }
    void SetScaleBkVisible(bool value);
    // Shows the scale: its line, ticks and labels.
    bool ScaleVisible() const { return FModel.ScaleVisible(); }
    void SetScaleVisible(bool value);
    // The theme applied last: a built-in theme's name, or a theme file's name as it was
    // written ("classic" for a new meter).
    const std::string& Theme() const { return FModel.Theme(); }
    // Applies a built-in theme or a theme file by name (see LoadMeterTheme): the look's
    // colours, the frame and the system colour table take the theme's values, and the
    // meter repaints once. Writes after it override single values. An unknown name or a
    // bad file raises EThemeError and the meter keeps its look.
    void SetTheme(const std::string& value);
    // Applies a theme already at hand, the same way.
    void ApplyTheme(const TMeterTheme& theme);
    // Draws edges, needles, arcs and text smoothly, with the coverage of each pixel, at
    // every device scale; False (the default) keeps the classic sharp pixels.
    bool Antialiased() const { return FModel.Antialiased(); }
    void SetAntialiased(bool value);
    // The value the main needle shows, kept within MeterMinValue..MeterMaxValue; a write sets
    // the lamps and fires one of OnOverFlow, OnNormalRange, OnUnderFlow before the repaint.
    double Value() const { return FModel.Value(); }
    void SetValue(double value);
    // The value the second needle shows, kept within MeterMinValue..MeterMaxValue.
    double ValueSec() const { return FModel.ValueSec(); }
    void SetValueSec(double value);

    // The values and rules the control shows; a write here is a write of the control's property.
    TMeterModel& Model() { return FModel; }
    const TMeterModel& Model() const { return FModel; }

    // Read-only views of the model's state, for inspection.
    const TDialGeometry& Geometry() const { return FModel.Geometry(); }
    // Angle of the scale in degrees, from MeterLayout.
    int ScaleSpan() const { return FModel.Geometry().ScaleSpan; }
    // Radius of the scale in pixels.
    double ScaleRadius() const { return FModel.Geometry().ScaleRadius; }
    // The needles' pivot in the control's client coordinates: x ...
    int DialCenterX() const { return FModel.Geometry().DialCenterX; }
    // ... and y.
    int DialCenterY() const { return FModel.Geometry().DialCenterY; }
    // The high lamp is lit (Value at or above ThresholdHigh).
    bool LimWatchHighAct() const { return FModel.LimWatchHighAct(); }
    // The low lamp is lit (Value at or below ThresholdLow).
    bool LimWatchLowAct() const { return FModel.LimWatchLowAct(); }
    // The frame's dark colour, from ColorScheme.
    TColor FrameShadowColor() const { return FModel.FrameShadowColor(); }
    // The frame's light colour, from ColorScheme.
    TColor FrameLightColor() const { return FModel.FrameLightColor(); }
    // The loaded BackGroundImg (empty without one).
    const TBitmap& BkgndBitmap() const { return FModel.BkgndBitmap(); }
    // The loaded AnchorImage (empty without one).
    const TBitmap& AnchorBitmap() const { return FModel.AnchorBitmap(); }
    // A second copy of the anchor image turned into an AND mask: of the first Width bytes
    // of each row, 0 becomes 255 and anything else 0. Rows of images under 8 bits per
    // pixel hold fewer bytes than that; there only the row's own pixel bytes are turned.
    const TBitmap& AnchorMaskBitmap() const { return FModel.AnchorMaskBitmap(); }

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

protected:
    // Hands the control's font to the model, then the host's handling.
    void FontChanged() override;

private:
    // Repaints for the model's changes that a control shows (paint_binding in meter.cpp).
    void ModelChanged(TMeterAspects changed);
    // Repaints itself after a write of a property that repaints whether or not it changed.
    template <class T, class Write>
    void WriteAndPaint(const T& before, const T& after, Write write);
    void DoMouseMoveInMeter(bool WithinRange, TShiftState Shift, double MeterValue);
    TMeterPaintHooks PaintHooks();

    TMeterModel FModel;
    TMeterRenderer FRenderer;
    // Set by SetBounds around its geometry update, which repaints nothing of its own.
    bool FSettingBounds = false;
    // Set while the control's font is handed to the model (FontChanged), which repaints nothing of its own.
    bool FSyncingFont = false;
    // Set by a value write for the repaint it starts, which may then redraw only what moved.
    bool FValueRepaint = false;
};

// Publishes TMeter, TNeedleLayout, TMeterReadout and the six enumerations in the property registry.
// Runs once; later calls do nothing. The first TMeter constructed calls it, so that a
// stored description can name TMeter without further set-up.
void PublishMeterClasses();

}  // namespace torvane

#pragma GCC visibility pop
