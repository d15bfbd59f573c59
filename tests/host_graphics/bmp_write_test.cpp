/*
 * Checks what TBitmap::SaveToFile writes and when it refuses. The round-trip tests save a bitmap,
 * load the file into a second one and compare snapshots, while others also read the file's bytes
 * at fixed header offsets. The BmpWriteFailure fixture works in a directory of its own and lists
 * it after a save, so that leftover temporary files show up, and a reload shows whether an
 * existing file was kept or replaced.
 */
#include <filesystem>

#include <gtest/gtest.h>

#include "torvane/host/graphics/bitmap.h"
#include "torvane/host/graphics/sysutils.h"
#include "tests/host_graphics/bmp_fixture.h"

namespace torvane {

namespace {

// Every byte of every row, padding included, gets a different value.
void FillPattern(TBitmap& bitmap)
{
    // The cast wraps the sum modulo 256. The pattern ignores how many colours exist, so pixels may
    // hold indices past the end of a short palette, and these have to survive a save too.
    for (int y = 0; y < bitmap.Height(); ++y)
        for (int i = 0; i < bitmap.RowStride(); ++i)
            bitmap.ScanLine(y)[i] = static_cast<std::uint8_t>(y * 71 + i * 13 + 1);
}

// The pattern goes in last because it runs over the row stride, which depends on format and size.
// paletteEntries has no effect above 8 bits.
void MakeBitmap(TBitmap& bitmap, TPixelFormat format, int width, int height, int paletteEntries)
{
    bitmap.SetPixelFormat(format);
    bitmap.SetSize(width, height);
    if (PixelFormatBits(format) <= 8) {
        std::vector<TRGBQuad> palette;
        // The fields are blue, green, red and a fourth byte that alternates between 0 and 1. Green
        // wraps from entry 86 on, where 258 becomes 2.
        for (int i = 0; i < paletteEntries; ++i)
            palette.push_back({static_cast<std::uint8_t>(i), static_cast<std::uint8_t>(3 * i),
                               static_cast<std::uint8_t>(255 - i), static_cast<std::uint8_t>(i & 1)});
        bitmap.SetPalette(palette);
    }
    FillPattern(bitmap);
}

// The top byte is widened before the shift, because a value of 0x80 or more shifted by 24 would
// reach the sign bit of an int. The caller must make sure that four bytes exist at the offset.
std::uint32_t U32At(const TBytes& b, std::size_t at)
{
    return b[at] | (b[at + 1] << 8) | (b[at + 2] << 16) | (std::uint32_t{b[at + 3]} << 24);
}

TEST(BmpWrite, EveryFormatRoundTrips)
{
    struct TSize {
        int Width, Height;
    };
    const TTempFile file;
    for (const TPixelFormat format : {pf1bit, pf4bit, pf8bit, pf16bit, pf24bit, pf32bit}) {
        // Gives 2, 16 or 256 colours, and 0 for the formats without a palette.
        const int full = PixelFormatBits(format) <= 8 ? 1 << PixelFormatBits(format) : 0;
        // These sizes bring in row padding: five pixels of 24 bits use 15 of 16 bytes.
        for (const TSize size : {TSize{1, 1}, TSize{5, 3}, TSize{13, 2}}) {
            // The second count makes a short palette, 3 of 16 or 256 entries. For pf1bit both
            // counts are 2, and without a palette both are 0.
            for (const int entries : {full, std::min(full, 3)}) {
                TBitmap original;
                MakeBitmap(original, format, size.Width, size.Height, entries);
                original.SaveToFile(file.Path());
                TBitmap loaded;
                loaded.LoadFromFile(file.Path());
                SCOPED_TRACE(PixelFormatName(format) + " " + std::to_string(size.Width) + "x" +
                             std::to_string(size.Height) + ", " + std::to_string(entries) + " colours");
                EXPECT_EQ(TBitmapSnapshot(loaded), TBitmapSnapshot(original));
            }
        }
    }
}

TEST(BmpWrite, WritesAnInfoHeaderAndBottomUpRows)
{
    TBitmap bitmap;
    MakeBitmap(bitmap, pf8bit, 3, 2, 3);
    const TTempFile file;
    bitmap.SaveToFile(file.Path());
    const TBytes b = file.Read();

    // Headers of 14 and 40 bytes, three palette entries and two rows of 4 bytes make 74. The test
    // stops here on a mismatch because the checks below index up to that size.
    ASSERT_EQ(b.size(), 14u + 40 + 3 * 4 + 2 * 4);
    EXPECT_EQ(b[0], 'B');
    EXPECT_EQ(b[1], 'M');
    EXPECT_EQ(U32At(b, 2), b.size());
    EXPECT_EQ(U32At(b, 10), 14u + 40 + 12);  // pixels right after the colour table
    EXPECT_EQ(U32At(b, 14), 40u);
    EXPECT_EQ(U32At(b, 18), 3u);
    EXPECT_EQ(U32At(b, 22), 2u);  // positive height: bottom-up
    EXPECT_EQ(b[26] | (b[27] << 8), 1);
    EXPECT_EQ(b[28] | (b[29] << 8), 8);
    EXPECT_EQ(U32At(b, 30), 0u);  // BI_RGB
    EXPECT_EQ(U32At(b, 34), 8u);
    EXPECT_EQ(U32At(b, 46), 3u);
    // Palette entry 0 in file order: blue 0, green 0, red 255, fourth byte 0.
    EXPECT_EQ(TBytes(b.begin() + 54, b.begin() + 58), (TBytes{0, 0, 255, 0}));
    // The lower row comes first, three pixels and its padding byte as they stand in memory.
    EXPECT_EQ(TBytes(b.begin() + 66, b.begin() + 70), ScanLineBytes(bitmap, 1));
    EXPECT_EQ(TBytes(b.begin() + 70, b.end()), ScanLineBytes(bitmap, 0));
}

// A 16-bit bitmap keeps its masks through a file: they are written as bit fields.
TEST(BmpWrite, SixteenBitMasksRoundTrip)
{
    TBmpFile f;
    f.Width = 3;
    f.Height = 2;
    f.BitCount = 16;
    f.Compression = 3;
    f.Masks = {0xF800, 0x07E0, 0x001F};
    // Three pixels take six bytes, and two more pad the row. 0x0020 is the lowest green bit and
    // 0x8000 the highest red one; the latter lies outside a 5-5-5 layout, so falling back to such
    // masks would lose it.
    f.Pixels = {0xE0, 0x07, 0x20, 0x00, 0x00, 0x80, 1, 2, /**/ 0x1F, 0x00, 0xFF, 0xFF, 0x00, 0xF8, 3, 4};
    TBitmap original;
    LoadBytes(original, f.Bytes());
    const TTempFile file;
    original.SaveToFile(file.Path());
    const TBytes b = file.Read();
    EXPECT_EQ(U32At(b, 30), 3u);             // BI_BITFIELDS
    EXPECT_EQ(U32At(b, 10), 14u + 40 + 12);  // pixels right after the masks
    TBitmap loaded;
    loaded.LoadFromFile(file.Path());
    EXPECT_EQ(TBitmapSnapshot(loaded), TBitmapSnapshot(original));
    EXPECT_EQ(loaded.Masks(), (TColorMasks{0xF800, 0x07E0, 0x001F}));
}

// A BMP colour table cannot hold no entries; an empty palette comes back as black ones.
TEST(BmpWrite, EmptyPaletteIsWrittenAsBlackEntries)
{
    TBitmap bitmap;
    MakeBitmap(bitmap, pf1bit, 4, 1, 0);
    // If setting no colours had filled in some already, the check after loading would say nothing
    // about saving.
    ASSERT_TRUE(bitmap.Palette().empty());
    const TTempFile file;
    bitmap.SaveToFile(file.Path());
    TBitmap loaded;
    loaded.LoadFromFile(file.Path());
    EXPECT_EQ(loaded.Palette(), std::vector<TRGBQuad>(2));
    EXPECT_EQ(ScanLineBytes(loaded, 0), ScanLineBytes(bitmap, 0));
}

// A decoded RLE file is saved uncompressed and reads back the same.
TEST(BmpWrite, DecodedRleFileRoundTrips)
{
    TBmpFile f;
    f.Width = 3;
    f.Height = 2;
    f.BitCount = 8;
    f.Compression = 1;
    f.Palette = PaletteBytes(256);
    // Two pixels of index 7 go into the bottom row; after the end of line, a literal of three
    // pixels with one byte of padding fills the top row.
    f.Pixels = {0x02, 0x07, 0x00, 0x00, 0x00, 0x03, 4, 5, 6, 0, 0x00, 0x01};
    TBitmap decoded;
    LoadBytes(decoded, f.Bytes());
    const TTempFile file;
    decoded.SaveToFile(file.Path());
    TBitmap loaded;
    loaded.LoadFromFile(file.Path());
    EXPECT_EQ(TBitmapSnapshot(loaded), TBitmapSnapshot(decoded));
    // The snapshots would also agree if decoding had gone wrong before the save, so the top row is
    // compared with known values as well.
    EXPECT_EQ(ScanLineBytes(loaded, 0), (TBytes{4, 5, 6, 0}));
}

class BmpWriteFailure : public ::testing::Test {
protected:
    // FDir supplies just a path, which becomes a directory before the test body runs.
    void SetUp() override { std::filesystem::create_directory(FDir.Path()); }
    std::string InDir(const std::string& name) const { return FDir.Path() + "/" + name; }

