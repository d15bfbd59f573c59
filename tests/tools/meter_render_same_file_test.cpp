// meter-render never writes over what it reads, nor two outputs into one file, whatever
// the names look like: links, "./", "..", hard links, standard streams and the names a
// --frames pattern can produce. A refused run writes nothing and loses nothing.
#include <filesystem>
#include <map>
#include <ostream>
#include <unistd.h>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "tests/support/entry_checks.h"
#include "tests/tools/meter_render_run.h"

namespace torvane {

namespace fs = std::filesystem;

namespace {

struct TSameFileCase {
    std::string Name;
    std::vector<std::string> Args;
    std::string Stdin;    // a file of the directory for standard input; empty: /dev/null
    std::string Message;  // the one line on standard error after "meter-render: "; empty: the run succeeds
};

// GoogleTest finds this by its name and argument type and prints the case as a command line;
// without it a failure would show the raw bytes of the struct.
void PrintTo(const TSameFileCase& c, std::ostream* os)
{
    *os << c.Name << ": meter-render";
    for (const std::string& a : c.Args)
        *os << ' ' << a;
    if (!c.Stdin.empty())
        *os << " <" << c.Stdin;
    *os << " -> " << (c.Message.empty() ? "written" : "\"" + c.Message + "\"");
}

class MeterRenderSameFile : public MeterRenderTest, public ::testing::WithParamInterface<TSameFileCase> {
protected:
    // The base class goes first, since it creates the WorkDir that WriteFile and Path build on.
    // The snapshot is taken last, so that the files made here do not count as changes.
    void SetUp() override
    {
        MeterRenderTest::SetUp();
        WriteFile("in.txt", "0 10\n1 20\n");
        // Series text under a picture's name: the program can read it as a series, and the pattern
        // f%d.png reaches the same name with 7.
        WriteFile("f7.png", "0 10\n1 20\n");
        WriteFile("g.txt", "object Gauge: TMeter\n  Width = 40\n  Height = 30\nend\n");
        WriteFile("keep.png", "earlier picture");
        fs::create_directory(Path("sub"));
        fs::create_directory(Path("frames"));
        fs::create_symlink("in.txt", Path("link.txt"));
        // The target new.v does not exist, so there are no two files to compare yet; writing to
        // new.v and to dangling.v would still end in one file.
        fs::create_symlink("new.v", Path("dangling.v"));
        // A link's target is resolved from the link's own directory, so sub/up is WorkDir and
        // sub/up/in.txt is in.txt.
        fs::create_symlink("..", Path("sub/up"));
        fs::create_hard_link(Path("in.txt"), Path("hard.txt"));
        // Shares its data with in.txt, so number 2 of frames/f%d.png would write over the series
        // although the two names have nothing in common.
        fs::create_hard_link(Path("in.txt"), Path("frames/f2.png"));
        Before = DescribeEntries(WorkDir);
    }

