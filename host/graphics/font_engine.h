#pragma once
#include <cstdint>
#include <string_view>
#include <vector>

#include "host/graphics/font.h"

// Text metrics of one face at one size, in pixels (the cell is Ascent + Descent high).
struct TFontMetrics {
    int Ascent = 0;
    int Descent = 0;
    int Height = 0;            // Ascent + Descent: what TextHeight reports
    int UnderlinePosition = 0; // rows below the baseline of the underline's top row
    int UnderlineThickness = 1;
    int StrikeoutPosition = 0; // rows above the baseline of the strike-out's top row
};

// One rendered glyph: a monochrome mask placed relative to the pen position on the
// baseline. Mask pixel (col, row) lands at (penX + Left + col, baseline - Top + row).
struct TGlyph {
    int Left = 0;
    int Top = 0;
    int Width = 0;
    int Rows = 0;
    int Advance = 0;
    std::vector<std::uint8_t> Mask; // Width * Rows bytes, 1 = ink
};

// A face resolved for one (name, height, style): metrics and a cache of rendered glyphs.
// Faces live for the whole program and are shared; looking one up again is cheap.
class TFontFace {
public:
    virtual ~TFontFace() = default;
    virtual const TFontMetrics& Metrics() const = 0;
    // The glyph of a code point (a missing one gives the face's fallback glyph).
    virtual const TGlyph& Glyph(char32_t codePoint) = 0;
    // Sum of the advances of the UTF-8 text; 0 for an empty text.
    virtual int TextWidth(std::string_view utf8) = 0;
};

// The face for a font's name (fontconfig's substitute when that name is not installed),
// height and style. Colour and charset do not matter here.
TFontFace& ResolveFontFace(const TFont& font);

// Decodes one UTF-8 code point at `pos` and advances it; invalid bytes give U+FFFD.
char32_t NextCodePoint(std::string_view utf8, std::size_t& pos);
