#pragma once
#pragma GCC visibility push(default)
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "torvane/host/controls/classes.h"
#include "torvane/host/controls/small_set.h"
#include "torvane/host/graphics/bitmap.h"
#include "torvane/host/graphics/font.h"
#include "torvane/meter/model/meter_theme.h"
#include "torvane/meter/model/meter_markers.h"
#include "torvane/meter/model/meter_types.h"
#include "torvane/meter/model/needle_layout.h"
#include "torvane/meter/model/readout.h"
#include "torvane/meter/scale/dial_geometry.h"
#include "torvane/meter/scale/scale_map.h"

namespace torvane {

// The parts of a meter's picture that a change touches, as a listener hears them.
enum TMeterAspect : std::uint8_t {
    maValue,     // Value moved
    maValueSec,  // ValueSec moved
    maLimits,    // a lamp's lit state (LimWatchHighAct, LimWatchLowAct) may have changed
    maRange,     // bounds, thresholds or Logarithmic: the scale and the needles' angles
    maFace,      // what the dial face shows: colours, fonts, scale, caption, background, bands
    maNeedle,    // the look of a needle
    maReadout,   // the readout's settings
    maGeometry,  // size, layout or rims
    maLook,      // cover, anchor, lamps, frame, antialiasing
    maMarkers    // the markers (their list or settings; tell-tales following Value report maValue)
};
// A set of aspects.
using TMeterAspects = TSet<TMeterAspect>;

// Hears every effective change of a model: which aspects it touched. Called after the
// change is stored (and after the limit events it raised), on the thread that wrote it.
using TMeterListener = std::function<void(TMeterAspects changed)>;

// Everything a meter shows, and the rules that keep it consistent: the published values
// (range, thresholds, values, layout, colours, fonts, needle layouts, readout, images),
// the clamping and ordering of values and bounds, the lamps' lit states and the three
// limit events, and the dial geometry that follows from the size, rims and layout.
//
// A model draws nothing and knows no control: a TMeterRenderer draws it, a TMeter binds it
// to a form, and any other host (a Qt widget, a video writer, an embedded loop) reads and
// writes it directly and listens to it. Every write that stores a new value tells each
// listener once, with the aspects it touched; a write that changes nothing tells nobody.
//
// The value rules follow the meter's conventions: "not at least b" is a value that is not
// a number as well, bounds derived from each other are computed in extended precision,
// and while Loading (a stored description is being read) the value properties and
// Logarithmic only store what they are given; EndLoading then brings Value into range,
// loads the named images and tells the listeners that everything changed.
class TMeterModel {
public:
    // The model of a new meter: mlCirc90 on 297 x 209 pixels, a scale from 0 to 1.
    TMeterModel();
    ~TMeterModel();
    TMeterModel(const TMeterModel&) = delete;
    TMeterModel& operator=(const TMeterModel&) = delete;

    // Adds a listener; the number returned removes it again.
    int AddListener(TMeterListener listener);
    // Removes a listener (also from within a notification); an unknown number does nothing.
    void RemoveListener(int id);

    // Who the limit events name as their Sender (the control binding the model; nullptr by default).
    TObject* EventSender() const { return FEventSender; }
    void SetEventSender(TObject* sender) { FEventSender = sender; }
    // A write of Value (or a visible ValueSec) left it at or above ThresholdHigh, or a
    // threshold write put ThresholdHigh at or below Value.
    TNotifyEvent OnOverFlow;
    // A write of Value left it between the thresholds.
    TNotifyEvent OnNormalRange;
    // A write of Value left it at or below ThresholdLow, or a threshold write put ThresholdLow at or above it.
    TNotifyEvent OnUnderFlow;

    // A stored description is being read: value writes only store (see the class comment).
    bool Loading() const { return FLoadingQuery ? FLoadingQuery() : FLoading; }
    // Starts or ends the store-only mode by hand.
    void SetLoading(bool value) { FLoading = value; }
    // Lets a host answer Loading itself (a control: its csLoading state); empty: SetLoading's flag.
    void SetLoadingQuery(std::function<bool()> query) { FLoadingQuery = std::move(query); }
    // After a stored description: Value into range, the named images loaded again (their
    // failures forgotten), every aspect reported. Ends SetLoading's mode.
    void EndLoading();

