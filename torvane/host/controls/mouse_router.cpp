/*
 * Sends each mouse message of a form to one receiver, tried in a fixed order: the active drag, the
 * open popup, the captured control, then the control under the pointer.
 */
#include "torvane/host/controls/mouse_router.h"

#include "torvane/host/controls/messages.h"
#include "torvane/host/controls/shift_state.h"

namespace torvane {

namespace {
constexpr std::uint32_t kButtonKeys = MK_LBUTTON | MK_RBUTTON | MK_MBUTTON;
}  // namespace

bool IsButtonDown(std::uint32_t msg)
{
    return msg == WM_LBUTTONDOWN || msg == WM_RBUTTONDOWN || msg == WM_MBUTTONDOWN || msg == WM_LBUTTONDBLCLK ||
           msg == WM_RBUTTONDBLCLK || msg == WM_MBUTTONDBLCLK;
}

bool IsButtonUp(std::uint32_t msg) { return msg == WM_LBUTTONUP || msg == WM_RBUTTONUP || msg == WM_MBUTTONUP; }

void TMouseRouter::Dispatch(std::uint32_t msg, std::uint32_t keys, TPoint pos)
{
    // Keys leaves out the released button; letting go of the left one while the right is held
    // keeps the capture.
    const bool lastButtonUp = IsButtonUp(msg) && (keys & kButtonKeys) == 0;

    // PointerMoved may turn a pending drag into an active one, hence the second test; a drag still
    // pending lets the message through.
    if (FDrag.Active() || FDrag.Pending()) {
        if (msg == WM_MOUSEMOVE)
            FDrag.PointerMoved(pos);
        if (FDrag.Active()) {
            if (msg == WM_LBUTTONUP) {
                FCapture = nullptr;
                FDrag.ButtonReleased(pos);
            }
            return;
        }
    }

    if (TPopupOwner* popup = FForm.Popup()) {
        if (lastButtonUp)
            FCapture = nullptr;
        popup->PopupMouse(msg, keys, pos);
        return;
    }

    // Taken before the capture is cleared, so the last release still reaches the pressed control.
    TControl* target = FCapture;
    if (!target)
        target = &FindControlAt(FForm, pos);
    if (IsButtonDown(msg) && !FCapture)
        FCapture = target;
    if (lastButtonUp) {
        FCapture = nullptr;
        if (msg == WM_LBUTTONUP)
            FDrag.ButtonReleased(pos);
    }
    if (IsButtonDown(msg))
        FDrag.PointerMoved(pos);
    Deliver(*target, msg, keys, pos);
}

void TMouseRouter::Deliver(TControl& control, std::uint32_t msg, std::uint32_t keys, TPoint pos)
{
    // With the origin at 100, a pointer at 90 becomes -10.
    const TPoint origin = &control == &FForm ? TPoint{} : control.SurfaceOrigin();
    TWMMouse message =
        MakeMouseMessage(msg, keys, MakeMousePos(SaturatedSub(pos.X, origin.X), SaturatedSub(pos.Y, origin.Y)));
    control.Perform(message);
}

}  // namespace torvane
