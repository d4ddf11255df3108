#pragma once
// The channel editor: a modal dialog over one row of the main window's channel grid. It
// keeps no channel of its own; every change goes into the row's nine cells and the Tags of
// the row's label (bandwidth) and panel (power) at once. The user can move it to another
// row, open or close a channel, fill a new channel from the saved defaults, save the
// current channel as the defaults and clear all channels.
//
// Channel.cpp: showing, loading and moving between rows, apply and close.
// ChannelFrequency.cpp: the receive and transmit frequency edits.
// ChannelFlags.cpp: open channel, open TX, the flag boxes, defaults and clearing all.
// ChannelCodeEntry.cpp: the two QT/DQT code boxes.
#include "vcl/gui/Buttons.h"
#include "vcl/gui/ComCtrls.h"
#include "vcl/gui/ExtCtrls.h"
#include "vcl/gui/Forms.h"
#include "vcl/gui/StdCtrls.h"

class TfrmChannel : public TForm {
public:
    static constexpr int kCellCount = 9;

    // ---- controls, in declaration order ----
    TBitBtn* BitBtn1 = nullptr;  // invisible: its click handler applies the dialog to the row
    TBitBtn* BitBtn2 = nullptr;  // Close
    TPanel* Panel1 = nullptr;
    TLabel* Label1 = nullptr;
    TLabel* Label2 = nullptr;
    TLabel* Label3 = nullptr;
    TLabel* Label4 = nullptr;
    TCheckBox* CheckBox1 = nullptr;  // beat shift
    TCheckBox* CheckBox2 = nullptr;  // busy channel lockout
    TComboBox* CmbEncode = nullptr;  // Tag 1
    TEdit* Edit1 = nullptr;          // receive frequency; Tag 1 when it was empty on entry
    TEdit* Edit2 = nullptr;          // transmit frequency
    TComboBox* CmbDecode = nullptr;  // Tag 0
    TCheckBox* CheckBox3 = nullptr;  // scan
    TLabel* lblChannelNo = nullptr;
    TLabel* lblChannel = nullptr;
    TComboBox* cbxChannelNo = nullptr;
    TCheckBox* CheckBox4 = nullptr;  // Save As Default
    TUpDown* UpDown1 = nullptr;
    TCheckBox* cbxSetAllDef = nullptr;  // Clear Channels Data, works as a button
    TCheckBox* cbxOpenChnl = nullptr;
    TCheckBox* cbxOpenTX = nullptr;
    TCheckBox* cboxWN = nullptr;      // checked wide
    TCheckBox* ckbHLpower = nullptr;  // checked high power

    // ---- own fields ----
    int FreqEdited = 0;  // a frequency edit's text changed since it got the focus
    int RowIndex = 0;    // the grid row being edited, 0 to 15
    int Loading = 0;     // set while code sets boxes whose handlers must then do nothing
    TEdit* RowCells[kCellCount] = {};  // the row's cells, in column order

    // cells: the row's nine cells in column order; row: 0 to 15.
    TfrmChannel(TComponent* Owner, TEdit** cells, int row);

    // ---- handlers ----
    void FormShow(TObject* Sender);
    void FormKeyPress(TObject* Sender, char& Key);
    void BitBtn1Click(TObject* Sender);
    void BitBtn2Click(TObject* Sender);
    void Edit1Enter(TObject* Sender);
    void Edit1Change(TObject* Sender);
    void Edit1Exit(TObject* Sender);
    void Edit2Enter(TObject* Sender);
    void Edit2Change(TObject* Sender);
    void Edit2Exit(TObject* Sender);
    void Edit1KeyPress(TObject* Sender, char& Key);
    void CmbDecodeChange(TObject* Sender);
    void CmbEncodeChange(TObject* Sender);
    void ComboBox2Change(TObject* Sender);
    void CmbDecodeKeyPress(TObject* Sender, char& Key);
    void CmbDecodeExit(TObject* Sender);
    void cbxChannelNoChange(TObject* Sender);
    void UpDown1ChangingEx(TObject* Sender, bool& AllowChange, short NewValue, TUpDownDirection Direction);
    void cbxOpenChnlClick(TObject* Sender);
    void cbxOpenTXClick(TObject* Sender);
    void CheckBox1Click(TObject* Sender);
    void CheckBox2Click(TObject* Sender);
    void CheckBox3Click(TObject* Sender);
    void cboxWNClick(TObject* Sender);
    void ckbHLpowerClick(TObject* Sender);
    void CheckBox4Click(TObject* Sender);
    void cbxSetAllDefClick(TObject* Sender);

    // ---- own methods ----
    void LoadChannel();
    void EnableChannelControls(bool on);
    void SelectChannel();
    void ClearChannel();
    void CodeChanged();

private:
    void PublishHandlers();
    void PublishFields();
    void FillLists();
    void SetCaptions();
    void PaintRowBack();
    void FocusChannelList();
    // The frequency checks the two exit handlers share (ChannelFrequency.cpp).
    void WarnWhenOutOfBand(long double frequency);
    void TidyFrequency(TEdit* edit);
    // Open channel and open TX (ChannelFlags.cpp).
    void FillFromDefaults();
    void FillEncodeFromDefaults(const AnsiString& fallback);
    void SetFlagCell(int column, TCheckBox* box);
    bool AnyUsedRowPowerDiffers(int panelTag) const;
};

extern TfrmChannel* frmChannel;
