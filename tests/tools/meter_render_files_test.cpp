// What meter-render does to the files around it: outputs through links, into devices and
// pipes, never over the description it reads, never half-written; inputs and sizes with
// bounds. Each run starts in a directory of files a user would not want to lose.
#include <csignal>
#include <filesystem>
#include <fstream>
#include <map>
#include <ostream>
#include <sys/stat.h>
#include <unistd.h>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "tests/support/entry_checks.h"
#include "tests/tools/meter_render_run.h"

namespace torvane {

using ::testing::HasSubstr;
using ::testing::StartsWith;

namespace fs = std::filesystem;

namespace {

const std::string PngSignature = "\x89PNG\r\n\x1a\n";
const std::string FirstTraceLine = "Font.Assign ";

// One run and what it must leave. Arguments may name "{full}" and "{null}": a device that
// is always full and one that swallows everything.
struct TFilesCase {
    std::string Name;
    std::vector<std::string> Args;
    std::string Stdin;   // a file in the directory, or empty for nothing
    std::string Stdout;  // a file for standard output, or empty to capture it
    int ExitStatus = 0;
    std::string Message;  // a part of the one line on standard error; empty: no line
    // The entries the run changes, with the start of their new contents (PngSignature,
    // FirstTraceLine); every other entry must stay exactly as it was.
    std::map<std::string, std::string> Changed;
    std::string FifoGets;  // the start of what a reader of "fifo" receives
};

void PrintTo(const TFilesCase& c, std::ostream* os)
{
    *os << c.Name << ": meter-render";
    for (const std::string& a : c.Args)
        *os << ' ' << a;
    if (!c.Stdin.empty())
        *os << " <" << c.Stdin;
    if (!c.Stdout.empty())
        *os << " >" << c.Stdout;
    *os << " -> exit " << c.ExitStatus;
    if (!c.Message.empty())
        *os << ", \"" << c.Message << '"';
}

}  // namespace

class MeterRenderFilesTest : public MeterRenderTest, public ::testing::WithParamInterface<TFilesCase> {
protected:
    void SetUp() override
    {
        MeterRenderTest::SetUp();
        WriteFile("g.txt", "object Gauge: TMeter\n  Width = 120\n  Height = 90\nend\n");
        WriteFile("keep.png", "earlier picture");
        WriteFile("keep.txt", "earlier trace");
        WriteFile("wide.txt", "object Gauge: TMeter\n  Left = 0\n  Width = 20000\n  Height = 90\nend\n");
        WriteFile("far.txt", "object Gauge: TMeter\n  Left = 2147483000\n  Width = 1000\nend\n");
        // One byte over the limit, and sparse: it takes no room on the disk.
        std::ofstream(Path("big.txt")).close();
        fs::resize_file(Path("big.txt"), (std::uintmax_t{64} << 20) + 1);
        fs::create_directory(Path("sub"));
        fs::create_symlink("keep.png", Path("link.png"));
        fs::create_symlink("new.png", Path("dangling.png"));
        fs::create_symlink("g.txt", Path("g-link.txt"));
        fs::create_symlink("../keep.txt", Path("sub/up.txt"));
        ASSERT_EQ(::mkfifo(Path("fifo").c_str(), 0600), 0);
        // As root a test that went wrong could replace the machine's own devices: it gets
        // nodes of its own.
        if (::geteuid() == 0) {
            ASSERT_TRUE(MakeDeviceNode(Path("full"), 1, 7) && MakeDeviceNode(Path("null"), 1, 3))
                << "cannot create device nodes";
            FullDevice = Path("full").string();
            NullDevice = Path("null").string();
        }
        Before = Snapshot();
    }

    std::map<std::string, std::string> Snapshot() const { return DescribeEntries(WorkDir); }

    std::string Expand(std::string text) const
    {
        for (const auto& [name, path] : {std::pair{"{full}", FullDevice}, std::pair{"{null}", NullDevice}})
            for (std::size_t at = text.find(name); at != std::string::npos; at = text.find(name))
                text.replace(at, std::string(name).size(), path);
        return text;
    }

