// The program's command line: what it asks for, and the refusals with their messages.
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "demo/command_line.h"
#include "torvane/host/app/sdl_session.h"

namespace torvane {

namespace {

// One row of the table. The members after error have defaults, so a row stops at the last one it
// needs: ZoomTwo ends at nullptr and thereby expects scale 0, no antialiasing, no source and no
// theme. In a refusal row, action and zoom are fillers, as the test returns before comparing them.
struct ArgsCase {
    // Becomes the suffix of the test's name, so it must be unique within the table and hold only
    // letters, digits and underscores.
    const char* name;
    std::vector<std::string> args;
    TCommandLine::TAction action;
    int zoom;
    const char* error;  // nullptr: accepted
    double scale = 0;
    bool antialias = false;
    const char* values = "";
    const char* theme = "";
};

// GoogleTest finds this overload by argument-dependent lookup and uses it to describe a failing
// row: ZoomTwo prints as "ZoomTwo: --zoom 2" instead of the raw bytes of the struct.
void PrintTo(const ArgsCase& c, std::ostream* os)
{
    *os << c.name << ":";
    for (const auto& a : c.args)
        *os << " " << a;
}

class CommandLine : public ::testing::TestWithParam<ArgsCase> {};

TEST_P(CommandLine, ParsesOrRefusesWithTheReason)
{
    const ArgsCase& c = GetParam();
    if (c.error) {
        try {
            ParseCommandLine(c.args);
            // FAIL records the failure and returns from the test, so a line accepted by mistake
            // does not reach the handler below. An exception of an unrelated type is not caught
            // here and fails the test as well.
            FAIL() << "accepted";
        } catch (const EUsageError& e) {
            EXPECT_EQ(e.Message(), c.error);
        }
        return;
    }
    const TCommandLine parsed = ParseCommandLine(c.args);
    EXPECT_EQ(parsed.Action, c.action);
    // Zoom and Scale are 0 when their option was not given: the row without arguments expects 0
    // for both.
    EXPECT_EQ(parsed.Zoom, c.zoom);
    // Exact equality of doubles works here because the scales in the rows are multiples of 0.25,
    // such as 2.75, which binary floating point holds without rounding.
    EXPECT_EQ(parsed.Scale, c.scale);
    EXPECT_EQ(parsed.Antialias, c.antialias);
    EXPECT_EQ(parsed.ValuesSource, c.values);
    EXPECT_EQ(parsed.Theme, c.theme);
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(
    Args, CommandLine,
    ::testing::Values(
        ArgsCase{"NothingRunsAtTheDisplaysZoom", {}, TCommandLine::caRun, 0, nullptr},
        ArgsCase{"ZoomTwo", {"--zoom", "2"}, TCommandLine::caRun, 2, nullptr},
        ArgsCase{"ZoomFourWithScreenshot", {"--screenshot", "a.png", "--zoom", "4"}, TCommandLine::caScreenshot, 4,
                 nullptr},
        ArgsCase{"ZoomOne", {"--zoom", "1"}, TCommandLine::caRun, 1, nullptr},
        ArgsCase{"ZoomZero", {"--zoom", "0"}, TCommandLine::caRun, 0,
                 "--zoom needs a whole number from 1 to 4, not '0'"},
        ArgsCase{"ZoomFive", {"--zoom", "5"}, TCommandLine::caRun, 0,
                 "--zoom needs a whole number from 1 to 4, not '5'"},
        ArgsCase{"ZoomTwoDigits", {"--zoom", "12"}, TCommandLine::caRun, 0,
                 "--zoom needs a whole number from 1 to 4, not '12'"},
        ArgsCase{"ZoomWithoutNumber", {"--zoom"}, TCommandLine::caRun, 0, "--zoom needs a whole number from 1 to 4"},
        ArgsCase{"ScaleOneAndAHalf", {"--scale", "1.5"}, TCommandLine::caRun, 0, nullptr, 1.5},
        ArgsCase{"ScaleAndAntialiasWithScreenshot",
                 {"--antialias", "--screenshot", "a.png", "--scale", "2.75"},
                 TCommandLine::caScreenshot,
                 0,
                 nullptr,
                 2.75,
                 true},
        ArgsCase{"ScaleOffTheQuarters", {"--scale", "1.3"}, TCommandLine::caRun, 0,
                 "--scale needs a number from 1 to 4 in steps of 0.25, not '1.3'"},
        ArgsCase{"ScaleBeyondFour", {"--scale", "4.25"}, TCommandLine::caRun, 0,
                 "--scale needs a number from 1 to 4 in steps of 0.25, not '4.25'"},
        ArgsCase{"ScaleWithoutNumber", {"--scale"}, TCommandLine::caRun, 0,
                 "--scale needs a number from 1 to 4 in steps of 0.25"},
        ArgsCase{"ZoomAndScale", {"--zoom", "2", "--scale", "2"}, TCommandLine::caRun, 0,
                 "--zoom and --scale exclude each other"},
        ArgsCase{"ValuesFromStandardInput", {"--values", "-"}, TCommandLine::caRun, 0, nullptr, 0, false, "-"},
        ArgsCase{"ValuesWithScreenshotAndZoom", {"--values", "in.fifo", "--zoom", "2", "--screenshot", "a.png"},
                 TCommandLine::caScreenshot, 2, nullptr, 0, false, "in.fifo"},
        ArgsCase{"ValuesWithoutSource", {"--values"}, TCommandLine::caRun, 0,
                 "--values needs a file, a FIFO or - (standard input)"},
        ArgsCase{"ValuesEmptySource", {"--values", ""}, TCommandLine::caRun, 0,
                 "--values needs a file, a FIFO or - (standard input)"},
        ArgsCase{"ValuesTwice", {"--values", "-", "--values", "b"}, TCommandLine::caRun, 0,
                 "--values given twice"},
        ArgsCase{"ThemeWithScreenshot", {"--theme", "night.theme", "--screenshot", "a.png"},
                 TCommandLine::caScreenshot, 0, nullptr, 0, false, "", "night.theme"},
        ArgsCase{"ThemeWithoutName", {"--theme"}, TCommandLine::caRun, 0,
                 "--theme needs a theme: classic, dark, high-contrast, e-ink or a theme file"},
        ArgsCase{"ThemeTwice", {"--theme", "dark", "--theme", "e-ink"}, TCommandLine::caRun, 0,
                 "--theme given twice"}),
    [](const auto& info) { return std::string(info.param.name); });
// clang-format on

struct DpiCase {
    const char* name;
    // The row with 191.9f sits just under 192, so rounding to the nearest quarter instead of down
    // would show as 2 instead of 1.75.
    float dpi;
    double scale;
};

void PrintTo(const DpiCase& c, std::ostream* os) { *os << c.name << " (" << c.dpi << " dpi)"; }

class DisplayScale : public ::testing::TestWithParam<DpiCase> {};

// 280 / 96 is about 2.92 and is cut to 2.75, while 144 / 96 is exactly 1.5. The result stays
// between 1 and 4: 72 dpi gives 0.75 and is raised to 1, 460 dpi gives about 4.79 and is held at
// 4. A density of 0 gives 1 too.
TEST_P(DisplayScale, DotsPerInchOver96RoundedDownToAQuarter)
{
    EXPECT_EQ(ScaleForDpi(GetParam().dpi), GetParam().scale);
}

INSTANTIATE_TEST_SUITE_P(Densities, DisplayScale,
                         ::testing::Values(DpiCase{"Classic", 96, 1}, DpiCase{"Unknown", 0, 1},
                                           DpiCase{"LowDensity", 72, 1}, DpiCase{"OneAndAHalf", 144, 1.5},
                                           DpiCase{"JustBelowDouble", 191.9f, 1.75}, DpiCase{"Double", 192, 2},
                                           DpiCase{"Laptop", 280, 2.75}, DpiCase{"Triple", 288, 3},
                                           DpiCase{"Phone", 460, 4}, DpiCase{"BeyondTheLargestScale", 1000, 4}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace

}  // namespace torvane
