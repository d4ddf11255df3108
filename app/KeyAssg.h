#pragma once
// The key assignment dialog: the function of the monitor key (CurrentSet.ini [default]
// keyassign), mirrored into the main window's cbxKeyAssgn.
#include "SettingDialogs.h"
#include "vcl/gui/Buttons.h"
#include "vcl/gui/ExtCtrls.h"
#include "vcl/gui/Forms.h"
#include "vcl/gui/StdCtrls.h"

class TfrmKeyAssig : public TForm {
public:
    TPanel* Panel1 = nullptr;
    TLabel* LblKeyAssg = nullptr;
    TComboBox* ComboBox2 = nullptr;
    TBitBtn* BitBtn1 = nullptr;
    TBitBtn* BitBtn2 = nullptr;

    explicit TfrmKeyAssig(TComponent* Owner);

    void FormShow(TObject* Sender);
    void BitBtn1Click(TObject* Sender);
    void BitBtn2Click(TObject* Sender);

private:
    TDialogSetting KeySetting() const;
};

extern TfrmKeyAssig* frmKeyAssig;
