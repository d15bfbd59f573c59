// Theme files: a subset of values over a base (built-in or another file), and every bad
// file or name refused with one line naming the fault, the meter keeping its look.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <ostream>
#include <string>
#include <vector>

#include "tests/case_name.h"
#include "tests/meter/temp_dir.h"
#include "torvane/meter/meter.h"
#include "torvane/meter/theme/meter_themes.h"

namespace torvane {

namespace {

// Binary mode keeps each "\n" as one byte. The temporary stream closes at the end of the
// statement, so the file is complete when the next line loads it. A failed open throws nothing
// here.
void WriteText(const std::string& file, const std::string& text) { std::ofstream(file, std::ios::binary) << text; }

TEST(ThemeFile, TakesTheGivenValuesOverItsBase)
{
    TTempDir dir;
    WriteText(dir.File("dusk.theme"), "object Dusk: TMeterTheme\n  Base = 'dark'\n  ColorScale = clAqua\nend\n");
    // Base comes after NeedleColorBody on purpose: a value written above the Base line must still
    // win over the one the base brings. The chain is night.theme over dusk.theme over the built-in
    // dark.
    WriteText(dir.File("night.theme"), "object Night: TMeterTheme\n"
                                       "  NeedleColorBody = $000080FF\n"
                                       "  Base = 'dusk.theme'\n"
                                       "  SystemColors.clBtnFace = $00102030\n"
                                       "  FrameStyle = fsLowered\n"
                                       "end\n");
    // The dereference copies the built-in theme, so the edits below leave it alone. ColorScale
    // comes from dusk.theme, the other values from night.theme, and the name is that of the file
    // asked for, not of a base.
    TMeterTheme expected = *FindBuiltInTheme("dark");
    expected.Name = "Night";
    expected.ColorScale = clAqua;
    expected.NeedleColorBody = 0x0080FF;
    // Slot 15 is the one that the file addresses as SystemColors.clBtnFace.
    expected.SystemColors[15] = 0x102030;
    expected.FrameStyle = fsLowered;
    // Read from elsewhere: the base is found beside the file that names it.
    EXPECT_EQ(LoadMeterTheme(dir.File("night.theme")), expected);

    // A meter names the file, so that its stored Theme reads back.
    TMeter meter(nullptr);
    meter.SetTheme(dir.File("night.theme"));
    EXPECT_EQ(meter.Theme(), dir.File("night.theme"));
    EXPECT_EQ(meter.ColorScale(), clAqua);
}

TEST(ThemeFile, WithoutABaseStartsFromClassic)
{
    // A default-constructed theme has to hold the classic values for this comparison to pass.
    TMeterTheme expected;
    expected.Name = "Mono";
    expected.ColorBakG = clSilver;
    EXPECT_EQ(ReadMeterTheme("object Mono: TMeterTheme\n  ColorBakG = clSilver\nend"), expected);
}

TEST(ThemeFile, BuiltInNamesGoBeforeFilesAndIgnoreCase)
{
    // The name that comes back is the built-in's own lower-case spelling, not the one asked for.
    EXPECT_EQ(LoadMeterTheme("High-Contrast").Name, "high-contrast");
}

// Name also selects the setup when Text is empty, so renaming "64 MiB" or "a directory" in the
// table means changing the comparisons in the test too.
struct TBadTheme {
    std::string Name;
    std::string Text;     // of bad.theme; empty: the setup below makes it
    std::string Message;  // a part of the one line expected
};

void PrintTo(const TBadTheme& c, std::ostream* os) { *os << c.Name << ": expects '" << c.Message << "'"; }

// Each Message is matched as a substring. "own base" closes its cycle in one step, "base cycle" in
// two: bad.theme names other.theme, which names bad.theme again. "no such theme" has no setup, so
// its path doesn't exist.
const TBadTheme kBadThemes[] = {
    {"unknown value", "object T: TMeterTheme\n  ColourBakG = clRed\nend\n", "line 2"},
    {"wrong type", "object T: TMeterTheme\n  ColorBakG = 'red'\nend\n", "ColorBakG"},
    {"enum of another type", "object T: TMeterTheme\n  FrameStyle = csSystem\nend\n", "FrameStyle"},
    {"system colour in the table", "object T: TMeterTheme\n  SystemColors.clBtnFace = clWindow\nend\n",
     "fixed colours"},
    {"missing base", "object T: TMeterTheme\n  Base = 'nowhere'\nend\n", "base 'nowhere' is neither"},
    {"own base", "object T: TMeterTheme\n  Base = 'bad.theme'\nend\n", "cycle"},
    {"base cycle", "object T: TMeterTheme\n  Base = 'other.theme'\nend\n", "cycle (bad.theme -> other.theme"},
    {"not a theme", "object M: TMeter\nend\n", "TMeterTheme"},
    {"broken syntax", "object T: TMeterTheme\n  ColorBakG = \n", "line"},
    {"64 MiB", "", "larger than 1 MiB"},
    {"no such theme", "", "neither a built-in theme (classic, dark, high-contrast, e-ink) nor a readable file"},
    {"a directory", "", "nor a readable file"},
};

class BadTheme : public testing::TestWithParam<TBadTheme> {};

TEST_P(BadTheme, IsRefusedWithOneLineAndTheMeterKeepsItsLook)
{
    const TBadTheme& c = GetParam();
    TTempDir dir;
    const std::string name = dir.File("bad.theme");
    // Written for each case, though only "base cycle" refers to it.
    WriteText(dir.File("other.theme"), "object O: TMeterTheme\n  Base = 'bad.theme'\nend\n");
    if (!c.Text.empty()) {
        WriteText(name, c.Text);
    } else if (c.Name == "64 MiB") {  // sparse: nothing is written but the size
        WriteText(name, "object T: TMeterTheme\n");
        // Grows the file to 64 times the 1 MiB limit that the message names.
        std::filesystem::resize_file(name, std::uintmax_t{64} << 20);
    } else if (c.Name == "a directory") {
        std::filesystem::create_directory(name);
    }

    TMeter meter(nullptr);
    // A built-in theme plus one override is the look to keep: a refused theme that was applied in
    // part, or dark applied afresh, would show in the checks at the end.
    meter.SetTheme("dark");
    meter.SetColorScale(clYellow);
    try {
        meter.SetTheme(name);
        // Reached only if SetTheme returns normally; FAIL ends the test here.
        FAIL() << "no error";
    } catch (const EThemeError& e) {
        const std::string message = e.what();
        EXPECT_NE(message.find(c.Message), std::string::npos) << message;
        EXPECT_EQ(message.find('\n'), std::string::npos) << message;
    }
    EXPECT_EQ(meter.Theme(), "dark");
    EXPECT_EQ(meter.ColorScale(), clYellow);
    EXPECT_EQ(meter.ColorBakG(), FindBuiltInTheme("dark")->ColorBakG);
}

// gtest accepts only letters, digits and underscores in test names, and these case names contain
// spaces.
INSTANTIATE_TEST_SUITE_P(Files, BadTheme, testing::ValuesIn(kBadThemes),
                         [](const testing::TestParamInfo<TBadTheme>& info) { return case_name::Of(info.param.Name); });

}  // namespace

}  // namespace torvane
