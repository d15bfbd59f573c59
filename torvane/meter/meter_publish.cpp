/*
 * Registers the meter's enums, its needle layout and marker classes and the meter itself under
 * string names, so that properties and events can be reached by name. A plain property is given as
 * a getter and a setter, so a write through the entry meets the same clamping, comparison and
 * notification as one made in code; nested objects are given as accessors that return a reference,
 * with no setter. PublishMeterClasses is the entry point for the rest of the program and runs the
 * helpers in dependency order, once per process.
 */
#include "torvane/host/controls/published.h"
#include "torvane/meter/meter.h"
#include "torvane/meter/readout_publish.h"

namespace torvane {

namespace {

// No numeric values are passed, so a name's place in its list is all that ties it to an
// enumerator. Inserting or reordering an enumerator without the same change here would shift the
// names after it.
void PublishMeterEnums()
{
    PublishEnum<TMeterLayout>("TMeterLayout",
                              {"mlCirc90", "mlCirc120", "mlCirc180", "mlCirc270", "mlCirc300", "mlCirc360"});
    PublishEnum<TBkgFill>("TBkgFill", {"bfSimple", "bfStretch", "bfTile"});
    PublishEnum<TColorScheme>("TColorScheme", {"csBWG", "csSystem"});
    PublishEnum<TFrameStyle>("TFrameStyle",
                             {"fsNone", "fsSimple", "fsLowered", "fsRaised", "fsEmbossed", "fsEngraved"});
    // Follows the declaration in meter_markers.h, where mkValue is 0, mkPeak 1 and mkValley 2: the
    // second name has to stay the one for value 1.
    PublishEnum<TMarkerKind>("TMarkerKind", {"mkValue", "mkPeak", "mkValley"});
    PublishEnum<TMarkerShape>("TMarkerShape", {"msTriangle", "msLine", "msDot"});
    PublishEnum<TMarkerPlacement>("TMarkerPlacement", {"mpOutside", "mpInside"});
    PublishEnum<TNeedleShape>("TNeedleShape", {"nsArrow", "nsLine", "nsTapered", "nsTriangle", "nsPath", "nsImage"});
}

// One registration serves both needles, since the meter's NeedleLayout and NeedleLayoutSec are
// objects of this same class.
void PublishNeedleLayout()
{
    using L = TNeedleLayout;
    PublishClass<TNeedleLayout>("TNeedleLayout")
        .Int("HeadSize", &L::HeadSize, &L::SetHeadSize)
        .Int("HeadAngle", &L::HeadAngle, &L::SetHeadAngle)
        .Int("HeadMidLeng", &L::HeadMidLeng, &L::SetHeadMidLeng)
        .Int("Thickness", &L::Thickness, &L::SetThickness)
        .Color("ColorBody", &L::ColorBody, &L::SetColorBody)
        .Color("ColorOutline", &L::ColorOutline, &L::SetColorOutline)
        .Int("PercentNeedleLength", &L::PercentNeedleLength, &L::SetPercentNeedleLength)
        .Int("ShadowDx", &L::ShadowDx, &L::SetShadowDx)
        .Int("ShadowDy", &L::ShadowDy, &L::SetShadowDy)
        .Color("ShadowColor", &L::ShadowColor, &L::SetShadowColor)
        .Bool("Visible", &L::Visible, &L::SetVisible)
        .Enum("Shape", &L::Shape, &L::SetShape)
        .Int("TailLength", &L::TailLength, &L::SetTailLength)
        .String("Path", &L::Path,
                [](L& layout, const std::string& path) {
                    // Named with the property and the text by the registry, as every refused value.
                    try {
                        layout.SetPath(path);
                    } catch (const ENeedlePath& e) {
                        // Only the message is carried over into the new exception type; an
                        // exception other than ENeedlePath passes through this setter unchanged.
                        throw EInvalidValue(e.Message());
                    }
                })
        .String("Image", &L::Image, &L::SetImage)
        .Int("PivotX", &L::PivotX, &L::SetPivotX)
        .Int("PivotY", &L::PivotY, &L::SetPivotY)
        .Event("OnChange", &L::OnChange);
}

// OnChange is not among the published members: TMeterMarkers::Bind fills it with the forwarding to
// the list, and replacing that would cut the marker off from the meter's repaint.
void PublishMarker()
{
    using K = TMeterMarker;
    // Size goes through SetSize, so 100 is stored as 64 and 0 as 1.
    PublishClass<TMeterMarker>("TMeterMarker")
        .Enum("Kind", &K::Kind, &K::SetKind)
        .Float("Value", &K::Value, &K::SetValue)
        .Enum("Shape", &K::Shape, &K::SetShape)
        .Int("Size", &K::Size, &K::SetSize)
        .Color("Color", &K::Color, &K::SetColor)
        .Enum("Placement", &K::Placement, &K::SetPlacement)
        .Bool("Visible", &K::Visible, &K::SetVisible);
}

// In the published order, which is also the order a stored description lists them in.
void PublishMeter()
{
    using M = TMeter;
    // The order has effects when properties are written one after another. Theme comes first
    // because SetTheme applies a whole look, and settings written after it override what the theme
    // set. MeterLayout comes before the rims, and a rim write does not recalculate the dial, so
    // rims written in this order enter the dial geometry only at the next resize or layout change.
    PublishClass<TMeter, TGraphicControl>("TMeter")
        .String("Theme", &M::Theme, &M::SetTheme)
        .Bool("Antialiased", &M::Antialiased, &M::SetAntialiased)
        .Int("AnchorSize", &M::AnchorSize, &M::SetAnchorSize)
        .Bool("AnchorCovered", &M::AnchorCovered, &M::SetAnchorCovered)
        .String("AnchorImage", &M::AnchorImage, &M::SetAnchorImage)
        .String("BackGroundImg", &M::BackGroundImg, &M::SetBackGroundImg)
        .Enum("BkgndFillMode", &M::BkgndFillMode, &M::SetBkgndFillMode)
        .String("Caption", &M::Caption, &M::SetCaption)
        .Color("ColorBakG", &M::ColorBakG, &M::SetColorBakG)
        .Color("ColorCover", &M::ColorCover, &M::SetColorCover)
        .Color("ColorScale", &M::ColorScale, &M::SetColorScale)
        .Enum("ColorScheme", &M::ColorScheme, &M::SetColorScheme)
        .Color("ColorSclBkLow", &M::ColorSclBkLow, &M::SetColorSclBkLow)
        .Color("ColorSclBkNorm", &M::ColorSclBkNorm, &M::SetColorSclBkNorm)
        .Color("ColorSclBkHigh", &M::ColorSclBkHigh, &M::SetColorSclBkHigh)
        .Object("FontCaption", [](M& m) -> TFont& { return m.FontCaption(); })
        .Enum("FrameStyle", &M::FrameStyle, &M::SetFrameStyle)
        .Bool("LimWatchHighOn", &M::LimWatchHighOn, &M::SetLimWatchHighOn)
        .Bool("LimWatchLowOn", &M::LimWatchLowOn, &M::SetLimWatchLowOn)
        .Color("LimWatchActColor", &M::LimWatchActColor, &M::SetLimWatchActColor)
        .Color("LimWatchPsvColor", &M::LimWatchPsvColor, &M::SetLimWatchPsvColor)
        .Bool("Logarithmic", &M::Logarithmic, &M::SetLogarithmic)
        .Float("ThresholdLow", &M::ThresholdLow, &M::SetThresholdLow)
        .Float("ThresholdHigh", &M::ThresholdHigh, &M::SetThresholdHigh)
        .Float("MeterMinValue", &M::MeterMinValue, &M::SetMeterMinValue)
        .Float("MeterMaxValue", &M::MeterMaxValue, &M::SetMeterMaxValue)
        .Int("MeterDecPlaces", &M::MeterDecPlaces, &M::SetMeterDecPlaces)
        .Int("MeterNrTicks", &M::MeterNrTicks, &M::SetMeterNrTicks)
        .Enum("MeterLayout", &M::MeterLayout, &M::SetMeterLayout)
        .Bool("MeterShortTicks", &M::MeterShortTicks, &M::SetMeterShortTicks)
        .Bool("MeterScaleLine", &M::MeterScaleLine, &M::SetMeterScaleLine)
        .Object("NeedleLayout", [](M& m) -> TNeedleLayout& { return m.NeedleLayout(); })
        .Object("NeedleLayoutSec", [](M& m) -> TNeedleLayout& { return m.NeedleLayoutSec(); })
        .Object("Readout", [](M& m) -> TMeterReadout& { return m.Readout(); })
        .Collection<TMeterMarkers>("Markers", [](M& m) -> TMeterMarkers& { return m.Markers(); })
        .Int("RimBottom", &M::RimBottom, &M::SetRimBottom)
        .Int("RimTop", &M::RimTop, &M::SetRimTop)
        .Int("RimSide", &M::RimSide, &M::SetRimSide)
        .Float("ScaleBkWidth", &M::ScaleBkWidth, &M::SetScaleBkWidth)
        .Bool("ScaleBkVisible", &M::ScaleBkVisible, &M::SetScaleBkVisible)
        .Bool("ScaleVisible", &M::ScaleVisible, &M::SetScaleVisible)
        .Float("Value", &M::Value, &M::SetValue)
        .Float("ValueSec", &M::ValueSec, &M::SetValueSec)
        .Event("OnBeforeDrawNeedle", &M::OnBeforeDrawNeedle)
        .Event("OnBeforeDrawScaleLabel", &M::OnBeforeDrawScaleLabel)
        .Event("OnMeterRendered", &M::OnMeterRendered)
        .Event("OnMouseMoveInMeter", &M::OnMouseMoveInMeter)
        .Event("OnOverFlow", &M::OnOverFlow)
        .Event("OnNormalRange", &M::OnNormalRange)
        .Event("OnUnderFlow", &M::OnUnderFlow);
}

}  // namespace

void PublishMeterClasses()
{
    // A function-local static is initialised once, even when several threads arrive together. If a
    // step throws, it stays uninitialised and the next call starts again from the enums.
    static const bool published = [] {
        // Enums go first and the meter last, so that the enum, needle, marker and readout types it
        // refers to are registered before it.
        PublishMeterEnums();
        PublishNeedleLayout();
        PublishMarker();
        PublishMeterReadout();
        PublishMeter();
        return true;
    }();
    (void)published;
}

}  // namespace torvane
