#pragma once
// The test window: the user interface of the radio's test mode. In state 0 it switches test
// channels, signalling and the transmitter; in state 1 (tuning mode) it chooses one of the
// tuning items; in state 2 that item is open on the radio and its value is adjusted, sent at
// once, and stored (OK) or given back (Cancel). Every frame goes through the main window.
//
// TestMain.cpp holds the window, state 0, the switch between the states, closing and the
// keys; TestMainTuning.cpp the work on one tuning item.
#include <bitset>
#include <vector>

#include "test/TestFrames.h"
#include "vcl/gui/Buttons.h"
#include "vcl/gui/ComCtrls.h"
#include "vcl/gui/ExtCtrls.h"
#include "vcl/gui/Forms.h"
#include "vcl/gui/StdCtrls.h"

class TTestMain : public TForm {
public:
    TButton* btnReturn = nullptr;
    TBitBtn* BtnTurn = nullptr;
    TComboBox* cbxChannelNo = nullptr;
    TUpDown* UpDown1 = nullptr;
    TRadioButton* rbRecvFreq = nullptr;
    TRadioButton* rbSendFreq = nullptr;
    TEdit* Edit1 = nullptr;
    TEdit* Edit2 = nullptr;
    TEdit* editSign = nullptr;
    TComboBox* cbxSign = nullptr;
    TUpDown* UpDown2 = nullptr;
    TBitBtn* BtnInput = nullptr;
    TBitBtn* btnRecvTX = nullptr;
    TRadioGroup* rgTuningIItems = nullptr;
    TBitBtn* btnTuning = nullptr;
    TPanel* Panel1 = nullptr;
    TPanel* Panel2 = nullptr;
    TPanel* Panel3 = nullptr;
    TPanel* Panel4 = nullptr;
    TPanel* Panel5 = nullptr;
    TEdit* editCurrentValue = nullptr;
    TProgressBar* ProgressBar1 = nullptr;
    TProgressBar* ProgressBar2 = nullptr;
    TLabel* lblMin = nullptr;
    TLabel* lblMax = nullptr;
    TBitBtn* bbtnDec = nullptr;
    TBitBtn* bbtnInc = nullptr;
    TBitBtn* btnTuneOk = nullptr;
    TStatusBar* StatusBar1 = nullptr;
    TLabel* lblChannel = nullptr;
    TLabel* lblFreq = nullptr;
    TLabel* lblSignalling = nullptr;

    // ---- fields, in this order ----
    unsigned char ItemCommand[5] = {};  // channel, key code, item letter, value byte, 0
    unsigned char* CommandAreaLink = nullptr;  // the main window's TestCommandArea
    int TestWindowState = 0;  // 0 test, 1 tuning mode, 2 adjusting an item
    int EnteredValue = 0;
    int KeyDownHandled = 0;
    AnsiString SavedTransmitFreq;

    TTestMain(TComponent* Owner, unsigned char* commandArea);

    // ---- the window, state 0, states and keys (TestMain.cpp) ----
    void FormShow(TObject* Sender);
    void FormClose(TObject* Sender, TCloseAction& Action);
    void FormKeyDown(TObject* Sender, WORD& Key, TShiftState Shift);
    void FormKeyUp(TObject* Sender, WORD& Key, TShiftState Shift);
    void FormShortCut(TWMKey& Msg, bool& Handled);
    void BtnTurnClick(TObject* Sender);
    void BtnInputClick(TObject* Sender);
    void rbRecvFreqClick(TObject* Sender);
    void rbSendFreqClick(TObject* Sender);
    void btnRecvTXClick(TObject* Sender);
    void btnReturnClick(TObject* Sender);
    void rgTuningIItemsClick(TObject* Sender);
    void cbxChannelNoChange(TObject* Sender);
    void cbxChannelNoKeyDown(TObject* Sender, WORD& Key, TShiftState Shift);
    void UpDown1ChangingEx(TObject* Sender, bool& AllowChange, short NewValue, TUpDownDirection Direction);
    void cbxSignChange(TObject* Sender);
    void editSignExit(TObject* Sender);
    void editSignKeyPress(TObject* Sender, char& Key);
    void UpDown2ChangingEx(TObject* Sender, bool& AllowChange, short NewValue, TUpDownDirection Direction);

    void UpdateModeControls();
    void ShowAdjustControls(bool show);
    void HandleKey(int state, WORD key);
    void ShowKeyHelp(int state);

    // ---- one tuning item (TestMainTuning.cpp) ----
    void btnTuningClick(TObject* Sender);
    void btnTuneOkClick(TObject* Sender);
    void bbtnIncClick(TObject* Sender);
    void bbtnDecClick(TObject* Sender);
    void editCurrentValueEnter(TObject* Sender);
    void editCurrentValueExit(TObject* Sender);
    void editCurrentValueKeyPress(TObject* Sender, char& Key);
    int SendTuningValue();
    int StepTuningValue(int direction);  // 1 up, 0 down, other: refresh
    AnsiString GetTuningFrequency();

private:
    void PublishHandlers();
    void PublishFields();
    AnsiString Text(int entry) const;  // TextTable entry + the interface language
    // The number of the selected test channel; 0 when the list has none.
    int ChannelNumber() const;
    // The two code bytes of the selected signalling entry.
    void SignallingCode(unsigned char (&code)[2]) const;
    void SetSignallingNumber(int number);
    void LoadSelectedChannel();
    // The window's own frames, with ItemCommand as the frame buffer.
    int SendOwnFrames(const std::vector<testmode::TTestFrame>& frames);
    void Receive();
    void Transmit();
    // Checks a radio button without its click sending a frame.
    void CheckRadioButton(TRadioButton* button);
    void LeaveTuningMode();
    // The tuning item's parts.
    unsigned SelectedItem() const;
    void SetItemCommand(unsigned item, int valueByte);
    int StoredItemValue(unsigned item) const;
    int CurrentValue() const;  // the value edit's number, 0 when empty
    void OpenItem();
    void LeaveItem();
    void SetBars(int value, int fine);

    bool settingRadioButton_ = false;
    // The keys that went down in this window and are still to act on their key-up.
    std::bitset<256> keysDown_;
};

extern TTestMain* TestMain;
