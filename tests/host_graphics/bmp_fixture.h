#pragma once
// Test helpers: BMP files built byte by byte (so a test shows the bytes it feeds the
// reader), temporary files, and a snapshot of everything a bitmap holds.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "torvane/host/graphics/bitmap.h"

namespace torvane {

using TBytes = std::vector<std::uint8_t>;

// The fields of a BMP file. Width and Height are written as 16-bit values in a 12-byte
// core header. Masks go right after a 40-byte header and inside larger ones; a V4 or V5
// header also gets Alpha at its offset 52.
struct TBmpFile {
    std::string Signature = "BM";
    std::uint32_t HeaderSize = 40;
    std::int32_t Width = 1;
    std::int32_t Height = 1;
    std::uint16_t Planes = 1;
    std::uint16_t BitCount = 24;
    std::uint32_t Compression = 0;
    std::optional<std::uint32_t> ImageSize;  // default: the size of Pixels
    std::uint32_t ColorsUsed = 0;
    std::vector<std::uint32_t> Masks;
    std::uint32_t AlphaMask = 0;
    TBytes Palette;                        // the colour table exactly as stored
    std::optional<std::uint32_t> OffBits;  // default: right after the colour table
    TBytes Pixels;                         // the pixel data exactly as stored

    TBytes Bytes() const;
};

// A colour table of 4-byte entries B, G, R, reserved, every entry distinct: PaletteEntry(i).
TBytes PaletteBytes(int entries);
TRGBQuad PaletteEntry(int index);
std::uint32_t PaletteWord(int index);  // PaletteEntry(index) as $00RRGGBB

// A file in the temporary directory, unique to this process and test, removed at the end.
class TTempFile {
public:
    explicit TTempFile(const std::string& suffix = ".bmp");
    ~TTempFile();
    TTempFile(const TTempFile&) = delete;
    TTempFile& operator=(const TTempFile&) = delete;

    const std::string& Path() const { return FPath; }
    void Write(const TBytes& bytes) const;
    TBytes Read() const;

private:
    std::string FPath;
};

// Writes the bytes to a temporary file and loads the bitmap from it.
void LoadBytes(TBitmap& bitmap, const TBytes& bytes);

// Names in `dir` (no paths), sorted.
std::vector<std::string> FilesIn(const std::string& dir);

// Everything a bitmap holds, for comparing before and after.
struct TBitmapSnapshot {
    int Width = 0;
    int Height = 0;
    TPixelFormat Format = pf32bit;
    std::vector<TRGBQuad> Palette;
    TColorMasks Masks;
    std::vector<TBytes> Rows;

    explicit TBitmapSnapshot(const TBitmap& bitmap);
    friend bool operator==(const TBitmapSnapshot&, const TBitmapSnapshot&) = default;
};

TBytes ScanLineBytes(const TBitmap& bitmap, int row);

// A 3 x 2 four-bit bitmap with a palette and pixels, to show that a failed load leaves
// a bitmap as it was.
void MakeDistinctBitmap(TBitmap& bitmap);

std::string PixelFormatName(TPixelFormat format);

}  // namespace torvane
