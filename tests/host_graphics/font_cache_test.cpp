// The memory of the face and glyph caches stays bounded however many sizes are asked for,
// and a canvas whose face was released draws on with a fresh one.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "torvane/host/graphics/font_engine.h"
#include "tests/host_graphics/canvas_fixture.h"

namespace torvane {

namespace {

TFont FontOfHeight(int height)
{
    TFont font;
    font.SetName("DejaVu Sans");
    font.SetHeight(height);
    return font;
}

// A caption's font height swept over a range of sizes, drawn at each size.
TEST(FontCache, SweepingTheHeightKeepsFewFacesAndBoundedGlyphs)
{
    TBitmap bitmap;
    bitmap.SetSize(40, 20);
    for (int height = 100; height <= 1000; height += 30) {
        bitmap.Canvas().Font() = FontOfHeight(-height);
        bitmap.Canvas().TextOut(0, 0, "kPa 100");
        const TFontCacheSize size = FontCacheSize();
        ASSERT_LE(size.Faces, 16u) << "at height " << height;
        // Older faces are trimmed to 32 MiB when a face is added; the newest one may grow.
        ASSERT_LE(size.GlyphBytes, (std::size_t{32} << 20) + MaxFaceGlyphBytes) << "at height " << height;
    }
}

// A large size (what a caption becomes at a device scale of 4), glyphs both from the
// Latin-1 table and beyond it: together they hold several times the face's share.
TEST(FontCache, OneFaceStartsItsGlyphsOverWhenTheyOutgrowItsShare)
{
    std::vector<char32_t> codePoints;
    for (char32_t c = U'A'; c <= U'z'; ++c)
        codePoints.push_back(c);
    for (char32_t c = U'\u0100'; c <= U'\u017F'; ++c)
        codePoints.push_back(c);
    TFontFace& face = ResolveFontFace(FontOfHeight(-1000));
    std::size_t rendered = 0;
    for (char32_t c : codePoints) {
        const TGlyph& glyph = face.Glyph(c);
        ASSERT_GT(glyph.Rows, 0) << "U+" << std::hex << static_cast<unsigned>(c);
        rendered += glyph.Mask.size();
        ASSERT_LE(face.GlyphBytes(), MaxFaceGlyphBytes) << "after U+" << std::hex << static_cast<unsigned>(c);
    }
    EXPECT_GT(rendered, 4 * MaxFaceGlyphBytes);  // the bound was really in play
}

TEST(FontCache, ACanvasDrawsTheSameTextAfterItsFaceWasReleased)
{
    TPictureCanvas before(60, 30), after(60, 30);
    before.Canvas.Font() = FontOfHeight(-17);
    after.Canvas.Font() = FontOfHeight(-17);
    before.Canvas.TextOut(2, 2, "Wg9");
    after.Canvas.TextOut(2, 2, "x");  // the canvas now holds the face
    after.Clear(kBackground);
    const auto released = ReleasedFontFaces();
    for (int height = 200; height < 240; ++height)
        ResolveFontFace(FontOfHeight(-height));
    ASSERT_GT(ReleasedFontFaces(), released);
    after.Canvas.TextOut(2, 2, "Wg9");
    EXPECT_EQ(after.Picture(), before.Picture());
}

}  // namespace

}  // namespace torvane
