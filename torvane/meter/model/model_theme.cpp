/*
 * Applies a colour theme to the meter model and controls when its changes are told. SetTheme puts
 * ApplyThemeValues between BeginUpdate and EndUpdate, so what the setters change gathers in FHeld
 * and goes out in one Notify when the outermost update ends.
 */
#include <utility>

#include "torvane/meter/model/meter_model.h"

namespace torvane {

namespace {

TFont WithColor(const TFont& font, TColor color)
{
    TFont result = font;
    result.SetColor(color);
    return result;
}

}  // namespace

void TMeterModel::EndUpdate()
{
    // Without an open update this does nothing. With two open, the first call takes FUpdating from
    // 2 to 1 and returns; the second reaches 0 and goes on.
    if (FUpdating == 0 || --FUpdating > 0 || FHeld.Empty())
        return;
    // FHeld is emptied before Notify starts, so anything held during that call is not wiped
    // afterwards.
    Notify(std::exchange(FHeld, {}));
}

void TMeterModel::SetSystemColors(const TSystemColors& value)
{
    if (value == FSystemColors)
        return;
    FSystemColors = value;
    Notify({maFace, maNeedle, maReadout, maLook});
}

// The writes are held and told once; should one fail, what was written is still told.
void TMeterModel::SetBevel(const TMeterBevel& value)
{
    if (value == FBevel)
        return;
    FBevel = value;
    Notify({maLook});
}

void TMeterModel::SetTheme(const TMeterTheme& theme)
{
    BeginUpdate();
    try {
        ApplyThemeValues(theme);
    } catch (...) {
        // Without this call a failed write would leave the count raised and later changes held.
        EndUpdate();
        throw;
    }
    EndUpdate();
}

void TMeterModel::ApplyThemeValues(const TMeterTheme& theme)
{
    FTheme = theme.Name;
    SetColorBakG(theme.ColorBakG);
    SetColorScale(theme.ColorScale);
    SetColorSclBkLow(theme.ColorSclBkLow);
    SetColorSclBkNorm(theme.ColorSclBkNorm);
    SetColorSclBkHigh(theme.ColorSclBkHigh);
    SetColorCover(theme.ColorCover);
    for (TNeedleLayout* layout : {FNeedleLayout.get(), FNeedleLayoutSec.get()}) {
        layout->SetColorBody(theme.NeedleColorBody);
        layout->SetColorOutline(theme.NeedleColorOutline);
        layout->SetShadowColor(theme.NeedleShadowColor);
    }
    SetLimWatchActColor(theme.LimWatchActColor);
    SetLimWatchPsvColor(theme.LimWatchPsvColor);
    // Only the colour is replaced; the copy keeps the font's other settings.
    if (FFont.Color() != theme.FontColor)
        SetFont(WithColor(FFont, theme.FontColor));
    if (FFontCaption->Color() != theme.FontCaptionColor)
        SetFontCaption(WithColor(*FFontCaption, theme.FontCaptionColor));
    FReadout->SetColor(theme.ReadoutColor);
    FReadout->SetBackColor(theme.ReadoutBackColor);
    SetBevel(theme.Bevel);
    SetFrameStyle(theme.FrameStyle);
    SetColorScheme(theme.ColorScheme);
    SetSystemColors(theme.SystemColors);
}

}  // namespace torvane
