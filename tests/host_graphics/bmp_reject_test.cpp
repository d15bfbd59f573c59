/*
 * Feeds damaged or unsupported bitmap files to TBitmap::LoadFromFile and checks that it throws
 * EInvalidGraphic and leaves the bitmap as it was. Small builders make a TBmpFile, which is
 * altered as a struct before Bytes() turns it into bytes, or patched and cut short afterwards. The
 * bytes go to a temporary file, a bitmap with recognisable content tries to load it, and snapshots
 * from before and after are compared. One test walks a table of faults with exact messages, one
 * cuts good files at each length, and one uses paths that lead to no regular file.
 */
#include <climits>
#include <filesystem>
#include <functional>

#include <gtest/gtest.h>

#include "torvane/host/graphics/bitmap.h"
#include "torvane/host/graphics/sysutils.h"
#include "tests/host_graphics/bmp_fixture.h"

namespace torvane {

namespace {

// A valid 2 x 2 file of 8 bits with two colours; each case breaks one thing.
TBmpFile EightBit()
{
    TBmpFile f;
    f.Width = 2;
    f.Height = 2;
    f.BitCount = 8;
    f.ColorsUsed = 2;
    f.Palette = PaletteBytes(2);
    f.Pixels = {0, 1, 0, 0, 1, 0, 0, 0};
    return f;
}

// One pixel wide, so the four pixel bytes fill one row at 16 bits (two bytes and two of padding)
// as well as at 32 bits. Compression 3 is BI_BITFIELDS, which calls for the masks.
TBmpFile Fields(std::vector<std::uint32_t> masks, std::uint16_t bits = 16)
{
    TBmpFile f;
    f.Width = 1;
    f.BitCount = bits;
    f.Compression = 3;
    f.Masks = std::move(masks);
    f.Pixels = {1, 2, 3, 4};
    return f;
}

// The codes are a run of two pixels of index 1, end of line, a run of one pixel of index 1 and end
// of bitmap. Size and palette come from EightBit, so the indices stay below 2.
TBmpFile Rle8()
{
    TBmpFile f = EightBit();
    f.Compression = 1;
    f.Pixels = {0x02, 0x01, 0x00, 0x00, 0x01, 0x01, 0x00, 0x01};
    return f;
}

// Overwrites four bytes in little-endian order, as BMP fields are stored: 10000 is 0x2710 and
// becomes 10 27 00 00. It works on its own copy and needs at + 4 to lie within the bytes.
TBytes WithU32(TBytes bytes, std::size_t at, std::uint32_t value)
{
    for (int i = 0; i < 4; ++i)
        bytes[at + i] = static_cast<std::uint8_t>(value >> (8 * i));
    return bytes;
}

// The length must not exceed the size, because the end iterator is not checked.
TBytes Prefix(const TBytes& bytes, std::size_t length) { return TBytes(bytes.begin(), bytes.begin() + length); }

// The change is made on a copy before Bytes() runs, so the file is laid out from the altered
// fields; WithU32 and Prefix act on finished bytes instead.
template <class Change>
TBytes Broken(TBmpFile f, Change change)
{
    change(f);
    return f.Bytes();
}

struct TRejectCase {
    std::string Name;
    TBytes Bytes;
    std::string Fault;
};

// GoogleTest finds this through the namespace of TRejectCase, so it has to stay beside the type;
// without it a failing case would be printed as raw bytes.
void PrintTo(const TRejectCase& c, std::ostream* os) { *os << c.Name; }

// Some numbers carry their case. 16384 x 16385 is 268451840 pixels, one row more than 2^28, and
// its height is negative, so the limit applies to the absolute height that the message shows.
// 65536 x 65536 is 2^32, which a 32-bit product would wrap to 0. INT32_MIN has no positive
// counterpart in 32 bits. The masks 0xF800 and 0x0FE0 share the bit 0x0800.
std::vector<TRejectCase> RejectCases()
{
    // The file has 70 bytes: 14 and 40 of headers, two table entries of 4 bytes from 54 to 61,
    // then two rows of 4 bytes. An offset of 58 therefore points at the second entry, and dropping
    // the last byte cuts padding, not a pixel. ColorsUsed 0 means 256 entries at this depth, more
    // than the file holds.
    const TBytes valid = EightBit().Bytes();
    // The text is the same whether a mask is zero, has gaps, overlaps another or has bits above
    // the pixel size.
    const std::string notValid = "the bit-field masks are not valid";
    // clang-format off
    return {
        {"EmptyFile", {}, "the file is too short to be a bitmap"},
        {"SeventeenBytes", Prefix(valid, 17), "the file is too short to be a bitmap"},
        {"Os2BitmapArray", Broken(EightBit(), [](auto& f) { f.Signature = "BA"; }),
         "the file is not a Windows bitmap (it does not start with \"BM\")"},
        {"HeaderSize16", Broken(EightBit(), [](auto& f) { f.HeaderSize = 16; }), "the header size 16 is not supported"},
        {"HeaderSize39", Broken(EightBit(), [](auto& f) { f.HeaderSize = 39; }), "the header size 39 is not supported"},
        {"HeaderSize41", Broken(EightBit(), [](auto& f) { f.HeaderSize = 41; }), "the header size 41 is not supported"},
        {"HeaderSize0", WithU32(valid, 14, 0), "the header size 0 is not supported"},
        {"V5HeaderPastTheEnd", Prefix(Broken(EightBit(), [](auto& f) { f.HeaderSize = 124; }), 14 + 100),
         "the header is truncated"},
        {"WidthZero", Broken(EightBit(), [](auto& f) { f.Width = 0; }), "the width 0 is not valid"},
        {"WidthNegative", Broken(EightBit(), [](auto& f) { f.Width = -3; }), "the width -3 is not valid"},
        {"CoreWidthZero", Broken(EightBit(), [](auto& f) { f.HeaderSize = 12; f.Width = 0; }),
         "the width 0 is not valid"},
        {"HeightZero", Broken(EightBit(), [](auto& f) { f.Height = 0; }), "the height is 0"},
        {"HeightMinimum", Broken(EightBit(), [](auto& f) { f.Height = INT32_MIN; }),
         "the height -2147483648 is not valid"},
        {"PlanesZero", Broken(EightBit(), [](auto& f) { f.Planes = 0; }), "the number of colour planes is 0"},
        {"BitCount2", Broken(EightBit(), [](auto& f) { f.BitCount = 2; }), "the bit count 2 is not supported"},
        {"BitCount0", Broken(EightBit(), [](auto& f) { f.BitCount = 0; }), "the bit count 0 is not supported"},
        {"BitCount64", Broken(EightBit(), [](auto& f) { f.BitCount = 64; }), "the bit count 64 is not supported"},
        {"Rle8AtFourBits", Broken(Rle8(), [](auto& f) { f.BitCount = 4; }),
         "the compression RLE8 does not fit 4 bits per pixel"},
        {"Rle4AtEightBits", Broken(Rle8(), [](auto& f) { f.Compression = 2; }),
         "the compression RLE4 does not fit 8 bits per pixel"},
        {"BitFieldsAtTwentyFourBits", Broken(Fields({0xFF0000, 0xFF00, 0xFF}), [](auto& f) { f.BitCount = 24; }),
         "the compression BI_BITFIELDS does not fit 24 bits per pixel"},
        {"BitFieldsAtEightBits", Broken(EightBit(), [](auto& f) { f.Compression = 3; }),
         "the compression BI_BITFIELDS does not fit 8 bits per pixel"},
        {"Jpeg", Broken(EightBit(), [](auto& f) { f.Compression = 4; }), "JPEG compression is not supported"},
        {"Png", Broken(EightBit(), [](auto& f) { f.Compression = 5; }), "PNG compression is not supported"},
        {"AlphaBitFields", Broken(EightBit(), [](auto& f) { f.Compression = 6; }), "the compression 6 is not supported"},
        {"Os2Huffman", Broken(EightBit(), [](auto& f) { f.HeaderSize = 64; f.BitCount = 1; f.Compression = 3; }),
         "the OS/2 compression 3 is not supported"},
        {"Os2Rle24", Broken(EightBit(), [](auto& f) { f.HeaderSize = 64; f.BitCount = 24; f.Compression = 4; }),
         "the OS/2 compression 4 is not supported"},
        {"RleTopDown", Broken(Rle8(), [](auto& f) { f.Height = -2; }), "a compressed bitmap cannot be top-down"},
        {"RleImageSizeZero", Broken(Rle8(), [](auto& f) { f.ImageSize = 0; }), "the compressed image size is 0"},
        {"MaskZero", Fields({0xF800, 0, 0x1F}).Bytes(), notValid},
        {"MasksOverlap", Fields({0xF800, 0x0FE0, 0x1F}).Bytes(), notValid},
        {"MaskNotContiguous", Fields({0xF000, 0x0F0F, 0x00F0}).Bytes(), notValid},
        {"MaskBeyondSixteenBits", Fields({0x1F0000, 0x07E0, 0x1F}).Bytes(), notValid},
        {"MasksCutOff", Prefix(Fields({0xF800, 0x07E0, 0x1F}).Bytes(), 60), "the bit-field masks are truncated"},
        {"TooManyPixels", Broken(EightBit(), [](auto& f) { f.Width = 65536; f.Height = 65536; }),
         "the image size 65536x65536 is too large"},
        {"JustOverThePixelLimit", Broken(EightBit(), [](auto& f) { f.Width = 16384; f.Height = -16385; }),
         "the image size 16384x16385 is too large"},
        {"RowOverflows", Broken(EightBit(), [](auto& f) { f.Width = INT32_MAX; f.Height = 1; f.BitCount = 32; }),
         "the image size 2147483647x1 is too large"},
        {"ColourTableCutOff", Broken(EightBit(), [](auto& f) { f.ColorsUsed = 0; }), "the colour table is truncated"},
        {"CoreColourTableCutOff", Prefix(Broken(EightBit(), [](auto& f) { f.HeaderSize = 12; }), 30),
         "the colour table is truncated"},
        {"OffsetInsideColourTable", Broken(EightBit(), [](auto& f) { f.OffBits = 58; }),
         "the pixel data offset 58 overlaps the headers or the colour table"},
        {"OffsetInsideHeader", WithU32(TBmpFile{}.Bytes(), 10, 20),
         "the pixel data offset 20 overlaps the headers or the colour table"},
        {"OffsetBeyondTheFile", WithU32(valid, 10, 10000), "the pixel data offset 10000 lies beyond the end of the file"},
        {"PixelDataOneByteShort", Prefix(valid, valid.size() - 1), "the pixel data is truncated"},
        {"RleDataBeyondTheFile", Broken(Rle8(), [](auto& f) { f.ImageSize = 9; }),
         "the compressed pixel data is truncated"},
    };
    // clang-format on
}

class BmpRejectTest : public ::testing::TestWithParam<TRejectCase> {};

TEST_P(BmpRejectTest, NamesTheFileAndTheFaultAndLeavesTheBitmap)
{
    const TRejectCase& c = GetParam();
    const TTempFile file;
    file.Write(c.Bytes);
    TBitmap bitmap;
    // The target needs content of its own: on an empty bitmap, a load that cleared it before
    // failing could pass unnoticed.
    MakeDistinctBitmap(bitmap);
    const TBitmapSnapshot before(bitmap);
    try {
        bitmap.LoadFromFile(file.Path());
        // FAIL returns from the test, so the snapshots are not compared after an unexpected
        // success.
        FAIL() << "loaded";
    } catch (const EInvalidGraphic& e) {
        EXPECT_EQ(e.Message(), "Cannot load \"" + file.Path() + "\": " + c.Fault);
    }
    EXPECT_EQ(TBitmapSnapshot(bitmap), before);
}

// GoogleTest builds test names from these, so they must be unique and hold just letters, digits
// and underscores.
INSTANTIATE_TEST_SUITE_P(Files, BmpRejectTest, ::testing::ValuesIn(RejectCases()),
                         [](const auto& info) { return info.param.Name; });

// Every proper prefix of a good file fails cleanly.
TEST(BmpTruncated, EveryPrefixOfAGoodFileIsRejected)
{
    // With a 124-byte header the masks are fields of the header itself, so its prefixes end in
    // places the shorter headers do not have.
    const TBmpFile v5 = [] {
        TBmpFile f = Fields({0xFF0000, 0xFF00, 0xFF}, 32);
        f.HeaderSize = 124;
        return f;
    }();
    // Core headers go with three-byte palette entries, so six bytes make two colours. 0xA0 is 1010
    // 0000, which gives the pixels 1, 0, 1, and three more bytes pad the row.
    const TBmpFile core = [] {
        TBmpFile f;
        f.HeaderSize = 12;
        f.Width = 3;
        f.BitCount = 1;
        f.Palette = {1, 2, 3, 4, 5, 6};
        f.Pixels = {0xA0, 0, 0, 0};
        return f;
    }();
    TBmpFile rgb;
    rgb.Pixels = {1, 2, 3, 0};
    // The RLE8 codes are valid RLE4 as well: 02 01 becomes two pixels with the nibbles 0 and 1,
    // both inside the two-colour palette.
    const TBmpFile rle4 = [] {
        TBmpFile f = Rle8();
        f.BitCount = 4;
        f.Compression = 2;
        return f;
    }();
    // clang-format off
    const std::pair<std::string, TBmpFile> files[] = {
        {"8-bit", EightBit()}, {"24-bit", rgb}, {"16-bit fields", Fields({0xF800, 0x07E0, 0x1F})},
        {"V5 32-bit fields", v5}, {"core 1-bit", core}, {"RLE8", Rle8()}, {"RLE4", rle4}};
    // clang-format on
    const TTempFile file;
    for (const auto& [name, bmp] : files) {
        const TBytes bytes = bmp.Bytes();
        {
            // The whole file has to load first; a fixture that is bad in itself would make the
            // prefix checks pass for the wrong reason.
            TBitmap whole;
            file.Write(bytes);
            ASSERT_NO_THROW(whole.LoadFromFile(file.Path())) << name;
        }
        // Stops one byte short of the full file, so even the loss of a padding byte has to be
        // refused. RLE codes without an end marker are acceptable in themselves; there the
        // declared image size decides.
        for (std::size_t length = 0; length < bytes.size(); ++length) {
            TBitmap bitmap;
            MakeDistinctBitmap(bitmap);
            const TBitmapSnapshot before(bitmap);
            file.Write(Prefix(bytes, length));
            SCOPED_TRACE(name + " cut to " + std::to_string(length) + " bytes");
            EXPECT_THROW(bitmap.LoadFromFile(file.Path()), EInvalidGraphic);
            EXPECT_EQ(TBitmapSnapshot(bitmap), before);
        }
    }
}

TEST(BmpMissing, NamesTheFile)
{
    // Neither object is written to, so the first path names nothing and the second is free to
    // become a directory.
    const TTempFile missing;
    const TTempFile directory;
    std::filesystem::create_directory(directory.Path());
    const std::pair<std::string, std::string> cases[] = {
        {missing.Path(), "the file does not exist"},
        {directory.Path(), "it is not a regular file"},
        {"", "the file does not exist"},
    };
    for (const auto& [path, fault] : cases) {
        TBitmap bitmap;
        MakeDistinctBitmap(bitmap);
        const TBitmapSnapshot before(bitmap);
        try {
            bitmap.LoadFromFile(path);
            // Unlike FAIL, this goes on, so the snapshot check and the remaining paths still run.
            ADD_FAILURE() << "loaded " << path;
        } catch (const EInvalidGraphic& e) {
            EXPECT_EQ(e.Message(), "Cannot load \"" + path + "\": " + fault);
        }
        EXPECT_EQ(TBitmapSnapshot(bitmap), before);
    }
}

}  // namespace

}  // namespace torvane
