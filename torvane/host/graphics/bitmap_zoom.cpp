/*
 * Enlarges a picture by a whole factor by repeating its pixels and rows. Each source row is turned
 * into 32-bit words once, whatever its format, then stretched into the first of its `factor`
 * target rows, and the remaining rows are byte copies of that one. The factor and size checks run
 * before the target is touched, so a refused zoom leaves it as it was.
 */
#include "torvane/host/graphics/bitmap_zoom.h"

#include <cstdint>
#include <cstring>
#include <vector>

#include "torvane/host/graphics/sysutils.h"

namespace torvane {

namespace {

// One source row as 32-bit pixel words ($00RRGGBB, which is also their byte order B, G,
// R, 0 in memory).
void ReadRowWords(const TBitmap& source, int y, std::vector<std::uint32_t>& words)
{
    // A 32-bit row already has this layout and is copied whole. `words` must hold exactly one
    // element per source pixel, since its size sets the number of bytes copied.
    if (source.PixelFormat() == pf32bit) {
        std::memcpy(words.data(), source.ScanLine(y), words.size() * sizeof(std::uint32_t));
        return;
    }
    for (int x = 0; x < source.Width(); ++x)
        words[x] = source.PixelWord(x, y);
}

// Each word `Factor` times in a row; a constant factor lets the compiler unroll and
// vectorise the repetition.
template <int Factor>
void RepeatWords(const std::vector<std::uint32_t>& words, std::uint32_t* out)
{
    for (const std::uint32_t word : words)
        for (int i = 0; i < Factor; ++i)
            *out++ = word;
}

void RepeatWords(const std::vector<std::uint32_t>& words, int factor, std::uint32_t* out)
{
    // The run-time factor picks a compiled constant one for 1 to 4; larger factors take the plain
    // loop with the same result. `out` needs room for words.size() * factor words.
    switch (factor) {
    case 1: RepeatWords<1>(words, out); return;
    case 2: RepeatWords<2>(words, out); return;
    case 3: RepeatWords<3>(words, out); return;
    case 4: RepeatWords<4>(words, out); return;
    default:
        for (const std::uint32_t word : words)
            for (int i = 0; i < factor; ++i)
                *out++ = word;
    }
}

}  // namespace

void RequireZoomFits(int width, int height, int factor)
{
    const std::int64_t zoomedWidth = std::int64_t{width} * factor;
    const std::int64_t zoomedHeight = std::int64_t{height} * factor;
    // The sides are tested before their product, so only sides within the limit are multiplied. A
    // picture of 100 x 50 at factor 3 counts as 300 x 150, or 45000 pixels.
    if (zoomedWidth > kBitmapMaxPixels || zoomedHeight > kBitmapMaxPixels ||
        zoomedWidth * zoomedHeight > kBitmapMaxPixels)
        throw EInvalidGraphic("A picture of " + std::to_string(width) + " x " + std::to_string(height) +
                              " pixels zoomed " + std::to_string(factor) + " times is too large");
}

void ZoomBitmap(const TBitmap& source, int factor, TBitmap& target)
{
    // RequireZoomFits tests upper limits only, so a factor of 0 would pass it.
    if (factor < 1)
        throw EInvalidGraphic("Zoom factor must be at least 1, not " + std::to_string(factor));
    RequireZoomFits(source.Width(), source.Height(), factor);
    const std::int64_t width = std::int64_t{source.Width()} * factor;
    const std::int64_t height = std::int64_t{source.Height()} * factor;
    // A target of the right shape is reused as it is: the window zooms every repaint.
    if (target.PixelFormat() != pf32bit || target.Width() != width || target.Height() != height) {
        // Emptied first, so that the target holds no pixels while its format changes.
        target.SetSize(0, 0);
        target.SetPixelFormat(pf32bit);
        target.SetSize(static_cast<int>(width), static_cast<int>(height));
    }
    if (target.AlphaFormat() != source.AlphaFormat())
        target.SetAlphaFormat(source.AlphaFormat());

    std::vector<std::uint32_t> words(static_cast<std::size_t>(source.Width()));
    const std::size_t rowBytes = static_cast<std::size_t>(width) * sizeof(std::uint32_t);
    for (int y = 0; y < source.Height(); ++y) {
        ReadRowWords(source, y, words);
        // Source row y fills target rows y * factor to y * factor + factor - 1: at factor 3, row 2
        // fills rows 6, 7 and 8.
        std::uint8_t* first = target.ScanLine(y * factor);
        RepeatWords(words, factor, reinterpret_cast<std::uint32_t*>(first));
        for (int dy = 1; dy < factor; ++dy)
            std::memcpy(target.ScanLine(y * factor + dy), first, rowBytes);
    }
}

}  // namespace torvane
