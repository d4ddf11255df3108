object frmCommPort: TfrmCommPort
  Left = 0
  Top = 0
  BorderIcons = []
  BorderStyle = bsDialog
  Caption = 'Communication Port'
  ClientHeight = 113
  ClientWidth = 249
  Color = clBtnFace
  Font.Charset = DEFAULT_CHARSET
  Font.Color = clWindowText
  Font.Height = -11
  Font.Name = 'Tahoma'
  Font.Style = []
  Position = poMainFormCenter
  OnCreate = FormCreate
  OnShow = FormShow
  PixelsPerInch = 96
  TextHeight = 13
  object Panel1: TPanel
    Left = 8
    Top = 8
    Width = 233
    Height = 57
    BevelInner = bvLowered
    TabOrder = 0
    object lbCommPort: TLabel
      Left = 14
      Top = 22
      Width = 80
      Height = 13
      Caption = 'Comm Port:'
    end
    object cbCommPort: TComboBox
      Left = 104
      Top = 18
      Width = 113
      Height = 21
      Style = csDropDownList
      ItemHeight = 13
      TabOrder = 0
    end
  end
  object BitBtn1: TBitBtn
    Left = 40
    Top = 76
    Width = 75
    Height = 25
    TabOrder = 1
    Kind = bkOK
    OnClick = BitBtn1Click
  end
  object BitBtn2: TBitBtn
    Left = 136
    Top = 76
    Width = 75
    Height = 25
    TabOrder = 2
    Kind = bkCancel
    Caption = 'Close'
    OnClick = BitBtn2Click
  end
end
