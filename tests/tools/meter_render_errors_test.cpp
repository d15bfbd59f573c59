#include <filesystem>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "tests/tools/meter_render_run.h"

namespace torvane {

using ::testing::ElementsAre;
using ::testing::ElementsAreArray;
using ::testing::HasSubstr;
using ::testing::StartsWith;

namespace {

struct TBadInput {
    std::vector<std::string> Args;
    std::string Message;  // a part of the one line on standard error
};

const std::vector<std::string> Outputs{"--png", "out.png", "--trace", "out.txt"};

std::vector<std::string> WithOutputs(const std::vector<std::string>& args)
{
    std::vector<std::string> all = Outputs;
    all.insert(all.end(), args.begin(), args.end());
    return all;
}

}  // namespace

class MeterRenderBadInputTest : public MeterRenderTest {
protected:
    void SetUp() override
    {
        MeterRenderTest::SetUp();
        WriteFile("broken.txt", "object Gauge: TMeter\n  Width = \nend\n");
        WriteFile("form.txt", "object Form1: TForm1\nend\n");
        WriteFile("misspelt.txt", "object Gauge: TMeter\n  Width = 200\n  Colour = clRed\nend\n");
        WriteFile("nested.txt", "object Gauge: TMeter\n  object Inner: TMeter\n  end\nend\n");
        WriteFile("notabitmap.bmp", "not a bitmap\n");
        WriteFile("big.txt", "object Gauge: TMeter\n  Width = 8193\n  Height = 8192\nend\n");
        std::filesystem::create_directory(Path("sub"));
        Before = FilesLeft();
    }

    // Exit status 2, one line naming the fault, and no file added to the directory.
    void ExpectRefused(const std::vector<std::string>& args, const std::string& message)
    {
        SCOPED_TRACE(::testing::PrintToString(args));
        const TRunResult r = Run(args);
        EXPECT_EQ(r.ExitStatus, 2);
        EXPECT_THAT(r.Err, StartsWith("meter-render: "));
        EXPECT_THAT(r.Err, HasSubstr(message));
        EXPECT_EQ(std::count(r.Err.begin(), r.Err.end(), '\n'), 1) << r.Err;
        EXPECT_EQ(r.Out, "");
        EXPECT_THAT(FilesLeft(), ElementsAreArray(Before));
    }

