#include "tools/meter-render/frame_pixels.h"

#include <cstring>

namespace torvane {

void ToBgra(const TBitmap& image, std::optional<std::uint32_t> transparent, std::vector<std::uint8_t>& out)
{
    const std::size_t width = static_cast<std::size_t>(image.Width());
    const std::size_t height = static_cast<std::size_t>(image.Height());
    out.resize(width * height * 4);
    for (std::size_t y = 0; y < height; ++y) {
        const std::uint8_t* row = image.Bits() + y * static_cast<std::size_t>(image.RowStride());
        std::uint8_t* target = out.data() + y * width * 4;
        std::memcpy(target, row, width * 4);
        // Our surfaces keep 0 in the fourth byte; words make the loop one the compiler
        // vectorises.
        auto* words = reinterpret_cast<std::uint32_t*>(target);
        if (!transparent) {
            for (std::size_t x = 0; x < width; ++x)
                words[x] |= 0xFF000000u;
            continue;
        }
        const std::uint32_t key = *transparent & 0x00FFFFFFu;
        for (std::size_t x = 0; x < width; ++x) {
            const std::uint32_t color = words[x] & 0x00FFFFFFu;
            words[x] = color | (color == key ? 0u : 0xFF000000u);
        }
    }
}

// BT.601 in limited range, in 16-bit fixed point (the factors times 65536):
//   Y  =  16 + ( 0.256788 R + 0.504129 G + 0.097906 B)
//   Cb = 128 + (-0.148223 R - 0.290993 G + 0.439216 B)
//   Cr = 128 + ( 0.439216 R - 0.367788 G - 0.071427 B)
void ToYuv444(const TBitmap& image, std::vector<std::uint8_t>& out)
{
    const std::size_t width = static_cast<std::size_t>(image.Width());
    const std::size_t height = static_cast<std::size_t>(image.Height());
    const std::size_t plane = width * height;
    out.resize(plane * 3);
    std::uint8_t* yPlane = out.data();
    std::uint8_t* cbPlane = yPlane + plane;
    std::uint8_t* crPlane = cbPlane + plane;
    constexpr int Half = 1 << 15;
    for (std::size_t y = 0; y < height; ++y) {
        const std::uint8_t* row = image.Bits() + y * static_cast<std::size_t>(image.RowStride());
        const std::size_t at = y * width;
        for (std::size_t x = 0; x < width; ++x) {
            const int b = row[4 * x];
            const int g = row[4 * x + 1];
            const int r = row[4 * x + 2];
            yPlane[at + x] = static_cast<std::uint8_t>(((16 << 16) + 16829 * r + 33039 * g + 6416 * b + Half) >> 16);
            cbPlane[at + x] = static_cast<std::uint8_t>(((128 << 16) - 9714 * r - 19070 * g + 28784 * b + Half) >> 16);
            crPlane[at + x] = static_cast<std::uint8_t>(((128 << 16) + 28784 * r - 24103 * g - 4681 * b + Half) >> 16);
        }
    }
}

}  // namespace torvane
