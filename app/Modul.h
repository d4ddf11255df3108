#pragma once
// The data module: what the windows share but do not show themselves. The bilingual text
// table, the two main menus (one of them is attached to the main window at start-up), the
// tool bar images, the data file dialogs and the timer that closes the start-up picture.
// Its menu handlers route each command to the main window.
#include "TextTableData.h"
#include "vcl/gui/Dialogs.h"
#include "vcl/gui/ExtCtrls.h"
#include "vcl/gui/Forms.h"
#include "vcl/gui/ImgList.h"
#include "vcl/gui/Menus.h"

class TDataModule1 : public TDataModule {
public:
    TMainMenu* cMainMenu = nullptr;
    TMainMenu* eMainMenu = nullptr;
    TMenuItem* N7 = nullptr;   // the power lock mirror of each menu: never shown
    TMenuItem* eN7 = nullptr;
    TImageList* ImageList1 = nullptr;
    TTimer* Timer1 = nullptr;
    TOpenDialog* OpenDialog1 = nullptr;
    TSaveDialog* SaveDialog1 = nullptr;

    // Entry k (even) in English, k + 1 its Chinese twin; a window shows entry k + Language.
    AnsiString TextTable[kTextTableSize];

    explicit TDataModule1(TComponent* Owner);

    void N1Click(TObject* Sender);
    void O1Click(TObject* Sender);
    void S1Click(TObject* Sender);
    void A1Click(TObject* Sender);
    void X1Click(TObject* Sender);
    void CommunicationPort1Click(TObject* Sender);
    void TimeIntervalT1Click(TObject* Sender);
    void eN7Click(TObject* Sender);
    void E1Click(TObject* Sender);
    void Optionalfeatures1Click(TObject* Sender);
    void KeyAssignment1Click(TObject* Sender);
    void DTMF1Click(TObject* Sender);
    void R2Click(TObject* Sender);
    void W2Click(TObject* Sender);
    void I1Click(TObject* Sender);
    void InputTestPassword1Click(TObject* Sender);
    void Help2Click(TObject* Sender);
    void About1Click(TObject* Sender);
    void ModelInformation1Click(TObject* Sender);  // bound to no item
    void Timer1Timer(TObject* Sender);

private:
    void FillTextTable();
};

extern TDataModule1* DataModule1;
