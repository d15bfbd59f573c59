/*
 * Enlarges a bitmap by a whole factor, repeating each pixel across and each row down, into a
 * 32-bit target. Each source row is read and widened once, then copied to its target rows.
 */
#include "host/graphics/bitmap_zoom.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <vector>

#include "host/graphics/sysutils.h"

namespace {

// One source row as 32-bit pixel words ($00RRGGBB, which is also their byte order B, G,
// R, 0 in memory).
void ReadRowWords(const TBitmap& source, int y, std::vector<std::uint32_t>& words)
{
    // The caller sizes words to the source width. A 32-bit row already has this layout and is
    // copied whole.
    if (source.PixelFormat() == pf32bit) {
        std::memcpy(words.data(), source.ScanLine(y), words.size() * sizeof(std::uint32_t));
        return;
    }
    for (int x = 0; x < source.Width(); ++x)
        words[x] = source.PixelWord(x, y);
}

} // namespace

void ZoomBitmap(const TBitmap& source, int factor, TBitmap& target)
{
    if (factor < 1)
        throw EInvalidGraphic("Zoom factor must be at least 1, not " + std::to_string(factor));
    const std::int64_t width = std::int64_t{source.Width()} * factor;
    const std::int64_t height = std::int64_t{source.Height()} * factor;
    // Testing each side first keeps the last product within 64 bits. For example, 10000 x 10000
    // zoomed 3 times needs 120000 * 30000 = 3600000000 bytes and is refused.
    if (width * 4 > INT32_MAX || height > INT32_MAX || width * 4 * height > INT32_MAX)
        throw EInvalidGraphic("A picture of " + std::to_string(source.Width()) + " x " +
                              std::to_string(source.Height()) + " pixels zoomed " + std::to_string(factor) +
                              " times is too large");
    // Emptied first, so the format changes while there are no pixels.
    target.SetSize(0, 0);
    target.SetPixelFormat(pf32bit);
    target.SetSize(static_cast<int>(width), static_cast<int>(height));

    std::vector<std::uint32_t> words(static_cast<std::size_t>(source.Width()));
    std::vector<std::uint32_t> wide(static_cast<std::size_t>(width));
    for (int y = 0; y < source.Height(); ++y) {
        ReadRowWords(source, y, words);
        // With factor 3, source pixel 2 fills positions 6 to 8.
        for (std::size_t x = 0; x < words.size(); ++x)
            std::fill_n(wide.begin() + static_cast<std::ptrdiff_t>(x * factor), factor, words[x]);
        for (int dy = 0; dy < factor; ++dy)
            std::memcpy(target.ScanLine(y * factor + dy), wide.data(), wide.size() * sizeof(std::uint32_t));
    }
}