    std::vector<std::string> Before;
};

TEST_F(MeterRenderBadInputTest, PropertyWritesThatFailNameTheProperty)
{
    // clang-format off
    const TBadInput cases[] = {
        {{"--set", "Foo=1"}, "meter-render: TMeter has no property 'Foo'\n"},
        {{"--set", "NeedleLayout.Foo=1"}, "TMeter has no property 'NeedleLayout.Foo'"},
        {{"--set", "Value=abc"}, "Invalid value for TMeter.Value: 'abc'"},
        {{"--set", "Value=1e999"}, "Invalid value for TMeter.Value: '1e999'"},
        {{"--set", "MeterLayout=mlCirc45"}, "Invalid value for TMeter.MeterLayout: 'mlCirc45'"},
        {{"--set", "Logarithmic=Maybe"}, "Invalid value for TMeter.Logarithmic: 'Maybe'"},
        {{"--set", "Caption=kPa"}, "Invalid value for TMeter.Caption: 'kPa'"}, // strings are quoted
        {{"--set", "Value"}, "Expected Name=Value, got 'Value'"},
        {{"--set", "OnClick=Meter1Click"}, "TMeter.OnClick"},
        {{"--set", "Readout.Format='{} / {}'"},
         "Invalid value for TMeter.Readout.Format: '{} / {}' (2 replacement fields; a readout format takes "
         "exactly one number)"},
        // The file exists, so the setter loads it and its load error reaches the writer.
        {{"--set", "BackGroundImg='notabitmap.bmp'"}, "notabitmap.bmp"},
        {{"--set", "NeedleLayout.Path='M 0 0 L 5'"},
         "Invalid value for TMeter.NeedleLayout.Path: 'M 0 0 L 5' (needle path: expected a number at position 10)"},
        {{"--set", "NeedleLayout.Image='notabitmap.bmp'"}, "notabitmap.bmp"},
        {{"--set", "Markers=<item Kind = mkFoo end>"}, "Invalid value for TMeterMarker.Kind: 'mkFoo'"},
        {{"--set", "Markers=<item Value = 1"}, "expected"},
        // A good write before the bad one changes nothing about the outcome.
        {{"--set", "Value=10", "--set", "Foo=1"}, "TMeter has no property 'Foo'"},
    };
    // clang-format on
    for (const TBadInput& c : cases)
        ExpectRefused(WithOutputs(c.Args), c.Message);
}

TEST_F(MeterRenderBadInputTest, FormFilesThatCannotBeReadNameTheFileAndLine)
{
    const TBadInput cases[] = {
        {{"--form", "missing.txt"}, "cannot read 'missing.txt': No such file or directory"},
        {{"--form", "sub"}, "cannot read 'sub': it is a directory"},
        {{"--form", "broken.txt"}, "broken.txt: line 3: expected a value"},
        {{"--form", "form.txt"}, "form.txt: line 1: expected an object of class TMeter, found TForm1"},
        {{"--form", "misspelt.txt"}, "misspelt.txt: line 3: TMeter has no property 'Colour'"},
        {{"--form", "nested.txt"}, "nested.txt: line 2: "},
    };
    for (const TBadInput& c : cases)
        ExpectRefused(WithOutputs(c.Args), c.Message);
}

TEST_F(MeterRenderBadInputTest, CommandLinesThatAreNotUnderstood)
{
    const TBadInput cases[] = {
        {WithOutputs({"--bogus"}), "unknown option '--bogus'"},
        {WithOutputs({"extra.txt"}), "unknown option 'extra.txt'"},
        {WithOutputs({"--size", "300"}), "--size '300' is not WIDTHxHEIGHT"},
        {WithOutputs({"--size", "0x100"}), "--size '0x100'"},
        {WithOutputs({"--size", "100x-5"}), "--size '100x-5'"},
        {WithOutputs({"--size", "100x+5"}), "--size '100x+5'"},
        {WithOutputs({"--size", "100x50x2"}), "--size '100x50x2'"},
        {WithOutputs({"--size", "99999x100"}), "--size '99999x100'"},
        {WithOutputs({"--form"}), "option '--form' needs an argument"},
        {{"--png", "out.png", "--set"}, "option '--set' needs an argument"},
        {{"--png", "out.png", "--trace"}, "option '--trace' needs an argument"},
        {WithOutputs({"--png", "again.png"}), "option '--png' given twice"},
        {{"--png", "same", "--trace", "same"}, "--png and --trace name the same file 'same'"},
        {WithOutputs({"--zoom", "0"}), "--zoom '0' is not a whole number from 1 to 4"},
        {WithOutputs({"--zoom", "5"}), "--zoom '5'"},
        {WithOutputs({"--zoom", "2x"}), "--zoom '2x'"},
        {WithOutputs({"--zoom", "+2"}), "--zoom '+2'"},
        {WithOutputs({"--zoom", "2", "--zoom", "3"}), "option '--zoom' given twice"},
        {WithOutputs({"--scale", "0.75"}), "--scale '0.75' is not a number from 1 to 4 in steps of 0.25"},
        {WithOutputs({"--scale", "4.25"}), "--scale '4.25'"},
        {WithOutputs({"--scale", "1.3"}), "--scale '1.3'"},
        {WithOutputs({"--scale", "nan"}), "--scale 'nan'"},
        {WithOutputs({"--scale", "2", "--zoom", "2"}), "--zoom and --scale exclude each other"},
        {WithOutputs({"--scale", "2", "--scale", "2"}), "option '--scale' given twice"},
        {WithOutputs({"--theme", "dusk"}),
         "theme 'dusk' is neither a built-in theme (classic, dark, high-contrast, e-ink) nor a readable file"},
        {WithOutputs({"--theme", "sub"}), "theme 'sub' is neither a built-in theme"},
        {WithOutputs({"--theme", "broken.txt"}), "theme 'broken.txt': line"},
        {WithOutputs({"--theme", "dark", "--theme", "e-ink"}), "option '--theme' given twice"},
        {WithOutputs({"--set", "Theme='dusk'"}), "theme 'dusk' is neither"},
    };
    for (const TBadInput& c : cases)
        ExpectRefused(c.Args, c.Message);
}

// A size whose zoomed or scaled picture would be too large is refused when the size is set: no
// operation reaches the trace on standard output, and the run fits in an address space
// far smaller than the unzoomed picture (16384 x 16384 pixels take 1 GiB).
TEST_F(MeterRenderBadInputTest, AZoomedPictureTooLargeIsRefusedBeforeAnythingIsDrawn)
{
    const std::string tooLarge = "pixels zoomed 4 times is too large";
    // clang-format off
    const TBadInput cases[] = {
        {{"--zoom", "4", "--size", "16384x16384"}, "A picture of 16384 x 16384 " + tooLarge},
        {{"--zoom", "4", "--set", "Width=16384", "--set", "Height=16384"}, "A picture of 16384 x 16384 " + tooLarge},
        {{"--zoom", "4", "--form", "big.txt"}, "big.txt: line 3: A picture of 8193 x 8192 " + tooLarge},
        {{"--zoom", "2", "--size", "8193x8192"}, "A picture of 8193 x 8192 pixels zoomed 2 times is too large"},
        {{"--scale", "4", "--size", "4097x4096"}, "A meter of 4097 x 4096 pixels drawn at scale 4 is too large"},
        {{"--scale", "1.25", "--size", "16384x16384"}, "A meter of 16384 x 16384 pixels drawn at scale 1.25 is too large"},
    };
    // clang-format on
    const long memoryKib = AddressSpaceLimitUnusable() ? 0 : 256 * 1024;
    for (const TBadInput& c : cases) {
        std::vector<std::string> args{"--png", "out.png", "--trace", "-"};
        args.insert(args.end(), c.Args.begin(), c.Args.end());
        SCOPED_TRACE(::testing::PrintToString(args));
        const TRunResult r = RunWith(args, "/dev/null", memoryKib);
        EXPECT_EQ(r.ExitStatus, 2);
        EXPECT_EQ(r.Err, "meter-render: " + c.Message + "\n");
        EXPECT_EQ(r.Out, "");
        EXPECT_THAT(FilesLeft(), ElementsAreArray(Before));
    }
}

TEST_F(MeterRenderBadInputTest, OutputsThatCannotBeWrittenLeaveNoFile)
{
    const TBadInput cases[] = {
        {{"--png", "nodir/out.png"}, "Cannot save \"nodir/out.png\""},
        {{"--png", "out.png", "--trace", "nodir/out.txt"}, "Cannot save \"nodir/out.txt\""},
        {{"--png", "sub"}, "Cannot save \"sub\": it is a directory"},
    };
    for (const TBadInput& c : cases)
        ExpectRefused(c.Args, c.Message);
}

// The image is written before the trace; a trace that fails after it takes the image
// with it.
TEST_F(MeterRenderBadInputTest, TraceFailingAfterTheImageRemovesTheImage)
{
    const TRunResult r = Run({"--png", "out.png", "--trace", "-"}, "/dev/full");
    EXPECT_EQ(r.ExitStatus, 2);
    EXPECT_THAT(r.Err, HasSubstr("cannot write the trace to standard output"));
    EXPECT_THAT(FilesLeft(), ElementsAreArray(Before));
}

TEST_F(MeterRenderBadInputTest, FailedRunKeepsAnEarlierOutputFile)
{
    WriteFile("out.png", "earlier picture");
    const TRunResult r = Run(WithOutputs({"--set", "Foo=1"}));
    EXPECT_EQ(r.ExitStatus, 2);
    EXPECT_EQ(ReadWholeFile(Path("out.png")), "earlier picture");
}

TEST_F(MeterRenderTest, HelpPrintsUsageAndSucceeds)
{
    for (const char* option : {"--help", "-h"}) {
        const TRunResult r = Run({"--set", "Foo=1", option});
        EXPECT_EQ(r.ExitStatus, 0) << option;
        EXPECT_THAT(r.Out, StartsWith("Usage: meter-render [--form FILE|-] [--set Name=Value]..."));
        EXPECT_EQ(r.Err, "");
        EXPECT_THAT(FilesLeft(), ElementsAre());
    }
}

}  // namespace torvane
