#pragma once
#pragma GCC visibility push(default)
#include <memory>
#include <string>
#include <vector>

#include "torvane/host/controls/classes.h"
#include "torvane/host/controls/control_types.h"
#include "torvane/host/controls/messages.h"
#include "torvane/host/graphics/canvas.h"
#include "torvane/host/graphics/font.h"
#include "torvane/host/graphics/types.h"

namespace torvane {

class TWinControl;

// A visual component: a rectangle on its parent, a font, visibility, drag settings and
// the mouse and drag events. Positions are relative to the parent's client area.
class TControl : public TComponent {
public:
    // A control owned by `owner` (freed with it); it shows once it has a parent.
    explicit TControl(TComponent* owner);
    ~TControl() override;

    std::string ClassName() const override { return "TControl"; }

    // Position of the left edge in the parent's client area.
    int Left() const { return FLeft; }
    // Position of the top edge in the parent's client area.
    int Top() const { return FTop; }
    // Width in pixels.
    int Width() const { return FWidth; }
    // Height in pixels.
    int Height() const { return FHeight; }
    // Each of the four setters goes through SetBounds with the other three unchanged.
    void SetLeft(int value);
    // Moves the top edge (through SetBounds).
    void SetTop(int value);
    // Resizes the width (through SetBounds).
    void SetWidth(int value);
    // Resizes the height (through SetBounds).
    void SetHeight(int value);
    // Stores the four values and invalidates the parent when anything changed.
    virtual void SetBounds(int left, int top, int width, int height);
    // The control's rectangle in the parent's client area (its far edges held to the int range).
    TRect BoundsRect() const { return {FLeft, FTop, SaturatedAdd(FLeft, FWidth), SaturatedAdd(FTop, FHeight)}; }
    // The control's own area, from (0, 0) to (Width, Height).
    TRect ClientRect() const { return {0, 0, FWidth, FHeight}; }

    // The container the control sits on (nullptr: none, not shown).
    TWinControl* Parent() const { return FParent; }
    // Moves the control to the end of the new parent's controls (nullptr: no parent)
    // and takes the parent's font while ParentFont is set.
    virtual void SetParent(TWinControl* parent);

    // The control's own font. A change of any of its attributes sets ParentFont False.
    TFont& Font() { return FFont; }
    const TFont& Font() const { return FFont; }
    void SetFont(const TFont& font) { FFont.Assign(font); }
    // The control uses its parent's font.
    bool ParentFont() const { return FParentFont; }
    // True copies the parent's font now and whenever the parent's font changes.
    void SetParentFont(bool value);

    // The control is shown and takes the mouse.
    bool Visible() const { return FVisible; }
    void SetVisible(bool value);
    // The control reacts to the mouse and keyboard.
    bool Enabled() const { return FEnabled; }
    void SetEnabled(bool value);

    // The help text of the control (stored, not shown by this host).
    const std::string& Hint() const { return FHint; }
    void SetHint(const std::string& value) { FHint = value; }
    // Whether the hint would be shown for this control.
    bool ShowHint() const { return FShowHint; }
    // Setting ShowHint turns ParentShowHint False.
    void SetShowHint(bool value);
    // ShowHint follows the parent's.
    bool ParentShowHint() const { return FParentShowHint; }
    void SetParentShowHint(bool value) { FParentShowHint = value; }

    // Where the control docks in its parent (stored; this host does not align).
    TAlign Align() const { return FAlign; }
    void SetAlign(TAlign value) { FAlign = value; }
    // dmAutomatic: a left press starts dragging the control; dmManual: BeginDrag does.
    TDragMode DragMode() const { return FDragMode; }
    void SetDragMode(TDragMode value) { FDragMode = value; }
    // Whether a drag drags the control's data or docks it (dkDrag only in this host).
    TDragKind DragKind() const { return FDragKind; }
    void SetDragKind(TDragKind value) { FDragKind = value; }
    // Pointer shape over a target that accepts this control being dragged.
    TCursor DragCursor() const { return FDragCursor; }
    void SetDragCursor(TCursor value) { FDragCursor = value; }
    // Pointer shape over the control.
    TCursor Cursor() const { return FCursor; }
    void SetCursor(TCursor value) { FCursor = value; }

