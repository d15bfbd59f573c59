/*
 * Changes font attributes and reports them through OnChange. Setters return early on an equal
 * value, so only real changes notify; sizes in points are stored as a height.
 */
#include "host/graphics/font.h"

#include <cmath>

void TFont::Changed()
{
    // Calling an empty std::function would throw.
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
// from zero), so 8 points are 11 pixels and 10 points 13.
namespace {
int MulDivRound(int a, int b, int c)
{
    return static_cast<int>(std::lround(static_cast<double>(a) * b / c));
}
} // namespace

// The default height -11 gives 11 * 72 / 96 = 8.25, so 8 points; a positive height gives a
// negative size.
int TFont::Size() const { return -MulDivRound(FHeight, 72, PixelsPerInch); }

void TFont::SetSize(int points) { SetHeight(-MulDivRound(points, PixelsPerInch, 72)); }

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
    // Notifies without comparing, even when both fonts were equal.
    Changed();
}
