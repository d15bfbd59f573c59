/*
 * Checks how run-length encoded bitmaps are decoded, down to the stored row bytes. A table case
 * holds raw codes and the expected palette indices; the test wraps the codes in a TBmpFile, loads
 * it, and compares rows packed by PackRow and then single pixels looked up through the palette.
 * Faulty codes, such as runs past the row end or data that stops early, are expected to load and
 * keep what was decoded. A last test shows that the declared image size ends the codes.
 */
#include <gtest/gtest.h>

#include "torvane/host/graphics/bitmap.h"
#include "tests/host_graphics/bmp_fixture.h"

namespace torvane {

namespace {

using TIndices = std::vector<std::vector<int>>;  // top row first

// Expected needs Height rows of Width indices, since the test indexes it without checks.
struct TRleCase {
    std::string Name;
    int BitCount;  // 8: RLE8, 4: RLE4
    int Width;
    int Height;
    TBytes Codes;
    TIndices Expected;
};

void PrintTo(const TRleCase& c, std::ostream* os) { *os << c.Name; }

// A row of palette indices as the scan line of a 4 or 8-bit bitmap, zero padded.
TBytes PackRow(const std::vector<int>& indices, int bitCount)
{
    // Rounds the bits up to whole 32-bit units: five pixels of 4 bits are 20 bits, and (20 + 31) /
    // 32 * 4 gives 4 bytes.
    const std::size_t stride = (indices.size() * bitCount + 31) / 32 * 4;
    TBytes row(stride, 0);
    for (std::size_t x = 0; x < indices.size(); ++x) {
        // At 4 bits the left pixel of a pair takes the high nibble, so {1, 2, 3} packs to 12 30.
        // The |= relies on the row starting at zero and on indices below 16.
        if (bitCount == 8)
            row[x] = static_cast<std::uint8_t>(indices[x]);
        else
            row[x / 2] |= static_cast<std::uint8_t>(indices[x] << ((x & 1) ? 0 : 4));
    }
    return row;
}

// clang-format off
const TRleCase kRleCases[] = {
    // Codes count rows from the bottom; the expected rows are listed top row first.
    {"Rle8Runs", 8, 4, 2, {0x03, 0x05, 0x00, 0x00, 0x04, 0x07, 0x00, 0x01}, {{7, 7, 7, 7}, {5, 5, 5, 0}}},
    {"Rle8OddLiteralIsPadded", 8, 4, 2, {0x00, 0x03, 1, 2, 3, 0xEE, 0x01, 0x09, 0x00, 0x01},
     {{0, 0, 0, 0}, {1, 2, 3, 9}}},
    {"Rle8EvenLiteral", 8, 4, 1, {0x00, 0x04, 1, 2, 3, 4, 0x00, 0x01}, {{1, 2, 3, 4}}},
    {"Rle8DeltaMovesRightAndUp", 8, 4, 2, {0x00, 0x02, 0x01, 0x01, 0x02, 0x09, 0x00, 0x01},
     {{0, 9, 9, 0}, {0, 0, 0, 0}}},
    {"Rle8EndOfLine", 8, 4, 4, {0x01, 0x04, 0x00, 0x00, 0x01, 0x06, 0x00, 0x00, 0x00, 0x00, 0x02, 0x08, 0x00, 0x01},
     {{8, 8, 0, 0}, {0, 0, 0, 0}, {6, 0, 0, 0}, {4, 0, 0, 0}}},
    {"Rle8EndOfBitmapLeavesTheRestAtZero", 8, 3, 2, {0x01, 0x04, 0x00, 0x01, 0x03, 0x06}, {{0, 0, 0}, {4, 0, 0}}},
    {"Rle8WithoutEndOfBitmapKeepsWhatWasWritten", 8, 3, 2, {0x02, 0x04, 0x00, 0x00, 0x01, 0x05},
     {{5, 0, 0}, {4, 4, 0}}},
    {"Rle8RunIsClippedAtTheRowEnd", 8, 3, 2, {0x05, 0x02, 0x00, 0x00, 0x01, 0x03, 0x00, 0x01},
     {{3, 0, 0}, {2, 2, 2}}},
    {"Rle8LiteralIsClippedAtTheRowEnd", 8, 2, 2, {0x00, 0x03, 1, 2, 3, 0x00, 0x00, 0x00, 0x01, 0x04},
     {{4, 0}, {1, 2}}},
    {"Rle8DeltaStopsAtTheRightEdge", 8, 3, 2, {0x00, 0x02, 0x0A, 0x00, 0x01, 0x05, 0x00, 0x00, 0x01, 0x06, 0x00, 0x01},
     {{6, 0, 0}, {0, 0, 0}}},
    {"Rle8DeltaBeyondTheTopEnds", 8, 2, 2, {0x01, 0x03, 0x00, 0x02, 0x00, 0x05, 0x01, 0x05}, {{0, 0}, {3, 0}}},
    {"Rle8LiteralRunningPastTheDataStops", 8, 3, 1, {0x01, 0x01, 0x00, 0x05, 0x01, 0x02}, {{1, 0, 0}}},
    {"Rle8DeltaCutOffStops", 8, 3, 1, {0x01, 0x01, 0x00, 0x02, 0x01}, {{1, 0, 0}}},
    {"Rle8MoreLinesThanRowsStop", 8, 1, 1, {0x01, 0x01, 0x00, 0x00, 0x01, 0x02, 0x00, 0x00}, {{1}}},
    {"Rle4RunAlternatesNibbles", 4, 5, 1, {0x05, 0x12, 0x00, 0x01}, {{1, 2, 1, 2, 1}}},
    {"Rle4LiteralNibbles", 4, 5, 2, {0x00, 0x03, 0x12, 0x30, 0x00, 0x00, 0x00, 0x05, 0x45, 0x67, 0x80, 0xEE, 0x00, 0x01},
     {{4, 5, 6, 7, 8}, {1, 2, 3, 0, 0}}},
    {"Rle4DeltaAndEndOfLine", 4, 4, 3, {0x02, 0xAB, 0x00, 0x02, 0x01, 0x01, 0x01, 0xC0, 0x00, 0x00, 0x04, 0xDE, 0x00, 0x01},
     {{13, 14, 13, 14}, {0, 0, 0, 12}, {10, 11, 0, 0}}},
    {"Rle4RunIsClippedAtTheRowEnd", 4, 3, 1, {0x07, 0x9F, 0x00, 0x01}, {{9, 15, 9}}},
};
// clang-format on

class BmpRleTest : public ::testing::TestWithParam<TRleCase> {};

// In Rle8DeltaMovesRightAndUp, 00 02 01 01 moves from the bottom left one pixel right and one row
// up, and 02 09 then writes index 9 at x 1 and 2 of the top row. Pixels that the codes skip are
// expected to be 0.
TEST_P(BmpRleTest, DecodesToTheFilesDepth)
{
    const TRleCase& c = GetParam();
    TBmpFile f;
    f.Width = c.Width;
    f.Height = c.Height;
    f.BitCount = static_cast<std::uint16_t>(c.BitCount);
    f.Compression = c.BitCount == 8 ? 1 : 2;
    // A full table of 256 or 16 entries, so any index of that depth has a colour.
    f.Palette = PaletteBytes(1 << c.BitCount);
    f.Pixels = c.Codes;
    TBitmap bitmap;
    LoadBytes(bitmap, f.Bytes());

    // A wrong size ends the test here, before the loops read rows or pixels that may not exist.
    ASSERT_EQ(bitmap.Width(), c.Width);
    ASSERT_EQ(bitmap.Height(), c.Height);
    EXPECT_EQ(bitmap.PixelFormat(), c.BitCount == 8 ? pf8bit : pf4bit);
    EXPECT_EQ(bitmap.Palette().size(), std::size_t{1} << c.BitCount);
    for (int y = 0; y < c.Height; ++y) {
        // Compares whole rows, so the padding bytes have to be zero too.
        EXPECT_EQ(ScanLineBytes(bitmap, y), PackRow(c.Expected[y], c.BitCount)) << "row " << y;
        for (int x = 0; x < c.Width; ++x)
            EXPECT_EQ(bitmap.PixelWord(x, y), PaletteWord(c.Expected[y][x])) << "pixel " << x << "," << y;
    }
}

INSTANTIATE_TEST_SUITE_P(Codes, BmpRleTest, ::testing::ValuesIn(kRleCases),
                         [](const auto& info) { return info.param.Name; });

// The declared image size bounds the codes: bytes after it are not read.
TEST(BmpRle, ImageSizeBoundsTheCodes)
{
    TBmpFile f;
    f.Width = 2;
    f.Height = 1;
    f.BitCount = 8;
    f.Compression = 1;
    f.Palette = PaletteBytes(256);
    // The two declared bytes cover just 01 03. If the codes were read on, 01 04 would set the
    // second pixel to 4.
    f.Pixels = {0x01, 0x03, 0x01, 0x04, 0x00, 0x01};
    f.ImageSize = 2;
    TBitmap bitmap;
    LoadBytes(bitmap, f.Bytes());
    EXPECT_EQ(ScanLineBytes(bitmap, 0), (TBytes{3, 0, 0, 0}));
}

}  // namespace

}  // namespace torvane
