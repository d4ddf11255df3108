// The channel editor's boxes: open channel and open TX (with the saved defaults of a new
// channel), the flag boxes that write their cells, Save As Default and Clear Channels Data.
#include "Channel.h"
#include "ChannelCells.h"
#include "Main.h"
#include "codec/SettingsFiles.h"
#include "vcl/core/IniFiles.h"
#include "vcl/core/MessageHook.h"
#include "vcl/gui/Dialogs.h"

using namespace channel_cells;

namespace {

const char* const kDefaults = "DefaChannel";

AnsiString ReadDefault(const char* key, const AnsiString& fallback) {
    return TIniFile(settings_files::CurrentSet()).ReadString(kDefaults, key, fallback);
}

// A saved check box: on when its text is a whole number other than 0.
bool ReadDefaultFlag(const char* key) { return ReadDefault(key, "0").ToIntDef(0) != 0; }

// A saved code shows the no-code word of the interface language, whichever was saved.
AnsiString TranslateNoneWord(const AnsiString& code) {
    if (frmMain->Language == 1 && code.Pos(codec::kNoneWord.english) > 0) return codec::kNoneWord.chinese;
    if (frmMain->Language == 0 && code.Pos(codec::kNoneWord.chinese) > 0) return codec::kNoneWord.english;
    return code;
}

const char* FlagText(const TCheckBox* box) { return box->Checked ? "1" : "0"; }

}  // namespace

// ---- open channel, open TX ----

void TfrmChannel::cbxOpenChnlClick(TObject*) {
    if (Loading == 0) {
        if (cbxOpenChnl->Checked && RowCells[ColReceive]->Text().IsEmpty()) {
            FillFromDefaults();
        } else if (cbxOpenChnl->Checked) {
            LoadChannel();
        }
        BitBtn1Click(this);
    }
    cbxOpenTX->Checked = !Edit2->Text().IsEmpty();
    const bool open = cbxOpenChnl->Checked;
    for (TControl* control : std::initializer_list<TControl*>{cbxOpenTX, CmbDecode, CmbEncode, CheckBox1, CheckBox2,
                                                              CheckBox3, cboxWN, ckbHLpower}) {
        control->Enabled = open;
    }
    if (!open) {
        Edit1->Text = "";
        CmbDecode->Text = "";
        Edit2->Text = "";
        CmbEncode->Text = "";
        cbxOpenTX->Checked = false;
        ckbHLpower->Checked = false;
        cboxWN->Checked = false;
        BitBtn1Click(this);  // empties the row
    }
    cboxWNClick(this);
    ckbHLpowerClick(this);
}

void TfrmChannel::FillFromDefaults() {
    Edit1->Text = ReadDefault("RcvFreq", "");
    Edit2->Text = ReadDefault("SndFreq", "");
    CmbDecode->Text = TranslateNoneWord(ReadDefault("QTdecode", "-1"));
    FillEncodeFromDefaults("-1");
    CheckBox2->Checked = ReadDefaultFlag("ChanlLock");
    CheckBox1->Checked = ReadDefaultFlag("BeatShift");
    CheckBox3->Checked = ReadDefaultFlag("Scan");
    cboxWN->Checked = ReadDefaultFlag("nWN");
    ckbHLpower->Checked = ReadDefaultFlag("ckbHLpower");
}

// Without a saved code a transmitting channel starts from the first code of the list.
void TfrmChannel::FillEncodeFromDefaults(const AnsiString& fallback) {
    CmbEncode->Text = ReadDefault("QTencode", fallback);
    if (CmbEncode->Text().IsEmpty() && !Edit2->Text().IsEmpty()) {
        CmbEncode->ItemIndex = 0;
    } else {
        CmbEncode->Text = TranslateNoneWord(CmbEncode->Text);
    }
}

void TfrmChannel::cbxOpenTXClick(TObject*) {
    if (Loading == 1) return;
    if (cbxOpenTX->Checked && Edit2->Text().IsEmpty()) {
        Edit2->Text = ReadDefault("SndFreq", "");
        FillEncodeFromDefaults("0");
        CmbEncode->Enabled = true;
    } else if (!cbxOpenTX->Checked) {
        Edit2->Text = "";
        CmbEncode->Text = "";
        Edit2Exit(this);
    }
    BitBtn1Click(this);
}

