// Themes applied to a meter: the picture takes the theme's colours, every text stands out
// from what it is drawn on, e-ink draws two colours, classic changes nothing, a theme
// repaints once, and a themed meter with overrides reads back to the same picture.
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "tests/case_name.h"
#include "tests/meter/theme_fixture.h"
#include "torvane/host/controls/form_reader.h"
#include "torvane/host/controls/property_access.h"
#include "torvane/meter/meter.h"
#include "torvane/meter/theme/meter_themes.h"

namespace torvane {

namespace {

// Taken from the built-in list itself, so a theme added there gets its picture tested without a
// change here.
std::vector<std::string> ThemeNames()
{
    std::vector<std::string> names;
    for (const TMeterTheme& theme : BuiltInThemes())
        names.push_back(theme.Name);
    return names;
}

std::string NameOf(const testing::TestParamInfo<std::string>& info) { return case_name::Of(info.param); }

class ThemePicture : public testing::TestWithParam<std::string> {};

// Each part is drawn in the theme's colour: a part drawn in a fixed colour, or the
// classic one, leaves the theme's colour missing (or rare) in the picture.
TEST_P(ThemePicture, DrawsEachPartInTheThemesColour)
{
    const TMeterTheme& theme = *FindBuiltInTheme(GetParam());
    TMeterModel m;
    ShowEveryThemedPart(m);
    m.SetTheme(theme);
    // Not const, because the lookups below use operator[], which yields 0 for a colour the picture
    // lacks; a missing part then fails its minimum like a rare one.
    auto counts = ColorCounts(m);
    // The numbers are lower bounds, not exact counts, so small shifts in layout don't break the
    // test. The cover is resolved through the theme's own system colours first, as it may be given
    // as a system colour.
    const struct {
        const char* Part;
        TColor Color;
        int AtLeast;
    } parts[] = {
        {"background", theme.ColorBakG, 5000},
        {"low band", theme.ColorSclBkLow, 300},
        {"normal band", theme.ColorSclBkNorm, 300},
        {"high band", theme.ColorSclBkHigh, 300},
        {"needle", theme.NeedleColorBody, 50},
        {"label text", theme.FontColor, 60},
        {"caption text", theme.FontCaptionColor, 20},
        {"readout text", theme.ReadoutColor, 20},
        {"cover", ColorToRGB(theme.ColorCover, theme.SystemColors), 2000},
    };
    for (const auto& part : parts)
        EXPECT_GE(counts[ColorToRGB(part.Color)], part.AtLeast) << part.Part;
    // Classic is left out because silver is its own needle colour. For the others the limit equals
    // the needle's minimum above, so a needle body left silver at its usual size is caught.
    if (theme.Name != "classic") {
        EXPECT_LT(counts[clSilver], 50) << "the classic needle body";
    }
}

INSTANTIATE_TEST_SUITE_P(BuiltIn, ThemePicture, testing::ValuesIn(ThemeNames()), NameOf);

// WCAG 2: text needs 4.5:1 against what it is drawn on, 7:1 in the high-contrast theme.
struct TContrastCase {
    std::string Theme;
    std::string Text;  // which text
    TColor Fore;
    TColor Back;
    // Needed to resolve system colours such as clWindowText, whose RGB value depends on the theme.
    TSystemColors Table;
};

// Prints the resolved RGB values in hexadecimal, so a failure shows the colours that were really
// compared.
void PrintTo(const TContrastCase& c, std::ostream* os)
{
    *os << c.Theme << ": " << c.Text << " " << std::hex << ColorToRGB(c.Fore, c.Table) << " on "
        << ColorToRGB(c.Back, c.Table);
}

// Builds eight text and background pairs per theme. The first three use the theme's own fields;
// the other five name system colours, which differ between themes only through the table stored
// with each case. The texts must stay distinct within a theme, as they become part of the test
// name.
std::vector<TContrastCase> ContrastCases()
{
    std::vector<TContrastCase> cases;
    for (const TMeterTheme& t : BuiltInThemes()) {
        const auto add = [&](const char* text, TColor fore, TColor back) {
            cases.push_back({t.Name, text, fore, back, t.SystemColors});
        };
        add("scale labels", t.FontColor, t.ColorBakG);
        add("caption", t.FontCaptionColor, t.ColorBakG);
        add("readout", t.ReadoutColor, t.ReadoutBackColor);
        add("form text", clWindowText, clBtnFace);
        add("value labels", clWhite, clBackground);
        add("list items", clWindowText, clWindow);
        add("chosen list item", clHighlightText, clHighlight);
        add("button text", clBtnText, clBtnFace);
    }
    return cases;
}

class ThemeContrast : public testing::TestWithParam<TContrastCase> {};

TEST_P(ThemeContrast, TextStandsOutFromWhatItIsDrawnOn)
{
    const TContrastCase& c = GetParam();
    const double needed = c.Theme == "high-contrast" ? 7.0 : 4.5;
    EXPECT_GE(ContrastRatio(c.Fore, c.Back, c.Table), needed);
}

INSTANTIATE_TEST_SUITE_P(BuiltIn, ThemeContrast, testing::ValuesIn(ContrastCases()),
                         [](const testing::TestParamInfo<TContrastCase>& info) {
                             return case_name::Of(info.param.Theme + " " + info.param.Text);
                         });

TEST(ThemeContrast, FollowsTheFormula)
{
    EXPECT_DOUBLE_EQ(ContrastRatio(clBlack, clWhite), 21.0);
    EXPECT_DOUBLE_EQ(ContrastRatio(clRed, clRed), 1.0);
    EXPECT_NEAR(ContrastRatio(clGray, clWhite), 3.95, 0.01);
    EXPECT_NEAR(ContrastRatio(clBtnFace, clBlack), 13.66, 0.01);  // through the classic table
}

// The parameter is the device scale the picture is drawn at.
class EInkPicture : public testing::TestWithParam<double> {};

TEST_P(EInkPicture, HasExactlyTwoColoursWhenAliased)
{
    TMeterModel m;
    ShowEveryThemedPart(m);
    m.SetLimWatchLowOn(true);
    // Below the fixture's low threshold of -20, so the low watch switched on above has a value to
    // react to; the picture must still show no third colour.
    m.SetValue(-60);
    m.SetTheme(*FindBuiltInTheme("e-ink"));
    const auto counts = ColorCounts(m, GetParam());
    // Fatal, because the lines below need a non-empty map. The map is sorted by colour value, so
    // black (0) comes first and white ($FFFFFF) last.
    ASSERT_EQ(counts.size(), 2u);
    EXPECT_EQ(counts.begin()->first, clBlack);
    EXPECT_EQ(counts.rbegin()->first, clWhite);
}

INSTANTIATE_TEST_SUITE_P(Scales, EInkPicture, testing::Values(1.0, 1.5, 2.0),
                         [](const testing::TestParamInfo<double>& info) { return case_name::OfNumber(info.param); });

TEST(ClassicTheme, ChangesNothing)
{
    TMeterModel plain;
    ShowEveryThemedPart(plain);
    TMeterModel themed;
    ShowEveryThemedPart(themed);
    int told = 0;
    // Added after the setup, whose own changes would otherwise be counted.
    themed.AddListener([&](TMeterAspects) { ++told; });
    themed.SetTheme(*FindBuiltInTheme("classic"));
    // A theme whose values all equal the current ones must not notify at all, not even once with
    // an empty set.
    EXPECT_EQ(told, 0);
    EXPECT_EQ(ColorCounts(themed), ColorCounts(plain));
}

TEST(ThemeChange, TellsTheListenersOnceAndRepaintsTheMeterOnce)
{
    TMeter meter(nullptr);
    int rendered = 0;
    // Nothing below asks for a paint, so the one rendering expected has to happen within SetTheme
    // itself.
    meter.OnMeterRendered = [&](TObject*, TCanvas&) { ++rendered; };
    int told = 0;
    TMeterAspects aspects;
    meter.Model().AddListener([&](TMeterAspects changed) {
        ++told;
        // Keeps only the latest set, which is enough because exactly one call is expected.
        aspects = changed;
    });
    meter.SetTheme("dark");
    EXPECT_EQ(rendered, 1);
    EXPECT_EQ(told, 1);
    EXPECT_TRUE(aspects.Contains(maFace) && aspects.Contains(maNeedle) && aspects.Contains(maLook));
    EXPECT_EQ(meter.Theme(), "dark");
    EXPECT_EQ(meter.Font().Color(), FindBuiltInTheme("dark")->FontColor);
}

TEST(ThemeChange, TheModelTellsItsListenersOnceWithEveryAspectItTouched)
{
    TMeterModel m;
    std::vector<TMeterAspects> told;
    m.AddListener([&](TMeterAspects changed) { told.push_back(changed); });
    m.SetTheme(*FindBuiltInTheme("high-contrast"));
    // Fatal, since told[0] is read below.
    ASSERT_EQ(told.size(), 1u);
    for (TMeterAspect aspect : {maFace, maNeedle, maReadout, maLook})
        EXPECT_TRUE(told[0].Contains(aspect)) << int{aspect};
    // A theme changes the look and leaves the measured value alone.
    EXPECT_FALSE(told[0].Contains(maValue));
}

// The same yellow is written before and after the theme: the first write is lost to dark's
// ColorScale, the second stays. An override does not clear the theme's name.
TEST(ThemeChange, WritesAfterItOverrideAndWritesBeforeItAreReplaced)
{
    TMeter meter(nullptr);
    meter.SetColorScale(clYellow);
    meter.SetTheme("dark");
    EXPECT_EQ(meter.ColorScale(), FindBuiltInTheme("dark")->ColorScale);
    meter.SetColorScale(clYellow);
    EXPECT_EQ(meter.ColorScale(), clYellow);
    EXPECT_EQ(meter.Theme(), "dark");
}

// Draws the model afresh at scale 1. Comparing two results compares how many pixels each colour
// has, not where they lie.
std::map<TColor, int> PictureOf(TMeter& meter) { return ColorCounts(meter.Model()); }

// A stored description of the meter's size, its theme and the two overrides, in that order,
// each value as the meter gives it.
std::string Describe(TMeter& meter)
{
    std::string text = "object Meter1: TMeter\n";
    // Theme has to come before ColorScale and NeedleLayout.ColorBody, because applying a theme
    // replaces colours set earlier; the other way round, the reread meter would lose both
    // overrides. No quotes are added here, so GetPropertyText must return strings already in
    // stored form, such as 'km/h' with its quotes.
    for (const char* name : {"Width", "Height", "MeterLayout", "ScaleBkVisible", "ScaleBkWidth", "Caption", "Theme",
                             "ColorScale", "NeedleLayout.ColorBody"})
        text += std::string("  ") + name + " = " + GetPropertyText(meter, name) + "\n";
    return text + "end\n";
}

// Reads a hand-written description into one meter, has Describe write that meter out again, and
// reads the result into a second meter whose picture must match.
TEST(ThemeRoundTrip, AThemedMeterWithTwoOverridesReadsBackToTheSamePicture)
{
    const std::string stored = "object Meter1: TMeter\n"
                               "  Width = 305\n  Height = 217\n  MeterLayout = mlCirc300\n"
                               "  ScaleBkVisible = True\n  ScaleBkWidth = 8\n  Caption = 'km/h'\n"
                               "  Theme = 'dark'\n  ColorScale = clYellow\n  NeedleLayout.ColorBody = clAqua\n"
                               "end\n";
    // Makes TMeter known to the reader, which has to create it from the class name in the text.
    PublishMeterClasses();
    auto first = CreateFromStoredDescription(stored);
    auto& meter = dynamic_cast<TMeter&>(*first);
    // Checked before the round trip: if the first read dropped the theme or an override, both
    // meters could lack it and still match.
    ASSERT_EQ(meter.Theme(), "dark");
    ASSERT_EQ(meter.ColorScale(), clYellow);
    ASSERT_EQ(meter.NeedleLayout().ColorBody(), clAqua);

    auto second = CreateFromStoredDescription(Describe(meter));
    auto& reread = dynamic_cast<TMeter&>(*second);
    EXPECT_EQ(PictureOf(reread), PictureOf(meter));
    // Equal pictures alone would not prove that the overrides are drawn, so both colours must also
    // cover a visible area.
    EXPECT_GT(PictureOf(meter)[clYellow], 50);
    EXPECT_GT(PictureOf(meter)[clAqua], 50);
}

}  // namespace

}  // namespace torvane