    // Holds the listeners' notifications until the matching EndUpdate, which tells them
    // once, with every aspect the writes in between touched. Pairs nest.
    void BeginUpdate() { ++FUpdating; }
    // Ends a BeginUpdate; the outermost one tells the listeners (when anything changed).
    void EndUpdate();

    // The name of the theme applied last ("classic" for a new model).
    const std::string& Theme() const { return FTheme; }
    // Writes every look value of `theme` (colours of the dial, bands, needles, lamps,
    // fonts and readout, the frame, the system colour table) as their setters would, and
    // tells the listeners once. Writes after it override single values.
    void SetTheme(const TMeterTheme& theme);
    // The table that system colours (clBtnFace, clWindowText...) of this meter resolve
    // through when it is drawn: the theme's, the classic scheme for a new model.
    const TSystemColors& SystemColors() const { return FSystemColors; }
    void SetSystemColors(const TSystemColors& value);
    // The colours of the window bevel, the anchor disc's rim and the lamps' sockets.
    const TMeterBevel& Bevel() const { return FBevel; }
    void SetBevel(const TMeterBevel& value);

    // The width in pixels.
    int Width() const { return FWidth; }
    // The height in pixels.
    int Height() const { return FHeight; }
    // A new size; recomputes the dial geometry, even for an unchanged size.
    void SetSize(int width, int height);
    // The font the scale labels are drawn in, and the readout's when its ParentFont is set.
    const TFont& Font() const { return FFont; }
    // Copies `value` into that font (telling the listeners when it differs).
    void SetFont(const TFont& value);

    // Radius in pixels of the disc over the needles' pivot (when AnchorCovered).
    int AnchorSize() const { return FAnchorSize; }
    void SetAnchorSize(int value);
    // Covers the needles' pivot with a disc (half a disc on a pedestal below 270 degrees) or the AnchorImage.
    bool AnchorCovered() const { return FAnchorCovered; }
    void SetAnchorCovered(bool value);
    // A bitmap file drawn as the anchor. A name of no existing file makes the property
    // empty; a file that cannot be read is forgotten without an error. Every write of an
    // existing file loads it again. True: the listeners were told.
    const std::string& AnchorImage() const { return FAnchorImage; }
    bool SetAnchorImage(const std::string& value);
    // A bitmap file drawn as the background. A name of no existing file makes the
    // property empty; a file that exists but cannot be read raises the loader's error
    // (the name stays stored, nobody is told). True: the listeners were told.
    const std::string& BackGroundImg() const { return FBackGroundImg; }
    bool SetBackGroundImg(const std::string& value);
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
    // Chooses the frame colours: csBWG gray and white, csSystem the button shadow and highlight.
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
    // Copies the attributes of `value` into the owned font.
    void SetFontCaption(const TFont& value);
    // The frame around the meter: none, a line, lowered, raised, embossed or engraved.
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
    // The owned needle layouts, bound to the model for its whole life: an effective change
    // of one is reported as maNeedle. A write copies the given layout's settings (and is
    // always reported).
    TNeedleLayout& NeedleLayout() { return *FNeedleLayout; }
    const TNeedleLayout& NeedleLayout() const { return *FNeedleLayout; }
    void SetNeedleLayout(const TNeedleLayout& value);
    // The look of the second needle, which shows ValueSec; invisible by default.
    TNeedleLayout& NeedleLayoutSec() { return *FNeedleLayoutSec; }
    const TNeedleLayout& NeedleLayoutSec() const { return *FNeedleLayoutSec; }
    void SetNeedleLayoutSec(const TNeedleLayout& value);
    // The value as text on the dial; hidden by default. A write copies the given
    // readout's settings (and is always reported).
    TMeterReadout& Readout() { return *FReadout; }
    const TMeterReadout& Readout() const { return *FReadout; }
    void SetReadout(const TMeterReadout& value);
    // Height in pixels of the rim below the dial; the geometry keeps its radius until the
    // next size or layout change.
    int RimBottom() const { return FRimBottom; }
    void SetRimBottom(int value);
    // Height in pixels of the rim above the dial.
    int RimTop() const { return FRimTop; }
    void SetRimTop(int value);
    // Width in pixels of the rims left and right of the dial.
    int RimSide() const { return FRimSide; }
    void SetRimSide(int value);
    // Width of the scale bands in percent of the scale radius, 0..100 (NaN counts as 0).
    double ScaleBkWidth() const { return FScaleBkWidth; }
    void SetScaleBkWidth(double value);
    // Shows the three coloured scale bands (low, normal, high).
    bool ScaleBkVisible() const { return FScaleBkVisible; }
    void SetScaleBkVisible(bool value);
    // Shows the scale: its line, ticks and labels.
    bool ScaleVisible() const { return FScaleVisible; }
    void SetScaleVisible(bool value);
    // Draws edges, needles, arcs and text smoothly, with the coverage of each pixel.
    bool Antialiased() const { return FAntialiased; }
    void SetAntialiased(bool value);
    // The value the main needle shows, kept within MeterMinValue..MeterMaxValue; a write sets
    // the lamps and fires one of OnOverFlow, OnNormalRange, OnUnderFlow before the listeners hear it.
    double Value() const { return FValue; }
    void SetValue(double value);
    // The value the second needle shows, kept within MeterMinValue..MeterMaxValue; it drives
    // the lamps and events only while its needle is visible.
    double ValueSec() const { return FValueSec; }
    void SetValueSec(double value);

