#pragma once
#pragma GCC visibility push(default)
#include <cstdint>

namespace torvane {

// How Draw combines a bitmap with the pixels below (a raster operation code).
using TCopyMode = std::uint32_t;
// The copy modes: replace, OR and AND with the pixels below. SRCCOPY replaces the pixels
// alpha included (an opaque bitmap gives opaque pixels; a transparent one laid on an
// opaque surface, which cannot hold alpha, is laid over it as by SRCOVER).
constexpr TCopyMode SRCCOPY = 0x00CC0020;
constexpr TCopyMode SRCPAINT = 0x00EE0086;
constexpr TCopyMode SRCAND = 0x008800C6;
// Lays a transparent bitmap (afPremultiplied) over the pixels below by its alpha,
// premultiplied source over; an opaque bitmap is copied as by SRCCOPY.
constexpr TCopyMode SRCOVER = 0x00AC0744;
// Cuts the bitmap's shape out of the pixels below: each keeps (255 - alpha of the
// bitmap's pixel) / 255 of itself, alpha included, so an opaque pixel of the bitmap
// leaves a transparent one (an opaque bitmap clears its whole box). On an opaque surface,
// which cannot hold alpha, nothing changes.
constexpr TCopyMode DSTOUT = 0x00220326;

}  // namespace torvane

#pragma GCC visibility pop
