// What meter-render refuses of a series before it writes a frame: more frames or bytes
// than its bounds, a series without samples, a size change between frames, and the
// odd lines and options a careless script gives it. A series in a file is refused
// before anything is written; one through a pipe when the line that breaks the bound
// arrives, its frames so far thrown away. Either way no existing file is lost.
#include <fcntl.h>
#include <filesystem>
#include <map>
#include <ostream>
#include <pty.h>
#include <unistd.h>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "tests/support/entry_checks.h"
#include "tests/tools/meter_render_run.h"

namespace torvane {

namespace fs = std::filesystem;

namespace {

// How the test hands over s.txt: by its name, which lets the program go through the whole series
// before it writes, or as a stream that it can read only once.
enum class TInput { File, Pipe };

struct TBoundsCase {
    std::string Name;
    std::string Series;
    std::vector<std::string> Args;  // after --series s.txt (or --series - from a pipe)
    TInput Input = TInput::File;
    std::string Message;  // after "meter-render: ", the only line; empty: the run succeeds
};

// Shows the command as one would type it in the directory, not the sh -c form that the test
// launches for a pipe.
void PrintTo(const TBoundsCase& c, std::ostream* os)
{
    *os << c.Name << ": "
        << (c.Input == TInput::Pipe ? "cat s.txt | meter-render --series -" : "meter-render --series s.txt");
    for (const std::string& a : c.Args)
        *os << ' ' << a;
    *os << " -> " << (c.Message.empty() ? "written" : "\"" + c.Message + "\"");
}

class MeterRenderSeriesBounds : public MeterRenderTest, public ::testing::WithParamInterface<TBoundsCase> {};

TEST_P(MeterRenderSeriesBounds, RefusedWithoutLosingAFile)
{
    const TBoundsCase& c = GetParam();
    WriteFile("s.txt", c.Series);
    // Files that already exist under output names used in the table, so that a run that opened
    // them before refusing would have something to lose.
    WriteFile("keep.raw", "earlier frames");
    WriteFile("keep.y4m", "earlier video");
    WriteFile("keep.png", "earlier picture");
    fs::create_directory(Path("sub"));
    const auto before = DescribeEntries(WorkDir);
    // Built by hand, not by Run, because a pipe needs the shell in front of the program's path.
    TProgramLaunch launch;
    launch.Argv = {METER_RENDER_PATH, "--series", c.Input == TInput::Pipe ? "-" : "s.txt"};
    launch.Argv.insert(launch.Argv.end(), c.Args.begin(), c.Args.end());
    // The shell takes the first argument after the script as $0 and the others as $@, so the
    // program's path and options pass through unsplit. The exit status of a pipe is that of its
    // last command, which is meter-render and not cat.
    if (c.Input == TInput::Pipe)
        launch.Argv.insert(launch.Argv.begin(), {"/bin/sh", "-c", "cat s.txt | \"$0\" \"$@\""});
    launch.WorkDir = WorkDir;
    // Kept outside WorkDir, where the streams would show up as new entries in the comparison
    // below.
    launch.Stdout = (StreamDir / "stdout").string();
    launch.Stderr = (StreamDir / "stderr").string();
    const int status = WaitForExit(StartProgram(launch));
    const std::string err = ReadWholeFile(launch.Stderr);
    if (c.Message.empty()) {
        EXPECT_EQ(status, 0) << err;
        return;
    }
    EXPECT_EQ(status, 2);
    // The whole of standard error is compared, so a second line would fail the case.
    EXPECT_EQ(err, "meter-render: " + c.Message + "\n");
    ExpectOnlyTheseEntriesChanged(before, DescribeEntries(WorkDir), {});
}

// The end of the message for the default limit; cases that pass --max-frames spell out their own.
// It has to stand above Cases, which copies it while being initialised. At 60 frames a second, a
// sample at 1e12 seconds lies 60000000000000 frames after the first: the count for a file is one
// more, with both ends included, while the message for a pipe gives the number without that one.
const std::string OverMaxFrames = ", more than the limit of 1000000 (--max-frames allows more)";
// Two samples make two frames when --fps is not given. At 305 x 217 a raw frame takes 4 bytes a
// pixel, 264740, and a y4m frame 3 bytes a pixel and a 6-byte FRAME line, 198561; together that is
// the 463301 in the table. The limit holds for the sum over the frames: 926602 is over 700K
// (716800) but fits in 1M (1048576). Zoom 2 makes a raw frame four times as large, 1058960.
const std::string TwoSamples = "0 10\n1 20\n";

// clang-format off
const TBoundsCase Cases[] = {
    // Frames and bytes.
    {"FpsOverATrillionSeconds", "0 1\n1e12 2\n", {"--fps", "60", "--raw", "keep.raw"}, TInput::File,
     "the series makes 60000000000001 frames" + OverMaxFrames},
    {"FpsOverATrillionSecondsThroughAPipe", "0 1\n1e12 2\n", {"--fps", "60", "--raw", "keep.raw"}, TInput::Pipe,
     "series line 2 makes it 60000000000000 frames" + OverMaxFrames},
    {"LinesOverMaxFrames", "0 1\n1 2\n2 3\n", {"--max-frames", "2", "--y4m", "keep.y4m"}, TInput::File,
     "the series makes 3 frames, more than the limit of 2 (--max-frames allows more)"},
    {"LinesOverMaxFramesThroughAPipe", "0 1\n1 2\n2 3\n", {"--max-frames", "2", "--y4m", "keep.y4m", "--png", "keep.png"},
     TInput::Pipe, "series line 3 makes it 3 frames, more than the limit of 2 (--max-frames allows more)"},
    {"SetLinesOverMaxFramesThroughAPipe", "Value=1\nValue=2\n", {"--series-set", "--max-frames", "1", "--y4m", "keep.y4m"},
     TInput::Pipe, "series line 2 makes it 2 frames, more than the limit of 1 (--max-frames allows more)"},
    {"BytesOverMaxBytes", TwoSamples, {"--max-bytes", "700K", "--raw", "keep.raw", "--y4m", "keep.y4m"}, TInput::File,
     "the series makes 2 frames of 463301 bytes, more than the limit of 716800 bytes (--max-bytes allows more)"},
    {"ZoomCountsInTheBytes", TwoSamples, {"--max-bytes", "1M", "--zoom", "2", "--raw", "keep.raw"}, TInput::File,
     "the series makes 2 frames of 1058960 bytes, more than the limit of 1048576 bytes (--max-bytes allows more)"},
    {"MaxFramesAllowsMore", "0 1\n1 2\n2 3\n", {"--max-frames", "3", "--raw", "keep.raw"}, TInput::Pipe, ""},
    {"MaxBytesAllowsMore", TwoSamples, {"--max-bytes", "1M", "--raw", "keep.raw", "--y4m", "keep.y4m"}, TInput::File, ""},
    // No samples.
    {"Empty", "", {"--y4m", "keep.y4m", "--png", "keep.png"}, TInput::File, "the series 's.txt' has no samples"},
    {"EmptyThroughAPipe", "", {"--y4m", "keep.y4m"}, TInput::Pipe, "the series on standard input has no samples"},
    {"OnlyComments", "# nothing logged\n\n", {"--raw", "keep.raw"}, TInput::File, "the series 's.txt' has no samples"},
    {"OnlyAHeader", "time,speed\n", {"--frames", "f%d.png", "--png", "keep.png"}, TInput::File,
     "the series 's.txt' has no samples"},
    {"OnlyAHeaderThroughAPipe", "time,speed\n", {"--fps", "30", "--raw", "keep.raw"}, TInput::Pipe,
     "the series on standard input has no samples"},
    {"SetLinesOnlyComments", "# later\n", {"--series-set", "--raw", "keep.raw"}, TInput::File,
     "the series 's.txt' has no samples"},
    // Frames of one size.
    {"WidthChangeInSetLines", "Value=1\nWidth=200\n", {"--series-set", "--y4m", "keep.y4m"}, TInput::File,
     "series line 2: the frames are 305 x 217 pixels, and a series cannot change their size (the meter is 200 x 217 now)"},
    {"HeightChangeInSetLinesThroughAPipe", "Height=100\n", {"--series-set", "--y4m", "keep.y4m"}, TInput::Pipe,
     "series line 1: the frames are 305 x 217 pixels, and a series cannot change their size (the meter is 305 x 100 now)"},
    {"SameSizeWritten", "Width=305\nHeight=217\n", {"--series-set", "--raw", "keep.raw"}, TInput::File, ""},
    // Odd lines and options.
    {"MistypedFirstSample", "O 10\n1 20\n", {"--raw", "keep.raw"}, TInput::File,
     "series line 1: the time 'O' is not a number"},
    {"ControlBytesAndLengthOfAField", "0 \x01\x1b[2J" + std::string(5000, 'x') + "\n", {"--raw", "keep.raw"},
     TInput::File, "series line 1: the value '\\x01\\x1B[2J" + std::string(35, 'x') + "...' is not a number"},
    {"ByteOrderMark", "\xEF\xBB\xBFtime,value\n0,1\n", {"--raw", "keep.raw"}, TInput::File, ""},
    {"FpsWithAnExponent", TwoSamples, {"--fps", "1e1", "--raw", "keep.raw"}, TInput::File, ""},
    {"TransparentNone", TwoSamples, {"--transparent", "clNone", "--raw", "keep.raw"}, TInput::File,
     "--transparent 'clNone' is no colour a pixel can have (see meter-render --help)"},
    {"TransparentDefault", TwoSamples, {"--transparent", "clDefault", "--raw", "keep.raw"}, TInput::File,
     "--transparent 'clDefault' is no colour a pixel can have (see meter-render --help)"},
};
// clang-format on

INSTANTIATE_TEST_SUITE_P(Table, MeterRenderSeriesBounds, ::testing::ValuesIn(Cases),
                         [](const auto& info) { return info.param.Name; });

TEST_F(MeterRenderTest, SeriesThatIsADirectoryIsNamed)
{
    fs::create_directory(Path("sub"));
    const TRunResult r = Run({"--series", "sub", "--raw", "o.bgra"});
    EXPECT_EQ(r.ExitStatus, 2);
    EXPECT_EQ(r.Err, "meter-render: cannot read the series 'sub': it is a directory\n");
    // Only the directory remains, so o.bgra was not left behind by the refused run.
    EXPECT_THAT(FilesLeft(), ::testing::ElementsAre("sub"));
}

// Video is no text for a terminal: `--raw -` or `--y4m -` there is refused at once.
TEST_F(MeterRenderTest, VideoToATerminalIsRefused)
{
    // Both ends stay open until both options have run: the device path that openpty stores in name
    // is of use only while the master is open.
    int master = -1;
    int slave = -1;
    char name[256] = "";
    ASSERT_EQ(::openpty(&master, &slave, name, nullptr, nullptr), 0);
    WriteFile("s.txt", "0 1\n");
    for (const char* option : {"--raw", "--y4m"}) {
        SCOPED_TRACE(option);
        // Nobody reads the terminal: a program that writes to it blocks, and the alarm ends it.
        TProgramLaunch launch;
        // timeout passes on the program's own status, here 2, but gives 124 when the 10 seconds
        // are over, so a program that blocks fails the check instead of hanging the test.
        launch.Argv = {"/usr/bin/timeout", "10", METER_RENDER_PATH, "--series", "s.txt", option, "-"};
        launch.WorkDir = WorkDir;
        // Standard output is opened by the terminal's path, so the program finds a terminal there,
        // while standard error goes to a file that can be read back.
        launch.Stdout = name;
        launch.Stderr = (StreamDir / "stderr").string();
        EXPECT_EQ(WaitForExit(StartProgram(launch)), 2);
        EXPECT_EQ(ReadWholeFile(launch.Stderr),
                  "meter-render: " + std::string(option) +
                      " - would write video to the terminal: redirect standard output to a file or a pipe "
                      "(see meter-render --help)\n");
    }
    ::close(slave);
    ::close(master);
}

}  // namespace

}  // namespace torvane
