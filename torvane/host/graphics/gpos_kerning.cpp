#include "torvane/host/graphics/gpos_kerning.h"

#include <hb-ft.h>
#include <hb-ot.h>
#include <hb.h>

#include <array>

namespace torvane {

namespace {

// Ligatures and contextual alternates would set a pair as other glyphs than the two a run
// draws; kerning is all that is asked of the font here.
const std::array<hb_feature_t, 4> kPairOnly = {{
    {HB_TAG('l', 'i', 'g', 'a'), 0, HB_FEATURE_GLOBAL_START, HB_FEATURE_GLOBAL_END},
    {HB_TAG('c', 'l', 'i', 'g'), 0, HB_FEATURE_GLOBAL_START, HB_FEATURE_GLOBAL_END},
    {HB_TAG('d', 'l', 'i', 'g'), 0, HB_FEATURE_GLOBAL_START, HB_FEATURE_GLOBAL_END},
    {HB_TAG('c', 'a', 'l', 't'), 0, HB_FEATURE_GLOBAL_START, HB_FEATURE_GLOBAL_END},
}};

}  // namespace

void TGposKerning::TFontDeleter::operator()(hb_font_t* font) const { hb_font_destroy(font); }
void TGposKerning::TBufferDeleter::operator()(hb_buffer_t* buffer) const { hb_buffer_destroy(buffer); }

TGposKerning::TGposKerning(FT_Face face)
{
    if (!FT_IS_SFNT(face) || !FT_IS_SCALABLE(face) || !face->size)
        return;
    hb_face_t* hbFace = hb_ft_face_create_referenced(face);
    if (hb_ot_layout_has_positioning(hbFace)) {
        FFont.reset(hb_font_create(hbFace));  // OpenType's own metrics: no glyph is loaded
        // The face's scale from design units to 1/64 pixel, as FreeType scales kerning.
        const auto scale = static_cast<int>(
            (static_cast<unsigned long long>(face->size->metrics.x_scale) * face->units_per_EM + 0x8000) >> 16);
        hb_font_set_scale(FFont.get(), scale, scale);
        FBuffer.reset(hb_buffer_create());
    }
    hb_face_destroy(hbFace);
}

TGposKerning::~TGposKerning() = default;

int TGposKerning::Pair(TKernSide left, TKernSide right) const
{
    if (!FFont)
        return 0;
    hb_buffer_t* buffer = FBuffer.get();
    hb_buffer_clear_contents(buffer);
    const std::array<hb_codepoint_t, 2> text = {left.CodePoint, right.CodePoint};
    hb_buffer_add_codepoints(buffer, text.data(), 2, 0, 2);
    hb_buffer_guess_segment_properties(buffer);
    if (hb_buffer_get_direction(buffer) != HB_DIRECTION_LTR)
        return 0;  // runs are set left to right, one glyph after another
    hb_shape(FFont.get(), buffer, kPairOnly.data(), static_cast<unsigned>(kPairOnly.size()));
    unsigned count = 0;
    const hb_glyph_info_t* glyphs = hb_buffer_get_glyph_infos(buffer, &count);
    const hb_glyph_position_t* positions = hb_buffer_get_glyph_positions(buffer, nullptr);
    if (count != 2 || glyphs[0].codepoint != left.Index || glyphs[1].codepoint != right.Index)
        return 0;
    return positions[0].x_advance - hb_font_get_glyph_h_advance(FFont.get(), glyphs[0].codepoint);
}

}  // namespace torvane
