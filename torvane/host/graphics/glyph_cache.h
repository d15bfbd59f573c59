#pragma once
#include <array>
#include <cstddef>
#include <optional>
#include <unordered_map>

#include "torvane/host/graphics/font_engine.h"

namespace torvane {

// Rendered glyphs of one face by code point: a table for Latin-1, where nearly all of our
// text lives, and a hash map beyond. Stored glyphs never move, so references stay valid
// until Clear.
class TGlyphCache {
public:
    const TGlyph* Find(char32_t codePoint) const;
    const TGlyph& Insert(char32_t codePoint, TGlyph glyph);
    // Forgets every glyph.
    void Clear();
    // About the memory the stored glyphs hold, as counted on each Insert (cheap: what the
    // owner checks its bound against before every insert).
    std::size_t Bytes() const { return FBytes; }
    // The same figure measured from the glyphs held now, independently of the count.
    std::size_t HeldBytes() const;

private:
    std::array<std::optional<TGlyph>, 256> FLatin1;
    std::unordered_map<char32_t, TGlyph> FOthers;
    std::size_t FBytes = 0;
};

}  // namespace torvane
