#pragma once
#include <memory>

#include "torvane/host/graphics/font_engine.h"
#include "torvane/host/graphics/freetype_handles.h"

struct hb_font_t;
struct hb_buffer_t;

namespace torvane {

// The kerning an OpenType font keeps in its GPOS table, which FreeType does not read:
// most fonts made this century keep their kerning only there. HarfBuzz sets each pair as
// the font's positioning lookups say, with ligatures and contextual forms left out so that
// the pair stays the two glyphs a run draws.
class TGposKerning {
public:
    // For `face` at its current size, which must not change while this lives; every pair
    // is 0 where the face has no positioning table.
    explicit TGposKerning(FT_Face face);
    ~TGposKerning();
    TGposKerning(const TGposKerning&) = delete;
    TGposKerning& operator=(const TGposKerning&) = delete;

    // How far the glyph of `right` moves from where the advance of `left` puts it, in
    // 1/64 pixel (scaled as FreeType scales a 'kern' table's pairs, not rounded); 0 where
    // the font has no such pair, or where shaping would not keep the pair's two glyphs.
    // The code points are valid ones (no surrogate, none beyond U+10FFFF).
    int Pair(TKernSide left, TKernSide right) const;

private:
    struct TFontDeleter {
        void operator()(hb_font_t* font) const;
    };
    struct TBufferDeleter {
        void operator()(hb_buffer_t* buffer) const;
    };
    std::unique_ptr<hb_font_t, TFontDeleter> FFont;
    std::unique_ptr<hb_buffer_t, TBufferDeleter> FBuffer;  // kept between pairs
};

}  // namespace torvane
