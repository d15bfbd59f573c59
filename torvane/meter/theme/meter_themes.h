#pragma once
#pragma GCC visibility push(default)
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "torvane/host/controls/classes.h"
#include "torvane/meter/model/meter_theme.h"

namespace torvane {

// A theme that cannot be found or read; the message is one line naming the fault.
class EThemeError : public Exception {
public:
    using Exception::Exception;  // an error with that message
};

// The largest theme file read (a theme is a few dozen lines).
inline constexpr std::size_t MaxThemeFileSize = std::size_t{1} << 20;

// The built-in themes, in this order: classic (a new meter's look), dark, high-contrast
// and e-ink (black and white only).
const std::vector<TMeterTheme>& BuiltInThemes();
// The built-in theme of that name (any case), or nullptr.
const TMeterTheme* FindBuiltInTheme(std::string_view name);

// A theme from its stored description:
//
//   object Night: TMeterTheme
//     Base = 'dark'
//     ColorScale = clAqua
//     SystemColors.clBtnFace = $00302020
//   end
//
// Any subset of the values may be given; the others come from the theme named by Base
// (a built-in theme or a file, relative to `directory`; classic when there is none). The
// theme is named after the object. An unknown value, a wrong type, a missing base or a
// cycle of bases raise EThemeError naming the fault and its line.
TMeterTheme ReadMeterTheme(std::string_view text, const std::string& directory = ".");
// A built-in theme by name, or else the theme file of that name (at most MaxThemeFileSize
// bytes). EThemeError when it is neither, or when the file cannot be read.
TMeterTheme LoadMeterTheme(const std::string& nameOrFile);

// The relative luminance of a colour (0 black .. 1 white), system colours resolved in `table`.
double RelativeLuminance(TColor color, const TSystemColors& table = ClassicSystemColors());
// How far two colours' luminances stand apart: 1 (the same) to 21 (black and white).
double ContrastRatio(TColor a, TColor b, const TSystemColors& table = ClassicSystemColors());

}  // namespace torvane

#pragma GCC visibility pop
