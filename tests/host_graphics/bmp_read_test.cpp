/*
 * Loads BMP files built in memory and compares the resulting bitmaps with expected colours and raw
 * scan lines. ReadCases pairs each file description with everything the bitmap should hold, and
 * one parameterised test writes the file, loads it through LoadBytes and checks it field by field.
 * Two further tests need no table of colours: one loads the same image behind info headers of
 * different sizes, the other stores one image in both row orders and compares the two bitmaps.
 */
#include <gtest/gtest.h>

#include "torvane/host/graphics/bitmap.h"
#include "tests/host_graphics/bmp_fixture.h"

namespace torvane {

namespace {

using TWords = std::vector<std::vector<std::uint32_t>>;  // top row first

// One file and what it should load as. Words holds the colours PixelWord returns, as $00RRGGBB,
// while Lines holds the stored bytes, padding included, so a case can show where the two differ.
// Masks is compared in every case, so cases of other depths also expect the 5-5-5 default.
struct TReadCase {
    std::string Name;
    TBmpFile File;
    TPixelFormat Format;
    std::vector<TRGBQuad> Palette;
    TWords Words;
    std::vector<TBytes> Lines;  // scan lines, top row first
    TColorMasks Masks = kMasks555;
};

void PrintTo(const TReadCase& c, std::ostream* os) { *os << c.Name; }

std::vector<TRGBQuad> Entries(int count)
{
    std::vector<TRGBQuad> entries;
    for (int i = 0; i < count; ++i)
        entries.push_back(PaletteEntry(i));
    return entries;
}

std::vector<TReadCase> ReadCases()
{
    const std::uint32_t p0 = PaletteWord(0), p1 = PaletteWord(1), p2 = PaletteWord(2);
    std::vector<TReadCase> cases;
    {
        // Bits beyond the width and the padding bytes stay as the file has them.
        TBmpFile f;
        f.Width = 10;
        f.Height = 2;
        f.BitCount = 1;
        f.ColorsUsed = 2;
        f.Palette = {0x10, 0x20, 0x30, 0x00, 0xF0, 0xE0, 0xD0, 0x7F};
        // Ten pixels need two bytes, padded to four. The row stored first is the bottom one: 0xAA
        // and the top two bits of 0xBF alternate between entries 1 and 0, and the other six bits
        // of 0xBF are beyond the width.
        f.Pixels = {0xAA, 0xBF, 0x12, 0x34, /* top row: */ 0xF0, 0x00, 0x00, 0x00};
        const std::uint32_t a = 0x302010, b = 0xD0E0F0;
        cases.push_back({"OneBitBottomUp",
                         f,
                         pf1bit,
                         {{0x10, 0x20, 0x30, 0}, {0xF0, 0xE0, 0xD0, 0x7F}},
                         {{b, b, b, b, a, a, a, a, a, a}, {b, a, b, a, b, a, b, a, b, a}},
                         {{0xF0, 0, 0, 0}, {0xAA, 0xBF, 0x12, 0x34}}});
    }
    {
        // Three colours used: indices 5 and 15 lie beyond the table and read as black.
        TBmpFile f;
        f.Width = 3;
        // A negative height means that the top row is stored first, so the expected lines follow
        // the order of the file.
        f.Height = -2;
        f.BitCount = 4;
        f.ColorsUsed = 3;
        f.Palette = PaletteBytes(3);
        f.Pixels = {0x01, 0x20, 0, 0, /* second row: */ 0x5F, 0x10, 0, 0};
        cases.push_back({"FourBitTopDownShortPalette",
                         f,
                         pf4bit,
                         Entries(3),
                         {{p0, p1, p2}, {0, 0, p1}},
                         {{0x01, 0x20, 0, 0}, {0x5F, 0x10, 0, 0}}});
    }
    {
        TBmpFile f;
        f.Width = 5;
        f.Height = 3;
        f.BitCount = 8;
        // ColorsUsed stays 0, which stands for the full table of 2^8 entries.
        f.Palette = PaletteBytes(256);
        // Five pixels are padded to eight bytes. The 9s after the first stored row are padding
        // that must turn up again in the bottom scan line.
        f.Pixels = {0, 1, 2, 3, 4, 9, 9, 9, /**/ 5, 6, 7, 8, 9, 0, 0, 0, /**/ 255, 254, 0, 1, 2, 0, 0, 0};
        const auto p = PaletteWord;
        // clang-format off
        cases.push_back({"EightBitBottomUp", f, pf8bit, Entries(256),
                         {{p(255), p(254), p(0), p(1), p(2)}, {p(5), p(6), p(7), p(8), p(9)},
                          {p(0), p(1), p(2), p(3), p(4)}},
                         {{255, 254, 0, 1, 2, 0, 0, 0}, {5, 6, 7, 8, 9, 0, 0, 0}, {0, 1, 2, 3, 4, 9, 9, 9}}});
        // clang-format on
    }
    {
        TBmpFile f;
        f.Width = 2;
        f.Height = 2;
        // Six bytes of colour are padded to eight per row. Colours are stored blue first, so 0x10,
        // 0x20, 0x30 reads as 0x302010.
        f.Pixels = {0x01, 0x02, 0x03, 0x04, 0x05, 0x06, 0xEE, 0xEE, /**/ 0x10, 0x20, 0x30, 0x40, 0x50, 0x60, 0, 0};
        cases.push_back(
            {"TwentyFourBitBottomUp",
             f,
             pf24bit,
             {},
             {{0x302010, 0x605040}, {0x030201, 0x060504}},
             {{0x10, 0x20, 0x30, 0x40, 0x50, 0x60, 0, 0}, {0x01, 0x02, 0x03, 0x04, 0x05, 0x06, 0xEE, 0xEE}}});
    }
    {
        TBmpFile f;
        f.Width = 2;
        f.Height = 1;
        f.BitCount = 32;
        // The fourth bytes, 0x80 and 0xFF, stay in the scan line but are absent from the expected
        // colours.
        f.Pixels = {1, 2, 3, 0x80, 4, 5, 6, 0xFF};
        cases.push_back(
            {"ThirtyTwoBitKeepsFourthByte", f, pf32bit, {}, {{0x030201, 0x060504}}, {{1, 2, 3, 0x80, 4, 5, 6, 0xFF}}});
    }
    {
        // x555 keeps its words (and the padding); 5-bit v reads as v<<3 | v>>2.
        TBmpFile f;
        f.Width = 3;
        f.Height = 1;
        f.BitCount = 16;
        // The third word is 0x0201: green is 16, which gives 128 + 4 = 0x84, and blue is 1, which
        // gives 0x08, so the pixel reads as 0x008408.
        f.Pixels = {0xFF, 0x7F, 0x00, 0x7C, 0x01, 0x02, 0xAB, 0xCD};
        cases.push_back({"SixteenBitRgb555",
                         f,
                         pf16bit,
                         {},
                         {{0xFFFFFF, 0xFF0000, 0x008408}},
                         {{0xFF, 0x7F, 0x00, 0x7C, 0x01, 0x02, 0xAB, 0xCD}}});
    }
    {
        TBmpFile f;
        f.Width = 3;
        f.Height = 1;
        f.BitCount = 16;
        // Compression 3 says that the masks in the file, not the 5-5-5 default, define the colour
        // fields.
        f.Compression = 3;
        f.Masks = {0xF800, 0x07E0, 0x001F};
        // Green has six bits here and reads as v<<2 | v>>4. The word 0x0020 is green 1 and gives
        // 0x04; under 5-5-5 the same word would give 0x08. The word 0x8000 is red 16 and gives
        // 0x84.
        f.Pixels = {0xE0, 0x07, 0x20, 0x00, 0x00, 0x80, 0, 0};
        cases.push_back({"SixteenBitFields565",
                         f,
                         pf16bit,
                         {},
                         {{0x00FF00, 0x000400, 0x840000}},
                         {{0xE0, 0x07, 0x20, 0x00, 0x00, 0x80, 0, 0}},
                         {0xF800, 0x07E0, 0x001F}});
    }
    {
        // Widths 1, 3 and 2: every field repeats its bits down to the eighth.
        TBmpFile f;
        f.HeaderSize = 56;
        f.Width = 1;
        f.Height = 1;
        f.BitCount = 16;
        f.Compression = 3;
        f.Masks = {0x8000, 0x7000, 0x0003};
        // The word is 0xD002. Red is the single bit 1 and fills to 0xFF, green is 101 and repeats
        // as 10110110 = 0xB6, and blue is 10 and repeats as 10101010 = 0xAA.
        f.Pixels = {0x02, 0xD0, 0, 0};
        cases.push_back(
            {"SixteenBitNarrowFields", f, pf16bit, {}, {{0xFFB6AA}}, {{0x02, 0xD0, 0, 0}}, {0x8000, 0x7000, 0x0003}});
    }
    {
        // Fields wider than 8 bits keep their top 8; the alpha mask is ignored.
        TBmpFile f;
        f.HeaderSize = 124;
        f.Width = 1;
        f.Height = -1;
        f.BitCount = 32;
        f.Compression = 3;
        f.Masks = {0x3FF00000, 0x000FFC00, 0x000003FF};
        f.AlphaMask = 0xC0000000;
        // The value is 0xFFF80001: red is 0x3FF and keeps 0xFF, green is 0x200 and keeps 0x80,
        // blue is 1 and drops to 0. Unlike the 16-bit cases, the scan line is expected in plain
        // blue, green, red order with a zero fourth byte, and the bitmap's masks stay at the
        // default.
        f.Pixels = {0x01, 0x00, 0xF8, 0xFF};
        cases.push_back({"ThirtyTwoBitTenBitFieldsV5", f, pf32bit, {}, {{0xFF8000}}, {{0x00, 0x80, 0xFF, 0x00}}});
    }
    {
        // Core headers hold 3-byte colour entries and 16-bit sizes.
        TBmpFile f;
        f.HeaderSize = 12;
        f.Width = 3;
        f.Height = 1;
        f.BitCount = 1;
        f.Palette = {0x10, 0x20, 0x30, 0x40, 0x50, 0x60};
        // The top three bits of 0xA0 are 101, so the pixels are entries 1, 0 and 1. The expected
        // entries gain a zero reserved byte that the file does not store.
        f.Pixels = {0xA0, 0, 0, 0};
        cases.push_back({"CoreHeaderOneBit",
                         f,
                         pf1bit,
                         {{0x10, 0x20, 0x30, 0}, {0x40, 0x50, 0x60, 0}},
                         {{0x605040, 0x302010, 0x605040}},
                         {{0xA0, 0, 0, 0}}});
    }
    {
        TBmpFile f;
        f.HeaderSize = 12;
        f.Width = 1;
        f.Height = 2;
        // Each three-byte pixel is padded to a row of four. The second stored row is the top one.
        f.Pixels = {1, 2, 3, 0, 4, 5, 6, 0};
        cases.push_back(
            {"CoreHeaderTwentyFourBit", f, pf24bit, {}, {{0x060504}, {0x030201}}, {{4, 5, 6, 0}, {1, 2, 3, 0}}});
    }
    {
        // The optional colour table of a 24-bit file is skipped.
        TBmpFile f;
        f.ColorsUsed = 2;
        f.Palette = PaletteBytes(2);
        // These bytes come after eight bytes of table. A reader that took the pixels to start
        // right after the header would see the first table entry instead.
        f.Pixels = {7, 8, 9, 0};
        cases.push_back({"TwentyFourBitSkipsColourTable", f, pf24bit, {}, {{0x090807}}, {{7, 8, 9, 0}}});
    }
    {
        // A gap between the colour table and the pixels.
        TBmpFile f;
        f.BitCount = 8;
        f.ColorsUsed = 2;
        f.Palette = PaletteBytes(2);
        // The headers and the two entries end at 54 + 8 = 62, so 138 zero bytes lie before the
        // pixels. Reading from 62 would give index 0 instead of 1.
        f.OffBits = 200;
        f.Pixels = {1, 0, 0, 0};
        cases.push_back({"PixelsAfterAGap", f, pf8bit, Entries(2), {{p1}}, {{1, 0, 0, 0}}});
    }
    {
        // More colours declared than the depth allows: the count is clamped to 2^bpp.
        TBmpFile f;
        f.BitCount = 1;
        // The file stores just two entries; a table of 300 would need 1200 bytes and run past its
        // end.
        f.ColorsUsed = 300;
        f.Palette = PaletteBytes(2);
        f.Pixels = {0x80, 0, 0, 0};
        cases.push_back({"ColoursUsedClamped", f, pf1bit, Entries(2), {{p1}}, {{0x80, 0, 0, 0}}});
    }
    return cases;
}

class BmpReadTest : public ::testing::TestWithParam<TReadCase> {};

TEST_P(BmpReadTest, ReadsPixelsAndScanLines)
{
    const TReadCase& c = GetParam();
    TBitmap bitmap;
    LoadBytes(bitmap, c.File.Bytes());

    // The size checks must stop the test on failure, because the loops below index Words and Lines
    // by the bitmap's own size.
    ASSERT_EQ(bitmap.Width(), static_cast<int>(c.Words[0].size()));
    ASSERT_EQ(bitmap.Height(), static_cast<int>(c.Words.size()));
    // Compared by name so that a failure prints the format in words.
    EXPECT_EQ(PixelFormatName(bitmap.PixelFormat()), PixelFormatName(c.Format));
    EXPECT_EQ(bitmap.Palette(), c.Palette);
    EXPECT_EQ(bitmap.Masks(), c.Masks);
    for (int y = 0; y < bitmap.Height(); ++y) {
        EXPECT_EQ(ScanLineBytes(bitmap, y), c.Lines[y]) << "row " << y;
        for (int x = 0; x < bitmap.Width(); ++x)
            EXPECT_EQ(bitmap.PixelWord(x, y), c.Words[y][x]) << "pixel " << x << "," << y;
    }
}

INSTANTIATE_TEST_SUITE_P(Formats, BmpReadTest, ::testing::ValuesIn(ReadCases()),
                         [](const auto& info) { return info.param.Name; });

TEST(BmpHeaderKinds, EveryInfoHeaderSizeReadsTheSameImage)
{
    // The sizes above 40 add fields that stay zero here, as Compression is 0 and there are no
    // masks. The reader must still skip the whole header to find the colour table, or the palette
    // and pixels would shift.
    for (const std::uint32_t size : {40u, 52u, 56u, 64u, 108u, 124u}) {
        for (const std::uint16_t bits : {std::uint16_t{8}, std::uint16_t{24}}) {
            TBmpFile f;
            f.HeaderSize = size;
            f.Width = 2;
            f.Height = 2;
            f.BitCount = bits;
            f.ColorsUsed = bits == 8 ? 4 : 0;
            f.Palette = bits == 8 ? PaletteBytes(4) : TBytes{};
            f.Pixels =
                bits == 8 ? TBytes{1, 2, 0, 0, 3, 0, 0, 0} : TBytes{1, 2, 3, 4, 5, 6, 0, 0, 7, 8, 9, 10, 11, 12, 0, 0};
            TBitmap bitmap;
            LoadBytes(bitmap, f.Bytes());
            SCOPED_TRACE("header " + std::to_string(size) + ", " + std::to_string(bits) + " bits");
            EXPECT_EQ(bitmap.PixelFormat(), bits == 8 ? pf8bit : pf24bit);
            EXPECT_EQ(bitmap.Palette().size(), bits == 8 ? 4u : 0u);
            // The image has two rows, so half the pixel data is one padded row: 4 bytes at 8 bits,
            // 8 bytes at 24 bits. The second half is the top row because the height is positive.
            const std::size_t stride = f.Pixels.size() / 2;
            EXPECT_EQ(ScanLineBytes(bitmap, 0), TBytes(f.Pixels.begin() + stride, f.Pixels.end()));
            EXPECT_EQ(ScanLineBytes(bitmap, 1), TBytes(f.Pixels.begin(), f.Pixels.begin() + stride));
        }
    }
}

// The same image stored bottom-up and top-down loads to the same bitmap.
TEST(BmpRowOrder, TopDownAndBottomUpGiveTheSameBitmap)
{
    struct TDepth {
        std::uint16_t Bits;
        std::uint32_t Compression;
        std::vector<std::uint32_t> Masks;
    };
    const TDepth depths[] = {{1, 0, {}},
                             {4, 0, {}},
                             {8, 0, {}},
                             {16, 0, {}},
                             {24, 0, {}},
                             {32, 0, {}},
                             {16, 3, {0xF800, 0x07E0, 0x001F}},
                             {32, 3, {0xFF0000, 0xFF00, 0xFF}}};
    for (const TDepth& depth : depths) {
        TBmpFile bottomUp;
        bottomUp.Width = 7;
        bottomUp.Height = 3;
        bottomUp.BitCount = depth.Bits;
        bottomUp.Compression = depth.Compression;
        bottomUp.Masks = depth.Masks;
        if (depth.Bits <= 8)
            bottomUp.Palette = PaletteBytes(1 << depth.Bits);
        // Rounds the row up to whole 32-bit words: 7 pixels of 24 bits are 168 bits, (168 + 31) /
        // 32 = 6 words, or 24 bytes.
        const std::size_t stride = (7 * depth.Bits + 31) / 32 * 4;
        // Because 29 is odd, the byte values repeat only after 256 steps, and the largest image
        // here has 84 bytes. No two rows are alike, so a swapped row shows, and the padding is
        // filled as well.
        for (std::size_t i = 0; i < stride * 3; ++i)
            bottomUp.Pixels.push_back(static_cast<std::uint8_t>(i * 29 + 5));
        TBmpFile topDown = bottomUp;
        topDown.Height = -3;
        topDown.Pixels.clear();
        // Copies whole rows, padding included, from last to first, which is the order a negative
        // height announces.
        for (int row = 2; row >= 0; --row)
            topDown.Pixels.insert(topDown.Pixels.end(), bottomUp.Pixels.begin() + row * stride,
                                  bottomUp.Pixels.begin() + (row + 1) * stride);

        TBitmap a, b;
        LoadBytes(a, bottomUp.Bytes());
        LoadBytes(b, topDown.Bytes());
        SCOPED_TRACE(std::to_string(depth.Bits) + " bits, compression " + std::to_string(depth.Compression));
        // The snapshots cover size, format, palette, masks and every row with its padding, so a
        // difference in any of them fails.
        EXPECT_EQ(TBitmapSnapshot(a), TBitmapSnapshot(b));
        // Equal snapshots could both be wrong, so one row is also checked against the file. The
        // 32-bit image with masks is left out because its pixels are rewritten on loading, as
        // ThirtyTwoBitTenBitFieldsV5 shows, and the filler in its fourth bytes need not survive.
        if (depth.Bits == 16 || depth.Compression == 0) {  // the file's bytes, top row first
            EXPECT_EQ(ScanLineBytes(a, 0), TBytes(topDown.Pixels.begin(), topDown.Pixels.begin() + stride));
        }
    }
}

}  // namespace

}  // namespace torvane
