/*
 * Saves bitmaps as PNG files and reads them back with libpng, independently of the bitmap's own
 * loader. ReadPng yields the pixels as RGB, and ExpectSameColours compares them with what the
 * bitmap itself reports through PixelWord. That comparison cannot notice an error shared by the
 * writer and PixelWord, so other tests spell out expected bytes. The last test covers saves that
 * must fail, with their messages and what remains on disk.
 */
#include <filesystem>
#include <png.h>

#include <gtest/gtest.h>

#include "torvane/host/graphics/bitmap.h"
#include "torvane/host/graphics/sysutils.h"
#include "tests/host_graphics/bmp_fixture.h"

namespace torvane {

namespace {

// Rgb holds three bytes per pixel, rows from the top without padding. FileFormat is the format
// libpng found in the file, before conversion to RGB. All stay zero or empty if the file cannot be
// opened.
struct TPngPixels {
    png_uint_32 Width = 0;
    png_uint_32 Height = 0;
    png_uint_32 FileFormat = 0;
    std::vector<png_byte> Rgb;
};

// Reads a PNG back with libpng's simplified API, as 8-bit RGB.
TPngPixels ReadPng(const std::string& path)
{
    // libpng expects the structure cleared, with only the version set, before reading begins.
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    TPngPixels result;
    if (!png_image_begin_read_from_file(&image, path.c_str())) {
        ADD_FAILURE() << image.message;
        return result;
    }
    result.Width = image.width;
    result.Height = image.height;
    // Taken before the next line overwrites the field with the format wanted for the output.
    result.FileFormat = image.format;
    image.format = PNG_FORMAT_RGB;
    // PNG_IMAGE_SIZE depends on image.format, so the buffer can be sized only once the output
    // format is set.
    result.Rgb.resize(PNG_IMAGE_SIZE(image));
    // A row stride of 0 asks for rows packed without gaps, which the indexing in ExpectSameColours
    // counts on.
    if (!png_image_finish_read(&image, nullptr, result.Rgb.data(), 0, nullptr))
        ADD_FAILURE() << image.message;
    png_image_free(&image);
    return result;
}

void ExpectSameColours(const TBitmap& bitmap, const TPngPixels& png)
{
    // The sizes are asserted before any pixel is indexed: a file that could not be opened arrives
    // as 0 x 0 and stops here.
    ASSERT_EQ(png.Width, static_cast<png_uint_32>(bitmap.Width()));
    ASSERT_EQ(png.Height, static_cast<png_uint_32>(bitmap.Height()));
    for (int y = 0; y < bitmap.Height(); ++y)
        for (int x = 0; x < bitmap.Width(); ++x) {
            // In an image 5 wide, pixel (2, 1) starts at byte (1 * 5 + 2) * 3 = 21.
            const png_byte* p = &png.Rgb[(static_cast<std::size_t>(y) * png.Width + x) * 3];
            // The word is 0x00RRGGBB with a zero top byte, so PixelWord must leave out whatever
            // the bitmap's fourth byte holds.
            const std::uint32_t word = (std::uint32_t{p[0]} << 16) | (p[1] << 8) | p[2];
            EXPECT_EQ(word, bitmap.PixelWord(x, y)) << "pixel " << x << "," << y;
        }
}

TEST(PngWrite, ThirtyTwoBitBitmapReadsBackAsEightBitRgb)
{
    TBitmap bitmap;
    bitmap.SetSize(5, 3);
    for (int y = 0; y < 3; ++y)
        for (int x = 0; x < 5; ++x) {
            std::uint8_t* p = bitmap.ScanLine(y) + 4 * x;
            p[0] = static_cast<std::uint8_t>(x * 50);       // blue
            p[1] = static_cast<std::uint8_t>(y * 100);      // green
            p[2] = static_cast<std::uint8_t>(255 - x * 7);  // red
            p[3] = 0x80;                                    // not alpha
        }
    const TTempFile file(".png");
    bitmap.SaveToPngFile(file.Path());

    const TBytes bytes = file.Read();
    // The header fields sit at fixed places: 8 bytes of signature, 4 of chunk length, 4 of chunk
    // type and 8 of width and height put the bit depth at 24 and the colour type at 25.
    ASSERT_GT(bytes.size(), 26u);
    EXPECT_EQ(bytes[24], 8);                   // bit depth
    EXPECT_EQ(bytes[25], PNG_COLOR_TYPE_RGB);  // no alpha, no palette
    const TPngPixels png = ReadPng(file.Path());
    EXPECT_EQ(png.FileFormat, PNG_FORMAT_RGB);
    ExpectSameColours(bitmap, png);
    EXPECT_EQ(png.Rgb[0], 255);  // top-left: red 255, green 0, blue 0
    EXPECT_EQ(png.Rgb[1], 0);
    EXPECT_EQ(png.Rgb[2], 0);
}

TEST(PngWrite, PalettedBitmapsAreWrittenThroughTheirPalette)
{
    // The 24-bit format has no palette and runs along as the direct-colour case with the same odd
    // width.
    for (const TPixelFormat format : {pf1bit, pf4bit, pf8bit, pf24bit}) {
        TBitmap bitmap;
        bitmap.SetPixelFormat(format);
        // Nine pixels do not fill whole bytes at 1 or 4 bits, so each row ends in a partly used
        // byte.
        bitmap.SetSize(9, 2);
        if (format != pf24bit)
            bitmap.SetPalette({PaletteEntry(0), PaletteEntry(1), PaletteEntry(2)});
        // Fills the whole stride, padding included. At 8 bits the first index is 0x5A, far beyond
        // the three entries set, and the file must still agree with PixelWord there.
        for (int y = 0; y < 2; ++y)
            for (int i = 0; i < bitmap.RowStride(); ++i)
                bitmap.ScanLine(y)[i] = static_cast<std::uint8_t>(0x5A + 17 * i + y);
        const TTempFile file(".png");
        bitmap.SaveToPngFile(file.Path());
        // Names the format in a failure message, which would otherwise not tell the four rounds
        // apart.
        SCOPED_TRACE(PixelFormatName(format));
        ExpectSameColours(bitmap, ReadPng(file.Path()));
    }
}

// A few indices with their colours written out: an entry holds blue, green, red, so a
// wrong byte order or a shifted index shows even where the bitmap would agree with it.
TEST(PngWrite, PaletteIndicesReadBackAsTheColoursOfTheirEntries)
{
    const std::vector<TRGBQuad> palette = {{0x10, 0x20, 0x30, 0}, {0xA0, 0xB0, 0xC0, 0}, {0x01, 0x02, 0xFF, 0}};
    TBitmap four;
    four.SetPixelFormat(pf4bit);
    four.SetSize(4, 1);
    four.SetPalette(palette);
    four.ScanLine(0)[0] = 0x01;  // indices 0 and 1, high nibble first
    four.ScanLine(0)[1] = 0x20;  // indices 2 and 0
    const TTempFile fourFile(".png");
    four.SaveToPngFile(fourFile.Path());
    // The pixels are entries 0, 1, 2 and 0, each turned round to red first: {0x10, 0x20, 0x30} is
    // read as 0x30, 0x20, 0x10.
    EXPECT_EQ(ReadPng(fourFile.Path()).Rgb,
              (std::vector<png_byte>{0x30, 0x20, 0x10, 0xC0, 0xB0, 0xA0, 0xFF, 0x02, 0x01, 0x30, 0x20, 0x10}));

    TBitmap one;
    one.SetPixelFormat(pf1bit);
    one.SetSize(3, 1);
    one.SetPalette({palette[0], palette[1]});
    one.ScanLine(0)[0] = 0x40;  // indices 0, 1, 0, highest bit first
    const TTempFile oneFile(".png");
    one.SaveToPngFile(oneFile.Path());
    EXPECT_EQ(ReadPng(oneFile.Path()).Rgb,
              (std::vector<png_byte>{0x30, 0x20, 0x10, 0xC0, 0xB0, 0xA0, 0x30, 0x20, 0x10}));
}

TEST(PngWrite, FailuresNameTheFileAndLeaveNothingBehind)
{
    const TTempFile dir("");
    std::filesystem::create_directory(dir.Path());
    TBitmap bitmap;
    // A bitmap with pixels, so that the next two failures come from the path and not from an empty
    // image.
    bitmap.SetSize(2, 2);
    // The folder "no" does not exist, and saving must not create it; the message carries the
    // system's reason.
    const std::string missing = dir.Path() + "/no/such.png";
    try {
        bitmap.SaveToPngFile(missing);
        ADD_FAILURE() << "saved";
    } catch (const EInvalidGraphic& e) {
        EXPECT_EQ(e.Message(),
                  "Cannot save \"" + missing + "\": the file cannot be created (No such file or directory)");
    }
    // A directory already has the target's name, so no file can take its place, and the attempt
    // must leave the directory there.
    const std::string taken = dir.Path() + "/taken.png";
    std::filesystem::create_directory(taken);
    EXPECT_THROW(bitmap.SaveToPngFile(taken), EInvalidGraphic);
    // Never given a size, so it is refused for having no pixels although its path could be
    // written.
    TBitmap empty;
    try {
        empty.SaveToPngFile(dir.Path() + "/empty.png");
        ADD_FAILURE() << "saved";
    } catch (const EInvalidGraphic& e) {
        EXPECT_EQ(e.Message(), "Cannot save \"" + dir.Path() + "/empty.png\": the bitmap is empty");
    }
    // Only the directory made above remains: no partly written file, and no empty.png from the
    // refused bitmap.
    EXPECT_EQ(FilesIn(dir.Path()), std::vector<std::string>{"taken.png"});
}

}  // namespace

}  // namespace torvane
