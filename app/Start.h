#pragma once
// The start-up picture: shown modally over the main window once, in the interface
// language, until the data module's timer fires after five seconds, a click or a typed key.
#include "vcl/gui/ExtCtrls.h"
#include "vcl/gui/Forms.h"

class TfrmStart : public TForm {
public:
    TImage* Image1 = nullptr;  // English
    TImage* Image2 = nullptr;  // Chinese

    explicit TfrmStart(TComponent* Owner);

    void FormShow(TObject* Sender);
    void Image1Click(TObject* Sender);
    void FormKeyPress(TObject* Sender, char& Key);
    void FormClose(TObject* Sender, TCloseAction& Action);
};

extern TfrmStart* frmStart;

constexpr unsigned kStartPictureMs = 5000;
