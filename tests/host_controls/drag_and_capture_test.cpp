// The drag machinery and the mouse capture of a window, driven as the backend drives them:
// mouse messages in the form's client coordinates through the router.
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "torvane/host/controls/drag_manager.h"
#include "torvane/host/controls/forms.h"
#include "torvane/host/controls/messages.h"
#include "torvane/host/controls/mouse_router.h"

namespace torvane {

namespace {

using TLog = std::vector<std::string>;

// Gives "nil" for a null pointer, since dynamic_cast of null yields null, and also for an object
// that is not a component.
std::string NameOf(TObject* object)
{
    auto* component = dynamic_cast<TComponent*>(object);
    return component ? component->Name() : "nil";
}

const char* StateName(TDragState state)
{
    switch (state) {
    case dsDragEnter: return "enter";
    case dsDragLeave: return "leave";
    case dsDragMove: return "move";
    }
    return "?";
}

// A form of 200 x 100 with three controls: Source (10, 10, 40 x 20) drags itself on a
// left press; Target (100, 10, 40 x 40) takes every drop; Refuser (100, 60, 40 x 30)
// takes none. Each logs the drag calls and mouse events it gets, in its own coordinates.
class DragAndCapture : public ::testing::Test {
protected:
    void SetUp() override
    {
        form.SetName("Form");
        form.SetBounds(0, 0, 200, 100);
        source = &Add("Source", 10, 10, 40, 20);
        source->SetDragMode(dmAutomatic);
        // Leaves the drag object reference untouched, so these tests run with whatever the manager
        // uses by default.
        source->OnStartDrag = [this](TObject*, TDragObject*&) { log.push_back("Source start"); };
        source->OnEndDrag = [this](TObject*, TObject* target, int x, int y) {
            log.push_back("Source end " + NameOf(target) + " " + std::to_string(x) + " " + std::to_string(y));
        };
        target = &Add("Target", 100, 10, 40, 40);
        target->OnDragDrop = [this](TObject*, TObject* from, int x, int y) {
            log.push_back("Target drop " + NameOf(from) + " " + std::to_string(x) + " " + std::to_string(y));
        };
        refuser = &Add("Refuser", 100, 60, 40, 30);
        // c is captured by value because the loop variable is gone when the handlers run. Target's
        // handler does not touch accept and so relies on the preset of true; Refuser's clears it.
        for (TControl* c : {target, refuser})
            c->OnDragOver = [this, c](TObject*, TObject*, int x, int y, TDragState state, bool& accept) {
                log.push_back(c->Name() + " " + StateName(state) + " " + std::to_string(x) + " " + std::to_string(y));
                if (c == refuser)
                    accept = false;
            };
        // An automatic drag is requested through the global handler. Without this line a press on
        // Source would not reach the manager that the tests inspect.
        SetDragHandler(&drag);
    }
    // The global pointer must not outlive the drag member it points to, or the next test's
    // controls could call into a destroyed manager.
    void TearDown() override { SetDragHandler(nullptr); }

    // The form is made both owner and parent: the first frees the control, the second lets the
    // router find it under the pointer.
    TControl& Add(const char* name, int left, int top, int width, int height)
    {
        auto& control = CreateComponent<TGraphicControl>(form);
        control.SetName(name);
        control.SetBounds(left, top, width, height);
        control.SetParent(&form);
        return control;
    }
    void Send(std::uint32_t msg, std::uint32_t keys, int x, int y) { router.Dispatch(msg, keys, {x, y}); }
    // Presses the left button on the source and moves far enough to start the drag.
    void StartDragFromSource()
    {
        // Ten pixels to the right is past the default threshold of five, and (30, 20) is still
        // over Source, so neither logging target is entered yet. The log is cleared to drop
        // "Source start". A failed ASSERT here leaves only this helper; the calling test goes on.
        Send(WM_LBUTTONDOWN, MK_LBUTTON, 20, 20);
        Send(WM_MOUSEMOVE, MK_LBUTTON, 30, 20);
        ASSERT_TRUE(drag.Active());
        log.clear();
    }

