#pragma once
#pragma GCC visibility push(default)
#include <cstdint>
#include <functional>
#include <string>

#include "torvane/host/graphics/color.h"

namespace torvane {

// A font style.
enum TFontStyle : std::uint8_t { fsBold, fsItalic, fsUnderline, fsStrikeOut };

// A small set of font styles, bit i standing for the style of ordinal i.
class TFontStyles {
public:
    constexpr TFontStyles() = default;
    // The set of the listed styles.
    constexpr TFontStyles(std::initializer_list<TFontStyle> styles)
    {
        for (TFontStyle s : styles)
            FBits |= static_cast<std::uint8_t>(1u << s);
    }
    // The set holds style s.
    constexpr bool Contains(TFontStyle s) const { return (FBits >> s) & 1u; }
    // Adds style s.
    constexpr void Include(TFontStyle s) { FBits |= static_cast<std::uint8_t>(1u << s); }
    // Removes style s.
    constexpr void Exclude(TFontStyle s) { FBits &= static_cast<std::uint8_t>(~(1u << s)); }
    // The set as bits, bit i for the style of ordinal i.
    constexpr std::uint8_t Bits() const { return FBits; }
    // The same styles.
    friend constexpr bool operator==(TFontStyles, TFontStyles) = default;

private:
    std::uint8_t FBits = 0;
};

// A character set number.
using TFontCharset = std::uint8_t;
// The character sets a font may name.
constexpr TFontCharset ANSI_CHARSET = 0;
constexpr TFontCharset DEFAULT_CHARSET = 1;

// Face name, size, colour and style of text. Height < 0 asks for a character height of
// -Height pixels, Height > 0 for a cell height; Size is in points at 96 pixels per inch
// (Height = -round(Size * 96 / 72)). A new font is 8 points, clWindowText, "MS Sans Serif".
class TFont {
public:
    // The screen resolution Size is converted with.
    static constexpr int PixelsPerInch = 96;

    TFont() = default;
    // A copy of `other`'s attributes, without its OnChange.
    TFont(const TFont& other) { Assign(other); }
    // Takes `other`'s attributes (as Assign).
    TFont& operator=(const TFont& other)
    {
        Assign(other);
        return *this;
    }

    // The face name; fontconfig picks the installed face that best matches it.
    const std::string& Name() const { return FName; }
    void SetName(const std::string& name);
    // Character height in pixels when negative, cell height when positive.
    int Height() const { return FHeight; }
    void SetHeight(int height);
    // The height in points (see Height).
    int Size() const;
    void SetSize(int points);
    // Colour of the text.
    TColor Color() const { return FColor; }
    void SetColor(TColor color);
    // Bold, italic, underline, strike-out.
    TFontStyles Style() const { return FStyle; }
    void SetStyle(TFontStyles style);
    // The character set asked for (stored; text is always UTF-8 here).
    TFontCharset Charset() const { return FCharset; }
    void SetCharset(TFontCharset charset);

    // Copies name, height, colour, style and charset (not OnChange), then notifies once.
    void Assign(const TFont& source);

    // Called after every change that alters an attribute (the owner repaints, records).
    std::function<void()> OnChange;

    // The same name, height, colour, style and charset.
    friend bool operator==(const TFont& a, const TFont& b)
    {
        return a.FName == b.FName && a.FHeight == b.FHeight && a.FColor == b.FColor && a.FStyle == b.FStyle &&
               a.FCharset == b.FCharset;
    }

private:
    void Changed();

    std::string FName = "MS Sans Serif";
    int FHeight = -11;
    TColor FColor = clWindowText;
    TFontStyles FStyle;
    TFontCharset FCharset = DEFAULT_CHARSET;
};

}  // namespace torvane

#pragma GCC visibility pop
