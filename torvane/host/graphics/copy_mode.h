#pragma once
#pragma GCC visibility push(default)
#include <cstdint>

namespace torvane {

// How Draw combines a bitmap with the pixels below (a raster operation code).
using TCopyMode = std::uint32_t;
// The copy modes: replace, OR and AND with the pixels below.
constexpr TCopyMode SRCCOPY = 0x00CC0020;
constexpr TCopyMode SRCPAINT = 0x00EE0086;
constexpr TCopyMode SRCAND = 0x008800C6;

}  // namespace torvane

#pragma GCC visibility pop
