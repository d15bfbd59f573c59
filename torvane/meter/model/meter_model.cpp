#include "torvane/meter/model/meter_model.h"

#include <algorithm>
#include <exception>

namespace torvane {

namespace {

// The font a new meter's text is drawn in, as the host gives a control without a parent.
const TFont& DefaultFont()
{
    static const TFont font;
    return font;
}

}  // namespace

// Construction writes the fields directly: nobody is told and nothing fires. The size is
// set while the layout and the rims are still 0, so a new model carries the geometry of a
// rimless 297 x 209 mlCirc90 dial until its next resize or layout change.
TMeterModel::TMeterModel()
{
    FWidth = 297;
    FHeight = 209;
    FFont.Assign(DefaultFont());

    FMeterShortTicks = true;
    FMeterScaleLine = true;
    FLimWatchHighOn = true;
    FLimWatchLowOn = true;
    FColorScale = clNavy;
    FMeterLayout = mlCirc90;
    CalcGeometry();

    FFrameStyle = fsRaised;
    FLimWatchPsvColor = clGray;
    FLimWatchActColor = clRed;
    FColorBakG = clWhite;
    FColorCover = clBtnFace;
    FColorScheme = csBWG;
    FColorSclBkLow = clLime;
    FColorSclBkNorm = 0x0080FF;
    FColorSclBkHigh = clRed;
    FThresholdLow = 0.0;
    FThresholdHigh = 1.0;
    FScaleVisible = true;
    FMeterNrTicks = 3;

    FNeedleLayout = std::make_unique<TNeedleLayout>();
    FillNeedleLayout(*FNeedleLayout, true);
    FAnchorCovered = true;
    FAnchorSize = 24;
    FNeedleLayoutSec = std::make_unique<TNeedleLayout>();
    FillNeedleLayout(*FNeedleLayoutSec, false);

    FFontCaption = std::make_unique<TFont>();
    FFontCaption->Assign(FFont);

    FReadout = std::make_unique<TMeterReadout>();
    FReadout->FParentFontSource = &FFont;
    FReadout->OnChange = [this](TObject*) { Notify({maReadout}); };

    FMarkers = std::make_unique<TMeterMarkers>();
    FMarkers->OnChange = [this](TObject*) { Notify({maMarkers}); };

    FFrameShadowColor = clGray;
    FFrameLightColor = clWhite;
    FMeterDecPlaces = 1;
    FRimTop = 8;
    FRimBottom = 10;
    FRimSide = 10;
    FMeterMinValue = 0.0;
    FMeterMaxValue = 1.0;

    for (auto* bitmap : {&FBkgndBitmap, &FAnchorBitmap, &FAnchorMaskBitmap}) {
        *bitmap = std::make_unique<TBitmap>();
        (*bitmap)->SetWidth(10);
        (*bitmap)->SetHeight(10);
    }
}

TMeterModel::~TMeterModel() = default;

void TMeterModel::FillNeedleLayout(TNeedleLayout& layout, bool visible)
{
    layout.FPercentNeedleLength = 100;
    layout.FColorOutline = clBlack;
    layout.FColorBody = clSilver;
    layout.FShadowColor = clGray;
    layout.FHeadSize = 20;
    layout.FHeadMidLeng = 20;
    layout.FThickness = 0;
    layout.FHeadAngle = 30;
    layout.FShadowDx = 0;
    layout.FShadowDy = 0;
    layout.FVisible = visible;
    layout.OnChange = [this](TObject*) { Notify({maNeedle}); };
}

int TMeterModel::AddListener(TMeterListener listener)
{
    const int id = FNextListenerId++;
    FListeners.push_back({id, std::move(listener)});
    return id;
}

// A listener removed while the listeners are told keeps its place, emptied, until the
// outermost notification ends, so that no loop over them loses its position.
void TMeterModel::RemoveListener(int id)
{
    for (TListenerSlot& slot : FListeners)
        if (slot.Id == id) {
            slot.Id = 0;
            slot.Listener = nullptr;
        }
    if (FNotifying == 0)
        std::erase_if(FListeners, [](const TListenerSlot& slot) { return slot.Id == 0; });
}

// By index: a listener may add or remove listeners (or write the model) while it is told.
// Each is called through a copy, which stays alive should it remove itself.
void TMeterModel::Notify(TMeterAspects changed)
{
    if (FUpdating > 0) {
        FHeld = FHeld + changed;
        return;
    }
    ++FNotifying;
    try {
        for (std::size_t i = 0; i < FListeners.size(); ++i) {
            if (FListeners[i].Id == 0)
                continue;
            const TMeterListener listener = FListeners[i].Listener;
            listener(changed);
        }
    } catch (...) {
        EndNotifying();
        throw;
    }
    EndNotifying();
}

void TMeterModel::EndNotifying()
{
    if (--FNotifying == 0)
        std::erase_if(FListeners, [](const TListenerSlot& slot) { return slot.Id == 0; });
}

template <class T>
void TMeterModel::Change(T& field, const T& value, TMeterAspect aspect)
{
    if (field == value)
        return;
    field = value;
    Notify({aspect});
}

// Only Value is brought into the range: ValueSec, the thresholds and the lamp flags stay
// as the description left them, and no limit event fires. Images named in the
// description are loaded again, their failures forgotten.
void TMeterModel::EndLoading()
{
    FLoading = false;
    if (FValue > FMeterMaxValue)
        FValue = FMeterMaxValue;
    else if (!(FValue >= FMeterMinValue))
        FValue = FMeterMinValue;
    if (!FBackGroundImg.empty()) {
        try {
            ++FBkgndImageGeneration;
            FBkgndBitmap->LoadFromFile(FBackGroundImg);
        } catch (const std::exception&) {
            FBackGroundImg.clear();
        }
    }
    if (!FAnchorImage.empty())
        LoadAnchorImages();
    Notify(TMeterAspects::FromBits(~0u));
}

void TMeterModel::SetFont(const TFont& value)
{
    if (FFont == value)
        return;
    FFont.Assign(value);
    Notify({maFace, maReadout});
}

void TMeterModel::SetAnchorSize(int value) { Change(FAnchorSize, value, maLook); }
void TMeterModel::SetAnchorCovered(bool value) { Change(FAnchorCovered, value, maLook); }
void TMeterModel::SetBkgndFillMode(TBkgFill value) { Change(FBkgndFillMode, value, maFace); }

void TMeterModel::SetCaption(const std::string& value) { Change(FCaption, value, maFace); }

void TMeterModel::SetColorBakG(TColor value) { Change(FColorBakG, value, maFace); }
void TMeterModel::SetColorCover(TColor value) { Change(FColorCover, value, maLook); }
void TMeterModel::SetColorScale(TColor value) { Change(FColorScale, value, maFace); }

void TMeterModel::SetColorScheme(TColorScheme value)
{
    if (value == FColorScheme)
        return;
    FColorScheme = value;
    if (FColorScheme == csBWG) {
        FFrameShadowColor = clGray;
        FFrameLightColor = clWhite;
    } else {
        FFrameShadowColor = clBtnShadow;
        FFrameLightColor = clBtnHighlight;
    }
    Notify({maLook});
}

void TMeterModel::SetColorSclBkLow(TColor value) { Change(FColorSclBkLow, value, maFace); }
void TMeterModel::SetColorSclBkNorm(TColor value) { Change(FColorSclBkNorm, value, maFace); }
void TMeterModel::SetColorSclBkHigh(TColor value) { Change(FColorSclBkHigh, value, maFace); }

void TMeterModel::SetFontCaption(const TFont& value)
{
    if (*FFontCaption == value)
        return;
    FFontCaption->Assign(value);
    Notify({maFace});
}

void TMeterModel::SetFrameStyle(TFrameStyle value) { Change(FFrameStyle, value, maLook); }
void TMeterModel::SetLimWatchHighOn(bool value) { Change(FLimWatchHighOn, value, maLook); }
void TMeterModel::SetLimWatchLowOn(bool value) { Change(FLimWatchLowOn, value, maLook); }
void TMeterModel::SetLimWatchActColor(TColor value) { Change(FLimWatchActColor, value, maLook); }
void TMeterModel::SetLimWatchPsvColor(TColor value) { Change(FLimWatchPsvColor, value, maLook); }

void TMeterModel::SetMeterDecPlaces(int value) { Change(FMeterDecPlaces, std::clamp(value, 0, 4), maFace); }
void TMeterModel::SetMeterNrTicks(int value) { Change(FMeterNrTicks, std::clamp(value, 2, 21), maFace); }

void TMeterModel::SetMeterLayout(TMeterLayout value)
{
    if (value == FMeterLayout)
        return;
    FMeterLayout = value;
    CalcGeometry();
    Notify({maGeometry});
}

void TMeterModel::SetMeterShortTicks(bool value) { Change(FMeterShortTicks, value, maFace); }
void TMeterModel::SetMeterScaleLine(bool value) { Change(FMeterScaleLine, value, maFace); }

void TMeterModel::SetNeedleLayout(const TNeedleLayout& value)
{
    FNeedleLayout->Assign(value);
    Notify({maNeedle});
}

void TMeterModel::SetNeedleLayoutSec(const TNeedleLayout& value)
{
    FNeedleLayoutSec->Assign(value);
    Notify({maNeedle});
}

void TMeterModel::SetReadout(const TMeterReadout& value)
{
    FReadout->Assign(value);
    Notify({maReadout});
}

// The rims move the covers at once; the dial keeps its geometry until the next resize or
// layout change.
void TMeterModel::SetRimBottom(int value) { Change(FRimBottom, value, maLook); }
void TMeterModel::SetRimTop(int value) { Change(FRimTop, value, maLook); }
void TMeterModel::SetRimSide(int value) { Change(FRimSide, value, maLook); }

void TMeterModel::SetScaleBkWidth(double value)
{
    if (!(value >= 0))
        value = 0;
    else if (value > 100)
        value = 100;
    Change(FScaleBkWidth, value, maFace);
}

void TMeterModel::SetScaleBkVisible(bool value) { Change(FScaleBkVisible, value, maFace); }
void TMeterModel::SetAntialiased(bool value) { Change(FAntialiased, value, maLook); }
void TMeterModel::SetScaleVisible(bool value) { Change(FScaleVisible, value, maFace); }

// Runs at construction, on every size write and on an effective MeterLayout write; never
// from a rim write.
void TMeterModel::CalcGeometry()
{
    FGeometry = CalcDialGeometry(FWidth, FHeight, FRimTop, FRimBottom, FRimSide, FMeterLayout);
}

void TMeterModel::SetSize(int width, int height)
{
    const bool changed = width != FWidth || height != FHeight;
    FWidth = width;
    FHeight = height;
    const TDialGeometry before = FGeometry;
    CalcGeometry();
    if (changed || before.ScaleRadius != FGeometry.ScaleRadius || before.DialCenterX != FGeometry.DialCenterX ||
        before.DialCenterY != FGeometry.DialCenterY || before.ScaleSpan != FGeometry.ScaleSpan)
        Notify({maGeometry});
}

TScaleMap TMeterModel::ScaleMap() const { return TScaleMap(FMeterMinValue, FMeterMaxValue, FLogarithmic, FGeometry); }

bool TMeterModel::PosToMeterValue(int x, int y, double& meterValue) const
{
    return ScaleMap().ValueAt(x, y, meterValue);
}

}  // namespace torvane
