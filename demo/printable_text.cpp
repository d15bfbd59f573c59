#include "demo/printable_text.h"

#include <algorithm>
#include <cstdio>

namespace torvane {

std::string PrintableText(std::string_view text, std::size_t longest)
{
    std::size_t end = std::min(text.size(), longest);
    // Back to the start of a UTF-8 character: continuation bytes are 10xxxxxx.
    if (end < text.size())
        while (end > 0 && (static_cast<unsigned char>(text[end]) & 0xC0) == 0x80)
            --end;
    std::string out;
    out.reserve(end + 3);
    for (std::size_t i = 0; i < end; ++i) {
        const auto c = static_cast<unsigned char>(text[i]);
        if (c < 0x20 || c == 0x7F) {
            char escape[5];
            std::snprintf(escape, sizeof escape, "\\x%02X", c);
            out += escape;
        } else {
            out += static_cast<char>(c);
        }
    }
    if (end < text.size())
        out += "...";
    return out;
}

std::string QuotedForMessage(std::string_view text)
{
    constexpr std::size_t longest = 40;
    // Appended rather than "'" + ...: GCC 12 at -O3 takes the insertion at the front
    // for an overlapping copy and warns.
    std::string quoted = "'";
    quoted += PrintableText(text, longest);
    quoted += '\'';
    return quoted;
}

}  // namespace torvane
