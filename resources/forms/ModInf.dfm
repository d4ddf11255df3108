object ModelInfo: TfrmModelType
  Left = 0
  Top = 0
  BorderIcons = []
  BorderStyle = bsSingle
  Caption = 'Model Information'
  ClientHeight = 141
  ClientWidth = 313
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
  object lblMachineName: TLabel
    Left = 8
    Top = 10
    Width = 297
    Height = 16
    Alignment = taCenter
    AutoSize = False
    Caption = 'lblMachineName'
    Font.Charset = DEFAULT_CHARSET
    Font.Color = clNavy
    Font.Height = -13
    Font.Name = 'Tahoma'
    Font.Style = [fsBold]
    ParentFont = False
  end
  object Panel1: TPanel
    Left = 8
    Top = 34
    Width = 297
    Height = 57
    BevelInner = bvLowered
    TabOrder = 0
    object lbModelType: TLabel
      Left = 14
      Top = 22
      Width = 76
      Height = 13
      Caption = 'Model Type:'
    end
    object CbModelType: TComboBox
      Left = 96
      Top = 18
      Width = 185
      Height = 21
      Style = csDropDownList
      ItemHeight = 13
      TabOrder = 0
      OnChange = CbModelTypeChange
    end
  end
  object BitBtn1: TBitBtn
    Left = 72
    Top = 104
    Width = 75
    Height = 25
    TabOrder = 1
    Kind = bkOK
    OnClick = BitBtn1Click
  end
  object BitBtn2: TBitBtn
    Left = 168
    Top = 104
    Width = 75
    Height = 25
    TabOrder = 2
    Kind = bkCancel
    Caption = 'Close'
    OnClick = BitBtn2Click
  end
end
