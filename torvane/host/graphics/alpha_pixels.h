#pragma once
#pragma GCC visibility push(default)
#include <cstdint>

namespace torvane {

// A premultiplied pixel word $AARRGGBB as straight alpha, what files and video tools
// take: each colour byte c becomes round(c * 255 / A); a transparent pixel (A = 0)
// becomes 0, an opaque one stays as it is.
inline std::uint32_t StraightWord(std::uint32_t word)
{
    const std::uint32_t a = word >> 24;
    if (a == 255)
        return word;
    if (a == 0)
        return 0;
    const auto channel = [&](int shift) {
        const std::uint32_t c = (word >> shift) & 0xFF;
        const std::uint32_t straight = (c * 255 + a / 2) / a;
        return (straight > 255 ? 255 : straight) << shift;
    };
    return (a << 24) | channel(16) | channel(8) | channel(0);
}

}  // namespace torvane

#pragma GCC visibility pop
