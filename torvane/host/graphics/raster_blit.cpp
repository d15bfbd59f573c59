// Stretching: the source is read as 32-bit words, resampled by nearest pixel centre (the
// first pixel of each group when shrinking) and combined word by word with the target.
// On a transparent target an opaque source's words are opaque; a transparent source
// (afPremultiplied) keeps its alpha, or is laid over an opaque target.
#include <algorithm>
#include <cstring>
#include <type_traits>

#include "torvane/host/graphics/bitmap.h"
#include "torvane/host/graphics/raster.h"
#include "torvane/host/graphics/raster_coverage.h"

namespace torvane {

namespace {

__extension__ using Int128 = __int128;

// floor(((2i + 1) * s - 1) / 2d) for enlarging, else the smallest source pixel whose
// centre lands in destination pixel i: ceil((2si + 1 - d) / 2d) = floor((2si + d) / 2d).
template <typename Int>
std::int64_t SourceIndex(Int s, Int d, Int i)
{
    if (d > s)
        return static_cast<std::int64_t>(((2 * i + 1) * s - 1) / (2 * d));
    return static_cast<std::int64_t>((2 * s * i + d) / (2 * d));
}

}  // namespace

std::vector<int> StretchMap(std::int64_t sourceLength, std::int64_t destLength, std::int64_t first, std::int64_t last)
{
    std::vector<int> map;
    map.reserve(static_cast<std::size_t>(std::max<std::int64_t>(0, last - first)));
    // 64-bit products suffice unless the source is absurdly long.
    const bool wide = sourceLength > (std::int64_t{1} << 28);
    for (std::int64_t i = first; i < last; ++i) {
        std::int64_t source = i;
        if (sourceLength != destLength)
            source = wide ? SourceIndex<Int128>(sourceLength, destLength, i)
                          : SourceIndex<std::int64_t>(sourceLength, destLength, i);
        map.push_back(static_cast<int>(source));
    }
    return map;
}

namespace {

// One source row as 32-bit words: a 32-bit bitmap's own row (the top bytes of an opaque
// one are masked off when combining), other formats converted into `buffer`.
const std::uint32_t* SourceRow(const TBitmap& source, int y, std::vector<std::uint32_t>& buffer)
{
    if (source.PixelFormat() == pf32bit)
        return reinterpret_cast<const std::uint32_t*>(source.ScanLine(y));
    buffer.resize(static_cast<std::size_t>(source.Width()));
    for (int x = 0; x < source.Width(); ++x)
        buffer[static_cast<std::size_t>(x)] = source.PixelWord(x, y);
    return buffer.data();
}

bool IsIdentity(const std::vector<int>& map)
{
    for (std::size_t i = 0; i < map.size(); ++i)
        if (map[i] != map.front() + static_cast<int>(i))
            return false;
    return true;
}

// The words copied, masked (the fourth byte of an opaque surface stays 0), whatever lay
// below: an opaque source onto an opaque target, a transparent one onto a transparent
// target by SRCCOPY.
struct TCopyWords {
    std::uint32_t Mask;
};

// How a source word meets the target word below it, by the copy mode and whether each
// carries alpha.
struct TWordCombine {
    TCopyMode Mode = SRCCOPY;
    std::uint32_t OpaqueAlpha = 0;  // the target's, see TRasterTarget
    bool SourceAlpha = false;       // the source is afPremultiplied

    std::uint32_t operator()(std::uint32_t d, std::uint32_t s) const
    {
        const std::uint32_t colour = 0x00FFFFFFu;
        if (!SourceAlpha)
            s = (s & colour) | OpaqueAlpha;
        switch (Mode) {
        case SRCAND:
            // Black in the mask paints (the classic cut-out); elsewhere the alpha below stays.
            return (d & s & colour) | ((s & colour) == 0 ? OpaqueAlpha : d & OpaqueAlpha);
        case SRCPAINT: return ((d | s) & colour) | ((s & colour) != 0 ? OpaqueAlpha : d & OpaqueAlpha);
        case SRCOVER: return Over(d, s);
        case DSTOUT: return OpaqueAlpha != 0 ? MixWord(d, 0, 0, 255 - (s >> 24)) : d;
        default: return OpaqueAlpha != 0 || !SourceAlpha ? s : Over(d, s);
        }
    }

