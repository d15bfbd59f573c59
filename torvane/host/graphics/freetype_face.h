#pragma once
#include <cstddef>
#include <memory>
#include <string_view>

#include "torvane/host/graphics/font_engine.h"
#include "torvane/host/graphics/freetype_handles.h"
#include "torvane/host/graphics/font_metrics.h"
#include "torvane/host/graphics/font_resolver.h"
#include "torvane/host/graphics/glyph_cache.h"
#include "torvane/host/graphics/gpos_kerning.h"
#include "torvane/host/graphics/kerning_cache.h"

namespace torvane {

// Opens the matched face; raises Exception naming the file when FreeType cannot read it.
TFreeTypeFaceHandle OpenFreeTypeFace(FT_Library library, const TFontMatch& match);

// The face's layout from its OS/2, hhea and post tables (units per em 0 for bitmap faces).
TFaceDesignMetrics ReadDesignMetrics(FT_Face face);

// One face at one em size with monochrome (or grey) hinted glyphs, synthesised bold (drawn twice one
// pixel apart, advance + 1) and italic (sheared outlines) where the face lacks them. Its
// glyph cache holds at most MaxFaceGlyphBytes and starts over when a new glyph would not
// fit, so a glyph reference stays valid until the next glyph this face renders.
class TFreeTypeFace : public TFontFace {
public:
    struct TOptions {
        int PixelsPerEm = 0;
        bool SynthesizeBold = false;
        bool SynthesizeItalic = false;
        bool MsSansSerifCell = false;  // report the Windows "MS Sans Serif" cell metrics
        bool Grey = false;             // antialiased glyphs: the coverage of each pixel
    };

    TFreeTypeFace(TFreeTypeFaceHandle face, const TOptions& options);

    const TFontMetrics& Metrics() const override { return FMetrics; }
    const TGlyph& Glyph(char32_t codePoint) override;
    int TextWidth(std::string_view utf8) override;
    int Kerning(TKernSide left, TKernSide right) const override;
    std::size_t GlyphBytes() const override { return FGlyphs.HeldBytes(); }

private:
    void SetPixelSize(int ppem);
    TFontMetrics ComputeMetrics(int ppem, bool msSansSerifCell) const;
    TGlyph Render(char32_t codePoint) const;
    int KerningOfNewPair(TKernSide left, TKernSide right) const;
    const TGposKerning& Gpos() const;  // made when first asked for

    TFreeTypeFaceHandle FFace;
    bool FSynthesizeBold;
    bool FGrey;
    TFontMetrics FMetrics;
    TGlyphCache FGlyphs;
    mutable TKerningCache FKerning;
    mutable std::unique_ptr<TGposKerning> FGpos;
};

}  // namespace torvane
