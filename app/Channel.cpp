// The channel editor: showing it, loading a row into the controls, moving to another row,
// applying the controls to the row, closing.
#include "Channel.h"

#include <mutex>

#include "ChannelCells.h"
#include "Main.h"
#include "Modul.h"
#include "codec/SettingsFiles.h"
#include "vcl/core/IniFiles.h"
#include "vcl/gui/FormLoader.h"

TfrmChannel* frmChannel = nullptr;

using namespace channel_cells;

TfrmChannel::TfrmChannel(TComponent* Owner, TEdit** cells, int row) : TForm(Owner), RowIndex(row) {
    static std::once_flag registered;
    std::call_once(registered, [] { RegisterFormClass<TfrmChannel>("TfrmChannel"); });
    for (int column = 0; column < kCellCount; ++column) RowCells[column] = cells[column];
    PublishHandlers();
    PublishFields();
    LoadFromResource("Channel");
}

void TfrmChannel::PublishHandlers() {
    PUBLISH(FormShow);
    PUBLISH(FormKeyPress);
    PUBLISH(BitBtn1Click);
    PUBLISH(BitBtn2Click);
    PUBLISH(Edit1Enter);
    PUBLISH(Edit1Change);
    PUBLISH(Edit1Exit);
    PUBLISH(Edit2Enter);
    PUBLISH(Edit2Change);
    PUBLISH(Edit2Exit);
    PUBLISH(Edit1KeyPress);
    PUBLISH(CmbDecodeChange);
    PUBLISH(CmbEncodeChange);
    PUBLISH(ComboBox2Change);
    PUBLISH(CmbDecodeKeyPress);
    PUBLISH(CmbDecodeExit);
    PUBLISH(cbxChannelNoChange);
    PUBLISH(UpDown1ChangingEx);
    PUBLISH(cbxOpenChnlClick);
    PUBLISH(cbxOpenTXClick);
    PUBLISH(CheckBox1Click);
    PUBLISH(CheckBox2Click);
    PUBLISH(CheckBox3Click);
    PUBLISH(cboxWNClick);
    PUBLISH(ckbHLpowerClick);
    PUBLISH(CheckBox4Click);
    PUBLISH(cbxSetAllDefClick);
}

void TfrmChannel::PublishFields() {
    PUBLISH_FIELD(BitBtn1);
    PUBLISH_FIELD(BitBtn2);
    PUBLISH_FIELD(Panel1);
    PUBLISH_FIELD(Label1);
    PUBLISH_FIELD(Label2);
    PUBLISH_FIELD(Label3);
    PUBLISH_FIELD(Label4);
    PUBLISH_FIELD(CheckBox1);
    PUBLISH_FIELD(CheckBox2);
    PUBLISH_FIELD(CmbEncode);
    PUBLISH_FIELD(Edit1);
    PUBLISH_FIELD(Edit2);
    PUBLISH_FIELD(CmbDecode);
    PUBLISH_FIELD(CheckBox3);
    PUBLISH_FIELD(lblChannelNo);
    PUBLISH_FIELD(lblChannel);
    PUBLISH_FIELD(cbxChannelNo);
    PUBLISH_FIELD(CheckBox4);
    PUBLISH_FIELD(UpDown1);
    PUBLISH_FIELD(cbxSetAllDef);
    PUBLISH_FIELD(cbxOpenChnl);
    PUBLISH_FIELD(cbxOpenTX);
    PUBLISH_FIELD(cboxWN);
    PUBLISH_FIELD(ckbHLpower);
}

// ---- showing ----

void TfrmChannel::FormShow(TObject*) {
    FreqEdited = 0;
    Loading = 0;
    FillLists();
    SetCaptions();
    LoadChannel();
    Loading = 1;
    cbxChannelNoChange(this);
    Loading = 0;
    Edit1Change(this);
}

// The code lists in the interface language, and one channel number per grid row. Entries
// beyond the grid's rows are left out: they would name rows that do not exist.
void TfrmChannel::FillLists() {
    TIniFile config(settings_files::Config());
    TStringList codes;
    config.ReadSection(frmMain->Language == 0 ? "codelist" : "Ccodelist", &codes);
    for (TComboBox* box : {CmbEncode, CmbDecode}) {
        box->Items->Clear();
        box->Items->AddStrings(codes);
    }
    TStringList numbers;
    config.ReadSection("ChannelsNo", &numbers);
    cbxChannelNo->Items->Clear();
    for (int i = 0; i < numbers.Count && i < kGridRows; ++i) cbxChannelNo->Items->Add(numbers.Get(i));
}

void TfrmChannel::SetCaptions() {
    Caption = frmMain->Text(kTextChannelEdit);
    const struct {
        TControl* control;
        TextEntry entry;
    } captions[] = {
        {Label1, kTextReceiveFrequency},
        {Label2, kTextTransmitFrequency},
        {Label3, kTextQtDqtDecode},
        {Label4, kTextQtDqtEncode},
        {CheckBox1, kTextBeatShift},
        {CheckBox2, kTextBusyChannelLockout},
        {CheckBox3, kTextScan},
        {CheckBox4, kTextSaveAsDefault},
        {lblChannel, kTextChannelNo},
        {BitBtn2, kTextClose},
        {cbxSetAllDef, kTextClearChannelsData},
    };
    for (const auto& item : captions) item.control->Caption = frmMain->Text(item.entry);
    cbxOpenChnl->Caption = frmMain->PickText("&Open Channel", "(&O)开启信道");
    cbxOpenTX->Caption = frmMain->PickText("Open TX", "开启发射");
    cboxWN->Caption = frmMain->PickText("Wide", "宽");
    ckbHLpower->Caption = frmMain->PickText("H Power", "高功率");
}

