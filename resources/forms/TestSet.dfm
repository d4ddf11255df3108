object frmTestSet: TfrmTestSet
  Left = 0
  Top = 0
  BorderStyle = bsDialog
  Caption = 'Test Frequency'
  ClientHeight = 302
  ClientWidth = 472
  Color = clBtnFace
  Font.Charset = DEFAULT_CHARSET
  Font.Color = clWindowText
  Font.Height = -11
  Font.Name = 'Tahoma'
  Font.Style = []
  Position = poMainFormCenter
  BorderIcons = []
  KeyPreview = True
  OnKeyPress = FormKeyPress
  OnShow = FormShow
  PixelsPerInch = 96
  TextHeight = 13
  object Panel1: TPanel
    Left = 8
    Top = 8
    Width = 456
    Height = 250
    BevelOuter = bvLowered
    TabOrder = 0
    object Label17: TLabel
      Left = 32
      Top = 8
      Caption = 'Receive'
    end
    object Label18: TLabel
      Left = 128
      Top = 8
      Caption = 'Transmit'
    end
    object Label19: TLabel
      Left = 256
      Top = 8
      Caption = 'Receive'
    end
    object Label20: TLabel
      Left = 352
      Top = 8
      Caption = 'Transmit'
    end
    object Label1: TLabel
      Left = 8
      Top = 32
      Caption = '1'
    end
    object Edit1: TEdit
      Left = 32
      Top = 28
      Width = 90
      Height = 21
      MaxLength = 9
      TabOrder = 0
      OnChange = Edit1Change
      OnEnter = Edit1Enter
      OnExit = Edit1Exit
      OnKeyPress = Edit1KeyPress
    end
    object Edit2: TEdit
      Left = 128
      Top = 28
      Width = 90
      Height = 21
      MaxLength = 9
      TabOrder = 1
      Enabled = False
      OnChange = Edit1Change
      OnEnter = Edit1Enter
      OnExit = Edit2Exit
      OnKeyPress = Edit1KeyPress
    end
    object Label2: TLabel
      Left = 8
      Top = 58
      Caption = '2'
    end
    object Edit3: TEdit
      Left = 32
      Top = 54
      Width = 90
      Height = 21
      MaxLength = 9
      TabOrder = 2
      OnChange = Edit3Change
      OnEnter = Edit3Enter
      OnExit = Edit3Exit
      OnKeyPress = Edit1KeyPress
    end
    object Edit4: TEdit
      Left = 128
      Top = 54
      Width = 90
      Height = 21
      MaxLength = 9
      TabOrder = 3
      Enabled = False
      OnChange = Edit3Change
      OnEnter = Edit3Enter
      OnExit = Edit4Exit
      OnKeyPress = Edit1KeyPress
    end
    object Label3: TLabel
      Left = 8
      Top = 84
      Caption = '3'
    end
    object Edit5: TEdit
      Left = 32
      Top = 80
      Width = 90
      Height = 21
      MaxLength = 9
      TabOrder = 4
      OnChange = Edit5Change
      OnEnter = Edit5Enter
      OnExit = Edit5Exit
      OnKeyPress = Edit1KeyPress
    end
    object Edit6: TEdit
      Left = 128
      Top = 80
      Width = 90
      Height = 21
      MaxLength = 9
      TabOrder = 5
      Enabled = False
      OnChange = Edit5Change
      OnEnter = Edit5Enter
      OnExit = Edit6Exit
      OnKeyPress = Edit1KeyPress
    end
    object Label4: TLabel
      Left = 8
      Top = 110
      Caption = '4'
    end
    object Edit7: TEdit
      Left = 32
      Top = 106
      Width = 90
      Height = 21
      MaxLength = 9
      TabOrder = 6
      OnChange = Edit7Change
      OnEnter = Edit7Enter
      OnExit = Edit7Exit
      OnKeyPress = Edit1KeyPress
    end
    object Edit8: TEdit
      Left = 128
      Top = 106
      Width = 90
      Height = 21
      MaxLength = 9
      TabOrder = 7
      Enabled = False
      OnChange = Edit7Change
      OnEnter = Edit7Enter
      OnExit = Edit8Exit
      OnKeyPress = Edit1KeyPress
    end
    object Label5: TLabel
      Left = 8
      Top = 136
      Caption = '5'
    end
    object Edit9: TEdit
      Left = 32
      Top = 132
      Width = 90
      Height = 21
      MaxLength = 9
      TabOrder = 8
      OnChange = Edit9Change
      OnEnter = Edit9Enter
      OnExit = Edit9Exit
      OnKeyPress = Edit1KeyPress
    end
    object Edit10: TEdit
      Left = 128
      Top = 132
      Width = 90
      Height = 21
      MaxLength = 9
      TabOrder = 9
      Enabled = False
      OnChange = Edit9Change
      OnEnter = Edit9Enter
      OnExit = Edit10Exit
      OnKeyPress = Edit1KeyPress
    end
    object Label6: TLabel
      Left = 8
      Top = 162
      Caption = '6'
    end
    object Edit11: TEdit
      Left = 32
      Top = 158
      Width = 90
      Height = 21
      MaxLength = 9
      TabOrder = 10
      OnChange = Edit11Change
      OnEnter = Edit11Enter
      OnExit = Edit11Exit
      OnKeyPress = Edit1KeyPress
    end
    object Edit12: TEdit
      Left = 128
      Top = 158
      Width = 90
      Height = 21
      MaxLength = 9
      TabOrder = 11
      Enabled = False
      OnChange = Edit11Change
      OnEnter = Edit11Enter
      OnExit = Edit12Exit
      OnKeyPress = Edit1KeyPress
    end
    object Label7: TLabel
      Left = 8
      Top = 188
      Caption = '7'
    end
    object Edit13: TEdit
      Left = 32
      Top = 184
      Width = 90
      Height = 21
      MaxLength = 9
      TabOrder = 12
      OnChange = Edit13Change
      OnEnter = Edit13Enter
      OnExit = Edit13Exit
      OnKeyPress = Edit1KeyPress
    end
    object Edit14: TEdit
      Left = 128
      Top = 184
      Width = 90
      Height = 21
      MaxLength = 9
      TabOrder = 13
      Enabled = False
      OnChange = Edit13Change
      OnEnter = Edit13Enter
      OnExit = Edit14Exit
      OnKeyPress = Edit1KeyPress
    end
    object Label8: TLabel
      Left = 8
      Top = 214
      Caption = '8'
    end
    object Edit15: TEdit
      Left = 32
      Top = 210
      Width = 90
      Height = 21
      MaxLength = 9
      TabOrder = 14
      OnChange = Edit15Change
      OnEnter = Edit15Enter
      OnExit = Edit15Exit
      OnKeyPress = Edit1KeyPress
    end
    object Edit16: TEdit
      Left = 128
      Top = 210
      Width = 90
      Height = 21
      MaxLength = 9
      TabOrder = 15
      Enabled = False
      OnChange = Edit15Change
      OnEnter = Edit15Enter
      OnExit = Edit16Exit
      OnKeyPress = Edit1KeyPress
    end
    object Label9: TLabel
      Left = 232
      Top = 32
      Caption = '9'
    end
    object Edit17: TEdit
      Left = 256
      Top = 28
      Width = 90
      Height = 21
      MaxLength = 9
      TabOrder = 16
      OnChange = Edit17Change
      OnEnter = Edit17Enter
      OnExit = Edit17Exit
      OnKeyPress = Edit1KeyPress
    end
    object Edit18: TEdit
      Left = 352
      Top = 28
      Width = 90
      Height = 21
      MaxLength = 9
      TabOrder = 17
      Enabled = False
      OnChange = Edit17Change
      OnEnter = Edit17Enter
      OnExit = Edit18Exit
      OnKeyPress = Edit1KeyPress
    end
    object Label10: TLabel
      Left = 232
      Top = 58
      Caption = '10'
    end
    object Edit19: TEdit
      Left = 256
      Top = 54
      Width = 90
      Height = 21
      MaxLength = 9
      TabOrder = 18
      OnChange = Edit19Change
      OnEnter = Edit19Enter
      OnExit = Edit19Exit
      OnKeyPress = Edit1KeyPress
    end
    object Edit20: TEdit
      Left = 352
      Top = 54
      Width = 90
      Height = 21
      MaxLength = 9
      TabOrder = 19
      Enabled = False
      OnChange = Edit19Change
      OnEnter = Edit19Enter
      OnExit = Edit20Exit
      OnKeyPress = Edit1KeyPress
    end
    object Label11: TLabel
      Left = 232
      Top = 84
      Caption = '11'
    end
    object Edit21: TEdit
      Left = 256
      Top = 80
      Width = 90
      Height = 21
      MaxLength = 9
      TabOrder = 20
      OnChange = Edit21Change
      OnEnter = Edit21Enter
      OnExit = Edit21Exit
      OnKeyPress = Edit1KeyPress
    end
    object Edit22: TEdit
      Left = 352
      Top = 80
      Width = 90
      Height = 21
      MaxLength = 9
      TabOrder = 21
      Enabled = False
      OnChange = Edit21Change
      OnEnter = Edit21Enter
      OnExit = Edit22Exit
      OnKeyPress = Edit1KeyPress
    end
    object Label12: TLabel
      Left = 232
      Top = 110
      Caption = '12'
    end
    object Edit23: TEdit
      Left = 256
      Top = 106
      Width = 90
      Height = 21
      MaxLength = 9
      TabOrder = 22
      OnChange = Edit23Change
      OnEnter = Edit23Enter
      OnExit = Edit23Exit
      OnKeyPress = Edit1KeyPress
    end
    object Edit24: TEdit
      Left = 352
      Top = 106
      Width = 90
      Height = 21
      MaxLength = 9
      TabOrder = 23
      Enabled = False
      OnChange = Edit23Change
      OnEnter = Edit23Enter
      OnExit = Edit24Exit
      OnKeyPress = Edit1KeyPress
    end
    object Label13: TLabel
      Left = 232
      Top = 136
      Caption = '13'
    end
    object Edit25: TEdit
      Left = 256
      Top = 132
      Width = 90
      Height = 21
      MaxLength = 9
      TabOrder = 24
      OnChange = Edit25Change
      OnEnter = Edit25Enter
      OnExit = Edit25Exit
      OnKeyPress = Edit1KeyPress
    end
    object Edit26: TEdit
      Left = 352
      Top = 132
      Width = 90
      Height = 21
      MaxLength = 9
      TabOrder = 25
      Enabled = False
      OnChange = Edit25Change
      OnEnter = Edit25Enter
      OnExit = Edit26Exit
      OnKeyPress = Edit1KeyPress
    end
    object Label14: TLabel
      Left = 232
      Top = 162
      Caption = '14'
    end
    object Edit27: TEdit
      Left = 256
      Top = 158
      Width = 90
      Height = 21
      MaxLength = 9
      TabOrder = 26
      OnChange = Edit27Change
      OnEnter = Edit27Enter
      OnExit = Edit27Exit
      OnKeyPress = Edit1KeyPress
    end
    object Edit28: TEdit
      Left = 352
      Top = 158
      Width = 90
      Height = 21
      MaxLength = 9
      TabOrder = 27
      Enabled = False
      OnChange = Edit27Change
      OnEnter = Edit27Enter
      OnExit = Edit28Exit
      OnKeyPress = Edit1KeyPress
    end
    object Label15: TLabel
      Left = 232
      Top = 188
      Caption = '15'
    end
    object Edit29: TEdit
      Left = 256
      Top = 184
      Width = 90
      Height = 21
      MaxLength = 9
      TabOrder = 28
      OnChange = Edit29Change
      OnEnter = Edit29Enter
      OnExit = Edit29Exit
      OnKeyPress = Edit1KeyPress
    end
    object Edit30: TEdit
      Left = 352
      Top = 184
      Width = 90
      Height = 21
      MaxLength = 9
      TabOrder = 29
      Enabled = False
      OnChange = Edit29Change
      OnEnter = Edit29Enter
      OnExit = Edit30Exit
      OnKeyPress = Edit1KeyPress
    end
    object Label16: TLabel
      Left = 232
      Top = 214
      Caption = '16'
    end
    object Edit31: TEdit
      Left = 256
      Top = 210
      Width = 90
      Height = 21
      MaxLength = 9
      TabOrder = 30
      OnChange = Edit31Change
      OnEnter = Edit31Enter
      OnExit = Edit31Exit
      OnKeyPress = Edit1KeyPress
    end
    object Edit32: TEdit
      Left = 352
      Top = 210
      Width = 90
      Height = 21
      MaxLength = 9
      TabOrder = 31
      Enabled = False
      OnChange = Edit31Change
      OnEnter = Edit31Enter
      OnExit = Edit32Exit
      OnKeyPress = Edit1KeyPress
    end
  end
  object BitBtn1: TBitBtn
    Kind = bkOK
    Left = 280
    Top = 266
    Width = 80
    Height = 28
    Caption = 'OK'
    TabOrder = 1
    Default = False
    ModalResult = 1
    OnClick = BitBtn1Click
  end
  object BitBtn2: TBitBtn
    Kind = bkCancel
    Left = 376
    Top = 266
    Width = 80
    Height = 28
    Caption = 'Close'
    TabOrder = 2
    Default = False
    ModalResult = 2
    Cancel = True
    OnClick = BitBtn2Click
  end
  object btnWrite: TButton
    Left = 8
    Top = 266
    Width = 120
    Height = 28
    Caption = #20889#27979#35797#25968#25454'(&W)'
    TabOrder = 3
    Visible = False
    OnClick = btnWriteClick
  end
end
