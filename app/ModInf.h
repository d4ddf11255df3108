#pragma once
// The model type dialog: chooses the model (CurrentSet.ini [default] modelinfo) through the
// main window's ChangeModelType, showing the chosen model's display name above the list.
#include "vcl/gui/Buttons.h"
#include "vcl/gui/ExtCtrls.h"
#include "vcl/gui/Forms.h"
#include "vcl/gui/StdCtrls.h"

class TfrmModelType : public TForm {
public:
    TLabel* lblMachineName = nullptr;
    TPanel* Panel1 = nullptr;
    TLabel* lbModelType = nullptr;
    TComboBox* CbModelType = nullptr;
    TBitBtn* BitBtn1 = nullptr;
    TBitBtn* BitBtn2 = nullptr;

    explicit TfrmModelType(TComponent* Owner);

    void FormCreate(TObject* Sender);
    void FormShow(TObject* Sender);
    void CbModelTypeChange(TObject* Sender);
    void BitBtn1Click(TObject* Sender);
    void BitBtn2Click(TObject* Sender);
};

extern TfrmModelType* ModelInfo;
