/*
 * Writes a bitmap as an uncompressed bottom-up BMP: headers, channel masks for 16-bit pixels,
 * colour table, then pixel rows. The palette and image size are settled first because the headers
 * hold the total size and the pixel offset, and the blocks must then go out in the order that
 * offset assumes. MaskBytes drives the offset, the compression field and the writing of the masks,
 * so the three stay in step.
 */
#include <array>

#include "torvane/host/graphics/bitmap.h"
#include "torvane/host/graphics/bmp_format.h"
#include "torvane/host/graphics/output_file.h"

namespace torvane {

namespace {

// 96 pixels per inch.
constexpr std::uint32_t kPixelsPerMeter = 3780;

// A BMP colour table cannot say "no entries" (0 means all of them), so an empty palette
// is written as 2^bpp black entries.
std::vector<TRGBQuad> PaletteToWrite(const TBitmap& bitmap)
{
    if (bitmap.BitsPerPixel() > 8)
        return {};
    // For 4 bits this is 16: a palette of 20 entries is cut to 16, while one of 10 stays at 10 and
    // the header records 10.
    const std::size_t full = std::size_t{1} << bitmap.BitsPerPixel();
    std::vector<TRGBQuad> palette = bitmap.Palette();
    if (palette.empty() || palette.size() > full)
        palette.resize(full);
    return palette;
}

// A 16-bit bitmap is written with its masks, right after the header.
std::uint32_t MaskBytes(const TBitmap& bitmap) { return bitmap.PixelFormat() == pf16bit ? 12 : 0; }

std::array<std::uint8_t, kBmpFileHeaderSize + kBmpInfoHeaderSize>
Headers(const TBitmap& bitmap, std::uint32_t paletteEntries, std::uint32_t imageSize)
{
    // An 8-bit bitmap with 256 entries gives 14 + 40 + 0 + 1024 = 1078. The sum with imageSize
    // fits 32 bits only because SaveToFile checks it beforehand.
    const std::uint32_t offBits = kBmpFileHeaderSize + kBmpInfoHeaderSize + MaskBytes(bitmap) + paletteEntries * 4;
    std::array<std::uint8_t, kBmpFileHeaderSize + kBmpInfoHeaderSize> h{};
    h[0] = 'B';
    h[1] = 'M';
    PutBmpU32(&h[2], offBits + imageSize);
    PutBmpU32(&h[10], offBits);
    PutBmpU32(&h[14], kBmpInfoHeaderSize);
    PutBmpU32(&h[18], static_cast<std::uint32_t>(bitmap.Width()));
    PutBmpU32(&h[22], static_cast<std::uint32_t>(bitmap.Height()));  // positive: bottom-up
    PutBmpU16(&h[26], 1);
    PutBmpU16(&h[28], static_cast<std::uint16_t>(bitmap.BitsPerPixel()));
    PutBmpU32(&h[30], MaskBytes(bitmap) ? kBiBitfields : kBiRgb);
    PutBmpU32(&h[34], imageSize);
    PutBmpU32(&h[38], kPixelsPerMeter);
    PutBmpU32(&h[42], kPixelsPerMeter);
    PutBmpU32(&h[46], paletteEntries);
    PutBmpU32(&h[50], 0);
    return h;
}

}  // namespace

void TBitmap::SaveToFile(const std::string& fileName) const
{
    TOutputFile out(fileName);
    if (Empty())
        out.Fail("the bitmap is empty");
    const std::vector<TRGBQuad> palette = PaletteToWrite(*this);
    // Multiplied in 64 bits so that a huge bitmap cannot wrap round and pass the limit below.
    const std::uint64_t imageSize = std::uint64_t{static_cast<std::uint32_t>(RowStride())} * Height();
    if (imageSize + kBmpFileHeaderSize + kBmpInfoHeaderSize + MaskBytes(*this) + palette.size() * 4 > UINT32_MAX)
        out.Fail("the bitmap is too large for a BMP file");

    const auto headers =
        Headers(*this, static_cast<std::uint32_t>(palette.size()), static_cast<std::uint32_t>(imageSize));
    out.Write(headers.data(), headers.size());
    if (MaskBytes(*this)) {
        std::uint8_t masks[12];
        for (int i = 0; i < 3; ++i)
            PutBmpU32(masks + 4 * i, Masks()[static_cast<std::size_t>(i)]);
        out.Write(masks, sizeof masks);
    }
    for (const TRGBQuad& entry : palette) {
        // Spelled out byte by byte, so the file's order does not depend on the struct's layout.
        const std::uint8_t bytes[4] = {entry.Blue, entry.Green, entry.Red, entry.Reserved};
        out.Write(bytes, sizeof bytes);
    }
    // Whole strides are written, padding included, to match imageSize.
    for (int row = Height() - 1; row >= 0; --row)
        out.Write(ScanLine(row), static_cast<std::size_t>(RowStride()));
    out.Commit();
}

}  // namespace torvane
