#pragma once
#include <cstddef>
#include <string>
#include <string_view>

namespace torvane {

// Text from an input, made fit for a one-line message on a terminal: control bytes
// (NUL, escape, newline...) and DEL written as \xNN, and at most `longest` bytes of the
// text kept, never cutting a UTF-8 character, "..." marking the cut.
std::string PrintableText(std::string_view text, std::size_t longest);

// The same in single quotes, at most 40 bytes of the text: 'abc', 'a\x01b...'.
std::string QuotedForMessage(std::string_view text);

}  // namespace torvane
