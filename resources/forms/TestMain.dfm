object TestMain: TTestMain
  Left = 0
  Top = 0
  BorderStyle = bsDialog
  Caption = 'Test Mode Channel & Signalling'
  ClientHeight = 380
  ClientWidth = 539
  Color = clBtnFace
  Font.Charset = DEFAULT_CHARSET
  Font.Color = clWindowText
  Font.Height = -11
  Font.Name = 'Tahoma'
  Font.Style = []
  Position = poMainFormCenter
  BorderIcons = []
  KeyPreview = True
  OnClose = FormClose
  OnKeyDown = FormKeyDown
  OnKeyUp = FormKeyUp
  OnShow = FormShow
  PixelsPerInch = 96
  TextHeight = 13
  object Panel1: TPanel
    Left = 8
    Top = 8
    Width = 523
    Height = 140
    BevelOuter = bvLowered
    TabOrder = 0
    object lblChannel: TLabel
      Left = 16
      Top = 16
      Caption = 'Channel NO.'
    end
    object cbxChannelNo: TComboBox
      Left = 104
      Top = 12
      Width = 56
      Height = 21
      Style = csDropDownList
      TabOrder = 0
      OnChange = cbxChannelNoChange
      OnKeyDown = cbxChannelNoKeyDown
    end
    object UpDown1: TUpDown
      Left = 160
      Top = 12
      Width = 16
      Height = 21
      Min = 1
      Max = 16
      Position = 1
      TabOrder = 1
      OnChangingEx = UpDown1ChangingEx
    end
    object lblFreq: TLabel
      Left = 16
      Top = 48
      Caption = 'Frequency'
    end
    object rbRecvFreq: TRadioButton
      Left = 104
      Top = 46
      Width = 90
      Height = 17
      Caption = 'Receive'
      Checked = True
      TabOrder = 2
      OnClick = rbRecvFreqClick
    end
    object Edit1: TEdit
      Left = 200
      Top = 44
      Width = 90
      Height = 21
      Enabled = False
      MaxLength = 9
      TabOrder = 3
    end
    object rbSendFreq: TRadioButton
      Left = 104
      Top = 74
      Width = 90
      Height = 17
      Caption = 'Transmit'
      TabOrder = 4
      OnClick = rbSendFreqClick
    end
    object Edit2: TEdit
      Left = 200
      Top = 72
      Width = 90
      Height = 21
      Enabled = False
      MaxLength = 9
      TabOrder = 5
    end
    object lblSignalling: TLabel
      Left = 16
      Top = 110
      Caption = 'Signalling'
    end
    object editSign: TEdit
      Left = 104
      Top = 106
      Width = 32
      Height = 21
      MaxLength = 2
      Text = '0'
      TabOrder = 6
      OnExit = editSignExit
      OnKeyPress = editSignKeyPress
    end
    object UpDown2: TUpDown
      Left = 136
      Top = 106
      Width = 16
      Height = 21
      Min = 0
      Max = 38
      TabOrder = 7
      OnChangingEx = UpDown2ChangingEx
    end
    object cbxSign: TComboBox
      Left = 160
      Top = 106
      Width = 130
      Height = 21
      Style = csDropDownList
      DropDownCount = 16
      TabOrder = 8
      OnChange = cbxSignChange
    end
    object BtnInput: TBitBtn
      Left = 336
      Top = 36
      Width = 160
      Height = 30
      Caption = 'Input'
      TabOrder = 9
      OnClick = BtnInputClick
    end
    object btnRecvTX: TBitBtn
      Left = 336
      Top = 80
      Width = 160
      Height = 30
      Caption = 'Recv/TX'
      TabOrder = 10
      OnClick = btnRecvTXClick
    end
  end
  object Panel3: TPanel
    Left = 8
    Top = 154
    Width = 356
    Height = 158
    BevelOuter = bvNone
    TabOrder = 1
    object Panel4: TPanel
      Left = 0
      Top = 0
      Width = 356
      Height = 158
      BevelOuter = bvNone
      TabOrder = 0
      object rgTuningIItems: TRadioGroup
        Left = 0
        Top = 0
        Width = 356
        Height = 158
        Caption = 'Tuning Item'
        Columns = 2
        TabOrder = 0
        Visible = False
        OnClick = rgTuningIItemsClick
      end
    end
  end
  object Panel2: TPanel
    Left = 370
    Top = 154
    Width = 161
    Height = 158
    BevelOuter = bvLowered
    TabOrder = 2
    Visible = False
    object editCurrentValue: TEdit
      Left = 55
      Top = 12
      Width = 50
      Height = 21
      MaxLength = 3
      TabOrder = 0
      Visible = False
      OnEnter = editCurrentValueEnter
      OnExit = editCurrentValueExit
      OnKeyPress = editCurrentValueKeyPress
    end
    object lblMin: TLabel
      Left = 8
      Top = 44
      Caption = '0'
      Visible = False
    end
    object lblMax: TLabel
      Left = 134
      Top = 44
      Caption = '255'
      Visible = False
    end
    object ProgressBar1: TProgressBar
      Left = 8
      Top = 60
      Width = 145
      Height = 16
      Max = 248
      Smooth = True
      TabOrder = 1
      Visible = False
    end
    object ProgressBar2: TProgressBar
      Left = 8
      Top = 82
      Width = 145
      Height = 10
      Max = 8
      Smooth = True
      TabOrder = 2
      Visible = False
    end
    object bbtnDec: TBitBtn
      Left = 8
      Top = 100
      Width = 40
      Height = 24
      Caption = ''
      TabOrder = 3
      Visible = False
      Glyph.Data = {
        36030000424D3603000000000000360000002800000010000000100000000100
        18000000000000030000130B0000130B00000000000000000000FF00FFFF00FF
        FF00FFFF00FFFF00FFFF00FFFF00FFFF00FFFF00FFFF00FFFF00FFFF00FFFF00
        FFFF00FFFF00FFFF00FFFF00FFFF00FFFF00FFFF00FFFF00FFFF00FFFF00FFFF
        00FFFF00FFFF00FFFF00FF800000FF00FFFF00FFFF00FFFF00FFFF00FFFF00FF
        FF00FFFF00FFFF00FFFF00FFFF00FFFF00FFFF00FFFF00FF800000800000FF00
        FFFF00FFFF00FFFF00FFFF00FFFF00FFFF00FFFF00FFFF00FFFF00FFFF00FFFF
        00FFFF00FF800000800000800000FF00FFFF00FFFF00FFFF00FFFF00FFFF00FF
        FF00FFFF00FFFF00FFFF00FFFF00FFFF00FF800000800000800000800000FF00
        FFFF00FFFF00FFFF00FFFF00FFFF00FFFF00FFFF00FFFF00FFFF00FFFF00FF80
        0000800000800000800000800000FF00FFFF00FFFF00FFFF00FFFF00FFFF00FF
        FF00FFFF00FFFF00FFFF00FF800000800000800000800000800000800000FF00
        FFFF00FFFF00FFFF00FFFF00FFFF00FFFF00FFFF00FFFF00FF80000080000080
        0000800000800000800000800000FF00FFFF00FFFF00FFFF00FFFF00FFFF00FF
        FF00FFFF00FF800000800000800000800000800000800000800000800000FF00
        FFFF00FFFF00FFFF00FFFF00FFFF00FFFF00FFFF00FFFF00FF80000080000080
        0000800000800000800000800000FF00FFFF00FFFF00FFFF00FFFF00FFFF00FF
        FF00FFFF00FFFF00FFFF00FF800000800000800000800000800000800000FF00
        FFFF00FFFF00FFFF00FFFF00FFFF00FFFF00FFFF00FFFF00FFFF00FFFF00FF80
        0000800000800000800000800000FF00FFFF00FFFF00FFFF00FFFF00FFFF00FF
        FF00FFFF00FFFF00FFFF00FFFF00FFFF00FF800000800000800000800000FF00
        FFFF00FFFF00FFFF00FFFF00FFFF00FFFF00FFFF00FFFF00FFFF00FFFF00FFFF
        00FFFF00FF800000800000800000FF00FFFF00FFFF00FFFF00FFFF00FFFF00FF
        FF00FFFF00FFFF00FFFF00FFFF00FFFF00FFFF00FFFF00FF800000800000FF00
        FFFF00FFFF00FFFF00FFFF00FFFF00FFFF00FFFF00FFFF00FFFF00FFFF00FFFF
        00FFFF00FFFF00FFFF00FFFF00FFFF00FFFF00FFFF00FFFF00FF}
      OnClick = bbtnDecClick
    end
    object bbtnInc: TBitBtn
      Left = 113
      Top = 100
      Width = 40
      Height = 24
      Caption = ''
      TabOrder = 4
      Visible = False
      Glyph.Data = {
        36030000424D3603000000000000360000002800000010000000100000000100
        18000000000000030000130B0000130B00000000000000000000FF00FFFF00FF
        FF00FFFF00FFFF00FFFF00FFFF00FFFF00FFFF00FFFF00FFFF00FFFF00FFFF00
        FFFF00FFFF00FFFF00FFFF00FFFF00FFFF00FFFF00FF800000FF00FFFF00FFFF
        00FFFF00FFFF00FFFF00FFFF00FFFF00FFFF00FFFF00FFFF00FFFF00FFFF00FF
        FF00FFFF00FF800000800000FF00FFFF00FFFF00FFFF00FFFF00FFFF00FFFF00
        FFFF00FFFF00FFFF00FFFF00FFFF00FFFF00FFFF00FF800000800000800000FF
        00FFFF00FFFF00FFFF00FFFF00FFFF00FFFF00FFFF00FFFF00FFFF00FFFF00FF
        FF00FFFF00FF800000800000800000800000FF00FFFF00FFFF00FFFF00FFFF00
        FFFF00FFFF00FFFF00FFFF00FFFF00FFFF00FFFF00FF80000080000080000080
        0000800000FF00FFFF00FFFF00FFFF00FFFF00FFFF00FFFF00FFFF00FFFF00FF
        FF00FFFF00FF800000800000800000800000800000800000FF00FFFF00FFFF00
        FFFF00FFFF00FFFF00FFFF00FFFF00FFFF00FFFF00FF80000080000080000080
        0000800000800000800000FF00FFFF00FFFF00FFFF00FFFF00FFFF00FFFF00FF
        FF00FFFF00FF800000800000800000800000800000800000800000800000FF00
        FFFF00FFFF00FFFF00FFFF00FFFF00FFFF00FFFF00FF80000080000080000080
        0000800000800000800000FF00FFFF00FFFF00FFFF00FFFF00FFFF00FFFF00FF
        FF00FFFF00FF800000800000800000800000800000800000FF00FFFF00FFFF00
        FFFF00FFFF00FFFF00FFFF00FFFF00FFFF00FFFF00FF80000080000080000080
        0000800000FF00FFFF00FFFF00FFFF00FFFF00FFFF00FFFF00FFFF00FFFF00FF
        FF00FFFF00FF800000800000800000800000FF00FFFF00FFFF00FFFF00FFFF00
        FFFF00FFFF00FFFF00FFFF00FFFF00FFFF00FFFF00FF800000800000800000FF
        00FFFF00FFFF00FFFF00FFFF00FFFF00FFFF00FFFF00FFFF00FFFF00FFFF00FF
        FF00FFFF00FF800000800000FF00FFFF00FFFF00FFFF00FFFF00FFFF00FFFF00
        FFFF00FFFF00FFFF00FFFF00FFFF00FFFF00FFFF00FFFF00FFFF00FFFF00FFFF
        00FFFF00FFFF00FFFF00FFFF00FFFF00FFFF00FFFF00FFFF00FF}
      OnClick = bbtnIncClick
    end
    object btnTuneOk: TBitBtn
      Left = 33
      Top = 124
      Width = 95
      Height = 28
      Caption = 'OK'
      TabOrder = 5
      Visible = False
      OnClick = btnTuneOkClick
    end
  end
  object Panel5: TPanel
    Left = 8
    Top = 316
    Width = 523
    Height = 40
    BevelOuter = bvNone
    TabOrder = 3
    object btnTuning: TBitBtn
      Left = 0
      Top = 6
      Width = 120
      Height = 30
      Caption = 'Tuning'
      TabOrder = 0
      Visible = False
      OnClick = btnTuningClick
    end
    object BtnTurn: TBitBtn
      Left = 180
      Top = 6
      Width = 160
      Height = 30
      Caption = 'Enter Tuning Mode'
      TabOrder = 1
      OnClick = BtnTurnClick
    end
    object btnReturn: TButton
      Left = 423
      Top = 6
      Width = 100
      Height = 30
      Caption = 'Close'
      TabOrder = 2
      OnClick = btnReturnClick
    end
  end
  object StatusBar1: TStatusBar
    Left = 0
    Top = 361
    Width = 539
    Height = 19
    Align = alBottom
    SimplePanel = True
  end
end
