/*
 * Converts 32-bit frames to the byte layouts of the raw, YUV 4:4:4 and RGB565 outputs. ToBgra and
 * ToRgb565 share ForRuns, which converts either whole rows or just the changed areas over a buffer
 * that keeps the previous frame; ToYuv444 rebuilds everything each time. Converting by areas
 * relies on the caller passing the same buffer and options as for the frame before, since the
 * buffer's size is all that is checked.
 */
#include "tools/meter-render/frame_pixels.h"

#include <algorithm>
#include <cstring>

#include "torvane/host/graphics/alpha_pixels.h"

namespace torvane {

namespace {

// Calls convert(row, first, last) for the pixel runs to convert: every row whole, or the
// runs of the areas (clipped to the frame) when `out` already has `bytes`.
template <typename Convert>
void ForRuns(const TBitmap& image, std::vector<std::uint8_t>& out, std::size_t bytes,
             const std::span<const TRect>* areas, Convert convert)
{
    const int width = image.Width(), height = image.Height();
    // An empty or differently sized buffer holds nothing to update, so the areas are then ignored.
    if (!areas || out.size() != bytes) {
        out.resize(bytes);
        for (int y = 0; y < height; ++y)
            convert(y, 0, width);
        return;
    }
    // Overlapping areas convert some pixels twice with the same result, because the converters
    // read from the image and not from `out`.
    for (const TRect& r : *areas) {
        // Right and Bottom are exclusive. An area wholly outside the frame ends up with left >=
        // right or with no rows, and converts nothing.
        const int left = std::max(r.Left, 0), right = std::min(r.Right, width);
        for (int y = std::max(r.Top, 0); y < std::min(r.Bottom, height); ++y)
            if (left < right)
                convert(y, left, right);
    }
}

}  // namespace

void ToBgra(const TBitmap& image, std::optional<std::uint32_t> transparent, std::vector<std::uint8_t>& out,
            bool premultiplied, const std::span<const TRect>* areas)
{
    const bool alpha = HasAlpha(image);
    const std::size_t width = static_cast<std::size_t>(image.Width());
    const std::size_t height = static_cast<std::size_t>(image.Height());
    ForRuns(image, out, width * height * 4, areas, [&](int y, int first, int last) {
        const std::uint8_t* row = image.Bits() + static_cast<std::size_t>(y) * image.RowStride() + 4 * first;
        std::uint8_t* target = out.data() + (static_cast<std::size_t>(y) * width + first) * 4;
        const std::size_t count = static_cast<std::size_t>(last - first);
        // The run is copied first and then adjusted in place in `out`, so the frame itself stays
        // as it is.
        std::memcpy(target, row, count * 4);
        // Our surfaces keep 0 in the fourth byte; words make the loop one the compiler
        // vectorises.
        auto* words = reinterpret_cast<std::uint32_t*>(target);
        // A frame with alpha of its own ignores `transparent`. Premultiplied output is the plain
        // copy; otherwise StraightWord rewrites each word. The return ends this run, not the
        // conversion.
        if (alpha) {
            if (!premultiplied)
                for (std::size_t x = 0; x < count; ++x)
                    words[x] = StraightWord(words[x]);
            return;
        }
        if (!transparent) {
            for (std::size_t x = 0; x < count; ++x)
                words[x] |= 0xFF000000u;
            return;
        }
        const std::uint32_t key = *transparent & 0x00FFFFFFu;
        for (std::size_t x = 0; x < count; ++x) {
            const std::uint32_t color = words[x] & 0x00FFFFFFu;
            // With key $0000FF00 a pixel $0000FF00 keeps its colour and gets alpha 0, while
            // $00FF0000 becomes $FFFF0000. Both sides are masked to keep the fourth byte out of
            // the comparison.
            words[x] = color | (color == key ? 0u : 0xFF000000u);
        }
    });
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
    const bool alpha = HasAlpha(image);
    // The planes follow one another as Y, Cb, Cr and, for a frame with alpha, a fourth for the
    // alpha.
    out.resize(plane * (alpha ? 4 : 3));
    std::uint8_t* yPlane = out.data();
    std::uint8_t* cbPlane = yPlane + plane;
    std::uint8_t* crPlane = cbPlane + plane;
    constexpr int Half = 1 << 15;
    for (std::size_t y = 0; y < height; ++y) {
        const std::uint8_t* row = image.Bits() + y * static_cast<std::size_t>(image.RowStride());
        const std::size_t at = y * width;
        for (std::size_t x = 0; x < width; ++x) {
            std::uint32_t word;
            std::memcpy(&word, row + 4 * x, 4);
            if (alpha) {
                // Must come before the matrix, which works on straight colours. The alpha plane
                // takes the top byte as it is, not squeezed into the limited range.
                word = StraightWord(word);
                out[3 * plane + at + x] = static_cast<std::uint8_t>(word >> 24);
            }
            const int b = static_cast<int>(word & 0xFF);
            const int g = static_cast<int>((word >> 8) & 0xFF);
            const int r = static_cast<int>((word >> 16) & 0xFF);
            // White gives 1048576 + 56284 * 255 + 32768 = 15433764, and the shift makes that 235.
            // The factors of Cb and of Cr each sum to zero, so greys give exactly 128; the chroma
            // extremes are 16 and 240, so no clamp is needed.
            yPlane[at + x] = static_cast<std::uint8_t>(((16 << 16) + 16829 * r + 33039 * g + 6416 * b + Half) >> 16);
            cbPlane[at + x] = static_cast<std::uint8_t>(((128 << 16) - 9714 * r - 19070 * g + 28784 * b + Half) >> 16);
            crPlane[at + x] = static_cast<std::uint8_t>(((128 << 16) + 28784 * r - 24103 * g - 4681 * b + Half) >> 16);
        }
    }
}

void ToRgb565(const TBitmap& image, bool swap, std::vector<std::uint8_t>& out, const std::span<const TRect>* areas)
{
    const std::size_t width = static_cast<std::size_t>(image.Width());
    const std::size_t height = static_cast<std::size_t>(image.Height());
    ForRuns(image, out, width * height * 2, areas, [&](int y, int first, int last) {
        const auto* words =
            reinterpret_cast<const std::uint32_t*>(image.Bits() + static_cast<std::size_t>(y) * image.RowStride());
        std::uint8_t* target = out.data() + (static_cast<std::size_t>(y) * width + first) * 2;
        for (int x = first; x < last; ++x, target += 2) {
            const std::uint32_t w = words[x];
            // Low bits are dropped, not rounded: $00FF8040 gives $F800 | $0400 | $0008 = $FC08,
            // stored as 08 FC, or as FC 08 with `swap`. The masks also remove the word's fourth
            // byte.
            const auto pixel =
                static_cast<std::uint16_t>(((w >> 8) & 0xF800) | ((w >> 5) & 0x07E0) | ((w >> 3) & 0x001F));
            target[swap ? 1 : 0] = static_cast<std::uint8_t>(pixel);
            target[swap ? 0 : 1] = static_cast<std::uint8_t>(pixel >> 8);
        }
    });
}

}  // namespace torvane
