// Whole pictures of the demonstration meter against the golden PNGs in tests/meter/golden.
// Regenerate them with TORVANE_UPDATE_GOLDEN=1 (see README.md, "Golden images"); a failing
// comparison writes the picture it got next to the build for a look.
#include <gtest/gtest.h>

#include <png.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "demo_meter.h"
#include "paint_capture.h"

namespace torvane {

namespace {

namespace fs = std::filesystem;

struct TRgbImage {
    int Width = 0;
    int Height = 0;
    std::vector<std::uint8_t> Rgb;  // R, G, B per pixel, rows top first
};

// Reads any PNG as 8-bit RGB; an empty image when the file cannot be read.
TRgbImage ReadPng(const std::string& file)
{
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_file(&image, file.c_str()))
        return {};
    image.format = PNG_FORMAT_RGB;
    TRgbImage out{static_cast<int>(image.width), static_cast<int>(image.height), {}};
    out.Rgb.resize(PNG_IMAGE_SIZE(image));
    if (!png_image_finish_read(&image, nullptr, out.Rgb.data(), 0, nullptr)) {
        png_image_free(&image);
        return {};
    }
    return out;
}

TRgbImage RgbOf(const TBitmap& bitmap)
{
    TRgbImage out{bitmap.Width(), bitmap.Height(), {}};
    for (int y = 0; y < bitmap.Height(); ++y)
        for (int x = 0; x < bitmap.Width(); ++x) {
            const std::uint32_t p = bitmap.PixelWord(x, y);
            out.Rgb.push_back(static_cast<std::uint8_t>(p >> 16));
            out.Rgb.push_back(static_cast<std::uint8_t>(p >> 8));
            out.Rgb.push_back(static_cast<std::uint8_t>(p));
        }
    return out;
}

bool UpdatingGoldens()
{
    const char* v = std::getenv("TORVANE_UPDATE_GOLDEN");
    return v && std::string(v) == "1";
}

// Compares the picture with the golden file of that name, or rewrites the file when
// TORVANE_UPDATE_GOLDEN=1.
void ExpectGolden(const TBitmap& picture, const std::string& name)
{
    const fs::path golden = fs::path(TORVANE_SOURCE_DIR) / "tests/meter/golden" / name;
    if (UpdatingGoldens()) {
        picture.SaveToPngFile(golden.string());
        GTEST_SKIP() << "rewrote " << golden;
    }
    const TRgbImage expected = ReadPng(golden.string());
    ASSERT_FALSE(expected.Rgb.empty()) << "cannot read " << golden << "; TORVANE_UPDATE_GOLDEN=1 writes it";
    const TRgbImage actual = RgbOf(picture);
    ASSERT_EQ(actual.Width, expected.Width);
    ASSERT_EQ(actual.Height, expected.Height);
    int differing = 0;
    int first = -1;
    for (std::size_t i = 0; i < actual.Rgb.size(); i += 3)
        if (actual.Rgb[i] != expected.Rgb[i] || actual.Rgb[i + 1] != expected.Rgb[i + 1] ||
            actual.Rgb[i + 2] != expected.Rgb[i + 2]) {
            if (first < 0)
                first = static_cast<int>(i / 3);
            ++differing;
        }
    if (differing > 0) {
        const fs::path got = fs::path(TORVANE_BINARY_DIR) / ("golden-actual-" + name);
        picture.SaveToPngFile(got.string());
        ADD_FAILURE() << differing << " pixels differ from " << golden << ", the first at (" << first % actual.Width
                      << ", " << first / actual.Width << "); the picture is in " << got;
    }
}

TEST(GoldenPictures, TheDemonstrationMeterAtStartUp)
{
    auto meter = MakeDemoMeter();
    TMeterPicture picture(*meter);
    ExpectGolden(picture.Paint(), "demo_meter_value_0.png");
}

TEST(GoldenPictures, TheDemonstrationMeterAtOneHundredWithItsHighLampLit)
{
    auto meter = MakeDemoMeter();
    TMeterPicture picture(*meter);
    meter->SetValue(100);
    ASSERT_TRUE(meter->LimWatchHighAct());
    ExpectGolden(picture.Paint(), "demo_meter_value_100.png");
}

}  // namespace

}  // namespace torvane
