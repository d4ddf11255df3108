/*
 * One TDialogSetting carries a value between INI text, the dialog's control and the panel's twin.
 * Each function tests the pointers, so the same code serves lists and check boxes, and a setting
 * with no twin is skipped when mirroring.
 */
#include "SettingDialogs.h"

#include "Main.h"

AnsiString ListSection(const AnsiString& englishSection, int language) {
    return language != 0 ? "C" + englishSection : englishSection;
}

void FillFromSection(TComboBox* list, const TIniFile& config, const AnsiString& section) {
    TStringList names;
    config.ReadSection(section, &names);
    // Without this the new names would follow the old ones, and a stored index would no longer
    // match its key's position in the section.
    list->Items->Clear();
    list->Items->AddStrings(names);
}

int ReadStoredNumber(const TIniFile& current, const AnsiString& key) {
    return current.ReadString(kSettingsSection, key, "0").ToInt();
}

void LoadSetting(const TIniFile& current, const TDialogSetting& setting) {
    const int value = ReadStoredNumber(current, setting.Key);
    if (setting.List) SelectEntry(setting.List, value);
    // A stored 2 also checks the box, and the next StoreSetting writes it back as 1.
    if (setting.Box) setting.Box->Checked = value != 0;
}

void StoreSetting(TIniFile& current, const TDialogSetting& setting) {
    if (setting.List) current.WriteString(kSettingsSection, setting.Key, AnsiString(setting.List->ItemIndex));
    if (setting.Box) current.WriteString(kSettingsSection, setting.Key, setting.Box->Checked ? "1" : "0");
}

void MirrorSetting(const TDialogSetting& setting) {
    if (setting.List && setting.PanelList) SelectEntry(setting.PanelList, setting.List->ItemIndex);
    if (setting.Box && setting.PanelBox) setting.PanelBox->Checked = setting.Box->Checked;
}

void SetOkCloseCaptions(TBitBtn* ok, TBitBtn* close) {
    ok->Caption = frmMain->Text(kTextOk);
    close->Caption = frmMain->Text(kTextClose);
}
