// meter-render's pictures for other screens: transparent overlays with soft edges, true
// grey and few-colour PNGs for e-paper, RGB565 for small panels, and the rectangles that
// changed from frame to frame.
#include <algorithm>
#include <cmath>
#include <fstream>
#include <png.h>
#include <random>
#include <sstream>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "tests/case_name.h"
#include "tests/tools/meter_render_run.h"

namespace torvane {

namespace {

using TPixels = std::vector<std::uint8_t>;

// The width of a PNG picture, from its header.
int PngWidth(const std::filesystem::path& path)
{
    // The width is a big-endian 32-bit number at bytes 16 to 19, after the 8-byte signature and
    // the length and type of the header chunk. The bytes 0, 0, 1, 49 give 1 << 8 | 49 = 305. The
    // bound on the file size keeps a missing or cut-off file from being read past its end; an
    // empty one gives width 0.
    const std::string file = ReadWholeFile(path);
    int width = 0;
    for (std::size_t i = 16; i < 20 && i < file.size(); ++i)
        width = width << 8 | static_cast<std::uint8_t>(file[i]);
    return width;
}

// The colour type and bit depth of a PNG file, from its header.
std::pair<int, int> PngKind(const std::filesystem::path& path)
{
    // Byte 24 holds the bit depth and byte 25 the colour type, so the pair is in the reverse of
    // the file's order. A file too short to have both gives {-1, -1}, which equals no real kind,
    // and the caller's comparison fails instead of an index running out of range.
    const std::string file = ReadWholeFile(path);
    if (file.size() < 26)
        return {-1, -1};
    return {static_cast<std::uint8_t>(file[25]), static_cast<std::uint8_t>(file[24])};
}

// Drawing is added to the arguments every case shares. An empty Drawing also tells the test that
// the picture has no soft edges, so a case that passes options but draws classically would fail
// the check for partial alpha.
struct TOverlayCase {
    const char* Name;
    std::vector<std::string> Drawing;
};

// GoogleTest finds this overload through the argument's namespace. Without it a failing case would
// be shown as the raw bytes of the struct.
void PrintTo(const TOverlayCase& c, std::ostream* os) { *os << c.Name; }

const TOverlayCase kOverlays[] = {
    {"Classic", {}},
    {"SmoothAtScale2", {"--antialias", "--scale", "2"}},
    {"SmoothWithoutCover", {"--antialias", "--set", "ColorCover=clNone"}},
};

class MeterRenderOverlay : public MeterRenderTest, public ::testing::WithParamInterface<TOverlayCase> {
protected:
    // The meter with the background `colour` (clNone: none, on a transparent picture).
    // The bands are hidden: their inner disc is drawn in the background colour.
    TPixels Picture(const std::string& colour, const std::string& png) const
    {
        std::vector<std::string> args{"--set", "ColorBakG=" + colour,
                                      "--set", "ScaleBkVisible=False",
                                      "--set", "Value=70",
                                      "--set", "Caption='kPa'",
                                      "--png", png};
        // Taking away the meter's own background is not enough for an overlay: the picture beneath
        // it must have none either. With a real colour the picture keeps its default background.
        if (colour == "clNone")
            args.insert(args.end(), {"--background", "none"});
        args.insert(args.end(), GetParam().Drawing.begin(), GetParam().Drawing.end());
        const TRunResult r = Run(args);
        // This has to be EXPECT: ASSERT returns without a value and does not compile in a function
        // that returns pixels. After a failed run the caller still goes on, and stops at its size
        // check if the pictures differ in size.
        EXPECT_EQ(r.ExitStatus, 0) << r.Err;
        return ReadPngPixels(Path(png), PNG_FORMAT_RGBA);
    }
};

// The RGBA picture laid over a colour by the "over" formula is the meter drawn opaque on
// that colour: no fringe of a key colour around edges and letters. Within one level a
// channel, but where two soft edges meet in one pixel: each layer's blend is rounded to
// 8 bits in both pictures, over a translucent pixel of few levels in the one, so there a
// channel may differ by 2 (a few in ten thousand).
TEST_P(MeterRenderOverlay, LaidOverAColourIsTheMeterDrawnOnIt)
{
    const TPixels over = Picture("clNone", "over.png");
    // The colour constant is written blue, green, red from the high byte down: C0 is 192, 80 is
    // 128 and 30 is 48. The array `colour` below holds the same colour in RGB order, so the two
    // must be changed together.
    const TPixels on = Picture("$00C08030", "on.png");  // red 48, green 128, blue 192
    // Checked on the file itself, because reading as RGBA gives an opaque PNG an alpha of 255 and
    // would hide a missing alpha channel.
    EXPECT_EQ(PngKind(Path("over.png")).first, PNG_COLOR_TYPE_RGBA);
    ASSERT_EQ(over.size(), on.size());
    const double colour[3] = {48, 128, 192};
    std::size_t clear = 0, partial = 0, twoLevels = 0;
    for (std::size_t i = 0; i < over.size(); i += 4) {
        const int a = over[i + 3];
        clear += a == 0;
        partial += a > 0 && a < 255;
        for (int c = 0; c < 3; ++c) {
            // A red of 200 at alpha 51 over 48 gives (200 * 51 + 48 * 204) / 255 = 78.4, so 78 in
            // the opaque picture is 0.4 off. At alpha 0 the stored colour drops out, and at alpha
            // 255 the colour below does.
            const double laid = (over[i + c] * a + colour[c] * (255 - a)) / 255;
            const double difference = std::abs(laid - on[i + c]);
            ASSERT_LE(difference, 2) << "pixel " << i / 4 << " channel " << c << ": " << laid << " against "
                                     << int{on[i + c]} << " (alpha " << a << ")";
            // Differences over 1 and up to 2 pass the assertion above but are counted, so that
            // they stay rare.
            twoLevels += difference > 1;
        }
    }
    // The limit is one colour channel in 5000, in whole numbers: a picture of 305 x 217 has 66185
    // pixels and 198555 channels, which allows 39.
    EXPECT_LE(twoLevels, over.size() / 4 * 3 / 5000) << "channels more than one level off";
    EXPECT_GT(clear, 5000u) << "the dial window shows what lies below";
    if (GetParam().Drawing.empty()) {
        EXPECT_EQ(partial, 0u) << "classic pixels are whole";
        EXPECT_EQ(twoLevels, 0u);
    } else {
        EXPECT_GT(partial, 300u) << "soft edges have partial alpha";
    }
}

// The names become part of the test names, so they must be unique and hold letters, digits and
// underscores alone.
INSTANTIATE_TEST_SUITE_P(Drawings, MeterRenderOverlay, ::testing::ValuesIn(kOverlays),
                         [](const auto& info) { return std::string(info.param.Name); });

// Rgb and Converted draw the same meter in two separate runs, and the tests compare the results
// pixel by pixel. The drawing options in both must therefore stay equal, or the comparison would
// measure the drawing and not the conversion. The two write different files, so either may be
// called first.
class MeterRenderPixels : public MeterRenderTest {
protected:
    // The default meter at value 30 as 8-bit RGB, the reference of the conversions.
    TPixels Rgb(const std::vector<std::string>& more = {}) const
    {
        std::vector<std::string> args{"--set", "Value=30", "--antialias", "--png", "rgb.png"};
        args.insert(args.end(), more.begin(), more.end());
        EXPECT_EQ(Run(args).ExitStatus, 0);
        return ReadPngPixels(Path("rgb.png"), PNG_FORMAT_RGB);
    }
    // The same picture through meter-render's own conversion, read as 8-bit grey or RGB.
    TPixels Converted(const std::vector<std::string>& conversion, std::uint32_t format) const
    {
        std::vector<std::string> args{"--set", "Value=30", "--antialias", "--png", "out.png"};
        args.insert(args.end(), conversion.begin(), conversion.end());
        const TRunResult r = Run(args);
        EXPECT_EQ(r.ExitStatus, 0) << r.Err;
        // libpng widens shallow grey to 8 bits here: the four levels of a 2-bit picture come back
        // as 0, 85, 170 and 255. That is why callers check the stored depth separately with
        // PngKind.
        return ReadPngPixels(Path("out.png"), format);
    }
};

// 0.299 R + 0.587 G + 0.114 B, the ITU-R 601 luma image tools take for grey.
double Luma(const TPixels& rgb, std::size_t pixel)
{
    // `pixel` counts pixels, not bytes. The weights add up to 1, so white stays 255; pure red
    // gives 76.245.
    return 0.299 * rgb[3 * pixel] + 0.587 * rgb[3 * pixel + 1] + 0.114 * rgb[3 * pixel + 2];
}

// An 8 x 8 Bayer matrix built by its recursion, not copied from the program.
int Bayer(int x, int y)
{
    // The lowest bit of x and y sets the highest pair of bits in the value, so neighbouring pixels
    // get thresholds far apart: (0,0), (1,0), (0,1) and (1,1) give 0, 32, 48 and 16. The values
    // run from 0 to 63, each once in a tile, and higher coordinate bits are ignored, so the tile
    // repeats every 8 pixels.
    int value = 0;
    for (int bit = 0; bit < 3; ++bit) {
        const int xb = (x >> bit) & 1, yb = (y >> bit) & 1;
        value |= ((xb ^ yb) << (2 * (2 - bit) + 1)) | (yb << (2 * (2 - bit)));
    }
    return value;
}

TEST_F(MeterRenderPixels, Grey8IsTheLumaOfEveryPixel)
{
    const TPixels rgb = Rgb();
    const TPixels grey = Converted({"--grey", "8"}, PNG_FORMAT_GRAY);
    EXPECT_EQ(PngKind(Path("out.png")), std::make_pair(int{PNG_COLOR_TYPE_GRAY}, 8));
    ASSERT_EQ(grey.size() * 3, rgb.size());
    for (std::size_t i = 0; i < grey.size(); ++i) {
        // A luma of 76.245 must become 76. One of 76.495 lies within 0.01 of the half, so both 76
        // and 77 pass.
        const double luma = Luma(rgb, i);
        // Exactly the rounded luma, but a hair from a half, where fixed point may round the other way.
        if (std::abs(luma - std::floor(luma) - 0.5) > 0.01)
            ASSERT_EQ(grey[i], std::lround(luma)) << "pixel " << i;
        else
            ASSERT_NEAR(grey[i], luma, 0.51) << "pixel " << i;
    }
}

struct TGreyCase {
    int Bits;
    const char* Dither;
};

void PrintTo(const TGreyCase& c, std::ostream* os) { *os << c.Bits << " bits, dither " << c.Dither; }

class MeterRenderGrey : public MeterRenderPixels, public ::testing::WithParamInterface<TGreyCase> {};

// Fewer bits: the nearest of the levels k * 255 / (2^bits - 1), or by the ordered
// pattern floor(luma * (levels - 1) / 255 + (threshold + 0.5) / 64).
TEST_P(MeterRenderGrey, TakesTheLevelTheReferenceGives)
{
    // The highest level number, 3 for two bits; the levels run from 0 to it.
    const int top = (1 << GetParam().Bits) - 1;
    // Made a string first, since comparing two char pointers would compare addresses and not text.
    const bool ordered = std::string(GetParam().Dither) == "ordered";
    const TPixels rgb = Rgb();
    const TPixels grey =
        Converted({"--grey", std::to_string(GetParam().Bits), "--dither", GetParam().Dither}, PNG_FORMAT_GRAY);
    EXPECT_EQ(PngKind(Path("out.png")), std::make_pair(int{PNG_COLOR_TYPE_GRAY}, GetParam().Bits));
    ASSERT_EQ(grey.size() * 3, rgb.size());
    // The threshold depends on the column and row, so this must be the width of the default
    // picture. A wrong width would shift the pattern from row to row.
    const std::size_t width = 305;
    std::size_t between = 0;
    for (std::size_t i = 0; i < grey.size(); ++i) {
        const double luma = Luma(rgb, i);
        if (std::abs(luma - std::floor(luma) - 0.5) < 0.01)
            continue;  // fixed point may round such a luma the other way
        // The luma is rounded to a whole grey before it is reduced, so the level is worked out
        // from an 8-bit value and not from the exact luma.
        const int l = static_cast<int>(std::lround(luma)), x = static_cast<int>(i % width),
                  y = static_cast<int>(i / width);
        // In whole numbers: l * top / 255 + (threshold + 1/2) / 64, times 255 * 128.
        const int level =
            ordered ? (l * top * 128 + (2 * Bayer(x, y) + 1) * 255) / (255 * 128) : (l * top * 2 + 255) / (255 * 2);
        // Grey 100 with top 3 and no dither gives (600 + 255) / 510 = 1, shown as 85. Ordered,
        // threshold 32 gives 54975 / 32640 = 1 as well, but threshold 63 gives 70785 / 32640 = 2,
        // shown as 170. White stays at the top level, as the pattern adds less than one whole
        // level. The tops used here, 1, 3 and 15, divide 255 without remainder.
        const int expected = std::min(level, top) * 255 / top;
        ASSERT_EQ(grey[i], expected) << "pixel (" << x << ", " << y << "), luma " << luma;
        between += grey[i] != 0 && grey[i] != 255;
    }
    // One bit has no level between black and white. For the deeper cases this makes sure that the
    // picture really uses the middle levels.
    if (top > 1) {
        EXPECT_GT(between, 100u);
    }
}

INSTANTIATE_TEST_SUITE_P(Depths, MeterRenderGrey,
                         ::testing::Values(TGreyCase{4, "none"}, TGreyCase{2, "none"}, TGreyCase{1, "none"},
                                           TGreyCase{2, "ordered"}, TGreyCase{1, "ordered"}),
                         [](const auto& info) {
                             return "Bits" + std::to_string(info.param.Bits) + "_" + info.param.Dither;
                         });

// Diffusion keeps a flat area's mean grey: over the whole picture the mean of the one-bit
// pixels stays near the mean luma.
TEST_F(MeterRenderPixels, DiffusionKeepsTheMeanGrey)
{
    const TPixels rgb = Rgb();
    const TPixels grey = Converted({"--grey", "1", "--dither", "diffusion"}, PNG_FORMAT_GRAY);
    ASSERT_EQ(grey.size() * 3, rgb.size());
    double luma = 0, shown = 0;
    for (std::size_t i = 0; i < grey.size(); ++i) {
        // A single in-between grey would let the means agree without any diffusion, so every pixel
        // must be fully black or white.
        ASSERT_TRUE(grey[i] == 0 || grey[i] == 255);
        luma += Luma(rgb, i);
        shown += grey[i];
    }
    // One grey level of the mean is worth about 260 pixels turned from black to white in a picture
    // of 305 x 217.
    EXPECT_NEAR(shown / grey.size(), luma / grey.size(), 1.0);
}

TEST_F(MeterRenderPixels, PaletteTakesTheNearestColour)
{
    const TPixels rgb = Rgb();
    const TPixels out = Converted({"--palette", "clBlack,clWhite,clRed"}, PNG_FORMAT_RGB);
    // Three colours need two bits a pixel, as one bit can index just two entries.
    EXPECT_EQ(PngKind(Path("out.png")), std::make_pair(int{PNG_COLOR_TYPE_PALETTE}, 2));
    ASSERT_EQ(out.size(), rgb.size());
    // Same order as in the option, because order settles ties.
    const int palette[3][3] = {{0, 0, 0}, {255, 255, 255}, {255, 0, 0}};
    for (std::size_t i = 0; i < rgb.size(); i += 3) {
        // The start value lies above the largest possible squared distance, 3 * 255 * 255 =
        // 195075, so the first entry is taken at once.
        int best = 0, bestDistance = 1 << 30;
        for (int k = 0; k < 3; ++k) {
            int distance = 0;
            for (int c = 0; c < 3; ++c)
                distance += (rgb[i + c] - palette[k][c]) * (rgb[i + c] - palette[k][c]);
            // Strictly less, so the earlier entry wins a tie: (255, 127, 128) is 32513 from both
            // white and red and must become white.
            if (distance < bestDistance) {
                bestDistance = distance;
                best = k;
            }
        }
        ASSERT_EQ(out[i], palette[best][0]) << "pixel " << i / 3;
        ASSERT_EQ(out[i + 1], palette[best][1]) << "pixel " << i / 3;
        ASSERT_EQ(out[i + 2], palette[best][2]) << "pixel " << i / 3;
    }
}

TEST_F(MeterRenderPixels, Rgb565KeepsTheTopBitsInEitherByteOrder)
{
    // One series line makes one frame, and its value 30 is the one Rgb draws, so both outputs show
    // the same needle position.
    WriteFile("s.txt", "0 30\n");
    const TPixels rgb = Rgb();
    for (const bool swap : {false, true}) {
        std::vector<std::string> args{"--series", "s.txt", "--antialias", "--rgb565", "out.565"};
        if (swap)
            args.push_back("--rgb565-swap");
        ASSERT_EQ(Run(args).ExitStatus, 0);
        const std::string words = ReadWholeFile(Path("out.565"));
        // Two bytes a pixel against three, hence the cross factors.
        ASSERT_EQ(words.size() * 3, rgb.size() * 2);
        for (std::size_t i = 0; i < words.size() / 2; ++i) {
            // The low byte comes first by default and second when swapped. Red 48, green 128, blue
            // 192 reduce to 6, 32 and 24, which make the word 0x3418: bytes 18 34, or 34 18
            // swapped. The casts stop a negative char from spreading its sign into the word.
            const auto low = static_cast<std::uint8_t>(words[2 * i + (swap ? 1 : 0)]);
            const auto high = static_cast<std::uint8_t>(words[2 * i + (swap ? 0 : 1)]);
            const unsigned word = low | (high << 8);
            // The low bits are cut off, not rounded: red and blue keep five bits, green six.
            ASSERT_EQ(word >> 11, rgb[3 * i] >> 3u) << "pixel " << i;
            ASSERT_EQ((word >> 5) & 63u, rgb[3 * i + 1] >> 2u) << "pixel " << i;
            ASSERT_EQ(word & 31u, rgb[3 * i + 2] >> 3u) << "pixel " << i;
        }
    }
}

// Straight BGRA by default, premultiplied on request; both from the one transparent frame.
TEST_F(MeterRenderPixels, RawAlphaIsStraightUnlessPremultipliedIsAsked)
{
    WriteFile("s.txt", "0 30\n");
    const std::vector<std::string> overlay{"--series",         "s.txt",      "--background", "none", "--set",
                                           "ColorBakG=clNone", "--antialias"};
    std::vector<std::string> straight = overlay, premultiplied = overlay;
    // The PNG comes from the same run as the straight bytes. With a single series line its picture
    // is the one raw frame, so it can serve as the reference.
    straight.insert(straight.end(), {"--raw", "straight.bgra", "--png", "last.png"});
    premultiplied.insert(premultiplied.end(), {"--raw", "pre.bgra", "--premultiplied"});
    ASSERT_EQ(Run(straight).ExitStatus, 0);
    ASSERT_EQ(Run(premultiplied).ExitStatus, 0);
    const std::string s = ReadWholeFile(Path("straight.bgra")), p = ReadWholeFile(Path("pre.bgra"));
    const TPixels rgba = ReadPngPixels(Path("last.png"), PNG_FORMAT_RGBA);
    ASSERT_EQ(s.size(), rgba.size());
    ASSERT_EQ(p.size(), rgba.size());
    std::size_t partial = 0;
    for (std::size_t i = 0; i < s.size(); i += 4) {
        const int a = static_cast<std::uint8_t>(s[i + 3]);
        partial += a > 0 && a < 255;
        ASSERT_EQ(static_cast<std::uint8_t>(p[i + 3]), a);
        for (int c = 0; c < 3; ++c) {
            const int straightChannel = static_cast<std::uint8_t>(s[i + c]);
            // Raw bytes run B, G, R and the PNG's R, G, B, so channel c is found at 2 - c: blue, c
            // = 0, is the third byte of the RGBA pixel.
            ASSERT_EQ(straightChannel, rgba[i + 2 - c]) << "pixel " << i / 4 << ": the PNG's";
            // A channel of 200 at alpha 51 becomes 40, and at alpha 0 it must become 0. The
            // tolerance accepts the nearest whole number, whichever way a half is rounded.
            ASSERT_NEAR(static_cast<std::uint8_t>(p[i + c]), straightChannel * a / 255.0, 0.51) << "pixel " << i / 4;
        }
    }
    // Whole pixels alone would make both forms equal except where alpha is 0, so enough soft edges
    // must be present for the comparison to mean something.
    EXPECT_GT(partial, 100u);
}

TEST_F(MeterRenderPixels, Y4mOfATransparentPictureCarriesAnAlphaPlane)
{
    WriteFile("s.txt", "0 30\n1 40\n");
    ASSERT_EQ(
        Run({"--series", "s.txt", "--background", "none", "--set", "ColorBakG=clNone", "--y4m", "out.y4m"}).ExitStatus,
        0);
    const std::string y4m = ReadWholeFile(Path("out.y4m"));
    // The stream header is the first line, its newline included, as the frames start right after
    // it.
    const std::string header = y4m.substr(0, y4m.find('\n') + 1);
    EXPECT_THAT(header, ::testing::HasSubstr(" C444alpha "));
    // Six bytes for the line "FRAME" and its newline, then four planes at full resolution, since
    // 4:4:4 does not thin out the colour planes: 6 + 264740 bytes.
    const std::size_t frame = 6 + 4 * 305 * 217;
    ASSERT_EQ(y4m.size(), header.size() + 2 * frame);
    // Alpha is the last plane, so the first frame's marker and three planes are skipped. Below,
    // both clear and opaque pixels must be plentiful, which a constant plane would fail.
    const std::string alpha = y4m.substr(header.size() + 6 + 3 * 305 * 217, 305 * 217);
    EXPECT_GT(std::count(alpha.begin(), alpha.end(), '\0'), 5000);
    EXPECT_GT(std::count(alpha.begin(), alpha.end(), '\xFF'), 5000);
}

struct TBoxesCase {
    const char* Name;
    std::vector<std::string> Drawing;
};

void PrintTo(const TBoxesCase& c, std::ostream* os) { *os << c.Name; }

class MeterRenderBoxes : public MeterRenderTest, public ::testing::WithParamInterface<TBoxesCase> {};

// Over a seeded series the boxes of frame N, copied from frame N onto frame N - 1, give
// frame N exactly; and they are much smaller than the frame.
TEST_P(MeterRenderBoxes, CopiedOntoTheFrameBeforeGiveTheFrame)
{
    std::mt19937 random(29);
    std::uniform_real_distribution<double> value(-120, 120);
    std::ostringstream series;
    constexpr int Frames = 24;
    // Each line is a time and one value for each needle. In frames 5, 11, 17 and 23 the first
    // value is exactly 0 and takes no number from the generator.
    for (int k = 0; k < Frames; ++k)
        series << k << ' ' << (k % 6 == 5 ? 0.0 : value(random)) << ' ' << value(random) << '\n';
    WriteFile("s.txt", series.str());
    // Two needles: a frame is the repaints of two writes.
    std::vector<std::string> args{"--series", "s.txt",     "--frames", "f%02d.png",
                                  "--boxes",  "boxes.txt", "--set",    "NeedleLayoutSec.Visible=True"};
    args.insert(args.end(), GetParam().Drawing.begin(), GetParam().Drawing.end());
    const TRunResult r = Run(args);
    ASSERT_EQ(r.ExitStatus, 0) << r.Err;
    const std::vector<std::string> lines = SplitLines(ReadWholeFile(Path("boxes.txt")));
    ASSERT_EQ(lines.size(), static_cast<std::size_t>(Frames));
    // Must give the names that the pattern f%02d.png makes: 9 is f09.png, 10 is f10.png. This
    // holds for the 24 frames here but not for 100 or more.
    const auto name = [](int k) { return std::string(k < 10 ? "f0" : "f") + std::to_string(k) + ".png"; };
    // Read from disk once, then carried forward: every round patches `before` and requires it to
    // equal frame k, so it is the right predecessor for frame k + 1.
    TPixels before = ReadPngPixels(Path(name(0)), PNG_FORMAT_RGBA);
    const std::size_t pixels = before.size() / 4;
    // Taken from the file, because the scale and zoom cases change the picture's size.
    const int width = PngWidth(Path(name(0)));
    // The first frame has nothing before it, so its single box covers the whole picture.
    EXPECT_EQ(lines[0], "0,0," + std::to_string(width) + "," + std::to_string(pixels / width));
    double area = 0;
    for (int k = 1; k < Frames; ++k) {
        const TPixels frame = ReadPngPixels(Path(name(k)), PNG_FORMAT_RGBA);
        std::istringstream boxes(lines[static_cast<std::size_t>(k)]);
        std::string box;
        // Boxes on a line are separated by spaces. A line without boxes copies nothing, and the
        // frame must then equal the one before.
        while (boxes >> box) {
            int x = 0, y = 0, w = 0, h = 0;
            char c1, c2, c3;
            // The three chars take up the commas. The numbers start at 0, so a token that breaks
            // off early leaves the width or height at 0 and fails the next check.
            std::istringstream(box) >> x >> c1 >> y >> c2 >> w >> c3 >> h;
            ASSERT_TRUE(x >= 0 && y >= 0 && w > 0 && h > 0 && x + w <= width) << box;
            // Pixels are copied row by row, four bytes each. In a picture 305 wide, the box
            // 10,2,3,1 copies 12 bytes at offset 4 * (2 * 305 + 10) = 2480. The check on x + w
            // keeps a row from running on into the next one.
            for (int row = y; row < y + h; ++row)
                std::copy_n(frame.begin() + 4 * (row * width + x), 4 * w, before.begin() + 4 * (row * width + x));
            // Pixels shared by overlapping boxes count once for each box, so the area measures
            // what would be sent to a screen.
            area += static_cast<double>(w) * h;
        }
        // A plain boolean check keeps a failure down to the frame and its boxes; an equality
        // assertion would print pixel data as well.
        ASSERT_TRUE(before == frame) << "frame " << k << ", boxes " << lines[static_cast<std::size_t>(k)];
    }
    // The mean is over 23 frames, leaving out the first, whose box is the full picture.
    EXPECT_LT(area / (Frames - 1), 0.5 * pixels);
}

INSTANTIATE_TEST_SUITE_P(Drawings, MeterRenderBoxes,
                         ::testing::Values(TBoxesCase{"Classic", {}},
                                           TBoxesCase{"SmoothAtScale1_5", {"--antialias", "--scale", "1.5"}},
                                           TBoxesCase{"Zoom2", {"--zoom", "2"}}),
                         [](const auto& info) { return std::string(info.param.Name); });

struct TRefusalCase {
    std::vector<std::string> Args;
    const char* Message;
};

void PrintTo(const TRefusalCase& c, std::ostream* os)
{
    for (const std::string& arg : c.Args)
        *os << arg << ' ';
}

class MeterRenderPixelRefusals : public MeterRenderTest, public ::testing::WithParamInterface<TRefusalCase> {};

// One line, status 2, and nothing written.
TEST_P(MeterRenderPixelRefusals, NameTheFaultAndWriteNothing)
{
    // Written for every case, including those that do not read it, so that the list of files
    // expected at the end is the same for all.
    WriteFile("s.txt", "0 30\n");
    const TRunResult r = Run(GetParam().Args);
    EXPECT_EQ(r.ExitStatus, 2);
    // Message may be just a part of the line, so several cases give its beginning or the words
    // that matter.
    EXPECT_THAT(r.Err, ::testing::HasSubstr(GetParam().Message));
    EXPECT_EQ(std::count(r.Err.begin(), r.Err.end(), '\n'), 1) << r.Err;
    EXPECT_EQ(FilesLeft(), std::vector<std::string>{"s.txt"});
}

// Gives n entries but at most two different colours. With 300, the refusal must therefore count
// entries as listed, not distinct colours.
std::string ManyColours(int n)
{
    std::string list = "clRed";
    for (int i = 1; i < n; ++i)
        list += ",clBlue";
    return list;
}

// The arguments hold dashes and cannot serve as test names, so cases are named by position: a row
// put in the middle renumbers those after it.
INSTANTIATE_TEST_SUITE_P(
    Options, MeterRenderPixelRefusals,
    ::testing::Values(
        TRefusalCase{{"--png", "a.png", "--grey", "3"}, "--grey '3' is not a depth of 1, 2, 4 or 8 bits"},
        TRefusalCase{{"--png", "a.png", "--palette", "clRed"}, "--palette has 1 colour; it takes 2 to 256"},
        TRefusalCase{{"--png", "a.png", "--palette", ManyColours(300)}, "--palette has 300 colours"},
        TRefusalCase{{"--png", "a.png", "--palette", "clRed,clRosso"}, "--palette colour 'clRosso' is not a colour"},
        TRefusalCase{{"--png", "a.png", "--background", "clNoSuch"}, "--background 'clNoSuch' is not a colour"},
        TRefusalCase{{"--png", "a.png", "--grey", "4", "--dither", "random"}, "--dither 'random' is not none"},
        TRefusalCase{{"--png", "a.png", "--dither", "ordered"}, "--dither needs --grey or --palette"},
        TRefusalCase{{"--grey", "8"}, "--grey is for PNG pictures and needs --png or --frames"},
        TRefusalCase{{"--series", "s.txt", "--rgb565", "v.out", "--y4m", "v.out"}, "the same file"},
        TRefusalCase{{"--series", "s.txt", "--rgb565", "-", "--y4m", "-"},
                     "--y4m and --rgb565 cannot both write to standard output"},
        TRefusalCase{{"--png", "a.png", "--boxes", "b.txt"}, "--boxes needs --series"},
        TRefusalCase{{"--series", "s.txt", "--frames", "f%d.png", "--premultiplied"}, "--premultiplied is for --raw"},
        TRefusalCase{{"--series", "s.txt", "--raw", "a.raw", "--rgb565-swap"}, "--rgb565-swap needs --rgb565"}),
    [](const auto& info) { return "Case" + std::to_string(info.index); });

}  // namespace

}  // namespace torvane
