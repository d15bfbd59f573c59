// Feeds arbitrary bytes to the BMP decoder that TBitmap::LoadFromFile uses. A rejected
// file is fine; a crash, an out-of-bounds access or a leak is a fault.
#include <cstddef>
#include <cstdint>

#include "torvane/host/graphics/bmp_format.h"
#include "torvane/host/graphics/sysutils.h"

using namespace torvane;

namespace {

// Smaller than the reader's own limit so that a tiny RLE file cannot make every run
// allocate a gigabyte.
constexpr std::int64_t kFuzzMaxPixels = std::int64_t{1} << 22;

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    try {
        const TBmpImage image = DecodeBmp({data, size}, kFuzzMaxPixels);
        const std::size_t stride =
            static_cast<std::size_t>(BitmapRowStride(image.Width, PixelFormatBits(image.Format)));
        if (image.Bits.size() != stride * static_cast<std::size_t>(image.Height))
            __builtin_trap();
    } catch (const EInvalidGraphic&) {
    }
    return 0;
}
