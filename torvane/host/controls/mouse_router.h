#pragma once
#pragma GCC visibility push(default)
#include <cstdint>

#include "torvane/host/controls/drag_manager.h"
#include "torvane/host/controls/forms.h"

namespace torvane {

// Delivers the mouse messages of a form's window to its controls. A message goes to the
// innermost control under the pointer; from the press of a button until every button is
// up again it goes to the control that was pressed (the capture), wherever the pointer
// is. Positions arrive in the form's client coordinates and reach the control in its own.
// An open popup (a drop-down list) takes every message first; a drag under way takes
// the moves and the release of the left button, and nothing else is delivered meanwhile.
class TMouseRouter {
public:
    // Routes the mouse messages of `form`'s window, with `drag` as its drag machinery.
    TMouseRouter(TForm& form, TDragManager& drag) : FForm(form), FDrag(drag) {}

    // msg is one of the WM_ mouse messages; keys are the MK_ flags after the event (the
    // button of a press included, the button of a release left out).
    void Dispatch(std::uint32_t msg, std::uint32_t keys, TPoint pos);

    // The control that gets every message until all buttons are up, or nullptr.
    TControl* Capture() const { return FCapture; }
    // Forgets the capture (the control went away, the window lost the mouse).
    void ReleaseCapture() { FCapture = nullptr; }

private:
    void Deliver(TControl& control, std::uint32_t msg, std::uint32_t keys, TPoint pos);

    TForm& FForm;
    TDragManager& FDrag;
    TControl* FCapture = nullptr;
};

// `msg` is a button press (WM_LBUTTONDOWN, WM_RBUTTONDOWN, WM_MBUTTONDOWN, or a double click).
bool IsButtonDown(std::uint32_t msg);
// `msg` is a button release.
bool IsButtonUp(std::uint32_t msg);

}  // namespace torvane

#pragma GCC visibility pop
