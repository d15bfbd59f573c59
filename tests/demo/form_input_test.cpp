// The main form driven through the same mouse routing and drag machinery the window
// uses: positions in the form's client area, as the backend delivers them.
#include <cstdint>

#include "form1_fixture.h"
#include "torvane/host/controls/keys.h"
#include "torvane/host/controls/messages.h"
#include "torvane/host/controls/mouse_router.h"
#include "torvane/host/controls/shift_state.h"

namespace torvane {

namespace {

// Adds mouse routing to the form fixture: tests send raw messages in form coordinates and the
// router picks the control. The router and the drag handler are given the same drag manager, whose
// state and cursor the tests then read.
class Form1InputTest : public Form1Test {
protected:
    void SetUp() override
    {
        // Has to come first: form is null until the base fixture has created it, and the router is
        // built on it.
        Form1Test::SetUp();
        SetDragHandler(&drag);
        router = std::make_unique<TMouseRouter>(*form, drag);
        drag.OnCursorChange = [this](TCursor c) { cursor = c; };
    }

    void Send(std::uint32_t msg, std::uint32_t keys, int x, int y) { router->Dispatch(msg, keys, {x, y}); }
    // A left-button drag from one point to another in small steps, then the release.
    void LeftDrag(TPoint from, TPoint to)
    {
        Send(WM_LBUTTONDOWN, MK_LBUTTON, from.X, from.Y);
        // Multiplying before dividing makes the step at i = 8 land exactly on the target. From
        // Label1's centre (288, 136) to the dial (160, 266) the first step is (272, 152), already
        // far enough to turn the press into a drag.
        for (int i = 1; i <= 8; ++i)
            Send(WM_MOUSEMOVE, MK_LBUTTON, from.X + (to.X - from.X) * i / 8, from.Y + (to.Y - from.Y) * i / 8);
        // The key mask is 0 because it names the buttons still held after the release.
        Send(WM_LBUTTONUP, 0, to.X, to.Y);
    }
    // Left and Top count from the parent, so the result is in form coordinates for controls placed
    // directly on the form, as these are.
    static TPoint CentreOf(const TControl& c) { return {c.Left() + c.Width() / 2, c.Top() + c.Height() / 2}; }
    // The meter's dial centre in form coordinates.
    TPoint Dial() const { return {meter->Left() + meter->DialCenterX(), meter->Top() + meter->DialCenterY()}; }