    // Premultiplied source over: s + d (255 - alpha of s) / 255, channel by channel; the
    // alpha byte of an opaque target stays 0.
    std::uint32_t Over(std::uint32_t d, std::uint32_t s) const
    {
        const unsigned rest = 255 - (s >> 24);
        if (rest == 0)
            return OpaqueAlpha != 0 ? s : s & 0x00FFFFFFu;
        const std::uint32_t over = s + MixWord(d, 0, 0, rest);
        return OpaqueAlpha != 0 ? over : over & 0x00FFFFFFu;
    }
};

// Calls `blit` with what combines the words of `source` drawn by `mode` on `target`: a
// plain copy where one does, the classic AND and OR of opaque words on an opaque target
// by themselves (the cut-outs drawn at every value repaint), the general rule otherwise.
template <typename Blit>
void WithCombine(const TRasterTarget& target, const TBitmap& source, TCopyMode mode, Blit&& blit)
{
    const bool sourceAlpha = source.AlphaFormat() == afPremultiplied && source.PixelFormat() == pf32bit;
    const bool opaque = !sourceAlpha && target.OpaqueAlpha == 0;
    if ((mode == SRCCOPY || mode == SRCOVER) && opaque)
        return blit(TCopyWords{0x00FFFFFFu});
    if (mode == SRCCOPY && sourceAlpha && target.OpaqueAlpha != 0)
        return blit(TCopyWords{0xFFFFFFFFu});
    if (mode == SRCAND && opaque)
        return blit([](std::uint32_t d, std::uint32_t s) { return d & s & 0x00FFFFFFu; });
    if (mode == SRCPAINT && opaque)
        return blit([](std::uint32_t d, std::uint32_t s) { return (d | s) & 0x00FFFFFFu; });
    blit(TWordCombine{mode, target.OpaqueAlpha, sourceAlpha});
}

// One row of words combined with the row below: copied, or word by word.
template <typename Combine>
void CombineRow(std::uint32_t* out, const std::uint32_t* in, std::size_t count, const Combine& combine)
{
    if constexpr (std::is_same_v<Combine, TCopyWords>) {
        // Source and destination rows never overlap (a bitmap drawn onto itself is read
        // from a copy).
        CopyWordsMasked(out, in, count, combine.Mask);
    } else {
        for (std::size_t i = 0; i < count; ++i)
            out[i] = combine(out[i], in[i]);
    }
}

template <typename Combine>
void BlitRows(const TRasterTarget& target, const TBox64& visible, const std::vector<int>& columns,
              const std::vector<int>& rows, const TBitmap& source, const Combine& combine)
{
    constexpr bool copy = std::is_same_v<Combine, TCopyWords>;
    std::vector<std::uint32_t> buffer;
    const std::uint32_t* line = nullptr;
    const bool identity = IsIdentity(columns);
    const std::size_t count = columns.size();
    const std::uint32_t* previous = nullptr;
    int loaded = -1;
    for (std::int64_t y = visible.Top; y < visible.Bottom; ++y) {
        std::uint32_t* out = target.At(visible.Left, y);
        const int sy = rows[static_cast<std::size_t>(y - visible.Top)];
        // A copied row repeated by enlarging is the row just written.
        if (copy && sy == loaded && previous) {
            std::memcpy(out, previous, count * 4);
            previous = out;
            continue;
        }
        if (sy != loaded) {
            line = SourceRow(source, sy, buffer);
            loaded = sy;
        }
        if (identity) {
            CombineRow(out, line + columns.front(), count, combine);
        } else {
            for (std::size_t i = 0; i < count; ++i) {
                if constexpr (copy)
                    out[i] = line[columns[i]] & combine.Mask;
                else
                    out[i] = combine(out[i], line[columns[i]]);
            }
        }
        previous = out;
    }
}

// A bitmap at its own size, neither scaled nor mirrored: source row and column follow the
// destination's one to one, so no index maps are built.
template <typename Combine>
void BlitUnscaled(const TRasterTarget& target, const TBox64& box, const TBox64& visible, const TBitmap& source,
                  const Combine& combine)
{
    const std::size_t count = static_cast<std::size_t>(visible.Width());
    const std::int64_t sx = visible.Left - box.Left;
    const int sy = static_cast<int>(visible.Top - box.Top);
    std::uint32_t* out = target.At(visible.Left, visible.Top);
    const std::int64_t rows = visible.Height();
    if (source.PixelFormat() != pf32bit) {
        std::vector<std::uint32_t> buffer;
        for (std::int64_t y = 0; y < rows; ++y, out += target.StrideWords)
            CombineRow(out, SourceRow(source, sy + static_cast<int>(y), buffer) + sx, count, combine);
        return;
    }
    // A 32-bit source is read in place, row after row by its stride (small boxes copied
    // many times a second spend more on finding rows than on copying them); whole rows of
    // equal length on both sides are one run of words.
    const std::uint32_t* in = reinterpret_cast<const std::uint32_t*>(source.ScanLine(sy)) + sx;
    const std::ptrdiff_t sourceStride = source.RowStride() / 4;
    if (sourceStride == target.StrideWords && static_cast<std::ptrdiff_t>(count) == sourceStride) {
        CombineRow(out, in, count * static_cast<std::size_t>(rows), combine);
        return;
    }
    for (std::int64_t y = 0; y < rows; ++y, out += target.StrideWords, in += sourceStride)
        CombineRow(out, in, count, combine);
}

}  // namespace

void RasterStretch(const TRasterTarget& target, std::int64_t x1, std::int64_t y1, std::int64_t x2, std::int64_t y2,
                   const TBitmap& source, TCopyMode mode)
{
    if (target.Empty() || source.Empty() || x1 == x2 || y1 == y2)
        return;
    const TBox64 box = NormalizedBox(x1, y1, x2, y2);
    const TBox64 visible{std::max<std::int64_t>(box.Left, target.Clip.Left),
                         std::max<std::int64_t>(box.Top, target.Clip.Top),
                         std::min<std::int64_t>(box.Right, target.Clip.Right),
                         std::min<std::int64_t>(box.Bottom, target.Clip.Bottom)};
    if (visible.Left >= visible.Right || visible.Top >= visible.Bottom)
        return;
    if (x2 > x1 && y2 > y1 && box.Width() == source.Width() && box.Height() == source.Height()) {
        WithCombine(target, source, mode,
                    [&](const auto& combine) { BlitUnscaled(target, box, visible, source, combine); });
        return;
    }
    std::vector<int> columns =
        StretchMap(source.Width(), box.Width(), visible.Left - box.Left, visible.Right - box.Left);
    std::vector<int> rows = StretchMap(source.Height(), box.Height(), visible.Top - box.Top, visible.Bottom - box.Top);
    // A box given right-to-left or bottom-up shows the source mirrored on that axis.
    if (x2 < x1)
        for (int& c : columns)
            c = source.Width() - 1 - c;
    if (y2 < y1)
        for (int& r : rows)
            r = source.Height() - 1 - r;

    WithCombine(target, source, mode,
                [&](const auto& combine) { BlitRows(target, visible, columns, rows, source, combine); });
}

}  // namespace torvane
