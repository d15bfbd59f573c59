#pragma once
#pragma GCC visibility push(default)
#include "torvane/host/graphics/bitmap.h"
#include "torvane/host/graphics/output_file.h"

namespace torvane {

// Writes the bitmap as an 8-bit RGB PNG (RGBA, straight alpha, for a transparent bitmap)
// into an open output file, without finishing it,
// so that a program can write several outputs before it puts any in place. Throws
// EInvalidGraphic naming the file: an empty bitmap, or the system's reason when a write
// fails ("No space left on device").
void WritePngImage(const TBitmap& bitmap, TOutputFile& out);

}  // namespace torvane

#pragma GCC visibility pop
