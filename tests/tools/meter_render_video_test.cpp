// meter-render's video outputs as a video encoder reads them: Debian's ffmpeg encodes a
// 300-frame series losslessly, ffprobe counts the frames, and decoded frames are compared
// with meter-render's own picture of the same value.
#include <cstdlib>
#include <fstream>
#include <png.h>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "tests/tools/meter_render_run.h"

namespace torvane {

namespace {

constexpr int FrameCount = 300;

// The largest difference of a colour channel after the way through YUV 4:4:4 in limited
// range and back through ffmpeg's conversion: the 8-bit steps of Y (219 levels for 256)
// and of Cb/Cr (224) lose at most one level each, which comes back as at most 2.
constexpr int Y4mChannelBound = 2;

bool HaveFfmpeg()
{
    return std::system("command -v ffmpeg >/dev/null 2>&1 && command -v ffprobe >/dev/null 2>&1") == 0;
}

// The value of frame k of the test series, as its line writes it.
std::string ValueText(int k)
{
    char text[32];
    std::snprintf(text, sizeof text, "%.2f", -100 + 200.0 * k / (FrameCount - 1));
    return text;
}

// A PNG read back as 8-bit RGBA.
std::vector<std::uint8_t> ReadRgba(const std::filesystem::path& path) { return ReadPngPixels(path, PNG_FORMAT_RGBA); }

class MeterRenderVideo : public MeterRenderTest {
protected:
    void SetUp() override
    {
        if (!HaveFfmpeg())
            GTEST_SKIP() << "ffmpeg and ffprobe are not installed (Debian package ffmpeg; ./dev.sh installs it)";
        MeterRenderTest::SetUp();
        std::ofstream series(Path("series.csv"));
        series << "time,speed\n";
        for (int k = 0; k < FrameCount; ++k)
            series << k / 30.0 << ',' << ValueText(k) << '\n';
    }

    // Runs a shell command line in WorkDir; its standard output.
    std::string Shell(const std::string& command) const
    {
        const std::string out = (StreamDir / "shell.out").string();
        const std::string line =
            "cd '" + WorkDir.string() + "' && bash -c 'set -o pipefail; " + command + "' > '" + out + "' 2>&1";
        const int status = std::system(line.c_str());
        EXPECT_EQ(status, 0) << command << "\n" << ReadWholeFile(out);
        return ReadWholeFile(out);
    }

    // "305,217,300": size and frames as ffprobe counts them.
    std::string Probe(const std::string& video) const
    {
        std::string out = Shell("ffprobe -v error -count_frames -select_streams v:0 -show_entries "
                                "stream=width,height,nb_read_frames -of csv=p=0 " +
                                video);
        while (!out.empty() && (out.back() == '\n' || out.back() == ','))
            out.pop_back();
        return out;
    }

    // Frame k of a video as RGBA bytes, decoded by ffmpeg.
    std::string Decode(const std::string& video, int k) const
    {
        const std::string name = video + "-" + std::to_string(k) + ".rgba";
        Shell("ffmpeg -v error -i " + video + " -vf \"select=eq(n\\," + std::to_string(k) +
              ")\" -frames:v 1 -f rawvideo -pix_fmt rgba -y " + name);
        return ReadWholeFile(Path(name));
    }

