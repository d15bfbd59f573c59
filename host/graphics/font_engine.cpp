// Placeholder until the FreeType engine lands: a face with no glyphs.
#include "host/graphics/font_engine.h"

namespace {
class TEmptyFace : public TFontFace {
public:
    const TFontMetrics& Metrics() const override { return FMetrics; }
    const TGlyph& Glyph(char32_t) override { return FGlyph; }
    int TextWidth(std::string_view) override { return 0; }

private:
    TFontMetrics FMetrics;
    TGlyph FGlyph;
};
} // namespace

TFontFace& ResolveFontFace(const TFont&)
{
    static TEmptyFace face;
    return face;
}

char32_t NextCodePoint(std::string_view utf8, std::size_t& pos)
{
    return static_cast<unsigned char>(utf8[pos++]);
}
