#include "torvane/host/graphics/freetype_face.h"

#include <algorithm>
#include <cstdlib>
#include <optional>

#include FT_TRUETYPE_TABLES_H

#include "torvane/host/graphics/sysutils.h"

namespace torvane {

namespace {
// FreeType's own oblique shear (about 12 degrees), as a 16.16 matrix.
constexpr FT_Matrix ItalicShear = {0x10000, 0x0366A, 0, 0x10000};

int RoundPixels(FT_Pos value26_6) { return static_cast<int>((value26_6 + 32) >> 6); }

bool UsableOs2(const TT_OS2* os2) { return os2 && os2->version != 0xFFFFu && os2->usWinAscent + os2->usWinDescent > 0; }

// Bitmap faces have fixed strikes: take the one closest to the asked em.
void SelectNearestStrike(FT_Face face, int ppem)
{
    int best = 0;
    long bestDistance = -1;
    for (int i = 0; i < face->num_fixed_sizes; ++i) {
        const long distance = std::labs(RoundPixels(face->available_sizes[i].y_ppem) - ppem);
        if (bestDistance < 0 || distance < bestDistance) {
            best = i;
            bestDistance = distance;
        }
    }
    if (face->num_fixed_sizes > 0)
        FT_Select_Size(face, best);
}

bool MaskBit(const FT_Bitmap& bitmap, const unsigned char* row, unsigned col)
{
    if (bitmap.pixel_mode == FT_PIXEL_MODE_MONO)
        return (row[col >> 3] >> (7 - (col & 7))) & 1u;
    if (bitmap.pixel_mode == FT_PIXEL_MODE_GRAY)
        return row[col] >= 128;
    return false;
}

// FreeType rows run downwards for a positive pitch and upwards for a negative one. A grey
// bitmap keeps its coverage when `grey` is asked for.
std::vector<std::uint8_t> UnpackMask(const FT_Bitmap& bitmap, bool grey)
{
    std::vector<std::uint8_t> mask(static_cast<std::size_t>(bitmap.width) * bitmap.rows);
    const long pitch = bitmap.pitch;
    for (unsigned r = 0; r < bitmap.rows; ++r) {
        const long offset = pitch >= 0 ? r * pitch : (static_cast<long>(bitmap.rows) - 1 - r) * -pitch;
        const unsigned char* row = bitmap.buffer + offset;
        for (unsigned c = 0; c < bitmap.width; ++c)
            mask[r * bitmap.width + c] = grey && bitmap.pixel_mode == FT_PIXEL_MODE_GRAY ? row[c]
                                         : MaskBit(bitmap, row, c)                       ? (grey ? 255 : 1)
                                                                                         : 0;
    }
    return mask;
}

// Windows' synthetic bold: the glyph drawn again one pixel to the right.
void Embolden(TGlyph& glyph)
{
    ++glyph.Advance;
    if (glyph.Width == 0 || glyph.Rows == 0)
        return;
    const int width = glyph.Width + 1;
    std::vector<std::uint8_t> mask(static_cast<std::size_t>(width) * glyph.Rows);
    for (int r = 0; r < glyph.Rows; ++r)
        for (int c = 0; c < glyph.Width; ++c)
            if (const std::uint8_t ink = glyph.Mask[r * glyph.Width + c]) {
                mask[r * width + c] = std::max(mask[r * width + c], ink);
                mask[r * width + c + 1] = std::max(mask[r * width + c + 1], ink);
            }
    glyph.Width = width;
    glyph.Mask = std::move(mask);
}

// Code points that cannot be text all render as U+FFFD, so they share one cache entry.
char32_t Sanitize(char32_t codePoint)
{
    const bool surrogate = codePoint >= 0xD800 && codePoint <= 0xDFFF;
    return surrogate || codePoint > 0x10FFFF ? char32_t{0xFFFD} : codePoint;
}
}  // namespace

TFreeTypeFaceHandle OpenFreeTypeFace(FT_Library library, const TFontMatch& match)
{
    FT_Face face = nullptr;
    if (FT_New_Face(library, match.File.c_str(), match.Index, &face) != 0 || !face)
        throw Exception("Cannot open the font file \"" + match.File + "\"");
    return TFreeTypeFaceHandle(face);
}

TFaceDesignMetrics ReadDesignMetrics(FT_Face face)
{
    TFaceDesignMetrics d;
    if (!FT_IS_SCALABLE(face))
        return d;
    d.UnitsPerEm = face->units_per_EM;
    d.CellUnits = face->ascender - face->descender;
    if (const auto* os2 = static_cast<const TT_OS2*>(FT_Get_Sfnt_Table(face, FT_SFNT_OS2)); UsableOs2(os2)) {
        d.HasWinMetrics = true;
        d.WinAscent = os2->usWinAscent;
        d.WinDescent = os2->usWinDescent;
        d.CellUnits = d.WinAscent + d.WinDescent;
        d.StrikeoutPosition = os2->yStrikeoutPosition;
        d.StrikeoutSize = os2->yStrikeoutSize;
    }
    if (const auto* post = static_cast<const TT_Postscript*>(FT_Get_Sfnt_Table(face, FT_SFNT_POST))) {
        d.UnderlinePosition = static_cast<FT_Short>(post->underlinePosition);
        d.UnderlineThickness = static_cast<FT_Short>(post->underlineThickness);
    } else {  // FreeType gives the underline's centre; the tables give its top
        d.UnderlinePosition = face->underline_position + face->underline_thickness / 2;
        d.UnderlineThickness = face->underline_thickness;
    }
    return d;
}

TFreeTypeFace::TFreeTypeFace(TFreeTypeFaceHandle face, const TOptions& options)
    : FFace(std::move(face)), FSynthesizeBold(options.SynthesizeBold), FGrey(options.Grey)
{
    SetPixelSize(options.PixelsPerEm);
    if (options.SynthesizeItalic) {
        FT_Matrix shear = ItalicShear;
        FT_Set_Transform(FFace.get(), &shear, nullptr);
    }
    FMetrics = ComputeMetrics(options.PixelsPerEm, options.MsSansSerifCell);
}

void TFreeTypeFace::SetPixelSize(int ppem)
{
    if (FT_IS_SCALABLE(FFace.get()))
        FT_Set_Pixel_Sizes(FFace.get(), 0, static_cast<FT_UInt>(ppem));
    else
        SelectNearestStrike(FFace.get(), ppem);
}

TFontMetrics TFreeTypeFace::ComputeMetrics(int ppem, bool msSansSerifCell) const
{
    const TFaceDesignMetrics design = ReadDesignMetrics(FFace.get());
    const FT_Size_Metrics& size = FFace->size->metrics;
    const TFontMetrics m = design.HasWinMetrics
                               ? ScaledMetrics(design, ppem)
                               : CellMetrics(RoundPixels(size.ascender), RoundPixels(-size.descender), design, ppem);
    return msSansSerifCell ? MsSansSerifMetrics(m, ppem) : m;
}

const TGlyph& TFreeTypeFace::Glyph(char32_t codePoint)
{
    codePoint = Sanitize(codePoint);
    if (const TGlyph* cached = FGlyphs.Find(codePoint))
        return *cached;
    TGlyph glyph = Render(codePoint);
    if (FGlyphs.Bytes() + sizeof(TGlyph) + glyph.Mask.capacity() > MaxFaceGlyphBytes)
        FGlyphs.Clear();
    return FGlyphs.Insert(codePoint, std::move(glyph));
}

TGlyph TFreeTypeFace::Render(char32_t codePoint) const
{
    FT_Face face = FFace.get();
    const FT_UInt index = FT_Get_Char_Index(face, codePoint);  // 0: the face's missing glyph
    TGlyph glyph;
    glyph.Index = index;
    if (FT_Load_Glyph(face, index, FT_LOAD_DEFAULT | (FGrey ? FT_LOAD_TARGET_NORMAL : FT_LOAD_TARGET_MONO)) != 0)
        return glyph;
    glyph.Advance = RoundPixels(face->glyph->advance.x);
    if (face->glyph->format != FT_GLYPH_FORMAT_BITMAP &&
        FT_Render_Glyph(face->glyph, FGrey ? FT_RENDER_MODE_NORMAL : FT_RENDER_MODE_MONO) != 0)
        return glyph;
    const FT_Bitmap& bitmap = face->glyph->bitmap;
    glyph.Left = face->glyph->bitmap_left;
    glyph.Top = face->glyph->bitmap_top;
    glyph.Width = static_cast<int>(bitmap.width);
    glyph.Rows = static_cast<int>(bitmap.rows);
    glyph.Mask = UnpackMask(bitmap, FGrey);
    if (FSynthesizeBold)
        Embolden(glyph);
    return glyph;
}

int TFreeTypeFace::TextWidth(std::string_view utf8)
{
    int width = 0;
    for (std::size_t pos = 0; pos < utf8.size();)
        width += Glyph(NextCodePoint(utf8, pos)).Advance;
    return width;
}

// The kerning a font keeps in its 'kern' table (by glyph), or where it has none its GPOS
// table's (set from the code points), scaled to the face's size but not rounded: a run
// adds the fractions up, so that small kerns are not all rounded away. A font that keeps
// both is read from its 'kern' table, as it always was.
int TFreeTypeFace::Kerning(TKernSide left, TKernSide right) const
{
    if (const std::optional<int> known = FKerning.Find(left.Index, right.Index))
        return *known;
    return KerningOfNewPair(left, right);
}

// Kept apart, so that a pair asked again costs the look-up alone.
[[gnu::noinline]] int TFreeTypeFace::KerningOfNewPair(TKernSide left, TKernSide right) const
{
    FT_Face face = FFace.get();
    int kerning = 0;
    if (!FT_HAS_KERNING(face)) {
        kerning = Gpos().Pair({Sanitize(left.CodePoint), left.Index}, {Sanitize(right.CodePoint), right.Index});
    } else {
        FT_Vector pair{0, 0};
        if (FT_Get_Kerning(face, left.Index, right.Index, FT_KERNING_UNFITTED, &pair) == 0)
            kerning = static_cast<int>(pair.x);
    }
    FKerning.Insert(left.Index, right.Index, kerning);
    return kerning;
}

const TGposKerning& TFreeTypeFace::Gpos() const
{
    if (!FGpos)
        FGpos = std::make_unique<TGposKerning>(FFace.get());
    return *FGpos;
}

}  // namespace torvane
