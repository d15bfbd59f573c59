/*
 * Checks the font engine without a canvas: glyph masks against the baseline and cell, text widths
 * against advances, the addresses of cached glyphs, synthesised bold and italic, and the errors
 * for unreadable files. Faces come from the resolver, except in the synthesis tests, which open
 * one font file directly. Expectations are relations between glyphs and metrics rather than fixed
 * pixel counts, because the default font name may resolve to different faces.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <numeric>

#include "torvane/host/graphics/font_engine.h"
#include "torvane/host/graphics/font_file.h"
#include "torvane/host/graphics/sysutils.h"

namespace torvane {

namespace {
TFont MakeFont(int height, TFontStyles style = {})
{
    TFont font;  // "MS Sans Serif", whatever stands in for it
    font.SetHeight(height);
    font.SetStyle(style);
    return font;
}

// Adding up the bytes counts the pixels because a mask holds just 0 and 1, which
// MasksAreWellFormed checks.
int InkCount(const TGlyph& g) { return std::accumulate(g.Mask.begin(), g.Mask.end(), 0); }

// The lowest inked row, in rows above the baseline (0: the row just above it).
int LowestInkRowAboveBaseline(const TGlyph& g)
{
    // Rows are stored top down, so the search starts at the last one. With Top 9, row 8 gives 0,
    // just above the baseline, and row 11 gives -3, below it.
    for (int r = g.Rows - 1; r >= 0; --r)
        for (int c = 0; c < g.Width; ++c)
            if (g.Mask[r * g.Width + c])
                return g.Top - 1 - r;
    // This value stands for a glyph without ink and lies far from any real row at these sizes.
    return -1000;
}

TEST(FontGlyphTest, MasksAreWellFormed)
{
    TFontFace& face = ResolveFontFace(MakeFont(-13));
    for (char32_t cp : {U'A', U'g', U'-', U'.', U'8', U'\u00E9', U'\u20AC'}) {
        const TGlyph& g = face.Glyph(cp);
        // Rows are packed without padding, which the index row * Width + column relies on
        // throughout.
        ASSERT_EQ(g.Mask.size(), static_cast<std::size_t>(g.Width) * g.Rows) << static_cast<int>(cp);
        EXPECT_TRUE(std::all_of(g.Mask.begin(), g.Mask.end(), [](std::uint8_t b) { return b <= 1; }));
        EXPECT_GT(InkCount(g), 0) << static_cast<int>(cp);
        EXPECT_GT(g.Advance, 0) << static_cast<int>(cp);
    }
}

TEST(FontGlyphTest, MinusHasInkBetweenBaselineAndAscent)
{
    TFontFace& face = ResolveFontFace(MakeFont(-11));
    const TGlyph& minus = face.Glyph(U'-');
    EXPECT_GT(InkCount(minus), 0);
    // Above 0 means at least one blank row between the stroke and the baseline.
    EXPECT_GT(LowestInkRowAboveBaseline(minus), 0);
    EXPECT_LE(minus.Top, face.Metrics().Ascent);
}

TEST(FontGlyphTest, PeriodSitsOnTheBaseline)
{
    for (int height : {-11, -13, -24}) {
        const TGlyph& period = ResolveFontFace(MakeFont(height)).Glyph(U'.');
        EXPECT_GT(InkCount(period), 0) << height;
        EXPECT_EQ(LowestInkRowAboveBaseline(period), 0) << height;
    }
}

TEST(FontGlyphTest, DescenderReachesBelowTheBaselineWithinTheCell)
{
    TFontFace& face = ResolveFontFace(MakeFont(-13));
    const TGlyph& g = face.Glyph(U'g');
    EXPECT_LT(LowestInkRowAboveBaseline(g), 0);
    // Rows - Top is the number of rows below the baseline: 12 rows with Top 9 leave 3, which must
    // fit in the descent.
    EXPECT_LE(g.Rows - g.Top, face.Metrics().Descent);
}

TEST(FontGlyphTest, SpaceAdvancesWithoutInk)
{
    const TGlyph& space = ResolveFontFace(MakeFont(-13)).Glyph(U' ');
    EXPECT_EQ(InkCount(space), 0);
    EXPECT_GT(space.Advance, 0);
}

TEST(FontTextWidthTest, IsTheSumOfTheAdvances)
{
    TFontFace& face = ResolveFontFace(MakeFont(-13));
    EXPECT_EQ(face.TextWidth(""), 0);
    EXPECT_EQ(face.TextWidth("ab"), face.Glyph(U'a').Advance + face.Glyph(U'b').Advance);
    // The sum works in any order of characters because no kerning is applied between neighbours.
    EXPECT_EQ(face.TextWidth("-100.0"),
              face.TextWidth("-") + 3 * face.TextWidth("0") + face.TextWidth("1") + face.TextWidth("."));
    // Three bytes of UTF-8 form one code point, so they count as a single advance.
    EXPECT_EQ(face.TextWidth("\xE2\x82\xAC"), face.Glyph(U'\u20AC').Advance);
}

TEST(FontTextWidthTest, InvalidBytesMeasureAsReplacementCharacters)
{
    TFontFace& face = ResolveFontFace(MakeFont(-13));
    const int replacement = face.Glyph(0xFFFD).Advance;
    EXPECT_EQ(face.TextWidth("\xFF"), replacement);
    // 0xC3 opens a two-byte sequence that the end of the text cuts short, which gives one
    // replacement character.
    EXPECT_EQ(face.TextWidth("a\xC3"), face.Glyph(U'a').Advance + replacement);
    // Comparing addresses shows that a value past the last code point, or a surrogate, shares the
    // replacement's cache entry instead of getting its own.
    EXPECT_EQ(&face.Glyph(0x110000), &face.Glyph(0xFFFD));
    EXPECT_EQ(&face.Glyph(0xD800), &face.Glyph(0xFFFD));
}

TEST(FontTextWidthTest, BoldIsAtLeastAsWideAsRegular)
{
    TFontFace& regular = ResolveFontFace(MakeFont(-11));
    TFontFace& bold = ResolveFontFace(MakeFont(-11, {fsBold}));
    for (const char* text : {"0", "i", "-100.0", "Mg Wy"})
        EXPECT_GE(bold.TextWidth(text), regular.TextWidth(text)) << text;
    // Short texts may come out equally wide in both weights after rounding, but over this longer
    // one bold must be strictly wider.
    EXPECT_GT(bold.TextWidth("Mg Wy"), regular.TextWidth("Mg Wy"));
}

TEST(FontGlyphCacheTest, GlyphsStayPutWhileTheCacheGrows)
{
    TFontFace& face = ResolveFontFace(MakeFont(-12));
    // One glyph is from the Latin-1 range and one from far beyond it; the 512 glyphs loaded next
    // must move neither, since callers hold references to them.
    const TGlyph* latin = &face.Glyph(U'A');
    const TGlyph* beyond = &face.Glyph(U'\u4E00');
    for (char32_t cp = 0x100; cp < 0x300; ++cp)
        face.Glyph(cp);
    EXPECT_EQ(&face.Glyph(U'A'), latin);
    EXPECT_EQ(&face.Glyph(U'\u4E00'), beyond);
}

// Synthesised styles, on the regular face opened directly so that they are always taken.
class SynthesisTest : public testing::Test {
protected:
    static std::unique_ptr<TFontFace> Open(bool bold, bool italic)
    {
        // Each call returns a separate face owned by the caller, and it has to outlive the glyph
        // references taken from it.
        return OpenFontFile(MatchedFontFile("DejaVu Sans"), {13, bold, italic});
    }
};

TEST_F(SynthesisTest, BoldIsTheGlyphDrawnTwiceOnePixelApart)
{
    auto regular = Open(false, false);
    auto bold = Open(true, false);
    for (char32_t cp : {U'A', U'l', U'.', U' '}) {
        const TGlyph& r = regular->Glyph(cp);
        const TGlyph& b = bold->Glyph(cp);
        // The extra pixel is added to the advance of the space too, although it has no ink to
        // thicken.
        EXPECT_EQ(b.Advance, r.Advance + 1);
        if (r.Width == 0)
            continue;
        ASSERT_EQ(b.Width, r.Width + 1);
        ASSERT_EQ(b.Rows, r.Rows);
        EXPECT_EQ(b.Left, r.Left);
        EXPECT_EQ(b.Top, r.Top);
        for (int row = 0; row < r.Rows; ++row)
            for (int col = 0; col < b.Width; ++col) {
                // The column test keeps the extra last column from reading into the next row. A
                // regular row 1 0 0 becomes 1 1 0 0 in bold.
                const bool here = col < r.Width && r.Mask[row * r.Width + col];
                const bool left = col > 0 && r.Mask[row * r.Width + col - 1];
                EXPECT_EQ(b.Mask[row * b.Width + col], here || left ? 1 : 0);
            }
    }
}

// The leftmost ink column of a row, relative to the pen.
int LeftInk(const TGlyph& g, int row)
{
    // The bearing is included so that rows are compared where they land on the bitmap, not by
    // their place in the mask.
    for (int c = 0; c < g.Width; ++c)
        if (g.Mask[row * g.Width + c])
            return g.Left + c;
    return -1000;
}

TEST_F(SynthesisTest, ItalicLeansTheStemToTheRight)
{
    auto regular = Open(false, false);
    auto italic = Open(false, true);
    const TGlyph& r = regular->Glyph(U'l');
    const TGlyph& i = italic->Glyph(U'l');
    // The upright stem starts in the same column at top and bottom, so any offset in the italic
    // comes from the slant.
    EXPECT_EQ(LeftInk(r, 0), LeftInk(r, r.Rows - 1));
    EXPECT_GE(LeftInk(i, 0) - LeftInk(i, i.Rows - 1), 1);
    EXPECT_EQ(i.Advance, r.Advance);
}
TEST(FontFileTest, UnreadableFileRaises)
{
    EXPECT_THROW(OpenFontFile(TORVANE_SOURCE_DIR "/no-such-font.ttf", {}), Exception);
    // This file exists but is not a font, so it covers failure in parsing, while the line above
    // covers failure in opening.
    EXPECT_THROW(OpenFontFile(TORVANE_SOURCE_DIR "/CMakeLists.txt", {}), Exception);
}
}  // namespace

}  // namespace torvane
