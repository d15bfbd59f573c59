#pragma once
#include <memory>
#include <string>
#include <vector>

#include "host/controls/classes.h"
#include "host/controls/control_types.h"
#include "host/controls/messages.h"
#include "host/graphics/canvas.h"
#include "host/graphics/font.h"
#include "host/graphics/types.h"

class TWinControl;

// A visual component: a rectangle on its parent, a font, visibility, drag settings and
// the mouse and drag events. Positions are relative to the parent's client area.
class TControl : public TComponent {
public:
    explicit TControl(TComponent* owner);
    ~TControl() override;

    std::string ClassName() const override { return "TControl"; }

    int Left() const { return FLeft; }
    int Top() const { return FTop; }
    int Width() const { return FWidth; }
    int Height() const { return FHeight; }
    // Each of the four setters goes through SetBounds with the other three unchanged.
    void SetLeft(int value);
    void SetTop(int value);
    void SetWidth(int value);
    void SetHeight(int value);
    // Stores the four values and invalidates the parent when anything changed.
    virtual void SetBounds(int left, int top, int width, int height);
    TRect BoundsRect() const
    {
        return {FLeft, FTop, SaturatedAdd(FLeft, FWidth), SaturatedAdd(FTop, FHeight)};
    }
    TRect ClientRect() const { return {0, 0, FWidth, FHeight}; }

    TWinControl* Parent() const { return FParent; }
    // Moves the control to the end of the new parent's controls (nullptr: no parent)
    // and takes the parent's font while ParentFont is set.
    virtual void SetParent(TWinControl* parent);

    // The control's own font. A change of any of its attributes sets ParentFont False.
    TFont& Font() { return FFont; }
    const TFont& Font() const { return FFont; }
    void SetFont(const TFont& font) { FFont.Assign(font); }
    bool ParentFont() const { return FParentFont; }
    // True copies the parent's font now and whenever the parent's font changes.
    void SetParentFont(bool value);

    bool Visible() const { return FVisible; }
    void SetVisible(bool value);
    bool Enabled() const { return FEnabled; }
    void SetEnabled(bool value);

    const std::string& Hint() const { return FHint; }
    void SetHint(const std::string& value) { FHint = value; }
    bool ShowHint() const { return FShowHint; }
    // Setting ShowHint turns ParentShowHint False.
    void SetShowHint(bool value);
    bool ParentShowHint() const { return FParentShowHint; }
    void SetParentShowHint(bool value) { FParentShowHint = value; }

    TAlign Align() const { return FAlign; }
    void SetAlign(TAlign value) { FAlign = value; }
    TDragMode DragMode() const { return FDragMode; }
    void SetDragMode(TDragMode value) { FDragMode = value; }
    TDragKind DragKind() const { return FDragKind; }
    void SetDragKind(TDragKind value) { FDragKind = value; }
    TCursor DragCursor() const { return FDragCursor; }
    void SetDragCursor(TCursor value) { FDragCursor = value; }
    TCursor Cursor() const { return FCursor; }
    void SetCursor(TCursor value) { FCursor = value; }

    THelpType HelpType() const { return FHelpType; }
    void SetHelpType(THelpType value) { FHelpType = value; }
    const std::string& HelpKeyword() const { return FHelpKeyword; }
    void SetHelpKeyword(const std::string& value) { FHelpKeyword = value; }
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
    virtual void WMButtonDown(TWMMouse& message, TMouseButton button, bool doubleClick);
    virtual void WMButtonUp(TWMMouse& message, TMouseButton button);

    // Handlers behind the events; an override calls the inherited one to raise the event.
    virtual void MouseMove(TShiftState shift, int x, int y);
    virtual void MouseDown(TMouseButton button, TShiftState shift, int x, int y);
    virtual void MouseUp(TMouseButton button, TShiftState shift, int x, int y);
    virtual void Click();
    virtual void DblClick();

    // Drag and drop, as the drag machinery calls them on a target: Accept is preset True
    // when OnDragOver is assigned (the handler may change it) and False otherwise.
    virtual void DragOver(TObject* source, int x, int y, TDragState state, bool& accept);
    virtual void DragDrop(TObject* source, int x, int y);
    // ...and on the source.
    virtual void DoStartDrag(TDragObject*& dragObject);
    virtual void DoEndDrag(TObject* target, int x, int y);
    // Starts a drag of this control through the installed drag machinery: at once, or
    // when the pointer has moved `threshold` pixels with the button held (-1: the default).
    void BeginDrag(bool immediate, int threshold = -1);
    bool Dragging() const;

    TNotifyEvent OnClick;
    TNotifyEvent OnDblClick;
    TMouseMoveEvent OnMouseMove;
    TMouseEvent OnMouseDown;
    TMouseEvent OnMouseUp;
    TDragDropEvent OnDragDrop;
    TDragOverEvent OnDragOver;
    TEndDragEvent OnEndDrag;
    TStartDragEvent OnStartDrag;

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
    virtual void BeginDrag(TControl& source, bool immediate, int threshold) = 0;
    virtual bool IsDragging(const TControl& control) const = 0;
};
void SetDragHandler(TDragHandler* handler);
TDragHandler* DragHandler();

// A windowless control: it paints on its parent's surface through Canvas.
class TGraphicControl : public TControl {
public:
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
    explicit TWinControl(TComponent* owner);
    ~TWinControl() override;

    std::string ClassName() const override { return "TWinControl"; }

    const std::vector<TControl*>& Controls() const { return FControls; }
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

    void Invalidate() override;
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
