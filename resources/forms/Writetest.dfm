object frmWriteTest: TfrmWriteTest
  Left = 0
  Top = 0
  BorderStyle = bsSizeable
  Caption = 'Write Whole Test Data'
  ClientHeight = 302
  ClientWidth = 394
  Color = clBtnFace
  Font.Charset = DEFAULT_CHARSET
  Font.Color = clWindowText
  Font.Height = -11
  Font.Name = 'Tahoma'
  Font.Style = []
  Position = poMainFormCenter
  BorderIcons = []
  OnShow = FormShow
  ActiveControl = btnOk
  PixelsPerInch = 96
  TextHeight = 13
  object ValueListEditor1: TValueListEditor
    Left = 18
    Top = 16
    Width = 356
    Height = 201
    TabOrder = 0
    Options = [goFixedVertLine, goFixedHorzLine, goVertLine, goHorzLine, goColSizing, goThumbTracking]
    ColWidths = (
    155
    195)
    TitleCaptions.Strings = (
      'Turning Items'
      'Current value')
  end
  object btnOk: TBitBtn
    Kind = bkOK
    Left = 96
    Top = 240
    Width = 90
    Height = 30
    Caption = 'OK'
    TabOrder = 1
    Default = True
    ModalResult = 1
    OnClick = btnOkClick
  end
  object btnCancel: TBitBtn
    Kind = bkCancel
    Left = 208
    Top = 240
    Width = 90
    Height = 30
    Caption = 'Close'
    TabOrder = 2
    Default = False
    ModalResult = 2
    Cancel = True
  end
end