    // Declared before the router built on it: members are destroyed in reverse order, so the
    // manager outlives the router.
    TDragManager drag;
    std::unique_ptr<TMouseRouter> router;
    TCursor cursor = crDefault;
};

}  // namespace

TEST_F(Form1InputTest, DraggingALabelOntoTheDialSetsItsNumber)
{
    LeftDrag(CentreOf(*form->Label1), Dial());
    EXPECT_EQ(meter->Value(), 100.0);
    EXPECT_TRUE(meter->LimWatchHighAct());
    // Off the centre but still on the meter: the value comes from the label and not from the place
    // of the drop.
    LeftDrag(CentreOf(*form->Label2), {Dial().X - 60, Dial().Y + 40});
    EXPECT_EQ(meter->Value(), 45.0);
    EXPECT_FALSE(meter->LimWatchHighAct());
    EXPECT_FALSE(drag.Active());
    EXPECT_EQ(cursor, crDefault);
}

TEST_F(Form1InputTest, TheCursorShowsWhetherADropWouldBeTaken)
{
    const TPoint from = CentreOf(*form->Label4);
    Send(WM_LBUTTONDOWN, MK_LBUTTON, from.X, from.Y);
    Send(WM_MOUSEMOVE, MK_LBUTTON, from.X + 2, from.Y);
    EXPECT_FALSE(drag.Active()) << "a move below the threshold is no drag yet";
    // Label4 reaches from y 128 to 144 with its centre at 136, so 142 is far enough for a drag
    // while the pointer is still over the label.
    Send(WM_MOUSEMOVE, MK_LBUTTON, from.X, from.Y + 6);
    ASSERT_TRUE(drag.Active());
    EXPECT_EQ(cursor, crNoDrop) << "over the label itself";
    Send(WM_MOUSEMOVE, MK_LBUTTON, Dial().X, Dial().Y);
    EXPECT_EQ(cursor, crDrag);
    EXPECT_EQ(drag.Target(), meter);
    Send(WM_MOUSEMOVE, MK_LBUTTON, 20, 50);
    EXPECT_EQ(cursor, crNoDrop) << "over the description";
    Send(WM_LBUTTONUP, 0, 20, 50);
    EXPECT_EQ(meter->Value(), 0.0) << "a drop anywhere else does nothing";
    EXPECT_EQ(cursor, crDefault);
}

TEST_F(Form1InputTest, AClickOnALabelWithoutMovingIsNoDrop)
{
    const TPoint at = CentreOf(*form->Label1);
    Send(WM_LBUTTONDOWN, MK_LBUTTON, at.X, at.Y);
    Send(WM_LBUTTONUP, 0, at.X, at.Y);
    // Had the click left a press pending, this move onto the dial could turn it into a drag.
    Send(WM_MOUSEMOVE, 0, Dial().X, Dial().Y);
    EXPECT_FALSE(drag.Pending());
    EXPECT_EQ(meter->Value(), 0.0);
}

TEST_F(Form1InputTest, ADropErrorLeavesNoDragBehind)
{
    form->Label3->SetCaption("zero");
    // The error comes out of the last message, the release, whose drop calls the handler. The drag
    // and the mouse capture must be undone on that path too, which the second drag below confirms.
    EXPECT_THROW(LeftDrag(CentreOf(*form->Label3), Dial()), EConvertError);
    EXPECT_FALSE(drag.Active());
    EXPECT_EQ(router->Capture(), nullptr);
    LeftDrag(CentreOf(*form->Label5), Dial());
    EXPECT_EQ(meter->Value(), 30.0);
}

TEST_F(Form1InputTest, RightButtonDragMovesTheNeedleAndKeepsTheMeterWhenLeavingIt)
{
    const TPoint d = Dial();
    Send(WM_RBUTTONDOWN, MK_RBUTTON, d.X - 40, d.Y);
    Send(WM_MOUSEMOVE, MK_RBUTTON, d.X - 52, d.Y);
    EXPECT_EQ(meter->Value(), -72.0);
    // Outside the meter, left of it and level with the centre: still the meter's message.
    Send(WM_MOUSEMOVE, MK_RBUTTON, 2, d.Y);
    // The meter begins at x 8, so a move at x 2 reaches it only because the press captured the
    // mouse.
    EXPECT_EQ(router->Capture(), meter);
    EXPECT_EQ(meter->Value(), -72.0);
    Send(WM_MOUSEMOVE, MK_RBUTTON, d.X + 30, d.Y);
    EXPECT_EQ(meter->Value(), 72.0);
    // Into the gap at the bottom: the needle stays; back into the arc: it moves again.
    Send(WM_MOUSEMOVE, MK_RBUTTON, d.X, d.Y + 60);
    EXPECT_EQ(meter->Value(), 72.0);
    Send(WM_MOUSEMOVE, MK_RBUTTON, d.X, d.Y - 60);
    EXPECT_EQ(meter->Value(), 0.0);
    Send(WM_RBUTTONUP, 0, d.X, d.Y - 60);
    EXPECT_EQ(router->Capture(), nullptr);
}

TEST_F(Form1InputTest, ALeftButtonDragOverTheDialChangesNothing)
{
    const TPoint d = Dial();
    Send(WM_LBUTTONDOWN, MK_LBUTTON, d.X - 40, d.Y);
    Send(WM_MOUSEMOVE, MK_LBUTTON, d.X + 40, d.Y);
    Send(WM_MOUSEMOVE, MK_LBUTTON, d.X, d.Y - 40);
    Send(WM_LBUTTONUP, 0, d.X, d.Y - 40);
    EXPECT_EQ(meter->Value(), 0.0);
}

TEST_F(Form1InputTest, ChoosingALayoutWithTheMouse)
{
    TComboBox& list = *form->CBoxLayout;
    const TPoint box = CentreOf(list);
    Send(WM_LBUTTONDOWN, MK_LBUTTON, box.X, box.Y);
    Send(WM_LBUTTONUP, 0, box.X, box.Y);
    ASSERT_TRUE(list.DroppedDown());
    EXPECT_EQ(form->Popup(), &list);
    const TRect r = list.ListRect();
    // The box ends at y 400 and the client area at 408, so the list, 98 pixels high, takes the
    // space from 278 to 376.
    EXPECT_EQ(r.Bottom, list.Top()) << "no room below: the list opens above the box";
    EXPECT_EQ(r.Height(), 6 * 16 + 2);
    // One pixel of border and half of a 16 pixel row: 278 + 1 + 8 = 287, the middle of the first
    // item.
    const int firstItemY = r.Top + 1 + 8;
    Send(WM_MOUSEMOVE, 0, box.X, firstItemY);
    Send(WM_LBUTTONDOWN, MK_LBUTTON, box.X, firstItemY);
    Send(WM_LBUTTONUP, 0, box.X, firstItemY);
    EXPECT_FALSE(list.DroppedDown());
    EXPECT_EQ(list.ItemIndex(), 0);
    EXPECT_EQ(meter->MeterLayout(), mlCirc90);
    EXPECT_EQ(form->Popup(), nullptr);
}

TEST_F(Form1InputTest, AClickOutsideTheOpenListOnlyClosesIt)
{
    TComboBox& list = *form->CBoxLayout;
    const TPoint box = CentreOf(list);
    Send(WM_LBUTTONDOWN, MK_LBUTTON, box.X, box.Y);
    Send(WM_LBUTTONUP, 0, box.X, box.Y);
    ASSERT_TRUE(list.DroppedDown());
    // With the list closed, the same press, move and release would be a drag that sets 100.
    const TPoint label = CentreOf(*form->Label1);
    Send(WM_LBUTTONDOWN, MK_LBUTTON, label.X, label.Y);
    Send(WM_MOUSEMOVE, MK_LBUTTON, Dial().X, Dial().Y);
    Send(WM_LBUTTONUP, 0, Dial().X, Dial().Y);
    EXPECT_FALSE(list.DroppedDown());
    EXPECT_EQ(list.ItemIndex(), 4);
    EXPECT_EQ(meter->MeterLayout(), mlCirc300);
    EXPECT_EQ(meter->Value(), 0.0) << "the press that closed the list started no drag";
}

TEST_F(Form1InputTest, ChoosingALayoutWithTheKeyboard)
{
    TComboBox& list = *form->CBoxLayout;
    ASSERT_EQ(form->ActiveControl(), &list);
    // A key and the state expected after it. The rows form one sequence that starts at item 4,
    // each going on from where the last ended, so a row cannot be moved or removed alone. Down on
    // the last item and Up on the first change nothing.
    struct KeyCase {
        std::uint16_t Key;
        TShiftState Shift;
        int Index;
        bool Dropped;
    };
    // clang-format off
    const KeyCase keys[] = {
        {VK_UP, {}, 3, false},      {VK_DOWN, {}, 4, false},     {VK_END, {}, 5, false},
        {VK_DOWN, {}, 5, false},    {VK_HOME, {}, 0, false},     {VK_UP, {}, 0, false},
        {VK_DOWN, {ssAlt}, 0, true}, {VK_DOWN, {}, 1, true},     {VK_RETURN, {}, 1, false},
        {VK_F4, {}, 1, true},       {VK_ESCAPE, {}, 1, false},   {VK_RIGHT, {}, 2, false},
    };
    // clang-format on
    const TMeterLayout layouts[] = {mlCirc90, mlCirc120, mlCirc180, mlCirc270, mlCirc300, mlCirc360};
    for (const KeyCase& k : keys) {
        form->KeyDown(k.Key, k.Shift);
        EXPECT_EQ(list.ItemIndex(), k.Index) << "key " << k.Key;
        EXPECT_EQ(list.DroppedDown(), k.Dropped) << "key " << k.Key;
        // The layout follows at once, even while the list is open: Down in the open list already
        // gives mlCirc120, before Return closes it.
        EXPECT_EQ(meter->MeterLayout(), layouts[k.Index]) << "key " << k.Key;
    }
}

}  // namespace torvane
