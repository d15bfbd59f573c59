#include <gtest/gtest.h>

#include "host/controls/messages.h"
#include "host/controls/shift_state.h"

namespace {

struct TKeysCase {
    std::uint32_t Keys;
    TShiftState Expected;
};

class KeysToShiftStateTest : public ::testing::TestWithParam<TKeysCase> {};

TEST_P(KeysToShiftStateTest, MapsEachFlag)
{
    SetAltKeyQuery(nullptr);
    EXPECT_EQ(KeysToShiftState(GetParam().Keys), GetParam().Expected);
}

INSTANTIATE_TEST_SUITE_P(
    Flags, KeysToShiftStateTest,
    ::testing::Values(TKeysCase{0, {}}, TKeysCase{MK_SHIFT, {ssShift}}, TKeysCase{MK_CONTROL, {ssCtrl}},
                      TKeysCase{MK_LBUTTON, {ssLeft}}, TKeysCase{MK_RBUTTON, {ssRight}},
                      TKeysCase{MK_MBUTTON, {ssMiddle}},
                      TKeysCase{MK_LBUTTON | MK_RBUTTON | MK_SHIFT, {ssLeft, ssRight, ssShift}},
                      TKeysCase{0x1F, {ssShift, ssCtrl, ssLeft, ssRight, ssMiddle}},
                      TKeysCase{0xFFE0, {}})); // flags of no meaning are ignored

TEST(ShiftState, AltComesFromTheKeyboardAtThatMoment)
{
    bool altDown = true;
    SetAltKeyQuery([&] { return altDown; });
    EXPECT_EQ(KeysToShiftState(MK_RBUTTON), (TShiftState{ssRight, ssAlt}));
    altDown = false;
    EXPECT_EQ(KeysToShiftState(MK_RBUTTON), TShiftState{ssRight});
    SetAltKeyQuery(nullptr);
}

TEST(ShiftState, ElementOrderGivesTheDocumentedBits)
{
    EXPECT_EQ(TShiftState{ssRight}.Bits(), 16u);
    EXPECT_EQ(TShiftState{ssShift}.Bits(), 1u);
    EXPECT_EQ(TShiftState{ssDouble}.Bits(), 64u);
    EXPECT_EQ(TShiftState({ssShift, ssAlt, ssCtrl, ssLeft, ssRight, ssMiddle, ssDouble}).Bits(), 127u);
}

TEST(MouseMessage, PositionsWidenWithTheirSign)
{
    const TWMMouse m = MakeMouseMessage(WM_MOUSEMOVE, MK_RBUTTON, 0xFFF6FFFBu);
    EXPECT_EQ(int{m.XPos}, -5);
    EXPECT_EQ(int{m.YPos}, -10);
    const TWMMouse n = MakeMouseMessage(WM_MOUSEMOVE, 0, MakeMousePos(32767, -32768));
    EXPECT_EQ(int{n.XPos}, 32767);
    EXPECT_EQ(int{n.YPos}, -32768);
}

} // namespace
