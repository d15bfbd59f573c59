#include <algorithm>

#include "torvane/host/graphics/bmp_format.h"

namespace torvane {

namespace {

// Writes palette indices into rows stored top row first while the codes count rows from
// the bottom. Pixels right of the last column are dropped, as runs are clipped at the row
// end.
class TIndexWriter {
public:
    TIndexWriter(const TBmpLayout& layout, std::vector<std::uint8_t>& bits)
        : FBits(bits), FWidth(layout.Width), FHeight(layout.Height),
          FStride(static_cast<std::size_t>(BitmapRowStride(layout.Width, layout.BitCount))),
          FFourBit(layout.BitCount == 4)
    {
    }

    int X() const { return FX; }
    int Width() const { return FWidth; }
    bool Done() const { return FY >= FHeight; }

    void Put(unsigned index)
    {
        if (FX >= FWidth)
            return;
        std::uint8_t* row = FBits.data() + static_cast<std::size_t>(FHeight - 1 - FY) * FStride;
        if (!FFourBit)
            row[FX] = static_cast<std::uint8_t>(index);
        else if (FX & 1)
            row[FX >> 1] = static_cast<std::uint8_t>((row[FX >> 1] & 0xF0) | (index & 0x0F));
        else
            row[FX >> 1] = static_cast<std::uint8_t>((row[FX >> 1] & 0x0F) | (index << 4));
        ++FX;
    }

    void EndOfLine()
    {
        FX = 0;
        ++FY;
    }

    // A delta beyond the right edge stops at it; one beyond the top ends the bitmap.
    void Move(unsigned dx, unsigned dy)
    {
        FX = static_cast<int>(std::min<std::int64_t>(std::int64_t{FX} + dx, FWidth));
        FY = static_cast<int>(std::min<std::int64_t>(std::int64_t{FY} + dy, FHeight));
    }

private:
    std::vector<std::uint8_t>& FBits;
    int FWidth;
    int FHeight;
    std::size_t FStride;
    bool FFourBit;
    int FX = 0;
    int FY = 0;  // counted from the bottom row
};

// The run's pixels: one index in RLE8, two alternating nibbles (high first) in RLE4.
void PutRun(TIndexWriter& out, unsigned count, std::uint8_t value, bool rle4)
{
    count = std::min<unsigned>(count, static_cast<unsigned>(out.Width() - out.X()));
    for (unsigned i = 0; i < count; ++i)
        out.Put(!rle4 ? value : (i & 1) ? (value & 0x0F) : (value >> 4));
}

// Literal pixels follow the escape, padded to an even number of bytes. Returns the bytes
// consumed, or 0 when the literal runs past the data.
std::size_t PutLiteral(TIndexWriter& out, unsigned count, std::span<const std::uint8_t> rest, bool rle4)
{
    const std::size_t bytes = rle4 ? (count + 1) / 2 : count;
    const std::size_t padded = (bytes + 1) & ~std::size_t{1};
    if (padded > rest.size())
        return 0;
    for (unsigned i = 0; i < count; ++i)
        out.Put(!rle4 ? rest[i] : (i & 1) ? (rest[i / 2] & 0x0F) : (rest[i / 2] >> 4));
    return padded;
}

}  // namespace

void DecodeBmpRle(const TBmpLayout& layout, std::span<const std::uint8_t> data, std::vector<std::uint8_t>& bits)
{
    const bool rle4 = layout.Compression == kBiRle4;
    TIndexWriter out(layout, bits);
    std::size_t pos = 0;
    // Like GDI's own decoder, a stream that ends without its end-of-bitmap code keeps what
    // it has written so far.
    while (!out.Done() && data.size() - pos >= 2) {
        const std::uint8_t count = data[pos];
        const std::uint8_t code = data[pos + 1];
        pos += 2;
        if (count > 0) {
            PutRun(out, count, code, rle4);
        } else if (code == 0) {
            out.EndOfLine();
        } else if (code == 1) {
            return;
        } else if (code == 2) {
            if (data.size() - pos < 2)
                return;
            out.Move(data[pos], data[pos + 1]);
            pos += 2;
        } else {
            const std::size_t used = PutLiteral(out, code, data.subspan(pos), rle4);
            if (used == 0)
                return;
            pos += used;
        }
    }
}

}  // namespace torvane
