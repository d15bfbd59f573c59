// meter-render --frames read back by libpng: each PNG is the frame --raw writes in the
// same run, colour and alpha, for the flat demonstration meter (a palette image) and its
// antialiased face (more colours, RGB).
#include <png.h>

#include <gtest/gtest.h>

#include "tests/tools/meter_render_run.h"

namespace torvane {

namespace {

constexpr std::size_t FrameBytes = 305 * 217 * 4;

// A PNG as B, G, R, A bytes, as the raw output lays out a frame.
std::string ReadBgra(const std::filesystem::path& path)
{
    png_image png{};
    png.version = PNG_IMAGE_VERSION;
    std::string bgra;
    if (!png_image_begin_read_from_file(&png, path.c_str())) {
        ADD_FAILURE() << path << ": " << png.message;
        return bgra;
    }
    png.format = PNG_FORMAT_BGRA;
    bgra.resize(PNG_IMAGE_SIZE(png));
    if (!png_image_finish_read(&png, nullptr, bgra.data(), 0, nullptr))
        ADD_FAILURE() << path << ": " << png.message;
    return bgra;
}

struct FramesCase {
    const char* name;
    std::vector<std::string> args;  // besides the series and the outputs
    std::uint8_t colourType;        // of the PNG files
};

void PrintTo(const FramesCase& c, std::ostream* os)
{
    for (const std::string& arg : c.args)
        *os << arg << ' ';
    *os << "(colour type " << int{c.colourType} << ")";
}

class MeterRenderFrames : public MeterRenderTest, public ::testing::WithParamInterface<FramesCase> {};

TEST_P(MeterRenderFrames, EachPngIsTheRawFrame)
{
    const FramesCase& c = GetParam();
    WriteFile("series.txt", "0 -100\n0.1 -12.5\n0.2 37\n0.3 100\n");
    std::vector<std::string> args{"--series", "series.txt", "--frames", "f%d.png", "--raw", "out.bgra"};
    args.insert(args.end(), c.args.begin(), c.args.end());
    ASSERT_EQ(Run(args).ExitStatus, 0);
    const std::string raw = ReadWholeFile(Path("out.bgra"));
    ASSERT_EQ(raw.size(), 4 * FrameBytes);
    for (std::size_t k = 0; k < 4; ++k) {
        SCOPED_TRACE("frame " + std::to_string(k));
        const std::string name = std::string("f").append(std::to_string(k)).append(".png");
        EXPECT_EQ(static_cast<std::uint8_t>(ReadWholeFile(Path(name))[25]), c.colourType);
        const std::string png = ReadBgra(Path(name));
        ASSERT_EQ(png.size(), FrameBytes);
        // The first differing byte, for a readable failure.
        const auto [at, _] =
            std::mismatch(png.begin(), png.end(), raw.begin() + static_cast<std::ptrdiff_t>(k * FrameBytes));
        EXPECT_EQ(at, png.end()) << "pixel " << (at - png.begin()) / 4 << ", byte " << (at - png.begin()) % 4;
    }
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(
    Table, MeterRenderFrames,
    ::testing::Values(
        FramesCase{"Flat",                   {},                                                      3},
        FramesCase{"FlatTransparent",        {"--transparent", "clBtnFace"},                          3},
        FramesCase{"Antialiased",            {"--set", "Antialiased=True"},                           2},
        FramesCase{"AntialiasedTransparent", {"--set", "Antialiased=True", "--transparent", "clBtnFace"}, 2}),
    [](const ::testing::TestParamInfo<FramesCase>& info) { return std::string(info.param.name); });
// clang-format on

}  // namespace

}  // namespace torvane