    std::map<std::string, std::string> Before;
};

TEST_P(MeterRenderSameFile, RefusedBeforeAnythingIsWritten)
{
    const TSameFileCase& c = GetParam();
    const TRunResult r = RunWith(c.Args, c.Stdin.empty() ? "/dev/null" : Path(c.Stdin).string());
    // A run that succeeds may write its outputs, so only its status is checked.
    if (c.Message.empty()) {
        EXPECT_EQ(r.ExitStatus, 0) << r.Err;
        return;
    }
    EXPECT_EQ(r.ExitStatus, 2);
    EXPECT_EQ(r.Err, "meter-render: " + c.Message + "\n");
    // The empty list names no entry that may differ, so an output created and left empty counts as
    // a failure too.
    ExpectOnlyTheseEntriesChanged(Before, DescribeEntries(WorkDir), {});
}

// A pattern is judged by the numbers it can produce, not by the frames the run would draw:
// f012.png is f%03d.png at 12 and is refused, although in.txt has two samples. Padding matters as
// well: frames/f%03d.png turns 7 into frames/f007.png and cannot produce f7.png, so that run
// succeeds. The null device may be given for two outputs at once.
const TSameFileCase Cases[] = {
    {"RawIsTheSeries",
     {"--series", "in.txt", "--raw", "in.txt"},
     "",
     "--raw 'in.txt' is the same file as the series 'in.txt'"},
    {"Y4mThroughALinkToTheSeries",
     {"--series", "in.txt", "--y4m", "link.txt"},
     "",
     "--y4m 'link.txt' is the same file as the series 'in.txt'"},
    {"PngByDotSlash",
     {"--series", "in.txt", "--raw", "o.bgra", "--png", "./in.txt"},
     "",
     "--png './in.txt' is the same file as the series 'in.txt'"},
    {"RawThroughDotDot",
     {"--series", "in.txt", "--raw", "sub/../in.txt"},
     "",
     "--raw 'sub/../in.txt' is the same file as the series 'in.txt'"},
    {"RawThroughALinkedDirectory",
     {"--series", "in.txt", "--raw", "sub/up/in.txt"},
     "",
     "--raw 'sub/up/in.txt' is the same file as the series 'in.txt'"},
    {"Y4mAHardLinkOfTheSeries",
     {"--series", "in.txt", "--y4m", "hard.txt"},
     "",
     "--y4m 'hard.txt' is the same file as the series 'in.txt'"},
    {"RawIsTheSeriesOnStandardInput",
     {"--series", "-", "--raw", "in.txt"},
     "in.txt",
     "--raw 'in.txt' is the same file as the series on standard input"},
    {"FramesPatternCanNameTheSeries",
     {"--series", "f7.png", "--frames", "f%d.png"},
     "",
     "--frames 'f%d.png' can write 'f7.png', the same file as the series 'f7.png'"},
    {"FramesPatternHasAHardLinkOfTheSeries",
     {"--series", "in.txt", "--frames", "frames/f%d.png"},
     "",
     "--frames 'frames/f%d.png' can write 'frames/f2.png', the same file as the series 'in.txt'"},
    {"FramesPatternCanNameTheDescription",
     {"--form", "f7.png", "--series", "in.txt", "--frames", "./f%d.png"},
     "",
     "--frames './f%d.png' can write './f7.png', the same file as the description 'f7.png'"},
    {"RawAndY4mOneFile",
     {"--series", "in.txt", "--raw", "o.v", "--y4m", "./o.v"},
     "",
     "--raw 'o.v' and --y4m './o.v' name the same file"},
    {"Y4mThroughADanglingLinkToTheRaw",
     {"--series", "in.txt", "--raw", "new.v", "--y4m", "dangling.v"},
     "",
     "--raw 'new.v' and --y4m 'dangling.v' name the same file"},
    {"PngAndRawOneFile",
     {"--series", "in.txt", "--png", "keep.png", "--raw", "keep.png"},
     "",
     "--png 'keep.png' and --raw 'keep.png' name the same file"},
    {"RawAmongTheFrames",
     {"--series", "in.txt", "--frames", "f%03d.png", "--raw", "f012.png"},
     "",
     "--raw 'f012.png' and --frames 'f%03d.png' name the same file"},
    {"PngOverTheDescription",
     {"--form", "g.txt", "--png", "g.txt"},
     "",
     "--png 'g.txt' is the same file as the description 'g.txt'"},
    {"NullDeviceTakesBoth", {"--series", "in.txt", "--raw", "/dev/null", "--y4m", "/dev/null"}, "", ""},
    {"PaddedPatternCannotNameTheSeries", {"--series", "f7.png", "--frames", "frames/f%03d.png"}, "", ""},
};

// The case names become part of the test names, so they must be unique and hold only letters,
// digits and underscores.
INSTANTIATE_TEST_SUITE_P(Table, MeterRenderSameFile, ::testing::ValuesIn(Cases),
                         [](const auto& info) { return info.param.Name; });

}  // namespace

}  // namespace torvane
