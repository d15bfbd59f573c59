// `torvane --values SOURCE --screenshot FILE.png` as a script uses it: the whole input
// applied before the picture is written, from standard input, a file or a FIFO whose
// writer takes its time; bad lines reported on standard error, a source that cannot be
// opened refused before anything is drawn. No display is needed.
#include <csignal>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <ostream>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>

#include <gtest/gtest.h>

#include "demo/value_lines.h"
#include "tests/demo/form1_fixture.h"
#include "tests/support/program_run.h"

namespace torvane {

namespace fs = std::filesystem;

namespace {

enum class TSource { StandardInput, File, Fifo };

struct TValuesRunCase {
    const char* Name;
    TSource Source;
    std::string Input;
    int ExitStatus;
    std::string Stderr;
    std::string Applied;  // the lines whose picture the screenshot must be (exit 0), the list showing the layout
};

void PrintTo(const TValuesRunCase& c, std::ostream* os)
{
    const char* sources[] = {"--values - <input", "--values input.txt", "--values input.fifo"};
    *os << c.Name << ": torvane " << sources[static_cast<int>(c.Source)] << " --screenshot shot.png -> exit "
        << c.ExitStatus;
    if (!c.Stderr.empty())
        *os << ", \"" << c.Stderr << '"';
}

class ValuesScreenshot : public Form1Test, public ::testing::WithParamInterface<TValuesRunCase> {
protected:
    void SetUp() override
    {
        Form1Test::SetUp();
        WorkDir = MakeTempDir("torvane-values-XXXXXX");
    }
    void TearDown() override
    {
        fs::remove_all(WorkDir);
        Form1Test::TearDown();
    }

    // The picture of the form in this process with `lines` applied, as a PNG file's bytes.
    std::string ExpectedPicture(const std::string& lines)
    {
        TValueLines applied(*meter, [](const std::string&) {});
        applied.Feed(lines);
        applied.Finish();
        form->ShowMeterLayout();
        Application.ShowMainFormOffscreen();
        form->Surface()->SaveToPngFile((WorkDir / "expected.png").string());
        return ReadWholeFile(WorkDir / "expected.png");
    }

    fs::path WorkDir;
};

TEST_P(ValuesScreenshot, AppliesTheWholeInputBeforeThePicture)
{
    const TValuesRunCase& c = GetParam();
    TProgramLaunch launch;
    launch.Argv = {TORVANE_PATH, "--values", "-", "--screenshot", "shot.png"};
    launch.WorkDir = WorkDir;
    launch.Stdout = (WorkDir / "stdout").string();
    launch.Stderr = (WorkDir / "stderr").string();
    std::thread writer;
    switch (c.Source) {
    case TSource::StandardInput:
        std::ofstream(WorkDir / "input") << c.Input;
        launch.Stdin = (WorkDir / "input").string();
        break;
    case TSource::File:
        std::ofstream(WorkDir / "input.txt") << c.Input;
        launch.Argv[2] = "input.txt";
        break;
    case TSource::Fifo:
        ASSERT_EQ(::mkfifo((WorkDir / "input.fifo").c_str(), 0600), 0);
        launch.Argv[2] = "input.fifo";
        // The first line, a pause, the rest: the picture must wait for the writer to close.
        // A program that stopped reading early makes the writes fail, not end this test.
        std::signal(SIGPIPE, SIG_IGN);
        writer = std::thread([&] {
            const int fd = ::open((WorkDir / "input.fifo").c_str(), O_WRONLY | O_CLOEXEC);
            const std::size_t half = c.Input.size() / 2;
            (void)!::write(fd, c.Input.data(), half);
            std::this_thread::sleep_for(std::chrono::milliseconds(300));
            (void)!::write(fd, c.Input.data() + half, c.Input.size() - half);
            ::close(fd);
        });
        break;
    }
    const int status = WaitForExit(StartProgram(launch));
    if (writer.joinable())
        writer.join();

    EXPECT_EQ(status, c.ExitStatus);
    EXPECT_EQ(ReadWholeFile(launch.Stderr), c.Stderr);
    EXPECT_EQ(ReadWholeFile(launch.Stdout), "");
    if (c.ExitStatus != 0) {
        EXPECT_FALSE(fs::exists(WorkDir / "shot.png"));
        return;
    }
    ASSERT_TRUE(fs::exists(WorkDir / "shot.png"));
    EXPECT_TRUE(ReadWholeFile(WorkDir / "shot.png") == ExpectedPicture(c.Applied)) << "the picture differs";
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(
    Sources, ValuesScreenshot,
    ::testing::Values(
        TValuesRunCase{"StandardInput", TSource::StandardInput, "100\nCaption='kPa'\n", 0, "",
                       "100\nCaption='kPa'\n"},
        TValuesRunCase{"FileWithBadLines", TSource::File, "70\nFoo=1\n# note\nseventy\nMeterLayout=mlCirc90", 0,
                       "torvane: values line 2: TMeter has no property 'Foo'\n"
                       "torvane: values line 4: 'seventy' is not a number or Name=Value\n",
                       "70\nMeterLayout=mlCirc90\n"},
        TValuesRunCase{"FifoWaitsForItsWriter", TSource::Fifo, "-100\nCaption='slow'\n100\n", 0, "",
                       "100\nCaption='slow'\n"},
        // A size beyond the bounds is a bad line like any other: reported, skipped.
        TValuesRunCase{"WidthOverTheLimitReported", TSource::File, "Width=20000\n7\n", 0,
                       "torvane: values line 1: Width 20000 is more than the limit of 16384 pixels\n", "7\n"},
        TValuesRunCase{"ByteOrderMarkOfAnEditor", TSource::File, "\xEF\xBB\xBF" "42\n", 0, "", "42\n"}),
    [](const auto& info) { return std::string(info.param.Name); });
// clang-format on

TEST(ValuesSource, ThatCannotBeOpenedIsRefusedBeforeAnythingIsDrawn)
{
    const fs::path dir = MakeTempDir("torvane-values-XXXXXX");
    TProgramLaunch launch;
    launch.Argv = {TORVANE_PATH, "--values", "missing.txt", "--screenshot", "shot.png"};
    launch.WorkDir = dir;
    launch.Stdout = (dir / "stdout").string();
    launch.Stderr = (dir / "stderr").string();
    EXPECT_EQ(WaitForExit(StartProgram(launch)), 2);
    EXPECT_EQ(ReadWholeFile(launch.Stderr),
              "torvane: cannot read the values 'missing.txt': No such file or directory\n");
    EXPECT_FALSE(fs::exists(dir / "shot.png"));
    fs::remove_all(dir);
}

}  // namespace

}  // namespace torvane