    // Whether the help is found by HelpContext or HelpKeyword (stored only).
    THelpType HelpType() const { return FHelpType; }
    void SetHelpType(THelpType value) { FHelpType = value; }
    // Keyword of the control's help topic (stored only).
    const std::string& HelpKeyword() const { return FHelpKeyword; }
    void SetHelpKeyword(const std::string& value) { FHelpKeyword = value; }
    // Number of the control's help topic (stored only).
    int HelpContext() const { return FHelpContext; }
    void SetHelpContext(int value) { FHelpContext = value; }

    // The position of the control's (0, 0) in the client area of its top-level parent,
    // which is also the pixel of the top-level surface it lands on.
    TPoint SurfaceOrigin() const;
    // The top-level parent (the control itself when it has no parent).
    TControl& TopLevel();

    // Asks for a repaint of the control's area by the host: the top-level container is
    // marked invalid and repainted by its next Update (the backend calls it after every
    // message). Property writes of the control itself paint at once where they must.
    virtual void Invalidate();

    // The backend's entry for every mouse message: dispatches on Msg.
    void Perform(TWMMouse& message);
    // The mouse-move message; the default raises OnMouseMove through MouseMove with the
    // shift state of Keys.
    virtual void WMMouseMove(TWMMouseMove& message);
    // A button press message: raises OnMouseDown through MouseDown (a left press with
    // DragMode dmAutomatic starts a drag instead).
    virtual void WMButtonDown(TWMMouse& message, TMouseButton button, bool doubleClick);
    // A button release message: raises OnMouseUp through MouseUp, then OnClick after a left
    // press and release inside the control.
    virtual void WMButtonUp(TWMMouse& message, TMouseButton button);

    // Handlers behind the events; an override calls the inherited one to raise the event.
    virtual void MouseMove(TShiftState shift, int x, int y);
    // Raises OnMouseDown.
    virtual void MouseDown(TMouseButton button, TShiftState shift, int x, int y);
    // Raises OnMouseUp.
    virtual void MouseUp(TMouseButton button, TShiftState shift, int x, int y);
    // Raises OnClick.
    virtual void Click();
    // Raises OnDblClick.
    virtual void DblClick();

    // Drag and drop, as the drag machinery calls them on a target: Accept is preset True
    // when OnDragOver is assigned (the handler may change it) and False otherwise.
    virtual void DragOver(TObject* source, int x, int y, TDragState state, bool& accept);
    // Raises OnDragDrop: `source` was dropped on the control at (x, y).
    virtual void DragDrop(TObject* source, int x, int y);
    // ...and on the source.
    virtual void DoStartDrag(TDragObject*& dragObject);
    // Raises OnEndDrag: the drag of this control ended on `target` (nullptr: nothing took it).
    virtual void DoEndDrag(TObject* target, int x, int y);
    // Starts a drag of this control through the installed drag machinery: at once, or
    // when the pointer has moved `threshold` pixels with the button held (-1: the default).
    void BeginDrag(bool immediate, int threshold = -1);
    // This control is being dragged.
    bool Dragging() const;

    // A left press and release on the control.
    TNotifyEvent OnClick;
    // A double click on the control.
    TNotifyEvent OnDblClick;
    // The pointer moved over the control (or anywhere while a button pressed on it is held).
    TMouseMoveEvent OnMouseMove;
    // A mouse button was pressed on the control.
    TMouseEvent OnMouseDown;
    // A mouse button pressed on the control was released.
    TMouseEvent OnMouseUp;
    // Something dragged was dropped on the control.
    TDragDropEvent OnDragDrop;
    // Something dragged is over the control: set Accept to take a drop.
    TDragOverEvent OnDragOver;
    // A drag of this control ended, dropped or not.
    TEndDragEvent OnEndDrag;
    // A drag of this control starts.
    TStartDragEvent OnStartDrag;
    // SetBounds is about to store new bounds (any of them differing): a host that limits
    // sizes or positions refuses them here by throwing, before anything is stored.
    TBoundsChangingEvent OnBoundsChanging;

protected:
    // Called after the font changed; the default repaints via Invalidate.
    virtual void FontChanged();

private:
    friend class TWinControl;
    void OwnFontChanged();
    void CopyParentFont();

