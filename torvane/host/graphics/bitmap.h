#pragma once
#pragma GCC visibility push(default)
#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "torvane/host/graphics/color.h"
#include "torvane/host/graphics/types.h"

namespace torvane {

class TCanvas;

// How many bits a pixel takes: 1, 4, 8 (palette), 16 (colour masks), 24 or 32.
enum TPixelFormat : std::uint8_t { pf1bit, pf4bit, pf8bit, pf16bit, pf24bit, pf32bit };

// Where the red, green and blue bits of a 16-bit pixel lie: each one run of set bits.
using TColorMasks = std::array<std::uint32_t, 3>;
// Five bits each for red, green and blue, the top bit unused: what a 16-bit bitmap gets
// when it is made by a conversion.
inline constexpr TColorMasks kMasks555 = {0x7C00, 0x03E0, 0x001F};

// What the fourth byte of a 32-bit bitmap's pixels means: nothing (afIgnored: every pixel
// is opaque and the byte stays 0), or alpha, with the colour bytes premultiplied by it
// (afPremultiplied: B, G, R each at most A; 0, 0, 0, 0 is transparent).
enum TAlphaFormat : std::uint8_t { afIgnored, afPremultiplied };

// One entry of a bitmap's colour table, in the byte order of the file.
struct TRGBQuad {
    std::uint8_t Blue = 0;      // blue, 0..255
    std::uint8_t Green = 0;     // green, 0..255
    std::uint8_t Red = 0;       // red, 0..255
    std::uint8_t Reserved = 0;  // unused, 0
    // All four bytes equal.
    friend bool operator==(const TRGBQuad&, const TRGBQuad&) = default;
};

// The largest bitmap: at most this many pixels in all and on either side (16384 x 16384,
// 1 GiB at 32 bits per pixel). Image files beyond it are refused when read as well.
inline constexpr std::int64_t kBitmapMaxPixels = std::int64_t{1} << 28;

// A device-independent bitmap. Rows are stored top row first, each padded to a multiple
// of four bytes, in the bitmap's own pixel format: 1, 4 and 8 bits index the palette
// (most significant bits are the leftmost pixel), 16 bits are little-endian words whose
// colour bits the masks give, 24 bits are B, G, R and 32 bits are B, G, R, 0. A new
// bitmap is 0 x 0 in 32 bits; pixels that a resize adds are zero bytes (black, or palette
// index 0).
class TBitmap {
public:
    TBitmap();
    ~TBitmap();
    TBitmap(const TBitmap&) = delete;
    TBitmap& operator=(const TBitmap&) = delete;

    // Width in pixels.
    int Width() const { return FWidth; }
    // Height in pixels.
    int Height() const { return FHeight; }
    // Resizes to `width` pixels, keeping the pixels that remain. A size beyond
    // kBitmapMaxPixels raises EOutOfResources naming it, and the bitmap stays as it was;
    // negative sides count as 0.
    void SetWidth(int width);
    // Resizes to `height` rows, keeping the pixels that remain.
    void SetHeight(int height);
    // Resizes both ways at once, keeping the pixels that remain.
    void SetSize(int width, int height);
    // Device pixels per logical pixel of the pixels held (1 to 4 in quarters; 1 for a new
    // bitmap and one read from a file). Width and Height count stored pixels; a canvas
    // drawing on the bitmap maps logical coordinates to them by this scale, and Draw
    // enlarges a bitmap of a smaller scale. Throws EInvalidGraphic for another value.
    double Scale() const { return FScale; }
    void SetScale(double scale);
    // Canvases drawing on the bitmap smooth the edges of lines, shapes and text with
    // their coverage of each pixel (and enlarge bitmaps smoothly) instead of the classic
    // all-or-nothing pixels. False for a new bitmap; kept by Assign.
    bool Antialiased() const { return FAntialiased; }
    void SetAntialiased(bool value) { FAntialiased = value; }
    // The table that canvases drawing on the bitmap resolve system colours through (the
    // classic scheme for a new bitmap; kept by Assign).
    const TSystemColors& SystemColors() const { return FSystemColors ? *FSystemColors : ClassicSystemColors(); }
    void SetSystemColors(const TSystemColors& table);
    // afPremultiplied: the bitmap is transparent where nothing opaque was drawn. Drawing on
    // it composites premultiplied source over: the classic aliased operations write opaque
    // pixels, coverage (edges, text) and bitmaps laid over it blend, alpha included.
    // afIgnored (a new bitmap): the classic opaque surface. Setting it keeps the bytes;
    // a resize adds transparent pixels to a transparent bitmap. Kept by Assign.
    TAlphaFormat AlphaFormat() const { return FAlphaFormat; }
    void SetAlphaFormat(TAlphaFormat format);
    // Holds no pixel.
    bool Empty() const { return FWidth == 0 || FHeight == 0; }

    // Bits per pixel of the storage: 1, 4, 8 (palette), 24 or 32.
    TPixelFormat PixelFormat() const { return FPixelFormat; }
    // Converts the pixels to the new format (to a paletted one through the palette's
    // nearest entry; a palette is made when there is none).
    void SetPixelFormat(TPixelFormat format);
    // 1, 4, 8, 24 or 32, after PixelFormat.
    int BitsPerPixel() const;
    // Bytes of one row, padded to a multiple of four.
    int RowStride() const { return FStride; }

    // The colour table of a 1-, 4- or 8-bit bitmap (empty for 16, 24 and 32 bits).
    const std::vector<TRGBQuad>& Palette() const { return FPalette; }
    void SetPalette(std::vector<TRGBQuad> palette);
    // The red, green and blue bits of a 16-bit bitmap's pixels (kMasks555 for other formats).
    const TColorMasks& Masks() const { return FMasks; }

