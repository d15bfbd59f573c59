/*
 * Resolves a theme name under a palette and writes the look to the model, keeping the name so that
 * a palette change can resolve "auto" again.
 */
#include "torvane/qt/qt_theme.h"

#include <utility>

#include "torvane/meter/model/meter_model.h"
#include "torvane/qt/palette_theme.h"

namespace torvane {

TQtTheme::TQtTheme(TMeterModel& model, std::function<void(const std::exception&)> warn)
    : FModel(model), FWarn(std::move(warn))
{
}

bool TQtTheme::FollowsPalette() const { return FName.compare(AutoThemeName(), Qt::CaseInsensitive) == 0; }

bool TQtTheme::Set(const QString& name, const QPalette& palette)
{
    try {
        // The theme is resolved before SetTheme runs, so a name that throws there leaves the
        // model's look and FName as they were.
        FModel.SetTheme(ThemeForPalette(name, palette));
    } catch (const EThemeError& error) {
        FWarn(error);
        return false;
    }
    // The look is already written here. The comparison is case-sensitive, so "Auto" after "auto"
    // counts as a change.
    if (name == FName)
        return false;
    FName = name;
    return true;
}

void TQtTheme::PaletteChanged(const QPalette& palette)
{
    if (FollowsPalette())
        FModel.SetTheme(ThemeForPalette(FName, palette));
}

}  // namespace torvane
