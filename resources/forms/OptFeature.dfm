object frmOptFeature: TfrmOptFeature
  Left = 0
  Top = 0
  BorderIcons = []
  BorderStyle = bsDialog
  Caption = 'Optional Feature'
  ClientHeight = 327
  ClientWidth = 297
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
  object GroupBox1: TGroupBox
    Left = 8
    Top = 4
    Width = 281
    Height = 277
    TabOrder = 0
    object Label1: TLabel
      Left = 12
      Top = 26
      Width = 130
      Height = 13
      Caption = 'Time Out timer[s]'
    end
    object ComboBox1: TComboBox
      Left = 148
      Top = 22
      Width = 121
      Height = 21
      Style = csDropDownList
      ItemHeight = 13
      TabOrder = 0
    end
    object lblTotPro: TLabel
      Left = 12
      Top = 54
      Width = 130
      Height = 13
      Caption = 'TOT Pre-Alert[s]'
    end
    object cbxtotPro: TComboBox
      Left = 148
      Top = 50
      Width = 121
      Height = 21
      Style = csDropDownList
      ItemHeight = 13
      TabOrder = 1
    end
    object lbReky: TLabel
      Left = 12
      Top = 82
      Width = 130
      Height = 13
      Caption = 'TOT Rekey Time[s]'
    end
    object cbxRekey: TComboBox
      Left = 148
      Top = 78
      Width = 121
      Height = 21
      Style = csDropDownList
      ItemHeight = 13
      TabOrder = 2
    end
    object lblReset: TLabel
      Left = 12
      Top = 110
      Width = 130
      Height = 13
      Caption = 'TOT Reset Time[s]'
    end
    object cbxReset: TComboBox
      Left = 148
      Top = 106
      Width = 121
      Height = 21
      Style = csDropDownList
      ItemHeight = 13
      TabOrder = 3
    end
    object Label5: TLabel
      Left = 12
      Top = 138
      Width = 130
      Height = 13
      Caption = 'Squelch Level'
    end
    object ComboBox5: TComboBox
      Left = 148
      Top = 134
      Width = 121
      Height = 21
      Style = csDropDownList
      ItemHeight = 13
      ItemIndex = 0
      TabOrder = 4
      Items.Strings = (
        '0'
        '1'
        '2'
        '3'
        '4'
        '5'
        '6'
        '7'
        '8'
        '9')
    end
    object Label7: TLabel
      Left = 12
      Top = 166
      Width = 130
      Height = 13
      Caption = 'Wide/Narrow'
    end
    object ComboBox7: TComboBox
      Left = 148
      Top = 162
      Width = 121
      Height = 21
      Style = csDropDownList
      ItemHeight = 13
      TabOrder = 5
    end
    object CheckBox1: TCheckBox
      Left = 12
      Top = 192
      Width = 125
      Height = 17
      Caption = 'Beep Tone'
      TabOrder = 6
    end
    object CheckBox2: TCheckBox
      Left = 148
      Top = 192
      Width = 125
      Height = 17
      Caption = 'Batt Save'
      TabOrder = 7
    end
    object lblHpower: TLabel
      Left = 12
      Top = 222
      Width = 130
      Height = 13
      Caption = 'Power'
    end
    object cbxHpower: TComboBox
      Left = 148
      Top = 218
      Width = 121
      Height = 21
      Style = csDropDownList
      ItemHeight = 13
      TabOrder = 8
      OnChange = cbxHpowerChange
    end
    object cbxHLPwr: TCheckBox
      Left = 12
      Top = 248
      Width = 125
      Height = 17
      Caption = 'Dis.H/L Pwr'
      Checked = True
      State = cbChecked
      Enabled = False
      TabOrder = 9
    end
  end
  object BitBtn1: TBitBtn
    Left = 56
    Top = 292
    Width = 75
    Height = 25
    TabOrder = 1
    Kind = bkOK
    Default = False
    OnClick = BitBtn1Click
  end
  object BitBtn2: TBitBtn
    Left = 168
    Top = 292
    Width = 75
    Height = 25
    TabOrder = 2
    Kind = bkCancel
    Caption = 'Close'
    OnClick = BitBtn2Click
  end
end