    std::string FullDevice = "/dev/full";
    std::string NullDevice = "/dev/null";
    std::map<std::string, std::string> Before;
};

TEST_P(MeterRenderFilesTest, ExitStatusMessageAndFilesLeft)
{
    const TFilesCase& c = GetParam();
    std::vector<std::string> args;
    for (const std::string& a : c.Args)
        args.push_back(Expand(a));
    TFifoReader reader(Path("fifo"));

    TProgramLaunch launch;
    launch.Argv = {METER_RENDER_PATH};
    launch.Argv.insert(launch.Argv.end(), args.begin(), args.end());
    launch.WorkDir = WorkDir;
    launch.Stdin = c.Stdin.empty() ? "/dev/null" : c.Stdin;
    launch.Stdout = c.Stdout.empty() ? (StreamDir / "stdout").string() : Expand(c.Stdout);
    launch.Stderr = (StreamDir / "stderr").string();
    const int status = WaitForExit(StartProgram(launch));
    const std::string fifo = reader.Finish();
    const std::string err = ReadWholeFile(launch.Stderr);

    EXPECT_EQ(status, c.ExitStatus) << err;
    if (c.Message.empty()) {
        EXPECT_EQ(err, "");
    } else {
        EXPECT_THAT(err, StartsWith("meter-render: "));
        EXPECT_THAT(err, HasSubstr(Expand(c.Message)));
        EXPECT_EQ(std::count(err.begin(), err.end(), '\n'), 1) << err;
    }
    ExpectOnlyTheseEntriesChanged(Before, Snapshot(), c.Changed);
    if (c.Stdout.empty()) {
        EXPECT_EQ(ReadWholeFile(launch.Stdout), "");
    }
    ExpectFifoReceived(fifo, c.FifoGets);
}

namespace {

const std::string Unwritten = "the file cannot be written (No space left on device)";
const std::string OverLimit = " is more than meter-render's limit of 16384 pixels";
const std::string OutsideLimit = " is outside meter-render's limit of -16384 to 16384 pixels";

// clang-format off
const TFilesCase FailedRuns[] = {
    {"BadPropertyKeepsBothOutputs", {"--png", "keep.png", "--trace", "keep.txt", "--set", "Foo=1"}, "", "", 2,
     "TMeter has no property 'Foo'", {}, ""},
    {"FullStandardOutputKeepsThePng", {"--png", "keep.png", "--trace", "-"}, "", "{full}", 2,
     "cannot write the trace to standard output: No space left on device", {}, ""},
    {"FullDeviceForThePngKeepsTheTrace", {"--trace", "keep.txt", "--png", "{full}"}, "", "", 2,
     "Cannot save \"{full}\": " + Unwritten, {}, ""},
    {"FullDeviceForTheTraceKeepsThePng", {"--png", "keep.png", "--trace", "{full}"}, "", "", 2,
     "Cannot save \"{full}\": " + Unwritten, {}, ""},
    {"MissingDirectoryKeepsTheTrace", {"--trace", "keep.txt", "--png", "nodir/out.png"}, "", "", 2,
     "Cannot save \"nodir/out.png\": the file cannot be created (No such file or directory)", {}, ""},
    {"PngIntoADirectory", {"--png", "sub", "--trace", "keep.txt"}, "", "", 2, "Cannot save \"sub\": it is a directory", {}, ""},
    {"PngOverTheDescription", {"--form", "g.txt", "--png", "g.txt"}, "", "", 2,
     "--png 'g.txt' is the same file as the description 'g.txt'", {}, ""},
    {"PngThroughALinkToTheDescription", {"--form", "g.txt", "--png", "g-link.txt"}, "", "", 2,
     "--png 'g-link.txt' is the same file as the description 'g.txt'", {}, ""},
    {"TraceOverTheDescriptionByAnotherPath", {"--form", "g.txt", "--trace", "sub/../g.txt"}, "", "", 2,
     "--trace 'sub/../g.txt' is the same file as the description 'g.txt'", {}, ""},
    {"PngOverTheDescriptionOnStandardInput", {"--form", "-", "--png", "g.txt"}, "g.txt", "", 2,
     "--png 'g.txt' is the same file as the description on standard input", {}, ""},
    {"PngAndTraceThroughALinkToOneFile", {"--png", "keep.png", "--trace", "link.png"}, "", "", 2,
     "--png 'keep.png' and --trace 'link.png' name the same file", {}, ""},
    {"WidthOverTheLimit", {"--png", "keep.png", "--set", "Width=16385"}, "", "", 2, "Width 16385" + OverLimit, {}, ""},
    {"HeightOverTheLimit", {"--png", "keep.png", "--set", "Height=20000"}, "", "", 2, "Height 20000" + OverLimit, {}, ""},
    {"LeftOverTheLimit", {"--png", "keep.png", "--set", "Left=-16385"}, "", "", 2, "Left -16385" + OutsideLimit, {}, ""},
    {"TopOverTheLimit", {"--png", "keep.png", "--set", "Top=2147483647"}, "", "", 2, "Top 2147483647" + OutsideLimit, {}, ""},
    {"DescribedWidthOverTheLimit", {"--png", "keep.png", "--form", "wide.txt"}, "", "", 2,
     "wide.txt: line 3: Width 20000" + OverLimit, {}, ""},
    {"DescribedLeftOverTheLimit", {"--png", "keep.png", "--form", "far.txt"}, "", "", 2,
     "far.txt: line 2: Left 2147483000" + OutsideLimit, {}, ""},
    {"SizeOverTheLimit", {"--png", "keep.png", "--size", "100x16385"}, "", "", 2, "--size '100x16385'", {}, ""},
    {"DescriptionFromADevice", {"--png", "keep.png", "--form", "/dev/zero"}, "", "", 2,
     "cannot read '/dev/zero': it is not a regular file (--form - reads standard input)", {}, ""},
    {"DescriptionFromAFifo", {"--png", "keep.png", "--form", "fifo"}, "", "", 2,
     "cannot read 'fifo': it is not a regular file", {}, ""},
    {"DescriptionFromADirectory", {"--png", "keep.png", "--form", "sub"}, "", "", 2,
     "cannot read 'sub': it is a directory", {}, ""},
    {"DescriptionOverTheSizeLimit", {"--png", "keep.png", "--form", "big.txt"}, "", "", 2,
     "cannot read 'big.txt': the description is larger than 64 MiB", {}, ""},
    {"EndlessStandardInput", {"--png", "keep.png", "--form", "-"}, "/dev/zero", "", 2,
     "cannot read standard input: the description is larger than 64 MiB", {}, ""},
};
// clang-format on

// clang-format off
const TFilesCase WrittenRuns[] = {
    {"PngThroughALink", {"--png", "link.png"}, "", "", 0, "", {{"keep.png", PngSignature}}, ""},
    {"TraceThroughARelativeLinkInADirectory", {"--trace", "sub/up.txt"}, "", "", 0, "", {{"keep.txt", FirstTraceLine}}, ""},
    {"PngThroughADanglingLink", {"--png", "dangling.png"}, "", "", 0, "", {{"new.png", PngSignature}}, ""},
    {"PngIntoAFifo", {"--png", "fifo", "--trace", "keep.txt"}, "", "", 0, "", {{"keep.txt", FirstTraceLine}},
     PngSignature},
    {"TraceIntoANullDevice", {"--trace", "{null}", "--png", "keep.png"}, "", "", 0, "", {{"keep.png", PngSignature}}, ""},
    // /dev/fd/1, not /dev/stdout: should a fault make a plain file of the name, it cannot
    // take the place of the machine's own link.
    {"PngToStandardOutputInAPipe", {"--png", "/dev/fd/1"}, "", "fifo", 0, "", {}, PngSignature},
    {"TraceToStandardOutputInAFile", {"--trace", "/dev/fd/1"}, "", "keep.txt", 0, "", {{"keep.txt", FirstTraceLine}}, ""},
    {"DescriptionFromStandardInput", {"--form", "-", "--png", "keep.png"}, "g.txt", "", 0, "",
     {{"keep.png", PngSignature}}, ""},
    {"WidthAtTheLimit", {"--png", "keep.png", "--set", "Height=4", "--set", "Width=16384"}, "", "", 0, "",
     {{"keep.png", PngSignature}}, ""},
};
// clang-format on

std::string CaseName(const ::testing::TestParamInfo<TFilesCase>& info) { return info.param.Name; }

}  // namespace

INSTANTIATE_TEST_SUITE_P(Refused, MeterRenderFilesTest, ::testing::ValuesIn(FailedRuns), CaseName);
INSTANTIATE_TEST_SUITE_P(Written, MeterRenderFilesTest, ::testing::ValuesIn(WrittenRuns), CaseName);

TEST_F(MeterRenderTest, ReplacedOutputKeepsItsPermissionBits)
{
    WriteFile("keep.png", "earlier picture");
    fs::permissions(Path("keep.png"), fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
    const TRunResult r = Run({"--png", "keep.png"});
    EXPECT_EQ(r.ExitStatus, 0) << r.Err;
    EXPECT_THAT(ReadWholeFile(Path("keep.png")), StartsWith(PngSignature));
    EXPECT_EQ(fs::status(Path("keep.png")).permissions() & fs::perms::all,
              fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
}

// The run waits for a reader of the FIFO it writes the image into; meanwhile its trace
// sits in a temporary file, which the signal must take away with the program.
TEST_F(MeterRenderTest, InterruptedRunLeavesNoTemporaryFile)
{
    for (const int signal : {SIGTERM, SIGINT}) {
        SCOPED_TRACE(::strsignal(signal));
        WriteFile("keep.txt", "earlier trace");
        fs::remove(Path("fifo"));
        ASSERT_EQ(::mkfifo(Path("fifo").c_str(), 0600), 0);
        const pid_t pid = Start({"--trace", "keep.txt", "--png", "fifo"});
        // The temporary trace file shows that the program has reached the FIFO.
        for (int wait = 0; wait < 2000 && FilesLeft().size() < 3; ++wait)
            ::usleep(5000);
        EXPECT_EQ(FilesLeft().size(), 3u) << "no temporary trace file appeared";
        ::kill(pid, signal);
        EXPECT_EQ(WaitForSignal(pid), signal);
        EXPECT_EQ(FilesLeft(), (std::vector<std::string>{"fifo", "keep.txt"}));
        EXPECT_EQ(ReadWholeFile(Path("keep.txt")), "earlier trace");
    }
}

namespace {

struct TMemoryCase {
    std::string Name;
    std::vector<std::string> Args;
    std::string Message;
};

void PrintTo(const TMemoryCase& c, std::ostream* os)
{
    *os << c.Name << ": meter-render";
    for (const std::string& a : c.Args)
        *os << ' ' << a;
    *os << " -> \"" << c.Message << '"';
}

}  // namespace

class MeterRenderMemoryTest : public MeterRenderTest, public ::testing::WithParamInterface<TMemoryCase> {};

// Under a 768 MiB address space a 16384 x 16384 picture (1 GiB) cannot be had; the
// program says which step ran out, and the earlier outputs stay.
TEST_P(MeterRenderMemoryTest, ExitsWithStatus2NamingTheStep)
{
    if (AddressSpaceLimitUnusable())
        GTEST_SKIP() << "the sanitizers' shadow memory does not fit under an address space limit";
    WriteFile("keep.png", "earlier picture");
    WriteFile("keep.txt", "earlier trace");
    std::vector<std::string> args{"--png", "keep.png", "--trace", "keep.txt"};
    args.insert(args.end(), GetParam().Args.begin(), GetParam().Args.end());
    const TRunResult r = RunWith(args, "/dev/null", 768 * 1024);
    EXPECT_EQ(r.ExitStatus, 2);
    EXPECT_EQ(r.Err, "meter-render: not enough memory to " + GetParam().Message + "\n");
    EXPECT_EQ(FilesLeft(), (std::vector<std::string>{"keep.png", "keep.txt"}));
    EXPECT_EQ(ReadWholeFile(Path("keep.png")), "earlier picture");
    EXPECT_EQ(ReadWholeFile(Path("keep.txt")), "earlier trace");
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(
    OutOfMemory, MeterRenderMemoryTest,
    ::testing::Values(TMemoryCase{"FinalPaint", {"--size", "16384x16384"}, "paint a 16384 x 16384 meter"},
                      TMemoryCase{"PropertyWrite",
                                  {"--size", "16384x16384", "--set", "Value=50"},
                                  "write Value=50"}),
    [](const auto& info) { return info.param.Name; });
// clang-format on

}  // namespace torvane
