#include "torvane/host/graphics/color.h"

#include <array>

namespace torvane {

namespace {

// The classic desktop scheme, by system colour index, as $00BBGGRR.
constexpr TSystemColors kSystemColors = {
    0xC8D0D4,  // 0 scroll bar
    0xA56E3A,  // 1 desktop (a blue: 58, 110, 165)
    0x6A240A,  // 2 active caption
    0x808080,  // 3 inactive caption
    0xC8D0D4,  // 4 menu
    0xFFFFFF,  // 5 window
    0x000000,  // 6 window frame
    0x000000,  // 7 menu text
    0x000000,  // 8 window text
    0xFFFFFF,  // 9 caption text
    0xC8D0D4,  // 10 active border
    0xC8D0D4,  // 11 inactive border
    0x808080,  // 12 application workspace
    0x6A240A,  // 13 highlight
    0xFFFFFF,  // 14 highlight text
    0xC8D0D4,  // 15 button face (212, 208, 200)
    0x808080,  // 16 button shadow
    0x808080,  // 17 grey text
    0x000000,  // 18 button text
    0xC8D0D4,  // 19 inactive caption text
    0xFFFFFF,  // 20 button highlight
    0x404040,  // 21 3D dark shadow
    0xC8D0D4,  // 22 3D light
    0x000000,  // 23 tooltip text
    0xE1FFFF,  // 24 tooltip background (255, 255, 225)
};

}  // namespace

const TSystemColors& ClassicSystemColors() { return kSystemColors; }

TColor ColorToRGB(TColor color) { return ColorToRGB(color, kSystemColors); }

TColor ColorToRGB(TColor color, const TSystemColors& table)
{
    const auto bits = static_cast<std::uint32_t>(color);
    if ((bits & 0xFF000000u) == 0xFF000000u) {
        const std::uint32_t index = bits & 0xFFu;
        return index < table.size() ? static_cast<TColor>(static_cast<std::uint32_t>(table[index]) & 0x00FFFFFFu)
                                    : clBlack;
    }
    return static_cast<TColor>(bits & 0x00FFFFFFu);
}

std::uint32_t ColorToPixel(TColor color) { return ColorToPixel(color, kSystemColors); }

std::uint32_t ColorToPixel(TColor color, const TSystemColors& table)
{
    const auto rgb = static_cast<std::uint32_t>(ColorToRGB(color, table));
    return ((rgb & 0xFFu) << 16) | (rgb & 0xFF00u) | ((rgb >> 16) & 0xFFu);
}

TColor PixelToColor(std::uint32_t pixel)
{
    return static_cast<TColor>(((pixel & 0xFFu) << 16) | (pixel & 0xFF00u) | ((pixel >> 16) & 0xFFu));
}

}  // namespace torvane
