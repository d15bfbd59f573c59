/*
 * Draws small bitmaps onto others, stretched or unscaled, and checks the 32-bit words that result.
 * Where position matters, Numbered gives the source pixels distinct words, and Columns and RowsOf
 * turn destination words back into source positions, with -1 for a pixel still zero. Where colour
 * matters, the tests write words, palette indices or colour bytes by hand and compare the words
 * drawn from them.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "tests/host_graphics/canvas_fixture.h"

namespace torvane {

namespace {

std::uint32_t Word(const TBitmap& b, int x, int y)
{
    std::uint32_t w;
    std::memcpy(&w, b.ScanLine(y) + 4 * x, 4);
    return w;
}

void SetWord(TBitmap& b, int x, int y, std::uint32_t w) { std::memcpy(b.ScanLine(y) + 4 * x, &w, 4); }

// A 32-bit bitmap whose pixel (x, y) is the word 0x00010000 * (y + 1) + x + 1.
TBitmap& Numbered(TBitmap& b, int w, int h)
{
    b.SetSize(w, h);
    // Both halves count from 1, so a pixel never drawn, still zero, differs from any numbered one.
    // The width must stay below 0x10000, or the column would carry into the row half.
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            SetWord(b, x, y, 0x00010000u * (y + 1) + x + 1);
    return b;
}

// The source column (or row) shown by each destination pixel, read back from the words.
std::vector<int> Columns(const TBitmap& b, int y)
{
    std::vector<int> out;
    for (int x = 0; x < b.Width(); ++x)
        out.push_back(static_cast<int>(Word(b, x, y) & 0xFFFFu) - 1);
    return out;
}
std::vector<int> RowsOf(const TBitmap& b, int x)
{
    std::vector<int> out;
    for (int y = 0; y < b.Height(); ++y)
        out.push_back(static_cast<int>(Word(b, x, y) >> 16) - 1);
    return out;
}

TEST(CanvasStretchDraw, EnlargingAndShrinkingSampleThePixelCentres)
{
    struct TCase {
        int Source, Dest;
        // Enlarging takes the source pixel under the destination pixel's centre, the lower one on
        // a tie: in 2 to 5, pixel 2 has its centre at 2.5 * 2 / 5 = 1.0 and shows 0. Shrinking
        // maps source centres to the destination and shows the first of each group: in 5 to 2,
        // source 2 also lands on 1.0 and stays in the first group, so the second starts at 3.
        std::vector<int> Map;
    };
    // clang-format off
    const TCase cases[] = {
        {2, 5, {0, 0, 0, 1, 1}},
        {5, 2, {0, 3}},
        {3, 3, {0, 1, 2}},
        {3, 7, {0, 0, 1, 1, 1, 2, 2}},
        {7, 3, {0, 2, 5}}, // groups {0,1} {2,3,4} {5,6}
        {1, 4, {0, 0, 0, 0}},
    };
    // clang-format on
    for (const TCase& c : cases) {
        TBitmap source;
        Numbered(source, c.Source, c.Source);
        TBitmap dest;
        dest.SetSize(c.Dest, c.Dest);
        dest.Canvas().StretchDraw(Rect(0, 0, c.Dest, c.Dest), source);
        EXPECT_EQ(Columns(dest, c.Dest - 1), c.Map) << c.Source << " -> " << c.Dest;
        EXPECT_EQ(RowsOf(dest, c.Dest - 1), c.Map) << c.Source << " -> " << c.Dest;
    }
}

TEST(CanvasStretchDraw, ReversedBoxMirrorsAndEmptyBoxDrawsNothing)
{
    TBitmap source;
    Numbered(source, 3, 1);
    TBitmap dest;
    dest.SetSize(4, 2);
    // Left 3 and right 0 still cover columns 0 to 2, filled in reverse; column 3 stays zero and
    // reads as -1.
    dest.Canvas().StretchDraw(Rect(3, 0, 0, 1), source);
    EXPECT_EQ(Columns(dest, 0), (std::vector<int>{2, 1, 0, -1}));
    dest.Canvas().StretchDraw(Rect(0, 1, 0, 2), source);
    dest.Canvas().StretchDraw(Rect(0, 1, 4, 1), source);
    EXPECT_EQ(Columns(dest, 1), (std::vector<int>{-1, -1, -1, -1}));
}

TEST(CanvasStretchDraw, CopyModesCombineWholeWordsAndKeepTheTopByteZero)
{
    struct TCase {
        TCopyMode Mode;
        std::uint32_t Expected;
    };
    // Against destination bytes of 0xF0, AND gives AA & F0 = A0, 55 & F0 = 50 and CC & F0 = C0; OR
    // gives FA, F5 and FC.
    const TCase cases[] = {{SRCCOPY, 0x00AA55CC}, {SRCAND, 0x00A050C0}, {SRCPAINT, 0x00FAF5FC}};
    for (const TCase& c : cases) {
        TBitmap source;
        source.SetSize(1, 1);
        SetWord(source, 0, 0, 0xFFAA55CC);  // a stray top byte in the source is ignored
        TBitmap dest;
        dest.SetSize(2, 1);
        SetWord(dest, 0, 0, 0x00F0F0F0);
        // The destination's own top byte must be cleared too, even by SRCPAINT, where a plain OR
        // would keep it.
        SetWord(dest, 1, 0, 0xFFF0F0F0);
        dest.Canvas().SetCopyMode(c.Mode);
        dest.Canvas().StretchDraw(Rect(0, 0, 2, 1), source);
        EXPECT_EQ(Word(dest, 0, 0), c.Expected) << std::hex << c.Mode;
        EXPECT_EQ(Word(dest, 1, 0), c.Expected) << std::hex << c.Mode;
    }
}

// A 16-bit source keeps its own words; drawing reads its colours through its masks.
TEST(CanvasStretchDraw, ASixteenBitSourceShowsItsColours)
{
    TBitmap source;
    source.SetSize(4, 1);
    const std::uint32_t words[] = {0xFF0000, 0x00FF00, 0x0000FF, 0x808080};
    for (int x = 0; x < 4; ++x)
        SetWord(source, x, 0, words[x]);
    source.SetPixelFormat(pf16bit);
    ASSERT_EQ(source.RowStride(), 8);
    EXPECT_EQ(source.ScanLine(0)[0] | (source.ScanLine(0)[1] << 8), 0x7C00);
    TBitmap dest;
    dest.SetSize(8, 1);
    dest.Canvas().StretchDraw(Rect(0, 0, 8, 1), source);
    // Source pixel k covers destination pixels 2k and 2k + 1; the second of each pair is read.
    EXPECT_EQ(Word(dest, 1, 0), 0xFF0000u);
    EXPECT_EQ(Word(dest, 3, 0), 0x00FF00u);
    EXPECT_EQ(Word(dest, 5, 0), 0x0000FFu);
    EXPECT_EQ(Word(dest, 7, 0), 0x848484u) << "5 bits widened: 16 becomes 16 << 3 | 16 >> 2";
    EXPECT_EQ(source.PixelFormat(), pf16bit) << "a source is never converted";
}

TEST(CanvasDraw, CopiesUnscaledWithTheCopyModeAndClips)
{
    TBitmap source;
    Numbered(source, 3, 2);
    TBitmap dest;
    dest.SetSize(4, 3);
    dest.Canvas().Draw(2, 1, source);
    EXPECT_EQ(Columns(dest, 1), (std::vector<int>{-1, -1, 0, 1}));
    EXPECT_EQ(RowsOf(dest, 3), (std::vector<int>{-1, 0, 1}));
    // Source pixel (2, 1) is the one that lands on the bitmap, at (0, 0).
    dest.Canvas().Draw(-2, -1, source);
    EXPECT_EQ(Word(dest, 0, 0), 0x00020003u);

    TBitmap white;
    white.SetSize(1, 1);
    SetWord(white, 0, 0, 0x00FFFFFF);
    dest.Canvas().SetCopyMode(SRCAND);
    dest.Canvas().Draw(3, 2, white);
    EXPECT_EQ(Word(dest, 3, 2), 0x00020002u);  // AND with white keeps the destination
}

TEST(CanvasDraw, DrawingABitmapOntoItselfReadsTheOriginal)
{
    TBitmap b;
    Numbered(b, 4, 1);
    // Copying in place from left to right would spread pixel 0 along the row and give 0, 0, 0, 0.
    b.Canvas().Draw(1, 0, b);
    EXPECT_EQ(Columns(b, 0), (std::vector<int>{0, 0, 1, 2}));
}

TEST(CanvasDraw, PalettedAnd24BitSourcesGoThroughTheirColours)
{
    TBitmap dest;
    dest.SetSize(4, 1);

    TBitmap indexed;
    indexed.SetPixelFormat(pf8bit);
    indexed.SetSize(3, 1);
    // Entries run blue, green, red and a fourth byte that is dropped: index 1 gives 0x00605040,
    // without the 0x77.
    indexed.SetPalette({{0x10, 0x20, 0x30, 0}, {0x40, 0x50, 0x60, 0x77}});
    indexed.ScanLine(0)[0] = 1;
    indexed.ScanLine(0)[1] = 0;
    indexed.ScanLine(0)[2] = 200;  // beyond the table: black
    // White beforehand, so that the black of an index past the table differs from a pixel left
    // undrawn.
    SetWord(dest, 2, 0, 0x00FFFFFF);
    dest.Canvas().Draw(0, 0, indexed);
    EXPECT_EQ(Word(dest, 0, 0), 0x00605040u);
    EXPECT_EQ(Word(dest, 1, 0), 0x00302010u);
    EXPECT_EQ(Word(dest, 2, 0), 0x00000000u);

    TBitmap mono;
    mono.SetPixelFormat(pf1bit);
    mono.SetSize(4, 1);
    mono.SetPalette({{0, 0, 0, 0}, {0xFF, 0xFF, 0xFF, 0}});
    mono.ScanLine(0)[0] = 0xA0;  // most significant bit is the leftmost pixel: 1 0 1 0
    dest.Canvas().Draw(0, 0, mono);
    // White's low half less 1 is 0xFFFE; black is zero and gives -1.
    EXPECT_EQ(Columns(dest, 0), (std::vector<int>{0xFFFE, -1, 0xFFFE, -1}));

    TBitmap rgb;
    rgb.SetPixelFormat(pf24bit);
    rgb.SetSize(1, 1);
    rgb.ScanLine(0)[0] = 0x11;  // blue
    rgb.ScanLine(0)[1] = 0x22;
    rgb.ScanLine(0)[2] = 0x33;  // red
    dest.Canvas().Draw(3, 0, rgb);
    EXPECT_EQ(Word(dest, 3, 0), 0x00332211u);
}

TEST(CanvasPixels, ReadAndWriteInCanvasCoordinates)
{
    TPictureCanvas p(3, 2);
    p.Canvas.SetPixel(1, 1, clBtnFace);
    EXPECT_EQ(p.Canvas.Pixel(1, 1), ColorToRGB(clBtnFace));
    EXPECT_EQ(p.Canvas.Pixel(0, 0), kBackground);
    EXPECT_EQ(p.Canvas.Pixel(3, 0), -1);
    EXPECT_EQ(p.Canvas.Pixel(0, -1), -1);
    p.Canvas.SetPixel(-1, 0, clBlack);  // outside: ignored
    EXPECT_EQ(p.Picture(), Rows({"...", ".?."}));
}

}  // namespace

}  // namespace torvane
