#pragma once
// The demonstration form's Meter1, built as the form reader builds it: construction, then
// the stored properties written in their stored order while csLoading is set (bounds
// first, then the published order), then Loaded. Rendering tests of every stage start
// from it.
#include <memory>

#include "torvane/host/graphics/color.h"
#include "torvane/host/graphics/font.h"
#include "torvane/meter/meter.h"

namespace torvane {

inline void WriteDemoNeedleLayout(TNeedleLayout& layout, bool visible)
{
    layout.SetHeadSize(20);
    layout.SetHeadAngle(30);
    layout.SetHeadMidLeng(20);
    layout.SetThickness(0);
    layout.SetColorBody(clSilver);
    layout.SetColorOutline(clBlack);
    layout.SetPercentNeedleLength(100);
    layout.SetShadowDx(0);
    layout.SetShadowDy(0);
    layout.SetShadowColor(clGray);
    layout.SetVisible(visible);
}

// The stored values of Meter1, written while csLoading is set; Loaded is left to the
// caller, so that a test can add stored values of its own before it.
inline void WriteDemoMeterProperties(TMeter& meter)
{
    meter.SetComponentState(meter.ComponentState() + TComponentState{csLoading, csReading});
    meter.SetName("Meter1");
    meter.SetLeft(8);
    meter.SetTop(152);
    meter.SetWidth(305);
    meter.SetHeight(217);
    meter.SetAnchorSize(24);
    meter.SetAnchorCovered(true);
    meter.SetBkgndFillMode(bfSimple);
    meter.SetColorBakG(clWhite);
    meter.SetColorCover(clBtnFace);
    meter.SetColorScale(clNavy);
    meter.SetColorScheme(csBWG);
    meter.SetColorSclBkLow(9699219);
    meter.SetColorSclBkNorm(6993407);
    meter.SetColorSclBkHigh(6184703);
    meter.FontCaption().SetCharset(DEFAULT_CHARSET);
    meter.FontCaption().SetColor(clWindowText);
    meter.FontCaption().SetHeight(-13);
    meter.FontCaption().SetName("MS Sans Serif");
    meter.FontCaption().SetStyle({});
    meter.SetFrameStyle(fsRaised);
    meter.SetLimWatchHighOn(true);
    meter.SetLimWatchLowOn(false);
    meter.SetLimWatchActColor(clRed);
    meter.SetLimWatchPsvColor(clGray);
    meter.SetThresholdLow(-20.0);
    meter.SetThresholdHigh(50.0);
    meter.SetMeterMinValue(-120.0);
    meter.SetMeterMaxValue(120.0);
    meter.SetMeterDecPlaces(1);
    meter.SetMeterNrTicks(3);
    meter.SetMeterLayout(mlCirc300);
    meter.SetMeterShortTicks(true);
    meter.SetMeterScaleLine(true);
    WriteDemoNeedleLayout(meter.NeedleLayout(), true);
    WriteDemoNeedleLayout(meter.NeedleLayoutSec(), false);
    meter.SetRimBottom(10);
    meter.SetRimTop(8);
    meter.SetRimSide(10);
    meter.SetScaleBkWidth(8.0);
    meter.SetScaleBkVisible(true);
    meter.SetScaleVisible(true);
    meter.SetComponentState(meter.ComponentState() - TComponentState{csReading});
}

// The demonstration meter after loading: 305 x 217 at (8, 152), mlCirc300, range -120 to
// 120, thresholds -20 and 50, bands 8 % wide, no parent (its canvas records but draws
// nothing).
inline std::unique_ptr<TMeter> MakeDemoMeter()
{
    auto meter = std::make_unique<TMeter>(nullptr);
    WriteDemoMeterProperties(*meter);
    meter->Loaded();
    return meter;
}

}  // namespace torvane
