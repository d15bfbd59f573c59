/*
 * Draws text on a small white bitmap and checks it against glyph masks and metrics taken from the
 * font engine. The expected ink is laid out here independently of the canvas, so the tests hold
 * for whichever face the font resolves to. They cover the filled cell, the pen position
 * afterwards, measuring, font changes and the underline and strikeout lines.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "torvane/host/graphics/font_engine.h"
#include "tests/host_graphics/canvas_fixture.h"

namespace torvane {

namespace {

// This has to differ from the brush and background colours, or glyph pixels could not be told from
// the cell around them.
constexpr TColor kInk = clLime;

// A canvas with a lime font over the picture canvas's white bitmap.
struct TTextCanvas : TPictureCanvas {
    // The size 60 x 30 is repeated in the bounds of ExpectedInk and in the loops below, so they
    // must change together.
    TTextCanvas() : TPictureCanvas(60, 30) { Canvas.Font().SetColor(kInk); }
};

// Where the face's glyph masks put ink for text at (x, y): each mask pixel at the pen
// position plus the glyph's bearings, the baseline at y + Ascent; only the pixels on the
// 60 x 30 bitmap.
std::set<std::pair<int, int>> ExpectedInk(const TFont& font, int x, int y, const std::string& text)
{
    TFontFace& face = ResolveFontFace(font);
    std::set<std::pair<int, int>> ink;
    int pen = x;
    const int baseline = y + face.Metrics().Ascent;
    // The loop has no step of its own: NextCodePoint moves pos past the bytes it reads.
    for (std::size_t pos = 0; pos < text.size();) {
        const TGlyph& g = face.Glyph(NextCodePoint(text, pos));
        for (int row = 0; row < g.Rows; ++row)
            for (int col = 0; col < g.Width; ++col)
                if (g.Mask[static_cast<std::size_t>(row * g.Width + col)]) {
                    // Top counts rows up from the baseline: with the baseline at 16 and Top 9,
                    // mask row 0 lands on y = 7.
                    const int px = pen + g.Left + col, py = baseline - g.Top + row;
                    if (px >= 0 && px < 60 && py >= 0 && py < 30)
                        ink.insert({px, py});
                }
        pen += g.Advance;
    }
    return ink;
}

TEST(CanvasText, TextOutFillsTheCellAndDrawsTheGlyphsAtTheirBearings)
{
    TTextCanvas t;
    const int width = t.Canvas.TextWidth("-100.0");
    const int height = t.Canvas.TextHeight("-100.0");
    ASSERT_GT(width, 0);
    ASSERT_GT(height, 0);
    t.Canvas.TextOut(3, 4, "-100.0");
    const auto ink = ExpectedInk(t.Canvas.Font(), 3, 4, "-100.0");
    // Without this check, two empty sets would compare equal and the test would prove nothing.
    ASSERT_FALSE(ink.empty());
    EXPECT_EQ(t.PixelsOf(kInk), ink);
    for (int y = 0; y < 30; ++y)
        for (int x = 0; x < 60; ++x) {
            if (ink.count({x, y}))
                continue;
            const bool inCell = x >= 3 && x < 3 + width && y >= 4 && y < 4 + height;
            ASSERT_EQ(t.At(x, y), inCell ? kBrushColor : kBackground) << x << "," << y;
        }
    // The pen ends at the right edge of the cell and stays at its top, not on the baseline.
    EXPECT_EQ(t.Canvas.PenPos(), Point(3 + width, 4));
}

TEST(CanvasText, ClearBrushDrawsTheGlyphsOnly)
{
    TTextCanvas t;
    t.Canvas.Brush().SetStyle(bsClear);
    // Starting at x = -2 also checks that ink left of the bitmap is dropped while the rest is
    // drawn.
    t.Canvas.TextOut(-2, 1, "Hg8");
    EXPECT_EQ(t.PixelsOf(kBrushColor).size(), 0u);
    EXPECT_EQ(t.PixelsOf(kInk), ExpectedInk(t.Canvas.Font(), -2, 1, "Hg8"));
}

TEST(CanvasText, MeasuresAreAdvancesAndCellHeightAndZeroWhenEmpty)
{
    TTextCanvas t;
    TFontFace& face = ResolveFontFace(t.Canvas.Font());
    EXPECT_EQ(t.Canvas.TextWidth("ab"), face.Glyph(U'a').Advance + face.Glyph(U'b').Advance);
    EXPECT_EQ(t.Canvas.TextHeight("ab"), face.Metrics().Height);
    EXPECT_EQ(t.Canvas.TextHeight("."), face.Metrics().Height);
    EXPECT_EQ(t.Canvas.TextWidth(""), 0);
    EXPECT_EQ(t.Canvas.TextHeight(""), 0);
    t.Canvas.MoveTo(1, 1);
    // Empty text paints nothing but still moves the pen, which was put at (1, 1) first so that the
    // move shows.
    t.Canvas.TextOut(7, 9, "");
    EXPECT_EQ(t.Canvas.PenPos(), Point(7, 9));
    EXPECT_EQ(t.PixelsOf(kBackground).size(), 60u * 30u);
}

TEST(CanvasText, FontChangesTakeEffectOnTheNextText)
{
    TTextCanvas t;
    // Measuring before the change makes the canvas use a face for the old height, which the next
    // measurement must not reuse.
    const int small = t.Canvas.TextWidth("-100.0");
    t.Canvas.Font().SetHeight(-24);
    EXPECT_GT(t.Canvas.TextWidth("-100.0"), small);
    EXPECT_EQ(t.Canvas.TextHeight("x"), ResolveFontFace(t.Canvas.Font()).Metrics().Height);
}

TEST(CanvasText, UnderlineAndStrikeOutRunUnderTheWholeText)
{
    TTextCanvas t;
    t.Canvas.Brush().SetStyle(bsClear);
    t.Canvas.Font().SetStyle({fsUnderline, fsStrikeOut});
    t.Canvas.TextOut(2, 2, "ii ii");
    const TFontMetrics& m = ResolveFontFace(t.Canvas.Font()).Metrics();
    const int width = t.Canvas.TextWidth("ii ii");
    const int baseline = 2 + m.Ascent;
    // The text includes a space, so the lines must also cross the gap between words.
    // UnderlinePosition counts down from the baseline, StrikeoutPosition up.
    for (int x = 2; x < 2 + width; ++x) {
        EXPECT_EQ(t.At(x, baseline + m.UnderlinePosition), kInk) << x;
        EXPECT_EQ(t.At(x, baseline - m.StrikeoutPosition), kInk) << x;
    }
    EXPECT_EQ(t.At(2 + width, baseline + m.UnderlinePosition), kBackground);
}

}  // namespace

}  // namespace torvane
