#pragma once
// The test frequency table: the receive and transmit frequencies of the radio's 16 test
// channels, kept in CurrentSet.ini [default] RecvFreq1..16 and SendFreq1..16.
//
// Test channel p has the receive edit Edit(2p-1) and the transmit edit Edit(2p). The 64
// handlers the form file names for them (Edit1Change, Edit1Enter, Edit1Exit, Edit2Exit, ...)
// are one family: each name is bound to one of the four handlers below, which find the
// channel from the edit that raised them.
#include "vcl/gui/Buttons.h"
#include "vcl/gui/ExtCtrls.h"
#include "vcl/gui/Forms.h"
#include "vcl/gui/StdCtrls.h"

constexpr int kTestChannelCount = 16;

class TfrmTestSet : public TForm {
public:
    TBitBtn* BitBtn1 = nullptr;
    TBitBtn* BitBtn2 = nullptr;
    TPanel* Panel1 = nullptr;
    TButton* btnWrite = nullptr;
    TLabel* Label17 = nullptr;
    TLabel* Label18 = nullptr;
    TLabel* Label19 = nullptr;
    TLabel* Label20 = nullptr;
    // Test channel p (1..16) at index p - 1.
    TEdit* ReceiveEdits[kTestChannelCount] = {};
    TEdit* TransmitEdits[kTestChannelCount] = {};
    int EditChanged = 0;  // an edit's text changed since an edit was last entered

    explicit TfrmTestSet(TComponent* Owner);
    ~TfrmTestSet() override;

    void FormShow(TObject* Sender);
    void BitBtn1Click(TObject* Sender);
    void BitBtn2Click(TObject* Sender);
    void FormKeyPress(TObject* Sender, char& Key);
    void btnWriteClick(TObject* Sender);
    void Edit1KeyPress(TObject* Sender, char& Key);  // the key filter of all 32 edits

    // The edit family, bound under the names of the form file.
    void TestChannelChange(TObject* Sender);
    void TestChannelEnter(TObject* Sender);
    void ReceiveEditExit(TObject* Sender);
    void TransmitEditExit(TObject* Sender);

    // 0 loads the edits from CurrentSet.ini, 1 saves them; any other mode does nothing.
    void LoadSaveTestFrequencies(int mode);

private:
    void PublishEditFamily();
    // The index (0..15) of the test channel whose edit raised an event, -1 for another.
    int ChannelOf(TObject* sender) const;
    // A frequency edit left: the range warning, the raster and the full 9-character form.
    void FinishFrequency(TEdit* edit);
};

extern TfrmTestSet* frmTestSet;
