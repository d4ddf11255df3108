// Routines of the main window that the clone protocol, data files, channel grid and settings
// panel, setting dialogs and test mode fill in. Each does nothing until its piece lands;
// none claims a result it has not produced.
#include "Main.h"
#include "serial/TComm.h"

// ---- clone protocol: filled in with the read and write commands ----
void TfrmMain::tbReadPhoneClick(TObject*) {}
void TfrmMain::tbWriteClick(TObject*) {}
void TfrmMain::WriteToRadio() {}
void TfrmMain::Comm1Receive(TComm*) {}
void TfrmMain::Comm1PortOpened(TComm*) {}
void TfrmMain::Comm1PortClosed(TComm*) {}
void TfrmMain::Memo1DblClick(TObject*) {}

// ---- data files: filled in with Save, Save As, Open and New ----
void TfrmMain::tbNewClick(TObject*) {}
void TfrmMain::tbSaveClick(TObject*) {}
void TfrmMain::tbOpenClick(TObject*) {}
void TfrmMain::SaveAs() {}
// Until New lands nothing is cleared, so callers see the answer of a declined New.
int TfrmMain::NewData() { return 1; }

// ---- channel grid and settings panel: filled in with their behaviour ----
void TfrmMain::EditChannelRow(int, TEdit**) {}
void TfrmMain::MoveGridFocus(WORD) {}
void TfrmMain::UpdateScanControls() {}
void TfrmMain::Edit7Change(TObject*) {}
void TfrmMain::gbModelTypeClick(TObject*) {}
void TfrmMain::lblWNMouseEnter(TObject*) {}
void TfrmMain::cbxKeyAssgnChange(TObject*) {}
void TfrmMain::cbxTimeoutChange(TObject*) {}
void TfrmMain::cbxSqLevelChange(TObject*) {}
void TfrmMain::cbxWorNChange(TObject*) {}
void TfrmMain::cbxHpowerChange(TObject*) {}
void TfrmMain::cbxHLPwrClick(TObject*) {}
void TfrmMain::cbxBatSaveClick(TObject*) {}
void TfrmMain::cbxBeepToneClick(TObject*) {}
void TfrmMain::cbxMannerChange(TObject*) {}
void TfrmMain::cbxPriorityChange(TObject*) {}
void TfrmMain::cbxRevertChange(TObject*) {}
void TfrmMain::cbxTXDWellChange(TObject*) {}
void TfrmMain::cbxDelayTimeChange(TObject*) {}

// ---- setting dialogs: each launcher is wired when its dialog lands ----
void TfrmMain::ShowCommPortDialog() {}
void TfrmMain::ShowKeyAssigDialog() {}
void TfrmMain::ShowOptFeatureDialog() {}
void TfrmMain::ShowModelInfoDialog() {}
void TfrmMain::ShowCustomModelDialog() {}

// ---- test and alignment mode: filled in with the test access and test windows ----
void TfrmMain::EnterTestMode() {}
void TfrmMain::ShowPasswordDialog() {}
void TfrmMain::ShowTestSetDialog() {}
void TfrmMain::tbtnWriteTestClick(TObject*) {}
