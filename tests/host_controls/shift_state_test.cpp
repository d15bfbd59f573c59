/*
 * Checks how the key flags of a mouse message become a TShiftState, and how its packed position is
 * split. The buttons, Shift and Ctrl come from the message, while Alt comes from a query installed
 * with SetAltKeyQuery. That query is shared state, so each test that converts flags sets it first.
 */
#include <gtest/gtest.h>

#include "torvane/host/controls/messages.h"
#include "torvane/host/controls/shift_state.h"

namespace torvane {

namespace {

struct TKeysCase {
    const char* Name;
    std::uint32_t Keys;
    TShiftState Expected;
};

void PrintTo(const TKeysCase& c, std::ostream* os) { *os << c.Name; }

// MK_LBUTTON, MK_RBUTTON, MK_SHIFT, MK_CONTROL and MK_MBUTTON are 1, 2, 4, 8 and 16, so 0x1F sets
// all five.
class KeysToShiftStateTest : public ::testing::TestWithParam<TKeysCase> {};

TEST_P(KeysToShiftStateTest, MapsEachFlag)
{
    SetAltKeyQuery(nullptr);
    EXPECT_EQ(KeysToShiftState(GetParam().Keys), GetParam().Expected);
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(
    Flags, KeysToShiftStateTest,
    ::testing::Values(TKeysCase{"NoKey", 0, {}}, TKeysCase{"Shift", MK_SHIFT, {ssShift}},
                      TKeysCase{"Control", MK_CONTROL, {ssCtrl}}, TKeysCase{"LeftButton", MK_LBUTTON, {ssLeft}},
                      TKeysCase{"RightButton", MK_RBUTTON, {ssRight}},
                      TKeysCase{"MiddleButton", MK_MBUTTON, {ssMiddle}},
                      TKeysCase{"LeftRightAndShift", MK_LBUTTON | MK_RBUTTON | MK_SHIFT, {ssLeft, ssRight, ssShift}},
                      TKeysCase{"AllFiveFlags", 0x1F, {ssShift, ssCtrl, ssLeft, ssRight, ssMiddle}},
                      TKeysCase{"FlagsOfNoMeaning", 0xFFE0, {}}), // flags of no meaning are ignored
    [](const auto& info) { return std::string(info.param.Name); });
// clang-format on

TEST(ShiftState, AltComesFromTheKeyboardAtThatMoment)
{
    bool altDown = true;
    // The lambda refers to the local altDown, so it must not stay installed after this test
    // returns.
    SetAltKeyQuery([&] { return altDown; });
    EXPECT_EQ(KeysToShiftState(MK_RBUTTON), (TShiftState{ssRight, ssAlt}));
    altDown = false;
    EXPECT_EQ(KeysToShiftState(MK_RBUTTON), TShiftState{ssRight});
    SetAltKeyQuery(nullptr);
}

TEST(ShiftState, ElementOrderGivesTheDocumentedBits)
{
    // An element's bit is 1 shifted by its position: ssRight is at 4, so 16. Seven elements fill
    // bits 0 to 6, which makes 127.
    EXPECT_EQ(TShiftState{ssRight}.Bits(), 16u);
    EXPECT_EQ(TShiftState{ssShift}.Bits(), 1u);
    EXPECT_EQ(TShiftState{ssDouble}.Bits(), 64u);
    EXPECT_EQ(TShiftState({ssShift, ssAlt, ssCtrl, ssLeft, ssRight, ssMiddle, ssDouble}).Bits(), 127u);
}

TEST(MouseMessage, PositionsWidenWithTheirSign)
{
    // The low word 0xFFFB is 65531 - 65536 = -5, the high word 0xFFF6 is 65526 - 65536 = -10.
    const TWMMouse m = MakeMouseMessage(WM_MOUSEMOVE, MK_RBUTTON, 0xFFF6FFFBu);
    EXPECT_EQ(int{m.XPos}, -5);
    EXPECT_EQ(int{m.YPos}, -10);
    const TWMMouse n = MakeMouseMessage(WM_MOUSEMOVE, 0, MakeMousePos(32767, -32768));
    EXPECT_EQ(int{n.XPos}, 32767);
    EXPECT_EQ(int{n.YPos}, -32768);
}

}  // namespace

}  // namespace torvane