    TForm form{nullptr};
    TControl* source = nullptr;
    TControl* target = nullptr;
    TControl* refuser = nullptr;
    TDragManager drag;
    // Built from form and drag, so it is declared after both: members are constructed in this
    // order and destroyed in reverse.
    TMouseRouter router{form, drag};
    TLog log;
};

// The first move away from the press, in pixels on each axis, with the default threshold
// of five pixels.
struct ThresholdCase {
    const char* name;
    int dx, dy;
    bool starts;
};

void PrintTo(const ThresholdCase& c, std::ostream* os) { *os << c.name << " (" << c.dx << ", " << c.dy << ")"; }

class DragThreshold : public DragAndCapture, public ::testing::WithParamInterface<ThresholdCase> {};

TEST_P(DragThreshold, StartsTheDragOnlyOnceThePointerHasMovedFarEnoughOnOneAxis)
{
    const ThresholdCase& c = GetParam();
    // The press is in the middle of Source, and a move of up to five pixels stays inside it, so
    // the log can hold nothing but the start.
    Send(WM_LBUTTONDOWN, MK_LBUTTON, 30, 20);
    EXPECT_TRUE(drag.Pending());
    Send(WM_MOUSEMOVE, MK_LBUTTON, 30 + c.dx, 20 + c.dy);
    EXPECT_EQ(drag.Active(), c.starts);
    // Pending and active exclude each other here: the source waits until the threshold is reached
    // and then becomes the running drag.
    EXPECT_EQ(drag.Pending(), !c.starts);
    EXPECT_EQ(log, c.starts ? TLog{"Source start"} : TLog{});
}

// The values sit on both sides of the limit in each direction: four waits, five starts. In the
// last case the pointer travels about 5.7 pixels in a straight line but only four on either axis,
// so it still waits.
INSTANTIATE_TEST_SUITE_P(
    Table, DragThreshold,
    ::testing::Values(ThresholdCase{"RightByFourWaits", 4, 0, false}, ThresholdCase{"RightByFiveStarts", 5, 0, true},
                      ThresholdCase{"LeftByFourWaits", -4, 0, false}, ThresholdCase{"LeftByFiveStarts", -5, 0, true},
                      ThresholdCase{"DownByFourWaits", 0, 4, false}, ThresholdCase{"DownByFiveStarts", 0, 5, true},
                      ThresholdCase{"UpByFourWaits", 0, -4, false}, ThresholdCase{"UpByFiveStarts", 0, -5, true},
                      ThresholdCase{"FourOnBothAxesWaits", 4, -4, false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(DragAndCapture, AThresholdGivenToBeginDragIsTheDistanceThatStarts)
{
    // Calls the manager directly, without the router. This first position is the point from which
    // BeginDrag measures: (21, 20) is one pixel away and waits, (20, 22) is two away on the y axis
    // and starts.
    drag.PointerMoved({20, 20});
    drag.BeginDrag(*source, false, 2);
    drag.PointerMoved({21, 20});
    EXPECT_FALSE(drag.Active());
    drag.PointerMoved({20, 22});
    EXPECT_TRUE(drag.Active());
}

TEST_F(DragAndCapture, EachTargetIsToldWhenThePointerEntersMovesOverAndLeavesIt)
{
    StartDragFromSource();
    // Target's origin is (100, 10), so (110, 20) becomes 10 10. At (115, 70) the pointer has moved
    // on to Refuser, whose origin is (100, 60): Target logs 15 60 and Refuser 15 10. At (180, 70)
    // Refuser is left with 80 10.
    Send(WM_MOUSEMOVE, MK_LBUTTON, 110, 20);
    Send(WM_MOUSEMOVE, MK_LBUTTON, 111, 21);
    Send(WM_MOUSEMOVE, MK_LBUTTON, 115, 70);
    Send(WM_MOUSEMOVE, MK_LBUTTON, 180, 70);
    // The control left is told with the new position in its own coordinates.
    EXPECT_EQ(log, (TLog{"Target enter 10 10", "Target move 11 11", "Target leave 15 60", "Refuser enter 15 10",
                         "Refuser leave 80 10"}));
    EXPECT_EQ(drag.Target(), &form) << "the form itself is under the pointer";
}

TEST_F(DragAndCapture, ReleasingOverATargetThatAcceptsDropsThereAndThenEndsTheDrag)
{
    StartDragFromSource();
    Send(WM_MOUSEMOVE, MK_LBUTTON, 110, 20);
    log.clear();
    // The release comes at a new position, so the target is first told of a move to 12 15. The
    // drop follows, and the source hears of the end last, with the target and the same position.
    Send(WM_LBUTTONUP, 0, 112, 25);
    EXPECT_EQ(log, (TLog{"Target move 12 15", "Target drop Source 12 15", "Source end Target 12 15"}));
    EXPECT_FALSE(drag.Active());
    EXPECT_FALSE(drag.Pending());
    EXPECT_EQ(router.Capture(), nullptr);
}

TEST_F(DragAndCapture, ReleasingWhereNothingAcceptsEndsTheDragWithoutATarget)
{
    StartDragFromSource();
    Send(WM_MOUSEMOVE, MK_LBUTTON, 110, 70);
    log.clear();
    Send(WM_LBUTTONUP, 0, 112, 75);
    // Refuser clears accept on the move that precedes the release, so there is no drop, and the
    // source gets a null target with the position 0 0.
    EXPECT_EQ(log, (TLog{"Refuser move 12 15", "Source end nil 0 0"}));
    EXPECT_FALSE(drag.Active());
}

TEST_F(DragAndCapture, CancelTellsTheTargetThePointerLeftAndEndsTheDragWithoutADrop)
{
    StartDragFromSource();
    Send(WM_MOUSEMOVE, MK_LBUTTON, 110, 20);
    log.clear();
    // Cancel takes no position, so the leave reports the last known one: (110, 20) is 10 10 in
    // Target.
    drag.Cancel();
    EXPECT_EQ(log, (TLog{"Target leave 10 10", "Source end nil 0 0"}));
    EXPECT_FALSE(drag.Active());
    log.clear();
    Send(WM_LBUTTONUP, 0, 110, 20);
    EXPECT_EQ(log, TLog{}) << "the release after a cancel drops nothing";
}

TEST_F(DragAndCapture, CancelForgetsASourceThatHasNotStartedYet)
{
    Send(WM_LBUTTONDOWN, MK_LBUTTON, 20, 20);
    // The press has only made Source pending. The move that follows is 20 pixels, far past the
    // threshold, so no drag can start only because the source was forgotten. OnEndDrag stays
    // silent too, as the drag never began.
    drag.Cancel();
    Send(WM_MOUSEMOVE, MK_LBUTTON, 40, 20);
    EXPECT_FALSE(drag.Active());
    EXPECT_FALSE(drag.Pending());
    EXPECT_EQ(log, TLog{});
}

// Mouse events of Target and Refuser, in their own coordinates.
class MouseCapture : public DragAndCapture {
protected:
    void SetUp() override
    {
        // Must come first: it creates the controls that target and refuser point to.
        DragAndCapture::SetUp();
        // Presses are not logged, so the expected logs hold moves and releases only. Neither
        // control has automatic drag mode, so a press captures the mouse and does not start a
        // drag.
        for (TControl* c : {target, refuser}) {
            c->OnMouseMove = [this, c](TObject*, TShiftState, int x, int y) {
                log.push_back(c->Name() + " move " + std::to_string(x) + " " + std::to_string(y));
            };
            c->OnMouseUp = [this, c](TObject*, TMouseButton button, TShiftState, int x, int y) {
                log.push_back(c->Name() + " up " + std::to_string(button) + " " + std::to_string(x) + " " +
                              std::to_string(y));
            };
        }
    }
};

TEST_F(MouseCapture, StaysWithThePressedControlUntilTheLastButtonIsUp)
{
    // The key flags name the buttons held after the event, so the release of the right button
    // below still carries MK_LBUTTON.
    Send(WM_RBUTTONDOWN, MK_RBUTTON, 110, 20);
    Send(WM_LBUTTONDOWN, MK_RBUTTON | MK_LBUTTON, 110, 20);
    EXPECT_EQ(router.Capture(), target);
    // (110, 70) lies over Refuser, yet the release goes to Target, as 10 60 in its coordinates,
    // because Target was pressed first and holds the capture.
    Send(WM_RBUTTONUP, MK_LBUTTON, 110, 70);
    EXPECT_EQ(router.Capture(), target) << "the left button is still held";
    Send(WM_MOUSEMOVE, MK_LBUTTON, 115, 75);
    Send(WM_LBUTTONUP, 0, 115, 75);
    EXPECT_EQ(router.Capture(), nullptr);
    // With the capture gone, the control under the pointer gets the move again: (116, 76) is 16 16
    // in Refuser.
    Send(WM_MOUSEMOVE, 0, 116, 76);
    EXPECT_EQ(log, (TLog{"Target up 1 10 60", "Target move 15 65", "Target up 0 15 65", "Refuser move 16 16"}));
}

TEST_F(MouseCapture, ReleasingTheOtherButtonFirstKeepsItToo)
{
    Send(WM_LBUTTONDOWN, MK_LBUTTON, 110, 70);
    Send(WM_RBUTTONDOWN, MK_LBUTTON | MK_RBUTTON, 110, 70);
    // The pointer is now over Target and above Refuser, which still gets both releases. Positions
    // outside the capturing control are passed on unclipped, so y is 20 - 60 = -40.
    Send(WM_LBUTTONUP, MK_RBUTTON, 110, 20);
    EXPECT_EQ(router.Capture(), refuser);
    Send(WM_RBUTTONUP, 0, 110, 20);
    EXPECT_EQ(router.Capture(), nullptr);
    EXPECT_EQ(log, (TLog{"Refuser up 0 10 -40", "Refuser up 1 10 -40"}));
}

}  // namespace

}  // namespace torvane
