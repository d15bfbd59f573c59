/*
 * Encodes a bitmap as PNG row by row through libpng into the stream of an output file. Callbacks
 * given to libpng record what went wrong in a shared error record and jump back to WritePng, which
 * turns the jump into a false result. Only then, with libpng's frames gone, does WritePngImage
 * throw. Saving to a named file adds the commit that puts the finished file in place.
 */
#include "torvane/host/graphics/png_writer.h"

#include <cerrno>
#include <csetjmp>
#include <cstring>
#include <png.h>
#include <system_error>

#include "torvane/host/graphics/alpha_pixels.h"

namespace torvane {

namespace {

// Filled by the callbacks through libpng's error pointer and read after the jump. A nonzero
// WriteErrno tells a failed write from libpng's own faults.
struct TPngError {
    char Message[256] = "";
    int WriteErrno = 0;  // the system's reason when writing the file failed
};

// libpng's own writer says only "Write Error"; this one keeps the reason.
void OnPngWrite(png_structp png, png_bytep data, png_size_t length)
{
    auto* stream = static_cast<std::FILE*>(png_get_io_ptr(png));
    if (std::fwrite(data, 1, length, stream) == length)
        return;
    // EIO stands in when errno is 0, so that WriteErrno is nonzero after every failed write. It is
    // stored before png_error, which does not return.
    static_cast<TPngError*>(png_get_error_ptr(png))->WriteErrno = errno ? errno : EIO;
    png_error(png, "Write Error");
}

void OnPngFlush(png_structp png)
{
    auto* stream = static_cast<std::FILE*>(png_get_io_ptr(png));
    if (std::fflush(stream) == 0)
        return;
    static_cast<TPngError*>(png_get_error_ptr(png))->WriteErrno = errno ? errno : EIO;
    png_error(png, "Write Error");
}

void OnPngError(png_structp png, png_const_charp message)
{
    auto* error = static_cast<TPngError*>(png_get_error_ptr(png));
    // Copies at most 255 characters; the last byte stays 0 from the initialiser, so a longer
    // message is cut but still terminated.
    std::strncpy(error->Message, message, sizeof error->Message - 1);
    // libpng does not allow an error handler to return, so control goes to the setjmp in WritePng.
    png_longjmp(png, 1);
}

// Warnings are dropped; without a handler libpng would print them to standard error.
void OnPngWarning(png_structp, png_const_charp) {}

// Owns the libpng write structures.
class TPngWriter {
public:
    explicit TPngWriter(TPngError& error)
        : FPng(png_create_write_struct(PNG_LIBPNG_VER_STRING, &error, OnPngError, OnPngWarning))
    {
        if (FPng)
            FInfo = png_create_info_struct(FPng);
    }
    // Also runs when creation failed: libpng accepts null structures here.
    ~TPngWriter() { png_destroy_write_struct(&FPng, &FInfo); }
    TPngWriter(const TPngWriter&) = delete;
    TPngWriter& operator=(const TPngWriter&) = delete;

