/*
 * Assembles the text from which the main form is built, out of three pieces: the form's own
 * properties, the meter's block and the remaining controls. The order is fixed, since the first
 * piece opens the Form1 object and the last one closes it. Control and handler names in the text
 * have to match those registered in mainfrm.cpp.
 */
#include "demo/mainfrm.h"
#include "demo/meter1_settings.h"

namespace torvane {

// The stored description of the main form: every value the window starts with. The
// meter's properties follow its published order; sub-properties of its fonts and needle
// layouts are entries of their own.
namespace {

// Has no "end" of its own: the unindented "end" that closes Form1 is the last line of
// kOtherControls, so the children can be placed between the two.
constexpr std::string_view kFormProperties = R"DESC(object Form1: TForm1
  Left = 261
  Top = 265
  BorderStyle = bsDialog
  Caption = 'Torvane'
  ClientHeight = 408
  ClientWidth = 328
  Color = clBtnFace
  Font.Charset = DEFAULT_CHARSET
  Font.Color = clWindowText
  Font.Height = -13
  Font.Name = 'MS Sans Serif'
  Font.Style = []
  OldCreateOrder = False
  Scaled = False
  OnShow = FormShow
  PixelsPerInch = 120
  TextHeight = 16
)DESC";

// The meter's stored values are shared with the headless renderer; the form adds the
// bindings of its handlers.
constexpr std::string_view kMeter1Events = R"DESC(  OnDragDrop = Meter1DragDrop
  OnDragOver = Meter1DragOver
  OnMouseMoveInMeter = Meter1MouseMoveInMeter
)DESC";

// The labels stand 64 pixels apart, from Left = 8 to Left = 264, and read -66, 0, 30, 45, 100
// across the form, which is not the order of their numbers. Each caption must stay an integer,
// because the drop handler converts it with StrToInt. The list's strings must keep the order of
// the layout ordinals, since CBoxLayoutChange casts the item index straight to a layout.
constexpr std::string_view kOtherControls = R"DESC(  object Label1: TLabel
    Left = 264
    Top = 128
    Width = 48
    Height = 16
    Alignment = taCenter
    AutoSize = False
    Caption = '100'
    Color = clBackground
    DragMode = dmAutomatic
    Font.Charset = DEFAULT_CHARSET
    Font.Color = clWhite
    Font.Height = -13
    Font.Name = 'MS Sans Serif'
    Font.Style = [fsBold]
    ParentColor = False
    ParentFont = False
  end
  object Label2: TLabel
    Left = 200
    Top = 128
    Width = 48
    Height = 16
    Alignment = taCenter
    AutoSize = False
    Caption = '45'
    Color = clBackground
    DragMode = dmAutomatic
    Font.Charset = DEFAULT_CHARSET
    Font.Color = clWhite
    Font.Height = -13
    Font.Name = 'MS Sans Serif'
    Font.Style = [fsBold]
    ParentColor = False
    ParentFont = False
  end
  object Label3: TLabel
    Left = 72
    Top = 128
    Width = 48
    Height = 16
    Alignment = taCenter
    AutoSize = False
    Caption = '0'
    Color = clBackground
    DragMode = dmAutomatic
    Font.Charset = DEFAULT_CHARSET
    Font.Color = clWhite
    Font.Height = -13
    Font.Name = 'MS Sans Serif'
    Font.Style = [fsBold]
    ParentColor = False
    ParentFont = False
  end
  object Label4: TLabel
    Left = 8
    Top = 128
    Width = 48
    Height = 16
    Alignment = taCenter
    AutoSize = False
    Caption = '-66'
    Color = clBackground
    DragMode = dmAutomatic
    Font.Charset = DEFAULT_CHARSET
    Font.Color = clWhite
    Font.Height = -13
    Font.Name = 'MS Sans Serif'
    Font.Style = [fsBold]
    ParentColor = False
    ParentFont = False
  end
  object Label5: TLabel
    Left = 136
    Top = 128
    Width = 48
    Height = 16
    Alignment = taCenter
    AutoSize = False
    Caption = '30'
    Color = clBackground
    DragMode = dmAutomatic
    Font.Charset = DEFAULT_CHARSET
    Font.Color = clWhite
    Font.Height = -13
    Font.Name = 'MS Sans Serif'
    Font.Style = [fsBold]
    ParentColor = False
    ParentFont = False
  end
  object LblDescription: TLabel
    Left = 8
    Top = 8
    Width = 303
    Height = 96
    Caption =
      'This application shows how to move the needle by mouse interacti' +
      'on. Drag any of the blue labels and drop them over the meter. Al' +
      'ternatively, you may move the needle by the mouse (hold down the' +
      ' right mouse button and move the mouse in the meter area) '
    WordWrap = True
  end
  object CBoxLayout: TComboBox
    Left = 8
    Top = 376
    Width = 305
    Height = 24
    Style = csDropDownList
    ItemHeight = 16
    TabOrder = 0
    OnChange = CBoxLayoutChange
    Items.Strings = (
      'mlCirc90'
      'mlCirc120'
      'mlCirc180'
      'mlCirc270'
      'mlCirc300'
      'mlCirc360')
  end
end
)DESC";

}  // namespace

const std::string& Form1Description()
{
    // The two-space indent nests the meter inside Form1. The event lines already carry two spaces
    // and gain two more, so OnDragDrop lands at four, level with the meter's other properties.
    static const std::string description =
        std::string(kFormProperties) + Meter1Description("  ", kMeter1Events) + std::string(kOtherControls);
    // The string is static because StoredDescription hands out a string_view of it, which would
    // dangle if the text were built anew for each call.
    return description;
}

}  // namespace torvane
