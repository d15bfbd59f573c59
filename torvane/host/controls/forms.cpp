/*
 * Implements the top-level window: its surface bitmap, its focus and its popup. Changes of colour,
 * theme, size or scale only invalidate; UpdateSurface later draws what is due and puts the popup
 * on top. The surface is kept at the client size times the scale, so SetBounds and SetScale both
 * recompute it. Show picks the first focus, and SetActiveControl moves it.
 */
#include "torvane/host/controls/forms.h"

#include <algorithm>
#include <vector>

#include "torvane/host/graphics/device_scale.h"

namespace torvane {

TForm::TForm(TComponent* owner) : TWinControl(owner)
{
    SetVisible(false);
    FCanvas.SetSurface(&FSurface);
}

TForm::~TForm() = default;

void TForm::SetColor(TColor value)
{
    if (value == FColor)
        return;
    FColor = value;
    Invalidate();
}

void TForm::SetTheme(const std::string& name, const TSystemColors& systemColors)
{
    FTheme = name;
    // The name is stored even when the colours are equal; only a changed table costs a repaint.
    if (systemColors == SystemColors())
        return;
    FSurface.SetSystemColors(systemColors);
    Invalidate();
}

void TForm::SetBounds(int left, int top, int width, int height)
{
    // The base class goes first, because the surface is sized from the resulting Width and Height.
    // A negative size counts as 0, and at scale 1.5 a width of 200 needs 300 device pixels.
    TWinControl::SetBounds(left, top, width, height);
    const int deviceWidth = DeviceLength(std::max(Width(), 0), Scale());
    const int deviceHeight = DeviceLength(std::max(Height(), 0), Scale());
    // A mere move keeps the device size, so the surface is neither resized nor repainted.
    if (FSurface.Width() != deviceWidth || FSurface.Height() != deviceHeight) {
        FSurface.SetSize(deviceWidth, deviceHeight);
        Invalidate();
    }
}

void TForm::SetAntialiased(bool value)
{
    if (value == Antialiased())
        return;
    FSurface.SetAntialiased(value);
    Invalidate();
}

void TForm::SetScale(double scale)
{
    if (scale == Scale())
        return;
    const int deviceWidth = DeviceLength(std::max(Width(), 0), scale);
    const int deviceHeight = DeviceLength(std::max(Height(), 0), scale);
    if (!IsDeviceScale(scale))
        FSurface.SetScale(scale);                 // throws, naming the value
    FSurface.SetSize(deviceWidth, deviceHeight);  // may throw; the scale stays as it was then
    FSurface.SetScale(scale);
    Invalidate();
}

void TForm::PaintWindow()
{
    FCanvas.Brush().SetColor(FColor);
    FCanvas.FillRect(ClientRect());
}

void TForm::UpdateSurface()
{
    Update();
    if (FPopup)
        FPopup->PaintPopup(FCanvas);
}

void TForm::Show()
{
    SetVisible(true);
    // FShown is not reset by Close, so showing the form again neither raises OnShow nor picks a
    // new focus.
    if (!FShown) {
        FShown = true;
        if (OnShow)
            OnShow(this);
        // A focus that OnShow has set is respected.
        if (!FActiveControl)
            FocusFirstControl();
    }
    Invalidate();
}

void TForm::Close()
{
    // The handler runs while the form is still visible and its popup still set.
    if (OnClose)
        OnClose(this);
    SetPopup(nullptr);
    SetVisible(false);
}

void TForm::DoCreate()
{
    if (OnCreate)
        OnCreate(this);
}

namespace {
void CollectFocusable(TWinControl& container, std::vector<TCustomControl*>& out)
{
    for (TControl* c : container.Controls()) {
        if (auto* custom = dynamic_cast<TCustomControl*>(c); custom && custom->TabStop() && custom->CanFocus())
            out.push_back(custom);
        // Controls inside a hidden container are left out, whatever they answer themselves.
        if (auto* inner = dynamic_cast<TWinControl*>(c); inner && c->Visible())
            CollectFocusable(*inner, out);
    }
}
}  // namespace

void TForm::FocusFirstControl()
{
    std::vector<TCustomControl*> candidates;
    CollectFocusable(*this, candidates);
    TCustomControl* first = nullptr;
    for (TCustomControl* c : candidates)
        if (!first || c->TabOrder() < first->TabOrder())
            first = c;
    if (first)
        SetActiveControl(first);
}

void TForm::SetActiveControl(TCustomControl* control)
{
    if (control == FActiveControl)
        return;
    TCustomControl* old = FActiveControl;
    // Changed before the handlers run, so DoExit of the old control already sees the new focus.
    FActiveControl = control;
    if (old)
        old->DoExit();
    if (control)
        control->DoEnter();
}

void TForm::KeyDown(std::uint16_t key, TShiftState shift)
{
    if (FActiveControl)
        FActiveControl->KeyDown(key, shift);
}

void TForm::SetPopup(TPopupOwner* popup)
{
    if (popup == FPopup)
        return;
    FPopup = popup;
    Invalidate();
}

void TForm::ControlDestroyed(TCustomControl& control)
{
    // No DoExit here: the control is being destroyed, so the pointer is just dropped.
    if (FActiveControl == &control)
        FActiveControl = nullptr;
}

TColor ParentColorOf(const TControl& control)
{
    // Looks at the direct parent only. Without a parent both casts give nullptr and the default
    // colour is returned.
    const TWinControl* parent = control.Parent();
    if (const auto* form = dynamic_cast<const TForm*>(parent))
        return form->Color();
    if (const auto* custom = dynamic_cast<const TCustomControl*>(parent))
        return custom->Color();
    return clBtnFace;
}

}  // namespace torvane
