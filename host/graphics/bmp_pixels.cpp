/*
 * Decodes the pixel data of a BMP file into an image whose rows run from the top down. DecodeBmp
 * has the headers parsed into a layout and hands the bytes from the pixel offset on to
 * DecodeBmpPixels. That function sizes the output and picks run-length decoding, conversion by
 * colour masks or a plain row copy.
 */
#include <algorithm>
#include <bit>
#include <cstring>

#include "host/graphics/bmp_format.h"
#include "host/graphics/sysutils.h"

namespace {

// Widens a field of `width` bits to 8 by repeating its bits below themselves.
struct TChannel {
    int Shift = 0;
    int Width = 0;
    std::uint32_t Mask = 0;

    // Width counts the set bits, so the mask must be one unbroken run: $07E0 gives Shift 5 and
    // Width 6.
    explicit TChannel(std::uint32_t mask)
        : Shift(std::countr_zero(mask)), Width(std::popcount(mask)), Mask(mask)
    {
    }

    std::uint8_t Extract(std::uint32_t pixel) const
    {
        const std::uint32_t v = (pixel & Mask) >> Shift;
        if (Width >= 8)
            return static_cast<std::uint8_t>(v >> (Width - 8));
        std::uint32_t wide = 0;
        // A 5-bit 10110 is placed at shift 3 (10110000), then at -2 (00000101), giving 10110101.
        // Full intensity 11111 thus becomes 255, not 248.
        for (int shift = 8 - Width; shift > -Width; shift -= Width)
            wide |= shift >= 0 ? v << shift : v >> -shift;
        return static_cast<std::uint8_t>(wide);
    }
};

void CopyRows(const TBmpLayout& layout, std::span<const std::uint8_t> pixels,
              std::vector<std::uint8_t>& bits)
{
    // One stride serves both sides, so the image format must have the file's bit count.
    const auto stride = static_cast<std::size_t>(BitmapRowStride(layout.Width, layout.BitCount));
    for (int r = 0; r < layout.Height; ++r) {
        // In a bottom-up file of height 3, the first stored row goes to row 2.
        const int row = layout.TopDown ? r : layout.Height - 1 - r;
        std::memcpy(bits.data() + static_cast<std::size_t>(row) * stride,
                    pixels.data() + static_cast<std::size_t>(r) * stride, stride);
    }
}

void ConvertFieldRows(const TBmpLayout& layout, std::span<const std::uint8_t> pixels,
                      std::vector<std::uint8_t>& bits)
{
    const TChannel red(layout.Masks[0]), green(layout.Masks[1]), blue(layout.Masks[2]);
    const int bytesPerPixel = layout.BitCount / 8;
    const auto inStride = static_cast<std::size_t>(BitmapRowStride(layout.Width, layout.BitCount));
    // Output pixels take four bytes, so rows need no padding, unlike 16-bit input rows.
    const auto outStride = static_cast<std::size_t>(layout.Width) * 4;
    for (int r = 0; r < layout.Height; ++r) {
        const int row = layout.TopDown ? r : layout.Height - 1 - r;
        const std::uint8_t* in = pixels.data() + static_cast<std::size_t>(r) * inStride;
        std::uint8_t* out = bits.data() + static_cast<std::size_t>(row) * outStride;
        for (int x = 0; x < layout.Width; ++x, in += bytesPerPixel, out += 4) {
            const std::uint32_t pixel = bytesPerPixel == 2 ? BmpU16(in) : BmpU32(in);
            out[0] = blue.Extract(pixel);
            out[1] = green.Extract(pixel);
            out[2] = red.Extract(pixel);
            out[3] = 0;
        }
    }
}

} // namespace

TBmpImage DecodeBmpPixels(const TBmpLayout& layout, std::span<const std::uint8_t> pixels)
{
    // Must precede first(), which requires that many bytes to be present; surplus bytes are then
    // dropped.
    if (pixels.size() < layout.PixelBytes)
        throw EInvalidGraphic("the pixel data is truncated");
    pixels = pixels.first(layout.PixelBytes);
    TBmpImage image;
    image.Width = layout.Width;
    image.Height = layout.Height;
    image.Format = layout.Format;
    image.Palette = layout.Palette;
    const auto stride = static_cast<std::size_t>(BitmapRowStride(layout.Width, PixelFormatBits(layout.Format)));
    // Zero-filled, so anything a decoder does not write stays 0.
    image.Bits.assign(stride * static_cast<std::size_t>(layout.Height), 0);
    if (layout.Compression == kBiRle8 || layout.Compression == kBiRle4)
        DecodeBmpRle(layout, pixels, image.Bits);
    else if (layout.BitCount == 16 || layout.Compression == kBiBitfields)
        ConvertFieldRows(layout, pixels, image.Bits);
    else
        CopyRows(layout, pixels, image.Bits);
    return image;
}

TBmpImage DecodeBmp(std::span<const std::uint8_t> file, std::int64_t maxPixels)
{
    const TBmpLayout layout =
        ParseBmpHeaders(file.first(std::min(file.size(), kBmpHeadBytes)), file.size(), maxPixels);
    return DecodeBmpPixels(layout, file.subspan(layout.PixelOffset));
}
