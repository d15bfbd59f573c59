#pragma once
#pragma GCC visibility push(default)
#include <cstdint>

#include "torvane/host/controls/forms.h"
#include "torvane/host/controls/string_list.h"

namespace torvane {

// The classic styles of a drop-down list (all behave as csDropDownList here).
enum TComboBoxStyle : std::uint8_t { csDropDown, csSimple, csDropDownList, csOwnerDrawFixed, csOwnerDrawVariable };

// A drop-down list box, drawn like the classic one: a sunken white box showing the
// selected item, with the drop-down button at its right. A click opens the list of
// items (below the box, or above it where the form ends too soon), drawn over the other
// controls; a click on an item chooses it and closes the list, a click elsewhere only
// closes it. With the focus, Up/Down/Left/Right/Home/End/PageUp/PageDown change the
// choice, Alt+Down, Alt+Up and F4 open or close the list, Enter and Escape close it.
//
// OnChange follows a choice of the user (mouse or keyboard) that changes ItemIndex, never
// a write of ItemIndex by the program. Only the csDropDownList behaviour is built: the
// other styles draw and behave the same.
class TComboBox : public TCustomControl, public TPopupOwner {
public:
    // A drop-down list owned by `owner`, with no items.
    explicit TComboBox(TComponent* owner);
    ~TComboBox() override;

    std::string ClassName() const override { return "TComboBox"; }

    // The classic style (all behave as csDropDownList here).
    TComboBoxStyle Style() const { return FStyle; }
    void SetStyle(TComboBoxStyle value);
    // The items of the list.
    TStrings& Items() { return FItems; }
    const TStrings& Items() const { return FItems; }
    // The selected item, -1 for none; a value outside -1..Count-1 selects none.
    int ItemIndex() const { return FItemIndex; }
    void SetItemIndex(int value);
    // Height in pixels of one item in the open list.
    int ItemHeight() const { return FItemHeight; }
    void SetItemHeight(int value);
    // The most items the open list shows at once.
    int DropDownCount() const { return FDropDownCount; }
    void SetDropDownCount(int value) { FDropDownCount = value; }
    // The text of the selected item, empty for none.
    std::string Text() const;

    // The list is open.
    bool DroppedDown() const { return FDroppedDown; }
    void SetDroppedDown(bool value);
    // Where the open list lies, in the form's client coordinates.
    TRect ListRect();

    // Draws the box with the selected item and the button.
    void Paint() override;
    void KeyDown(std::uint16_t& key, TShiftState shift) override;
    // A left press opens or closes the list and takes the focus.
    void MouseDown(TMouseButton button, TShiftState shift, int x, int y) override;

    // Draws the open list over the form.
    void PaintPopup(TCanvas& formCanvas) override;
    void PopupMouse(std::uint32_t msg, std::uint32_t keys, TPoint pos) override;

    // The user chose another item.
    TNotifyEvent OnChange;

protected:
    // Raises OnChange.
    virtual void Change();

private:
    void Choose(int index);
    int ItemAtListPoint(TPoint pos);
    int VisibleItems() const;
    void DrawButton(TCanvas& canvas, const TRect& r);

    TComboBoxStyle FStyle = csDropDown;
    TStrings FItems;
    int FItemIndex = -1;
    int FItemHeight = 16;
    int FDropDownCount = 8;
    bool FDroppedDown = false;
    int FHotItem = -1;
};

}  // namespace torvane

#pragma GCC visibility pop
