#pragma once
#pragma GCC visibility push(default)
#include <cstdint>
#include <functional>
#include <memory>

#include "torvane/host/controls/controls.h"

namespace torvane {

class TForm;

// A key pressed while the control has the focus: the virtual-key code (set to 0: handled) and the shift state.
using TKeyEvent = std::function<void(TObject* Sender, std::uint16_t& Key, TShiftState Shift)>;

// A container control that draws itself with a canvas on the form's surface and can
// take the keyboard focus (a list, an edit box). The form gives the focus to the
// focusable control of the lowest TabOrder when it is shown; a click focuses as well.
class TCustomControl : public TWinControl {
public:
    // A focusable control owned by `owner`.
    explicit TCustomControl(TComponent* owner);
    ~TCustomControl() override;

    std::string ClassName() const override { return "TCustomControl"; }

    // Draws on the top-level surface with (0, 0) at the control's top-left, clipped to
    // the control; draws nothing without a surface.
    TCanvas& Canvas();
    // Draws the control on Canvas; the host calls it for every repaint.
    virtual void Paint() {}
    // Paints the control itself: Paint.
    void PaintWindow() override { Paint(); }

    // Background colour of the control.
    TColor Color() const { return FColor; }
    void SetColor(TColor value);

    // Position in the focus order of the form: the lowest takes the focus first.
    int TabOrder() const { return FTabOrder; }
    void SetTabOrder(int value) { FTabOrder = value; }
    // The control can take the focus.
    bool TabStop() const { return FTabStop; }
    void SetTabStop(bool value) { FTabStop = value; }

    // Visible, enabled and on a form.
    bool CanFocus();
    // The control has the keyboard focus.
    bool Focused();
    // Gives the control the keyboard focus.
    void SetFocus();

    // A key pressed while the control has the focus; the default raises OnKeyDown.
    // Setting key to 0 marks it as handled.
    virtual void KeyDown(std::uint16_t& key, TShiftState shift);
    // The focus arrived: repaints and raises OnEnter.
    virtual void DoEnter();
    // The focus left: repaints and raises OnExit.
    virtual void DoExit();

    // A key pressed while the control has the focus; set Key to 0 to mark it handled.
    TKeyEvent OnKeyDown;
    // The control received the focus.
    TNotifyEvent OnEnter;
    // The control lost the focus.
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

}  // namespace torvane

#pragma GCC visibility pop
