/*
 * Brings a 32-bit frame down to one level index per pixel and packs such indices into PNG rows.
 * ReduceToLevels sizes the index buffer and hands over to the grey or the palette path; each
 * either treats pixels on their own (nearest or ordered) or carries rounding errors to later
 * neighbours through two rolling rows in `work`. PackPngRows is a separate step on the finished
 * indices and must be given a depth wide enough for the largest of them, as TLevels::Depth yields.
 */
#include "tools/meter-render/frame_levels.h"

#include <algorithm>
#include <cmath>

namespace torvane {

namespace {

// The 8 x 8 Bayer matrix: thresholds 0..63 spread so that every level of a flat grey
// lights its share of pixels evenly.
constexpr std::uint8_t kBayer[8][8] = {{0, 32, 8, 40, 2, 34, 10, 42},  {48, 16, 56, 24, 50, 18, 58, 26},
                                       {12, 44, 4, 36, 14, 46, 6, 38}, {60, 28, 52, 20, 62, 30, 54, 22},
                                       {3, 35, 11, 43, 1, 33, 9, 41},  {51, 19, 59, 27, 49, 17, 57, 25},
                                       {15, 47, 7, 39, 13, 45, 5, 37}, {63, 31, 55, 23, 61, 29, 53, 21}};

std::uint32_t WordAt(const TBitmap& frame, int x, int y)
{
    return reinterpret_cast<const std::uint32_t*>(frame.ScanLine(y))[x];
}

// The grey level k of a grey value v (0..255 times 16, for the diffusion's fractions):
// nearest, or by the threshold t of 0..63 (ordered).
int GreyLevel(int v16, int top, int threshold)
{
    const int scaled = v16 * top;  // in 255 * 16 steps
    int k = 0;
    // Half a step is added before dividing, to round to nearest: grey 100 with top 3 gives (4800 +
    // 2040) / 4080 = 1, which is grey 85. The ordered branch adds (2 * threshold + 1) / 128 of a
    // step instead, so the same grey reaches level 2 at thresholds 53 to 63, 11 cells of 64, about
    // the 15/85 by which it lies above level 1.
    if (threshold < 0)
        k = (scaled + 255 * 8) / (255 * 16);
    else
        k = (scaled * 8 + (2 * threshold + 1) * 255) / (255 * 128);
    return std::clamp(k, 0, top);
}

// The level of each grey 0..255 by each threshold of the pattern (64 rows) and without
// one (row 64), for `top` + 1 levels: made once per depth, looked up per pixel.
const std::vector<std::uint8_t>& GreyLevels(int top)
{
    thread_local std::vector<std::uint8_t> table;
    thread_local int madeFor = -1;
    // The table depends on `top` alone, so a frame of the same depth reuses it. Another depth
    // overwrites it in place, and with it what an earlier returned reference shows. Each thread
    // has its own copy, so no lock is needed.
    if (madeFor != top) {
        table.resize(65 * 256);
        for (int t = 0; t <= 64; ++t)
            for (int v = 0; v < 256; ++v)
                table[static_cast<std::size_t>(t) * 256 + v] =
                    static_cast<std::uint8_t>(GreyLevel(v * 16, top, t == 64 ? -1 : t));
        madeFor = top;
    }
    return table;
}

void ReduceGrey(const TBitmap& frame, const TLevels& levels, std::vector<std::uint8_t>& indices, std::vector<int>& work)
{
    const int width = frame.Width(), height = frame.Height(), top = levels.Count() - 1;
    if (levels.Dither != TDither::Diffusion) {
        const std::vector<std::uint8_t>& table = GreyLevels(top);
        for (int y = 0; y < height; ++y) {
            const auto* row = reinterpret_cast<const std::uint32_t*>(frame.ScanLine(y));
            std::uint8_t* out = indices.data() + static_cast<std::size_t>(y) * width;
            for (int x = 0; x < width; ++x) {
                // 64 is not a pattern value, those end at 63, but the table row made without a
                // threshold.
                const int threshold = levels.Dither == TDither::Ordered ? kBayer[y & 7][x & 7] : 64;
                out[x] = table[static_cast<std::size_t>(threshold) * 256 + GreyOf(row[x])];
            }
        }
        return;
    }
    // Floyd-Steinberg in 1/16 grey steps over two rows of errors.
    work.assign(2 * (static_cast<std::size_t>(width) + 2), 0);
    // Each row of errors has a spare cell at either end, so the writes to x - 1 and x + 1 at the
    // frame's edges land in storage that is not read as a pixel.
    int* current = work.data() + 1;
    int* next = current + width + 2;
    for (int y = 0; y < height; ++y) {
        // After the swap `next` still holds the errors of an earlier row; they must go before new
        // ones are added.
        std::fill(next - 1, next + width + 1, 0);
        for (int x = 0; x < width; ++x) {
            // The stored errors carry the weights 7, 3, 5 and 1, which sum to 16, hence the
            // division. With two levels a grey 100 gives v = 1600, level 0 and error 1600; its
            // right neighbour, also 100, gets 1600 + 11200 / 16 = 2300, which rounds to level 1
            // and passes on -1780.
            const int v = std::clamp(GreyOf(WordAt(frame, x, y)) * 16 + current[x] / 16, 0, 255 * 16);
            const int k = GreyLevel(v, top, -1);
            indices[static_cast<std::size_t>(y) * width + x] = static_cast<std::uint8_t>(k);
            const int error = v - (k * 255 * 16 + top / 2) / top;
            current[x + 1] += error * 7;
            next[x - 1] += error * 3;
            next[x] += error * 5;
            next[x + 1] += error;
        }
        std::swap(current, next);
    }
}

int Nearest(const std::vector<std::uint32_t>& palette, int r, int g, int b)
{
    int best = 0, bestDistance = INT32_MAX;
    for (std::size_t i = 0; i < palette.size(); ++i) {
        const int dr = static_cast<int>((palette[i] >> 16) & 0xFF) - r;
        const int dg = static_cast<int>((palette[i] >> 8) & 0xFF) - g;
        const int db = static_cast<int>(palette[i] & 0xFF) - b;
        // At most 3 * 255 * 255 = 195075, so it fits an int. The strict comparison below lets the
        // lower index win a tie, so a repeated colour later in the palette is not chosen.
        const int distance = dr * dr + dg * dg + db * db;
        if (distance < bestDistance) {
            bestDistance = distance;
            best = static_cast<int>(i);
        }
    }
    return best;
}

void ReducePalette(const TBitmap& frame, const TLevels& levels, std::vector<std::uint8_t>& indices,
                   std::vector<int>& work)
{
    const int width = frame.Width(), height = frame.Height();
    const std::vector<std::uint32_t>& palette = levels.Palette;
    // The ordered pattern's reach on each channel: about the step between neighbouring
    // colours of a palette spread evenly over the cube.
    const int spread = static_cast<int>(255 / std::ceil(std::cbrt(static_cast<double>(palette.size()))));
    // Three channel cells a pixel, with a spare pixel at each end as in the grey path.
    const std::size_t stride = 3 * (static_cast<std::size_t>(width) + 2);
    if (levels.Dither == TDither::Diffusion)
        work.assign(2 * stride, 0);
    int* current = levels.Dither == TDither::Diffusion ? work.data() + 3 : nullptr;
    int* next = current ? current + stride : nullptr;
    for (int y = 0; y < height; ++y) {
        if (next)
            std::fill(next - 3, next - 3 + stride, 0);
        for (int x = 0; x < width; ++x) {
            const std::uint32_t word = WordAt(frame, x, y);
            int c[3] = {static_cast<int>((word >> 16) & 0xFF), static_cast<int>((word >> 8) & 0xFF),
                        static_cast<int>(word & 0xFF)};
            if (levels.Dither == TDither::Ordered) {
                // Centres the thresholds around zero: with 16 colours `spread` is 255 / 3 = 85,
                // and the offset runs from -63 * 85 / 128 = -41 to +41.
                const int offset = (2 * kBayer[y & 7][x & 7] + 1 - 64) * spread / 128;
                for (int& v : c)
                    v = std::clamp(v + offset, 0, 255);
            } else if (current) {
                // Errors here are whole colour steps times the weights, not the sixteenths of the
                // grey path. The clamp bounds what one pixel can pass on.
                for (int i = 0; i < 3; ++i)
                    c[i] = std::clamp(c[i] + current[3 * x + i] / 16, 0, 255);
            }
            const int k = Nearest(palette, c[0], c[1], c[2]);
            indices[static_cast<std::size_t>(y) * width + x] = static_cast<std::uint8_t>(k);
            // `current` is null unless diffusing, and the rest of the loop just feeds later
            // pixels.
            if (!current)
                continue;
            const int chosen[3] = {static_cast<int>((palette[k] >> 16) & 0xFF),
                                   static_cast<int>((palette[k] >> 8) & 0xFF), static_cast<int>(palette[k] & 0xFF)};
            for (int i = 0; i < 3; ++i) {
                const int error = c[i] - chosen[i];
                current[3 * (x + 1) + i] += error * 7;
                next[3 * (x - 1) + i] += error * 3;
                next[3 * x + i] += error * 5;
                next[3 * (x + 1) + i] += error;
            }
        }
        if (current)
            std::swap(current, next);
    }
}

}  // namespace

int TLevels::Depth() const
{
    if (GreyBits > 0)
        return GreyBits;
    const std::size_t n = Palette.size();
    // The packer needs a depth that divides 8, so 5 colours take 4 bits and 17 take 8.
    return n <= 2 ? 1 : n <= 4 ? 2 : n <= 16 ? 4 : 8;
}

void ReduceToLevels(const TBitmap& frame, const TLevels& levels, std::vector<std::uint8_t>& indices,
                    std::vector<int>& work)
{
    indices.resize(static_cast<std::size_t>(frame.Width()) * static_cast<std::size_t>(frame.Height()));
    if (levels.GreyBits > 0)
        ReduceGrey(frame, levels, indices, work);
    else
        ReducePalette(frame, levels, indices, work);
}

void PackPngRows(const std::vector<std::uint8_t>& indices, int width, int height, int depth,
                 std::vector<std::uint8_t>& rows)
{
    // Rounds up to whole bytes: 10 pixels at 2 bits are 20 bits, so 3 bytes. The rows start zeroed
    // because pixels are OR-ed in, which also supplies the filter byte and the unused tail bits.
    const std::size_t rowBytes = (static_cast<std::size_t>(width) * depth + 7) / 8;
    rows.assign((1 + rowBytes) * static_cast<std::size_t>(height), 0);
    const int perByte = 8 / depth;
    for (int y = 0; y < height; ++y) {
        std::uint8_t* out = rows.data() + static_cast<std::size_t>(y) * (1 + rowBytes) + 1;
        const std::uint8_t* in = indices.data() + static_cast<std::size_t>(y) * width;
        // At 2 bits, pixel 5 goes to byte 1 with a shift of 8 - 2 * 2 = 4, the second pair from
        // the top. An index wider than `depth` would spill into the pixel to its left.
        for (int x = 0; x < width; ++x)
            out[x / perByte] |= static_cast<std::uint8_t>(in[x] << (8 - depth * (x % perByte + 1)));
    }
}

}  // namespace torvane