    int FLeft = 0;
    int FTop = 0;
    int FWidth = 0;
    int FHeight = 0;
    TWinControl* FParent = nullptr;
    TFont FFont;
    bool FParentFont = true;
    bool FCopyingParentFont = false;
    bool FVisible = true;
    bool FEnabled = true;
    bool FClicked = false;
    std::string FHint;
    bool FShowHint = false;
    bool FParentShowHint = true;
    TAlign FAlign = alNone;
    TDragMode FDragMode = dmManual;
    TDragKind FDragKind = dkDrag;
    TCursor FDragCursor = crDrag;
    TCursor FCursor = crDefault;
    THelpType FHelpType = htContext;
    std::string FHelpKeyword;
    int FHelpContext = 0;
};

// The drag machinery (installed by the application layer) that BeginDrag hands a
// control to, and asks whether a control is being dragged.
class TDragHandler {
public:
    virtual ~TDragHandler() = default;
    // Starts dragging `source` at once, or after the pointer moved `threshold` pixels.
    virtual void BeginDrag(TControl& source, bool immediate, int threshold) = 0;
    // `control` is the source of the drag under way.
    virtual bool IsDragging(const TControl& control) const = 0;
};
// Installs the drag machinery BeginDrag uses (nullptr: none; the application layer installs one).
void SetDragHandler(TDragHandler* handler);
// The installed drag machinery, or nullptr.
TDragHandler* DragHandler();

// A windowless control: it paints on its parent's surface through Canvas.
class TGraphicControl : public TControl {
public:
    // A windowless control owned by `owner`.
    explicit TGraphicControl(TComponent* owner);
    ~TGraphicControl() override;

    std::string ClassName() const override { return "TGraphicControl"; }

    // The canvas that draws on the parent's surface with (0, 0) at the control's top-left,
    // clipped to the control and its containers. Without a surface (no parent, or a
    // parent chain without one) it accepts everything and draws nothing. The same canvas
    // object every time, so a recorder attached to it stays.
    TCanvas& Canvas();

    // Draws the control; the host calls it for every repaint it asks for.
    virtual void Paint() {}

private:
    std::unique_ptr<TCanvas> FCanvas;
};

// A control that holds other controls and provides the surface they paint on. A
// top-level container (a form) owns a surface bitmap; a nested one paints on its parent's.
class TWinControl : public TControl {
public:
    // A container owned by `owner`.
    explicit TWinControl(TComponent* owner);
    ~TWinControl() override;

    std::string ClassName() const override { return "TWinControl"; }

    // The child controls, in the order they were added (the last on top).
    const std::vector<TControl*>& Controls() const { return FControls; }
    // The number of child controls.
    int ControlCount() const { return static_cast<int>(FControls.size()); }

    // The surface this container and its children paint on: the parent's by default,
    // nullptr without a parent. A top-level form overrides it with its own bitmap.
    virtual TBitmap* Surface();

    // The visible (and, unless allowDisabled, enabled) child whose bounds hold the point
    // of this container's client area; the topmost (last added) wins; nullptr if none.
    TControl* ControlAtPos(TPoint pos, bool allowDisabled = false) const;

    // Paints the container itself (the default paints nothing).
    virtual void PaintWindow() {}
    // Paints the visible children in order: graphic controls through their Paint,
    // containers through PaintAll.
    void PaintControls();
    // PaintWindow, then PaintControls.
    void PaintAll();

    // Marks the container for a repaint by the next Update.
    void Invalidate() override;
    // Invalidate was called since the last repaint.
    bool Invalidated() const { return FInvalidated; }
    // Repaints everything if Invalidate was called since the last repaint.
    void Update();

protected:
    void FontChanged() override;

private:
    friend class TControl;
    void InsertControl(TControl& control);
    void RemoveControl(TControl& control);

    std::vector<TControl*> FControls;
    bool FInvalidated = false;
};

}  // namespace torvane

#pragma GCC visibility pop
