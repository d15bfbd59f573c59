#pragma once
#include <cstdint>
#include <optional>
#include <span>
#include <vector>

#include "torvane/host/graphics/bitmap.h"
#include "torvane/host/graphics/types.h"

namespace torvane {

// The pixel conversions of the video outputs. Those given `areas` convert only the pixels
// within them, when `out` holds the conversion of the frame before (of the same size)
// and the frame differs from it only there; without areas, or when `out` has another
// size, the whole frame. `image` is a 32-bit surface: opaque (B, G,
// R, 0) or transparent (afPremultiplied: B, G, R premultiplied, A).

// 8-bit B, G, R, A, rows top down without padding. Opaque: alpha 255, or 0 for pixels of
// the colour `transparent` (a pixel word $00RRGGBB), whose colour bytes are kept.
// Transparent: straight alpha (what ffmpeg's bgra means), or as stored with
// `premultiplied`.
void ToBgra(const TBitmap& image, std::optional<std::uint32_t> transparent, std::vector<std::uint8_t>& out,
            bool premultiplied = false, const std::span<const TRect>* areas = nullptr);

// Planar Y, then Cb, then Cr, each Width x Height (4:4:4), by the BT.601 matrix in
// limited range (Y 16..235, Cb and Cr 16..240), rounded to nearest; for a transparent
// image the straight colours, then a fourth plane of alpha (full range, 0..255).
void ToYuv444(const TBitmap& image, std::vector<std::uint8_t>& out);

// 16 bits a pixel, 5 of red, 6 of green and 5 of blue (each the top bits of the byte),
// little-endian, or with `swap` the high byte first; rows top down without padding.
void ToRgb565(const TBitmap& image, bool swap, std::vector<std::uint8_t>& out,
              const std::span<const TRect>* areas = nullptr);

// The image has alpha: a transparent 32-bit surface.
inline bool HasAlpha(const TBitmap& image)
{
    return image.AlphaFormat() == afPremultiplied && image.PixelFormat() == pf32bit;
}

}  // namespace torvane
