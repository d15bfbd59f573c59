#include "demo/mainfrm.h"

// The stored description of the main form: every value the window starts with. The
// meter's properties follow its published order; sub-properties of its fonts and needle
// layouts are entries of their own.
const std::string_view Form1Description = R"DESC(object Form1: TForm1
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
  object Meter1: TMeter
    Left = 8
    Top = 152
    Width = 305
    Height = 217
    AnchorSize = 24
    AnchorCovered = True
    BkgndFillMode = bfSimple
    ColorBakG = clWhite
    ColorCover = clBtnFace
    ColorScale = clNavy
    ColorScheme = csBWG
    ColorSclBkLow = 9699219
    ColorSclBkNorm = 6993407
    ColorSclBkHigh = 6184703
    FontCaption.Charset = DEFAULT_CHARSET
    FontCaption.Color = clWindowText
    FontCaption.Height = -13
    FontCaption.Name = 'MS Sans Serif'
    FontCaption.Style = []
    FrameStyle = fsRaised
    LimWatchHighOn = True
    LimWatchLowOn = False
    LimWatchActColor = clRed
    LimWatchPsvColor = clGray
    ThresholdLow = -20.000000000000000000
    ThresholdHigh = 50.000000000000000000
    MeterMinValue = -120.000000000000000000
    MeterMaxValue = 120.000000000000000000
    MeterDecPlaces = 1
    MeterNrTicks = 3
    MeterLayout = mlCirc300
    MeterShortTicks = True
    MeterScaleLine = True
    NeedleLayout.HeadSize = 20
    NeedleLayout.HeadAngle = 30
    NeedleLayout.HeadMidLeng = 20
    NeedleLayout.Thickness = 0
    NeedleLayout.ColorBody = clSilver
    NeedleLayout.ColorOutline = clBlack
    NeedleLayout.PercentNeedleLength = 100
    NeedleLayout.ShadowDx = 0
    NeedleLayout.ShadowDy = 0
    NeedleLayout.ShadowColor = clGray
    NeedleLayout.Visible = True
    NeedleLayoutSec.HeadSize = 20
    NeedleLayoutSec.HeadAngle = 30
    NeedleLayoutSec.HeadMidLeng = 20
    NeedleLayoutSec.Thickness = 0
    NeedleLayoutSec.ColorBody = clSilver
    NeedleLayoutSec.ColorOutline = clBlack
    NeedleLayoutSec.PercentNeedleLength = 100
    NeedleLayoutSec.ShadowDx = 0
    NeedleLayoutSec.ShadowDy = 0
    NeedleLayoutSec.ShadowColor = clGray
    NeedleLayoutSec.Visible = False
    RimBottom = 10
    RimTop = 8
    RimSide = 10
    ScaleBkWidth = 8.000000000000000000
    ScaleBkVisible = True
    ScaleVisible = True
    OnDragDrop = Meter1DragDrop
    OnDragOver = Meter1DragOver
    OnMouseMoveInMeter = Meter1MouseMoveInMeter
  end
  object Label1: TLabel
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
