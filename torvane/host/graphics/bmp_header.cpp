/*
 * Turns the first bytes of a BMP file into a checked TBmpLayout, or throws EInvalidGraphic at the
 * first fault. The header fields are read into a TInfo, whose dimensions and encoding are checked
 * before they are narrowed or used for sizes. After that the file is walked in order: the end of
 * the header and masks is where the colour table starts, and the end of the table is the lowest
 * offset the pixel data may have. Reads of the head go through THeadReader, while the declared
 * extents are compared with the size of the whole file.
 */
#include <algorithm>
#include <bit>
#include <climits>
#include <string>

#include "torvane/host/graphics/bmp_format.h"
#include "torvane/host/graphics/sysutils.h"

namespace torvane {

namespace {

[[noreturn]] void Reject(const std::string& fault) { throw EInvalidGraphic(fault); }

// Reads little-endian fields of the head, refusing any read past it.
class THeadReader {
public:
    explicit THeadReader(std::span<const std::uint8_t> head) : FHead(head) {}
    std::uint16_t U16(std::size_t offset) const { return BmpU16(At(offset, 2)); }
    std::uint32_t U32(std::size_t offset) const { return BmpU32(At(offset, 4)); }
    std::int32_t I32(std::size_t offset) const { return static_cast<std::int32_t>(U32(offset)); }
    const std::uint8_t* At(std::size_t offset, std::size_t size) const
    {
        // Written as a subtraction because offset + size could wrap round; the first test keeps
        // the subtraction from going below zero.
        if (offset > FHead.size() || size > FHead.size() - offset)
            Reject("the header is truncated");
        return FHead.data() + offset;
    }

private:
    // A view only: the bytes must outlive the reader and the pointers that At returns.
    std::span<const std::uint8_t> FHead;
};

// The fields of every header kind that the decoder needs.
struct TInfo {
    std::uint32_t HeaderSize = 0;
    // Both sides are 64 bits wide, so that negating the height and multiplying the two cannot
    // overflow.
    std::int64_t Width = 0;
    // Negative for a file that stores its top row first.
    std::int64_t Height = 0;
    unsigned Planes = 0;
    int BitCount = 0;
    std::uint32_t Compression = kBiRgb;
    // Byte count of the pixel data; used for RLE files only, as other sizes follow from the
    // stride.
    std::uint32_t ImageSize = 0;
    // 0 stands for the full table of 2^BitCount entries.
    std::uint32_t ColorsUsed = 0;
};

bool SupportedHeaderSize(std::uint32_t size)
{
    switch (size) {
    case 12:
    case 40:
    case 52:
    case 56:
    case 64:
    case 108:
    case 124: return true;
    default: return false;
    }
}

// Fills TInfo from either header family. The size field comes first because it decides where the
// other fields lie and how wide they are.
TInfo ReadInfo(const THeadReader& in, std::uint64_t fileSize)
{
    TInfo info;
    info.HeaderSize = in.U32(kBmpFileHeaderSize);
    if (!SupportedHeaderSize(info.HeaderSize))
        Reject("the header size " + std::to_string(info.HeaderSize) + " is not supported");
    if (kBmpFileHeaderSize + info.HeaderSize > fileSize)
        Reject("the header is truncated");
    // The 12-byte header has unsigned 16-bit sides and ends after the bit count. Compression,
    // ImageSize and ColorsUsed keep their defaults, so such a file is uncompressed, bottom row
    // first, with a full colour table.
    if (info.HeaderSize == kBmpCoreHeaderSize) {
        info.Width = in.U16(18);
        info.Height = in.U16(20);
        info.Planes = in.U16(22);
        info.BitCount = in.U16(24);
        return info;
    }
    // The larger headers share these offsets through ColorsUsed. The sides are signed here, so a
    // negative width reaches CheckDimensions as such.
    info.Width = in.I32(18);
    info.Height = in.I32(22);
    info.Planes = in.U16(26);
    info.BitCount = in.U16(28);
    info.Compression = in.U32(30);
    info.ImageSize = in.U32(34);
    info.ColorsUsed = in.U32(46);
    return info;
}

void CheckDimensions(const TInfo& info)
{
    if (info.Width <= 0)
        Reject("the width " + std::to_string(info.Width) + " is not valid");
    if (info.Height == 0)
        Reject("the height is 0");
    // Its negation, 2147483648, would not fit the int that holds the layout's height.
    if (info.Height == INT32_MIN)
        Reject("the height " + std::to_string(info.Height) + " is not valid");
    if (info.Planes == 0)
        Reject("the number of colour planes is 0");
}

std::string CompressionName(std::uint32_t compression)
{
    switch (compression) {
    case kBiRgb: return "BI_RGB";
    case kBiRle8: return "RLE8";
    case kBiRle4: return "RLE4";
    case kBiBitfields: return "BI_BITFIELDS";
    default: return std::to_string(compression);
    }
}

// BI_RGB passes at any depth because CheckEncoding has already limited the bit count.
bool CompressionFits(std::uint32_t compression, int bitCount)
{
    switch (compression) {
    case kBiRgb: return true;
    case kBiRle8: return bitCount == 8;
    case kBiRle4: return bitCount == 4;
    case kBiBitfields: return bitCount == 16 || bitCount == 32;
    default: return false;
    }
}

void CheckEncoding(const TInfo& info)
{
    switch (info.BitCount) {
    case 1:
    case 4:
    case 8:
    case 16:
    case 24:
    case 32: break;
    default: Reject("the bit count " + std::to_string(info.BitCount) + " is not supported");
    }
    // OS/2 2.x numbers its own schemes from 3 on (Huffman 1D, RLE24).
    if (info.HeaderSize == kBmpOs2HeaderSize && info.Compression >= kBiBitfields)
        Reject("the OS/2 compression " + std::to_string(info.Compression) + " is not supported");
    // JPEG and PNG are named ahead of the general test to get messages of their own. Past that
    // test only the values 0 to 3 remain, which CompressionFits then matches with the depth.
    if (info.Compression == kBiJpeg)
        Reject("JPEG compression is not supported");
    if (info.Compression == kBiPng)
        Reject("PNG compression is not supported");
    if (info.Compression > kBiBitfields)
        Reject("the compression " + std::to_string(info.Compression) + " is not supported");
    if (!CompressionFits(info.Compression, info.BitCount))
        Reject("the compression " + CompressionName(info.Compression) + " does not fit " +
               std::to_string(info.BitCount) + " bits per pixel");
    // RLE data has no fixed row size, so its length can come only from ImageSize; LocatePixels
    // relies on that being nonzero here.
    const bool rle = info.Compression == kBiRle8 || info.Compression == kBiRle4;
    if (rle && info.Height < 0)
        Reject("a compressed bitmap cannot be top-down");
    if (rle && info.ImageSize == 0)
        Reject("the compressed image size is 0");
}

// A 16-bit file stays pf16bit with or without bit fields, because its masks travel with the image.
// A 32-bit one is always pf32bit, its fields being rearranged when the pixels are decoded.
TPixelFormat DecodedFormat(const TInfo& info)
{
    if (info.Compression == kBiBitfields && info.BitCount == 32)
        return pf32bit;
    switch (info.BitCount) {
    case 1: return pf1bit;
    case 4: return pf4bit;
    case 8: return pf8bit;
    case 16: return pf16bit;
    case 24: return pf24bit;
    default: return pf32bit;
    }
}

// Row strides of the file and of the decoded bitmap, after the size checks.
struct TStrides {
    std::int64_t File = 0;
    std::int64_t Decoded = 0;
};

// Bounds the pixel count and the bytes of both row layouts before a buffer is sized from them. A
// stride of 0 is refused as too large as well.
TStrides CheckSize(const TInfo& info, TPixelFormat format, std::int64_t maxPixels)
{
    const std::int64_t rows = info.Height < 0 ? -info.Height : info.Height;
    const TStrides strides{BitmapRowStride(info.Width, info.BitCount),
                           BitmapRowStride(info.Width, PixelFormatBits(format))};
    const bool tooLarge = info.Width > maxPixels || rows > maxPixels || info.Width * rows > maxPixels ||
                          strides.File == 0 || strides.Decoded == 0 || strides.File * rows > kBmpMaxBytes ||
                          strides.Decoded * rows > kBmpMaxBytes;
    if (tooLarge)
        Reject("the image size " + std::to_string(info.Width) + "x" + std::to_string(rows) + " is too large");
    return strides;
}

// Accepts three nonzero masks that lie within the pixel, are each one unbroken run of ones and
// share no bit.
bool ValidMasks(const std::uint32_t (&masks)[3], int bitCount)
{
    const std::uint32_t pixelBits = bitCount == 16 ? 0xFFFFu : 0xFFFFFFFFu;
    for (const std::uint32_t mask : masks) {
        // Zero has to be ruled out before the shift below: it has 32 trailing zeros, and shifting
        // a 32-bit value by 32 is undefined.
        if (mask == 0 || (mask & ~pixelBits) != 0)
            return false;
        // Moves the run down to bit 0, where adding 1 clears it: 0x07E0 becomes 0x3F, and 0x3F &
        // 0x40 is 0. A mask with a gap, 0x0500, becomes 5, and 5 & 6 leaves 4.
        const std::uint32_t shifted = mask >> std::countr_zero(mask);
        if ((shifted & (shifted + 1)) != 0)  // not one run of ones
            return false;
    }
    return (masks[0] & masks[1]) == 0 && (masks[0] & masks[2]) == 0 && (masks[1] & masks[2]) == 0;
}

// The masks of a 40-byte header follow it; larger headers hold them at the same offset.
// Returns the end of the masks in the file.
std::uint64_t ReadMasks(const THeadReader& in, const TInfo& info, std::uint64_t fileSize, TBmpLayout& layout)
{
    const std::uint64_t headerEnd = kBmpFileHeaderSize + info.HeaderSize;
    if (info.Compression != kBiBitfields) {
        // Plain 16-bit files carry no masks, so they get five bits each for red, green and blue
        // with the top bit unused.
        if (info.BitCount == 16) {
            layout.Masks[0] = 0x7C00;
            layout.Masks[1] = 0x03E0;
            layout.Masks[2] = 0x001F;
        }
        return headerEnd;
    }
    // The masks end at 14 + 40 + 12 = 66, whatever the header size.
    const std::uint64_t masksEnd = kBmpFileHeaderSize + kBmpInfoHeaderSize + 12;
    if (masksEnd > fileSize)
        Reject("the bit-field masks are truncated");
    for (int i = 0; i < 3; ++i)
        layout.Masks[i] = in.U32(kBmpFileHeaderSize + kBmpInfoHeaderSize + 4 * i);
    if (!ValidMasks(layout.Masks, info.BitCount))
        Reject("the bit-field masks are not valid");
    // After a 40-byte header, which ends at 54, the masks push the end to 66; a 124-byte header
    // ends at 138 and already contains them.
    return std::max(headerEnd, masksEnd);
}

// Returns the end of the colour table in the file.
std::uint64_t ReadPalette(const THeadReader& in, const TInfo& info, std::uint64_t start, std::uint64_t fileSize,
                          TBmpLayout& layout)
{
    // A deeper file may still have a table; it is not read, and the pixel offset leads past it.
    if (info.BitCount > 8)
        return start;
    const std::uint32_t full = 1u << info.BitCount;
    const bool core = info.HeaderSize == kBmpCoreHeaderSize;
    // A larger declared count is cut to what the depth can index: 20 colours in a 4-bit file give
    // 16 entries.
    const std::uint32_t entries = core || info.ColorsUsed == 0 ? full : std::min(info.ColorsUsed, full);
    const std::size_t entrySize = core ? 3 : 4;
    // At most 14 + 124 + 256 * 4 = 1162, so a table that fits the file also fits a head of
    // kBmpHeadBytes.
    const std::uint64_t end = start + std::uint64_t{entries} * entrySize;
    if (end > fileSize)
        Reject("the colour table is truncated");
    layout.Palette.resize(entries);
    for (std::uint32_t i = 0; i < entries; ++i) {
        const std::uint8_t* p = in.At(start + i * entrySize, entrySize);
        // Entries keep the file's byte order; the three-byte entries of the 12-byte header get 0
        // as their fourth byte.
        layout.Palette[i] = {p[0], p[1], p[2], core ? std::uint8_t{0} : p[3]};
    }
    return end;
}

// Needs layout.Height to be set already. A gap between the headers and the pixel data is allowed,
// an overlap is not.
void LocatePixels(const TInfo& info, const TStrides& strides, std::uint32_t offBits, std::uint64_t headersEnd,
                  std::uint64_t fileSize, TBmpLayout& layout)
{
    if (offBits < headersEnd)
        Reject("the pixel data offset " + std::to_string(offBits) + " overlaps the headers or the colour table");
    if (offBits > fileSize)
        Reject("the pixel data offset " + std::to_string(offBits) + " lies beyond the end of the file");
    const bool rle = info.Compression == kBiRle8 || info.Compression == kBiRle4;
    layout.PixelOffset = offBits;
    // For example, a 24-bit row of 3 pixels takes 9 bytes, padded to 12, so two rows need 24
    // bytes.
    layout.PixelBytes = rle ? std::uint64_t{info.ImageSize} : static_cast<std::uint64_t>(strides.File) * layout.Height;
    // offBits is known to be at most fileSize here, so the subtraction cannot wrap.
    if (layout.PixelBytes > fileSize - offBits)
        Reject(rle ? "the compressed pixel data is truncated" : "the pixel data is truncated");
}

}  // namespace

TBmpLayout ParseBmpHeaders(std::span<const std::uint8_t> head, std::uint64_t fileSize, std::int64_t maxPixels)
{
    // 18 bytes reach just past the header size field at offset 14, which is read before anything
    // else about the header is known.
    if (fileSize < kBmpFileHeaderSize + 4)
        Reject("the file is too short to be a bitmap");
    const THeadReader in(head);
    if (in.At(0, 2)[0] != 'B' || in.At(0, 2)[1] != 'M')
        Reject("the file is not a Windows bitmap (it does not start with \"BM\")");
    const TInfo info = ReadInfo(in, fileSize);
    CheckDimensions(info);
    CheckEncoding(info);

    TBmpLayout layout;
    // CheckDimensions has made both narrowing casts exact: the width is positive and the height
    // can be negated within an int.
    layout.Width = static_cast<int>(info.Width);
    layout.Height = static_cast<int>(info.Height < 0 ? -info.Height : info.Height);
    layout.TopDown = info.Height < 0;
    layout.BitCount = info.BitCount;
    layout.Compression = info.Compression;
    layout.Format = DecodedFormat(info);
    const TStrides strides = CheckSize(info, layout.Format, maxPixels);
    const std::uint64_t masksEnd = ReadMasks(in, info, fileSize, layout);
    const std::uint64_t headersEnd = ReadPalette(in, info, masksEnd, fileSize, layout);
    LocatePixels(info, strides, in.U32(10), headersEnd, fileSize, layout);
    return layout;
}

}  // namespace torvane
