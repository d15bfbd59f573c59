// What `torvane --screenshot` does to the files around it: through links, into devices
// and pipes, never a half-written or lost file. Each run starts in a directory of files a
// user would not want to lose; it needs no display.
#include <filesystem>
#include <fstream>
#include <map>
#include <ostream>
#include <sys/stat.h>
#include <unistd.h>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "tests/support/entry_checks.h"
#include "tests/support/program_run.h"

namespace torvane {

using ::testing::HasSubstr;
using ::testing::StartsWith;

namespace fs = std::filesystem;

namespace {

const std::string PngSignature = "\x89PNG\r\n\x1a\n";

// One run and what it must leave. Arguments may name "{full}" and "{null}": a device that
// is always full and one that swallows everything.
struct TScreenshotCase {
    std::string Name;
    std::vector<std::string> Args;
    std::string Stdout;  // a file for standard output, or empty to capture it
    int ExitStatus = 0;
    std::string Message;  // the start of standard error; empty: nothing there
    // The entries the run changes, with the start of their new contents; every other
    // entry must stay exactly as it was.
    std::map<std::string, std::string> Changed;
    std::string FifoGets;  // the start of what a reader of "fifo" receives
};

void PrintTo(const TScreenshotCase& c, std::ostream* os)
{
    *os << c.Name << ": torvane";
    for (const std::string& a : c.Args)
        *os << ' ' << a;
    if (!c.Stdout.empty())
        *os << " >" << c.Stdout;
    *os << " -> exit " << c.ExitStatus;
    if (!c.Message.empty())
        *os << ", \"" << c.Message << '"';
}

}  // namespace

class ScreenshotFilesTest : public ::testing::TestWithParam<TScreenshotCase> {
protected:
    void SetUp() override
    {
        WorkDir = MakeTempDir("torvane-work-XXXXXX");
        StreamDir = MakeTempDir("torvane-streams-XXXXXX");
        std::ofstream(WorkDir / "keep.png") << "earlier picture";
        fs::create_directory(WorkDir / "sub");
        fs::create_symlink("keep.png", WorkDir / "link.png");
        fs::create_symlink("new.png", WorkDir / "dangling.png");
        ASSERT_EQ(::mkfifo((WorkDir / "fifo").c_str(), 0600), 0);
        // As root a test that went wrong could replace the machine's own devices: it gets
        // nodes of its own.
        if (::geteuid() == 0) {
            ASSERT_TRUE(MakeDeviceNode(WorkDir / "full", 1, 7) && MakeDeviceNode(WorkDir / "null", 1, 3))
                << "cannot create device nodes";
            FullDevice = (WorkDir / "full").string();
            NullDevice = (WorkDir / "null").string();
        }
        Before = DescribeEntries(WorkDir);
    }

    void TearDown() override
    {
        fs::remove_all(WorkDir);
        fs::remove_all(StreamDir);
    }

    std::string Expand(std::string text) const
    {
        for (const auto& [name, path] : {std::pair{"{full}", FullDevice}, std::pair{"{null}", NullDevice}})
            for (std::size_t at = text.find(name); at != std::string::npos; at = text.find(name))
                text.replace(at, std::string(name).size(), path);
        return text;
    }

    fs::path WorkDir;
    fs::path StreamDir;
    std::string FullDevice = "/dev/full";
    std::string NullDevice = "/dev/null";
    std::map<std::string, std::string> Before;
};

TEST_P(ScreenshotFilesTest, ExitStatusMessageAndFilesLeft)
{
    const TScreenshotCase& c = GetParam();
    TFifoReader reader(WorkDir / "fifo");
    TProgramLaunch launch;
    launch.Argv = {TORVANE_PATH};
    for (const std::string& a : c.Args)
        launch.Argv.push_back(Expand(a));
    launch.WorkDir = WorkDir;
    launch.Stdout = c.Stdout.empty() ? (StreamDir / "stdout").string() : c.Stdout;
    launch.Stderr = (StreamDir / "stderr").string();
    const int status = WaitForExit(StartProgram(launch));
    const std::string fifo = reader.Finish();
    const std::string err = ReadWholeFile(launch.Stderr);

    EXPECT_EQ(status, c.ExitStatus) << err;
    if (c.Message.empty()) {
        EXPECT_EQ(err, "");
    } else {
        EXPECT_THAT(err, StartsWith("torvane: " + Expand(c.Message)));
    }
    ExpectOnlyTheseEntriesChanged(Before, DescribeEntries(WorkDir), c.Changed);
    if (c.Stdout.empty()) {
        EXPECT_EQ(ReadWholeFile(launch.Stdout), "");
    }
    ExpectFifoReceived(fifo, c.FifoGets);
}

namespace {

// clang-format off
const TScreenshotCase Cases[] = {
    {"GivenTwice", {"--screenshot", "a.png", "--screenshot", "b.png"}, "", 2, "--screenshot given twice\n", {}, ""},
    {"FullDevice", {"--screenshot", "{full}"}, "", 2,
     "Cannot save \"{full}\": the file cannot be written (No space left on device)\n", {}, ""},
    {"IntoADirectory", {"--screenshot", "sub"}, "", 2, "Cannot save \"sub\": it is a directory\n", {}, ""},
    {"IntoAMissingDirectory", {"--screenshot", "nodir/shot.png"}, "", 2,
     "Cannot save \"nodir/shot.png\": the file cannot be created (No such file or directory)\n", {}, ""},
    {"OverAnEarlierFile", {"--screenshot", "keep.png"}, "", 0, "", {{"keep.png", PngSignature}}, ""},
    {"ThroughALink", {"--screenshot", "link.png"}, "", 0, "", {{"keep.png", PngSignature}}, ""},
    {"ThroughADanglingLink", {"--screenshot", "dangling.png"}, "", 0, "", {{"new.png", PngSignature}}, ""},
    {"IntoAFifo", {"--screenshot", "fifo"}, "", 0, "", {}, PngSignature},
    {"IntoANullDevice", {"--screenshot", "{null}"}, "", 0, "", {}, ""},
    // /dev/fd/1, not /dev/stdout: should a fault make a plain file of the name, it cannot
    // take the place of the machine's own link.
    {"ToStandardOutputInAPipe", {"--screenshot", "/dev/fd/1"}, "fifo", 0, "", {}, PngSignature},
};
// clang-format on

}  // namespace

INSTANTIATE_TEST_SUITE_P(Screenshot, ScreenshotFilesTest, ::testing::ValuesIn(Cases),
                         [](const auto& info) { return info.param.Name; });

}  // namespace torvane
