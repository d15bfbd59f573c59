/*
 * Gives a control its bounds, parent, font, mouse events and link to the drag machinery. A mouse
 * message enters at Perform, passes to a WM method that works out button and shift state, and from
 * there to a virtual such as MouseDown, which raises the event. Changes of bounds, font or enabled
 * state end in Invalidate, which by default only passes the request to the parent.
 */
#include "torvane/host/controls/controls.h"

namespace torvane {

TControl::TControl(TComponent* owner) : TComponent(owner)
{
    FFont.OnChange = [this] { OwnFontChanged(); };
}

TControl::~TControl()
{
    // The handler captures this, so it is cut off before the members are torn down. The parent
    // lists its children by raw pointer, so that entry has to go as well.
    FFont.OnChange = nullptr;
    if (FParent)
        FParent->RemoveControl(*this);
}

void TControl::SetLeft(int value) { SetBounds(value, FTop, FWidth, FHeight); }
void TControl::SetTop(int value) { SetBounds(FLeft, value, FWidth, FHeight); }
void TControl::SetWidth(int value) { SetBounds(FLeft, FTop, value, FHeight); }
void TControl::SetHeight(int value) { SetBounds(FLeft, FTop, FWidth, value); }

void TControl::SetBounds(int left, int top, int width, int height)
{
    // Unchanged bounds return before the event: SetLeft(10) on a control already at 10 raises
    // nothing. If an OnBoundsChanging handler sets other bounds on this control, the outer call
    // still stores its own values afterwards.
    if (left == FLeft && top == FTop && width == FWidth && height == FHeight)
        return;
    if (OnBoundsChanging)
        OnBoundsChanging(this, left, top, width, height);
    FLeft = left;
    FTop = top;
    FWidth = width;
    FHeight = height;
    Invalidate();
}

void TControl::SetParent(TWinControl* parent)
{
    if (parent == FParent)
        return;
    // The old parent is invalidated so that the area the control leaves gets redrawn.
    if (FParent) {
        FParent->Invalidate();
        FParent->RemoveControl(*this);
    }
    // FParent has to be set before CopyParentFont, which reads the font through it.
    FParent = parent;
    if (FParent) {
        FParent->InsertControl(*this);
        if (FParentFont)
            CopyParentFont();
        Invalidate();
    }
}

void TControl::SetParentFont(bool value)
{
    FParentFont = value;
    if (value)
        CopyParentFont();
}

void TControl::CopyParentFont()
{
    if (!FParent)
        return;
    // Assign can fire FFont.OnChange, which lands in OwnFontChanged. Without this flag the copy
    // would count as the control's own change and clear FParentFont, ending the inheritance. It is
    // reset on an exception too, or later changes of the control's own would pass for parent
    // copies.
    FCopyingParentFont = true;
    try {
        FFont.Assign(FParent->Font());
    } catch (...) {
        FCopyingParentFont = false;
        throw;
    }
    FCopyingParentFont = false;
}

// A font taken from the parent keeps ParentFont; any other change is the control's own.
void TControl::OwnFontChanged()
{
    if (!FCopyingParentFont)
        FParentFont = false;
    FontChanged();
}

void TControl::FontChanged() { Invalidate(); }

void TControl::SetVisible(bool value)
{
    if (value == FVisible)
        return;
    FVisible = value;
    if (FParent)
        FParent->Invalidate();
}

void TControl::SetEnabled(bool value)
{
    if (value == FEnabled)
        return;
    FEnabled = value;
    Invalidate();
}

void TControl::SetShowHint(bool value)
{
    FShowHint = value;
    FParentShowHint = false;
}

// Adds up the offsets below the top-level parent, whose own position does not count. A control at
// (5, 7) in a panel at (20, 30) on a form at (100, 100) gives (25, 37).
TPoint TControl::SurfaceOrigin() const
{
    TPoint p{FLeft, FTop};
    if (!FParent)
        return {0, 0};
    for (const TControl* c = FParent; c->FParent; c = c->FParent) {
        p.X = SaturatedAdd(p.X, c->FLeft);
        p.Y = SaturatedAdd(p.Y, c->FTop);
    }
    return p;
}

TControl& TControl::TopLevel()
{
    TControl* c = this;
    while (c->FParent)
        c = c->FParent;
    return *c;
}

void TControl::Invalidate()
{
    if (FParent)
        FParent->Invalidate();
}

void TControl::Perform(TWMMouse& message)
{
    switch (message.Msg) {
    case WM_MOUSEMOVE: WMMouseMove(message); break;
    case WM_LBUTTONDOWN: WMButtonDown(message, mbLeft, false); break;
    case WM_LBUTTONDBLCLK: WMButtonDown(message, mbLeft, true); break;
    case WM_RBUTTONDOWN: WMButtonDown(message, mbRight, false); break;
    case WM_RBUTTONDBLCLK: WMButtonDown(message, mbRight, true); break;
    case WM_MBUTTONDOWN: WMButtonDown(message, mbMiddle, false); break;
    case WM_MBUTTONDBLCLK: WMButtonDown(message, mbMiddle, true); break;
    case WM_LBUTTONUP: WMButtonUp(message, mbLeft); break;
    case WM_RBUTTONUP: WMButtonUp(message, mbRight); break;
    case WM_MBUTTONUP: WMButtonUp(message, mbMiddle); break;
    default: break;
    }
}

void TControl::WMMouseMove(TWMMouseMove& message)
{
    MouseMove(KeysToShiftState(message.Keys), message.XPos, message.YPos);
}

// A left press on a control with automatic dragging only starts a drag (which begins
// once the pointer has moved a few pixels); otherwise it arms the click of the release.
void TControl::WMButtonDown(TWMMouse& message, TMouseButton button, bool doubleClick)
{
    TShiftState shift = KeysToShiftState(message.Keys);
    if (doubleClick)
        shift.Include(ssDouble);
    // A double click neither starts a drag nor arms FClicked. The sequence down, up, double click,
    // up therefore raises OnClick once, at the first release, and OnDblClick once.
    if (button == mbLeft && !doubleClick) {
        if (FDragMode == dmAutomatic && FDragKind == dkDrag) {
            BeginDrag(false);
            return;
        }
        FClicked = true;
    }
    if (button == mbLeft && doubleClick)
        DblClick();
    MouseDown(button, shift, message.XPos, message.YPos);
}

void TControl::WMButtonUp(TWMMouse& message, TMouseButton button)
{
    const int x = message.XPos;
    const int y = message.YPos;
    MouseUp(button, KeysToShiftState(message.Keys), x, y);
    if (button == mbLeft && FClicked) {
        // Disarmed before the position test, so a release outside drops the click for good, and
        // before Click, so a handler that causes another release cannot raise it twice. OnMouseUp
        // has already run by then.
        FClicked = false;
        if (ClientRect().Contains({x, y}))
            Click();
    }
}

void TControl::MouseMove(TShiftState shift, int x, int y)
{
    if (OnMouseMove)
        OnMouseMove(this, shift, x, y);
}

void TControl::MouseDown(TMouseButton button, TShiftState shift, int x, int y)
{
    if (OnMouseDown)
        OnMouseDown(this, button, shift, x, y);
}

void TControl::MouseUp(TMouseButton button, TShiftState shift, int x, int y)
{
    if (OnMouseUp)
        OnMouseUp(this, button, shift, x, y);
}

void TControl::Click()
{
    if (OnClick)
        OnClick(this);
}

void TControl::DblClick()
{
    if (OnDblClick)
        OnDblClick(this);
}

void TControl::DragOver(TObject* source, int x, int y, TDragState state, bool& accept)
{
    accept = static_cast<bool>(OnDragOver);
    if (OnDragOver)
        OnDragOver(this, source, x, y, state, accept);
}

void TControl::DragDrop(TObject* source, int x, int y)
{
    if (OnDragDrop)
        OnDragDrop(this, source, x, y);
}

void TControl::DoStartDrag(TDragObject*& dragObject)
{
    if (OnStartDrag)
        OnStartDrag(this, dragObject);
}

void TControl::DoEndDrag(TObject* target, int x, int y)
{
    if (OnEndDrag)
        OnEndDrag(this, target, x, y);
}

namespace {
TDragHandler*& InstalledDragHandler()
{
    // Only a raw pointer is kept and nothing here deletes it, so the installer must keep the
    // handler alive until it installs another or nullptr.
    static TDragHandler* handler = nullptr;
    return handler;
}
}  // namespace

void SetDragHandler(TDragHandler* handler) { InstalledDragHandler() = handler; }
TDragHandler* DragHandler() { return InstalledDragHandler(); }

void TControl::BeginDrag(bool immediate, int threshold)
{
    // With no handler installed this does nothing, and Dragging answers false.
    if (TDragHandler* handler = DragHandler())
        handler->BeginDrag(*this, immediate, threshold);
}

bool TControl::Dragging() const
{
    const TDragHandler* handler = DragHandler();
    return handler && handler->IsDragging(*this);
}

}  // namespace torvane
