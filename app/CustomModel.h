#pragma once
// The custom band dialog: the band of the custom model in config.ini [Custom Model] (lowest
// and highest frequency, first intermediate frequency, high local oscillator). OK checks the
// band, stores it, derives the custom model's six test frequencies into default.ini
// [TestFreqCustom] and names the band in the main window's caption.
#include <array>

#include "vcl/gui/ExtCtrls.h"
#include "vcl/gui/Forms.h"
#include "vcl/gui/StdCtrls.h"

class TfrmCustomModel : public TForm {
public:
    TPanel* Panel1 = nullptr;
    TLabel* lblMinFreq = nullptr;
    TEdit* edtMinFreq = nullptr;
    TLabel* lblMaxFreq = nullptr;
    TEdit* edtMaxFreq = nullptr;
    TLabel* lblMidFreq = nullptr;
    TEdit* edtMidFreq = nullptr;
    TCheckBox* cbxShake = nullptr;
    TButton* btnOk = nullptr;
    TButton* btnExit = nullptr;

    explicit TfrmCustomModel(TComponent* Owner);

    void FormShow(TObject* Sender);
    void FormKeyPress(TObject* Sender, char& Key);
    void edtMinFreqKeyPress(TObject* Sender, char& Key);  // both band edges
    void edtMinFreqExit(TObject* Sender);                 // both band edges
    void edtMidFreqKeyPress(TObject* Sender, char& Key);
    void edtMidFreqExit(TObject* Sender);
    void btnOkClick(TObject* Sender);
    void btnExitClick(TObject* Sender);
};

extern TfrmCustomModel* frmCustomModel;

// Frequencies in units of 10 Hz, the resolution of the frequency texts.
long long FrequencyUnits(long double mhz);
// The frequency text of a number of 10 Hz units: three digits, a point, five digits.
AnsiString UnitsFrequencyText(long long units);

// The checks of the band before it is stored.
enum class TBandCheck { Passes, HighestNotAboveLowest, SpreadTooWide };
TBandCheck CheckCustomBand(long double lowest, long double highest);

// Q0 to Q5 of default.ini [TestFreqCustom]: receive and transmit frequency of test channels
// 1 to 3, near the lowest, the middle and the highest frequency of the band.
std::array<AnsiString, 6> CustomTestFrequencies(long double lowest, long double highest);
