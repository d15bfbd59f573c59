/*
 * Builds a complete PNG in memory for each frame and hands it to the output in one call. Write
 * picks the pixel layout, has the rows built with a filter byte before each, compresses them into
 * FCompressed and lets AssembleFile wrap that stream in chunks. The row, stream and file buffers
 * are members that the next frame overwrites, so one writer must not work on two frames at once. A
 * chunk is opened, filled and closed before the next one starts, because its size is measured from
 * the end of the file buffer.
 */
#include "tools/meter-render/frame_png.h"

#include <algorithm>
#include <cstring>
#include <libdeflate.h>
#include <initializer_list>
#include <new>

#include "torvane/host/graphics/alpha_pixels.h"

namespace torvane {

namespace {

// libdeflate's level 1: under callgrind a 305 x 217 palette frame of the demonstration
// meter took 1.0 million instructions to compress against 1.5 for zlib's level 1 (its
// levels 2 and 3: more), and came out at 2.7 KB against 3.3. With libpng around zlib a
// whole frame took 3.0 million instructions, with this writer 1.8.
constexpr int CompressionLevel = 1;

// A PNG chunk holds at most 2^31 - 1 bytes; larger image data goes in several IDATs.
constexpr std::size_t MaxChunkData = std::size_t{1} << 30;

constexpr std::uint8_t ColourTypeGrey = 0;
constexpr std::uint8_t ColourTypeRgb = 2;
constexpr std::uint8_t ColourTypePalette = 3;
constexpr std::uint8_t ColourTypeRgba = 6;

// PNG stores its integers with the high byte first; shifting gives that order on any host. 305 is
// appended as 0, 0, 1, 49.
void AppendBigEndian(std::vector<std::uint8_t>& file, std::uint32_t value)
{
    const std::uint8_t bytes[4] = {static_cast<std::uint8_t>(value >> 24), static_cast<std::uint8_t>(value >> 16),
                                   static_cast<std::uint8_t>(value >> 8), static_cast<std::uint8_t>(value)};
    file.insert(file.end(), bytes, bytes + 4);
}

// Only the low 8 bits of each value are kept.
void AppendBytes(std::vector<std::uint8_t>& file, std::initializer_list<std::uint32_t> bytes)
{
    for (const std::uint32_t byte : bytes)
        file.push_back(static_cast<std::uint8_t>(byte));
}

// A chunk is its data's length, its type, the data and the CRC of type and data. The
// data is appended between BeginChunk, which leaves room for the length, and EndChunk.
std::size_t BeginChunk(std::vector<std::uint8_t>& file, const char (&type)[5])
{
    // The start is kept as an offset, not a pointer, since appending the data may move the
    // vector's storage.
    const std::size_t at = file.size();
    file.resize(at + 4);
    // The array's fifth element is the terminating zero, which does not belong in the file.
    file.insert(file.end(), type, type + 4);
    return at;
}

void EndChunk(std::vector<std::uint8_t>& file, std::size_t at)
{
    // The 8 bytes taken off are the length field and the type. For IHDR at offset 8 the buffer
    // ends at 29, which gives 13 bytes of data, and the CRC then covers 17.
    const std::size_t size = file.size() - at - 8;
    const std::uint32_t crc = libdeflate_crc32(0, file.data() + at + 4, size + 4);
    // The length goes into the room left by BeginChunk, so it is stored by index; AppendBigEndian
    // could only add it at the end.
    for (int i = 0; i < 4; ++i)
        file[at + static_cast<std::size_t>(i)] = static_cast<std::uint8_t>(size >> (24 - 8 * i));
    AppendBigEndian(file, crc);
}

}  // namespace

// The compressor comes from libdeflate's own allocator and must go back through its matching
// function, not through delete.
void TFramePngWriter::TFreeCompressor::operator()(libdeflate_compressor* compressor) const
{
    libdeflate_free_compressor(compressor);
}

TFramePngWriter::TFramePngWriter(std::optional<std::uint32_t> transparentPixel, std::optional<TLevels> levels)
    : FTransparent(transparentPixel), FLevels(std::move(levels)),
      FCompressor(libdeflate_alloc_compressor(CompressionLevel))
{
    // libdeflate reports a failed allocation as null. Throwing here lets Write use the compressor
    // without testing it.
    if (!FCompressor)
        throw std::bad_alloc();
}

TFramePngWriter::~TFramePngWriter() = default;

// Fills FRgbRows for a frame that has neither alpha nor a palette. The buffer is the one that
// ToRgbaRows and PackPngRows also fill, so only the rows of the latest call are in it.
void TFramePngWriter::ToRgbRows(const TBitmap& frame)
{
    const std::size_t width = static_cast<std::size_t>(frame.Width());
    // A row is one filter byte and three bytes a pixel: 916 bytes at a width of 305, and 198772
    // for 217 such rows. Bytes left from an earlier frame need no clearing, as the loops write
    // each one.
    FRgbRows.resize((1 + 3 * width) * static_cast<std::size_t>(frame.Height()));
    std::uint8_t* out = FRgbRows.data();
    for (int y = 0; y < frame.Height(); ++y) {
        *out++ = 0;  // filter: none
        const std::uint8_t* bgr0 = frame.ScanLine(y);
        for (std::size_t x = 0; x < width; ++x, out += 3) {
            // A 32-bit row can be read straight from memory, where blue comes first, so the bytes
            // are taken in reverse. Other formats go through PixelWord, pixel by pixel.
            if (frame.PixelFormat() == pf32bit) {
                out[0] = bgr0[4 * x + 2];
                out[1] = bgr0[4 * x + 1];
                out[2] = bgr0[4 * x];
                continue;
            }
            const std::uint32_t word = frame.PixelWord(static_cast<int>(x), y);
            out[0] = static_cast<std::uint8_t>(word >> 16);
            out[1] = static_cast<std::uint8_t>(word >> 8);
            out[2] = static_cast<std::uint8_t>(word);
        }
    }
}

// Reads each row as 32-bit words, so the frame must be pf32bit; Write tests this before the call.
void TFramePngWriter::ToRgbaRows(const TBitmap& frame)
{
    const std::size_t width = static_cast<std::size_t>(frame.Width());
    FRgbRows.resize((1 + 4 * width) * static_cast<std::size_t>(frame.Height()));
    std::uint8_t* out = FRgbRows.data();
    for (int y = 0; y < frame.Height(); ++y) {
        *out++ = 0;  // filter: none
        const auto* words = reinterpret_cast<const std::uint32_t*>(frame.ScanLine(y));
        for (std::size_t x = 0; x < width; ++x, out += 4) {
            // The surface holds colours multiplied by alpha while PNG wants them straight, so each
            // word is converted before it is split. Alpha is its top byte and is written last.
            const std::uint32_t word = StraightWord(words[x]);
            out[0] = static_cast<std::uint8_t>(word >> 16);
            out[1] = static_cast<std::uint8_t>(word >> 8);
            out[2] = static_cast<std::uint8_t>(word);
            out[3] = static_cast<std::uint8_t>(word >> 24);
        }
    }
}

// Wraps the stream that Write has just left in FCompressed. The order of the chunks is fixed by
// the format: IHDR first, PLTE before tRNS, both before the image data, IEND last. `plte` is read
// only for the palette colour type.
void TFramePngWriter::AssembleFile(const TBitmap& frame, std::uint8_t colourType, int depth,
                                   const std::vector<std::uint32_t>* plte)
{
    const bool indexed = colourType == ColourTypePalette;
    static constexpr std::uint8_t Signature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    FFile.assign(Signature, Signature + sizeof Signature);
    std::size_t chunk = BeginChunk(FFile, "IHDR");
    AppendBigEndian(FFile, static_cast<std::uint32_t>(frame.Width()));
    AppendBigEndian(FFile, static_cast<std::uint32_t>(frame.Height()));
    // Bit depth 8; compression, filter method and interlace: PNG's only ones, none.
    AppendBytes(FFile, {static_cast<std::uint32_t>(depth), colourType, 0, 0, 0});
    EndChunk(FFile, chunk);
    if (indexed) {
        chunk = BeginChunk(FFile, "PLTE");
        for (const std::uint32_t colour : *plte)
            AppendBytes(FFile, {(colour >> 16) & 0xFF, (colour >> 8) & 0xFF, colour & 0xFF});
        EndChunk(FFile, chunk);
    }
    // Comparing the address tells the writer's own palette from the one given with the levels:
    // only the former has the transparent colour at entry 0. Grey and RGBA images get no tRNS.
    if (FTransparent && (colourType == ColourTypeRgb || (indexed && plte == &FPalette.Colours))) {
        chunk = BeginChunk(FFile, "tRNS");
        if (indexed) {
            // One byte is enough, because palette entries without a tRNS value count as opaque.
            AppendBytes(FFile, {0});  // alpha of entry 0, the transparent colour (see IndexFramePalette)
        } else {
            // The samples are 16 bits wide even at depth 8, so each gets a zero high byte:
            // $00FF8040 becomes 0, 255, 0, 128, 0, 64.
            const std::uint32_t key = *FTransparent;  // three 16-bit samples
            AppendBytes(FFile, {0, (key >> 16) & 0xFF, 0, (key >> 8) & 0xFF, 0, key & 0xFF});
        }
        EndChunk(FFile, chunk);
    }
    // Readers join the data of consecutive IDATs into one stream, so it may be cut at any byte. A
    // stream of 2.5 GiB gives two full chunks and one of half a GiB.
    for (std::size_t at = 0; at < FCompressed.size(); at += MaxChunkData) {
        chunk = BeginChunk(FFile, "IDAT");
        FFile.insert(FFile.end(), FCompressed.begin() + static_cast<std::ptrdiff_t>(at),
                     FCompressed.begin() +
                         static_cast<std::ptrdiff_t>(std::min(FCompressed.size(), at + MaxChunkData)));
        EndChunk(FFile, chunk);
    }
    EndChunk(FFile, BeginChunk(FFile, "IEND"));
}

void TFramePngWriter::Write(const TBitmap& frame, TOutputFile& out)
{
    if (frame.Empty())
        out.Fail("the bitmap is empty");
    std::uint8_t colourType = ColourTypeRgb;
    int depth = 8;
    // These defaults describe the RGB case; the branches below change what differs for theirs.
    const std::vector<std::uint32_t>* plte = &FPalette.Colours;
    const std::vector<std::uint8_t>* data = &FRgbRows;
    // Levels come first, so they also decide the layout for a frame with alpha or with few
    // colours.
    if (FLevels) {
        ReduceToLevels(frame, *FLevels, FIndices, FWork);
        depth = FLevels->Depth();
        PackPngRows(FIndices, frame.Width(), frame.Height(), depth, FRgbRows);
        colourType = FLevels->GreyBits > 0 ? ColourTypeGrey : ColourTypePalette;
        plte = &FLevels->Palette;
    } else if (frame.AlphaFormat() == afPremultiplied && frame.PixelFormat() == pf32bit) {
        ToRgbaRows(frame);
        colourType = ColourTypeRgba;
    } else if (IndexFramePalette(frame, FTransparent, FPalette)) {
        // The rows of palette indices are already in FPalette, so FRgbRows stays unused for this
        // frame.
        colourType = ColourTypePalette;
        data = &FPalette.Rows;
    } else {
        ToRgbRows(frame);
    }
    const std::vector<std::uint8_t>& rows = *data;
    // The buffer is first given the largest size the stream can need and then cut to the size
    // returned. A return of 0 means that the stream did not fit, and leaves the vector empty for
    // the test below.
    FCompressed.resize(libdeflate_zlib_compress_bound(FCompressor.get(), rows.size()));
    FCompressed.resize(
        libdeflate_zlib_compress(FCompressor.get(), rows.data(), rows.size(), FCompressed.data(), FCompressed.size()));
    if (FCompressed.empty())  // not for a buffer of the bound's size
        out.Fail("the frame cannot be compressed");
    AssembleFile(frame, colourType, depth, plte);
    out.Write(FFile.data(), FFile.size());
}

}  // namespace torvane
