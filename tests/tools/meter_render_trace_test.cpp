#include <algorithm>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "tests/tools/meter_render_run.h"

namespace torvane {

using ::testing::Contains;
using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::Not;

namespace {

// True when `wanted` occur in `trace` in this order (other lines may lie between).
::testing::AssertionResult InOrder(const std::vector<std::string>& trace, const std::vector<std::string>& wanted)
{
    auto at = trace.begin();
    for (const std::string& line : wanted) {
        at = std::find(at, trace.end(), line);
        if (at == trace.end())
            return ::testing::AssertionFailure() << "missing or out of order: " << line;
        ++at;
    }
    return ::testing::AssertionSuccess();
}

std::string NeedlePolygon(const std::vector<std::string>& trace)
{
    const auto polygons = LinesStartingWith(trace, "Polygon ");
    return polygons.empty() ? std::string() : polygons.front();
}

// The brush colour the high limit lamp of a 305 x 217 meter is filled with.
std::string HighLampBrush(const std::vector<std::string>& trace, const std::string& lampBox = "Rectangle 277 16 287 26")
{
    const auto lamp = std::find(trace.begin(), trace.end(), lampBox);
    const auto brush = std::find_if(std::make_reverse_iterator(lamp), trace.rend(),
                                    [](const std::string& l) { return l.rfind("Brush.Color ", 0) == 0; });
    return brush == trace.rend() ? std::string() : *brush;
}

const std::string LampLit = "Brush.Color $000000FF";
const std::string LampUnlit = "Brush.Color $00808080";

}  // namespace

TEST_F(MeterRenderTest, DefaultMeterDrawsTheDemonstrationDialFromBackgroundToFrame)
{
    const auto trace = Trace();
    ASSERT_GE(trace.size(), 12u);
    // The background opens the trace, in the demonstration form's font the meter inherits.
    EXPECT_THAT(std::vector<std::string>(trace.begin(), trace.begin() + 4),
                ElementsAre("Font.Assign \"MS Sans Serif\" -13 $FF000008 []", "Brush.Color $00FFFFFF",
                            "Pen.Color $00FFFFFF", "Rectangle 0 0 305 217"));
    EXPECT_TRUE(
        InOrder(trace, {"Rectangle 0 0 305 217", "Pie 50 12 255 216 111 25 103 199", "Pie 50 12 255 216 239 69 111 25",
                        "Pie 50 12 255 216 201 199 239 69", "Ellipse 62 24 243 204", "Brush.Style bsClear",
                        "Arc 54 16 251 212 201 199 103 199", "MoveTo 103 199", "LineTo 105 195", "MoveTo 173 18",
                        "LineTo 172 22", "MoveTo 72 170", "LineTo 78 166", "MoveTo 152 16", "LineTo 152 24",
                        "MoveTo 232 170", "LineTo 226 166"}));
    // The frame (fsRaised, csBWG) closes it.
    EXPECT_THAT(std::vector<std::string>(trace.end() - 8, trace.end()),
                ElementsAre("Pen.Color $00808080", "Pen.Color $00FFFFFF", "MoveTo 0 216", "LineTo 0 0", "LineTo 304 0",
                            "Pen.Color $00808080", "LineTo 304 216", "LineTo 0 216"));
}

TEST_F(MeterRenderTest, TraceHoldsTheLastPaintOnlyAndIsTheSameInAFile)
{
    const std::vector<std::string> writes{"--set", "Value=30", "--set", "Caption='kPa'", "--set", "Value=40"};
    const auto trace = Trace(writes);
    EXPECT_EQ(std::count(trace.begin(), trace.end(), "Rectangle 0 0 305 217"), 1);

    std::vector<std::string> toFile{"--trace", "ops.txt"};
    toFile.insert(toFile.end(), writes.begin(), writes.end());
    const TRunResult r = Run(toFile);
    ASSERT_EQ(r.ExitStatus, 0) << r.Err;
    EXPECT_EQ(r.Out, "");
    EXPECT_EQ(SplitLines(ReadWholeFile(Path("ops.txt"))), trace);
    EXPECT_THAT(FilesLeft(), ElementsAre("ops.txt"));
}

// Each write goes through the property's setter with its clamps, in the stored syntax.
TEST_F(MeterRenderTest, SetWritesPropertiesThroughTheirSetters)
{
    struct TCase {
        std::vector<std::string> Args;
        std::string Line;
    };
    // clang-format off
    const TCase cases[] = {
        {{"--set", "Caption='kPa'"}, "TextOut 141 73 \"kPa\""},
        {{"--set", "MeterDecPlaces=7"}, "\"-100.0000\""},          // clamped to 4 decimals
        {{"--set", "NeedleLayout.HeadSize=30"}, "Polygon 160 49 152 20 144 49 "},
        {{"--set", "ColorBakG=clYellow"}, "Brush.Color $0000FFFF"},
        {{"--set", "ColorBakG=$00123456"}, "Brush.Color $00123456"},
        {{"--set", "FrameStyle=fsSimple"}, "Rectangle 0 0 305 217"},
        {{"--size", "400x300"}, "Rectangle 0 0 400 300"},
        {{"--size=200x100", "--set", "Width=250"}, "Rectangle 0 0 250 100"}, // --size comes first
        {{"--set", "Readout.Visible=True", "--set", "Value=72.5", "--set", "Readout.Format='{:.1f} km/h'"},
         "TextOut 120 142 \"72.5 km/h\""},
        {{"--theme", "dark"}, "Brush.Color $001E1E1E"},                      // the dark dial
        {{"--theme", "dark", "--set", "ColorBakG=clYellow"}, "Brush.Color $0000FFFF"}, // --set comes after
        {{"--set", "Theme='e-ink'"}, "Brush.Color $00000000"},                // the e-ink high band
    };
    // clang-format on
    for (const TCase& c : cases) {
        SCOPED_TRACE(::testing::PrintToString(c.Args));
        EXPECT_THAT(Trace(c.Args), Contains(HasSubstr(c.Line)));
    }
}

TEST_F(MeterRenderTest, LogarithmicScaleInDecadesOnceTheRangeIsPositive)
{
    // Switching on is refused while the minimum is -120: the scale stays linear.
    const auto refused =
        Trace({"--set", "Logarithmic=True", "--set", "MeterMinValue=1", "--set", "MeterMaxValue=1000"});
    EXPECT_THAT(refused, Contains(HasSubstr("\"400.0\"")));
    EXPECT_THAT(refused, Not(Contains(HasSubstr("\"5.0\""))));

    const auto decades =
        Trace({"--set", "MeterMaxValue=1000", "--set", "MeterMinValue=1", "--set", "Logarithmic=True"});
    for (const char* label : {"\"1.0\"", "\"2.0\"", "\"5.0\"", "\"10.0\"", "\"500.0\"", "\"1000.0\""})
        EXPECT_THAT(decades, Contains(HasSubstr(label))) << label;
    EXPECT_THAT(decades, Not(Contains(HasSubstr("\"400.0\""))));
}

// The writes run in the order given, each with the full rules of its setter.
TEST_F(MeterRenderTest, SetOrderDecidesWhatTheSettersDo)
{
    // MeterMinValue after Value moves Value up to the new minimum: the needle points at
    // the scale's start, where -120 points on the stored scale.
    EXPECT_EQ(NeedlePolygon(Trace({"--set", "Value=100", "--set", "MeterMinValue=150"})),
              NeedlePolygon(Trace({"--set", "Value=-120"})));

    // Value 150 first: clamped to 120, at or above ThresholdHigh, the lamp lights, and
    // the minimum write leaves the lamp alone. The minimum first moves Value to 150
    // already, so the write of 150 changes nothing and the lamp stays out.
    const auto valueFirst = Trace({"--set", "Value=150", "--set", "MeterMinValue=150"});
    const auto minimumFirst = Trace({"--set", "MeterMinValue=150", "--set", "Value=150"});
    EXPECT_EQ(HighLampBrush(valueFirst), LampLit);
    EXPECT_EQ(HighLampBrush(minimumFirst), LampUnlit);
    EXPECT_EQ(NeedlePolygon(valueFirst), NeedlePolygon(minimumFirst));
}

TEST_F(MeterRenderTest, FormFileIsLoadedWithTheLoadingRules)
{
    // Value is only stored while loading; Loaded brings it to the maximum and evaluates no
    // lamp, although the value lies above ThresholdHigh.
    WriteFile("gauge.txt", "object Gauge: TMeter\n"
                           "  Left = 40\n  Top = 30\n  Width = 200\n  Height = 150\n"
                           "  ThresholdHigh = 50\n  MeterMinValue = 0\n  MeterMaxValue = 100\n"
                           "  MeterLayout = mlCirc180\n  Value = 500\nend\n");
    const auto loaded = Trace({"--form", "gauge.txt"});
    EXPECT_THAT(loaded, Contains("Rectangle 0 0 200 150"));
    const auto written = Trace({"--form", "gauge.txt", "--set", "Value=0", "--set", "Value=100"});
    EXPECT_NE(NeedlePolygon(loaded), "");
    EXPECT_EQ(NeedlePolygon(loaded), NeedlePolygon(written));
    EXPECT_EQ(HighLampBrush(loaded, "Rectangle 172 16 182 26"), LampUnlit);
    EXPECT_EQ(HighLampBrush(written, "Rectangle 172 16 182 26"), LampLit);
}

}  // namespace torvane
