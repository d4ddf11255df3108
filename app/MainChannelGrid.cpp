// The channel grid: opening a row, row colours, keyboard moves between cells, and the two
// column-wide settings, bandwidth and power, that act on every used row.
#include "Channel.h"
#include "Main.h"
#include "ModalDialog.h"
#include "Modul.h"
#include "codec/ChannelGrid.h"
#include "codec/CodecWords.h"
#include "codec/SettingsFiles.h"
#include "vcl/core/IniFiles.h"

namespace {

constexpr int kLastRow = kGridRows - 1;

// The values are combo box positions, so they rely on the order of the entries that
// FillSettingsPanel loads from config.ini. Reordering a section there changes what each choice
// does here.
enum TWideNarrowChoice { kAllWide = 0, kAllNarrow = 1, kMixed = 2 };
enum TPowerChoice { kAllHigh = 0, kAllLow = 1, kPowerPerChannel = 2 };

}  // namespace

// A row counts as used once its receive cell holds text; the other cells are not looked at.
bool TfrmMain::RowUsed(int row) { return !RowCells(row)[codec::ColReceive]->GetText().IsEmpty(); }

// The editor paints the row back when it is closed or moves to another row.
void TfrmMain::EditChannelRow(int row, TEdit** cells) {
    SetRowColors(cells, clWhite, clBlue);
    RunModal(frmChannel, new TfrmChannel(this, cells, row), TAfterModal::Destroy);
}

// Both colours have the same type, so swapped arguments would compile; text comes first.
void TfrmMain::SetRowColors(TEdit** cells, TColor textColor, TColor backgroundColor) {
    for (int column = 0; column < kGridColumns; ++column) {
        cells[column]->Color = backgroundColor;
        cells[column]->Font->Color = textColor;
    }
}

AnsiString TfrmMain::WideNarrowText(int narrowTag) const {
    return narrowTag == 0 ? PickText("W", "宽") : PickText("N", "窄");
}

void TfrmMain::cbxWorNChange(TObject*) {
    const int index = cbxWorN->ItemIndex;
    Memory.WideNarrowIndex = index;
    lblWNMouseEnter(this);
    if (index == kAllWide || index == kAllNarrow) {
        for (int row = 0; row < kGridRows; ++row) {
            RowLabels[row]->Tag = index;
            RowCells(row)[codec::ColWideNarrow]->Text = RowUsed(row) ? WideNarrowText(index) : AnsiString();
        }
    }
    TIniFile(settings_files::CurrentSet()).WriteString("default", "WideNarrow", AnsiString(index));
}

// Rebuilds the column from the row tags and derives the combo box choice from the used rows. With
// three wide rows and one narrow the choice is 2; with four narrow it is 1; an empty grid keeps
// lastTag at 0 and gives 0. The closing call to cbxWorNChange then applies a uniform choice to the
// empty rows' tags too.
void TfrmMain::RefreshWideNarrow() {
    int wide = 0, narrow = 0, lastTag = 0;
    for (int row = 0; row < kGridRows; ++row) {
        TEdit* cell = RowCells(row)[codec::ColWideNarrow];
        if (!RowUsed(row)) {
            cell->Text = "";
            continue;
        }
        lastTag = RowLabels[row]->Tag;
        cell->Text = WideNarrowText(lastTag);
        if (lastTag == 0) {
            ++wide;
        } else {
            ++narrow;
        }
    }
    cbxWorN->ItemIndex = wide > 0 && narrow > 0 ? kMixed : lastTag != 0 ? kAllNarrow : kAllWide;
    cbxWorNChange(this);
}

void TfrmMain::lblWNMouseEnter(TObject*) {
    const AnsiString hint = cbxWorN->ItemIndex == kAllWide ? PickText("Channel Spacing:25kHz", "信道间隔：25kHz")
                                                          : PickText("Channel Spacing:12.5kHz", "信道间隔：12.5kHz");
    lblWN->Hint = hint;
    cbxWorN->Hint = hint;
}

void TfrmMain::cbxHpowerChange(TObject*) {
    // Undoes the lock that an earlier per-channel choice put on the box.
    cbxHLPwr->Enabled = true;
    const int index = cbxHpower->ItemIndex;
    if (index == kAllHigh || index == kAllLow) {
        const bool high = index == kAllHigh;
        const AnsiString text = high ? codec::kHighWord.In(Language) : codec::kLowWord.In(Language);
        for (int row = 0; row < kGridRows; ++row) {
            if (!RowUsed(row)) continue;
            RowCells(row)[codec::ColPower]->Text = text;
            // The tag runs opposite to the combo box index: high is index 0 but tag 1. Unlike the
            // bandwidth tags, those of empty rows stay untouched.
            RowPanels[row]->Tag = high ? 1 : 0;
        }
    } else if (index == kPowerPerChannel) {
        cbxHLPwr->Checked = true;  // raises its click handler when the state changes
        cbxHLPwr->Enabled = false;
    }
    // A click handler raised above ran before the box was disabled, so the menu items need this
    // second pass to pick up the final Enabled state.
    MirrorPowerLock();
}

void TfrmMain::cbxHLPwrClick(TObject*) {
    WriteCurrentSetting("HLPowerCtrl", cbxHLPwr->Checked ? "1" : "0");
    MirrorPowerLock();
}

// The hidden menu items N7 and eN7 follow the power switch lock.
void TfrmMain::MirrorPowerLock() {
    for (TMenuItem* item : {DataModule1->N7, DataModule1->eN7}) {
        item->Enabled = cbxHLPwr->Enabled;
        item->Checked = cbxHLPwr->Checked;
    }
}

// Left and Right run through columns 1 to 8 of all rows as one sequence; the power column
// is entered with Up, Down or the mouse.
void TfrmMain::MoveGridFocus(WORD key) {
    // GridCells is laid out row by row, so division and remainder by kGridColumns recover the
    // position.
    int focused = -1;
    for (int i = 0; i < kGridRows * kGridColumns; ++i) {
        if (GridCells[i]->Focused()) {
            focused = i;
            break;
        }
    }
    if (focused < 0) return;
    const int row = focused / kGridColumns, column = focused % kGridColumns;
    int toRow = row, toColumn = column;
    switch (key) {
        case VK_LEFT:
            if (column == 0) {
                if (row == 0) return;
                toRow = row - 1;
                // Left from the first cell of row 3 lands on the bandwidth cell of row 2, passing
                // over power.
                toColumn = codec::ColWideNarrow;
            } else {
                toColumn = column - 1;
            }
            break;
        case VK_UP:
            if (row == 0) return;
            toRow = row - 1;
            break;
        case VK_RIGHT:
            // Right from the power cell also wraps to the next row's first cell; the last row is
            // the stop.
            if (column == codec::ColWideNarrow || column == codec::ColPower) {
                if (row == kLastRow) return;
                toRow = row + 1;
                toColumn = 0;
            } else {
                toColumn = column + 1;
            }
            break;
        case VK_DOWN:
            if (row == kLastRow) return;
            toRow = row + 1;
            break;
        default: return;
    }
    RowCells(toRow)[toColumn]->SetFocus();
}

void TfrmMain::gbModelTypeClick(TObject*) { GridCells[0]->SetFocus(); }
