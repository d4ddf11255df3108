object frmCustomModel: TfrmCustomModel
  Left = 0
  Top = 0
  BorderIcons = []
  BorderStyle = bsSingle
  ClientHeight = 177
  ClientWidth = 273
  Color = clBtnFace
  Font.Charset = DEFAULT_CHARSET
  Font.Color = clWindowText
  Font.Height = -11
  Font.Name = 'Tahoma'
  Font.Style = []
  KeyPreview = True
  Position = poMainFormCenter
  OnKeyPress = FormKeyPress
  OnShow = FormShow
  PixelsPerInch = 96
  TextHeight = 13
  object Panel1: TPanel
    Left = 8
    Top = 8
    Width = 257
    Height = 125
    BevelInner = bvLowered
    TabOrder = 0
    object lblMinFreq: TLabel
      Left = 14
      Top = 16
      Width = 120
      Height = 13
      Caption = 'Lowest Frequency'
    end
    object lblMaxFreq: TLabel
      Left = 14
      Top = 44
      Width = 120
      Height = 13
      Caption = 'Highest Frequency'
    end
    object lblMidFreq: TLabel
      Left = 14
      Top = 72
      Width = 120
      Height = 13
      Caption = 'Middle Frequency'
    end
    object edtMinFreq: TEdit
      Left = 144
      Top = 12
      Width = 97
      Height = 21
      MaxLength = 9
      TabOrder = 0
      OnExit = edtMinFreqExit
      OnKeyPress = edtMinFreqKeyPress
    end
    object edtMaxFreq: TEdit
      Left = 144
      Top = 40
      Width = 97
      Height = 21
      MaxLength = 9
      TabOrder = 1
      OnExit = edtMinFreqExit
      OnKeyPress = edtMinFreqKeyPress
    end
    object edtMidFreq: TEdit
      Left = 144
      Top = 68
      Width = 97
      Height = 21
      MaxLength = 5
      TabOrder = 2
      OnExit = edtMidFreqExit
      OnKeyPress = edtMidFreqKeyPress
    end
    object cbxShake: TCheckBox
      Left = 14
      Top = 98
      Width = 227
      Height = 17
      Caption = 'High Local Oscillator'
      TabOrder = 3
    end
  end
  object btnOk: TButton
    Left = 52
    Top = 142
    Width = 75
    Height = 25
    Caption = 'OK'
    TabOrder = 1
    OnClick = btnOkClick
  end
  object btnExit: TButton
    Left = 148
    Top = 142
    Width = 75
    Height = 25
    Caption = 'Cancel'
    ModalResult = 2
    TabOrder = 2
    OnClick = btnExitClick
  end
end
