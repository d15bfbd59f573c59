#include <cmath>
#include <cstdint>
#include <set>
#include <string>
#include <png.h>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "tests/tools/meter_render_run.h"

namespace torvane {

namespace {

// A PNG file read back as 8-bit RGB.
struct TPngImage {
    int Width = 0;
    int Height = 0;
    std::vector<std::uint8_t> Rgb;

    // $RRGGBB
    std::uint32_t Pixel(int x, int y) const
    {
        const std::size_t i = 3 * (static_cast<std::size_t>(y) * Width + x);
        return std::uint32_t{Rgb[i]} << 16 | std::uint32_t{Rgb[i + 1]} << 8 | Rgb[i + 2];
    }
};

::testing::AssertionResult ReadPng(const std::filesystem::path& path, TPngImage& image)
{
    png_image png{};
    png.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_file(&png, path.c_str()))
        return ::testing::AssertionFailure() << path << ": " << png.message;
    png.format = PNG_FORMAT_RGB;
    image.Width = static_cast<int>(png.width);
    image.Height = static_cast<int>(png.height);
    image.Rgb.resize(PNG_IMAGE_SIZE(png));
    if (!png_image_finish_read(&png, nullptr, image.Rgb.data(), 0, nullptr))
        return ::testing::AssertionFailure() << path << ": " << png.message;
    return ::testing::AssertionSuccess();
}

std::uint32_t BigEndian32(const std::string& bytes, std::size_t at)
{
    std::uint32_t v = 0;
    for (std::size_t i = 0; i < 4; ++i)
        v = v << 8 | static_cast<std::uint8_t>(bytes[at + i]);
    return v;
}

}  // namespace

TEST_F(MeterRenderTest, PngHoldsTheMetersPixelsAtItsSize)
{
    const TRunResult r = Run({"--png", "meter.png"});
    ASSERT_EQ(r.ExitStatus, 0) << r.Err;
    EXPECT_THAT(FilesLeft(), ::testing::ElementsAre("meter.png"));

    const std::string bytes = ReadWholeFile(Path("meter.png"));
    ASSERT_GE(bytes.size(), 24u);
    EXPECT_EQ(bytes.substr(0, 8), "\x89PNG\r\n\x1a\n");
    EXPECT_EQ(bytes.substr(12, 4), "IHDR");
    EXPECT_EQ(BigEndian32(bytes, 16), 305u);
    EXPECT_EQ(BigEndian32(bytes, 20), 217u);

    TPngImage image;
    ASSERT_TRUE(ReadPng(Path("meter.png"), image));
    EXPECT_EQ(image.Pixel(0, 0), 0xFFFFFFu);      // light edge of the raised frame
    EXPECT_EQ(image.Pixel(304, 100), 0x808080u);  // its dark edge
    EXPECT_EQ(image.Pixel(58, 148), 0x93FF93u);   // low scale band
    EXPECT_EQ(image.Pixel(246, 148), 0xFF5E5Eu);  // high scale band
    EXPECT_EQ(image.Pixel(100, 114), 0xFFFFFFu);  // inner disc
}

TEST_F(MeterRenderTest, PngFollowsSizeAndValue)
{
    ASSERT_EQ(Run({"--png", "small.png", "--size", "160x120"}).ExitStatus, 0);
    TPngImage small;
    ASSERT_TRUE(ReadPng(Path("small.png"), small));
    EXPECT_EQ(small.Width, 160);
    EXPECT_EQ(small.Height, 120);

    // The high lamp of the 305-pixel meter: grey while Value is 0, red at 100.
    ASSERT_EQ(Run({"--png", "zero.png"}).ExitStatus, 0);
    ASSERT_EQ(Run({"--png", "full.png", "--set", "Value=100"}).ExitStatus, 0);
    TPngImage zero;
    TPngImage full;
    ASSERT_TRUE(ReadPng(Path("zero.png"), zero));
    ASSERT_TRUE(ReadPng(Path("full.png"), full));
    EXPECT_EQ(zero.Pixel(282, 21), 0x808080u);
    EXPECT_EQ(full.Pixel(282, 21), 0xFF0000u);
}

