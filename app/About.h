#pragma once
// The about box: product, supported models, version and release in the interface language.
#include "vcl/gui/Buttons.h"
#include "vcl/gui/ExtCtrls.h"
#include "vcl/gui/Forms.h"
#include "vcl/gui/StdCtrls.h"

class TfrmAbout : public TForm {
public:
    TImage* Image1 = nullptr;
    TLabel* lblAbout = nullptr;
    TPanel* Panel1 = nullptr;
    TBitBtn* BitBtn1 = nullptr;

    explicit TfrmAbout(TComponent* Owner);

    void FormCreate(TObject* Sender);
    void FormShow(TObject* Sender);
    void FormKeyPress(TObject* Sender, char& Key);
    void BitBtn1Click(TObject* Sender);
};

extern TfrmAbout* frmAbout;

// The about texts, lines separated by line feeds.
extern const char* const kAboutTextEnglish;
extern const char* const kAboutTextChinese;