    // meter-render's picture of the value of frame k, as RGBA, with further arguments.
    std::vector<std::uint8_t> Reference(int k, const std::vector<std::string>& more = {}) const
    {
        const std::string png = "ref-" + std::to_string(k) + ".png";
        std::vector<std::string> args{"--set", "Value=" + ValueText(k), "--png", png};
        args.insert(args.end(), more.begin(), more.end());
        EXPECT_EQ(Run(args).ExitStatus, 0);
        return ReadRgba(Path(png));
    }
};

int LargestDifference(const std::string& decoded, const std::vector<std::uint8_t>& reference)
{
    EXPECT_EQ(decoded.size(), reference.size());
    int largest = 0;
    for (std::size_t i = 0; i < std::min(decoded.size(), reference.size()); ++i)
        largest = std::max(largest, std::abs(static_cast<std::uint8_t>(decoded[i]) - reference[i]));
    return largest;
}

}  // namespace

TEST_F(MeterRenderVideo, RawFramesEncodeLosslesslyWithThePrintedFormat)
{
    // The encoder is given exactly the words meter-render printed on standard error (by a
    // run of one frame first: in the pipe, both programs start at once).
    Shell("meter-render() { \"" METER_RENDER_PATH "\" \"$@\"; }; "
          "echo 0 0 | meter-render --series - --raw /dev/null 2>format.txt && "
          "meter-render --series series.csv --raw - | "
          "ffmpeg -v error $(sed -n \"s/.*for ffmpeg: //p\" format.txt) -i - -c:v ffv1 raw.mkv");
    EXPECT_EQ(Probe("raw.mkv"), "305,217,300");
    for (const int k : {0, 150, 299}) {
        SCOPED_TRACE("frame " + std::to_string(k) + ", value " + ValueText(k));
        EXPECT_EQ(LargestDifference(Decode("raw.mkv", k), Reference(k)), 0);
    }
}

TEST_F(MeterRenderVideo, Y4mFramesEncodeWithinTheColourConversionBound)
{
    Shell("\"" METER_RENDER_PATH "\" --series series.csv --y4m - | ffmpeg -v error -i - -c:v ffv1 y4m.mkv");
    EXPECT_EQ(Probe("y4m.mkv"), "305,217,300");
    EXPECT_THAT(Shell("ffprobe -v error -show_entries stream=pix_fmt,color_range -of csv=p=0 y4m.mkv"),
                ::testing::StartsWith("yuv444p,tv"));
    for (const int k : {0, 150, 299}) {
        SCOPED_TRACE("frame " + std::to_string(k) + ", value " + ValueText(k));
        EXPECT_LE(LargestDifference(Decode("y4m.mkv", k), Reference(k)), Y4mChannelBound);
    }
}

// --transparent reaches the encoder as alpha 0 in raw frames and in PNG frames (whose
// tRNS chunk marks the colour), and only there.
TEST_F(MeterRenderVideo, TransparentColourReachesTheEncoderAsAlphaZero)
{
    Shell("head -3 series.csv > short.csv && \"" METER_RENDER_PATH "\" --series short.csv --transparent clBtnFace "
          "--frames f%03d.png --raw - 2>/dev/null | "
          "ffmpeg -v error -f rawvideo -pixel_format bgra -video_size 305x217 -i - -c:v ffv1 raw.mkv");
    const std::vector<std::uint8_t> reference = Reference(1);
    for (const std::string& video : {std::string("raw.mkv"), std::string("f%03d.png")}) {
        SCOPED_TRACE(video);
        const std::string decoded = Decode(video, 1);
        ASSERT_EQ(decoded.size(), reference.size());
        std::size_t clear = 0;
        for (std::size_t i = 0; i < decoded.size(); i += 4) {
            const bool face = reference[i] == 0xD4 && reference[i + 1] == 0xD0 && reference[i + 2] == 0xC8;
            EXPECT_EQ(static_cast<std::uint8_t>(decoded[i + 3]), face ? 0 : 255) << "pixel " << i / 4;
            EXPECT_EQ(decoded.compare(i, 3, reinterpret_cast<const char*>(&reference[i]), 3), 0) << "pixel " << i / 4;
            clear += face;
            if (HasFailure())
                return;
        }
        EXPECT_GT(clear, 1000u);
    }
}

// A transparent gauge reaches video tools with its alpha: straight BGRA from --raw into
// QuickTime RLE, and RGBA PNG frames, decode to meter-render's own RGBA picture.
TEST_F(MeterRenderVideo, TransparentFramesKeepTheirAlphaThroughTheEncoder)
{
    const std::string overlay = "--background none --set ColorBakG=clNone --antialias";
    Shell("\"" METER_RENDER_PATH "\" --series series.csv " + overlay +
          " --frames f%03d.png --raw - 2>/dev/null | ffmpeg -v error -f rawvideo -pixel_format bgra "
          "-video_size 305x217 -i - -c:v qtrle alpha.mov");
    EXPECT_EQ(Probe("alpha.mov"), "305,217,300");
    EXPECT_EQ(Probe("f%03d.png"), "305,217,300");
    EXPECT_EQ(Shell("ffprobe -v error -show_entries stream=pix_fmt -of csv=p=0 alpha.mov"), "argb\n");
    EXPECT_EQ(Shell("ffprobe -v error -show_entries stream=pix_fmt -of csv=p=0 f000.png"), "rgba\n");
    for (const int k : {0, FrameCount - 1}) {
        const std::vector<std::uint8_t> reference =
            Reference(k, {"--background", "none", "--set", "ColorBakG=clNone", "--antialias"});
        std::size_t partial = 0;
        for (std::size_t i = 3; i < reference.size(); i += 4)
            partial += reference[i] > 0 && reference[i] < 255;
        EXPECT_GT(partial, 100u) << "soft edges over nothing";
        for (const std::string& video : {std::string("alpha.mov"), std::string("f%03d.png")}) {
            SCOPED_TRACE(video + ", frame " + std::to_string(k));
            EXPECT_EQ(LargestDifference(Decode(video, k), reference), 0);
        }
    }
}

}  // namespace torvane