// ---- flags ----

void TfrmChannel::CheckBox2Click(TObject*) {
    SetFlagCell(ColBusyLockout, CheckBox2);
    FocusChannelList();
}

void TfrmChannel::CheckBox1Click(TObject*) {
    SetFlagCell(ColBeatShift, CheckBox1);
    FocusChannelList();
}

void TfrmChannel::CheckBox3Click(TObject*) {
    SetFlagCell(ColScan, CheckBox3);
    FocusChannelList();
}

void TfrmChannel::cboxWNClick(TObject*) {
    if (Loading == 1) return;
    frmMain->RowLabels[RowIndex]->Tag = cboxWN->Checked ? 0 : 1;
    frmMain->RefreshWideNarrow();
    FocusChannelList();
}

// The power combo of the main window follows: all high, all low, or mixed when the used
// rows differ.
void TfrmChannel::ckbHLpowerClick(TObject*) {
    if (Loading == 1 || RowCells[ColReceive]->Text().IsEmpty()) return;
    const bool high = ckbHLpower->Checked;
    const int tag = high ? 1 : 0;
    frmMain->RowPanels[RowIndex]->Tag = tag;
    RowCells[ColPower]->Text = PowerText(high);
    frmMain->cbxHpower->ItemIndex = AnyUsedRowPowerDiffers(tag) ? 2 : high ? 0 : 1;
    frmMain->cbxHpowerChange(frmMain);
    FocusChannelList();
}

bool TfrmChannel::AnyUsedRowPowerDiffers(int panelTag) const {
    for (int row = 0; row < kGridRows; ++row) {
        if (!frmMain->RowCells(row)[ColReceive]->Text().IsEmpty() && frmMain->RowPanels[row]->Tag != panelTag) return true;
    }
    return false;
}

// ---- Save As Default, Clear Channels Data ----

// The box stays checked until the dialog moves to another row.
void TfrmChannel::CheckBox4Click(TObject*) {
    if (!CheckBox4->Checked) {
        FocusChannelList();
        return;
    }
    if (Edit1->Text().IsEmpty()) {
        ShowMessage(frmMain->PickText("Can not save empty as default!", "不能把空数据设置为默认!"));
        return;
    }
    TIniFile settings(settings_files::CurrentSet());
    settings.WriteString(kDefaults, "RcvFreq", Edit1->Text);
    settings.WriteString(kDefaults, "SndFreq", Edit2->Text);
    settings.WriteString(kDefaults, "QTdecode", CmbDecode->Text);
    settings.WriteString(kDefaults, "QTencode", CmbEncode->Text);
    settings.WriteString(kDefaults, "ChanlLock", FlagText(CheckBox2));
    settings.WriteString(kDefaults, "BeatShift", FlagText(CheckBox1));
    settings.WriteString(kDefaults, "Scan", FlagText(CheckBox3));
    settings.WriteString(kDefaults, "nWN", FlagText(cboxWN));
    settings.WriteString(kDefaults, "ckbHLpower", FlagText(ckbHLpower));
    FocusChannelList();
}

// Works as a button: it is unchecked again at once.
void TfrmChannel::cbxSetAllDefClick(TObject*) {
    if (cbxSetAllDef->Checked &&
        MessageDlg(frmMain->PickText("Will Clear All Channels Data?", "要删除所有的信道数据？"), mtConfirmation, mbYesNo,
                   0) == mrYes) {
        cbxOpenChnl->Checked = false;
        for (int i = 0; i < cbxChannelNo->Items->Count; ++i) {
            cbxChannelNo->ItemIndex = i;
            SelectChannel();
            cbxOpenChnlClick(this);  // with the box unchecked: empties the controls and the row
        }
        frmMain->Memory.ReplyCount = 0;
        frmMain->RefreshChannelGrid();
    }
    cbxSetAllDef->Checked = false;
}
