// The pixel conversions of the video outputs, on surfaces of a few pixels.
#include <gtest/gtest.h>

#include <cstdint>
#include <ostream>
#include <vector>

#include "torvane/host/graphics/bitmap.h"
#include "tools/meter-render/frame_pixels.h"

namespace torvane {

namespace {

using Bytes = std::vector<std::uint8_t>;

// A 32-bit surface of one row (plus a second when `rows` is 2), pixels $00RRGGBB.
void Fill(TBitmap& image, const std::vector<std::uint32_t>& pixels, int rows = 1)
{
    // The pixels are listed row after row, so their count must be a multiple of `rows`: 4 pixels
    // in 2 rows make a surface 2 wide.
    const int width = static_cast<int>(pixels.size()) / rows;
    image.SetSize(width, rows);
    for (int y = 0; y < rows; ++y)
        for (int x = 0; x < width; ++x)
            reinterpret_cast<std::uint32_t*>(image.ScanLine(y))[x] = pixels[static_cast<std::size_t>(y * width + x)];
}

// The top byte of each word is 0, yet alpha must come out as 255 when no transparent colour is
// given. Bytes run blue, green, red, alpha: 0x102030 becomes 30 20 10 FF.
TEST(FrameBgra, OpaqueWithTheSurfaceColours)
{
    TBitmap image;
    Fill(image, {0x102030, 0xFFFFFF, 0x000000, 0xC8D0D4}, 2);
    Bytes out;
    ToBgra(image, std::nullopt, out);
    EXPECT_EQ(out, (Bytes{0x30, 0x20, 0x10, 255, 0xFF, 0xFF, 0xFF, 255, 0, 0, 0, 255, 0xD4, 0xD0, 0xC8, 255}));
}

// The middle pixel differs from the transparent colour by one, in blue only, and must stay opaque:
// the match is exact.
TEST(FrameBgra, TransparentColourGetsAlphaZeroAndKeepsItsColour)
{
    TBitmap image;
    Fill(image, {0xD4D0C8, 0xD4D0C9, 0xD4D0C8});
    Bytes out;
    ToBgra(image, 0xD4D0C8u, out);
    EXPECT_EQ(out, (Bytes{0xC8, 0xD0, 0xD4, 0, 0xC9, 0xD0, 0xD4, 255, 0xC8, 0xD0, 0xD4, 0}));
}

TEST(FrameBgra, RowsWithoutPadding)
{
    TBitmap image;
    Fill(image, {1, 2, 3, 4, 5, 6}, 2);  // 3 wide: rows of 12 bytes, no padding to drop
    Bytes out;
    ToBgra(image, std::nullopt, out);
    ASSERT_EQ(out.size(), 24u);
    // Byte 12 is the blue of the second row's first pixel, after 3 pixels of 4 bytes; byte 20 is
    // the blue of the last pixel.
    EXPECT_EQ(out[12], 4);
    EXPECT_EQ(out[20], 6);
}

struct YuvCase {
    const char* name;
    std::uint32_t pixel;  // $00RRGGBB
    // For red, 16 + 65.481 rounds to y 81, 128 - 37.797 rounds to cb 90, and cr is 128 + 112 =
    // 240.
    std::uint8_t y, cb, cr;
};

void PrintTo(const YuvCase& c, std::ostream* os) { *os << c.name; }

class FrameYuv : public ::testing::TestWithParam<YuvCase> {};

// The reference values of BT.601 in limited range, rounded.
TEST_P(FrameYuv, Bt601LimitedRange)
{
    const YuvCase& c = GetParam();
    TBitmap image;
    // The pixel under test is the second of four, the others black. The output is three planes of
    // four bytes, so its values sit at 1, 5 and 9, and its black neighbour's at 0, 4 and 8.
    Fill(image, {0, c.pixel, 0, 0}, 2);
    Bytes out;
    ToYuv444(image, out);
    ASSERT_EQ(out.size(), 12u);
    EXPECT_EQ((Bytes{out[1], out[5], out[9]}), (Bytes{c.y, c.cb, c.cr}));
    EXPECT_EQ((Bytes{out[0], out[4], out[8]}), (Bytes{16, 128, 128}));
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(Table, FrameYuv,
                         ::testing::Values(YuvCase{"Black", 0x000000, 16, 128, 128},
                                           YuvCase{"White", 0xFFFFFF, 235, 128, 128},
                                           YuvCase{"Grey", 0x808080, 126, 128, 128},
                                           YuvCase{"Red", 0xFF0000, 81, 90, 240},
                                           YuvCase{"Green", 0x00FF00, 145, 54, 34},
                                           YuvCase{"Blue", 0x0000FF, 41, 240, 110}),
                         [](const ::testing::TestParamInfo<YuvCase>& info) { return std::string(info.param.name); });
// clang-format on

}  // namespace

}  // namespace torvane
