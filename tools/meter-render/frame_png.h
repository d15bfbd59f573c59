#pragma once
#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "torvane/host/graphics/bitmap.h"
#include "torvane/host/graphics/output_file.h"
#include "tools/meter-render/frame_levels.h"
#include "tools/meter-render/frame_palette.h"

struct libdeflate_compressor;

namespace torvane {

// Writes video frames as PNG files, fast: a frame of at most 256 colours as an 8-bit
// palette image, any other as 8-bit RGB, a transparent frame as RGBA with straight alpha,
// and with levels asked for, true grey or the given palette at 1 to 8 bits; unfiltered, compressed by libdeflate at its
// fastest level, the whole file assembled in memory and handed to the output in one
// write. Buffers and the compressor are kept from frame to frame.
class TFramePngWriter {
public:
    // `transparentPixel` (a pixel word $00RRGGBB), when given, is marked alpha 0.
    explicit TFramePngWriter(std::optional<std::uint32_t> transparentPixel, std::optional<TLevels> levels = {});
    ~TFramePngWriter();
    TFramePngWriter(const TFramePngWriter&) = delete;
    TFramePngWriter& operator=(const TFramePngWriter&) = delete;

    // Writes the frame into the open output file without finishing it. Throws
    // EInvalidGraphic naming the file for an empty bitmap or a failed write.
    void Write(const TBitmap& frame, TOutputFile& out);

private:
    struct TFreeCompressor {
        void operator()(libdeflate_compressor* compressor) const;
    };

    void ToRgbRows(const TBitmap& frame);
    void ToRgbaRows(const TBitmap& frame);
    void AssembleFile(const TBitmap& frame, std::uint8_t colourType, int depth, const std::vector<std::uint32_t>* plte);

    std::optional<std::uint32_t> FTransparent;
    std::optional<TLevels> FLevels;
    std::vector<std::uint8_t> FIndices;
    std::vector<int> FWork;
    std::unique_ptr<libdeflate_compressor, TFreeCompressor> FCompressor;
    TFramePalette FPalette;
    std::vector<std::uint8_t> FRgbRows;     // filter byte and R, G, B per row
    std::vector<std::uint8_t> FCompressed;  // the zlib stream of the image data
    std::vector<std::uint8_t> FFile;        // the PNG file
};

}  // namespace torvane
