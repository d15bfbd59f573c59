/*
 * Turns a description of a BMP file into bytes, passes those bytes to a bitmap through a temporary
 * file, and copies bitmaps out into plain values that tests can compare. TBmpFile::Bytes lays the
 * file out from front to back and fills in the pixel offset and the file size once they are known.
 * One palette formula feeds both the stored colour table and the expected colours, so the two
 * cannot drift apart.
 */
#include "tests/host_graphics/bmp_fixture.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <unistd.h>

#include <gtest/gtest.h>

namespace torvane {

namespace {

// The low byte goes first, as BMP files require, whatever the byte order of the host. The bytes
// must already exist in the vector.
void Put16(TBytes& b, std::size_t at, std::uint32_t v)
{
    b[at] = static_cast<std::uint8_t>(v);
    b[at + 1] = static_cast<std::uint8_t>(v >> 8);
}

void Put32(TBytes& b, std::size_t at, std::uint32_t v)
{
    for (int i = 0; i < 4; ++i)
        b[at + i] = static_cast<std::uint8_t>(v >> (8 * i));
}

}  // namespace

TBytes TBmpFile::Bytes() const
{
    // The 14-byte file header and the info header start as zeros, so a field that is not written
    // below reads as zero.
    TBytes b(14 + HeaderSize, 0);
    for (std::size_t i = 0; i < 2 && i < Signature.size(); ++i)
        b[i] = static_cast<std::uint8_t>(Signature[i]);
    Put32(b, 14, HeaderSize);
    // A core header has 16-bit sizes, so a negative or large Width or Height is cut to its low 16
    // bits. A size that is neither 12 nor at least 40 gets nothing but its size field.
    if (HeaderSize == 12) {
        Put16(b, 18, static_cast<std::uint32_t>(Width));
        Put16(b, 20, static_cast<std::uint32_t>(Height));
        Put16(b, 22, Planes);
        Put16(b, 24, BitCount);
    } else if (HeaderSize >= 40) {
        Put32(b, 18, static_cast<std::uint32_t>(Width));
        Put32(b, 22, static_cast<std::uint32_t>(Height));
        Put16(b, 26, Planes);
        Put16(b, 28, BitCount);
        Put32(b, 30, Compression);
        Put32(b, 34, ImageSize.value_or(static_cast<std::uint32_t>(Pixels.size())));
        Put32(b, 46, ColorsUsed);
    }
    // Only the 40-byte header needs extra room for masks. Offset 54 is the end of that header and
    // lies inside a larger one: a 52-byte header ends at 66 and holds exactly three masks, at 54,
    // 58 and 62.
    if (HeaderSize == 40)
        b.resize(b.size() + 4 * Masks.size(), 0);
    for (std::size_t i = 0; i < Masks.size(); ++i)
        Put32(b, 54 + 4 * i, Masks[i]);
    if (HeaderSize >= 108)
        Put32(b, 66, AlphaMask);
    b.insert(b.end(), Palette.begin(), Palette.end());
    // An explicit offset past the colour table is reached by padding with zeros. A smaller one is
    // written as given, while the pixels still follow the table, so a test can store an offset
    // that disagrees with the layout.
    const std::uint32_t offBits = OffBits.value_or(static_cast<std::uint32_t>(b.size()));
    Put32(b, 10, offBits);
    if (offBits > b.size())
        b.resize(offBits, 0);
    b.insert(b.end(), Pixels.begin(), Pixels.end());
    // Written last because the total is known only after the pixels are in.
    Put32(b, 2, static_cast<std::uint32_t>(b.size()));
    return b;
}

TRGBQuad PaletteEntry(int index)
{
    // The red value wraps at 256: index 7 gives 7 * 37 + 11 = 270, stored as 14. Blue alone
    // already keeps indices 0 to 255 distinct.
    return {static_cast<std::uint8_t>(index), static_cast<std::uint8_t>(255 - index),
            static_cast<std::uint8_t>(index * 37 + 11), 0};
}

std::uint32_t PaletteWord(int index)
{
    const TRGBQuad q = PaletteEntry(index);
    return (std::uint32_t{q.Red} << 16) | (std::uint32_t{q.Green} << 8) | q.Blue;
}

TBytes PaletteBytes(int entries)
{
    TBytes bytes;
    for (int i = 0; i < entries; ++i) {
        const TRGBQuad q = PaletteEntry(i);
        bytes.insert(bytes.end(), {q.Blue, q.Green, q.Red, q.Reserved});
    }
    return bytes;
}

TTempFile::TTempFile(const std::string& suffix)
{
    static int counter = 0;
    // Null outside a running test, in which case the name falls back to "bmp".
    const auto* test = ::testing::UnitTest::GetInstance()->current_test_info();
    std::string name = test ? std::string(test->test_suite_name()) + "_" + test->name() : "bmp";
    // Parameterised tests have slashes in their names, which would otherwise be taken as
    // directories.
    std::replace(name.begin(), name.end(), '/', '_');
    FPath = (std::filesystem::temp_directory_path() /
             ("torvane_" + std::to_string(::getpid()) + "_" + std::to_string(counter++) + "_" + name + suffix))
                .string();
}

TTempFile::~TTempFile()
{
    // The overload with an error code does not throw for a file system error, as a destructor must
    // not, and a file that was never written is no error.
    std::error_code ec;
    std::filesystem::remove_all(FPath, ec);
}

void TTempFile::Write(const TBytes& bytes) const
{
    std::ofstream out(FPath, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    ASSERT_TRUE(out.good()) << FPath;
}

TBytes TTempFile::Read() const
{
    std::ifstream in(FPath, std::ios::binary);
    return TBytes(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

void LoadBytes(TBitmap& bitmap, const TBytes& bytes)
{
    // The file lives until this function returns, so it is removed after the load, also when
    // loading throws.
    const TTempFile file;
    file.Write(bytes);
    bitmap.LoadFromFile(file.Path());
}

std::vector<std::string> FilesIn(const std::string& dir)
{
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(dir))
        names.push_back(entry.path().filename().string());
    // The directory iterator promises no order.
    std::sort(names.begin(), names.end());
    return names;
}

TBytes ScanLineBytes(const TBitmap& bitmap, int row)
{
    // The whole stride is copied, padding included, so snapshots also notice changes beyond the
    // width.
    const std::uint8_t* line = bitmap.ScanLine(row);
    return TBytes(line, line + bitmap.RowStride());
}

TBitmapSnapshot::TBitmapSnapshot(const TBitmap& bitmap)
    : Width(bitmap.Width()), Height(bitmap.Height()), Format(bitmap.PixelFormat()), Palette(bitmap.Palette()),
      Masks(bitmap.Masks())
{
    for (int y = 0; y < bitmap.Height(); ++y)
        Rows.push_back(ScanLineBytes(bitmap, y));
}

void MakeDistinctBitmap(TBitmap& bitmap)
{
    bitmap.SetPixelFormat(pf4bit);
    bitmap.SetSize(3, 2);
    // Three entries serve the indices 0 to 2. The high half of a byte is the left pixel, so the
    // rows below read 1, 2, 2 and 2, 1, 1.
    bitmap.SetPalette({PaletteEntry(1), PaletteEntry(2), PaletteEntry(3)});
    bitmap.ScanLine(0)[0] = 0x12;
    bitmap.ScanLine(0)[1] = 0x20;
    bitmap.ScanLine(1)[0] = 0x21;
    bitmap.ScanLine(1)[1] = 0x10;
}

std::string PixelFormatName(TPixelFormat format)
{
    switch (format) {
    case pf1bit: return "pf1bit";
    case pf4bit: return "pf4bit";
    case pf8bit: return "pf8bit";
    case pf16bit: return "pf16bit";
    case pf24bit: return "pf24bit";
    case pf32bit: return "pf32bit";
    }
    return "?";
}

}  // namespace torvane
