// Rims, anchor sizes and shadow offsets are stored unchecked, so the last stages and the
// needles must draw any int value. Their pixel coordinates are 32-bit sums that wrap
// around, as the dial geometry's are: at the ends of the int range a repaint records
// wrapped coordinates and completes, and the rasteriser clips them.
#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <memory>
#include <string>

#include "demo_meter.h"
#include "paint_capture.h"

namespace torvane {

namespace {

bool Has(const TLines& lines, const std::string& line)
{
    return std::find(lines.begin(), lines.end(), line) != lines.end();
}

// The demonstration meter on a form of its size, so that the wrapped coordinates also
// reach the rasteriser and the final copy. The form is set up before the test changes a
// rim: a rim write keeps the geometry, a later resize would leave no dial to draw.
class PaintIntRange : public ::testing::Test {
protected:
    std::unique_ptr<TMeter> meter = MakeDemoMeter();
    TMeterPicture picture{*meter};
};

TEST_F(PaintIntRange, ASideRimOfIntMinWrapsTheStripsTheBevelAndTheLamp)
{
    meter->SetRimSide(INT_MIN);
    const TLines lines = RecordFromNeedleStage(*meter);
    // Rs - 1 and W - Rs = 305 + 2^31, both wrapped.
    EXPECT_TRUE(Has(lines, "Rectangle 0 0 2147483647 217"));
    EXPECT_TRUE(Has(lines, "Rectangle -2147483343 0 305 217"));
    EXPECT_TRUE(Has(lines, "MoveTo 2147483647 207"));
    EXPECT_TRUE(Has(lines, "LineTo -2147483343 207"));
    // The high lamp's left column W - Rs - 18.
    EXPECT_TRUE(Has(lines, "Rectangle -2147483361 16 -2147483351 26"));
}

TEST_F(PaintIntRange, ALowLampNextToASideRimOfIntMaxWraps)
{
    meter->SetLimWatchLowOn(true);
    meter->SetRimSide(INT_MAX);
    const TLines lines = RecordFromNeedleStage(*meter);
    // W - Rs does not overflow; Rs + 8 and the lamp's columns do.
    EXPECT_TRUE(Has(lines, "Rectangle -2147483342 0 305 217"));
    EXPECT_TRUE(Has(lines, "Rectangle -2147483641 16 -2147483631 26"));
    EXPECT_TRUE(Has(lines, "MoveTo -2147483640 25"));
}

TEST_F(PaintIntRange, TopAndBottomRimsAtTheEndsWrapTheLampRowsAndTheBottomStrip)
{
    meter->SetRimTop(INT_MAX);
    meter->SetRimBottom(INT_MIN);
    const TLines lines = RecordFromNeedleStage(*meter);
    // H - Rb = 217 + 2^31; the lamp rows Rt + 8 to Rt + 18.
    EXPECT_TRUE(Has(lines, "Rectangle 0 -2147483431 305 217"));
    EXPECT_TRUE(Has(lines, "Rectangle 277 -2147483641 287 -2147483631"));
}

struct AnchorCase {
    const char* name;
    TMeterLayout layout;
    int size;
    const char* line;
};

void PrintTo(const AnchorCase& c, std::ostream* os) { *os << c.name; }

class PaintIntRangeAnchor : public PaintIntRange, public ::testing::WithParamInterface<AnchorCase> {};

TEST_P(PaintIntRangeAnchor, TheAnchorBoxWraps)
{
    meter->SetMeterLayout(GetParam().layout);
    meter->SetAnchorSize(GetParam().size);
    EXPECT_TRUE(Has(RecordFromNeedleStage(*meter), GetParam().line)) << GetParam().line;
}

// Full disc on (152, 114); half disc on (152, 199).
INSTANTIATE_TEST_SUITE_P(
    Table, PaintIntRangeAnchor,
    ::testing::Values(AnchorCase{"FullDiscOfLargestSize", mlCirc300, INT_MAX,
                                 "Ellipse -2147483495 -2147483533 -2147483497 -2147483535"},
                      AnchorCase{"FullDiscOfSmallestSize", mlCirc300, INT_MIN,
                                 "Ellipse -2147483496 -2147483534 -2147483496 -2147483534"},
                      AnchorCase{"HalfDiscOfLargestSize", mlCirc180, INT_MAX,
                                 "Pie -2147483495 -2147483448 -2147483497 -2147483450 305 199 0 199"},
                      AnchorCase{"HalfDiscBaseOfLargestSize", mlCirc180, INT_MAX, "MoveTo -2147483498 199"},
                      AnchorCase{"HalfDiscBaseOfSmallestSize", mlCirc180, INT_MIN, "LineTo -2147483496 198"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(PaintIntRange, ShadowOffsetsAtTheEndsWrapTheShadowAndLeaveTheNeedleInPlace)
{
    const TLines plain = RecordFromNeedleStage(*meter);
    const std::string needle = "Polygon 157 39 152 20 147 39 152 40 152 114 152 114 152 40";
    ASSERT_TRUE(Has(plain, needle));

    meter->NeedleLayout().SetShadowDx(INT_MIN);
    meter->NeedleLayout().SetShadowDy(INT_MAX);
    const TLines lines = RecordFromNeedleStage(*meter);
    // x - INT_MIN wraps to x - 2^31; y - INT_MAX does not overflow.
    EXPECT_TRUE(Has(lines, "Polygon -2147483491 -2147483608 -2147483496 -2147483627 -2147483501 -2147483608 "
                           "-2147483496 -2147483607 -2147483496 -2147483533 -2147483496 -2147483533 "
                           "-2147483496 -2147483607"));
    EXPECT_TRUE(Has(lines, needle)) << "adding the offset back restores the needle exactly";
}

}  // namespace

}  // namespace torvane