// Each pixel of the meter becomes a sharp N x N square; the trace stays that of the
// meter's own size.
TEST_F(MeterRenderTest, ZoomDrawsEachPixelAsASquareAndKeepsTheTrace)
{
    ASSERT_EQ(Run({"--png", "one.png", "--trace", "one.txt", "--set", "Value=100"}).ExitStatus, 0);
    const TRunResult r = Run({"--png", "three.png", "--trace", "three.txt", "--set", "Value=100", "--zoom=3"});
    ASSERT_EQ(r.ExitStatus, 0) << r.Err;
    TPngImage one;
    TPngImage three;
    ASSERT_TRUE(ReadPng(Path("one.png"), one));
    ASSERT_TRUE(ReadPng(Path("three.png"), three));
    ASSERT_EQ(three.Width, 3 * 305);
    ASSERT_EQ(three.Height, 3 * 217);
    for (int y = 0; y < three.Height; ++y)
        for (int x = 0; x < three.Width; ++x)
            ASSERT_EQ(three.Pixel(x, y), one.Pixel(x / 3, y / 3)) << "at (" << x << ", " << y << ")";
    EXPECT_EQ(ReadWholeFile(Path("three.txt")), ReadWholeFile(Path("one.txt")));
}

// --scale draws natively: the PNG at R times the size (edges rounded), its corners and
// flat areas the colours of scale 1, its edges not those of the enlarged picture; the
// trace stays that of scale 1.
TEST_F(MeterRenderTest, ScaleDrawsNativelyAtTheLargerSizeAndKeepsTheTrace)
{
    ASSERT_EQ(Run({"--png", "one.png", "--trace", "one.txt", "--set", "Value=100"}).ExitStatus, 0);
    ASSERT_EQ(Run({"--png", "zoom.png", "--set", "Value=100", "--zoom=2"}).ExitStatus, 0);
    for (const char* scale : {"1.5", "2"}) {
        SCOPED_TRACE(scale);
        const TRunResult r =
            Run({"--png", "native.png", "--trace", "native.txt", "--set", "Value=100", "--scale", scale});
        ASSERT_EQ(r.ExitStatus, 0) << r.Err;
        TPngImage one, native;
        ASSERT_TRUE(ReadPng(Path("one.png"), one));
        ASSERT_TRUE(ReadPng(Path("native.png"), native));
        const double factor = std::stod(scale);
        EXPECT_EQ(native.Width, static_cast<int>(std::ceil(305 * factor - 0.5)));
        EXPECT_EQ(native.Height, static_cast<int>(std::ceil(217 * factor - 0.5)));
        EXPECT_EQ(native.Pixel(0, 0), one.Pixel(0, 0));
        EXPECT_EQ(native.Pixel(native.Width - 1, native.Height - 1), one.Pixel(304, 216));
        EXPECT_EQ(native.Pixel(native.Width / 2, native.Height / 2), one.Pixel(152, 108));
        EXPECT_EQ(ReadWholeFile(Path("native.txt")), ReadWholeFile(Path("one.txt")));
    }
    TPngImage zoom, native;
    ASSERT_TRUE(ReadPng(Path("zoom.png"), zoom));
    ASSERT_TRUE(ReadPng(Path("native.png"), native));
    ASSERT_EQ(native.Width, zoom.Width);
    EXPECT_NE(native.Rgb, zoom.Rgb);
}

// --antialias sets the meter's Antialiased: the picture gains the blended colours of its
// edges, the trace stays as it was.
TEST_F(MeterRenderTest, AntialiasBlendsTheEdgesAndKeepsTheTrace)
{
    auto colours = [&](const std::string& png) {
        TPngImage image;
        EXPECT_TRUE(ReadPng(Path(png), image));
        std::set<std::uint32_t> all;
        for (int y = 0; y < image.Height; ++y)
            for (int x = 0; x < image.Width; ++x)
                all.insert(image.Pixel(x, y));
        return all.size();
    };
    ASSERT_EQ(Run({"--png", "plain.png", "--trace", "plain.txt"}).ExitStatus, 0);
    const TRunResult r = Run({"--png", "smooth.png", "--trace", "smooth.txt", "--antialias"});
    ASSERT_EQ(r.ExitStatus, 0) << r.Err;
    EXPECT_LT(colours("plain.png"), 20u);
    EXPECT_GT(colours("smooth.png"), 200u);
    EXPECT_EQ(ReadWholeFile(Path("smooth.txt")), ReadWholeFile(Path("plain.txt")));
}