// ---- loading a row ----

void TfrmChannel::LoadChannel() {
    if (RowCells[ColReceive]->Text().IsEmpty()) {
        EnableChannelControls(false);
    } else {
        Edit1->Text = RowCells[ColReceive]->Text;
        Edit2->Text = RowCells[ColTransmit]->Text;
        CmbDecode->Text = RowCells[ColDecode]->Text;
        CmbEncode->Text = RowCells[ColEncode]->Text;
        const AnsiString yes = YesText();
        CheckBox2->Checked = RowCells[ColBusyLockout]->Text == yes;
        CheckBox1->Checked = RowCells[ColBeatShift]->Text == yes;
        CheckBox3->Checked = RowCells[ColScan]->Text == yes;
        Loading = 1;
        cboxWN->Checked = frmMain->RowLabels[RowIndex]->Tag == 0;
        ckbHLpower->Checked = frmMain->RowPanels[RowIndex]->Tag == 1;
        Loading = 0;
    }
    cbxChannelNo->ItemIndex = RowIndex;
}

// Edit1 stays enabled: a closed channel is opened by typing its receive frequency.
void TfrmChannel::EnableChannelControls(bool on) {
    for (TControl* control : std::initializer_list<TControl*>{Edit2, CmbDecode, CmbEncode, CheckBox1, CheckBox2,
                                                              CheckBox3, cboxWN, ckbHLpower}) {
        control->Enabled = on;
    }
}

void TfrmChannel::ClearChannel() {
    for (TEdit* cell : RowCells) cell->Text = "";
    Edit1->Text = "";
}

void TfrmChannel::PaintRowBack() {
    frmMain->SetRowColors(RowCells, clBlack, RowCells[ColReceive]->Text().IsEmpty() ? clSilver : clWhite);
}

// A list without the entry (fewer channel numbers than rows) keeps the current row.
void TfrmChannel::SelectChannel() {
    PaintRowBack();
    const int index = cbxChannelNo->ItemIndex;
    if (index >= 0 && index < kGridRows) RowIndex = index;
    for (int column = 0; column < kCellCount; ++column) RowCells[column] = frmMain->RowCells(RowIndex)[column];
    FreqEdited = 0;
    if (!RowCells[ColReceive]->Text().IsEmpty()) EnableChannelControls(true);
    frmMain->SetRowColors(RowCells, clWhite, clBlue);
}

void TfrmChannel::cbxChannelNoChange(TObject*) {
    SelectChannel();
    if (!RowCells[ColReceive]->Text().IsEmpty()) {
        LoadChannel();
        cbxOpenChnl->Checked = true;
        if (RowCells[ColTransmit]->Text().IsEmpty()) {
            CmbEncode->Text = "";
            CmbEncode->Enabled = false;
        }
    } else {
        cbxOpenChnl->Checked = false;
        EnableChannelControls(false);
        ClearChannel();
    }
    CheckBox4->Checked = false;
}

// Up selects the channel before the current one, down the one after it; the spinner's own
// position is not used. At either end the row is reloaded all the same.
void TfrmChannel::UpDown1ChangingEx(TObject*, bool&, short, TUpDownDirection Direction) {
    const int index = cbxChannelNo->ItemIndex;
    if (Direction == updUp && index > 0) cbxChannelNo->ItemIndex = index - 1;
    if (Direction == updDown && index < cbxChannelNo->Items->Count - 1) cbxChannelNo->ItemIndex = index + 1;
    Loading = 1;
    cbxChannelNoChange(this);
    Loading = 0;
}

// ---- apply and close ----

// The W/N cell follows the row label through the bandwidth refresh.
void TfrmChannel::BitBtn1Click(TObject*) {
    if (Edit1->Text().IsEmpty()) {
        for (int column : {ColReceive, ColTransmit, ColDecode, ColEncode, ColBusyLockout, ColBeatShift, ColScan, ColPower}) {
            RowCells[column]->Text = "";
        }
    } else {
        RowCells[ColReceive]->Text = Edit1->Text;
        RowCells[ColTransmit]->Text = Edit2->Text;
        RowCells[ColDecode]->Text = CmbDecode->Text;
        RowCells[ColEncode]->Text = CmbEncode->Text;
        SetFlagCell(ColBusyLockout, CheckBox2);
        SetFlagCell(ColBeatShift, CheckBox1);
        SetFlagCell(ColScan, CheckBox3);
    }
    FocusChannelList();
}

void TfrmChannel::BitBtn2Click(TObject*) {
    PaintRowBack();
    Close();
}

// Enter moves on as Tab does, also to controls without a tab stop; Esc closes. The key
// goes on to the focused control either way.
void TfrmChannel::FormKeyPress(TObject*, char& Key) {
    if (Key == 13) SelectNext(GetActiveControl(), true, false);
    if (Key == 27) BitBtn2Click(this);
}

void TfrmChannel::FocusChannelList() { cbxChannelNo->SetFocus(); }

void TfrmChannel::SetFlagCell(int column, TCheckBox* box) {
    RowCells[column]->Text = box->Checked ? YesText() : NoText();
}
