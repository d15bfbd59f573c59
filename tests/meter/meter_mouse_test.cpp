// Mouse moves over the meter: OnMouseMove first, then OnMouseMoveInMeter with the scale
// value in the pointer's direction and the shift state of the message's key flags.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "demo_meter.h"
#include "torvane/host/controls/messages.h"
#include "torvane/host/controls/shift_state.h"

namespace torvane {

namespace {

struct Report {
    bool withinRange = false;
    TShiftState shift;
    // No row of the move table expects -1, so an event that never fired cannot pass for a reported
    // value.
    double value = -1;
};

// Sends one mouse-move message and returns what OnMouseMoveInMeter reported; `order`
// gets one entry per event in the order they fired.
Report Move(TMeter& meter, int x, int y, std::uint32_t keys, std::vector<std::string>* order = nullptr)
{
    // The handlers below write into this local and stay on the meter after the return. Each call
    // therefore installs new ones before it sends its message, and a test should not send further
    // mouse messages past this helper.
    Report report;
    meter.OnMouseMove = [&](TObject*, TShiftState, int, int) {
        if (order)
            order->emplace_back("OnMouseMove");
    };
    meter.OnMouseMoveInMeter = [&](TObject* sender, bool withinRange, TShiftState shift, double value) {
        EXPECT_EQ(sender, &meter);
        if (order)
            order->emplace_back("OnMouseMoveInMeter");
        report = {withinRange, shift, value};
    };
    TWMMouse message = MakeMouseMessage(WM_MOUSEMOVE, keys, MakeMousePos(x, y));
    // Perform runs the handlers before it returns, so the report is complete on the next line.
    meter.Perform(message);
    return report;
}

struct MoveCase {
    const char* name;
    TMeterLayout layout;
    int x, y;
    bool withinRange;
    double value;
};

void PrintTo(const MoveCase& c, std::ostream* os) { *os << c.name; }

class DemoMeterMouse : public ::testing::TestWithParam<MoveCase> {};

// The value follows from the angle at the dial centre, not from the distance. In mlCirc300 the
// scale reaches 150 degrees to either side of the top, so a pointer level with the centre on the
// right is 90 degrees along: 90 / 150 of 120 gives 72. Straight below lies in the 60 degree gap,
// which reports false and 0. In mlCirc360 there is no gap, and the same direction gives the upper
// end, 120.
TEST_P(DemoMeterMouse, ReportsTheValueInThePointersDirection)
{
    const MoveCase& c = GetParam();
    auto meter = MakeDemoMeter();
    meter->SetMeterLayout(c.layout);
    // Kept to show that the reported value is information for the handler and is not written to
    // the meter.
    const double valueBefore = meter->Value();
    const Report r = Move(*meter, c.x, c.y, 0);
    EXPECT_EQ(r.withinRange, c.withinRange);
    EXPECT_EQ(r.value, c.value);
    EXPECT_EQ(meter->Value(), valueBefore) << "the meter does not move its own needle";
}

// Dial centre (152, 114) in mlCirc300, (152, 199) in mlCirc180, (152, 108) in mlCirc360.
// clang-format off
INSTANTIATE_TEST_SUITE_P(
    Table, DemoMeterMouse,
    ::testing::Values(MoveCase{"Above", mlCirc300, 152, 50, true, 0}, MoveCase{"OnTheCentre", mlCirc300, 152, 114, true, 0},
                      MoveCase{"LevelLeft", mlCirc300, 100, 114, true, -72},
                      MoveCase{"LevelRight", mlCirc300, 200, 114, true, 72},
                      MoveCase{"BelowInTheGap", mlCirc300, 152, 200, false, 0},
                      MoveCase{"HalfCircleLeftEnd", mlCirc180, 20, 199, true, -120},
                      MoveCase{"HalfCircleRightEnd", mlCirc180, 290, 199, true, 120},
                      MoveCase{"FullCircleStraightBelow", mlCirc360, 152, 200, true, 120}),
    [](const auto& info) { return std::string(info.param.name); });
// clang-format on

TEST(MeterMouse, OnMouseMoveFiresBeforeOnMouseMoveInMeter)
{
    auto meter = MakeDemoMeter();
    std::vector<std::string> order;
    // Both moves append to the same vector, so the expectation covers the order within a move and
    // across the two, without and with a button held.
    Move(*meter, 152, 200, 0, &order);
    Move(*meter, 152, 50, MK_RBUTTON, &order);
    EXPECT_EQ(order,
              (std::vector<std::string>{"OnMouseMove", "OnMouseMoveInMeter", "OnMouseMove", "OnMouseMoveInMeter"}));
}

// OnMouseMoveInMeter stays unset here, so the meter has to cope with an empty handler and still
// deliver the ordinary event.
TEST(MeterMouse, WithoutAHandlerOnlyOnMouseMoveFires)
{
    auto meter = MakeDemoMeter();
    int moves = 0;
    meter->OnMouseMove = [&](TObject*, TShiftState, int, int) { ++moves; };
    TWMMouse message = MakeMouseMessage(WM_MOUSEMOVE, 0, MakeMousePos(10, 10));
    meter->Perform(message);
    EXPECT_EQ(moves, 1);
}

struct KeysCase {
    const char* name;
    std::uint32_t keys;
    // Kept apart from the key flags because a mouse message has no flag for Alt; the state has to
    // be asked for separately.
    bool altDown;
    TShiftState shift;
};

void PrintTo(const KeysCase& c, std::ostream* os) { *os << c.name; }

class MeterMouseKeys : public ::testing::TestWithParam<KeysCase> {};

TEST_P(MeterMouseKeys, BecomeTheShiftState)
{
    auto meter = MakeDemoMeter();
    const bool altDown = GetParam().altDown;
    // Replaces the query for the whole process, so the outcome does not depend on the real
    // keyboard. It is put back right after the move, or later tests would see this row's Alt
    // state.
    SetAltKeyQuery([altDown] { return altDown; });
    const Report r = Move(*meter, 152, 50, GetParam().keys);
    SetAltKeyQuery(nullptr);
    EXPECT_EQ(r.shift, GetParam().shift);
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(
    Table, MeterMouseKeys,
    ::testing::Values(KeysCase{"NoKey", 0, false, {}}, KeysCase{"Right", MK_RBUTTON, false, {ssRight}},
                      KeysCase{"RightAndLeft", MK_RBUTTON | MK_LBUTTON, false, {ssLeft, ssRight}},
                      KeysCase{
                          "ShiftControlMiddle", MK_SHIFT | MK_CONTROL | MK_MBUTTON, false, {ssShift, ssCtrl, ssMiddle}},
                      KeysCase{"AltAndLeft", MK_LBUTTON, true, {ssAlt, ssLeft}}),
    [](const auto& info) { return std::string(info.param.name); });
// clang-format on

TEST(MeterMouse, ARightButtonIsBitSixteen)
{
    auto meter = MakeDemoMeter();
    // 16 is 1 shifted left by 4, so this fixes the place of ssRight in the set. Reordering the
    // enumeration would change the number that callers of Bits() see.
    EXPECT_EQ(Move(*meter, 152, 50, MK_RBUTTON).shift.Bits(), 16u);
}

TEST(MeterMouse, ALogarithmicScaleGivesTheGeometricMeanAtTheTop)
{
    auto meter = MakeDemoMeter();
    // Both bounds must be positive before the logarithmic scale is switched on, as it is refused
    // otherwise. The top of the dial is halfway along the scale, which for 1 to 100 is the square
    // root of 1 * 100, so 10. The tolerance allows for rounding in the logarithms.
    meter->SetMeterMinValue(1);
    meter->SetMeterMaxValue(100);
    meter->SetLogarithmic(true);
    EXPECT_NEAR(Move(*meter, 152, 50, 0).value, 10, 1e-12);
}

// Only a description can set Logarithmic with a bound at 0; the mapping is then linear.
TEST(MeterMouse, ALogarithmicScaleWithANonPositiveBoundMapsLinearly)
{
    TMeter meter(nullptr);
    // The loading state makes the meter accept Logarithmic while the minimum is still 0; an
    // ordinary write would be turned down. It has to be set before the next line.
    meter.SetComponentState(meter.ComponentState() + TComponentState{csLoading});
    meter.SetLogarithmic(true);
    meter.SetMeterMaxValue(100);
    meter.Loaded();
    meter.SetMeterLayout(mlCirc300);
    // A point straight above the centre lies halfway along the scale. Linear mapping of 0 to 100
    // gives exactly 50 there, whereas a logarithm of the lower bound 0 would have no finite value.
    const Report r = Move(meter, meter.DialCenterX(), 10, 0);
    EXPECT_TRUE(r.withinRange);
    EXPECT_EQ(r.value, 50);
}

}  // namespace

}  // namespace torvane
