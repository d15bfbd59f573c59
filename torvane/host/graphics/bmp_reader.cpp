/*
 * Loads a bitmap from a file on disk. The file is opened and measured, and its first bytes decide
 * between the PNG reader and the BMP path, where the headers are parsed before the pixel data is
 * read. Faults travel up as EInvalidGraphic without the file's name, and LoadFromFile puts the
 * name in front. The bitmap takes over the new image only once decoding has succeeded.
 */
#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <new>
#include <system_error>

#include "torvane/host/graphics/bitmap.h"
#include "torvane/host/graphics/bmp_format.h"
#include "torvane/host/graphics/png_reader.h"
#include "torvane/host/graphics/sysutils.h"

namespace torvane {

namespace {

struct TFileCloser {
    void operator()(std::FILE* file) const { std::fclose(file); }
};
using TFilePtr = std::unique_ptr<std::FILE, TFileCloser>;

// Faults below are thrown without the file's name; LoadFromFile adds it.
[[noreturn]] void Reject(const std::string& fault) { throw EInvalidGraphic(fault); }

TFilePtr OpenForReading(const std::string& fileName)
{
    // With an error code, exists returns false instead of throwing, so a path that cannot be
    // examined gets the same message as a missing one.
    std::error_code ec;
    if (fileName.empty() || !std::filesystem::exists(fileName, ec))
        Reject("the file does not exist");
    if (!FileExists(fileName))
        Reject("it is not a regular file");
    TFilePtr file(std::fopen(fileName.c_str(), "rb"));
    if (!file)
        Reject("the file cannot be opened (" + std::generic_category().message(errno) + ")");
    return file;
}

// Leaves the position at the end of the file, so a reader has to seek first, as ReadBytes does.
std::uint64_t SizeOf(std::FILE* file)
{
    if (std::fseek(file, 0, SEEK_END) != 0)
        Reject("the file cannot be read");
    const long size = std::ftell(file);
    if (size < 0)
        Reject("the file cannot be read");
    return static_cast<std::uint64_t>(size);
}

// The file may have shrunk since its size was taken.
std::vector<std::uint8_t> ReadBytes(std::FILE* file, std::uint64_t offset, std::uint64_t count)
{
    std::vector<std::uint8_t> bytes(count);
    // A short read fails instead of returning fewer bytes; ferror tells a read error from a file
    // that ended early.
    if (std::fseek(file, static_cast<long>(offset), SEEK_SET) != 0 ||
        std::fread(bytes.data(), 1, bytes.size(), file) != bytes.size())
        Reject(std::ferror(file) ? "the file cannot be read" : "the file is truncated");
    return bytes;
}

// A PNG file (by its signature) is read by libpng, any other as a BMP file.
TBmpImage ReadBmpFile(const std::string& fileName)
{
    const TFilePtr file = OpenForReading(fileName);
    const std::uint64_t fileSize = SizeOf(file.get());
    const auto head = ReadBytes(file.get(), 0, std::min<std::uint64_t>(fileSize, kBmpHeadBytes));
    if (HasPngSignature(head)) {
        // Reading the head moved the position, and the PNG reader is to start at the signature.
        std::rewind(file.get());
        return ReadPngImage(file.get());
    }
    const TBmpLayout layout = ParseBmpHeaders(head, fileSize);
    // Only now, with the headers checked, is anything as large as the image allocated.
    const auto pixels = ReadBytes(file.get(), layout.PixelOffset, layout.PixelBytes);
    return DecodeBmpPixels(layout, pixels);
}

}  // namespace

void TBitmap::LoadFromFile(const std::string& fileName)
{
    // Decoded into a local, so a failed load leaves this bitmap's picture as it was.
    TBmpImage image;
    try {
        image = ReadBmpFile(fileName);
    } catch (const EInvalidGraphic& e) {
        // Gives, for example: Cannot load "a.bmp": the height is 0.
        throw EInvalidGraphic("Cannot load \"" + fileName + "\": " + e.what());
    } catch (const std::bad_alloc&) {
        throw EInvalidGraphic("Cannot load \"" + fileName + "\": there is not enough memory for the image");
    }
    // The colour table and pixel rows are handed over by move, sparing a second copy of a large
    // image.
    Adopt(image.Width, image.Height, image.Format, std::move(image.Palette), std::move(image.Bits), image.Masks);
}

}  // namespace torvane
