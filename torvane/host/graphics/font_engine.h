#pragma once
#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

#include "torvane/host/graphics/font.h"

namespace torvane {

// Text metrics of one face at one size, in pixels (the cell is Ascent + Descent high).
struct TFontMetrics {
    int Ascent = 0;
    int Descent = 0;
    int Height = 0;             // Ascent + Descent: what TextHeight reports
    int UnderlinePosition = 0;  // rows below the baseline of the underline's top row
    int UnderlineThickness = 1;
    int StrikeoutPosition = 0;  // rows above the baseline of the strike-out's top row
};

// One rendered glyph: a mask placed relative to the pen position on the baseline. Mask
// pixel (col, row) lands at (penX + Left + col, baseline - Top + row).
struct TGlyph {
    int Left = 0;
    int Top = 0;
    int Width = 0;
    int Rows = 0;
    int Advance = 0;
    unsigned Index = 0;              // the glyph's number in its font
    std::vector<std::uint8_t> Mask;  // Width * Rows bytes: 1 = ink, or for a grey face the coverage 0..255
};

// One glyph of a kerning pair: the code point a text asks for and the glyph's Index.
struct TKernSide {
    char32_t CodePoint = 0;
    unsigned Index = 0;
};

// A face resolved for one (name, height, style): metrics and a cache of rendered glyphs.
// Faces are shared and looking one up again is cheap. Memory stays bounded: 16 faces are
// kept (fewer when their glyphs hold more than 32 MiB), the least recently resolved
// released first, and each face keeps at most 8 MiB of glyphs, starting over when full.
class TFontFace {
public:
    virtual ~TFontFace() = default;
    virtual const TFontMetrics& Metrics() const = 0;
    // The glyph of a code point (a missing one gives the face's fallback glyph), valid at
    // least until the next call of Glyph or TextWidth.
    virtual const TGlyph& Glyph(char32_t codePoint) = 0;
    // About the memory the face's cached glyphs hold, measured from the glyphs held.
    virtual std::size_t GlyphBytes() const = 0;
    // Sum of the advances of the UTF-8 text; 0 for an empty text.
    virtual int TextWidth(std::string_view utf8) = 0;
    // The font's kerning between two neighbouring glyphs, in 1/64 pixel at the face's size:
    // negative where they move closer, 0 where the font has no such pair.
    virtual int Kerning(TKernSide left, TKernSide right) const = 0;
};

// The face for a font's name (fontconfig's substitute when that name is not installed),
// height and style. Colour and charset do not matter here. The reference stays valid
// until a later call releases the face: while ReleasedFontFaces() has not changed, and
// for at least the next 15 other faces resolved.
// `grey`: glyphs with the coverage of each pixel (antialiased text) instead of the
// classic monochrome ones.
TFontFace& ResolveFontFace(const TFont& font, bool grey = false);
// How many faces have been released so far.
std::uint64_t ReleasedFontFaces();

// The most glyph memory one face keeps.
inline constexpr std::size_t MaxFaceGlyphBytes = std::size_t{8} << 20;

// What the face cache holds now.
struct TFontCacheSize {
    std::size_t Faces = 0;
    std::size_t GlyphBytes = 0;
};
TFontCacheSize FontCacheSize();

// Decodes one UTF-8 code point at `pos` and advances it; invalid bytes give U+FFFD.
char32_t NextCodePoint(std::string_view utf8, std::size_t& pos);

}  // namespace torvane
