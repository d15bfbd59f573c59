/*
 * Decodes a PNG stream through libpng's simplified API into a 32-bit bitmap with premultiplied
 * colours. A wrapper object holds the libpng state, so leaving by an exception releases it too.
 * The header is read and checked first, then the pixels are decoded in one call and adjusted in
 * place.
 */
#include "torvane/host/graphics/png_reader.h"

#include <algorithm>
#include <cstring>
#include <png.h>
#include <string>

#include "torvane/host/graphics/sysutils.h"

namespace torvane {

namespace {

// Owns libpng's simplified reading state.
class TPngImage {
public:
    TPngImage()
    {
        // libpng requires a zeroed structure with the version set before reading begins.
        std::memset(&FImage, 0, sizeof FImage);
        FImage.version = PNG_IMAGE_VERSION;
    }
    ~TPngImage() { png_image_free(&FImage); }
    TPngImage(const TPngImage&) = delete;
    TPngImage& operator=(const TPngImage&) = delete;

    png_image& Image() { return FImage; }
    [[noreturn]] void Fail() const
    {
        throw EInvalidGraphic(std::string("the PNG data cannot be read (") + FImage.message + ")");
    }

private:
    png_image FImage;
};

// Adding 127 rounds to nearest: channel 200 at alpha 128 gives 25727 / 255 = 100. Alpha 255 leaves
// the channel unchanged.
std::uint8_t Premultiplied(std::uint8_t channel, std::uint8_t alpha)
{
    return static_cast<std::uint8_t>((channel * alpha + 127) / 255);
}

}  // namespace

bool HasPngSignature(std::span<const std::uint8_t> head)
{
    return head.size() >= 8 && png_sig_cmp(head.data(), 0, 8) == 0;
}

TBmpImage ReadPngImage(std::FILE* file, std::int64_t maxPixels)
{
    TPngImage png;
    png_image& image = png.Image();
    if (!png_image_begin_read_from_stdio(&image, file))
        png.Fail();
    constexpr std::uint32_t kMaxSide = 16384;
    if (image.width == 0 || image.height == 0 || image.width > kMaxSide || image.height > kMaxSide ||
        std::int64_t{image.width} * image.height > maxPixels)
        throw EInvalidGraphic("the image of " + std::to_string(image.width) + " x " + std::to_string(image.height) +
                              " pixels is too large");
    // Must be read before the next line replaces the file's format with the requested one, which
    // always has alpha.
    const bool alpha = (image.format & PNG_FORMAT_FLAG_ALPHA) != 0;
    image.format = PNG_FORMAT_BGRA;
    TBmpImage result;
    result.Width = static_cast<int>(image.width);
    result.Height = static_cast<int>(image.height);
    result.Format = pf32bit;
    result.Bits.resize(static_cast<std::size_t>(PNG_IMAGE_SIZE(image)));
    if (!png_image_finish_read(&image, nullptr, result.Bits.data(), 0, nullptr))
        png.Fail();
    for (std::size_t i = 0; i + 3 < result.Bits.size(); i += 4) {
        std::uint8_t* p = &result.Bits[i];
        if (!alpha) {
            // libpng fills in 255 for a file without alpha; opaque bitmaps keep 0 here.
            p[3] = 0;
            continue;
        }
        p[0] = Premultiplied(p[0], p[3]);
        p[1] = Premultiplied(p[1], p[3]);
        p[2] = Premultiplied(p[2], p[3]);
    }
    return result;
}

}  // namespace torvane
