/*
 * Turns the pixel bytes described by a TBmpLayout into a TBmpImage with its top row first.
 * DecodeBmpPixels allocates zeroed rows in the decoded format and picks one of three ways to fill
 * them: running the RLE codes, rearranging 32-bit fields, or copying rows unchanged. DecodeBmp
 * does the same for a whole file in memory, parsing its headers first.
 */
#include <algorithm>
#include <cstring>

#include "torvane/host/graphics/bmp_format.h"
#include "torvane/host/graphics/sysutils.h"

namespace torvane {

namespace {

void CopyRows(const TBmpLayout& layout, std::span<const std::uint8_t> pixels, std::vector<std::uint8_t>& bits)
{
    // One stride serves both sides, since files that come this way keep their bit count; the
    // padding is copied along.
    const auto stride = static_cast<std::size_t>(BitmapRowStride(layout.Width, layout.BitCount));
    for (int r = 0; r < layout.Height; ++r) {
        // A bottom-up file of 3 rows puts its row 0 in row 2 and its row 2 in row 0.
        const int row = layout.TopDown ? r : layout.Height - 1 - r;
        std::memcpy(bits.data() + static_cast<std::size_t>(row) * stride,
                    pixels.data() + static_cast<std::size_t>(r) * stride, stride);
    }
}

void ConvertFieldRows(const TBmpLayout& layout, std::span<const std::uint8_t> pixels, std::vector<std::uint8_t>& bits)
{
    const int bytesPerPixel = layout.BitCount / 8;
    const auto inStride = static_cast<std::size_t>(BitmapRowStride(layout.Width, layout.BitCount));
    // Four bytes per pixel need no padding, so this equals the stride the buffer was allocated
    // with.
    const auto outStride = static_cast<std::size_t>(layout.Width) * 4;
    for (int r = 0; r < layout.Height; ++r) {
        const int row = layout.TopDown ? r : layout.Height - 1 - r;
        const std::uint8_t* in = pixels.data() + static_cast<std::size_t>(r) * inStride;
        std::uint8_t* out = bits.data() + static_cast<std::size_t>(row) * outStride;
        for (int x = 0; x < layout.Width; ++x, in += bytesPerPixel, out += 4) {
            const std::uint32_t pixel = bytesPerPixel == 2 ? BmpU16(in) : BmpU32(in);
            // The masks are in red, green, blue order and the output is blue first, hence the
            // descending indices.
            out[0] = WidenColorField(pixel, layout.Masks[2]);
            out[1] = WidenColorField(pixel, layout.Masks[1]);
            out[2] = WidenColorField(pixel, layout.Masks[0]);
            out[3] = 0;
        }
    }
}

}  // namespace

TBmpImage DecodeBmpPixels(const TBmpLayout& layout, std::span<const std::uint8_t> pixels)
{
    if (pixels.size() < layout.PixelBytes)
        throw EInvalidGraphic("the pixel data is truncated");
    // Callers may pass more than the image, as DecodeBmp does; the decoders see only the declared
    // bytes.
    pixels = pixels.first(layout.PixelBytes);
    TBmpImage image;
    image.Width = layout.Width;
    image.Height = layout.Height;
    image.Format = layout.Format;
    image.Palette = layout.Palette;
    if (layout.Format == pf16bit)
        image.Masks = {layout.Masks[0], layout.Masks[1], layout.Masks[2]};
    const auto stride = static_cast<std::size_t>(BitmapRowStride(layout.Width, PixelFormatBits(layout.Format)));
    // The zeros matter for RLE, whose codes may skip pixels.
    image.Bits.assign(stride * static_cast<std::size_t>(layout.Height), 0);
    if (layout.Compression == kBiRle8 || layout.Compression == kBiRle4)
        DecodeBmpRle(layout, pixels, image.Bits);
    else if (layout.Format != pf16bit && layout.Compression == kBiBitfields)
        ConvertFieldRows(layout, pixels, image.Bits);
    else
        CopyRows(layout, pixels, image.Bits);
    return image;
}

TBmpImage DecodeBmp(std::span<const std::uint8_t> file, std::int64_t maxPixels)
{
    const TBmpLayout layout = ParseBmpHeaders(file.first(std::min(file.size(), kBmpHeadBytes)), file.size(), maxPixels);
    // ParseBmpHeaders has checked that PixelOffset lies within the file, as subspan requires.
    return DecodeBmpPixels(layout, file.subspan(layout.PixelOffset));
}

}  // namespace torvane
