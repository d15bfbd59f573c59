#include "torvane/host/graphics/font.h"

#include <algorithm>
#include <climits>
#include <cmath>

namespace torvane {

void TFont::Changed()
{
    if (OnChange)
        OnChange();
}

void TFont::SetName(const std::string& name)
{
    if (name == FName)
        return;
    FName = name;
    Changed();
}

void TFont::SetHeight(int height)
{
    if (height == FHeight)
        return;
    FHeight = height;
    Changed();
}

// Points and pixels convert with the rounding of a scaled integer division (halves away
// from zero), so 8 points are 11 pixels and 10 points 13. The negated result is held to
// the int range, so a size too large for a height gets the largest height of its sign
// (every size from 1610612736 points up reads back as 1610612736) instead of wrapping.
namespace {
int NegatedMulDivRound(int a, int b, int c)
{
    const double exact = -std::round(static_cast<double>(a) * b / c);
    return static_cast<int>(std::clamp(exact, static_cast<double>(INT_MIN), static_cast<double>(INT_MAX)));
}
}  // namespace

int TFont::Size() const { return NegatedMulDivRound(FHeight, 72, PixelsPerInch); }

void TFont::SetSize(int points) { SetHeight(NegatedMulDivRound(points, PixelsPerInch, 72)); }

void TFont::SetColor(TColor color)
{
    if (color == FColor)
        return;
    FColor = color;
    Changed();
}

void TFont::SetStyle(TFontStyles style)
{
    if (style == FStyle)
        return;
    FStyle = style;
    Changed();
}

void TFont::SetCharset(TFontCharset charset)
{
    if (charset == FCharset)
        return;
    FCharset = charset;
    Changed();
}

void TFont::Assign(const TFont& source)
{
    FName = source.FName;
    FHeight = source.FHeight;
    FColor = source.FColor;
    FStyle = source.FStyle;
    FCharset = source.FCharset;
    Changed();
}

}  // namespace torvane
