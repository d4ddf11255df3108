#pragma once
// The test access dialog: asks for an access code and sets the main window's access level,
// which opens the test mode (level 1 or 2) and shows the write-test tool button (level 2).
#include "vcl/gui/Buttons.h"
#include "vcl/gui/Forms.h"
#include "vcl/gui/StdCtrls.h"

class TfrmPwd : public TForm {
public:
    TLabel* lblPassword = nullptr;
    TEdit* edtPassword = nullptr;
    TBitBtn* btnOk = nullptr;
    TBitBtn* btnExit = nullptr;

    explicit TfrmPwd(TComponent* Owner);

    void FormShow(TObject* Sender);
    void btnOkClick(TObject* Sender);
    void edtPasswordKeyPress(TObject* Sender, char& Key);
};

// The latest dialog shown; every showing makes another, which the application keeps.
extern TfrmPwd* frmPwd;
