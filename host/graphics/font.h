#pragma once
#pragma GCC visibility push(default)
#include <cstdint>
#include <functional>
#include <string>

#include "host/graphics/color.h"

enum TFontStyle : std::uint8_t { fsBold, fsItalic, fsUnderline, fsStrikeOut };

// A small set of font styles, bit i standing for the style of ordinal i.
class TFontStyles {
public:
    constexpr TFontStyles() = default;
    constexpr TFontStyles(std::initializer_list<TFontStyle> styles)
    {
        for (TFontStyle s : styles)
            FBits |= static_cast<std::uint8_t>(1u << s);
    }
    constexpr bool Contains(TFontStyle s) const { return (FBits >> s) & 1u; }
    constexpr void Include(TFontStyle s) { FBits |= static_cast<std::uint8_t>(1u << s); }
    constexpr void Exclude(TFontStyle s) { FBits &= static_cast<std::uint8_t>(~(1u << s)); }
    constexpr std::uint8_t Bits() const { return FBits; }
    friend constexpr bool operator==(TFontStyles, TFontStyles) = default;

private:
    std::uint8_t FBits = 0;
};

using TFontCharset = std::uint8_t;
constexpr TFontCharset ANSI_CHARSET = 0;
constexpr TFontCharset DEFAULT_CHARSET = 1;

// Face name, size, colour and style of text. Height < 0 asks for a character height of
// -Height pixels, Height > 0 for a cell height; Size is in points at 96 pixels per inch
// (Height = -round(Size * 96 / 72)). A new font is 8 points, clWindowText, "MS Sans Serif".
class TFont {
public:
    static constexpr int PixelsPerInch = 96;

    TFont() = default;
    TFont(const TFont& other) { Assign(other); }
    TFont& operator=(const TFont& other)
    {
        Assign(other);
        return *this;
    }

    const std::string& Name() const { return FName; }
    void SetName(const std::string& name);
    int Height() const { return FHeight; }
    void SetHeight(int height);
    int Size() const;
    void SetSize(int points);
    TColor Color() const { return FColor; }
    void SetColor(TColor color);
    TFontStyles Style() const { return FStyle; }
    void SetStyle(TFontStyles style);
    TFontCharset Charset() const { return FCharset; }
    void SetCharset(TFontCharset charset);

    // Copies name, height, colour, style and charset (not OnChange), then notifies once.
    void Assign(const TFont& source);

    // Called after every change that alters an attribute (the owner repaints, records).
    std::function<void()> OnChange;

    friend bool operator==(const TFont& a, const TFont& b)
    {
        return a.FName == b.FName && a.FHeight == b.FHeight && a.FColor == b.FColor &&
               a.FStyle == b.FStyle && a.FCharset == b.FCharset;
    }

private:
    void Changed();

    std::string FName = "MS Sans Serif";
    int FHeight = -11;
    TColor FColor = clWindowText;
    TFontStyles FStyle;
    TFontCharset FCharset = DEFAULT_CHARSET;
};

#pragma GCC visibility pop
