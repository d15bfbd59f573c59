// The five handlers of the main form, called through the events they are bound to.
#include <cstdint>

#include "form1_fixture.h"
#include "torvane/host/controls/messages.h"
#include "torvane/host/controls/shift_state.h"

namespace torvane {

namespace {

// A label's number and the flags it must leave. With the thresholds at -20 and 50, 100 raises the
// high flag and -66 the low one. The low flag is expected although LimWatchLowOn is False in the
// stored form: it follows the value, not that switch.
struct DropCase {
    const char* Caption;
    double Value;
    bool HighLamp;
    bool LowFlag;
};

// clang-format off
const DropCase Drops[] = {
    {"100", 100.0, true, false},
    {"45", 45.0, false, false},
    {"30", 30.0, false, false},
    {"0", 0.0, false, false},
    {"-66", -66.0, false, true},
};
// clang-format on

void Drop(TMeter& meter, TObject* source)
{
    ASSERT_TRUE(meter.OnDragDrop);
    meter.OnDragDrop(&meter, source, 150, 100);
}

}  // namespace

TEST_F(Form1Test, DroppingEachLabelSetsItsNumberAndTheLampFlags)
{
    for (const DropCase& c : Drops) {
        // 12 differs from the number on each label and lies between the thresholds, so neither the
        // value nor a flag can be left over from the row before.
        meter->SetValue(12.0);
        TLabel* label = LabelCaptioned(c.Caption);
        ASSERT_NE(label, nullptr) << c.Caption;
        Drop(*meter, label);
        EXPECT_EQ(meter->Value(), c.Value) << c.Caption;
        EXPECT_EQ(meter->LimWatchHighAct(), c.HighLamp) << c.Caption;
        EXPECT_EQ(meter->LimWatchLowAct(), c.LowFlag) << c.Caption;
    }
}

TEST_F(Form1Test, HundredLightsTheHighLampAndFortyFivePutsItOut)
{
    Drop(*meter, form->Label1);
    EXPECT_TRUE(meter->LimWatchHighAct());
    Drop(*meter, form->Label2);
    EXPECT_EQ(meter->Value(), 45.0);
    EXPECT_FALSE(meter->LimWatchHighAct());
}

TEST_F(Form1Test, ACaptionThatIsNoIntegerRaisesTheConversionErrorAndKeepsTheValue)
{
    // This first drop sets 30, so that the value kept after the error can be told from the
    // starting value 0.
    Drop(*meter, form->Label5);
    // The second character is the letter O. A conversion that stopped at the first non-digit would
    // yield 3, where an error is required.
    form->Label5->SetCaption("3O");
    try {
        Drop(*meter, form->Label5);
        FAIL() << "no error";
    } catch (const EConvertError& e) {
        EXPECT_STREQ(e.what(), "'3O' is not a valid integer value");
    }
    EXPECT_EQ(meter->Value(), 30.0);
}

TEST_F(Form1Test, ADropFromAnythingButALabelIsIgnored)
{
    Drop(*meter, form->CBoxLayout);
    Drop(*meter, meter);
    Drop(*meter, nullptr);
    EXPECT_EQ(meter->Value(), 0.0);
}

TEST_F(Form1Test, DragOverAcceptsLabelsAndLeavesAcceptAloneForOtherSources)
{
    ASSERT_TRUE(meter->OnDragOver);
    // Both presets are needed: a label has to turn false into true, and for the list a true has to
    // survive, which shows that the handler does not write false either.
    for (bool preset : {false, true}) {
        bool accept = preset;
        meter->OnDragOver(meter, form->Label3, 1, 2, dsDragMove, accept);
        EXPECT_TRUE(accept);
        accept = preset;
        meter->OnDragOver(meter, form->CBoxLayout, 1, 2, dsDragEnter, accept);
        EXPECT_EQ(accept, preset);
    }
}

// The meter's own mapping turns the pointer into the value; the handler decides.
TEST_F(Form1Test, MovesSetTheValueOnlyWithinTheArcAndWithTheRightButtonHeld)
{
    struct MoveCase {
        const char* What;
        std::uint32_t Keys;
        int X;
        int Y;
        double Value;  // the value after the move, starting from 10
    };
    // The scale spreads -120 to 120 over 300 degrees, 0.8 a degree, with 0 at the top. Points
    // level with the centre (152, 114) are 90 degrees away from it, hence 72 on the right and -72
    // on the left, whatever the distance. The remaining 60 degrees are the gap at the bottom,
    // where (152, 200) lies.
    const MoveCase cases[] = {
        {"right button, left of the centre", MK_RBUTTON, 100, 114, -72.0},
        {"right button, right of the centre", MK_RBUTTON, 200, 114, 72.0},
        {"right and left buttons", MK_RBUTTON | MK_LBUTTON, 100, 114, -72.0},
        {"right button with shift and control", MK_RBUTTON | MK_SHIFT | MK_CONTROL, 200, 114, 72.0},
        {"left button only", MK_LBUTTON, 100, 114, 10.0},
        {"middle button only", MK_MBUTTON, 100, 114, 10.0},
        {"no button", 0, 100, 114, 10.0},
        {"right button in the gap below the centre", MK_RBUTTON, 152, 200, 10.0},
    };
    for (const MoveCase& c : cases) {
        // No position in the table maps to 10, so finding 10 afterwards means that nothing was
        // written.
        meter->SetValue(10.0);
        // Perform hands the message straight to the meter, so the position is relative to the
        // meter and not to the form.
        TWMMouse message = MakeMouseMessage(WM_MOUSEMOVE, c.Keys, MakeMousePos(c.X, c.Y));
        meter->Perform(message);
        EXPECT_EQ(meter->Value(), c.Value) << c.What;
    }
}

TEST_F(Form1Test, TheRightButtonRuleLooksAtTheRangeFlagAndTheRightButtonOnly)
{
    ASSERT_TRUE(meter->OnMouseMoveInMeter);
    meter->OnMouseMoveInMeter(meter, true, TShiftState{ssRight, ssAlt}, 25.5);
    EXPECT_EQ(meter->Value(), 25.5);
    meter->OnMouseMoveInMeter(meter, false, TShiftState{ssRight}, 0.0);
    EXPECT_EQ(meter->Value(), 25.5);
    meter->OnMouseMoveInMeter(meter, true, TShiftState{ssLeft, ssMiddle, ssShift, ssCtrl, ssDouble}, 80.0);
    EXPECT_EQ(meter->Value(), 25.5);
    // A set built from raw bits: in 16 only bit 4 is set, and that alone has to count as the right
    // button.
    meter->OnMouseMoveInMeter(meter, true, TShiftState::FromBits(16), 80.0);
    EXPECT_EQ(meter->Value(), 80.0);
}

TEST_F(Form1Test, AChoiceInTheListSwitchesTheLayoutAndKeepsValueAndLimits)
{
    Drop(*meter, form->Label1);
    ASSERT_TRUE(form->CBoxLayout->OnChange);
    form->CBoxLayout->SetItemIndex(0);
    EXPECT_EQ(meter->MeterLayout(), mlCirc300) << "a write by the program raises no OnChange";
    // Raised by hand to stand for the user's choice, since SetItemIndex alone leaves the layout as
    // it was.
    form->CBoxLayout->OnChange(form->CBoxLayout);
    EXPECT_EQ(meter->MeterLayout(), mlCirc90);
    EXPECT_EQ(meter->ScaleSpan(), 90);
    EXPECT_EQ(meter->Value(), 100.0);
    EXPECT_EQ(meter->ThresholdLow(), -20.0);
    EXPECT_EQ(meter->ThresholdHigh(), 50.0);
    EXPECT_TRUE(meter->LimWatchHighAct());
}

TEST_F(Form1Test, EveryItemOfTheListNamesTheLayoutOfItsOrdinal)
{
    const TMeterLayout layouts[] = {mlCirc90, mlCirc120, mlCirc180, mlCirc270, mlCirc300, mlCirc360};
    const int spans[] = {90, 120, 180, 270, 300, 360};
    for (int i = 0; i < 6; ++i) {
        form->CBoxLayout->SetItemIndex(i);
        form->CBoxLayout->OnChange(form->CBoxLayout);
        EXPECT_EQ(meter->MeterLayout(), layouts[i]);
        EXPECT_EQ(meter->ScaleSpan(), spans[i]);
    }
    // The loop ended on mlCirc360, and an index of -1 must leave that layout in place instead of
    // being used as an ordinal.
    form->CBoxLayout->SetItemIndex(-1);
    form->CBoxLayout->OnChange(form->CBoxLayout);
    EXPECT_EQ(meter->MeterLayout(), mlCirc360) << "no selection is no layout";
}

TEST_F(Form1Test, ShowingTheFormSelectsItemFourWithoutTouchingTheMeter)
{
    // Moves the selection away from 4, so that finding 4 again proves that OnShow set it.
    form->CBoxLayout->SetItemIndex(1);
    int changes = 0;
    form->CBoxLayout->OnChange = [&](TObject*) { ++changes; };
    ASSERT_TRUE(form->OnShow);
    form->OnShow(form);
    EXPECT_EQ(form->CBoxLayout->ItemIndex(), 4);
    EXPECT_EQ(changes, 0);
    EXPECT_EQ(meter->MeterLayout(), mlCirc300);
}

}  // namespace torvane
