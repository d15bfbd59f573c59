#pragma once
#pragma GCC visibility push(default)
#include <cstdint>
#include <functional>
#include <memory>

#include "host/controls/controls.h"

class TForm;

using TKeyEvent = std::function<void(TObject* Sender, std::uint16_t& Key, TShiftState Shift)>;

// A container control that draws itself with a canvas on the form's surface and can
// take the keyboard focus (a list, an edit box). The form gives the focus to the
// focusable control of the lowest TabOrder when it is shown; a click focuses as well.
class TCustomControl : public TWinControl {
public:
    explicit TCustomControl(TComponent* owner);
    ~TCustomControl() override;

    std::string ClassName() const override { return "TCustomControl"; }

    // Draws on the top-level surface with (0, 0) at the control's top-left, clipped to
    // the control; draws nothing without a surface.
    TCanvas& Canvas();
    virtual void Paint() {}
    void PaintWindow() override { Paint(); }

    TColor Color() const { return FColor; }
    void SetColor(TColor value);

    int TabOrder() const { return FTabOrder; }
    void SetTabOrder(int value) { FTabOrder = value; }
    bool TabStop() const { return FTabStop; }
    void SetTabStop(bool value) { FTabStop = value; }

    // Visible, enabled and on a form.
    bool CanFocus();
    bool Focused();
    void SetFocus();

    // A key pressed while the control has the focus; the default raises OnKeyDown.
    // Setting key to 0 marks it as handled.
    virtual void KeyDown(std::uint16_t& key, TShiftState shift);
    // The focus arrived or left; the defaults repaint and raise OnEnter / OnExit.
    virtual void DoEnter();
    virtual void DoExit();

    TKeyEvent OnKeyDown;
    TNotifyEvent OnEnter;
    TNotifyEvent OnExit;

private:
    std::unique_ptr<TCanvas> FCanvas;
    TColor FColor = clWindow;
    int FTabOrder = -1;
    bool FTabStop = true;
};

// Points `canvas` at the top-level surface under `control`, with the control's top-left
// as (0, 0) and the clip of the control cut by its containers.
void AttachControlCanvas(TCanvas& canvas, TControl& control);

// The form that holds the control (the control itself when it is one), or nullptr.
TForm* GetParentForm(TControl& control);

#pragma GCC visibility pop
