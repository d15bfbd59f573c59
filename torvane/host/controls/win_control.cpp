/*
 * Keeps a container's child controls in a list of non-owning pointers whose order serves both
 * painting and hit testing. Painting runs from first to last and hit testing from last to first,
 * so where children overlap the one painted last is found first. Invalidate passes up to the
 * control without a parent, which only sets a flag that its Update later acts on.
 */
#include "torvane/host/controls/controls.h"

#include <algorithm>

namespace torvane {

TWinControl::TWinControl(TComponent* owner) : TControl(owner) {}

// The children are owned elsewhere (by the form, in general); they only lose their parent.
TWinControl::~TWinControl()
{
    for (TControl* c : FControls)
        c->FParent = nullptr;
    FControls.clear();
}

void TWinControl::InsertControl(TControl& control) { FControls.push_back(&control); }

void TWinControl::RemoveControl(TControl& control) { std::erase(FControls, &control); }

TBitmap* TWinControl::Surface() { return Parent() ? Parent()->Surface() : nullptr; }

TControl* TWinControl::ControlAtPos(TPoint pos, bool allowDisabled) const
{
    for (auto it = FControls.rbegin(); it != FControls.rend(); ++it) {
        TControl* c = *it;
        if (c->Visible() && (allowDisabled || c->Enabled()) && c->BoundsRect().Contains(pos))
            return c;
    }
    return nullptr;
}

void TWinControl::PaintControls()
{
    // A child's Paint may change the list (a handler that hides or reparents), so walk a copy.
    const std::vector<TControl*> children = FControls;
    for (TControl* c : children) {
        if (!c->Visible())
            continue;
        // A visible child that is neither a graphic control nor a container is skipped.
        if (auto* graphic = dynamic_cast<TGraphicControl*>(c))
            graphic->Paint();
        else if (auto* container = dynamic_cast<TWinControl*>(c))
            container->PaintAll();
    }
}

void TWinControl::PaintAll()
{
    PaintWindow();
    PaintControls();
}

void TWinControl::Invalidate()
{
    if (Parent())
        Parent()->Invalidate();
    else
        FInvalidated = true;
}

void TWinControl::Update()
{
    if (!FInvalidated)
        return;
    // Cleared before painting, so an Invalidate raised while painting sets it again and is served
    // by the next Update.
    FInvalidated = false;
    if (Surface())
        PaintAll();
}

void TWinControl::FontChanged()
{
    for (TControl* c : FControls)
        if (c->ParentFont())
            c->CopyParentFont();
    TControl::FontChanged();
}

}  // namespace torvane
