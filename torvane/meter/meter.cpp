#include "torvane/meter/meter.h"
#include "torvane/meter/paint_face.h"

#include <exception>

namespace torvane {

// Construction writes the fields directly: nothing fires and nothing is drawn. The size is
// set while the layout and the rims are still 0, so a new meter carries the geometry of a
// rimless 297 x 209 mlCirc90 dial until its next resize or layout change.
TMeter::TMeter(TComponent* owner) : TGraphicControl(owner)
{
    PublishMeterClasses();
    SetWidth(297);
    SetHeight(209);

    FLogarithmic = false;
    OnUnderFlow = nullptr;
    OnOverFlow = nullptr;
    OnNormalRange = nullptr;
    OnBeforeDrawScaleLabel = nullptr;
    OnMeterRendered = nullptr;
    OnBeforeDrawNeedle = nullptr;

    FMeterShortTicks = true;
    FMeterScaleLine = true;
    FLimWatchHighOn = true;
    FLimWatchHighAct = false;
    FLimWatchLowOn = true;
    FLimWatchLowAct = false;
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
    FScaleBkWidth = 0.0;
    FScaleBkVisible = false;
    FScaleVisible = true;
    FMeterNrTicks = 3;

    FNeedleLayout = std::make_unique<TNeedleLayout>();
    FillNeedleLayout(*FNeedleLayout, true);
    FAnchorCovered = true;
    FAnchorSize = 24;
    FNeedleLayoutSec = std::make_unique<TNeedleLayout>();
    FillNeedleLayout(*FNeedleLayoutSec, false);

    FFontCaption = std::make_unique<TFont>();
    FFontCaption->Assign(Font());

    FReadout = std::make_unique<TMeterReadout>();
    FReadout->FParentFontSource = &Font();
    FReadout->OnChange = [this](TObject*) { Paint(); };

    FFrameShadowColor = clGray;
    FFrameLightColor = clWhite;
    FMeterDecPlaces = 1;
    FRimTop = 8;
    FRimBottom = 10;
    FRimSide = 10;
    FValue = 0.0;
    FMeterMinValue = 0.0;
    FMeterMaxValue = 1.0;
    FCaption.clear();
    FBackGroundImg.clear();
    FAnchorImage.clear();

    for (auto* bitmap : {&FBkgndBitmap, &FAnchorBitmap, &FAnchorMaskBitmap}) {
        *bitmap = std::make_unique<TBitmap>();
        (*bitmap)->SetWidth(10);
        (*bitmap)->SetHeight(10);
    }
}

// The owned objects go in this order, before the host's destructor runs.
TMeter::~TMeter()
{
    FNeedleLayout.reset();
    FNeedleLayoutSec.reset();
    FReadout.reset();
    FFontCaption.reset();
    FAnchorMaskBitmap.reset();
    FBkgndBitmap.reset();
    FAnchorBitmap.reset();
}

void TMeter::FillNeedleLayout(TNeedleLayout& layout, bool visible)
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
    layout.OnChange = [this](TObject* sender) { NeedleLayoutChanged(sender); };
}

void TMeter::NeedleLayoutChanged(TObject*) { Paint(); }

// Only Value is brought into the range: ValueSec, the thresholds and the lamp flags stay
// as the description left them, and no limit event fires. Images named in the
// description are loaded again, their failures forgotten.
void TMeter::Loaded()
{
    TGraphicControl::Loaded();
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
    Paint();
}

template <class T>
void TMeter::ChangeAndPaint(T& field, T value)
{
    if (field == value)
        return;
    field = value;
    Paint();
}

void TMeter::SetAnchorSize(int value) { ChangeAndPaint(FAnchorSize, value); }
void TMeter::SetAnchorCovered(bool value) { ChangeAndPaint(FAnchorCovered, value); }

void TMeter::SetBkgndFillMode(TBkgFill value)
{
    FBkgndFillMode = value;
    Paint();
}