    // The markers on the scale (targets and tell-tales), drawn after the scale and before
    // the needles; a change of the list or of a marker is reported as maMarkers. A write
    // copies the given markers (and is always reported).
    TMeterMarkers& Markers() { return *FMarkers; }
    const TMeterMarkers& Markers() const { return *FMarkers; }
    void SetMarkers(const TMeterMarkers& value);
    // Puts every tell-tale (mkPeak, mkValley) at the current Value, from where it follows again.
    void ResetMarkers();

    // The dial geometry: span, radius and centre.
    const TDialGeometry& Geometry() const { return FGeometry; }
    // The value-to-angle map of the current range and geometry.
    TScaleMap ScaleMap() const;
    // The scale value in the direction of (x, y) from the dial centre; false (and 0) when
    // that direction is off the scale.
    bool PosToMeterValue(int x, int y, double& meterValue) const;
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
    // A count of the BackGroundImg's loads.
    std::uint64_t BkgndImageGeneration() const { return FBkgndImageGeneration; }
    // A count of the AnchorImage's loads.
    std::uint64_t AnchorImageGeneration() const { return FAnchorImageGeneration; }
    // The loaded AnchorImage (empty without one).
    const TBitmap& AnchorBitmap() const { return *FAnchorBitmap; }
    // A second copy of the anchor image turned into an AND mask: of the first Width bytes
    // of each row, 0 becomes 255 and anything else 0.
    const TBitmap& AnchorMaskBitmap() const { return *FAnchorMaskBitmap; }

private:
    void Notify(TMeterAspects changed);
    void ApplyThemeValues(const TMeterTheme& theme);
    void EndNotifying();
    template <class T>
    void Change(T& field, const T& value, TMeterAspect aspect);
    void CalcGeometry();
    void FillNeedleLayout(TNeedleLayout& layout, bool visible);
    void LoadAnchorImages();
    void BuildAnchorMask();
    double ClampToRange(double x) const;
    void ClassifyValue(double v);
    bool BoundWritePrologue(double& field, double x);
    void Raise(const TNotifyEvent& event);
    void FollowValue();

    struct TListenerSlot {
        int Id = 0;
        TMeterListener Listener;
    };
    std::vector<TListenerSlot> FListeners;
    int FNextListenerId = 1;
    int FNotifying = 0;   // notifications under way (a listener's write nests one)
    int FUpdating = 0;    // BeginUpdate calls not yet ended
    TMeterAspects FHeld;  // what the writes since the outermost BeginUpdate touched
    std::string FTheme = "classic";
    TSystemColors FSystemColors = ClassicSystemColors();
    TMeterBevel FBevel;
    TObject* FEventSender = nullptr;
    bool FLoading = false;
    std::function<bool()> FLoadingQuery;

    int FWidth = 0;
    int FHeight = 0;
    TFont FFont;
    std::uint64_t FBkgndImageGeneration = 0;
    std::uint64_t FAnchorImageGeneration = 0;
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
    std::unique_ptr<TMeterMarkers> FMarkers;
    TMeterLayout FMeterLayout = mlCirc90;
    TDialGeometry FGeometry;
    double FValue = 0;
    double FValueSec = 0;
    double FMeterMinValue = 0;
    double FMeterMaxValue = 0;
};

}  // namespace torvane

#pragma GCC visibility pop
