#pragma once
#pragma GCC visibility push(default)
#include <cstdint>
#include <string>
#include <string_view>

#include "torvane/host/controls/custom_control.h"
#include "torvane/host/graphics/bitmap.h"

namespace torvane {

// The frame of a form's window.
enum TFormBorderStyle : std::uint8_t { bsNone, bsSingle, bsSizeable, bsDialog, bsToolWindow, bsSizeToolWin };

// Something a control shows over all others while it is open (the list of a drop-down
// box); the form paints it last and hands it every mouse message while it is open.
class TPopupOwner {
public:
    virtual ~TPopupOwner() = default;
    // Draws the open popup on the form's canvas.
    virtual void PaintPopup(TCanvas& formCanvas) = 0;
    // A mouse message with the pointer in the form's client coordinates.
    virtual void PopupMouse(std::uint32_t msg, std::uint32_t keys, TPoint pos) = 0;
};

// A top-level window. The form has no frame of its own in this host: its Width and
// Height are its client size, and Left/Top its position on the screen. It owns the
// surface bitmap of that size that every control draws on and that the backend shows.
class TForm : public TWinControl {
public:
    // A hidden form owned by `owner` (nullptr: owned by the caller).
    explicit TForm(TComponent* owner);
    ~TForm() override;

    std::string ClassName() const override { return "TForm"; }

    // The window's frame: none, fixed, sizeable, dialog or tool window.
    TFormBorderStyle BorderStyle() const { return FBorderStyle; }
    void SetBorderStyle(TFormBorderStyle value) { FBorderStyle = value; }
    // The window's title.
    const std::string& Caption() const { return FCaption; }
    void SetCaption(const std::string& value) { FCaption = value; }
    // Width of the client area (the same as Width in this host).
    int ClientWidth() const { return Width(); }
    void SetClientWidth(int value) { SetWidth(value); }
    // Height of the client area (the same as Height in this host).
    int ClientHeight() const { return Height(); }
    void SetClientHeight(int value) { SetHeight(value); }
    // Background colour of the client area.
    TColor Color() const { return FColor; }
    void SetColor(TColor value);
    // The name of the theme the form's system colours come from ("classic" at first).
    const std::string& Theme() const { return FTheme; }
    // The table the form and its controls resolve system colours (clBtnFace, clWindow,
    // clWindowText...) through; each form has its own.
    const TSystemColors& SystemColors() const { return FSurface.SystemColors(); }
    // Takes a theme's name and system colours; the form repaints once when the table changes.
    void SetTheme(const std::string& name, const TSystemColors& systemColors);
    // The form would scale with the screen's pixels per inch (stored only).
    bool Scaled() const { return FScaled; }
    void SetScaled(bool value) { FScaled = value; }
    // The pixels per inch the form was designed at (stored only).
    int PixelsPerInch() const { return FPixelsPerInch; }
    void SetPixelsPerInch(int value) { FPixelsPerInch = value; }
    // The font height the form was designed with (stored only).
    int TextHeight() const { return FTextHeight; }
    void SetTextHeight(int value) { FTextHeight = value; }
    // The order of OnCreate against the constructor (stored only).
    bool OldCreateOrder() const { return FOldCreateOrder; }
    void SetOldCreateOrder(bool value) { FOldCreateOrder = value; }

    // The text of the form's stored description, compiled into the program; empty for a
    // form without one. Application.CreateForm reads it into the new form.
    virtual std::string_view StoredDescription() const { return {}; }

    TBitmap* Surface() override { return &FSurface; }
    // Also resizes the surface (to the client size times Scale).
    void SetBounds(int left, int top, int width, int height) override;
    // Device pixels per logical pixel of the surface (1 to 4 in quarters): the form and
    // its controls compute in logical pixels and are drawn natively at this scale.
    double Scale() const { return FSurface.Scale(); }
    void SetScale(double scale);
    // The form and the controls drawing on it smooth their edges and text (the surface's
    // Antialiased); a meter has its own switch.
    bool Antialiased() const { return FSurface.Antialiased(); }
    void SetAntialiased(bool value);
    // Fills the client area with Color.
    void PaintWindow() override;
    // Repaints what was invalidated, then the open popup over everything.
    void UpdateSurface();

    // Makes the form visible: the first time OnShow runs and the focus goes to the
    // control of the lowest TabOrder; then the form is repainted.
    void Show();
    // Hides the form; the application ends when its main form closes.
    void Close();
    // The form is shown.
    bool Showing() const { return Visible(); }
    // Raises OnCreate; the application calls it once the description is read.
    void DoCreate();

    // The control that has the keyboard focus, or nullptr.
    TCustomControl* ActiveControl() const { return FActiveControl; }
    // Moves the focus (nullptr: no control); the old control gets DoExit, the new DoEnter.
    void SetActiveControl(TCustomControl* control);
    // A key pressed while the form is active: to the focused control.
    void KeyDown(std::uint16_t key, TShiftState shift);

    // The open popup (a drop-down list), or nullptr.
    TPopupOwner* Popup() const { return FPopup; }
    void SetPopup(TPopupOwner* popup);

    // A control of the form goes away: it must no longer have the focus. (A control that
    // opens a popup closes it itself when it goes.)
    void ControlDestroyed(TCustomControl& control);

    // The form was created and its stored description read.
    TNotifyEvent OnCreate;
    // The form is shown for the first time.
    TNotifyEvent OnShow;
    // The form is being closed, before it hides.
    TNotifyEvent OnClose;

private:
    void FocusFirstControl();

    TBitmap FSurface;
    TCanvas FCanvas;
    TFormBorderStyle FBorderStyle = bsSizeable;
    std::string FCaption;
    TColor FColor = clBtnFace;
    std::string FTheme = "classic";
    bool FScaled = true;
    int FPixelsPerInch = 96;
    int FTextHeight = 13;
    bool FOldCreateOrder = true;
    bool FShown = false;
    TCustomControl* FActiveControl = nullptr;
    TPopupOwner* FPopup = nullptr;
};

// The colour a control with ParentColor shows: its container's Color (a form's or a
// custom control's), clBtnFace when it has none.
TColor ParentColorOf(const TControl& control);

}  // namespace torvane

#pragma GCC visibility pop
