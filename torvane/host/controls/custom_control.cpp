/*
 * Adds a canvas, a colour and keyboard focus to a container. The focus is kept by the form, so
 * SetFocus and Focused look the form up through the parent chain on each call. Canvas aims the one
 * canvas object afresh each time, since position, parent or surface may have changed.
 */
#include "torvane/host/controls/custom_control.h"

#include "torvane/host/controls/forms.h"

namespace torvane {

TCustomControl::TCustomControl(TComponent* owner) : TWinControl(owner), FCanvas(std::make_unique<TCanvas>()) {}

TCustomControl::~TCustomControl()
{
    // Must happen here: the form is found through the parent chain, which ~TControl later cuts.
    if (TForm* form = GetParentForm(*this))
        form->ControlDestroyed(*this);
}

TCanvas& TCustomControl::Canvas()
{
    AttachControlCanvas(*FCanvas, *this);
    return *FCanvas;
}

void TCustomControl::SetColor(TColor value)
{
    if (value == FColor)
        return;
    FColor = value;
    Invalidate();
}

bool TCustomControl::CanFocus()
{
    if (!GetParentForm(*this))
        return false;
    // A hidden container blocks the focus, but the top-level parent's own visibility is ignored.
    for (TControl* c = this; c; c = c->Parent())
        if (!c->Visible() && c->Parent())
            return false;
    return Enabled();
}

bool TCustomControl::Focused()
{
    TForm* form = GetParentForm(*this);
    return form && form->ActiveControl() == this;
}

void TCustomControl::SetFocus()
{
    if (TForm* form = GetParentForm(*this))
        form->SetActiveControl(this);
}

void TCustomControl::KeyDown(std::uint16_t& key, TShiftState shift)
{
    if (OnKeyDown)
        OnKeyDown(this, key, shift);
}

void TCustomControl::DoEnter()
{
    Invalidate();
    if (OnEnter)
        OnEnter(this);
}

void TCustomControl::DoExit()
{
    Invalidate();
    if (OnExit)
        OnExit(this);
}

void AttachControlCanvas(TCanvas& canvas, TControl& control)
{
    TWinControl* holder = dynamic_cast<TWinControl*>(&control);
    if (!holder || !holder->Parent())
        holder = control.Parent();
    TBitmap* surface = holder ? holder->Surface() : nullptr;
    if (!surface) {
        canvas.SetSurface(nullptr);
        return;
    }
    const TPoint origin = control.SurfaceOrigin();
    TRect clip{origin.X, origin.Y, SaturatedAdd(origin.X, control.Width()), SaturatedAdd(origin.Y, control.Height())};
    // Cuts the clip by each container below the top level. A 40x20 control at (90, 10) in a
    // 100x100 panel at (10, 10) has origin (100, 20); its right edge is cut from 140 to 110, which
    // becomes (0, 0, 10, 20) relative to the control.
    for (const TControl* c = control.Parent(); c && c->Parent(); c = c->Parent()) {
        const TPoint o = c->SurfaceOrigin();
        clip = IntersectRect(clip, {o.X, o.Y, SaturatedAdd(o.X, c->Width()), SaturatedAdd(o.Y, c->Height())});
    }
    clip = {SaturatedSub(clip.Left, origin.X), SaturatedSub(clip.Top, origin.Y), SaturatedSub(clip.Right, origin.X),
            SaturatedSub(clip.Bottom, origin.Y)};
    canvas.SetSurface(surface, origin, clip);
}

TForm* GetParentForm(TControl& control) { return dynamic_cast<TForm*>(&control.TopLevel()); }

}  // namespace torvane
