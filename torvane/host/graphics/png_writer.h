#pragma once
#pragma GCC visibility push(default)
#include <cstdint>
#include <optional>

#include "torvane/host/graphics/bitmap.h"
#include "torvane/host/graphics/output_file.h"

namespace torvane {

// Writes the bitmap as an 8-bit RGB PNG into an open output file, without finishing it,
// so that a program can write several outputs before it puts any in place. Throws
// EInvalidGraphic naming the file: an empty bitmap, or the system's reason when a write
// fails ("No space left on device").
void WritePngImage(const TBitmap& bitmap, TOutputFile& out);

// How WritePngImage encodes a picture.
struct TPngOptions {
    // zlib's compression level, 0 (none, fastest) to 9 (smallest); -1 is libpng's default.
    int CompressionLevel = -1;
    // Pixels of this colour (a pixel word $00RRGGBB) are marked fully transparent, by a
    // tRNS chunk; none when empty.
    std::optional<std::uint32_t> TransparentPixel;
};

// WritePngImage with the given encoding. A low compression level also filters every row
// with the Sub filter alone, instead of trying each filter per row.
void WritePngImage(const TBitmap& bitmap, TOutputFile& out, const TPngOptions& options);

}  // namespace torvane

#pragma GCC visibility pop
