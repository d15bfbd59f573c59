/*
 * Checks the behaviour controls share: bounds, inherited fonts, mouse messages turned into events,
 * drag callbacks, and the links between parent and child. Most tests build controls on the stack
 * without an owner, call them directly, and compare what event handlers or small spies recorded.
 * No window or message loop takes part; messages are built by hand and given to Perform. The drag
 * handler is the one piece of state set outside a test's own objects, so the test that installs it
 * also removes it.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "torvane/host/controls/controls.h"

namespace torvane {

namespace {

// Records the arguments of each SetBounds call and then passes them to the base class, so a test
// can check both the call and the resulting bounds.
class TBoundsSpy : public TGraphicControl {
public:
    using TGraphicControl::TGraphicControl;
    void SetBounds(int l, int t, int w, int h) override
    {
        Calls.push_back({l, t, w, h});
        TGraphicControl::SetBounds(l, t, w, h);
    }
    std::vector<std::vector<int>> Calls;
};

struct TSetterCase {
    const char* Name;
    std::function<void(TControl&)> Write;
    // Left, top, width and height after the write, in the order SetBounds takes them.
    std::vector<int> Expected;
};

void PrintTo(const TSetterCase& c, std::ostream* os) { *os << c.Name; }

class SetterGoesThroughSetBounds : public ::testing::TestWithParam<TSetterCase> {};

TEST_P(SetterGoesThroughSetBounds, WithTheOtherThreeUnchanged)
{
    TBoundsSpy spy(nullptr);
    spy.SetBounds(1, 2, 3, 4);
    // Drops the call made by the setup above, so the count of one below belongs to the setter
    // alone.
    spy.Calls.clear();
    GetParam().Write(spy);
    ASSERT_EQ(spy.Calls.size(), 1u);
    EXPECT_EQ(spy.Calls[0], GetParam().Expected);
    // The recorded call shows the route taken; reading the properties back shows that the values
    // were stored as well.
    EXPECT_EQ((std::vector<int>{spy.Left(), spy.Top(), spy.Width(), spy.Height()}), GetParam().Expected);
}

INSTANTIATE_TEST_SUITE_P(
    Setters, SetterGoesThroughSetBounds,
    ::testing::Values(TSetterCase{"Left", [](TControl& c) { c.SetLeft(10); }, {10, 2, 3, 4}},
                      TSetterCase{"Top", [](TControl& c) { c.SetTop(20); }, {1, 20, 3, 4}},
                      TSetterCase{"Width", [](TControl& c) { c.SetWidth(297); }, {1, 2, 297, 4}},
                      TSetterCase{"Height", [](TControl& c) { c.SetHeight(209); }, {1, 2, 3, 209}}),
    [](const auto& info) { return std::string(info.param.Name); });

TEST(Control, ParentFontFollowsTheParentUntilTheFontIsWritten)
{
    TWinControl form(nullptr);
    form.Font().SetHeight(-13);
    TGraphicControl child(nullptr);
    child.SetParent(&form);
    EXPECT_TRUE(child.ParentFont());
    EXPECT_EQ(child.Font().Height(), -13);

    // Changing the parent's font after the child was attached still reaches the child, and the
    // update must not count as a write to the child's own font.
    form.Font().SetColor(clRed);
    EXPECT_EQ(child.Font().Color(), clRed);
    EXPECT_TRUE(child.ParentFont());

    // Writing through the child's own font object is enough to end the inheritance; SetParentFont
    // is not called.
    child.Font().SetStyle({fsBold});
    EXPECT_FALSE(child.ParentFont());
    form.Font().SetName("Courier");
    // The form's font is renamed only after the child stopped following it, so the child keeps the
    // name it had.
    EXPECT_EQ(child.Font().Name(), "MS Sans Serif");

    // Turning inheritance back on copies the parent's font at once, which also replaces the bold
    // style set above.
    child.SetParentFont(true);
    EXPECT_EQ(child.Font(), form.Font());
}

TEST(Control, NestedContainersPassAFontChangeDown)
{
    TWinControl form(nullptr);
    TWinControl panel(nullptr);
    TGraphicControl child(nullptr);
    panel.SetParent(&form);
    child.SetParent(&panel);
    // Set after both parents are linked, so the height has to travel through the panel to reach
    // the child.
    form.Font().SetHeight(-20);
    EXPECT_EQ(child.Font().Height(), -20);
}

TEST(Control, MouseMoveMessageRaisesOnMouseMoveWithWidenedPositions)
{
    TGraphicControl c(nullptr);
    std::vector<std::string> log;
    c.OnMouseMove = [&](TObject* sender, TShiftState shift, int x, int y) {
        EXPECT_EQ(sender, &c);
        log.push_back(std::to_string(shift.Bits()) + " " + std::to_string(x) + " " + std::to_string(y));
    };
    // Each position is packed into 16 bits and widened with its sign: -3 survives, while 70000
    // becomes 70000 - 65536 = 4464.
    TWMMouseMove m = MakeMouseMessage(WM_MOUSEMOVE, MK_RBUTTON | MK_SHIFT, MakeMousePos(-3, 70000));
    c.Perform(m);
    c.WMMouseMove(m);
    // The shift value 17 is 16 + 1, one bit for the right button and one for the Shift key. The
    // two equal entries come from Perform and from the direct call to the message method.
    EXPECT_EQ(log, (std::vector<std::string>{"17 -3 4464", "17 -3 4464"}));
}

TEST(Control, ReleaseInsideAfterAPressClicks)
{
    TGraphicControl c(nullptr);
    // A click depends on where the button is released, so the control needs a real area: x 6 is
    // inside the 20 pixels, x 30 is not.
    c.SetBounds(0, 0, 20, 20);
    std::vector<std::string> log;
    c.OnMouseDown = [&](TObject*, TMouseButton b, TShiftState, int, int) {
        log.push_back("down " + std::to_string(b));
    };
    c.OnMouseUp = [&](TObject*, TMouseButton b, TShiftState, int, int) { log.push_back("up " + std::to_string(b)); };
    c.OnClick = [&](TObject*) { log.push_back("click"); };
    c.OnDblClick = [&](TObject*) { log.push_back("dblclick"); };
    const auto send = [&](std::uint32_t msg, int x, int y) {
        TWMMouse m = MakeMouseMessage(msg, 0, MakeMousePos(x, y));
        c.Perform(m);
    };
    send(WM_LBUTTONDOWN, 5, 5);
    send(WM_LBUTTONUP, 6, 6);
    send(WM_LBUTTONDOWN, 5, 5);
    send(WM_LBUTTONUP, 30, 6);  // released outside: no click
    send(WM_RBUTTONDOWN, 5, 5);
    send(WM_RBUTTONUP, 5, 5);  // only the left button clicks
    send(WM_LBUTTONDBLCLK, 5, 5);
    // A double-click message raises OnDblClick before OnMouseDown and adds no click of its own.
    EXPECT_EQ(log, (std::vector<std::string>{"down 0", "up 0", "click", "down 0", "up 0", "down 1", "up 1", "dblclick",
                                             "down 0"}));
}

// Stands in for the drag manager: it notes what a control asks for and never runs a drag.
class TDragSpy : public TDragHandler {
public:
    void BeginDrag(TControl& source, bool immediate, int threshold) override
    {
        Started.push_back(source.Name() + (immediate ? " immediate " : " deferred ") + std::to_string(threshold));
    }
    bool IsDragging(const TControl&) const override { return !Started.empty(); }
    std::vector<std::string> Started;
};

TEST(Control, AutomaticDragModeStartsADragInsteadOfAPress)
{
    TDragSpy spy;
    SetDragHandler(&spy);
    TGraphicControl c(nullptr);
    c.SetName("Label1");
    c.SetDragMode(dmAutomatic);
    bool pressed = false;
    c.OnMouseDown = [&](TObject*, TMouseButton, TShiftState, int, int) { pressed = true; };
    TWMMouse m = MakeMouseMessage(WM_LBUTTONDOWN, MK_LBUTTON, MakeMousePos(1, 1));
    c.Perform(m);
    // The handler is a plain pointer to a local object, so it must be cleared before spy goes out
    // of scope.
    SetDragHandler(nullptr);
    // In automatic mode the control asks for a deferred start and passes -1 as the threshold. The
    // press goes to the drag, so OnMouseDown stays silent.
    EXPECT_EQ(spy.Started, (std::vector<std::string>{"Label1 deferred -1"}));
    EXPECT_FALSE(pressed);
}

TEST(Control, DragOverAcceptStartsTrueOnlyWithAHandler)
{
    TGraphicControl target(nullptr);
    TGraphicControl source(nullptr);
    // Starts as true so that the false read below must have been written by DragOver.
    bool accept = true;
    target.DragOver(&source, 1, 2, dsDragMove, accept);
    EXPECT_FALSE(accept) << "no handler: not accepted";

    bool seen = false;
    target.OnDragOver = [&](TObject*, TObject* src, int x, int y, TDragState state, bool& a) {
        seen = a;
        EXPECT_EQ(src, &source);
        EXPECT_EQ(x, 1);
        EXPECT_EQ(y, 2);
        EXPECT_EQ(state, dsDragEnter);
    };
    // Starts as false, so the true seen by the handler can only be the preset made by DragOver.
    // The handler leaves it alone, which counts as accepting.
    accept = false;
    target.DragOver(&source, 1, 2, dsDragEnter, accept);
    EXPECT_TRUE(seen) << "preset True for the handler";
    EXPECT_TRUE(accept);

    target.OnDragOver = [](TObject*, TObject*, int, int, TDragState, bool& a) { a = false; };
    target.DragOver(&source, 1, 2, dsDragMove, accept);
    EXPECT_FALSE(accept) << "the handler may refuse";
}

TEST(Control, DragDropRaisesOnDragDropWithTheSource)
{
    TGraphicControl target(nullptr);
    TGraphicControl source(nullptr);
    target.DragDrop(&source, 3, 4);  // unassigned: nothing
    TObject* got = nullptr;
    target.OnDragDrop = [&](TObject*, TObject* src, int, int) { got = src; };
    target.DragDrop(&source, 3, 4);
    EXPECT_EQ(got, &source);
}

TEST(WinControl, ControlAtPosFindsTheTopmostVisibleEnabledChild)
{
    TWinControl form(nullptr);
    TGraphicControl a(nullptr), b(nullptr);
    a.SetBounds(0, 0, 50, 50);
    // The two areas share x and y 40 to 49. b is given its parent second, which puts it on top
    // there.
    b.SetBounds(40, 40, 20, 20);
    a.SetParent(&form);
    b.SetParent(&form);
    EXPECT_EQ(form.ControlAtPos({45, 45}), &b);
    EXPECT_EQ(form.ControlAtPos({10, 10}), &a);
    EXPECT_EQ(form.ControlAtPos({50, 10}), nullptr) << "right edge is outside";
    b.SetEnabled(false);
    // A disabled control is skipped, and the search goes on to the one beneath it. Passing true as
    // the second argument lets disabled controls be found, but hidden ones are still passed over.
    EXPECT_EQ(form.ControlAtPos({45, 45}), &a);
    EXPECT_EQ(form.ControlAtPos({45, 45}, true), &b);
    b.SetVisible(false);
    EXPECT_EQ(form.ControlAtPos({45, 45}, true), &a);
}

TEST(WinControl, DestroyedChildLeavesItsParentAndADestroyedParentItsChildren)
{
    // Declared outside the form's block so that it outlives its parent. A parent does not own its
    // children: it clears their Parent link when destroyed and leaves the objects alone.
    TGraphicControl survivor(nullptr);
    {
        TWinControl form(nullptr);
        {
            TGraphicControl gone(nullptr);
            gone.SetParent(&form);
            survivor.SetParent(&form);
            EXPECT_EQ(form.ControlCount(), 2);
        }
        EXPECT_EQ(form.Controls(), (std::vector<TControl*>{&survivor}));
    }
    EXPECT_EQ(survivor.Parent(), nullptr);
}

}  // namespace

}  // namespace torvane