// The meter's place on its form does not show: it is drawn from (0, 0), also when it is
// stored left of or above the form's corner.
TEST_F(MeterRenderTest, StoredPositionDoesNotMoveThePicture)
{
    const auto description = [](const std::string& position) {
        return "object M: TMeter\n" + position + "  Width = 200\n  Height = 150\nend\n";
    };
    WriteFile("origin.txt", description(""));
    WriteFile("placed.txt", description("  Left = 40\n  Top = 30\n"));
    WriteFile("negative.txt", description("  Left = -40\n  Top = -30\n"));
    TPngImage images[3];
    const char* names[3] = {"origin", "placed", "negative"};
    for (int i = 0; i < 3; ++i) {
        const std::string name = names[i];
        ASSERT_EQ(Run({"--form", name + ".txt", "--png", name + ".png"}).ExitStatus, 0) << name;
        ASSERT_TRUE(ReadPng(Path(name + ".png"), images[i]));
    }
    EXPECT_EQ(images[0].Width, 200);
    EXPECT_EQ(images[0].Height, 150);
    EXPECT_EQ(images[1].Rgb, images[0].Rgb);
    EXPECT_EQ(images[2].Rgb, images[0].Rgb);
}

// A meter too small for its rims has no dial: Paint draws nothing, the trace is empty and
// the picture shows the form beneath.
TEST_F(MeterRenderTest, MeterWithoutDialLeavesTheFormColour)
{
    const TRunResult r = Run({"--size", "12x12", "--png", "tiny.png", "--trace", "tiny.txt"});
    ASSERT_EQ(r.ExitStatus, 0) << r.Err;
    EXPECT_EQ(ReadWholeFile(Path("tiny.txt")), "");
    TPngImage tiny;
    ASSERT_TRUE(ReadPng(Path("tiny.png"), tiny));
    ASSERT_EQ(tiny.Width, 12);
    for (int y = 0; y < tiny.Height; ++y)
        for (int x = 0; x < tiny.Width; ++x)
            ASSERT_EQ(tiny.Pixel(x, y), tiny.Pixel(0, 0)) << x << "," << y;
    EXPECT_NE(tiny.Pixel(0, 0), 0xFFFFFFu);
}

// Without --form the picture is the demonstration meter, pixel for pixel as the meter's
// own golden pictures show it on its form.
TEST_F(MeterRenderTest, DefaultMeterMatchesTheDemonstrationMetersGoldenPictures)
{
    const std::filesystem::path golden = std::filesystem::path(TORVANE_SOURCE_DIR) / "tests/meter/golden";
    const std::pair<const char*, std::vector<std::string>> cases[] = {
        {"demo_meter_value_0.png", {}},
        {"demo_meter_value_100.png", {"--set", "Value=100"}},
    };
    for (const auto& [name, writes] : cases) {
        SCOPED_TRACE(name);
        std::vector<std::string> args{"--png", "out.png"};
        args.insert(args.end(), writes.begin(), writes.end());
        ASSERT_EQ(Run(args).ExitStatus, 0);
        TPngImage expected;
        TPngImage actual;
        ASSERT_TRUE(ReadPng(golden / name, expected));
        ASSERT_TRUE(ReadPng(Path("out.png"), actual));
        EXPECT_EQ(actual.Width, expected.Width);
        EXPECT_EQ(actual.Height, expected.Height);
        EXPECT_TRUE(actual.Rgb == expected.Rgb);
    }
}

}  // namespace torvane
