// The receive and transmit frequency edits of the channel editor: the key filter, and the
// exit handlers that check a changed frequency against the band, put it on the channel
// raster and store it in the row.
#include "Channel.h"
#include "ChannelCells.h"
#include "EditTextControl.h"
#include "Main.h"
#include "codec/FreqText.h"
#include "win32/Input.h"

using namespace channel_cells;

// Digits only, and whatever is typed after the third character becomes the point.
void TfrmChannel::Edit1KeyPress(TObject* Sender, char& Key) {
    const bool backspace = Key == 8;
    auto* edit = dynamic_cast<TEdit*>(Sender);
    if (edit && edit->Text().Length() == 3) {
        if (!backspace) Key = '.';
        return;
    }
    if (!backspace && (Key < '0' || Key > '9')) Key = 0;
}

// ---- shared by both exit handlers ----

void TfrmChannel::WarnWhenOutOfBand(long double frequency) {
    if (frequency < frmMain->BandMin || frequency > frmMain->BandMax) frmMain->ShowMsg("Out of range!", "超出范围！");
}

// Ends a click that the warning may have interrupted, then puts the frequency on the
// raster and writes it as the full text.
void TfrmChannel::TidyFrequency(TEdit* edit) {
    mouse_event(MOUSEEVENTF_LEFTUP, 0, 0, 0, 0);
    TEditText text(*edit);
    codec::NormalizeFreq(text, frmMain->Library, frmMain->DecimalChar);
    edit->Text = codec::FullFreqText(edit->Text);
}

// ---- receive frequency ----

void TfrmChannel::Edit1Enter(TObject*) {
    Edit1->Tag = Edit1->Text().IsEmpty() ? 1 : 0;
    FreqEdited = 0;
}

void TfrmChannel::Edit1Change(TObject*) {
    const bool filled = !Edit1->Text().IsEmpty();
    Edit2->Enabled = filled;
    CheckBox4->Enabled = filled;
    FreqEdited = 1;
    RowCells[ColReceive]->Text = Edit1->Text;
}

void TfrmChannel::Edit1Exit(TObject*) {
    const bool filled = !Edit1->Text().IsEmpty();
    Loading = 1;
    cbxOpenChnl->Checked = filled;
    cbxOpenTX->Enabled = filled;
    Loading = 0;
    if (!filled) {
        cbxOpenChnl->Checked = false;
        ClearChannel();
        EnableChannelControls(false);
        return;
    }
    EnableChannelControls(true);
    const long double frequency = frmMain->Library.S2Double(Edit1->Text);
    if (frequency == 0) {
        ClearChannel();
        cbxOpenChnl->Checked = false;  // its handler closes the channel
        EnableChannelControls(false);
        return;
    }
    if (FreqEdited == 1) WarnWhenOutOfBand(frequency);
    TidyFrequency(Edit1);
    Edit2->Text = Edit1->Text;  // the transmit frequency follows the receive frequency
    Loading = 1;
    cbxOpenTX->Checked = true;
    Loading = 0;
    RowCells[ColReceive]->Text = Edit1->Text;
    RowCells[ColTransmit]->Text = Edit1->Text;
    CmbEncode->Enabled = !Edit2->Text().IsEmpty();
    if (CmbEncode->Text().IsEmpty()) {  // a channel without codes
        CmbEncode->ItemIndex = 0;
        if (Edit1->Tag == 1) {  // a new channel
            CmbDecode->ItemIndex = 0;
            CmbDecode->Text = CmbDecode->Items->Count > 0 ? CmbDecode->Items->Get(0) : AnsiString();
            CheckBox1->Checked = false;
            CheckBox2->Checked = true;
        }
        if (!RowCells[ColReceive]->Text().IsEmpty() && SelectedEntryIndex(CmbDecode) < 0) CmbDecode->ItemIndex = 0;
        CmbDecodeChange(this);
        if (!RowCells[ColTransmit]->Text().IsEmpty() && CmbEncode->Text().IsEmpty()) CmbEncode->Text = CmbDecode->Text;
        CmbEncodeChange(this);
        cboxWN->Checked = true;
        ckbHLpower->Checked = true;
        cboxWNClick(this);
    }
    CheckBox2Click(this);
    CheckBox1Click(this);
    CheckBox3Click(this);
}

// ---- transmit frequency ----

void TfrmChannel::Edit2Enter(TObject*) { FreqEdited = 0; }

void TfrmChannel::Edit2Change(TObject*) {
    FreqEdited = 1;
    RowCells[ColTransmit]->Text = Edit2->Text;
}

void TfrmChannel::Edit2Exit(TObject*) {
    Loading = 1;
    cbxOpenTX->Checked = !Edit2->Text().IsEmpty();
    Loading = 0;
    if (Edit2->Text().IsEmpty()) {
        CmbEncode->Enabled = false;
        CmbEncode->ItemIndex = -1;
        RowCells[ColEncode]->Text = "";
        cbxOpenTX->Checked = false;
        return;
    }
    if (FreqEdited == 0) return;
    const long double frequency = frmMain->Library.S2Double(Edit2->Text);
    if (frequency == 0) {
        Edit2->Text = "";
        cbxOpenTX->Checked = false;
        return;
    }
    WarnWhenOutOfBand(frequency);
    TidyFrequency(Edit2);
    // An edited transmit frequency starts again from the first code of the list.
    CmbEncode->Enabled = true;
    CmbEncode->ItemIndex = 0;
    CmbEncodeChange(this);
    RowCells[ColTransmit]->Text = Edit2->Text;
}
