#pragma once
#include <cstdint>
#include <optional>
#include <vector>

#include "torvane/host/graphics/bitmap.h"

namespace torvane {

// A frame of few colours as a palette and one index byte a pixel: for a PNG of flat
// colours a third of the data to compress.
struct TFramePalette {
    std::vector<std::uint32_t> Colours;  // pixel words $00RRGGBB, in order of first use
    // Height rows of 1 + Width bytes, each led by PNG's filter byte 0 (none), as the
    // image data of a PNG is laid out before compression.
    std::vector<std::uint8_t> Rows;
};

// Indexes a 32-bit bitmap into `palette` when it has at most 256 colours; false for more
// colours or another pixel format. `first`, when given, is entry 0 whether used or not,
// so that a transparent colour keeps one place in every frame. The vectors keep their
// capacity from call to call.
bool IndexFramePalette(const TBitmap& bitmap, std::optional<std::uint32_t> first, TFramePalette& palette);

}  // namespace torvane
