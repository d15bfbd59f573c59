#include "tools/meter-render/frame_palette.h"

#include <array>
#include <cstring>

namespace torvane {

namespace {

constexpr std::size_t MaxColours = 256;

// Open addressing over four times the palette's size: a lookup seldom probes twice.
class TColourTable {
public:
    TColourTable() { FIndex.fill(-1); }

    // The index of `colour`, added to `colours` when new; -1 when the palette is full.
    int Find(std::uint32_t colour, std::vector<std::uint32_t>& colours)
    {
        for (std::uint32_t slot = Hash(colour);; slot = (slot + 1) % Slots) {
            if (FIndex[slot] < 0) {
                if (colours.size() == MaxColours)
                    return -1;
                FColour[slot] = colour;
                FIndex[slot] = static_cast<std::int16_t>(colours.size());
                colours.push_back(colour);
                return FIndex[slot];
            }
            if (FColour[slot] == colour)
                return FIndex[slot];
        }
    }

private:
    static constexpr std::uint32_t Slots = 4 * MaxColours;
    static std::uint32_t Hash(std::uint32_t colour) { return (colour * 0x9E3779B1u) >> 22; }

    std::array<std::uint32_t, Slots> FColour{};
    std::array<std::int16_t, Slots> FIndex{};
};

// The colour bytes of two pixels (B, G, R, unused), the unused bytes cleared.
constexpr std::uint64_t PairColourMask = 0x00FFFFFF00FFFFFFull;

// The pixel word $00RRGGBB of the 32-bit pixel at `bgr0` (B, G, R, unused in memory).
std::uint32_t ColourAt(const std::uint8_t* bgr0)
{
    std::uint32_t word = 0;
    std::memcpy(&word, bgr0, 4);
    return word & 0x00FFFFFFu;
}

}  // namespace

bool IndexFramePalette(const TBitmap& bitmap, std::optional<std::uint32_t> first, TFramePalette& palette)
{
    palette.Colours.clear();
    if (bitmap.PixelFormat() != pf32bit || bitmap.Empty())
        return false;
    const std::size_t width = static_cast<std::size_t>(bitmap.Width());
    palette.Rows.resize((width + 1) * static_cast<std::size_t>(bitmap.Height()));
    TColourTable table;
    if (first)
        table.Find(*first & 0x00FFFFFFu, palette.Colours);
    // Frames are mostly runs of one colour: four pixels at a time are compared with the
    // run's colour, and only a change looks the colour up. The first run is the first
    // pixel's: a made-up "no colour" would, its fourth byte masked off, be white.
    std::uint32_t run = ColourAt(bitmap.ScanLine(0));
    std::uint64_t runPair = (std::uint64_t{run} << 32) | run;
    std::uint8_t runIndex = static_cast<std::uint8_t>(table.Find(run, palette.Colours));
    std::uint8_t* out = palette.Rows.data();
    for (int y = 0; y < bitmap.Height(); ++y) {
        const std::uint8_t* row = bitmap.ScanLine(y);
        *out++ = 0;  // filter: none
        std::size_t x = 0;
        while (x < width) {
            if (x + 4 <= width) {
                std::uint64_t pixels[2];
                std::memcpy(pixels, row + 4 * x, sizeof pixels);
                if ((((pixels[0] ^ runPair) | (pixels[1] ^ runPair)) & PairColourMask) == 0) {
                    std::memset(out + x, runIndex, 4);
                    x += 4;
                    continue;
                }
            }
            const std::uint32_t colour = ColourAt(row + 4 * x);
            if (colour != run) {
                const int found = table.Find(colour, palette.Colours);
                if (found < 0)
                    return false;
                run = colour;
                runPair = (std::uint64_t{colour} << 32) | colour;
                runIndex = static_cast<std::uint8_t>(found);
            }
            out[x++] = runIndex;
        }
        out += width;
    }
    return true;
}

}  // namespace torvane
