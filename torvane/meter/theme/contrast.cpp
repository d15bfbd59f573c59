/*
 * Measures how well two colours stand apart, by the WCAG formulas: each colour is resolved to RGB,
 * its channels are linearised and weighted into a luminance, and two luminances give a ratio.
 */
#include <algorithm>
#include <cmath>

#include "torvane/meter/theme/meter_themes.h"

namespace torvane {

namespace {

// One sRGB channel (0..255) in linear light.
double Linear(std::uint32_t channel)
{
    const double c = channel / 255.0;
    return c <= 0.03928 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
}

}  // namespace

double RelativeLuminance(TColor color, const TSystemColors& table)
{
    const auto rgb = static_cast<std::uint32_t>(ColorToRGB(color, table));
    return 0.2126 * Linear(rgb & 0xFFu) + 0.7152 * Linear((rgb >> 8) & 0xFFu) + 0.0722 * Linear((rgb >> 16) & 0xFFu);
}

double ContrastRatio(TColor a, TColor b, const TSystemColors& table)
{
    const double la = RelativeLuminance(a, table);
    const double lb = RelativeLuminance(b, table);
    // Taking max and min makes the argument order irrelevant; 0.05 keeps the divisor above zero
    // for black.
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

}  // namespace torvane
