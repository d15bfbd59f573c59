/*
 * Holds pixels in six storage formats and converts between them by reading each pixel as a common
 * $00RRGGBB word and writing it in the target layout. Changes of pixels, size, scale, format or
 * palette take a fresh generation number from a process-wide counter. An optional log, fed through
 * BitsFor, lets ChangedSince confine a change to an area; changes that bypass it count for the
 * whole bitmap. Resizing and format conversion fill a new buffer before replacing the old one, so
 * row pointers obtained earlier do not survive them.
 */
#include "torvane/host/graphics/bitmap.h"

#include <algorithm>
#include <atomic>
#include <bit>
#include <cstring>
#include <utility>

#include "torvane/host/graphics/bitmap_changes.h"
#include "torvane/host/graphics/canvas.h"
#include "torvane/host/graphics/device_scale.h"
#include "torvane/host/graphics/sysutils.h"

namespace torvane {

std::int64_t BitmapRowStride(std::int64_t width, int bitsPerPixel)
{
    if (width < 0)
        return 0;
    // Rounds the row up to whole 32-bit words: 3 pixels of 24 bits are 72 bits, (72 + 31) / 32 = 3
    // words, 12 bytes.
    const std::int64_t stride = (width * bitsPerPixel + 31) / 32 * 4;
    return stride > INT32_MAX ? 0 : stride;
}

int PixelFormatBits(TPixelFormat format)
{
    switch (format) {
    case pf1bit: return 1;
    case pf4bit: return 4;
    case pf8bit: return 8;
    case pf16bit: return 16;
    case pf24bit: return 24;
    case pf32bit: return 32;
    }
    return 32;
}

namespace {
std::atomic<std::uint64_t> gBitmapGenerations{0};
}  // namespace

TBitmap::TBitmap() { Touch(); }
TBitmap::~TBitmap() = default;

// The numbers only have to be unique and order no other memory, so a relaxed increment is enough.
void TBitmap::Touch() { FGeneration = gBitmapGenerations.fetch_add(1, std::memory_order_relaxed) + 1; }

// A change of every pixel takes a number without the log hearing of it (Touch stays a
// store): the log sees one came in between when the generation is not the one it noted last.
std::uint8_t* TBitmap::BitsFor(const TRect& area)
{
    if (!FChanges) {
        Touch();
        return FBits.data();
    }
    // A mismatch means Touch ran outside this function since the last logged change, so the
    // present number is noted as a whole-bitmap change. This must come before the Touch below,
    // which overwrites that number.
    if (FGeneration != FChanges->Last)
        FChanges->Whole = FGeneration;
    Touch();
    FChanges->Last = FGeneration;
    FChanges->Add(FGeneration, area);
    return FBits.data();
}

void TBitmap::TrackChanges()
{
    // A second call keeps the existing log and the places it has noted.
    if (!FChanges)
        FChanges = std::make_unique<TChangeLog>(FGeneration);
}

bool TBitmap::ChangedSince(std::uint64_t generation, const TRect& area) const
{
    if (generation >= FGeneration || area.Empty())
        return false;
    if (!FChanges)
        return true;
    // If an unlogged change came last, the current generation is itself the newest whole-bitmap
    // change. With Last and FGeneration at 12 and Whole at 9, a caller holding 8 gets true at
    // once, while for one holding 10 the logged areas decide.
    const std::uint64_t whole = FGeneration != FChanges->Last ? FGeneration : FChanges->Whole;
    return generation < whole || FChanges->Touched(generation, area);
}

int TBitmap::BitsPerPixel() const { return PixelFormatBits(FPixelFormat); }

void TBitmap::SetWidth(int width) { Reshape(width, FHeight); }
void TBitmap::SetHeight(int height) { Reshape(FWidth, height); }
void TBitmap::SetSize(int width, int height) { Reshape(width, height); }

// Keeps the overlapping top-left part of the old pixels.
void TBitmap::Reshape(int width, int height)
{
    width = std::max(width, 0);
    height = std::max(height, 0);
    if (width == FWidth && height == FHeight)
        return;
    Touch();
    // Each side is tested as well as the product, since 0 x 2^29 has a product of 0 and would
    // pass. The product is taken in 64 bits, where two ints cannot overflow.
    if (width > kBitmapMaxPixels || height > kBitmapMaxPixels || std::int64_t{width} * height > kBitmapMaxPixels)
        throw EOutOfResources("A bitmap of " + std::to_string(width) + " x " + std::to_string(height) +
                              " pixels is too large (at most " + std::to_string(kBitmapMaxPixels) + " pixels)");
    // At most 2^28 pixels of 4 bytes make a row of 2^30 bytes, so the stride fits an int.
    const int stride = static_cast<int>(BitmapRowStride(width, BitsPerPixel()));
    std::vector<std::uint8_t> bits(static_cast<std::size_t>(stride) * height);
    const int keepRows = std::min(height, FHeight);
    const int keepBytes = std::min(stride, FStride);
    for (int y = 0; keepBytes > 0 && y < keepRows; ++y)  // an empty old row has no storage to copy from
        std::memcpy(bits.data() + static_cast<std::size_t>(y) * stride,
                    FBits.data() + static_cast<std::size_t>(y) * FStride, keepBytes);
    FWidth = width;
    FHeight = height;
    FStride = stride;
    FBits = std::move(bits);
}

std::uint8_t* TBitmap::ScanLine(int row)
{
    // The number is taken when the pointer is handed out, not when bytes are written. Writes
    // through a pointer kept for later are not counted, so fetch the row again for each round of
    // changes.
    Touch();
    return const_cast<std::uint8_t*>(std::as_const(*this).ScanLine(row));
}

const std::uint8_t* TBitmap::ScanLine(int row) const
{
    if (row < 0 || row >= FHeight)
        throw EInvalidGraphic("Scan line index out of range: " + std::to_string(row));
    return FBits.data() + static_cast<std::size_t>(row) * FStride;
}

std::uint8_t WidenColorField(std::uint32_t pixel, std::uint32_t mask)
{
    // Must come before the shift below: a zero mask would give a shift of 32, which is undefined
    // for a 32-bit value.
    if (mask == 0)
        return 0;
    const int shift = std::countr_zero(mask);
    const int width = std::popcount(mask);
    const std::uint32_t v = (pixel & mask) >> shift;
    if (width >= 8)
        return static_cast<std::uint8_t>(v >> (width - 8));
    std::uint32_t wide = 0;
    // Repeats the field downwards until 8 bits are filled. For 5 bits s is 3, then -2, so v = 22
    // gives 176 | 5 = 181, and the full field 31 gives 248 | 7 = 255.
    for (int s = 8 - width; s > -width; s -= width)
        wide |= s >= 0 ? v << s : v >> -s;
    return static_cast<std::uint8_t>(wide);
}

namespace {

// The top bits of an 8-bit channel in the field of `mask`.
std::uint32_t NarrowToField(std::uint32_t channel, std::uint32_t mask)
{
    const int shift = std::countr_zero(mask);
    const int width = std::popcount(mask);
    // Undoes WidenColorField: for a 5-bit field 181 >> 3 is 22 again.
    const std::uint32_t v = width >= 8 ? channel << (width - 8) : channel >> (8 - width);
    return (v << shift) & mask;
}

}  // namespace

std::uint32_t TBitmap::PixelWord(int x, int y) const
{
    const std::uint8_t* row = FBits.data() + static_cast<std::size_t>(y) * FStride;
    auto fromPalette = [this](unsigned index) -> std::uint32_t {
        if (index >= FPalette.size())
            return 0;
        const TRGBQuad& q = FPalette[index];
        return (std::uint32_t{q.Red} << 16) | (std::uint32_t{q.Green} << 8) | q.Blue;
    };
    switch (FPixelFormat) {
    // The highest bit is the leftmost pixel: x = 10 reads byte 1 shifted right by 7 - 2 = 5.
    case pf1bit: return fromPalette((row[x >> 3] >> (7 - (x & 7))) & 1u);
    case pf4bit: return fromPalette((x & 1) ? (row[x >> 1] & 0x0Fu) : (row[x >> 1] >> 4));
    case pf8bit: return fromPalette(row[x]);
    case pf16bit: {
        const std::uint32_t pixel = row[x * 2] | (std::uint32_t{row[x * 2 + 1]} << 8);
        return (std::uint32_t{WidenColorField(pixel, FMasks[0])} << 16) |
               (std::uint32_t{WidenColorField(pixel, FMasks[1])} << 8) | WidenColorField(pixel, FMasks[2]);
    }
    case pf24bit: {
        const std::uint8_t* p = row + x * 3;
        return (std::uint32_t{p[2]} << 16) | (std::uint32_t{p[1]} << 8) | p[0];
    }
    case pf32bit: {
        std::uint32_t word;
        // Copied bytewise because the row is a byte buffer, not an array of 32-bit words.
        std::memcpy(&word, row + x * 4, 4);
        // The fourth byte is masked off, so the alpha of a premultiplied bitmap does not show in
        // the result.
        return word & 0x00FFFFFFu;
    }
    }
    return 0;
}

namespace {

unsigned NearestPaletteIndex(const std::vector<TRGBQuad>& palette, std::uint32_t word)
{
    const int r = (word >> 16) & 0xFF, g = (word >> 8) & 0xFF, b = word & 0xFF;
    unsigned best = 0;
    int bestDistance = INT32_MAX;
    for (unsigned i = 0; i < palette.size(); ++i) {
        const int dr = palette[i].Red - r, dg = palette[i].Green - g, db = palette[i].Blue - b;
        const int distance = dr * dr + dg * dg + db * db;
        // The strict comparison keeps the lowest index among equally near entries. An empty
        // palette leaves the result at 0.
        if (distance < bestDistance) {
            bestDistance = distance;
            best = i;
        }
    }
    return best;
}

std::vector<TRGBQuad> GrayPalette(int entries)
{
    std::vector<TRGBQuad> palette(entries);
    for (int i = 0; i < entries; ++i) {
        // Spreads the levels evenly from 0 to 255: 16 entries step by 17, and 2 entries give black
        // and white. The divisor requires at least two entries.
        const auto level = static_cast<std::uint8_t>(i * 255 / (entries - 1));
        palette[i] = {level, level, level, 0};
    }
    return palette;
}

}  // namespace

void TBitmap::SetPixelFormat(TPixelFormat format)
{
    if (format == FPixelFormat)
        return;
    Touch();
    const int bits = PixelFormatBits(format);
    std::vector<TRGBQuad> palette;
    // The present palette is kept only if it has exactly as many entries as the new format can
    // index. Going from 8 bits with 256 entries to 4 bits therefore builds 16 grays.
    if (bits <= 8)
        palette = FPalette.size() == (1u << bits) ? FPalette : GrayPalette(1 << bits);
    const int stride = static_cast<int>(BitmapRowStride(FWidth, bits));
    // The zeroed buffer matters for 1 and 4 bits, where each pixel is ORed into a byte shared with
    // its neighbours.
    std::vector<std::uint8_t> out(static_cast<std::size_t>(stride) * FHeight);
    for (int y = 0; y < FHeight; ++y) {
        std::uint8_t* row = out.data() + static_cast<std::size_t>(y) * stride;
        for (int x = 0; x < FWidth; ++x) {
            // PixelWord reads through the old format, palette, masks and stride, so these fields
            // may change only after the loops end.
            const std::uint32_t word = PixelWord(x, y);
            switch (format) {
            case pf1bit:
                row[x >> 3] |= static_cast<std::uint8_t>(NearestPaletteIndex(palette, word) << (7 - (x & 7)));
                break;
            case pf4bit:
                row[x >> 1] |= static_cast<std::uint8_t>(NearestPaletteIndex(palette, word) << ((x & 1) ? 0 : 4));
                break;
            case pf8bit: row[x] = static_cast<std::uint8_t>(NearestPaletteIndex(palette, word)); break;
            case pf16bit: {
                const std::uint32_t pixel = NarrowToField((word >> 16) & 0xFF, kMasks555[0]) |
                                            NarrowToField((word >> 8) & 0xFF, kMasks555[1]) |
                                            NarrowToField(word & 0xFF, kMasks555[2]);
                row[x * 2] = static_cast<std::uint8_t>(pixel);
                row[x * 2 + 1] = static_cast<std::uint8_t>(pixel >> 8);
                break;
            }
            case pf24bit:
                row[x * 3] = word & 0xFF;
                row[x * 3 + 1] = (word >> 8) & 0xFF;
                row[x * 3 + 2] = (word >> 16) & 0xFF;
                break;
            case pf32bit: std::memcpy(row + x * 4, &word, 4); break;
            }
        }
    }
    FPixelFormat = format;
    FPalette = std::move(palette);
    FMasks = kMasks555;
    FStride = stride;
    FBits = std::move(out);
}

void TBitmap::SetPalette(std::vector<TRGBQuad> palette)
{
    if (BitsPerPixel() > 8)
        return;
    Touch();
    // Entries that no index could reach are cut off. A shorter table stays short, and PixelWord
    // handles indexes beyond it.
    palette.resize(std::min<std::size_t>(palette.size(), std::size_t{1} << BitsPerPixel()));
    FPalette = std::move(palette);
}

TCanvas& TBitmap::Canvas()
{
    if (!FCanvas)
        FCanvas = std::make_unique<TCanvas>(*this);
    return *FCanvas;
}

void TBitmap::SetScale(double scale)
{
    if (!IsDeviceScale(scale))
        throw EInvalidGraphic("A device scale of " + std::to_string(scale) + " is not one of 1 to 4 in steps of 0.25");
    Touch();
    FScale = scale;
}

void TBitmap::SetSystemColors(const TSystemColors& table)
{
    // The same table (the classic one, another bitmap's shared one) needs no comparing.
    if (&table == &SystemColors() || table == SystemColors())
        return;
    // The classic table is represented by null instead of a copy. Another table goes into an
    // immutable shared copy, which lets Assign share it by pointer.
    FSystemColors = table == ClassicSystemColors() ? nullptr : std::make_shared<const TSystemColors>(table);
}

void TBitmap::SetAlphaFormat(TAlphaFormat format)
{
    Touch();
    FAlphaFormat = format;
}

void TBitmap::Assign(const TBitmap& source)
{
    // Returns before Touch, so assigning a bitmap to itself does not look like a change.
    if (&source == this)
        return;
    // The target takes a new number instead of the source's, as no two bitmaps may share one. Its
    // change log and canvas also remain its own.
    Touch();
    FWidth = source.FWidth;
    FHeight = source.FHeight;
    FScale = source.FScale;
    FAntialiased = source.FAntialiased;
    FSystemColors = source.FSystemColors;
    FAlphaFormat = source.FAlphaFormat;
    FStride = source.FStride;
    FPixelFormat = source.FPixelFormat;
    FPalette = source.FPalette;
    FMasks = source.FMasks;
    FBits = source.FBits;
}

void TBitmap::Adopt(int width, int height, TPixelFormat format, std::vector<TRGBQuad> palette,
                    std::vector<std::uint8_t> bits, const TColorMasks& masks)
{
    Touch();
    FMasks = masks;
    FScale = 1;
    FWidth = width;
    FHeight = height;
    FPixelFormat = format;
    // The stride is derived here but the size of bits is not checked: the caller must supply
    // height rows of exactly this many bytes. Antialiasing, system colours and alpha format keep
    // their earlier values.
    FStride = static_cast<int>(BitmapRowStride(width, PixelFormatBits(format)));
    FPalette = std::move(palette);
    FBits = std::move(bits);
}

}  // namespace torvane
