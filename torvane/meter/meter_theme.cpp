#include "torvane/meter/meter.h"
#include "torvane/meter/theme/meter_themes.h"

namespace torvane {

// A theme file is named by its file, so that a stored Theme reads back to the same look.
void TMeter::SetTheme(const std::string& value)
{
    TMeterTheme theme = LoadMeterTheme(value);
    if (!FindBuiltInTheme(value))
        theme.Name = value;
    ApplyTheme(theme);
}

// The label font's colour is the control's own font (which the model follows), so it is
// written there; every write is held by the model and told once, which repaints once.
void TMeter::ApplyTheme(const TMeterTheme& theme)
{
    FModel.BeginUpdate();
    try {
        if (Font().Color() != theme.FontColor)
            Font().SetColor(theme.FontColor);
        FModel.SetTheme(theme);
    } catch (...) {
        FModel.EndUpdate();
        throw;
    }
    FModel.EndUpdate();
}

}  // namespace torvane
