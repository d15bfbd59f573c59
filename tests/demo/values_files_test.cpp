// `torvane --values SOURCE --screenshot FILE.png` never writes its picture over the
// values it reads, however the two are named, and refuses a standard input that is
// closed instead of reading a descriptor of its own; what it refuses leaves every file
// as it was.
#include <filesystem>
#include <fstream>
#include <ostream>

#include <gtest/gtest.h>

#include "tests/support/entry_checks.h"
#include "tests/support/program_run.h"

namespace torvane {

namespace fs = std::filesystem;

namespace {

struct TValuesFilesCase {
    const char* Name;
    std::vector<std::string> Args;
    std::string Stdin;  // a file of the directory; "<closed>": none at all
    int ExitStatus;
    std::string Stderr;
};

void PrintTo(const TValuesFilesCase& c, std::ostream* os)
{
    *os << c.Name << ": torvane";
    for (const std::string& a : c.Args)
        *os << ' ' << a;
    *os << (c.Stdin == "<closed>" ? " <&-" : c.Stdin.empty() ? "" : " <" + c.Stdin) << " -> exit " << c.ExitStatus;
}

class ValuesFiles : public ::testing::TestWithParam<TValuesFilesCase> {
protected:
    void SetUp() override
    {
        WorkDir = MakeTempDir("torvane-values-files-XXXXXX");
        std::ofstream(WorkDir / "v.txt") << "42\n";
        fs::create_directory(WorkDir / "sub");
        fs::create_symlink("v.txt", WorkDir / "link.txt");
        fs::create_hard_link(WorkDir / "v.txt", WorkDir / "hard.txt");
        StreamDir = MakeTempDir("torvane-values-streams-XXXXXX");
    }
    void TearDown() override
    {
        fs::remove_all(WorkDir);
        fs::remove_all(StreamDir);
    }

    fs::path WorkDir;
    fs::path StreamDir;
};

TEST_P(ValuesFiles, RefusedWithStatus2AndNothingWritten)
{
    const TValuesFilesCase& c = GetParam();
    const auto before = DescribeEntries(WorkDir);
    TProgramLaunch launch;
    launch.Argv = {TORVANE_PATH};
    launch.Argv.insert(launch.Argv.end(), c.Args.begin(), c.Args.end());
    launch.WorkDir = WorkDir;
    launch.Stdin = c.Stdin == "<closed>" ? "" : c.Stdin.empty() ? "/dev/null" : (WorkDir / c.Stdin).string();
    launch.Stdout = (StreamDir / "stdout").string();
    launch.Stderr = (StreamDir / "stderr").string();
    // A program that reads a descriptor of its own as the values never ends: the alarm
    // ends it, and the test fails on its status.
    launch.Argv.insert(launch.Argv.begin(), {"/usr/bin/timeout", "20"});
    EXPECT_EQ(WaitForExit(StartProgram(launch)), c.ExitStatus);
    EXPECT_EQ(ReadWholeFile(launch.Stderr), c.Stderr);
    ExpectOnlyTheseEntriesChanged(before, DescribeEntries(WorkDir), {});
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(
    Table, ValuesFiles,
    ::testing::Values(
        TValuesFilesCase{"ScreenshotIsTheValues", {"--values", "v.txt", "--screenshot", "v.txt"}, "", 2,
                         "torvane: --screenshot 'v.txt' is the same file as the values 'v.txt'\n"},
        TValuesFilesCase{"ScreenshotThroughALink", {"--values", "v.txt", "--screenshot", "link.txt"}, "", 2,
                         "torvane: --screenshot 'link.txt' is the same file as the values 'v.txt'\n"},
        TValuesFilesCase{"ScreenshotByAnotherPath", {"--values", "./v.txt", "--screenshot", "sub/../v.txt"}, "", 2,
                         "torvane: --screenshot 'sub/../v.txt' is the same file as the values './v.txt'\n"},
        TValuesFilesCase{"ScreenshotAHardLink", {"--values", "hard.txt", "--screenshot", "v.txt"}, "", 2,
                         "torvane: --screenshot 'v.txt' is the same file as the values 'hard.txt'\n"},
        TValuesFilesCase{"ScreenshotIsStandardInput", {"--values", "-", "--screenshot", "v.txt"}, "v.txt", 2,
                         "torvane: --screenshot 'v.txt' is the same file as the values on standard input\n"},
        TValuesFilesCase{"StandardInputClosed", {"--values", "-", "--screenshot", "shot.png"}, "<closed>", 2,
                         "torvane: cannot read the values from standard input: it is closed\n"}),
    [](const auto& info) { return std::string(info.param.Name); });
// clang-format on

}  // namespace

}  // namespace torvane
