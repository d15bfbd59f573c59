// meter-render --series run as a user runs it: the frames a series gives, the lines it
// refuses, its memory over a long series and its end when the reader leaves.
#include <fcntl.h>
#include <fstream>
#include <sys/stat.h>
#include <unistd.h>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "tests/tools/meter_render_run.h"

namespace torvane {

using ::testing::HasSubstr;

namespace {

// The demonstration meter as BGRA.
constexpr std::size_t FrameBytes = 305 * 217 * 4;
// Builds the whole format line with its line break, so that callers can compare all of standard
// error. The rate stands in it twice, exactly as it was given to --fps: "4" gives "at 4 frames"
// and "-framerate 4".
std::string RawLineAt(const std::string& rate)
{
    return "meter-render: raw video 305x217 bgra at " + rate +
           " frames a second; for ffmpeg: -f rawvideo -pixel_format bgra -video_size 305x217 -framerate " + rate + "\n";
}
// Without --fps the program announces 30 frames a second.
const std::string RawLine = RawLineAt("30");

// Cuts a raw video into pictures of 305 * 217 * 4 = 264740 bytes. The format has no header and no
// separator, so the position alone says where a frame begins.
std::vector<std::string> Frames(const std::string& raw)
{
    std::vector<std::string> frames;
    // The bound keeps a cut-off last frame out of the result, so each element has the full length
    // and two of them can be compared byte by byte.
    for (std::size_t at = 0; at + FrameBytes <= raw.size(); at += FrameBytes)
        frames.push_back(raw.substr(at, FrameBytes));
    // A rest that is no whole frame is reported here. The check does not stop the function, so the
    // caller still gets the complete frames.
    EXPECT_EQ(raw.size() % FrameBytes, 0u);
    return frames;
}

// One row of the table: a series, the further arguments and what the run must leave behind. The
// fields from frames to differ are read only when status is 0; a refused run is judged by its
// error text and by the files left.
struct SeriesCase {
    const char* name;
    std::string series;
    std::vector<std::string> args;  // besides --series series.txt --raw out.bgra
    int status;
    std::string err;                // all of standard error after the raw format line
    std::size_t frames;             // frames written (when the run succeeds)
    // May be shorter than the number of frames, and then only the first ones are compared: {0, 0}
    // with three frames says that frame 1 equals frame 0 and nothing about frame 2.
    std::vector<int> sameAs;        // frame i shows the same picture as frame sameAs[i]
    // A flat list read two at a time: {0, 1, 1, 2} holds the pairs (0, 1) and (1, 2).
    std::vector<int> differ;        // pairs of frames that must differ
    bool failsAfterFrames = false;  // the fault shows only when frames were drawn (not in the first reading)
};

// GoogleTest finds this by argument-dependent lookup and then prints a failing row by its name
// instead of by its bytes.
void PrintTo(const SeriesCase& c, std::ostream* os) { *os << c.name; }

// Joins the fixture with the file and run helpers to the parameter, so that one test body serves
// every row.
class MeterRenderSeries : public MeterRenderTest, public ::testing::WithParamInterface<SeriesCase> {};

// Runs one row from its series text to the finished file. A row with a failing status ends after
// the checks of its messages and files; the others go on to compare pictures.
TEST_P(MeterRenderSeries, FramesOrTheLineAtFault)
{
    const SeriesCase& c = GetParam();
    WriteFile("series.txt", c.series);
    std::vector<std::string> args{"--series", "series.txt", "--raw", "out.bgra"};
    args.insert(args.end(), c.args.begin(), c.args.end());
    const TRunResult r = Run(args);
    EXPECT_EQ(r.ExitStatus, c.status);
    // The word after --fps is the rate expected in the format line, so a row that lists --fps must
    // also list its value: fps + 1 is read without a check.
    const auto fps = std::find(c.args.begin(), c.args.end(), "--fps");
    // The format line comes with the first frame: a series refused before it gets the one line only.
    const bool framesDrawn = c.status == 0 || c.failsAfterFrames;
    // All of standard error is compared, so an additional warning or a missing format line fails
    // the row as well.
    EXPECT_EQ(r.Err, (framesDrawn ? RawLineAt(fps == c.args.end() ? "30" : *(fps + 1)) : "") + c.err);
    EXPECT_EQ(r.Out, "");
    // After a refusal only the input may be left: neither out.bgra nor a temporary file, even when
    // frames had been drawn before the fault.
    if (c.status != 0) {
        EXPECT_THAT(FilesLeft(), ::testing::ElementsAre("series.txt"));
        return;
    }
    const std::vector<std::string> frames = Frames(ReadWholeFile(Path("out.bgra")));
    // Fatal, because the loops below index the frames by the numbers of the row. Example for the
    // count: samples at 0 and 1 s with --fps 4 give frames at 0, 0.25, 0.5, 0.75 and 1 s, which is
    // five, both ends included.
    ASSERT_EQ(frames.size(), c.frames);
    // Compared with == inside EXPECT_TRUE so that a failure prints the frame's number and not two
    // pictures of 264740 bytes each.
    for (std::size_t i = 0; i < c.sameAs.size(); ++i)
        EXPECT_TRUE(frames[i] == frames[static_cast<std::size_t>(c.sameAs[i])]) << "frame " << i;
    for (std::size_t i = 0; i + 1 < c.differ.size(); i += 2)
        EXPECT_FALSE(frames[static_cast<std::size_t>(c.differ[i])] == frames[static_cast<std::size_t>(c.differ[i + 1])])
            << "frames " << c.differ[i] << " and " << c.differ[i + 1];
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(
    Table, MeterRenderSeries,
    ::testing::Values(
        SeriesCase{"Good", "0 -50\n0.5 0\n1 50\n", {}, 0, "", 3, {0, 1, 2}, {0, 1, 1, 2, 0, 2}},
        SeriesCase{"GoodAtFps", "0 -50\n1 50\n", {"--fps", "4"}, 0, "", 5, {}, {0, 1, 1, 2, 3, 4}},
        SeriesCase{"HoldAtFps", "0 -50\n1 50\n", {"--fps", "4", "--hold"}, 0, "", 5, {0, 0, 0, 0}, {3, 4}},
        SeriesCase{"Header", "time,speed\n0,-50\n", {}, 0, "", 1, {}, {}},
        SeriesCase{"Empty", "", {}, 2, "meter-render: the series 'series.txt' has no samples\n", 0, {}, {}},
        SeriesCase{"OnlyComments", "# nothing logged\n\n", {}, 2, "meter-render: the series 'series.txt' has no samples\n",
                   0, {}, {}},
        SeriesCase{"NaNKeepsTheNeedle", "0 30\n1 nan\n2 -30\n", {}, 0, "", 3, {0, 0}, {1, 2}},
        SeriesCase{"InfinityGoesToTheEnd", "0 inf\n1 1e308\n2 -inf\n3 -1e308\n", {}, 0, "", 4, {0, 0, 2, 2}, {0, 2}},
        SeriesCase{"SecondNeedle", "0 0 0\n1 0 80\n", {"--set", "NeedleLayoutSec.Visible=True"}, 0, "", 2, {}, {0, 1}},
        SeriesCase{"BadLine", "0 10\n1 x\n2 30\n", {}, 2, "meter-render: series line 2: the value 'x' is not a number\n",
                   0, {}, {}},
        SeriesCase{"TimesBackwards", "0 10\n2 20\n1 30\n", {}, 2,
                   "meter-render: series line 3: the time 1 is earlier than the time 2 before it\n", 0, {}, {}},
        SeriesCase{"SetLines", "Value=30\n# then\nCaption='kPa'\n", {"--series-set"}, 0, "", 2, {}, {0, 1}},
        SeriesCase{"SetLineRefused", "Value=30\nBogus=1\n", {"--series-set"}, 2,
                   "meter-render: series line 2: TMeter has no property 'Bogus'\n", 0, {}, {}, true}),
    [](const ::testing::TestParamInfo<SeriesCase>& info) { return std::string(info.param.name); });
// clang-format on

// A sample and a Value write of the same number give the same picture, and the picture of
// a series frame is the one --png draws for that value.
TEST_F(MeterRenderTest, SeriesFramesMatchSinglePictures)
{
    // The same number as a sample of time 0 and as a property write: the two files take different
    // ways through the program and must end in the same picture.
    WriteFile("values.txt", "0 42.5\n");
    WriteFile("writes.txt", "Value=42.5\n");
    // With a series, --png writes the last frame. The series has a single sample, so the last
    // frame is also the one in a.bgra.
    ASSERT_EQ(Run({"--series", "values.txt", "--raw", "a.bgra", "--png", "last.png"}).ExitStatus, 0);
    ASSERT_EQ(Run({"--series", "writes.txt", "--series-set", "--raw", "b.bgra"}).ExitStatus, 0);
    ASSERT_EQ(Run({"--set", "Value=42.5", "--png", "single.png"}).ExitStatus, 0);
    EXPECT_TRUE(ReadWholeFile(Path("a.bgra")) == ReadWholeFile(Path("b.bgra")));
    // The whole files are compared, not the decoded pixels: both ways must also write the same PNG
    // bytes.
    EXPECT_TRUE(ReadWholeFile(Path("last.png")) == ReadWholeFile(Path("single.png")));
}

// Standard input as the series, standard output as the video; --frames writes one
// complete PNG per frame and nothing on the standard streams.
TEST_F(MeterRenderTest, SeriesFromStandardInputToFramesAndStandardOutput)
{
    WriteFile("series.txt", "0 1\n1 2\n2 3\n");
    // The second argument names the file that becomes the program's standard input; "-" after
    // --series reads it.
    const TRunResult raw = RunWith({"--series", "-", "--raw", "-"}, Path("series.txt").string());
    EXPECT_EQ(raw.ExitStatus, 0);
    // The exact size also shows that no text is mixed into the video: a format line printed to
    // standard output would make it longer.
    EXPECT_EQ(raw.Out.size(), 3 * FrameBytes);
    const TRunResult pngs = RunWith({"--series", "-", "--frames", "f%03d.png"}, Path("series.txt").string());
    EXPECT_EQ(pngs.ExitStatus, 0);
    // The format line belongs to --raw. A run that only writes PNG frames has nothing to announce.
    EXPECT_EQ(pngs.Err, "");
    EXPECT_EQ(pngs.Out, "");
    // Numbering starts at 0 and %03d pads to three digits, so three frames end at f002.png. The
    // exact list also rules out temporary files left over.
    EXPECT_THAT(FilesLeft(), ::testing::ElementsAre("f000.png", "f001.png", "f002.png", "series.txt"));
    // The eight bytes of the PNG signature. None of them is zero, so the comparison with a plain
    // string literal covers them all.
    EXPECT_EQ(ReadWholeFile(Path("f002.png")).substr(0, 8), "\x89PNG\r\n\x1a\n");
}

// Each entry pairs a command with a part of the message it must give. The refusals must come
// before any output exists, which the list of files shows after each run.
TEST_F(MeterRenderTest, SeriesOptionsThatAreRefused)
{
    // A readable series, so that the commands naming it fail for their options and not for a file
    // that cannot be opened.
    WriteFile("s.txt", "0 1\n");
    const std::vector<std::pair<std::vector<std::string>, std::string>> cases = {
        {{"--raw", "o"}, "--raw needs --series"},
        {{"--fps", "30", "--png", "o.png"}, "--fps needs --series"},
        {{"--series", "s.txt"}, "--series needs an output: --frames, --raw, --y4m, --rgb565 or --boxes"},
        {{"--series", "s.txt", "--raw", "o", "--trace", "t"}, "--trace records a single paint"},
        {{"--series", "s.txt", "--raw", "o", "--hold"}, "--hold needs --fps"},
        {{"--series", "s.txt", "--raw", "o", "--series-set", "--fps", "2"}, "--series-set draws one frame per line"},
        {{"--series", "s.txt", "--raw", "-", "--y4m", "-"}, "--raw and --y4m cannot both write to standard output"},
        {{"--series", "-", "--form", "-", "--raw", "o"}, "--series and --form cannot both read standard input"},
        {{"--series", "s.txt", "--raw", "o", "--fps", "0"}, "--fps '0' is not a frame rate"},
        {{"--series", "s.txt", "--raw", "o", "--fps", "30/0"}, "--fps '30/0'"},
        {{"--series", "s.txt", "--raw", "o", "--fps", "1."}, "--fps '1.'"},
        {{"--series", "s.txt", "--raw", "o", "--fps", "20000"}, "--fps '20000'"},
        {{"--series", "s.txt", "--raw", "o", "--fps", "1e5"}, "--fps '1e5'"},
        {{"--series", "s.txt", "--raw", "o", "--fps", "1e"}, "--fps '1e'"},
        {{"--series", "s.txt", "--raw", "o", "--fps", "3/1e1"}, "--fps '3/1e1'"},
        {{"--series", "s.txt", "--raw", "o", "--max-frames", "0"}, "--max-frames '0' is not a whole number above 0"},
        {{"--series", "s.txt", "--raw", "o", "--max-bytes", "12Q"}, "--max-bytes '12Q' is not a whole number of bytes"},
        {{"--raw", "o", "--max-frames", "9"}, "--max-frames needs --series"},
        {{"--series", "s.txt", "--frames", "f.png"}, "--frames 'f.png' has no %d"},
        {{"--series", "s.txt", "--raw", "o", "--transparent", "clNoSuch"}, "--transparent 'clNoSuch' is not a colour"},
        {{"--series", "missing.txt", "--raw", "o"}, "cannot read the series 'missing.txt': No such file or directory"},
    };
    // The folder is shared by all the commands, so a file left by one would also fail the ones
    // after it; the trace names the command at fault.
    for (const auto& [args, message] : cases) {
        SCOPED_TRACE(::testing::PrintToString(args));
        const TRunResult r = Run(args);
        EXPECT_EQ(r.ExitStatus, 2);
        // The entries hold only the telling part of the message, without the program's name in
        // front and often without the end.
        EXPECT_THAT(r.Err, HasSubstr(message));
        // Exactly one line break: the refusal is one complete line, without the usage text behind
        // it.
        EXPECT_EQ(std::count(r.Err.begin(), r.Err.end(), '\n'), 1) << r.Err;
        EXPECT_THAT(FilesLeft(), ::testing::ElementsAre("s.txt"));
    }
}

// Frame rates as encoders take them: decimals and fractions reach the headers reduced.
TEST_F(MeterRenderTest, FrameRatesReachTheHeaders)
{
    // A single sample gives a single frame, enough to get the header written.
    WriteFile("s.txt", "0 1\n");
    // The rate as typed and the fraction expected: 50/2 is reduced to 25:1, and 2.5E-1 is 25/10,
    // then 25/100, then 1:4.
    for (const auto& [rate, header] : std::vector<std::pair<std::string, std::string>>{{"25", "F25:1"},
                                                                                       {"29.97", "F2997:100"},
                                                                                       {"30000/1001", "F30000:1001"},
                                                                                       {"50/2", "F25:1"},
                                                                                       {"1e1", "F10:1"},
                                                                                       {"2.5E-1", "F1:4"},
                                                                                       {"2997e-2", "F2997:100"}}) {
        const TRunResult r = Run({"--series", "s.txt", "--fps", rate, "--y4m", "-"});
        EXPECT_EQ(r.ExitStatus, 0) << r.Err;
        // Only the text up to the first line break is compared; picture data follows it.
        EXPECT_EQ(r.Out.substr(0, r.Out.find('\n')),
                  "YUV4MPEG2 W305 H217 " + header + " Ip A1:1 C444 XCOLORRANGE=LIMITED");
    }
}

// A million lines cost no more memory than a thousand: only the current line is kept.
TEST_F(MeterRenderTest, MillionLineSeriesStreamsInFlatMemory)
{
    if (BuiltWithSanitizers())
        GTEST_SKIP() << "the sanitizers hold freed memory in quarantine: peak memory grows with every allocation";
    // The times run in thousandths: a million lines end at 999.999, which the stream's default of
    // six significant digits still writes exactly. The values climb from -100 to 99.9 and start
    // again every 2000 lines.
    const auto write = [&](const std::string& name, int lines) {
        std::ofstream out(Path(name));
        out << "time,value\n";
        for (int i = 0; i < lines; ++i)
            out << i / 1000.0 << ',' << (i % 2000) / 10.0 - 100 << '\n';
    };
    write("million.csv", 1'000'000);
    write("thousand.csv", 1'000);
    // Runs the program on one series and returns its peak memory in KiB, which WaitForExit stores
    // in its second argument. --fps 1 keeps the drawing small, so that reading the lines is most
    // of what differs between the runs.
    const auto peak = [&](const std::string& series) {
        long kib = 0;
        // The frames go to /dev/null, so a thousand of them need no room on the disk. Standard
        // error goes to a file, to be shown if the run fails.
        TProgramLaunch launch{{METER_RENDER_PATH, "--series", series, "--fps", "1", "--raw", "/dev/null"},
                              WorkDir,
                              "/dev/null",
                              "/dev/null",
                              (StreamDir / "stderr").string()};
        EXPECT_EQ(WaitForExit(StartProgram(launch), kib), 0) << ReadWholeFile(StreamDir / "stderr");
        return kib;
    };
    const long thousand = peak("thousand.csv");
    const long million = peak("million.csv");
    RecordProperty("PeakKiBThousand", std::to_string(thousand));
    RecordProperty("PeakKiBMillion", std::to_string(million));
    // The 4096 KiB allow for ordinary variation. The million-line file is more than twice as large
    // as that, so a program that kept the whole text would go over the bound.
    EXPECT_LT(million, thousand + 4096) << "peak KiB: " << thousand << " for 1,000 lines, " << million
                                        << " for 1,000,000";
}

// A reader that has read enough closes the pipe: the run ends at once, with status 0
// and nothing on standard error.
TEST_F(MeterRenderTest, ReaderClosingThePipeEndsTheRunQuietly)
{
    {
        // The inner block closes the stream, so the file is complete on disk before the program
        // starts.
        std::ofstream out(Path("long.txt"));
        // One frame per line makes 100,000 frames of 264740 bytes, about 26 GB: under the default
        // limits of the program, so the series is accepted, but far more than this test reads.
        for (int i = 0; i < 100'000; ++i)
            out << i << ' ' << i % 100 << '\n';
    }
    // The pipe lies beside the captured streams and not in the folder the program works in.
    const std::string fifo = (StreamDir / "video").string();
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    TProgramLaunch launch{{METER_RENDER_PATH, "--series", "long.txt", "--raw", "-"},
                          WorkDir,
                          "/dev/null",
                          fifo,
                          (StreamDir / "stderr").string()};
    // Opened for reading first (without waiting for a writer), so that the program's open
    // for writing does not block.
    const int fd = ::open(fifo.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    ASSERT_GE(fd, 0);
    const pid_t pid = StartProgram(launch);
    ::fcntl(fd, F_SETFL, 0);
    std::vector<char> buffer(FrameBytes);
    std::size_t got = 0;
    // Counts bytes and not reads, since a pipe hands over a frame in several pieces.
    while (got < 3 * FrameBytes) {
        const ssize_t n = ::read(fd, buffer.data(), buffer.size());
        // An end of the stream or an error leaves the loop early; the size check below then
        // reports it.
        if (n <= 0)
            break;
        got += static_cast<std::size_t>(n);
    }
    ::close(fd);
    // Not fatal, so that the program is still waited for. The reading end is closed by now; were
    // it open, the program would block on the full pipe and the wait would not end.
    EXPECT_GE(got, 3 * FrameBytes);
    EXPECT_EQ(WaitForExit(pid), 0);
    // The format line came with the first frame and is all that may stand there; a message about
    // the closed pipe would break the equality.
    EXPECT_EQ(ReadWholeFile(StreamDir / "stderr"), RawLine);
}

}  // namespace

}  // namespace torvane
