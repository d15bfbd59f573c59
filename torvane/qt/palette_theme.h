#pragma once
// The theme a Qt item shows for its `theme` property: a built-in name, a theme file, or
// "auto", which follows the item's palette. Needs Qt GUI only, so that any Qt item (a
// widget, a Qt Quick item) can use it.
#include <QPalette>
#include <QString>

#include "torvane/meter/theme/meter_themes.h"

namespace torvane {

// The value of a `theme` property that follows the palette.
inline const QString& AutoThemeName()
{
    static const QString name = QStringLiteral("auto");
    return name;
}

// A palette whose window colour is dark (lightness below the middle) asks for a dark look.
inline bool IsDarkPalette(const QPalette& palette) { return palette.color(QPalette::Window).lightness() < 128; }

// The theme for `name` under `palette`: "auto" (any case) gives "dark" on a dark palette
// and "classic" otherwise; any other name is LoadMeterTheme's (EThemeError when it is
// neither a built-in theme nor a readable theme file).
inline TMeterTheme ThemeForPalette(const QString& name, const QPalette& palette)
{
    if (name.compare(AutoThemeName(), Qt::CaseInsensitive) == 0)
        return *FindBuiltInTheme(IsDarkPalette(palette) ? "dark" : "classic");
    return LoadMeterTheme(name.toStdString());
}

}  // namespace torvane
