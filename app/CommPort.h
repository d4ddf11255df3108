#pragma once
// The communication port dialog: chooses the serial port (CurrentSet.ini [default]
// commport) and reopens the main window's port on it at once.
#include "vcl/gui/Buttons.h"
#include "vcl/gui/ExtCtrls.h"
#include "vcl/gui/Forms.h"
#include "vcl/gui/StdCtrls.h"

class TfrmCommPort : public TForm {
public:
    TPanel* Panel1 = nullptr;
    TLabel* lbCommPort = nullptr;
    TComboBox* cbCommPort = nullptr;
    TBitBtn* BitBtn1 = nullptr;
    TBitBtn* BitBtn2 = nullptr;

    explicit TfrmCommPort(TComponent* Owner);

    void FormCreate(TObject* Sender);
    void FormShow(TObject* Sender);
    void BitBtn1Click(TObject* Sender);
    void BitBtn2Click(TObject* Sender);
};

extern TfrmCommPort* frmCommPort;
