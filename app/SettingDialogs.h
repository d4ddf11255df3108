#pragma once
// What the setting dialogs of the main window share. They hold no data: each fills its lists
// from the key names of a config.ini section (the C-prefixed twin in Chinese) and its values
// from CurrentSet.ini [default] when it is created or shown, writes the values back on OK and
// mirrors them into the main window's settings panel.

#include "ComboSelection.h"
#include "ModalDialog.h"
#include "vcl/core/IniFiles.h"
#include "vcl/gui/Buttons.h"
#include "vcl/gui/Forms.h"
#include "vcl/gui/StdCtrls.h"

// The dialogs name the INI files relative to the current directory (settings_files::Config()
// and CurrentSet()).
constexpr const char* kSettingsSection = "default";

// The section of a list in the interface language: Chinese lists are the English section's
// name with a C before it.
AnsiString ListSection(const AnsiString& englishSection, int language);

// Replaces the entries of the list with the key names of the section, in file order.
void FillFromSection(TComboBox* list, const TIniFile& config, const AnsiString& section);

// A stored value as a whole number (default "0"); a text that is no number raises the
// class library's conversion error.
int ReadStoredNumber(const TIniFile& current, const AnsiString& key);

// One setting a dialog edits: a drop-down list, stored as the decimal index of its entry (-1
// without a selection), or a check box, stored as "1" or "0". Panel names the twin control
// of the main window's settings panel, when there is one.
struct TDialogSetting {
    const char* Key;
    TComboBox* List = nullptr;
    TCheckBox* Box = nullptr;
    TComboBox* PanelList = nullptr;
    TCheckBox* PanelBox = nullptr;
};

// Shows the stored value: selects the list entry, or checks the box when the value is not 0.
void LoadSetting(const TIniFile& current, const TDialogSetting& setting);
void StoreSetting(TIniFile& current, const TDialogSetting& setting);
// Gives the panel's twin the dialog's value. Selecting an entry from code raises no change
// handler; a check box that changes raises its click handler.
void MirrorSetting(const TDialogSetting& setting);

// The OK and Close captions of the dialogs' two buttons in the interface language.
void SetOkCloseCaptions(TBitBtn* ok, TBitBtn* close);
