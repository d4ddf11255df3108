// Routines of the main window that the setting dialogs and test mode fill in. Each does
// nothing until its piece lands; none claims a result it has not produced.
#include "Main.h"
#include "serial/TComm.h"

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
