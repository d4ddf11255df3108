object frmPwd: TfrmPwd
  Left = 0
  Top = 0
  BorderStyle = bsDialog
  Caption = 'Password'
  ClientHeight = 124
  ClientWidth = 302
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
  object lblPassword: TLabel
    Left = 24
    Top = 28
    Caption = 'Password:'
  end
  object edtPassword: TEdit
    Left = 100
    Top = 24
    Width = 176
    Height = 21
    PasswordChar = '*'
    TabOrder = 0
    OnKeyPress = edtPasswordKeyPress
  end
  object btnOk: TBitBtn
    Kind = bkOK
    Left = 56
    Top = 76
    Width = 84
    Height = 30
    Caption = '&Ok'
    TabOrder = 1
    Default = False
    ModalResult = 1
    OnClick = btnOkClick
  end
  object btnExit: TBitBtn
    Kind = bkCancel
    Left = 162
    Top = 76
    Width = 84
    Height = 30
    Caption = 'E&xit'
    TabOrder = 2
    Default = False
    ModalResult = 2
    Cancel = True
  end
end