    bool Ready() const { return FPng && FInfo; }
    png_structp Png() const { return FPng; }
    png_infop Info() const { return FInfo; }

private:
    png_structp FPng = nullptr;
    png_infop FInfo = nullptr;
};

// `row` has one byte to spare: each pixel is stored as a word whose fourth byte the next
// pixel overwrites.
void ToRgbRow(const TBitmap& bitmap, int y, png_bytep row)
{
    if (bitmap.PixelFormat() == pf32bit) {
        const std::uint8_t* bgr0 = bitmap.ScanLine(y);
        for (int x = 0; x < bitmap.Width(); ++x) {
            std::uint32_t word = 0;  // $00RRGGBB
            std::memcpy(&word, bgr0 + 4 * x, 4);
            // On a little-endian machine the pixel $00112233 swaps to $33221100, and the shift
            // gives $00332211, stored as bytes 11, 22, 33, 00.
            word = __builtin_bswap32(word) >> 8;  // bytes R, G, B, 0
            std::memcpy(row + 3 * x, &word, 4);
        }
        return;
    }
    // Other pixel formats go through PixelWord, one byte at a time, and never touch the spare
    // byte.
    for (int x = 0; x < bitmap.Width(); ++x) {
        const std::uint32_t word = bitmap.PixelWord(x, y);
        row[3 * x] = static_cast<png_byte>(word >> 16);
        row[3 * x + 1] = static_cast<png_byte>(word >> 8);
        row[3 * x + 2] = static_cast<png_byte>(word);
    }
}

// A transparent bitmap's row as R, G, B, A with straight alpha.
void ToRgbaRow(const TBitmap& bitmap, int y, png_bytep row)
{
    const std::uint8_t* bgra = bitmap.ScanLine(y);
    for (int x = 0; x < bitmap.Width(); ++x) {
        std::uint32_t word = 0;
        std::memcpy(&word, bgra + 4 * x, 4);
        // PNG stores colours not multiplied by alpha, so the premultiplied word is converted
        // before it is split into bytes.
        word = StraightWord(word);
        row[4 * x] = static_cast<png_byte>(word >> 16);
        row[4 * x + 1] = static_cast<png_byte>(word >> 8);
        row[4 * x + 2] = static_cast<png_byte>(word);
        row[4 * x + 3] = static_cast<png_byte>(word >> 24);
    }
}

// Both conditions matter: ToRgbaRow reads four bytes per pixel straight from the scan line.
// WriteImage asks once, so the header's colour type and the row layout agree.
bool HasAlpha(const TBitmap& bitmap)
{
    return bitmap.AlphaFormat() == afPremultiplied && bitmap.PixelFormat() == pf32bit;
}

void WriteImage(png_structp png, png_infop info, std::FILE* stream, const TBitmap& bitmap, png_bytep row)
{
    png_set_write_fn(png, stream, OnPngWrite, OnPngFlush);
    const bool alpha = HasAlpha(bitmap);
    png_set_IHDR(png, info, static_cast<png_uint_32>(bitmap.Width()), static_cast<png_uint_32>(bitmap.Height()), 8,
                 alpha ? PNG_COLOR_TYPE_RGBA : PNG_COLOR_TYPE_RGB, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT,
                 PNG_FILTER_TYPE_DEFAULT);
    png_write_info(png, info);
    for (int y = 0; y < bitmap.Height(); ++y) {
        if (alpha)
            ToRgbaRow(bitmap, y, row);
        else
            ToRgbRow(bitmap, y, row);
        png_write_row(png, row);
    }
    png_write_end(png, info);
}

// libpng reports errors by longjmp; nothing with a destructor lives in this frame, so
// the jump skips no clean-up. False when libpng failed.
bool WritePng(png_structp png, png_infop info, std::FILE* stream, const TBitmap& bitmap, png_bytep row)
{
    // setjmp returns 0 at first and 1 when OnPngError jumps back.
    if (setjmp(png_jmpbuf(png)))
        return false;
    WriteImage(png, info, stream, bitmap, row);
    return true;
}

}  // namespace

void WritePngImage(const TBitmap& bitmap, TOutputFile& out)
{
    if (bitmap.Empty())
        out.Fail("the bitmap is empty");
    // Declared before the writer, so it outlives the libpng structures that keep its address.
    TPngError error;
    TPngWriter writer(error);
    if (!writer.Ready())
        out.Fail("libpng cannot be started");
    // Four bytes per pixel suit RGBA, and the extra byte covers the RGB overrun even at width 1.
    // The vector lives here, outside the frames a jump abandons, so it is freed normally.
    std::vector<png_byte> row(static_cast<std::size_t>(bitmap.Width()) * 4 + 1);
    if (WritePng(writer.Png(), writer.Info(), out.Stream(), bitmap, row.data()))
        return;
    if (error.WriteErrno != 0) {
        // FailWriting takes its reason from errno, which calls made since the failed write may
        // have changed.
        errno = error.WriteErrno;
        out.FailWriting();
    }
    out.Fail(std::string("libpng: ") + error.Message);
}

void TBitmap::SaveToPngFile(const std::string& fileName) const
{
    // If writing throws, Commit is not reached and the destructor removes any temporary file.
    TOutputFile out(fileName);
    WritePngImage(*this, out);
    out.Commit();
}

}  // namespace torvane
