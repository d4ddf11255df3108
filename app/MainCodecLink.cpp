// The memory codecs wired to the main window: the grid, the settings panel and the frame
// that the codecs of app/codec drive, and the main window's codec routines that run them.
#include "MainCodecLink.h"

#include "Main.h"
#include "Modul.h"

// Passes the codecs' grid, panel and host calls on to the main window, and starts the codecs for
// it. A call such as TfrmMain::DecodeSettings goes through CodecLink.Codec() into the codec, which
// comes back through the three interfaces implemented here to reach the form's controls. The link
// hands itself to the codec while still being built; form_ is declared before codec_, so the form
// reference is already bound by then.
TMainCodecLink::TMainCodecLink(TfrmMain& form)
    : form_(form), codec_(codec::TCodecContext{form.Memory, form.Library, *this, *this, *this}) {}

// ---- the channel grid ----

AnsiString TMainCodecLink::CellText(int row, int column) const { return form_.RowCells(row)[column]->Text; }

// Setting a cell's text raises its change handler (the scan cells' Edit7Change).
void TMainCodecLink::SetCellText(int row, int column, const AnsiString& text) {
    // Row and column count from 0 and must be in range, as nothing here checks them. Filling a
    // scan cell thus also rebuilds the priority list.
    form_.RowCells(row)[column]->Text = text;
}

int TMainCodecLink::RowLabelTag(int row) const { return form_.RowLabels[row]->Tag; }
void TMainCodecLink::SetRowLabelTag(int row, int tag) { form_.RowLabels[row]->Tag = tag; }
int TMainCodecLink::RowPanelTag(int row) const { return form_.RowPanels[row]->Tag; }
void TMainCodecLink::SetRowPanelTag(int row, int tag) { form_.RowPanels[row]->Tag = tag; }

void TMainCodecLink::SetRowColors(int row, codec::GridColor fontColor, codec::GridColor backgroundColor) {
    // The colours are cast unchanged, so GridColor values must follow TColor's numbering.
    form_.SetRowColors(form_.RowCells(row), TColor(fontColor), TColor(backgroundColor));
}

// ---- the settings panel ----

int TMainCodecLink::WideNarrowItemIndex() const { return form_.cbxWorN->ItemIndex; }
void TMainCodecLink::SetWideNarrowItemIndex(int index) { form_.cbxWorN->ItemIndex = index; }
int TMainCodecLink::HpowerItemIndex() const { return form_.cbxHpower->ItemIndex; }

void TMainCodecLink::ApplyPowerControls(bool hlPwrChecked, int hpowerIndex) {
    form_.cbxHLPwr->Checked = hlPwrChecked;  // its click handler runs when the state changes
    form_.cbxHpower->ItemIndex = hpowerIndex;
    for (TMenuItem* item : {DataModule1->N7, DataModule1->eN7}) {
        // Index 2 greys both menu items; 0 or 1, for instance, enables them.
        item->Enabled = hpowerIndex != 2;
        item->Checked = form_.cbxHLPwr->Checked;
    }
    // Setting ItemIndex from code raises no change event, so the handler is called by hand once
    // the controls above agree.
    form_.cbxHpowerChange(&form_);
}

// Looks the channel up by its text, so the list must already hold the scanned rows. With the
// entries NONE, 3 and 7, "7" selects index 2, while "5" stays on entry 0.
void TMainCodecLink::SelectPriority(const AnsiString& channel) {
    TComboBox* priority = form_.cbxPriority;
    priority->ItemIndex = 0;
    for (int i = 0; i < priority->Items->Count; ++i) {
        if (priority->Items->Strings[i] == channel) {
            priority->ItemIndex = i;
            break;
        }
    }
}

void TMainCodecLink::RefreshWideNarrow() { form_.RefreshWideNarrow(); }
void TMainCodecLink::UpdateCaption(int modelIndex) { form_.UpdateCaption(modelIndex); }
void TMainCodecLink::UpdateBandLimits() { form_.UpdateBandLimits(); }
void TMainCodecLink::LoadSettingsToControls() { form_.LoadSettingsToControls(); }
void TMainCodecLink::LoadScanSettings() { form_.LoadScanSettings(); }

// ---- the frame ----

int TMainCodecLink::Language() const { return form_.Language; }
AnsiString TMainCodecLink::ResourceDir() const { return form_.ResourceDir; }
AnsiString TMainCodecLink::PickText(const AnsiString& english, const AnsiString& chinese) const {
    return form_.PickText(english, chinese);
}
void TMainCodecLink::ShowMsg(const AnsiString& english, const AnsiString& chinese) { form_.ShowMsg(english, chinese); }
void TMainCodecLink::ShowStatus(const AnsiString& text) { form_.SetStatusText(0, text); }

// ---- the main window's codec routines ----

int TfrmMain::BuildMemoryImage() { return CodecLink.Codec().BuildMemoryImage(); }
void TfrmMain::RefreshChannelGrid() { CodecLink.Codec().RefreshChannelGrid(); }
int TfrmMain::DecodeSettings() { return CodecLink.Codec().DecodeSettings(); }
void TfrmMain::DecodeTuningItems() { CodecLink.Codec().DecodeTuningItems(); }

void TfrmMain::SetStatusText(int panel, const AnsiString& text) { StatusBar1->Panels->Items[panel]->Text = text; }
