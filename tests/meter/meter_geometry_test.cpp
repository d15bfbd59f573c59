// The dial geometry of the meter: when it is recomputed and what it gives the
// demonstration meter in each layout.
#include <gtest/gtest.h>

#include <charconv>
#include <string>

#include "demo_meter.h"
#include "meter_case_names.h"
#include "meter_probe.h"
#include "tests/case_name.h"

namespace torvane {

namespace {

// Gives the shortest text that reads back as the same double, so the radius comparison below is
// exact and a failure shows readable digits.
std::string Shortest(double d)
{
    char buffer[32];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, d);
    return std::string(buffer, result.ptr);
}

TEST(MeterGeometry, ANewMeterIsMeasuredWithoutItsRims)
{
    // The numbers are those of a 297 x 209 control with rims of 0: 209 - 16 = 193 and 209 - 8 =
    // 201. The meter's default rims count only from the next recomputation on.
    TMeter m(nullptr);
    EXPECT_EQ(m.ScaleSpan(), 90);
    EXPECT_EQ(m.ScaleRadius(), 193);
    EXPECT_EQ(m.DialCenterX(), 148);
    EXPECT_EQ(m.DialCenterY(), 201);
}

// The radius is the expected double as its shortest decimal text, to be compared through Shortest.
struct LayoutCase {
    TMeterLayout layout;
    int span;
    const char* radius;
    int centerX, centerY;
};

void PrintTo(const LayoutCase& c, std::ostream* os) { *os << LayoutName(c.layout); }

class DemoMeterLayouts : public ::testing::TestWithParam<LayoutCase> {};

TEST_P(DemoMeterLayouts, RecomputeOnTheLayoutWriteAndRepaintOnce)
{
    const LayoutCase& c = GetParam();
    auto meter = MakeDemoMeter();
    // The demonstration meter starts in mlCirc300, and writing the layout it already has does
    // nothing. That row must therefore leave the layout first, or its write would neither
    // recompute nor repaint.
    if (meter->MeterLayout() == c.layout)
        meter->SetMeterLayout(mlCirc90);
    // Attached after the preparatory write, so that only the write under test is counted.
    TMeterProbe probe(*meter);
    meter->SetMeterLayout(c.layout);
    EXPECT_EQ(meter->ScaleSpan(), c.span);
    EXPECT_EQ(Shortest(meter->ScaleRadius()), c.radius);
    EXPECT_EQ(meter->DialCenterX(), c.centerX);
    EXPECT_EQ(meter->DialCenterY(), c.centerY);
    EXPECT_EQ(probe.Paints(), 1);
    meter->SetMeterLayout(c.layout);
    EXPECT_EQ(probe.Paints(), 1) << "the same layout does nothing";
}

INSTANTIATE_TEST_SUITE_P(Table, DemoMeterLayouts,
                         ::testing::Values(LayoutCase{mlCirc90, 90, "183", 152, 199},
                                           LayoutCase{mlCirc120, 120, "155.30715", 152, 199},
                                           LayoutCase{mlCirc180, 180, "134", 152, 199},
                                           LayoutCase{mlCirc270, 270, "107.19934391658369", 152, 123},
                                           LayoutCase{mlCirc300, 300, "98.07073954983923", 152, 114},
                                           LayoutCase{mlCirc360, 360, "91.5", 152, 108}),
                         [](const auto& info) { return LayoutName(info.param.layout); });

TEST(MeterGeometry, TheDefaultSizeWithItsRimsTiesToEven)
{
    TMeter m(nullptr);
    // The layout write recomputes, and now the default rims count: (209 - 8 - 10 - 16) / 2 = 87.5.
    // The centre is 8 + 8 + 87.5 = 103.5, rounded to 104.
    m.SetMeterLayout(mlCirc360);
    EXPECT_EQ(m.ScaleRadius(), 87.5);
    EXPECT_EQ(m.DialCenterY(), 104);
}

TEST(MeterGeometry, ARimWriteRepaintsWithTheOldGeometry)
{
    auto meter = MakeDemoMeter();
    // Taken as a copy, since the meter's own geometry changes later in the test.
    const TDialGeometry before = meter->Geometry();
    TMeterProbe probe(*meter);
    meter->SetRimTop(30);
    meter->SetRimBottom(30);
    meter->SetRimSide(30);
    EXPECT_EQ(probe.Paints(), 3);
    EXPECT_EQ(meter->ScaleRadius(), before.ScaleRadius);
    EXPECT_EQ(meter->DialCenterY(), before.DialCenterY);
    // The bounds are unchanged, yet this call brings the new rims into the geometry: the radius
    // drops from 183 / 1.866 to (217 - 30 - 30 - 16) / 1.866, about 75.6. Code that writes rims
    // must follow with such a call if the dial is to fit them.
    meter->SetBounds(meter->Left(), meter->Top(), meter->Width(), meter->Height());
    EXPECT_NE(meter->ScaleRadius(), before.ScaleRadius) << "every SetBounds recomputes, changed or not";
    EXPECT_EQ(probe.Paints(), 3) << "SetBounds does not repaint by itself";
}

TEST(MeterGeometry, EachOfTheFourBoundsGoesThroughSetBounds)
{
    auto meter = MakeDemoMeter();
    // On its own this leaves the geometry stale; the write to Left after it makes the rim count,
    // although moving the control sideways does not affect the dial's size.
    meter->SetRimTop(0);
    meter->SetLeft(0);
    EXPECT_EQ(meter->DialCenterY(), 110) << "Round(0 + 8 + 191 / 1.866)";
    meter->SetWidth(100);
    EXPECT_EQ(meter->DialCenterX(), 50);
    meter->SetHeight(20);
    // The height left for the dial is 20 - 10 - 0 - 16 = -6, so the radius is negative and is not
    // raised to zero.
    EXPECT_LE(meter->ScaleRadius(), 0);
}

TEST(MeterGeometry, AControlTooSmallForItsRimsDrawsNothing)
{
    auto meter = MakeDemoMeter();
    // Leaves 30 - 8 - 10 - 16 = -4 for the dial. Events do not depend on drawing: 100 is above the
    // high threshold of 50, so OnOverFlow still fires while the rendering hook stays silent.
    meter->SetHeight(30);
    int rendered = 0;
    meter->OnMeterRendered = [&](TObject*, TCanvas&) { ++rendered; };
    TMeterProbe probe(*meter);
    meter->SetValue(100);
    EXPECT_EQ(probe.Log, std::vector<std::string>{"OnOverFlow"});
    EXPECT_EQ(rendered, 0);
}

TEST(MeterGeometry, PaintHandsTheHookAnOffScreenCanvasOfTheControlsSize)
{
    auto meter = MakeDemoMeter();
    // Kept only to compare addresses after Paint; it is not dereferenced once the hook has
    // returned.
    TCanvas* hookCanvas = nullptr;
    meter->OnMeterRendered = [&](TObject* sender, TCanvas& canvas) {
        EXPECT_EQ(sender, meter.get());
        hookCanvas = &canvas;
        // A failing ASSERT returns from the lambda only, which is enough to keep the two lines
        // below from using a null surface.
        ASSERT_NE(canvas.Surface(), nullptr);
        EXPECT_EQ(canvas.Surface()->Width(), 305);
        EXPECT_EQ(canvas.Surface()->Height(), 217);
    };
    std::vector<std::string> lines;
    // Each line arrives as a view and is copied into a string, so the list does not depend on the
    // recorder's buffer.
    meter->Canvas().SetRecorder([&](std::string_view line) { lines.emplace_back(line); });
    meter->Paint();
    EXPECT_NE(hookCanvas, nullptr);
    EXPECT_NE(hookCanvas, &meter->Canvas());
    // The control's own canvas sees one draw of the finished picture and none of the single
    // drawing steps.
    EXPECT_EQ(lines, std::vector<std::string>{"Draw 0 0 305x217"});
}

struct AngleCase {
    double value;
    long double angle;
};

void PrintTo(const AngleCase& c, std::ostream* os) { *os << "value " << c.value; }

class DemoMeterAngles : public ::testing::TestWithParam<AngleCase> {};

TEST_P(DemoMeterAngles, FollowTheThreeHundredDegreeScale)
{
    auto meter = MakeDemoMeter();
    // The meter supplies its own range and span. The value 50 lies 170 / 240 along the scale, so
    // the angle is 240 - 212.5 = 27.5.
    EXPECT_EQ(meter->ValueToAngle(GetParam().value), GetParam().angle);
}

INSTANTIATE_TEST_SUITE_P(Table, DemoMeterAngles,
                         ::testing::Values(AngleCase{0, 90}, AngleCase{-20, 115}, AngleCase{50, 27.5L},
                                           AngleCase{-120, 240}, AngleCase{120, -60}),
                         [](const auto& info) { return "Value" + case_name::OfNumber(info.param.value); });

TEST(MeterGeometry, ALogarithmicScalePutsTheGeometricMeanAtTheTop)
{
    TMeter m(nullptr);
    m.SetMeterMaxValue(100);
    m.SetMeterMinValue(1);
    m.SetLogarithmic(true);
    // Stops the test if the flag did not hold, because a linear scale would put 10 at 9 / 99.
    ASSERT_TRUE(m.Logarithmic());
    EXPECT_NEAR(static_cast<double>(m.ValueToPos(10)), 0.5, 1e-15);
    // Zero has no logarithm, so its position is linear, (0 - 1) / 99, and lies before the scale's
    // start.
    EXPECT_EQ(static_cast<double>(m.ValueToPos(0)), static_cast<double>(-1.0L / 99));
}

}  // namespace

}  // namespace torvane