void TMeter::SetCaption(const std::string& value)
{
    FCaption = value;
    Paint();
}

void TMeter::SetColorBakG(TColor value) { ChangeAndPaint(FColorBakG, value); }
void TMeter::SetColorCover(TColor value) { ChangeAndPaint(FColorCover, value); }
void TMeter::SetColorScale(TColor value) { ChangeAndPaint(FColorScale, value); }

void TMeter::SetColorScheme(TColorScheme value)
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
    Paint();
}

void TMeter::SetColorSclBkLow(TColor value) { ChangeAndPaint(FColorSclBkLow, value); }
void TMeter::SetColorSclBkNorm(TColor value) { ChangeAndPaint(FColorSclBkNorm, value); }
void TMeter::SetColorSclBkHigh(TColor value) { ChangeAndPaint(FColorSclBkHigh, value); }

void TMeter::SetFontCaption(const TFont& value)
{
    FFontCaption->Assign(value);
    Paint();
}

void TMeter::SetFrameStyle(TFrameStyle value) { ChangeAndPaint(FFrameStyle, value); }
void TMeter::SetLimWatchHighOn(bool value) { ChangeAndPaint(FLimWatchHighOn, value); }
void TMeter::SetLimWatchLowOn(bool value) { ChangeAndPaint(FLimWatchLowOn, value); }
void TMeter::SetLimWatchActColor(TColor value) { ChangeAndPaint(FLimWatchActColor, value); }
void TMeter::SetLimWatchPsvColor(TColor value) { ChangeAndPaint(FLimWatchPsvColor, value); }

// Compared before it is clamped: writing 7 over a stored 4 stores 4 again and repaints.
void TMeter::SetMeterDecPlaces(int value)
{
    if (value == FMeterDecPlaces)
        return;
    FMeterDecPlaces = value < 0 ? 0 : value > 4 ? 4 : value;
    Paint();
}

void TMeter::SetMeterNrTicks(int value)
{
    if (value == FMeterNrTicks)
        return;
    FMeterNrTicks = value < 2 ? 2 : value > 21 ? 21 : value;
    Paint();
}

void TMeter::SetMeterLayout(TMeterLayout value)
{
    if (value == FMeterLayout)
        return;
    FMeterLayout = value;
    CalcGeometry();
    Paint();
}

void TMeter::SetMeterShortTicks(bool value) { ChangeAndPaint(FMeterShortTicks, value); }
void TMeter::SetMeterScaleLine(bool value) { ChangeAndPaint(FMeterScaleLine, value); }

void TMeter::SetNeedleLayout(const TNeedleLayout& value)
{
    FNeedleLayout->Assign(value);
    Paint();
}

void TMeter::SetNeedleLayoutSec(const TNeedleLayout& value)
{
    FNeedleLayoutSec->Assign(value);
    Paint();
}

void TMeter::SetReadout(const TMeterReadout& value)
{
    FReadout->Assign(value);
    Paint();
}

// The rims move the covers at once; the dial keeps its geometry until the next resize or
// layout change.
void TMeter::SetRimBottom(int value) { ChangeAndPaint(FRimBottom, value); }
void TMeter::SetRimTop(int value) { ChangeAndPaint(FRimTop, value); }
void TMeter::SetRimSide(int value) { ChangeAndPaint(FRimSide, value); }

// A value that is not a number counts as below 0.
void TMeter::SetScaleBkWidth(double value)
{
    if (!(value >= 0))
        value = 0;
    else if (value > 100)
        value = 100;
    FScaleBkWidth = value;
    Paint();
}

void TMeter::SetScaleBkVisible(bool value)
{
    FScaleBkVisible = value;
    Paint();
}

void TMeter::SetAntialiased(bool value)
{
    if (value == FAntialiased)
        return;
    FAntialiased = value;
    Paint();
}

void TMeter::SetScaleVisible(bool value)
{
    FScaleVisible = value;
    Paint();
}

}  // namespace torvane