    // Compares the full message, path included. An unexpected success does not end the test, so
    // the caller's checks of the directory still run.
    void ExpectSaveFails(const TBitmap& bitmap, const std::string& path, const std::string& fault)
    {
        try {
            bitmap.SaveToFile(path);
            ADD_FAILURE() << "saved " << path;
        } catch (const EInvalidGraphic& e) {
            EXPECT_EQ(e.Message(), "Cannot save \"" + path + "\": " + fault);
        }
    }

    TTempFile FDir{""};
};

TEST_F(BmpWriteFailure, MissingDirectoryNamesTheFile)
{
    TBitmap bitmap;
    MakeBitmap(bitmap, pf24bit, 2, 2, 0);
    // The text in brackets is the system's own wording for a missing path, so it depends on the
    // platform.
    ExpectSaveFails(bitmap, InDir("no/such.bmp"), "the file cannot be created (No such file or directory)");
    EXPECT_TRUE(FilesIn(FDir.Path()).empty());
}

TEST_F(BmpWriteFailure, DirectoryInTheWayLeavesNoTemporaryFile)
{
    std::filesystem::create_directory(InDir("taken.bmp"));
    TBitmap bitmap;
    MakeBitmap(bitmap, pf24bit, 2, 2, 0);
    ExpectSaveFails(bitmap, InDir("taken.bmp"), "it is a directory");
    // A temporary file left behind by the refused save would appear in this list.
    EXPECT_EQ(FilesIn(FDir.Path()), std::vector<std::string>{"taken.bmp"});
}

TEST_F(BmpWriteFailure, EmptyBitmapLeavesAnExistingFileAlone)
{
    const std::string path = InDir("old.bmp");
    TBitmap old;
    MakeBitmap(old, pf8bit, 2, 2, 4);
    old.SaveToFile(path);
    TBitmap empty;
    // A default-constructed bitmap counts as empty. The refusal has to come before the old file is
    // touched, which the reload below confirms.
    ExpectSaveFails(empty, path, "the bitmap is empty");
    EXPECT_EQ(FilesIn(FDir.Path()), std::vector<std::string>{"old.bmp"});
    TBitmap loaded;
    loaded.LoadFromFile(path);
    EXPECT_EQ(TBitmapSnapshot(loaded), TBitmapSnapshot(old));
}

TEST_F(BmpWriteFailure, SuccessfulSaveReplacesTheFile)
{
    const std::string path = InDir("picture.bmp");
    TBitmap first, second;
    MakeBitmap(first, pf8bit, 2, 2, 4);
    // Differs from the first in format, size and palette, so content left from the first save
    // would not match.
    MakeBitmap(second, pf1bit, 9, 3, 2);
    first.SaveToFile(path);
    second.SaveToFile(path);
    TBitmap loaded;
    loaded.LoadFromFile(path);
    EXPECT_EQ(TBitmapSnapshot(loaded), TBitmapSnapshot(second));
    EXPECT_EQ(FilesIn(FDir.Path()), std::vector<std::string>{"picture.bmp"});
}

}  // namespace

}  // namespace torvane
