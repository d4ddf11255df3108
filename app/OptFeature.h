#pragma once
// The optional features dialog: time-out timer and its three follow-ups, squelch level,
// bandwidth, beep tone, battery save, power and the power switch lock. OK stores them in
// CurrentSet.ini [default] and mirrors them into the main window's settings panel, running
// the panel's own handlers so that the channel grid follows.
#include <array>

#include "SettingDialogs.h"
#include "vcl/gui/Buttons.h"
#include "vcl/gui/Forms.h"
#include "vcl/gui/StdCtrls.h"

class TfrmOptFeature : public TForm {
public:
    TGroupBox* GroupBox1 = nullptr;
    TLabel* Label1 = nullptr;
    TComboBox* ComboBox1 = nullptr;
    TLabel* lblTotPro = nullptr;
    TComboBox* cbxtotPro = nullptr;
    TLabel* lbReky = nullptr;
    TComboBox* cbxRekey = nullptr;
    TLabel* lblReset = nullptr;
    TComboBox* cbxReset = nullptr;
    TLabel* Label5 = nullptr;
    TComboBox* ComboBox5 = nullptr;
    TLabel* Label7 = nullptr;
    TComboBox* ComboBox7 = nullptr;
    TCheckBox* CheckBox1 = nullptr;
    TCheckBox* CheckBox2 = nullptr;
    TLabel* lblHpower = nullptr;
    TComboBox* cbxHpower = nullptr;
    TCheckBox* cbxHLPwr = nullptr;
    TBitBtn* BitBtn1 = nullptr;
    TBitBtn* BitBtn2 = nullptr;

    explicit TfrmOptFeature(TComponent* Owner);

    void FormShow(TObject* Sender);
    void FormKeyPress(TObject* Sender, char& Key);
    void BitBtn1Click(TObject* Sender);
    void BitBtn2Click(TObject* Sender);
    void cbxHpowerChange(TObject* Sender);

private:
    // The values kept in CurrentSet.ini, in the order they are loaded.
    std::array<TDialogSetting, 8> StoredSettings() const;
    void SetTexts();
    void FillLists();
};

extern TfrmOptFeature* frmOptFeature;
