// meter-render's PNG frames read back by libpng: every pixel and its alpha as the frame
// has them, as a palette image up to 256 colours and as RGB beyond, frame after frame
// from one writer.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <ostream>
#include <png.h>
#include <unistd.h>

#include "torvane/host/graphics/sysutils.h"
#include "tools/meter-render/frame_png.h"

namespace torvane {

namespace {

namespace fs = std::filesystem;

constexpr std::uint32_t Key = 0xC8D0D4;  // clBtnFace as a pixel word

void SetPixel(TBitmap& bitmap, int x, int y, std::uint32_t word, std::uint8_t unused = 0)
{
    std::uint8_t* p = bitmap.ScanLine(y) + 4 * x;
    p[0] = static_cast<std::uint8_t>(word);
    p[1] = static_cast<std::uint8_t>(word >> 8);
    p[2] = static_cast<std::uint8_t>(word >> 16);
    p[3] = unused;
}

// A frame of `colours` distinct colours laid over the key colour's field: the first
// pixels take one colour each, the rest are the field, as a meter's face is.
std::unique_ptr<TBitmap> Frame(int width, int height, int colours, bool withKey = true)
{
    auto frame = std::make_unique<TBitmap>();
    TBitmap& bitmap = *frame;
    bitmap.SetSize(width, height);
    for (int i = 0; i < width * height; ++i) {
        const int x = i % width;
        const int y = i / width;
        const int own = withKey ? colours - 1 : colours;
        SetPixel(bitmap, x, y, i < own ? 0x010203u * static_cast<std::uint32_t>(i + 1) % 0xFFFFFFu : Key);
    }
    return frame;
}

struct TDecoded {
    png_uint_32 Width = 0;
    png_uint_32 Height = 0;
    std::uint8_t ColourType = 0;  // of the file's header
    std::vector<std::uint8_t> Rgba;
};

TDecoded Decode(const std::string& path)
{
    TDecoded decoded;
    std::FILE* file = std::fopen(path.c_str(), "rb");
    if (!file) {
        ADD_FAILURE() << "no file " << path;
        return decoded;
    }
    std::uint8_t head[26] = {};
    EXPECT_EQ(std::fread(head, 1, sizeof head, file), sizeof head);
    std::fclose(file);
    decoded.ColourType = head[25];
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_file(&image, path.c_str())) {
        ADD_FAILURE() << image.message;
        return decoded;
    }
    image.format = PNG_FORMAT_RGBA;
    decoded.Width = image.width;
    decoded.Height = image.height;
    decoded.Rgba.resize(PNG_IMAGE_SIZE(image));
    if (!png_image_finish_read(&image, nullptr, decoded.Rgba.data(), 0, nullptr))
        ADD_FAILURE() << image.message;
    return decoded;
}

class FramePngFiles : public ::testing::Test {
protected:
    void SetUp() override
    {
        Dir = fs::temp_directory_path() / ("frame-png-" + std::to_string(::getpid()) + "-" +
                                           ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(Dir);
        fs::create_directories(Dir);
    }
    void TearDown() override { fs::remove_all(Dir); }

    std::string Write(TFramePngWriter& writer, const TBitmap& frame, const std::string& name) const
    {
        const std::string path = (Dir / name).string();
        TOutputFile out(path);
        writer.Write(frame, out);
        out.Commit();
        return path;
    }

    fs::path Dir;
};

// Every pixel's colour, and alpha 0 exactly where the frame has the transparent colour.
void ExpectPixels(const TBitmap& frame, std::optional<std::uint32_t> transparent, const TDecoded& png)
{
    ASSERT_EQ(png.Width, static_cast<png_uint_32>(frame.Width()));
    ASSERT_EQ(png.Height, static_cast<png_uint_32>(frame.Height()));
    for (int y = 0; y < frame.Height(); ++y)
        for (int x = 0; x < frame.Width(); ++x) {
            const std::uint8_t* p =
                &png.Rgba[(static_cast<std::size_t>(y) * png.Width + static_cast<std::size_t>(x)) * 4];
            const std::uint32_t word = frame.PixelWord(x, y);
            const std::uint32_t read = (std::uint32_t{p[0]} << 16) | (std::uint32_t{p[1]} << 8) | p[2];
            const int alpha = transparent && word == *transparent ? 0 : 255;
            ASSERT_EQ(read, word) << "pixel " << x << "," << y;
            ASSERT_EQ(p[3], alpha) << "pixel " << x << "," << y;
        }
}

struct FrameCase {
    const char* name;
    std::function<std::unique_ptr<TBitmap>()> frame;
    std::optional<std::uint32_t> transparent;
    std::uint8_t colourType;  // PNG_COLOR_TYPE_PALETTE (3) or PNG_COLOR_TYPE_RGB (2)
};

void PrintTo(const FrameCase& c, std::ostream* os)
{
    *os << c.name << (c.transparent ? ", transparent" : "") << ", colour type " << int{c.colourType};
}

class FramePngPixels : public FramePngFiles, public ::testing::WithParamInterface<FrameCase> {};

TEST_P(FramePngPixels, ReadBackAsTheFrame)
{
    const FrameCase& c = GetParam();
    TFramePngWriter writer(c.transparent);
    const std::unique_ptr<TBitmap> frame = c.frame();
    const TDecoded png = Decode(Write(writer, *frame, "frame.png"));
    EXPECT_EQ(png.ColourType, c.colourType);
    ExpectPixels(*frame, c.transparent, png);
}

// The fourth byte of a 32-bit pixel is not part of its colour.
std::unique_ptr<TBitmap> UnusedBytesSet()
{
    auto frame = Frame(13, 5, 4);
    TBitmap& bitmap = *frame;
    for (int y = 0; y < 5; ++y)
        for (int x = 0; x < 13; ++x)
            SetPixel(bitmap, x, y, bitmap.PixelWord(x, y), static_cast<std::uint8_t>(x * 19 + y));
    return frame;
}

// Runs of one colour that end at every place within the four pixels compared at once.
std::unique_ptr<TBitmap> ShortRuns()
{
    auto frame = std::make_unique<TBitmap>();
    TBitmap& bitmap = *frame;
    bitmap.SetSize(23, 7);
    for (int y = 0; y < 7; ++y)
        for (int x = 0; x < 23; ++x)
            SetPixel(bitmap, x, y, (x / (y + 1)) % 2 ? 0x102030u : Key);
    return frame;
}

// White first, four pixels of it, then another colour: white has all colour bits set.
std::unique_ptr<TBitmap> WhiteCorner()
{
    auto frame = Frame(9, 4, 3);
    for (int x = 0; x < 4; ++x)
        SetPixel(*frame, x, 0, 0xFFFFFF);
    return frame;
}

std::unique_ptr<TBitmap> Gradient()
{
    auto frame = std::make_unique<TBitmap>();
    TBitmap& bitmap = *frame;
    bitmap.SetSize(64, 48);
    for (int y = 0; y < 48; ++y)
        for (int x = 0; x < 64; ++x)
            SetPixel(bitmap, x, y, (y % 3 == 0) ? Key : static_cast<std::uint32_t>(x * 4 << 16 | y * 5 << 8 | (x ^ y)));
    return frame;
}

std::unique_ptr<TBitmap> TwentyFourBit()
{
    auto frame = std::make_unique<TBitmap>();
    TBitmap& bitmap = *frame;
    bitmap.SetPixelFormat(pf24bit);
    bitmap.SetSize(5, 3);
    for (int y = 0; y < 3; ++y)
        for (int i = 0; i < 15; ++i)
            bitmap.ScanLine(y)[i] = static_cast<std::uint8_t>(0x5A + 17 * i + y);
    return frame;
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(
    Table, FramePngPixels,
    ::testing::Values(
        FrameCase{"FewColours",            [] { return Frame(305, 217, 9); },          std::nullopt, 3},
        FrameCase{"FewColoursTransparent", [] { return Frame(305, 217, 9); },          Key,          3},
        FrameCase{"OnePixel",              [] { return Frame(1, 1, 1); },              Key,          3},
        FrameCase{"UnusedBytesSet",        UnusedBytesSet,                             Key,          3},
        FrameCase{"WhiteCorner",           WhiteCorner,                                std::nullopt, 3},
        FrameCase{"ShortRuns",             ShortRuns,                                  Key,          3},
        FrameCase{"Exactly256Colours",     [] { return Frame(40, 30, 256); },          std::nullopt, 3},
        FrameCase{"Exactly256WithKey",     [] { return Frame(40, 30, 256); },          Key,          3},
        FrameCase{"Colours257",            [] { return Frame(40, 30, 257); },          std::nullopt, 2},
        // The transparent colour keeps a palette place even when no pixel has it.
        FrameCase{"KeyUnusedPlus256",      [] { return Frame(40, 30, 256, false); },   Key,          2},
        FrameCase{"KeyUnusedPlus255",      [] { return Frame(40, 30, 255, false); },   Key,          3},
        FrameCase{"ManyColoursTransparent", Gradient,                                  Key,          2},
        FrameCase{"ManyColours",           Gradient,                                   std::nullopt, 2},
        FrameCase{"TwentyFourBitBitmap",   TwentyFourBit,                              std::nullopt, 2}),
    [](const ::testing::TestParamInfo<FrameCase>& info) { return std::string(info.param.name); });
// clang-format on

// One writer keeps its buffers: a frame of many colours, one of few and one of another
// size after it each read back as themselves, in the colour type of their own colours.
TEST_F(FramePngFiles, OneWriterForFramesOfEveryKind)
{
    TFramePngWriter writer(Key);
    std::unique_ptr<TBitmap> frames[] = {Gradient(), Frame(40, 30, 200), Frame(7, 3, 3), Gradient(), Frame(40, 30, 2)};
    const std::uint8_t colourTypes[] = {2, 3, 3, 2, 3};
    for (std::size_t i = 0; i < std::size(frames); ++i) {
        SCOPED_TRACE("frame " + std::to_string(i));
        const TDecoded png =
            Decode(Write(writer, *frames[i], std::string("f").append(std::to_string(i)).append(".png")));
        EXPECT_EQ(png.ColourType, colourTypes[i]);
        ExpectPixels(*frames[i], Key, png);
    }
}

TEST_F(FramePngFiles, FailuresNameTheFile)
{
    TFramePngWriter writer(std::nullopt);
    const std::string path = (Dir / "empty.png").string();
    try {
        TOutputFile out(path);
        writer.Write(TBitmap(), out);
        ADD_FAILURE() << "written";
    } catch (const EInvalidGraphic& e) {
        EXPECT_EQ(e.Message(), "Cannot save \"" + path + "\": the bitmap is empty");
    }
    EXPECT_TRUE(fs::is_empty(Dir));
    try {
        TOutputFile out("/dev/full");
        writer.Write(*Gradient(), out);
        out.Commit();
        ADD_FAILURE() << "written";
    } catch (const EInvalidGraphic& e) {
        EXPECT_EQ(e.Message(), "Cannot save \"/dev/full\": the file cannot be written (No space left on device)");
    }
}

}  // namespace

}  // namespace torvane
