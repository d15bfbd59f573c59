#include "torvane/meter/meter.h"
#include "torvane/meter/theme/meter_themes.h"

namespace torvane {

void TMeter::SetTheme(const std::string& value) { ApplyTheme(LoadMeterTheme(value)); }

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
