// The channel editor's two QT/DQT code boxes: what their changes write into the row, the
// key filter they share and the normaliser that runs when either is left.
#include "Channel.h"
#include "ChannelCells.h"
#include "ChannelCodeText.h"
#include "Main.h"

using namespace channel_cells;

namespace {

AnsiString SelectedEntry(TComboBox* box) {
    const int index = SelectedEntryIndex(box);
    return index >= 0 ? box->Items->Get(index) : AnsiString();
}

AnsiString FirstEntry(TComboBox* box) { return box->Items->Count > 0 ? box->Items->Get(0) : AnsiString(); }

constexpr int kEncodeBoxTag = 1;

}  // namespace

void TfrmChannel::CodeChanged() {}

void TfrmChannel::ComboBox2Change(TObject*) { CodeChanged(); }

// Typing selects no entry, so the cell stays empty until the box is left.
void TfrmChannel::CmbDecodeChange(TObject*) {
    CodeChanged();
    const AnsiString code = SelectedEntry(CmbDecode);
    RowCells[ColDecode]->Text = code;
    if (cbxOpenTX->Checked) {
        CmbEncode->Text = code;
        RowCells[ColEncode]->Text = code;
    }
}

void TfrmChannel::CmbEncodeChange(TObject*) { RowCells[ColEncode]->Text = CmbEncode->Text; }

void TfrmChannel::CmbDecodeKeyPress(TObject* Sender, char& Key) {
    auto* box = dynamic_cast<TComboBox*>(Sender);
    if (!box) return;
    frmMain->DecimalChar = frmMain->Library.GetDecimal();
    Key = channel_code::FilterCodeKey(Key, frmMain->DecimalChar, box->Text, box->SelLength > 0, frmMain->Library.DQTFormat);
}

void TfrmChannel::CmbDecodeExit(TObject* Sender) {
    auto* box = dynamic_cast<TComboBox*>(Sender);
    if (!box) return;
    if (Edit1->Text().IsEmpty()) {  // no channel: no code
        CmbDecode->Text = "";
        return;
    }
    const channel_code::TCodeText code =
        channel_code::NormalizeCode(box->Text, SelectedEntryIndex(box) < 0, FirstEntry(box), frmMain->Library);
    if (code.firstEntry) box->ItemIndex = 0;
    box->Text = code.text;
    if (box->Tag == kEncodeBoxTag) {
        RowCells[ColEncode]->Text = CmbEncode->Text;
    } else {
        // The encode code follows the decode code each time the decode box is left.
        RowCells[ColDecode]->Text = CmbDecode->Text;
        RowCells[ColEncode]->Text = CmbDecode->Text;
        CmbEncode->Text = CmbDecode->Text;
    }
    if (Edit2->Text().IsEmpty()) {
        RowCells[ColEncode]->Text = "";
        CmbEncode->Text = "";
    }
}
