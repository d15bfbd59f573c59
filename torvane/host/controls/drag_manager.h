#pragma once
#pragma GCC visibility push(default)
#include <functional>

#include "torvane/host/controls/controls.h"

namespace torvane {

// The drag machinery of a window. A left press on a control with DragMode dmAutomatic
// (or a call of BeginDrag) makes it the pending source; once the pointer has moved
// Threshold pixels in x or y with the button held, the drag starts (OnStartDrag). While
// dragging, the control under the pointer is asked through DragOver (enter, move, leave)
// whether it accepts the source, and the pointer shape says so; releasing the button
// over an accepting control calls its DragDrop with the pointer in its client
// coordinates, and the source's OnEndDrag follows in every case (target nullptr when
// nothing took the drop).
//
// The mouse router feeds it the pointer in the client coordinates of the top-level
// container (the source's top level), and routes no ordinary mouse messages while a
// drag is under way.
class TDragManager : public TDragHandler {
public:
    // Pixels the pointer must move before a pending drag starts.
    static constexpr int DefaultThreshold = 5;

    // Machinery with no drag under way.
    TDragManager();
    ~TDragManager() override;
    TDragManager(const TDragManager&) = delete;
    TDragManager& operator=(const TDragManager&) = delete;

    // Makes `source` the pending drag source, or starts dragging it at once.
    void BeginDrag(TControl& source, bool immediate, int threshold) override;
    // `control` is the source of an active drag.
    bool IsDragging(const TControl& control) const override;

    // A source is waiting for the pointer to move far enough.
    bool Pending() const { return FSource && !FActive; }
    // A drag is under way.
    bool Active() const { return FActive; }
    // The control being dragged (or waiting to be), or nullptr.
    TControl* Source() const { return FSource; }
    // The control under the pointer during a drag, or nullptr.
    TControl* Target() const { return FTarget; }
    // The Target takes a drop.
    bool Accepted() const { return FAccept; }

    // The pointer moved to `pos` (top-level client coordinates): starts a pending drag
    // once far enough, moves an active one.
    void PointerMoved(TPoint pos);
    // The left button went up at `pos`: drops an active drag, forgets a pending one.
    void ButtonReleased(TPoint pos);
    // Ends an active drag without a drop (Escape, a lost window).
    void Cancel();

    // The pointer shape the drag asks for (crDefault when it ends); the backend shows it.
    std::function<void(TCursor)> OnCursorChange;

private:
    void Start();
    void MoveTo(TPoint pos);
    void Finish(TControl* target, TPoint pos);
    void SetCursor(TCursor cursor);

    TControl* FSource = nullptr;
    TControl* FTarget = nullptr;
    bool FActive = false;
    bool FAccept = false;
    TPoint FStart;
    TPoint FPointer;
    int FThreshold = DefaultThreshold;
    TCursor FCursor = crDefault;
};

// The innermost visible, enabled control at `pos` of the container's client area (the
// container itself when no child is there).
TControl& FindControlAt(TWinControl& container, TPoint pos);

}  // namespace torvane

#pragma GCC visibility pop
