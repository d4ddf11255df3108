object frmChannel: TfrmChannel
  Left = 0
  Top = 0
  BorderIcons = []
  BorderStyle = bsDialog
  Caption = 'Channel Edit'
  ClientHeight = 237
  ClientWidth = 379
  Color = clBtnFace
  Font.Charset = GB2312_CHARSET
  Font.Color = clWindowText
  Font.Height = -13
  Font.Name = #23435#20307
  Font.Style = []
  KeyPreview = True
  Position = poMainFormCenter
  OnKeyPress = FormKeyPress
  OnShow = FormShow
  PixelsPerInch = 96
  TextHeight = 13
  object lblChannelNo: TLabel
    Left = 16
    Top = 56
    Width = 84
    Height = 13
    Caption = 'lblChannelNo'
  end
  object lblChannel: TLabel
    Left = 101
    Top = 15
    Width = 86
    Height = 13
    Alignment = taRightJustify
    AutoSize = False
    Caption = 'Channel NO.'
  end
  object cbxChannelNo: TComboBox
    Left = 191
    Top = 10
    Width = 40
    Height = 21
    Style = csDropDownList
    ItemHeight = 13
    TabOrder = 0
    OnChange = cbxChannelNoChange
  end
  object Panel1: TPanel
    Left = 2
    Top = 41
    Width = 375
    Height = 130
    BevelOuter = bvLowered
    TabOrder = 1
    object Label1: TLabel
      Left = 13
      Top = 10
      Width = 163
      Height = 13
      AutoSize = False
      Caption = 'Receive Frequency[MHz]'
    end
    object Label2: TLabel
      Left = 13
      Top = 32
      Width = 163
      Height = 13
      AutoSize = False
      Caption = 'Transmit Frequency[MHz]'
    end
    object Label3: TLabel
      Left = 13
      Top = 54
      Width = 163
      Height = 13
      AutoSize = False
      Caption = 'QT/DQT Decode'
    end
    object Label4: TLabel
      Left = 13
      Top = 75
      Width = 163
      Height = 13
      AutoSize = False
      Caption = 'QT/DQT Encode'
    end
    object Edit1: TEdit
      Left = 173
      Top = 6
      Width = 73
      Height = 21
      MaxLength = 9
      TabOrder = 0
      OnChange = Edit1Change
      OnEnter = Edit1Enter
      OnExit = Edit1Exit
      OnKeyPress = Edit1KeyPress
    end
    object Edit2: TEdit
      Left = 173
      Top = 28
      Width = 73
      Height = 21
      MaxLength = 9
      TabOrder = 1
      OnChange = Edit2Change
      OnEnter = Edit2Enter
      OnExit = Edit2Exit
      OnKeyPress = Edit1KeyPress
    end
    object CmbDecode: TComboBox
      Left = 173
      Top = 50
      Width = 73
      Height = 21
      AutoComplete = False
      CharCase = ecUpperCase
      ItemHeight = 13
      MaxLength = 5
      TabOrder = 2
      OnChange = CmbDecodeChange
      OnExit = CmbDecodeExit
      OnKeyPress = CmbDecodeKeyPress
    end
    object CmbEncode: TComboBox
      Tag = 1
      Left = 173
      Top = 72
      Width = 73
      Height = 21
      AutoComplete = False
      CharCase = ecUpperCase
      ItemHeight = 13
      MaxLength = 5
      TabOrder = 3
      OnChange = CmbEncodeChange
      OnExit = CmbDecodeExit
      OnKeyPress = CmbDecodeKeyPress
    end
    object CheckBox2: TCheckBox
      Left = 13
      Top = 97
      Width = 160
      Height = 17
      Caption = 'Busy Channel Lockout'
      TabOrder = 4
      OnClick = CheckBox2Click
    end
    object CheckBox1: TCheckBox
      Left = 172
      Top = 97
      Width = 101
      Height = 17
      Caption = 'Beat Shift'
      TabOrder = 5
      OnClick = CheckBox1Click
    end
    object CheckBox3: TCheckBox
      Left = 276
      Top = 97
      Width = 61
      Height = 17
      Caption = 'Scan'
      TabOrder = 6
      OnClick = CheckBox3Click
    end
    object cbxOpenChnl: TCheckBox
      Left = 253
      Top = 8
      Width = 117
      Height = 17
      Caption = '&Open Channel'
      TabOrder = 7
      OnClick = cbxOpenChnlClick
    end
    object cbxOpenTX: TCheckBox
      Left = 253
      Top = 32
      Width = 117
      Height = 14
      Caption = 'Open TX'
      Enabled = False
      TabOrder = 8
      OnClick = cbxOpenTXClick
    end
    object cboxWN: TCheckBox
      Left = 276
      Top = 75
      Width = 61
      Height = 17
      Caption = 'Wide'
      TabOrder = 9
      OnClick = cboxWNClick
    end
    object ckbHLpower: TCheckBox
      Left = 276
      Top = 53
      Width = 85
      Height = 17
      Caption = 'H Power'
      TabOrder = 10
      OnClick = ckbHLpowerClick
    end
  end
  object BitBtn1: TBitBtn
    Left = 328
    Top = 7
    Width = 41
    Height = 25
    TabOrder = 2
    Visible = False
    OnClick = BitBtn1Click
    Kind = bkCancel
  end
  object BitBtn2: TBitBtn
    Left = 297
    Top = 191
    Width = 61
    Height = 26
    Caption = 'Close'
    TabOrder = 3
    OnClick = BitBtn2Click
    Kind = bkClose
  end
  object CheckBox4: TCheckBox
    Left = 9
    Top = 179
    Width = 129
    Height = 17
    Caption = 'Save As Default'
    TabOrder = 4
    OnClick = CheckBox4Click
  end
  object UpDown1: TUpDown
    Left = 231
    Top = 10
    Width = 18
    Height = 21
    Max = 15
    TabOrder = 5
    OnChangingEx = UpDown1ChangingEx
  end
  object cbxSetAllDef: TCheckBox
    Left = 8
    Top = 198
    Width = 217
    Height = 17
    Caption = 'Clear Channels Data'
    TabOrder = 6
    OnClick = cbxSetAllDefClick
  end
end
