#pragma once
// The Windows BMP layout and the in-memory decoder behind TBitmap::LoadFromFile. Internal
// to the graphics layer (its tests and the fuzz target use it too).
//
// What a decoded file becomes:
// - 1, 4, 8, 24 and 32-bit BI_RGB files keep their pixel format, colour table and row
//   bytes exactly (padding included); only the row order becomes top row first.
// - RLE8 and RLE4 files become 8 and 4-bit bitmaps with the file's colour table; pixels
//   that the codes never write are index 0.
// - 16-bit files, BI_RGB (x555) or bit fields, keep their row bytes and their red, green
//   and blue masks (any alpha mask is ignored); their colours are read through the masks.
// - 32-bit bit-field files become plain 32 bits, B, G, R, 0, each channel widened to 8
//   bits by WidenColorField (a field wider than 8 bits keeps its top 8 bits).
// - The colour table of a 1, 4 or 8-bit file holds the declared number of entries, at
//   most 2^bpp (0 declared means 2^bpp); indices beyond it read as black.
// - The optional colour table of a deeper file is skipped.
// Every fault throws EInvalidGraphic whose message is only the fault, in words that follow
// "Cannot load "name": ".
#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

#include "torvane/host/graphics/bitmap.h"

namespace torvane {

inline constexpr std::uint32_t kBiRgb = 0;
inline constexpr std::uint32_t kBiRle8 = 1;
inline constexpr std::uint32_t kBiRle4 = 2;
inline constexpr std::uint32_t kBiBitfields = 3;
inline constexpr std::uint32_t kBiJpeg = 4;
inline constexpr std::uint32_t kBiPng = 5;

inline constexpr std::size_t kBmpFileHeaderSize = 14;
inline constexpr std::size_t kBmpCoreHeaderSize = 12;
inline constexpr std::size_t kBmpInfoHeaderSize = 40;
inline constexpr std::size_t kBmpOs2HeaderSize = 64;

// Larger images are refused before anything is allocated for them.
inline constexpr std::int64_t kBmpMaxPixels = kBitmapMaxPixels;
inline constexpr std::int64_t kBmpMaxBytes = std::int64_t{1} << 30;

// The first bytes of a file hold every header, the masks and the largest colour table.
inline constexpr std::size_t kBmpHeadBytes = 2048;

// What the headers say, checked against the file's size; the pixel data is the file's
// bytes [PixelOffset, PixelOffset + PixelBytes).
struct TBmpLayout {
    int Width = 0;
    int Height = 0;  // rows, always positive
    bool TopDown = false;
    int BitCount = 0;
    std::uint32_t Compression = kBiRgb;  // BI_RGB, RLE8, RLE4 or BI_BITFIELDS
    std::uint32_t Masks[3] = {0, 0, 0};  // red, green, blue; set for 16 bits and bit fields
    std::vector<TRGBQuad> Palette;
    std::uint64_t PixelOffset = 0;
    std::uint64_t PixelBytes = 0;
    TPixelFormat Format = pf32bit;  // the decoded bitmap's format
};

struct TBmpImage {
    int Width = 0;
    int Height = 0;
    TPixelFormat Format = pf32bit;
    std::vector<TRGBQuad> Palette;
    TColorMasks Masks = kMasks555;   // a 16-bit image's masks
    std::vector<std::uint8_t> Bits;  // top row first, rows padded to four bytes
};

// `head` is the first min(fileSize, kBmpHeadBytes) bytes of a file of `fileSize` bytes.
TBmpLayout ParseBmpHeaders(std::span<const std::uint8_t> head, std::uint64_t fileSize,
                           std::int64_t maxPixels = kBmpMaxPixels);
// `pixels` is the layout's pixel data.
TBmpImage DecodeBmpPixels(const TBmpLayout& layout, std::span<const std::uint8_t> pixels);
// A whole file in memory.
TBmpImage DecodeBmp(std::span<const std::uint8_t> file, std::int64_t maxPixels = kBmpMaxPixels);

// The RLE8 or RLE4 codes of `data` into zeroed 8 or 4-bit rows, top row first.
void DecodeBmpRle(const TBmpLayout& layout, std::span<const std::uint8_t> data, std::vector<std::uint8_t>& bits);

inline std::uint16_t BmpU16(const std::uint8_t* p) { return static_cast<std::uint16_t>(p[0] | (p[1] << 8)); }

inline std::uint32_t BmpU32(const std::uint8_t* p)
{
    return std::uint32_t{p[0]} | (std::uint32_t{p[1]} << 8) | (std::uint32_t{p[2]} << 16) | (std::uint32_t{p[3]} << 24);
}

inline void PutBmpU16(std::uint8_t* p, std::uint16_t v)
{
    p[0] = static_cast<std::uint8_t>(v);
    p[1] = static_cast<std::uint8_t>(v >> 8);
}

inline void PutBmpU32(std::uint8_t* p, std::uint32_t v)
{
    for (int i = 0; i < 4; ++i)
        p[i] = static_cast<std::uint8_t>(v >> (8 * i));
}

}  // namespace torvane
