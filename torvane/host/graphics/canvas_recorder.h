#pragma once
// The text form of recorded canvas operations, one line per call.
#include <cstdint>
#include <initializer_list>
#include <span>
#include <string>
#include <string_view>

#include "torvane/host/graphics/canvas.h"

namespace torvane {

// "$00BBGGRR": the colour as it was set (system colours stay unresolved).
std::string RecordedColor(TColor color);
// The text in double quotes, with '"' and '\' escaped by a backslash.
std::string RecordedText(std::string_view text);
// "SRCCOPY", "SRCAND", "SRCPAINT", or "$xxxxxxxx" for any other mode.
std::string RecordedCopyMode(TCopyMode mode);
// `Font.Assign "name" height $color [fsBold,...]`
std::string RecordedFont(const TFont& font);
// The operation name followed by its integer arguments, blank-separated.
std::string RecordedCall(std::string_view op, std::initializer_list<std::int64_t> args);
std::string RecordedPolygon(std::span<const TPoint> points);

}  // namespace torvane