    // The bytes of one row, in the bitmap's own format. Throws EInvalidGraphic for a row
    // outside 0..Height-1.
    std::uint8_t* ScanLine(int row);
    const std::uint8_t* ScanLine(int row) const;

    // The colour of a pixel as $00RRGGBB (our 32-bit pixel word), whatever the format;
    // an index beyond the palette gives black. (x, y) must lie inside the bitmap.
    std::uint32_t PixelWord(int x, int y) const;

    // The canvas that draws on this bitmap. Drawing converts the bitmap to 32 bits first.
    TCanvas& Canvas();

    // Copies size, scale, antialiasing, alpha format, pixel format, palette and pixels.
    void Assign(const TBitmap& source);

    // Reads a Windows BMP file, keeping the file's pixel format: 1, 4, 8, 24 and 32-bit
    // files keep their colour table and row bytes, 16-bit files their row bytes and colour
    // masks; RLE files become 8 or 4 bits; 32-bit bit-field files become plain 32 bits
    // (details in bmp_format.h). A PNG file becomes 32 bits: B, G, R premultiplied by the
    // alpha in the fourth byte, or with 0 there when the file has no transparency. On any
    // failure throws EInvalidGraphic naming the file and the fault, and leaves the bitmap
    // exactly as it was.
    void LoadFromFile(const std::string& fileName);
    // Writes a Windows BMP file (BITMAPINFOHEADER, bottom-up, the bitmap's own format and
    // colour table, or its masks for 16 bits), which LoadFromFile reads back byte for byte.
    void SaveToFile(const std::string& fileName) const;
    // Writes an 8-bit RGB PNG file; RGBA with straight (not premultiplied) alpha for a
    // bitmap of afPremultiplied.
    // Both writers throw EInvalidGraphic naming the file when it cannot be written or the
    // bitmap is empty; a failed save leaves no partial file and an existing file intact.
    void SaveToPngFile(const std::string& fileName) const;

    // Raw storage for the drawing code. The writable view counts as a change (Generation).
    std::uint8_t* Bits()
    {
        Touch();
        return FBits.data();
    }
    // Raw storage for a change of the pixels in `area` (stored pixels) alone, for the
    // drawing code: as Bits, but ChangedSince learns where the change fell.
    std::uint8_t* BitsFor(const TRect& area);
    // Raw storage, read only: reading does not count as a change.
    const std::uint8_t* Bits() const { return FBits.data(); }

    // A number taken anew at every change that may have touched the pixels: a resize, a
    // change of scale, format or palette, Assign, Adopt, and every writable access to the
    // storage (Bits, ScanLine, a canvas drawing). No two bitmaps of the process share a
    // number, so an equal number means the same pixels as before: a control can tell
    // whether anything drew over it since its last paint.
    std::uint64_t Generation() const { return FGeneration; }
    // Starts keeping where the changes to come fall, for ChangedSince: on a surface that
    // several painters share (a form, a dashboard) each can then tell whether another drew
    // over its part. A drawing costs a few instructions more from then on.
    void TrackChanges();
    // TrackChanges was called.
    bool TracksChanges() const { return FChanges != nullptr; }
    // Whether a change after `generation` (an earlier Generation) may have touched a pixel
    // of `area` (stored pixels). False only where that is known: a canvas drawing on a
    // tracking bitmap tells where it drew; every other change (the writable Bits or
    // ScanLine, a resize, Assign, a file read) counts as touching the whole bitmap, and so
    // does every change before TrackChanges or older than the last few hundred places kept.
    bool ChangedSince(std::uint64_t generation, const TRect& area) const;

    // Replaces everything at once; used by the file reader after it has checked the file.
    void Adopt(int width, int height, TPixelFormat format, std::vector<TRGBQuad> palette,
               std::vector<std::uint8_t> bits, const TColorMasks& masks = kMasks555);

private:
    void Reshape(int width, int height);
    // Where the latest changes fell (bitmap.cpp).
    struct TChangeLog;

    // Takes the next number of the process for Generation, for a change that may have
    // touched any pixel.
    void Touch();

    int FWidth = 0;
    int FHeight = 0;
    int FStride = 0;
    double FScale = 1;
    bool FAntialiased = false;
    std::shared_ptr<const TSystemColors> FSystemColors;  // nullptr: the classic scheme
    TAlphaFormat FAlphaFormat = afIgnored;
    TPixelFormat FPixelFormat = pf32bit;
    std::vector<TRGBQuad> FPalette;
    TColorMasks FMasks = kMasks555;
    std::vector<std::uint8_t> FBits;
    std::uint64_t FGeneration = 0;
    std::unique_ptr<TChangeLog> FChanges;  // nullptr: not tracking
    std::unique_ptr<TCanvas> FCanvas;
};

// Bytes of one row of `width` pixels at `bitsPerPixel`, padded to four bytes; 0 when
// the width is negative or the row would exceed 2^31 bytes.
std::int64_t BitmapRowStride(std::int64_t width, int bitsPerPixel);
// 1, 4, 8, 24 or 32 for the format.
int PixelFormatBits(TPixelFormat format);
// The 8-bit value of the colour field `mask` of a pixel: the field's bits repeated below
// themselves (a 5-bit v becomes v<<3 | v>>2), a field wider than 8 bits keeping its top 8.
std::uint8_t WidenColorField(std::uint32_t pixel, std::uint32_t mask);

}  // namespace torvane

#pragma GCC visibility pop
