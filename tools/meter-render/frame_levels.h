#pragma once
#include <cstdint>
#include <vector>

#include "torvane/host/graphics/bitmap.h"

namespace torvane {

// How a picture is brought down to a few levels: to the nearest level (none), by an 8 x 8
// Bayer threshold pattern (ordered, steady from frame to frame) or by Floyd-Steinberg
// error diffusion (the finest, but a moving needle stirs the pattern around it).
enum class TDither : std::uint8_t { None, Ordered, Diffusion };

// The levels of a picture for a screen that shows few: GreyBits of true grey (1, 2, 4 or
// 8), or, with GreyBits 0, the colours of Palette (2 to 256 pixel words $00RRGGBB).
struct TLevels {
    int GreyBits = 0;
    std::vector<std::uint32_t> Palette;
    TDither Dither = TDither::None;

    int Count() const { return GreyBits > 0 ? 1 << GreyBits : static_cast<int>(Palette.size()); }
    // Bits per pixel of the PNG: the grey depth, or the fewest of 1, 2, 4, 8 for the palette.
    int Depth() const;
};

// The grey of a colour as an 8-bit luma: the ITU-R 601 weights in 16-bit fixed point,
// rounded (0.299 R + 0.587 G + 0.114 B), the conversion image libraries use for 'L'.
inline int GreyOf(std::uint32_t word)
{
    const int r = (word >> 16) & 0xFF, g = (word >> 8) & 0xFF, b = word & 0xFF;
    return (r * 19595 + g * 38470 + b * 7471 + 0x8000) >> 16;
}

// The level index (0 .. Count - 1) of every pixel of an opaque 32-bit frame, rows top
// down, one byte a pixel; grey index k stands for the grey k * 255 / (Count - 1).
// `work` keeps the storage of the diffusion from call to call.
void ReduceToLevels(const TBitmap& frame, const TLevels& levels, std::vector<std::uint8_t>& indices,
                    std::vector<int>& work);

// PNG image data of those indices: each row a filter byte 0 and the indices packed at
// `depth` bits, the leftmost pixel in the highest bits.
void PackPngRows(const std::vector<std::uint8_t>& indices, int width, int height, int depth,
                 std::vector<std::uint8_t>& rows);

}  // namespace torvane
