#pragma once
#include <cstdint>
#include <optional>
#include <vector>

#include "torvane/host/graphics/bitmap.h"

namespace torvane {

// The pixel conversions of the video outputs. `image` is a 32-bit surface (B, G, R, 0).

// 8-bit B, G, R, A, rows top down without padding; alpha 255, or 0 for pixels of the
// colour `transparent` (a pixel word $00RRGGBB), whose colour bytes are kept.
void ToBgra(const TBitmap& image, std::optional<std::uint32_t> transparent, std::vector<std::uint8_t>& out);

// Planar Y, then Cb, then Cr, each Width x Height (4:4:4), by the BT.601 matrix in
// limited range (Y 16..235, Cb and Cr 16..240), rounded to nearest.
void ToYuv444(const TBitmap& image, std::vector<std::uint8_t>& out);

}  // namespace torvane
