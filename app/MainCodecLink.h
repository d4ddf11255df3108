#pragma once
// The main window as the memory codecs see it: its grid cells, row labels and row panels,
// its settings panel and the routines the decoders run, its language, resource folder, text
// functions and status bar. The main window owns one link and runs every codec through it.
#include "codec/RadioCodec.h"

class TfrmMain;

class TMainCodecLink : public codec::IChannelGrid, public codec::ISettingsPanel, public codec::ICodecHost {
public:
    explicit TMainCodecLink(TfrmMain& form);
    TMainCodecLink(const TMainCodecLink&) = delete;
    TMainCodecLink& operator=(const TMainCodecLink&) = delete;

    // The codecs call the main window's own entry points, empty until it has loaded the
    // library at start-up (after the window and this link are made).
    codec::TRadioCodec& Codec() { return codec_; }

    // codec::IChannelGrid
    AnsiString CellText(int row, int column) const override;
    void SetCellText(int row, int column, const AnsiString& text) override;
    int RowLabelTag(int row) const override;
    void SetRowLabelTag(int row, int tag) override;
    int RowPanelTag(int row) const override;
    void SetRowPanelTag(int row, int tag) override;
    void SetRowColors(int row, codec::GridColor fontColor, codec::GridColor backgroundColor) override;

    // codec::ISettingsPanel
    int WideNarrowItemIndex() const override;
    void SetWideNarrowItemIndex(int index) override;
    int HpowerItemIndex() const override;
    void ApplyPowerControls(bool hlPwrChecked, int hpowerIndex) override;
    void SelectPriority(const AnsiString& channel) override;
    void RefreshWideNarrow() override;
    void UpdateCaption(int modelIndex) override;
    void UpdateBandLimits() override;
    void LoadSettingsToControls() override;
    void LoadScanSettings() override;

    // codec::ICodecHost
    int Language() const override;
    AnsiString ResourceDir() const override;
    AnsiString PickText(const AnsiString& english, const AnsiString& chinese) const override;
    void ShowMsg(const AnsiString& english, const AnsiString& chinese) override;
    void ShowStatus(const AnsiString& text) override;

private:
    TfrmMain& form_;
    codec::TRadioCodec codec_;
};
