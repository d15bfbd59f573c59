#pragma once
#pragma GCC visibility push(default)
#include <QPalette>
#include <QString>
#include <exception>
#include <functional>

namespace torvane {

class TMeterModel;

// The `theme` property of a Qt host of the meter (the widget, the Quick item): the name
// as set, its look given to the model, and "auto" chosen again from the host's palette
// whenever that changes. The property is the name as set ("auto" stays "auto" while the
// model's Theme() follows the palette), so it is kept here and not in the model.
class TQtTheme {
public:
    // The theme of `model`'s look, "classic" to begin with; `warn` hears every name refused.
    TQtTheme(TMeterModel& model, std::function<void(const std::exception&)> warn);

    // The name as set last.
    const QString& Name() const { return FName; }
    // Whether the name is "auto" (any case), so that the host's palette chooses the look.
    bool FollowsPalette() const;
    // Gives the model the look of `name` under `palette`, also when the name is the one it
    // had (what was written over the theme's values since goes back to them). A name that is
    // neither a built-in theme nor a readable theme file is refused with a warning, and the
    // name and the look stay. True when the name changed: the host raises themeChanged.
    bool Set(const QString& name, const QPalette& palette);
    // Chooses the look of "auto" again under the host's new palette; nothing for any other name.
    void PaletteChanged(const QPalette& palette);

private:
    TMeterModel& FModel;
    std::function<void(const std::exception&)> FWarn;
    QString FName = QStringLiteral("classic");
};

}  // namespace torvane

#pragma GCC visibility pop
