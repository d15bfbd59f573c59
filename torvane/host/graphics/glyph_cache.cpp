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

const TGlyph& TGlyphCache::Insert(char32_t codePoint, TGlyph glyph)
{
    FBytes += sizeof(TGlyph) + glyph.Mask.capacity();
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
