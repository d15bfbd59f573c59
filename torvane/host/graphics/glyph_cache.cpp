/*
 * Stores glyphs in an array for code points below 256 and in a hash map for the rest, with a
 * running byte count that grows on Insert and returns to zero on Clear.
 */
#include "torvane/host/graphics/glyph_cache.h"

namespace torvane {

const TGlyph* TGlyphCache::Find(char32_t codePoint) const
{
    if (codePoint < FLatin1.size()) {
        const auto& slot = FLatin1[codePoint];
        return slot ? &*slot : nullptr;
    }
    auto it = FOthers.find(codePoint);
    return it == FOthers.end() ? nullptr : &it->second;
}

namespace {
// Takes the mask's capacity, not its size, since that is what is allocated.
std::size_t GlyphBytes(const TGlyph& glyph) { return sizeof(TGlyph) + glyph.Mask.capacity(); }
}  // namespace

std::size_t TGlyphCache::HeldBytes() const
{
    std::size_t bytes = 0;
    for (const auto& slot : FLatin1)
        if (slot)
            bytes += GlyphBytes(*slot);
    for (const auto& [codePoint, glyph] : FOthers)
        bytes += GlyphBytes(glyph);
    return bytes;
}

const TGlyph& TGlyphCache::Insert(char32_t codePoint, TGlyph glyph)
{
    // Counted before the moves below take the mask out of the glyph.
    FBytes += GlyphBytes(glyph);
    if (codePoint < FLatin1.size())
        return FLatin1[codePoint].emplace(std::move(glyph));
    return FOthers.insert_or_assign(codePoint, std::move(glyph)).first->second;
}

void TGlyphCache::Clear()
{
    for (auto& slot : FLatin1)
        slot.reset();
    FOthers.clear();
    FBytes = 0;
}

}  // namespace torvane
