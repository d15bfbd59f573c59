#pragma once
// The published class a theme's stored description is read into: each write lands on the
// values (over the classic look, so reading one back gives what was written) and is kept
// as an edit, so that the written subset can later be laid over the base theme. Not installed.
#include <cstddef>
#include <functional>
#include <string>
#include <vector>

#include "torvane/host/controls/classes.h"
#include "torvane/meter/model/meter_theme.h"

namespace torvane {

class TMeterThemeDescription;

// The SystemColors sub-object: one colour property per system colour name.
struct TThemeSystemColors {
    TMeterThemeDescription* Owner = nullptr;
};

class TMeterThemeDescription : public TComponent {
public:
    explicit TMeterThemeDescription(TComponent* owner);
    std::string ClassName() const override { return "TMeterTheme"; }

    // The theme the unwritten values come from: a built-in name or a file; empty: classic.
    const std::string& Base() const { return FBase; }
    void SetBase(const std::string& value) { FBase = value; }

    // The values as written so far, over the classic look.
    const TMeterTheme& Values() const { return FValues; }
    // Writes one value and keeps the write.
    template <class Field, class T>
    void Edit(Field field, T value)
    {
        field(FValues) = value;
        FEdits.push_back([field, value](TMeterTheme& theme) { field(theme) = value; });
    }
    // Lays every write, in order, over `base`.
    void ApplyEdits(TMeterTheme& base) const;
    TThemeSystemColors& SystemColors() { return FSystemColors; }

private:
    std::string FBase;
    TMeterTheme FValues;
    std::vector<std::function<void(TMeterTheme&)>> FEdits;
    TThemeSystemColors FSystemColors;
};

// Publishes TMeterTheme (the description class) once.
void PublishThemeClasses();

}  // namespace torvane
