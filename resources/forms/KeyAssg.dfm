object frmKeyAssig: TfrmKeyAssig
  Left = 0
  Top = 0
  BorderIcons = []
  BorderStyle = bsSingle
  Caption = 'Key Assignment'
  ClientHeight = 113
  ClientWidth = 273
  Color = clBtnFace
  Font.Charset = DEFAULT_CHARSET
  Font.Color = clWindowText
  Font.Height = -11
  Font.Name = 'Tahoma'
  Font.Style = []
  Position = poMainFormCenter
  OnShow = FormShow
  PixelsPerInch = 96
  TextHeight = 13
  object Panel1: TPanel
    Left = 8
    Top = 8
    Width = 257
    Height = 57
    BevelInner = bvLowered
    TabOrder = 0
    object LblKeyAssg: TLabel
      Left = 14
      Top = 22
      Width = 90
      Height = 13
      Caption = 'Moni key'
    end
    object ComboBox2: TComboBox
      Left = 112
      Top = 18
      Width = 129
      Height = 21
      Style = csDropDownList
      ItemHeight = 13
      ItemIndex = 0
      TabOrder = 0
      Items.Strings = (
        'Off'
        'Monitor Toggle'
        'Monitor Momentary'
        'Squelch Off')
    end
  end
  object BitBtn1: TBitBtn
    Left = 52
    Top = 76
    Width = 75
    Height = 25
    TabOrder = 1
    Kind = bkOK
    OnClick = BitBtn1Click
  end
  object BitBtn2: TBitBtn
    Left = 148
    Top = 76
    Width = 75
    Height = 25
    TabOrder = 2
    Kind = bkCancel
    Caption = 'Close'
    OnClick = BitBtn2Click
  end
end
