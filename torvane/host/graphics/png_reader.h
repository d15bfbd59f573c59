#pragma once
// PNG files read into the bitmap's 32-bit form, for images drawn with their transparency
// (a needle's picture). Not installed.
#include <cstdint>
#include <cstdio>
#include <span>

#include "torvane/host/graphics/bmp_format.h"

namespace torvane {

// The eight bytes every PNG file starts with.
bool HasPngSignature(std::span<const std::uint8_t> head);

// Reads the PNG file `file` (positioned at its start) as a 32-bit image, top row first:
// B, G, R premultiplied by the alpha, which lies in the fourth byte; a file without an
// alpha channel or transparent colour keeps 0 there, as every opaque bitmap does. More
// than `maxPixels` pixels, or more than 16384 on a side, are refused before anything as
// large is allocated. Faults raise EInvalidGraphic without the file's name.
TBmpImage ReadPngImage(std::FILE* file, std::int64_t maxPixels = kBmpMaxPixels);

}  // namespace torvane
