// Data files: Save, Save As, Open and New. The byte layout (signature and image) and the
// safe replacement of a saved file are the codec's (codec/DataFile.h); these commands ask,
// report and decode.
#include <cstring>

#include "Main.h"
#include "Modul.h"
#include "codec/DataFile.h"
#include "codec/SettingsFiles.h"
#include "vcl/core/Files.h"
#include "vcl/core/SysUtils.h"
#include "vcl/gui/Dialogs.h"

namespace {

constexpr int kDefaultModelIndex = 5;

}  // namespace

void TfrmMain::ShowFileName() { SetStatusText(3, PickText("File Name:", "文件名：") + CurrentFileName); }

void TfrmMain::tbSaveClick(TObject*) {
    if (MessageDlg(PickText("Are you sure you want to save?", "您确认要存盘吗？"), mtConfirmation, mbYesNo, 0) !=
        mrYes) {
        return;
    }
    SaveDataFile(CurrentFileName);
}

// The old file is replaced only once the new one is complete on the disk, so a failed
// save loses nothing; "Saved!" is shown only after a complete write.
void TfrmMain::SaveDataFile(const AnsiString& fileName) {
    if (BuildMemoryImage() == 1) return;  // the encoder has reported the bad channel
    switch (codec::WriteDataFile(fileName, Memory.MemoryImage, Memory.ImageLength)) {
        case codec::TDataFileSave::TooShort:
            ShowMsg("The length of Data is too short!", "数据长度不够！");
            return;
        case codec::TDataFileSave::CreateFailed:
            ShowMsg("Create file failed!", "不能创建文件！");
            return;
        case codec::TDataFileSave::WriteFailed:
            SetStatusText(0, PickText("Failed write to file!", "存盘失败！"));
            return;
        case codec::TDataFileSave::Saved:
            SetStatusText(0, PickText("Saved!", "存盘完成！"));
            SetStatusText(3, PickText("File Name:", "文件名：") + fileName);
            return;
    }
}

// Save As: the data module's menu item A1Click and the A key come here.
void TfrmMain::SaveAs() {
    const AnsiString folder = GetCurrentDir();
    TSaveDialog* dialog = DataModule1->SaveDialog1;
    dialog->InitialDir = folder + "\\Resource";
    if (!dialog->Execute()) {
        SetCurrentDir(folder);
        return;
    }
    AnsiString name = dialog->FileName;
    if (name.Pos(".") == 0) name = name + ".dat";
    // The encoders name the settings files relative to the current directory.
    SetCurrentDir(folder);
    if (FileExists(name) && MessageDlg(PickText("Are you sure you want to overwrite?", "您确认要覆盖已存在的文件吗？"),
                                       mtConfirmation, mbYesNo, 0) != mrYes) {
        return;
    }
    CurrentFileName = name;
    SaveDataFile(CurrentFileName);
}

// No confirmation: unsaved edits are replaced by the file's data.
void TfrmMain::tbOpenClick(TObject*) {
    const AnsiString folder = GetCurrentDir();
    TOpenDialog* dialog = DataModule1->OpenDialog1;
    dialog->InitialDir = folder + "\\resource";
    if (!dialog->Execute()) {
        SetCurrentDir(folder);
        return;
    }
    const AnsiString name = dialog->FileName;
    switch (codec::ReadDataFile(name, Memory)) {
        case codec::TDataFileLoad::OpenFailed:
            ShowMsg("Failed to open file!", "打开文件失败！");
            SetCurrentDir(folder);
            return;
        case codec::TDataFileLoad::WrongType:
            SetStatusText(0, PickText("Wrong file type!", "错误的文件类型！"));
            SetCurrentDir(folder);
            return;
        case codec::TDataFileLoad::TooLong:
            SetStatusText(0, PickText("Error data in the file!", "错误的文件！"));
            SetCurrentDir(folder);
            return;
        case codec::TDataFileLoad::Loaded: break;
    }
    CurrentFileName = name;
    // The decoders write Config.ini through a path relative to the current directory.
    SetCurrentDir(folder);
    RefreshChannelGrid();
    if (DecodeSettings() != 0) ShowMsg("Failed to save config !", "保存设置时失败！");
    SetStatusText(0, PickText("Data was loaded!", "文件被正确加载！"));
    ShowFileName();
}

void TfrmMain::tbNewClick(TObject*) {
    NewData();
    UpdateBandLimits();  // also when the user declined
}

int TfrmMain::NewData() {
    if (MessageDlg(PickText("All data will be cleared?", "所有的数据将被清除？"), mtConfirmation, mbYesNo, 0) != mrYes) {
        return 1;
    }
    Memory.ReplyCount = 0;
    DataRead = 0;
    std::memset(Memory.ReplyBuffer, 0, sizeof Memory.ReplyBuffer);
    RefreshChannelGrid();
    ResetCurrentSettings();
    if (!ModelChanging) {
        lblMachineName->Caption = ModelName(kDefaultModelIndex);
        CbModelType->ItemIndex = kDefaultModelIndex;
    }
    LoadSettingsToControls();
    CurrentFileName = settings_files::DefaultData(ResourceDir);
    ShowFileName();
    SetStatusText(0, PickText("Ready!", "完成！"));
    return 0;
}
