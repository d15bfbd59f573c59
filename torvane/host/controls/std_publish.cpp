/*
 * Describes the form, label and combo box classes to the property registry, so that their
 * properties can be found by name. Each class gets a chain of calls that ties a property name to
 * the members that read and write it, while an enumeration is given as a plain list of names.
 * PublishStdControls runs the whole sequence, and no state is kept here.
 */
#include "torvane/host/controls/std_publish.h"

#include "torvane/host/controls/combo_box.h"
#include "torvane/host/controls/forms.h"
#include "torvane/host/controls/label.h"
#include "torvane/host/controls/published.h"

namespace torvane {

namespace {

void PublishEnums()
{
    // The names come without ordinals, so only their place in the list can tie them to values. A
    // name inserted or moved shifts the ones after it.
    PublishEnum<TFormBorderStyle>("TFormBorderStyle",
                                  {"bsNone", "bsSingle", "bsSizeable", "bsDialog", "bsToolWindow", "bsSizeToolWin"});
    PublishEnum<TAlignment>("TAlignment", {"taLeftJustify", "taRightJustify", "taCenter"});
    PublishEnum<TTextLayout>("TTextLayout", {"tlTop", "tlCenter", "tlBottom"});
    PublishEnum<TComboBoxStyle>("TComboBoxStyle", {"csDropDown", "csSimple", "csDropDownList", "csOwnerDrawFixed",
                                                   "csOwnerDrawVariable"});
}

void PublishForm()
{
    // A property takes a getter and a setter, while an event such as OnCreate takes a single
    // member pointer.
    PublishClass<TForm, TWinControl>("TForm")
        .Enum("BorderStyle", &TForm::BorderStyle, &TForm::SetBorderStyle)
        .String("Caption", &TForm::Caption, &TForm::SetCaption)
        .Int("ClientWidth", &TForm::ClientWidth, &TForm::SetClientWidth)
        .Int("ClientHeight", &TForm::ClientHeight, &TForm::SetClientHeight)
        .Color("Color", &TForm::Color, &TForm::SetColor)
        .Bool("Scaled", &TForm::Scaled, &TForm::SetScaled)
        .Int("PixelsPerInch", &TForm::PixelsPerInch, &TForm::SetPixelsPerInch)
        .Int("TextHeight", &TForm::TextHeight, &TForm::SetTextHeight)
        .Bool("OldCreateOrder", &TForm::OldCreateOrder, &TForm::SetOldCreateOrder)
        .Event("OnCreate", &TForm::OnCreate)
        .Event("OnShow", &TForm::OnShow)
        .Event("OnClose", &TForm::OnClose);
}

void PublishLabel()
{
    PublishClass<TLabel, TGraphicControl>("TLabel")
        .Enum("Alignment", &TLabel::Alignment, &TLabel::SetAlignment)
        .Bool("AutoSize", &TLabel::AutoSize, &TLabel::SetAutoSize)
        .String("Caption", &TLabel::Caption, &TLabel::SetCaption)
        .Color("Color", &TLabel::Color, &TLabel::SetColor)
        .Enum("Layout", &TLabel::Layout, &TLabel::SetLayout)
        .Bool("ParentColor", &TLabel::ParentColor, &TLabel::SetParentColor)
        .Bool("Transparent", &TLabel::Transparent, &TLabel::SetTransparent)
        .Bool("WordWrap", &TLabel::WordWrap, &TLabel::SetWordWrap);
}

void PublishComboBox()
{
    // TCustomControl gets an entry of its own, and TComboBox names it as the second class
    // argument; the combo box's chain leaves out Color, TabOrder and the other members listed
    // here.
    PublishClass<TCustomControl, TWinControl>("TCustomControl")
        .Color("Color", &TCustomControl::Color, &TCustomControl::SetColor)
        .Int("TabOrder", &TCustomControl::TabOrder, &TCustomControl::SetTabOrder)
        .Bool("TabStop", &TCustomControl::TabStop, &TCustomControl::SetTabStop)
        .Event("OnEnter", &TCustomControl::OnEnter)
        .Event("OnExit", &TCustomControl::OnExit)
        .Event("OnKeyDown", &TCustomControl::OnKeyDown);
    // The strings belong to the object that Items() returns, not to the combo box itself, so
    // lambdas take the place of member pointers there.
    PublishClass<TComboBox, TCustomControl>("TComboBox")
        .Enum("Style", &TComboBox::Style, &TComboBox::SetStyle)
        .Int("DropDownCount", &TComboBox::DropDownCount, &TComboBox::SetDropDownCount)
        .Int("ItemHeight", &TComboBox::ItemHeight, &TComboBox::SetItemHeight)
        .Int("ItemIndex", &TComboBox::ItemIndex, &TComboBox::SetItemIndex)
        .Strings(
            "Items", [](TComboBox& c) { return c.Items().Items(); },
            [](TComboBox& c, std::vector<std::string> items) { c.Items().SetItems(std::move(items)); })
        .Event("OnChange", &TComboBox::OnChange);
}

}  // namespace

void PublishStdControls()
{
    // Enumerations go in before the classes that have Enum properties.
    PublishEnums();
    PublishForm();
    PublishLabel();
    PublishComboBox();
}

}  // namespace torvane
