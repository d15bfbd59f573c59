// The meter's published properties in the registry: every property written by name
// reaches its setter (with the setter's clamping, file tests and repaint), sub-objects
// are written through their own setters, and a stored description can name TMeter.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "demo_meter.h"
#include "torvane/host/controls/form_reader.h"
#include "torvane/host/controls/published.h"
#include "meter_probe.h"
#include "tests/case_name.h"

namespace torvane {

namespace {

struct ByNameCase {
    const char* path;
    const char* text;
    std::function<bool(const TMeter&)> check;
    int paints = 1;
};

void PrintTo(const ByNameCase& c, std::ostream* os) { *os << c.path << " = " << c.text; }

std::string ByPathAndText(const ::testing::TestParamInfo<ByNameCase>& info)
{
    return case_name::Of(std::string(info.param.path) + "=" + info.param.text);
}

class MeterPropertyByName : public ::testing::TestWithParam<ByNameCase> {};

TEST_P(MeterPropertyByName, ReachesTheSetter)
{
    const ByNameCase& c = GetParam();
    auto meter = MakeDemoMeter();
    TMeterProbe probe(*meter);
    SetPropertyText(*meter, c.path, c.text);
    EXPECT_TRUE(c.check(*meter));
    EXPECT_EQ(probe.Paints(), c.paints) << "the setter decides the repaint";
}

// Every check tells the setter from a plain store of the field: a clamp, an order rule,
// a file test, a refusal or a derived value.
INSTANTIATE_TEST_SUITE_P(
    Meter, MeterPropertyByName,
    ::testing::Values(
        ByNameCase{"Antialiased", "True", [](const TMeter& m) { return m.Antialiased(); }},
        ByNameCase{"AnchorSize", "30", [](const TMeter& m) { return m.AnchorSize() == 30; }},
        ByNameCase{"AnchorCovered", "False", [](const TMeter& m) { return !m.AnchorCovered(); }},
        ByNameCase{"AnchorImage", "'/nonexistent/anchor.bmp'", [](const TMeter& m) { return m.AnchorImage().empty(); }},
        ByNameCase{"BackGroundImg", "'/nonexistent/bk.bmp'", [](const TMeter& m) { return m.BackGroundImg().empty(); }},
        ByNameCase{"BkgndFillMode", "bfTile", [](const TMeter& m) { return m.BkgndFillMode() == bfTile; }},
        ByNameCase{"Caption", "'Volts'", [](const TMeter& m) { return m.Caption() == "Volts"; }},
        ByNameCase{"ColorBakG", "clRed", [](const TMeter& m) { return m.ColorBakG() == clRed; }},
        ByNameCase{"ColorCover", "$00112233", [](const TMeter& m) { return m.ColorCover() == 0x112233; }},
        ByNameCase{"ColorScale", "clBlack", [](const TMeter& m) { return m.ColorScale() == clBlack; }},
        ByNameCase{"ColorScheme", "csSystem", [](const TMeter& m) { return m.FrameShadowColor() == clBtnShadow; }},
        ByNameCase{"ColorSclBkLow", "255", [](const TMeter& m) { return m.ColorSclBkLow() == 255; }},
        ByNameCase{"ColorSclBkNorm", "clBlue", [](const TMeter& m) { return m.ColorSclBkNorm() == clBlue; }},
        ByNameCase{"ColorSclBkHigh", "clYellow", [](const TMeter& m) { return m.ColorSclBkHigh() == clYellow; }},
        ByNameCase{"FrameStyle", "fsEngraved", [](const TMeter& m) { return m.FrameStyle() == fsEngraved; }},
        ByNameCase{"LimWatchHighOn", "False", [](const TMeter& m) { return !m.LimWatchHighOn(); }},
        ByNameCase{"LimWatchLowOn", "True", [](const TMeter& m) { return m.LimWatchLowOn(); }},
        ByNameCase{"LimWatchActColor", "clLime", [](const TMeter& m) { return m.LimWatchActColor() == clLime; }},
        ByNameCase{"LimWatchPsvColor", "clSilver", [](const TMeter& m) { return m.LimWatchPsvColor() == clSilver; }},
        ByNameCase{"Logarithmic", "True", [](const TMeter& m) { return !m.Logarithmic(); }},
        ByNameCase{"ThresholdLow", "-500", [](const TMeter& m) { return m.ThresholdLow() == -120; }},
        ByNameCase{"ThresholdHigh", "500.5", [](const TMeter& m) { return m.ThresholdHigh() == 120; }},
        ByNameCase{"MeterMinValue", "150", [](const TMeter& m) { return m.MeterMaxValue() == 151; }},
        ByNameCase{"MeterMaxValue", "-200.0", [](const TMeter& m) { return m.MeterMinValue() == -201; }},
        ByNameCase{"MeterDecPlaces", "7", [](const TMeter& m) { return m.MeterDecPlaces() == 4; }},
        ByNameCase{"MeterNrTicks", "1", [](const TMeter& m) { return m.MeterNrTicks() == 2; }},
        ByNameCase{"MeterLayout", "mlCirc360", [](const TMeter& m) { return m.ScaleRadius() == 91.5; }},
        ByNameCase{"MeterShortTicks", "False", [](const TMeter& m) { return !m.MeterShortTicks(); }},
        ByNameCase{"MeterScaleLine", "False", [](const TMeter& m) { return !m.MeterScaleLine(); }},
        ByNameCase{"RimBottom", "4", [](const TMeter& m) { return m.RimBottom() == 4 && m.DialCenterY() == 114; }},
        ByNameCase{"RimTop", "5", [](const TMeter& m) { return m.RimTop() == 5; }},
        ByNameCase{"RimSide", "6", [](const TMeter& m) { return m.RimSide() == 6; }},
        ByNameCase{"ScaleBkWidth", "150", [](const TMeter& m) { return m.ScaleBkWidth() == 100; }},
        ByNameCase{"ScaleBkVisible", "False", [](const TMeter& m) { return !m.ScaleBkVisible(); }},
        ByNameCase{"ScaleVisible", "False", [](const TMeter& m) { return !m.ScaleVisible(); }},
        ByNameCase{"Value", "500", [](const TMeter& m) { return m.Value() == 120 && m.LimWatchHighAct(); }},
        ByNameCase{"ValueSec", "-7.5", [](const TMeter& m) { return m.ValueSec() == -7.5; }, 0}),
    ByPathAndText);

// clang-format off
INSTANTIATE_TEST_SUITE_P(
    SubObjects, MeterPropertyByName,
    ::testing::Values(
        ByNameCase{"NeedleLayout.HeadSize", "25", [](const TMeter& m) { return m.NeedleLayout().HeadSize() == 25; }},
        ByNameCase{"NeedleLayout.HeadAngle", "200",
                   [](const TMeter& m) { return m.NeedleLayout().HeadAngle() == 180; }},
        ByNameCase{"NeedleLayout.PercentNeedleLength", "-5",
                   [](const TMeter& m) { return m.NeedleLayout().PercentNeedleLength() == 0; }},
        ByNameCase{"NeedleLayout.ColorBody", "clRed",
                   [](const TMeter& m) { return m.NeedleLayout().ColorBody() == clRed; }},
        ByNameCase{"NeedleLayoutSec.Visible", "True", [](const TMeter& m) { return m.NeedleLayoutSec().Visible(); }},
        ByNameCase{"NeedleLayoutSec.ShadowDy", "3",
                   [](const TMeter& m) { return m.NeedleLayoutSec().ShadowDy() == 3; }},
        ByNameCase{"Readout.Visible", "True", [](const TMeter& m) { return m.Readout().Visible(); }},
        ByNameCase{"NeedleLayout.Shape", "nsTapered",
                   [](const TMeter& m) { return m.NeedleLayout().Shape() == nsTapered; }},
        ByNameCase{"NeedleLayoutSec.TailLength", "250",
                   [](const TMeter& m) { return m.NeedleLayoutSec().TailLength() == 100; }},
        ByNameCase{"NeedleLayout.Path", "'m0-2 100 2-100 2z'",
                   [](const TMeter& m) { return m.NeedleLayout().ParsedPath().Figures.size() == 1; }},
        ByNameCase{"Markers", "<item Kind = mkPeak Color = clBlue end>",
                   [](const TMeter& m) { return m.Markers().Count() == 1 && m.Markers().Items(0).Kind() == mkPeak; }},
        ByNameCase{"Readout.Format", "'{:.1f} km/h'",
                   [](const TMeter& m) { return m.Readout().Format() == "{:.1f} km/h"; }},
        ByNameCase{"Readout.Source", "rsBoth", [](const TMeter& m) { return m.Readout().Source() == rsBoth; }},
        ByNameCase{"Readout.Position", "rpBottom",
                   [](const TMeter& m) { return m.Readout().Position() == rpBottom; }},
        ByNameCase{"Readout.Transparent", "False", [](const TMeter& m) { return !m.Readout().Transparent(); }},
        ByNameCase{"Readout.BackColor", "clYellow",
                   [](const TMeter& m) { return m.Readout().BackColor() == clYellow; }},
        ByNameCase{"Readout.Font.Height", "-20", [](const TMeter& m) {
                       return m.Readout().Font().Height() == -20 && !m.Readout().ParentFont();
                   }}),
    ByPathAndText);
// clang-format on

// The caption font's changes in place are not observed: no repaint.
TEST(MeterPublished, CaptionFontAttributesAreWrittenIntoTheOwnedFont)
{
    auto meter = MakeDemoMeter();
    TMeterProbe probe(*meter);
    const TFont* font = &meter->FontCaption();
    SetPropertyText(*meter, "FontCaption.Name", "'Arial'");
    SetPropertyText(*meter, "FontCaption.Style", "[fsBold]");
    SetPropertyText(*meter, "FontCaption.Height", "-20");
    EXPECT_EQ(&meter->FontCaption(), font);
    EXPECT_EQ(meter->FontCaption().Name(), "Arial");
    EXPECT_TRUE(meter->FontCaption().Style().Contains(fsBold));
    EXPECT_EQ(meter->FontCaption().Height(), -20);
    EXPECT_EQ(probe.Paints(), 0);
}

TEST(MeterPublished, ValuesReadBackInTheStoredSyntax)
{
    auto meter = MakeDemoMeter();
    EXPECT_EQ(GetPropertyText(*meter, "MeterLayout"), "mlCirc300");
    EXPECT_EQ(GetPropertyText(*meter, "ColorScheme"), "csBWG");
    EXPECT_EQ(GetPropertyText(*meter, "FrameStyle"), "fsRaised");
    EXPECT_EQ(GetPropertyText(*meter, "BkgndFillMode"), "bfSimple");
    EXPECT_EQ(GetPropertyText(*meter, "ColorBakG"), "clWhite");
    EXPECT_EQ(GetPropertyText(*meter, "NeedleLayout.HeadSize"), "20");
    EXPECT_EQ(GetPropertyText(*meter, "LimWatchLowOn"), "False");
}

TEST(MeterPublished, UnknownNamesAndBadValuesNameTheProperty)
{
    auto meter = MakeDemoMeter();
    try {
        SetPropertyText(*meter, "MeterFoo", "1");
        FAIL() << "no error";
    } catch (const EPropertyError& e) {
        EXPECT_NE(std::string(e.what()).find("MeterFoo"), std::string::npos) << e.what();
    }
    try {
        SetPropertyText(*meter, "MeterLayout", "mlCirc45");
        FAIL() << "no error";
    } catch (const EPropertyError& e) {
        EXPECT_NE(std::string(e.what()).find("MeterLayout"), std::string::npos) << e.what();
    }
    EXPECT_EQ(meter->MeterLayout(), mlCirc300);
    EXPECT_THROW(SetPropertyText(*meter, "NeedleLayout.Length", "3"), EPropertyError);
}

TEST(MeterPublished, PropertiesAreListedInThePublishedOrder)
{
    PublishMeterClasses();
    const TPublishedClass* cls = FindPublishedClass("TMeter");
    ASSERT_NE(cls, nullptr);
    const std::vector<std::string> expected{
        "Antialiased",      "AnchorSize",       "AnchorCovered",  "AnchorImage",  "BackGroundImg",   "BkgndFillMode",
        "Caption",          "ColorBakG",        "ColorCover",     "ColorScale",   "ColorScheme",     "ColorSclBkLow",
        "ColorSclBkNorm",   "ColorSclBkHigh",   "FontCaption",    "FrameStyle",   "LimWatchHighOn",  "LimWatchLowOn",
        "LimWatchActColor", "LimWatchPsvColor", "Logarithmic",    "ThresholdLow", "ThresholdHigh",   "MeterMinValue",
        "MeterMaxValue",    "MeterDecPlaces",   "MeterNrTicks",   "MeterLayout",  "MeterShortTicks", "MeterScaleLine",
        "NeedleLayout",     "NeedleLayoutSec",  "Readout",        "Markers",      "RimBottom",       "RimTop",
        "RimSide",          "ScaleBkWidth",     "ScaleBkVisible", "ScaleVisible", "Value",           "ValueSec"};
    std::vector<std::string> names;
    bool inMeter = false;
    for (const TPropInfo* p : cls->Properties()) {
        inMeter = inMeter || p->Name == "Antialiased";
        if (inMeter && p->Kind != pkEvent)
            names.push_back(p->Name);
    }
    EXPECT_EQ(names, expected);
    EXPECT_EQ(EnumName(mlCirc120), "mlCirc120");
    EXPECT_EQ(EnumName(bfStretch), "bfStretch");
    EXPECT_EQ(EnumName(csSystem), "csSystem");
    EXPECT_EQ(EnumName(fsEmbossed), "fsEmbossed");
}

TEST(MeterPublished, PublishingTwiceDoesNothing)
{
    PublishMeterClasses();
    EXPECT_NO_THROW(PublishMeterClasses());
}

// A stored description naming TMeter: properties written while loading, then Loaded.
TEST(MeterPublished, AStoredDescriptionCreatesAndLoadsAMeter)
{
    PublishMeterClasses();
    const char* description = "object Meter1: TMeter\n"
                              "  Left = 8\n"
                              "  Top = 152\n"
                              "  Width = 305\n"
                              "  Height = 217\n"
                              "  MeterMinValue = -120.000000000000000000\n"
                              "  MeterMaxValue = 120.000000000000000000\n"
                              "  MeterLayout = mlCirc300\n"
                              "  NeedleLayout.HeadSize = 25\n"
                              "  FontCaption.Name = 'Arial'\n"
                              "  Value = 500.000000000000000000\n"
                              "  ValueSec = 500.000000000000000000\n"
                              "end\n";
    std::unique_ptr<TComponent> root = CreateFromStoredDescription(description);
    auto* meter = dynamic_cast<TMeter*>(root.get());
    ASSERT_NE(meter, nullptr);
    EXPECT_EQ(meter->Name(), "Meter1");
    EXPECT_FALSE(meter->ComponentState().Contains(csLoading));
    EXPECT_EQ(meter->Value(), 120);
    EXPECT_EQ(meter->ValueSec(), 500);
    EXPECT_EQ(meter->NeedleLayout().HeadSize(), 25);
    EXPECT_EQ(meter->FontCaption().Name(), "Arial");
    EXPECT_EQ(meter->DialCenterY(), 114);
    EXPECT_FALSE(meter->LimWatchHighAct());
}

}  // namespace

}  // namespace torvane
