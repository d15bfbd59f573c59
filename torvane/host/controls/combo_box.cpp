/*
 * Draws a selection field with a drop-down list and turns mouse and keyboard input into a selected
 * index. FItemIndex is the selection, -1 for none, while FHotItem is the highlighted row of the
 * open list. Input from the user goes through Choose, which reports a change through OnChange;
 * SetItemIndex changes the selection without reporting it. SetDroppedDown makes the control the
 * form's popup or withdraws it, and PaintPopup and PopupMouse both take the list's place from
 * ListRect, so drawing and hit testing agree.
 */
#include "torvane/host/controls/combo_box.h"

#include <algorithm>

#include "torvane/host/controls/keys.h"
#include "torvane/host/controls/messages.h"

namespace torvane {

namespace {
constexpr int kButtonWidth = 16;

// A two-pixel edge: outer top-left, outer bottom-right, inner top-left, inner bottom-right.
void DrawEdge(TCanvas& c, TRect r, TColor outerTL, TColor outerBR, TColor innerTL, TColor innerBR)
{
    // The second colour continues from where the first pair of lines left the pen, so the order of
    // the calls matters. The rectangle then shrinks by one pixel on each side for the inner ring.
    for (int ring = 0; ring < 2; ++ring) {
        const TColor tl = ring == 0 ? outerTL : innerTL;
        const TColor br = ring == 0 ? outerBR : innerBR;
        c.Pen().SetColor(tl);
        c.MoveTo(r.Left, r.Bottom - 1);
        c.LineTo(r.Left, r.Top);
        c.LineTo(r.Right - 1, r.Top);
        c.Pen().SetColor(br);
        c.LineTo(r.Right - 1, r.Bottom - 1);
        c.LineTo(r.Left - 1, r.Bottom - 1);
        r = {r.Left + 1, r.Top + 1, r.Right - 1, r.Bottom - 1};
    }
}

// The dotted rectangle of the focus: every other pixel of the outline.
void DrawFocusRect(TCanvas& c, const TRect& r, TColor color)
{
    // One counter runs clockwise through all four sides, so the dots keep their spacing around
    // corners. Each side skips the corner already visited: a 5 by 3 rectangle gives 5 + 2 + 4 + 1
    // = 12 pixels, of which 6 are drawn.
    int n = 0;
    const auto dot = [&](int x, int y) {
        if (n++ % 2 == 0)
            c.SetPixel(x, y, color);
    };
    for (int x = r.Left; x < r.Right; ++x)
        dot(x, r.Top);
    for (int y = r.Top + 1; y < r.Bottom; ++y)
        dot(r.Right - 1, y);
    for (int x = r.Right - 2; x >= r.Left; --x)
        dot(x, r.Bottom - 1);
    for (int y = r.Bottom - 2; y > r.Top; --y)
        dot(r.Left, y);
}
}  // namespace

TComboBox::TComboBox(TComponent* owner) : TCustomControl(owner)
{
    SetBounds(0, 0, 145, 24);
    // The selection is kept by position, not by text. With index 4, a list that shrinks to 4 items
    // loses its selection, and OnChange of the combo box is not called.
    FItems.OnChange = [this] {
        if (FItemIndex >= FItems.Count())
            FItemIndex = -1;
        Invalidate();
    };
}

TComboBox::~TComboBox()
{
    // The handler captures this, and FItems outlives the destructor's body, so it is detached
    // first. The form must not keep a popup pointer to a destroyed control either.
    FItems.OnChange = nullptr;
    if (TForm* form = GetParentForm(*this); form && form->Popup() == this)
        form->SetPopup(nullptr);
}

void TComboBox::SetStyle(TComboBoxStyle value)
{
    if (value == FStyle)
        return;
    FStyle = value;
    Invalidate();
}

void TComboBox::SetItemIndex(int value)
{
    if (value < -1 || value >= FItems.Count())
        value = -1;
    if (value == FItemIndex)
        return;
    FItemIndex = value;
    FHotItem = value;
    Invalidate();
}

void TComboBox::SetItemHeight(int value)
{
    // Heights of zero or less are refused because ItemAtListPoint divides by this value.
    if (value <= 0 || value == FItemHeight)
        return;
    FItemHeight = value;
    Invalidate();
}

std::string TComboBox::Text() const { return FItemIndex >= 0 ? FItems[FItemIndex] : std::string(); }

void TComboBox::SetDroppedDown(bool value)
{
    if (value == FDroppedDown)
        return;
    TForm* form = GetParentForm(*this);
    // Opening needs a form to show the list and at least one item; closing is possible without
    // either.
    if (value && (!form || FItems.Count() == 0))
        return;
    FDroppedDown = value;
    // The list opens with the current selection highlighted, and closing drops a highlight that
    // was not chosen.
    FHotItem = FItemIndex;
    if (form)
        form->SetPopup(value ? this : nullptr);
    Invalidate();
}

// A drop-down count below 1 is taken as 1, and a short list shrinks the popup: 3 items with a
// count of 8 give 3 rows.
int TComboBox::VisibleItems() const { return std::min(FItems.Count(), std::max(FDropDownCount, 1)); }

TRect TComboBox::ListRect()
{
    const TPoint origin = SurfaceOrigin();
    const int height = VisibleItems() * FItemHeight + 2;
    int top = origin.Y + Height();
    const TForm* form = GetParentForm(*this);
    // The list flips above the control only if it does not fit below and does fit above. With
    // origin.Y 100, control height 24 and 5 items of 16, the height is 82: below it would end at
    // 206, so in a client height of 200 it runs from 18 to 100.
    if (form && top + height > form->ClientHeight() && origin.Y - height >= 0)
        top = origin.Y - height;
    return {origin.X, top, origin.X + Width(), top + height};
}

void TComboBox::Change()
{
    if (OnChange)
        OnChange(this);
}

void TComboBox::Choose(int index)
{
    // Needs at least one item, since std::clamp is undefined when its upper bound is below the
    // lower one; KeyDown checks the count first. The clamp lets callers step past either end,
    // where an unchanged index returns without calling OnChange.
    index = std::clamp(index, 0, FItems.Count() - 1);
    FHotItem = index;
    if (index == FItemIndex)
        return;
    FItemIndex = index;
    Invalidate();
    Change();
}

void TComboBox::DrawButton(TCanvas& c, const TRect& r)
{
    c.Brush().SetColor(clBtnFace);
    c.FillRect(r);
    if (FDroppedDown) {
        c.Brush().SetColor(clBtnShadow);
        c.FillRect({r.Left, r.Top, r.Right, r.Top + 1});
        c.FillRect({r.Left, r.Top, r.Left + 1, r.Bottom});
        c.FillRect({r.Left, r.Bottom - 1, r.Right, r.Bottom});
        c.FillRect({r.Right - 1, r.Top, r.Right, r.Bottom});
    } else {
        DrawEdge(c, r, cl3DLight, cl3DDkShadow, clBtnHighlight, clBtnShadow);
    }
    // A black arrow of 7, 5, 3 and 1 pixels, one pixel lower and right while pressed.
    const int shift = FDroppedDown ? 1 : 0;
    // In a button 16 wide and 20 high the arrow starts 4 pixels in and 8 down, before the shift.
    const int x0 = r.Left + (r.Width() - 7) / 2 + shift;
    const int y0 = r.Top + (r.Height() - 4) / 2 + shift;
    c.Brush().SetColor(Enabled() ? clBtnText : clGrayText);
    for (int row = 0; row < 4; ++row)
        c.FillRect({x0 + row, y0 + row, x0 + 7 - row, y0 + row + 1});
}

void TComboBox::Paint()
{
    TCanvas& c = Canvas();
    const TRect all = ClientRect();
    DrawEdge(c, all, clBtnShadow, clBtnHighlight, cl3DDkShadow, cl3DLight);
    const TRect inner{2, 2, all.Right - 2, all.Bottom - 2};
    c.Brush().SetColor(Color());
    c.FillRect(inner);
    // At the default 145 by 24 the button spans x 127 to 143 and the text field 3 to 126. The max
    // keeps the button inside the frame when the control is narrower than it.
    DrawButton(c, {std::max(inner.Left, inner.Right - kButtonWidth), inner.Top, inner.Right, inner.Bottom});

    const TRect field{inner.Left + 1, inner.Top + 1, inner.Right - kButtonWidth - 1, inner.Bottom - 1};
    const bool highlight = Focused() && !FDroppedDown;
    if (highlight) {
        c.Brush().SetColor(clHighlight);
        c.FillRect(field);
    }
    c.Font().Assign(Font());
    c.Font().SetColor(!Enabled() ? clGrayText : highlight ? clHighlightText : clWindowText);
    c.Brush().SetStyle(bsClear);
    const std::string text = Text();
    // The height of a fixed sample centres the text, so its position does not depend on the
    // letters shown.
    c.TextOut(field.Left + 2, field.Top + (field.Height() - c.TextHeight("Wg")) / 2, text);
    c.Brush().SetStyle(bsSolid);
    if (highlight)
        DrawFocusRect(c, field, ColorToRGB(clHighlight, c.SystemColors()) ^ 0xFFFFFF);
}

void TComboBox::PaintPopup(TCanvas& formCanvas)
{
    TCanvas& c = formCanvas;
    const TRect r = ListRect();
    // The whole rectangle is filled first and the rows are inset by one pixel, which leaves the
    // frame visible. ListRect adds 2 to its height for this.
    c.Brush().SetColor(clWindowFrame);
    c.FillRect(r);
    c.Font().Assign(Font());
    for (int i = 0; i < VisibleItems(); ++i) {
        const TRect item{r.Left + 1, r.Top + 1 + i * FItemHeight, r.Right - 1, r.Top + 1 + (i + 1) * FItemHeight};
        const bool hot = i == FHotItem;
        c.Brush().SetColor(hot ? clHighlight : Color());
        c.FillRect(item);
        c.Font().SetColor(hot ? clHighlightText : clWindowText);
        c.Brush().SetStyle(bsClear);
        c.TextOut(item.Left + 2, item.Top + (FItemHeight - c.TextHeight("Wg")) / 2, FItems[i]);
        c.Brush().SetStyle(bsSolid);
    }
}

int TComboBox::ItemAtListPoint(TPoint pos)
{
    const TRect r = ListRect();
    const TRect items{r.Left + 1, r.Top + 1, r.Right - 1, r.Bottom - 1};
    if (!items.Contains(pos))
        return -1;
    return std::min((pos.Y - items.Top) / FItemHeight, VisibleItems() - 1);
}

void TComboBox::MouseDown(TMouseButton button, TShiftState shift, int x, int y)
{
    if (button == mbLeft && Enabled()) {
        if (CanFocus())
            SetFocus();
        SetDroppedDown(!FDroppedDown);
    }
    TCustomControl::MouseDown(button, shift, x, y);
}

// While the list is open every mouse message comes here: the pointer highlights the item
// under it, a release over an item chooses it (a press on one and a release elsewhere
// does not), a press outside the list closes it.
void TComboBox::PopupMouse(std::uint32_t msg, std::uint32_t /*keys*/, TPoint pos)
{
    // The release that ends the opening click normally falls on the control itself, gives -1 here
    // and leaves the list open.
    const int item = ItemAtListPoint(pos);
    switch (msg) {
    case WM_MOUSEMOVE:
    case WM_LBUTTONDOWN:
        if (item >= 0)
            FHotItem = item;
        else if (msg == WM_LBUTTONDOWN)
            SetDroppedDown(false);
        break;
    case WM_LBUTTONUP:
        if (item >= 0) {
            // Closed before choosing, so an OnChange handler finds the list already shut. Closing
            // also resets FHotItem, which Choose then sets to the new item.
            SetDroppedDown(false);
            Choose(item);
        }
        break;
    case WM_RBUTTONDOWN:
    case WM_MBUTTONDOWN:
        if (item < 0)
            SetDroppedDown(false);
        break;
    default: break;
    }
}

void TComboBox::KeyDown(std::uint16_t& key, TShiftState shift)
{
    // The inherited handling goes first and can use up the key by setting it to 0.
    TCustomControl::KeyDown(key, shift);
    if (key == 0)
        return;
    const bool alt = shift.Contains(ssAlt);
    // A page is one row less than the list shows, so one row stays in common: 8 rows move by 7.
    // The minimum of 1 keeps the keys working with a single row.
    const int page = std::max(VisibleItems() - 1, 1);
    switch (key) {
    case VK_UP:
    case VK_DOWN:
        if (alt)
            SetDroppedDown(!FDroppedDown);
        else if (FItems.Count() > 0)
            Choose(FItemIndex < 0 ? 0 : FItemIndex + (key == VK_DOWN ? 1 : -1));
        break;
    case VK_LEFT:
    case VK_RIGHT:
        if (FItems.Count() > 0)
            Choose(FItemIndex < 0 ? 0 : FItemIndex + (key == VK_RIGHT ? 1 : -1));
        break;
    case VK_PRIOR:
    case VK_NEXT:
        if (FItems.Count() > 0)
            Choose(FItemIndex < 0 ? 0 : FItemIndex + (key == VK_NEXT ? page : -page));
        break;
    case VK_HOME:
        if (FItems.Count() > 0)
            Choose(0);
        break;
    case VK_END:
        if (FItems.Count() > 0)
            Choose(FItems.Count() - 1);
        break;
    case VK_F4:
        if (!alt)
            SetDroppedDown(!FDroppedDown);
        break;
    case VK_RETURN:
    case VK_ESCAPE:
        // With the list closed, both keys are passed on unconsumed. With it open they only close
        // it: arrow keys have already changed the selection, and Escape does not restore the
        // earlier one.
        if (!FDroppedDown)
            return;
        SetDroppedDown(false);
        break;
    default: return;
    }
    key = 0;
}

}  // namespace torvane
