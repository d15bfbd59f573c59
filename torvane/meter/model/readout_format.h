#pragma once
// The readout's text: checking a format once when it is written, and formatting numbers
// with it in every repaint into a string whose capacity is reused.
#include <string>
#include <string_view>

namespace torvane {

// What is wrong with a readout format, or "" when it is one replacement field that takes
// a number, with width and precision up to 99, and any text around it. The empty format
// is fine (it stands for the meter's decimals).
std::string ReadoutFormatFault(std::string_view format);

// Replaces `text` with `value` in `format` (checked by ReadoutFormatFault); the empty
// format gives the number with `decimals` decimals. Reuses the string's capacity, so once
// it has grown to the longest text it allocates nothing.
void FormatReadoutNumber(std::string& text, std::string_view format, int decimals, double value);

// The same, appending to `text` after " / ": the second value of an rsBoth readout.
void AppendReadoutNumber(std::string& text, std::string_view format, int decimals, double value);

}  // namespace torvane
