// PNG files read into bitmaps: colours premultiplied by the alpha kept in the fourth
// byte, opaque files with 0 there as every other bitmap, and files that cannot be read
// refused with the bitmap left as it was.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "tests/meter/rgba_png.h"
#include "torvane/host/graphics/bitmap.h"
#include "torvane/host/graphics/canvas.h"
#include "torvane/host/graphics/sysutils.h"

namespace torvane {

namespace {

class PngRead : public ::testing::Test {
protected:
    std::string File(const std::string& name) const
    {
        return (std::filesystem::temp_directory_path() / ("png_read_" + std::to_string(::getpid()) + "_" + name))
            .string();
    }
    void TearDown() override
    {
        for (const std::string& f : FFiles)
            std::filesystem::remove(f);
    }
    std::string Remember(const std::string& file)
    {
        FFiles.push_back(file);
        return file;
    }
    std::string Write(const std::string& name, const std::vector<std::uint8_t>& bytes)
    {
        const std::string file = Remember(File(name));
        WriteBytes(file, bytes);
        return file;
    }

private:
    std::vector<std::string> FFiles;
};

// The four bytes of pixel (x, y) of a 32-bit bitmap.
std::vector<int> Bytes(const TBitmap& b, int x, int y)
{
    const std::uint8_t* p = b.ScanLine(y) + 4 * x;
    return {p[0], p[1], p[2], p[3]};
}

TEST_F(PngRead, ColoursArePremultipliedByTheAlphaInTheFourthByte)
{
    const std::vector<TRgba> pixels = {{255, 128, 0, 255}, {255, 128, 0, 128}, {10, 20, 30, 0}, {0, 0, 0, 255}};
    TBitmap b;
    b.LoadFromFile(Write("alpha.png", RgbaPngBytes(2, 2, pixels)));
    ASSERT_EQ(b.Width(), 2);
    ASSERT_EQ(b.Height(), 2);
    EXPECT_EQ(b.PixelFormat(), pf32bit);
    EXPECT_EQ(Bytes(b, 0, 0), (std::vector<int>{0, 128, 255, 255}));  // B, G, R, A
    EXPECT_EQ(Bytes(b, 1, 0), (std::vector<int>{0, 64, 128, 128}));
    EXPECT_EQ(Bytes(b, 0, 1), (std::vector<int>{0, 0, 0, 0}));
    EXPECT_EQ(Bytes(b, 1, 1), (std::vector<int>{0, 0, 0, 255}));
}

// A file without transparency (as SaveToPngFile writes one) reads back as it was written.
TEST_F(PngRead, AnOpaqueFileKeepsZeroInTheFourthByte)
{
    TBitmap written;
    written.SetSize(2, 1);
    written.Canvas().SetPixel(0, 0, 0x123456);
    written.Canvas().SetPixel(1, 0, clWhite);
    const std::string file = Remember(File("opaque.png"));
    written.SaveToPngFile(file);
    TBitmap b;
    b.LoadFromFile(file);
    EXPECT_EQ(Bytes(b, 0, 0), (std::vector<int>{0x12, 0x34, 0x56, 0}));
    EXPECT_EQ(Bytes(b, 1, 0), (std::vector<int>{255, 255, 255, 0}));
}

TEST_F(PngRead, AFileThatCannotBeReadLeavesTheBitmapAsItWas)
{
    std::vector<std::uint8_t> good = RgbaPngBytes(1, 1, {{1, 2, 3, 255}});
    std::vector<std::uint8_t> cut(good.begin(), good.begin() + 40);
    std::vector<std::uint8_t> huge = good;
    huge[16] = 0x7F;  // a width of more than two thousand million pixels
    for (const auto& [name, bytes] :
         {std::pair<std::string, std::vector<std::uint8_t>>{"cut.png", cut}, {"huge.png", huge}}) {
        TBitmap b;
        b.SetSize(3, 2);
        EXPECT_THROW(b.LoadFromFile(Write(name, bytes)), EInvalidGraphic) << name;
        EXPECT_EQ(b.Width(), 3) << name;
        EXPECT_EQ(b.Height(), 2) << name;
    }
}

}  // namespace

}  // namespace torvane
