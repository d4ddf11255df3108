#pragma once
// The tuning values list: the 14 tuning values of CurrentSet.ini [tuningitem] by their
// display names; OK writes the two tuning records into the radio.
#include "vcl/gui/Buttons.h"
#include "vcl/gui/Forms.h"
#include "vcl/gui/ValEdit.h"

class TfrmWriteTest : public TForm {
public:
    TValueListEditor* ValueListEditor1 = nullptr;
    TBitBtn* btnOk = nullptr;
    TBitBtn* btnCancel = nullptr;

    explicit TfrmWriteTest(TComponent* Owner);

    void FormShow(TObject* Sender);
    void btnOkClick(TObject* Sender);
    // The value of tuning item i as CurrentSet.ini holds it; empty when there is none.
    AnsiString GetTuningValue(int i);
};

extern TfrmWriteTest* frmWriteTest;
