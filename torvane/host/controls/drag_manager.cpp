/*
 * Runs a drag as a state machine held in FSource and FActive: no source means idle, a source
 * without FActive is pending, and both together are an active drag. PointerMoved turns a pending
 * drag into an active one through Start; while it is active, MoveTo tracks the target and keeps
 * its answer in FAccept. ButtonReleased and Cancel end an active drag in Finish, but merely forget
 * a pending source.
 */
#include "torvane/host/controls/drag_manager.h"

#include <cstdlib>
#include <exception>

namespace torvane {

TDragManager::TDragManager() = default;

TDragManager::~TDragManager()
{
    if (DragHandler() == this)
        SetDragHandler(nullptr);
}

void TDragManager::BeginDrag(TControl& source, bool immediate, int threshold)
{
    if (FActive)
        return;
    FSource = &source;
    FTarget = nullptr;
    // The distance counts from the last position that PointerMoved or ButtonReleased reported,
    // because BeginDrag gets none itself.
    FStart = FPointer;
    // Zero is kept as given: the next PointerMoved then starts the drag even if the position is
    // unchanged.
    FThreshold = threshold < 0 ? DefaultThreshold : threshold;
    if (immediate)
        Start();
}

bool TDragManager::IsDragging(const TControl& control) const { return FActive && FSource == &control; }

void TDragManager::PointerMoved(TPoint pos)
{
    FPointer = pos;
    // Each axis is tested alone: with a threshold of 5, a move by (4, 4) stays pending and one by
    // (5, 0) starts.
    if (Pending() && (std::abs(pos.X - FStart.X) >= FThreshold || std::abs(pos.Y - FStart.Y) >= FThreshold))
        Start();
    else if (FActive)
        MoveTo(pos);
}

void TDragManager::ButtonReleased(TPoint pos)
{
    FPointer = pos;
    if (!FActive) {
        FSource = nullptr;
        return;
    }
    // Asks once more at the release point, so that FAccept and FTarget belong to that point and
    // not to the last move.
    MoveTo(pos);
    Finish(FAccept ? FTarget : nullptr, pos);
}

void TDragManager::Cancel()
{
    if (!FActive) {
        FSource = nullptr;
        return;
    }
    if (FTarget) {
        bool accept = false;
        const TPoint o = FTarget->SurfaceOrigin();
        FTarget->DragOver(FSource, SaturatedSub(FPointer.X, o.X), SaturatedSub(FPointer.Y, o.Y), dsDragLeave, accept);
    }
    Finish(nullptr, FPointer);
}

void TDragManager::Start()
{
    // Set before DoStartDrag, so that IsDragging already answers true for the source while its
    // handler runs.
    FActive = true;
    TDragObject* dragObject = nullptr;
    FSource->DoStartDrag(dragObject);
    MoveTo(FPointer);
}

// The control under the pointer is asked whether it takes the source; a control that the
// pointer left is told so first.
void TDragManager::MoveTo(TPoint pos)
{
    auto* root = dynamic_cast<TWinControl*>(&FSource->TopLevel());
    TControl* target = root ? &FindControlAt(*root, pos) : nullptr;
    TDragState state = dsDragMove;
    if (target != FTarget) {
        if (FTarget) {
            bool ignored = false;
            const TPoint o = FTarget->SurfaceOrigin();
            FTarget->DragOver(FSource, SaturatedSub(pos.X, o.X), SaturatedSub(pos.Y, o.Y), dsDragLeave, ignored);
        }
        FTarget = target;
        state = dsDragEnter;
    }
    // Cleared before each question, so an earlier yes does not carry over to this position.
    FAccept = false;
    if (FTarget) {
        const TPoint o = FTarget->SurfaceOrigin();
        FTarget->DragOver(FSource, SaturatedSub(pos.X, o.X), SaturatedSub(pos.Y, o.Y), state, FAccept);
    }
    SetCursor(FAccept ? FSource->DragCursor() : crNoDrop);
}

// The drag is over before any handler runs, so that an exception from OnDragDrop leaves
// no drag behind; OnEndDrag runs even then.
void TDragManager::Finish(TControl* target, TPoint pos)
{
    TControl* source = FSource;
    FSource = nullptr;
    FTarget = nullptr;
    FActive = false;
    FAccept = false;
    SetCursor(crDefault);
    TPoint local{};
    if (target) {
        const TPoint o = target->SurfaceOrigin();
        local = {SaturatedSub(pos.X, o.X), SaturatedSub(pos.Y, o.Y)};
    }
    std::exception_ptr error;
    if (target) {
        try {
            target->DragDrop(source, local.X, local.Y);
        } catch (...) {
            error = std::current_exception();
        }
    }
    source->DoEndDrag(target, local.X, local.Y);
    if (error)
        std::rethrow_exception(error);
}

void TDragManager::SetCursor(TCursor cursor)
{
    if (cursor == FCursor)
        return;
    FCursor = cursor;
    if (OnCursorChange)
        OnCursorChange(cursor);
}

TControl& FindControlAt(TWinControl& container, TPoint pos)
{
    TControl* child = container.ControlAtPos(pos);
    if (!child)
        return container;
    // Positions are relative to the container searched: (50, 40) over a child at (30, 10) becomes
    // (20, 30) inside it.
    if (auto* inner = dynamic_cast<TWinControl*>(child))
        return FindControlAt(*inner, {SaturatedSub(pos.X, child->Left()), SaturatedSub(pos.Y, child->Top())});
    return *child;
}

}  // namespace torvane
