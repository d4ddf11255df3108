// The main window: construction, start-up, the control arrays and the text functions.
#include "Main.h"

#include <mutex>

#include "serial/CommComponent.h"
#include "ModalDialog.h"
#include "Modul.h"
#include "Start.h"
#include "codec/SettingsFiles.h"
#include "vcl/core/SysUtils.h"
#include "vcl/gui/Dialogs.h"
#include "vcl/gui/FormLoader.h"
#include "win32/Module.h"

// The constructor below does not set this pointer; that is left to the code that makes the window.
TfrmMain* frmMain = nullptr;

// The order matters: both classes are registered and all names published before the form file is
// loaded, and Comm1 is looked up afterwards because loading creates its component.
TfrmMain::TfrmMain(TComponent* Owner) : TForm(Owner) {
    static std::once_flag registered;
    // TComm has to be known to the loader by now, since the main form's file contains an object of
    // that class.
    std::call_once(registered, [] {
        RegisterFormClass<TfrmMain>("TfrmMain");
        RegisterCommComponentClass();
    });
    PublishHandlers();
    PublishFields();
    LoadFromResource("Main");
    Comm1 = FindCommComponent(this, "Comm1");

    Memory.ReplyCount = 0;
    // This path and ResourceDir are worked out once from the current directory, so a later change
    // of directory does not move them.
    CurrentFileName = settings_files::DefaultData(settings_files::FolderIn(GetCurrentDir()));
    AskBeforeExit = 1;
    ProductName = "ZEMRO";
    Caption = ProductName + "     [UHF:450-470MHZ]";
    ResourceDir = settings_files::FolderIn(GetCurrentDir());
    TestModeActive = 0;
    DataRead = 0;
    ScanChannelCount = 0;
    Memory.ModelIndex = 5;
    ModelChanging = 0;
    Memory.LastScanManner = 0;
    Memory.LookupLength = 8;
    HandshakeInProgress = 0;
}

// A window destroyed without being closed still lets the library go.
TfrmMain::~TfrmMain() {
    // The test covers a library that was never loaded. Code that frees it earlier must also clear
    // the handle, or it would be freed a second time here. The entry points in Library are
    // unusable once it has gone.
    if (LibraryHandle) FreeLibrary(LibraryHandle);
}

// The form file connects events by these names, so a handler that is renamed or left out here can
// no longer be found by the loader. That holds for the uneven names too, such as Button1Click25
// and Button3Click23.
void TfrmMain::PublishHandlers() {
    PUBLISH(FormCreate);
    PUBLISH(FormShow);
    PUBLISH(FormClose);
    PUBLISH(FormKeyDown);
    PUBLISH(FormKeyPress);
    PUBLISH(tbNewClick);
    PUBLISH(tbSaveClick);
    PUBLISH(tbOpenClick);
    PUBLISH(tbReadPhoneClick);
    PUBLISH(tbWriteClick);
    PUBLISH(tBtnExitClick);
    PUBLISH(tbtnWriteTestClick);
    PUBLISH(Comm1Receive);
    PUBLISH(Comm1PortOpened);
    PUBLISH(Comm1PortClosed);
    PUBLISH(Memo1DblClick);
    PUBLISH(CbModelTypeChange);
    PUBLISH(Edit7Change);
    PUBLISH(gbModelTypeClick);
    PUBLISH(lblWNMouseEnter);
    PUBLISH(cbxKeyAssgnChange);
    PUBLISH(cbxTimeoutChange);
    PUBLISH(cbxSqLevelChange);
    PUBLISH(cbxWorNChange);
    PUBLISH(cbxHpowerChange);
    PUBLISH(cbxHLPwrClick);
    PUBLISH(cbxBatSaveClick);
    PUBLISH(cbxBeepToneClick);
    PUBLISH(cbxMannerChange);
    PUBLISH(cbxPriorityChange);
    PUBLISH(cbxRevertChange);
    PUBLISH(cbxTXDWellChange);
    PUBLISH(cbxDelayTimeChange);
    PUBLISH(Button1Click25);
    PUBLISH(Button2Click2);
    PUBLISH(Button3Click23);
    PUBLISH(Button4Click2);
    PUBLISH(Button5Click2);
    PUBLISH(Button6Click2);
    PUBLISH(Button7Click2);
    PUBLISH(Button8Click2);
    PUBLISH(Button9Click2);
    PUBLISH(Button10Click2);
    PUBLISH(Button11Click2);
    PUBLISH(Button12Click2);
    PUBLISH(Button13Click2);
    PUBLISH(Button14Click2);
    PUBLISH(Button15Click2);
    PUBLISH(Button16Click2);
}

// These pointers stay null until the form file is loaded. Comm1 is absent because the constructor
// looks it up itself, and the grid's cells, row labels and row panels because BuildControlArrays
// finds them by number.
void TfrmMain::PublishFields() {
    PUBLISH_FIELD(CoolBar1);
    PUBLISH_FIELD(ToolBar1);
    PUBLISH_FIELD(tbNew);
    PUBLISH_FIELD(tbSave);
    PUBLISH_FIELD(tbOpen);
    PUBLISH_FIELD(tbReadPhone);
    PUBLISH_FIELD(tbWrite);
    PUBLISH_FIELD(tBtnExit);
    PUBLISH_FIELD(tbtnWriteTest);
    PUBLISH_FIELD(ProgressBar1);
    PUBLISH_FIELD(Panel1);
    PUBLISH_FIELD(Panel52);
    PUBLISH_FIELD(StatusBar1);
    PUBLISH_FIELD(Memo1);
    PUBLISH_FIELD(grpBxChannel);
    PUBLISH_FIELD(Label3);
    PUBLISH_FIELD(Label4);
    PUBLISH_FIELD(Label5);
    PUBLISH_FIELD(Label6);
    PUBLISH_FIELD(Label7);
    PUBLISH_FIELD(Label8);
    PUBLISH_FIELD(Label9);
    PUBLISH_FIELD(Label10);
    PUBLISH_FIELD(lblScan);
    PUBLISH_FIELD(lblWoN);
    PUBLISH_FIELD(lbHL);
    PUBLISH_FIELD(lblEdit);
    PUBLISH_FIELD(Button1);
    PUBLISH_FIELD(Panel18);
    PUBLISH_FIELD(gbModelType);
    PUBLISH_FIELD(CbModelType);
    PUBLISH_FIELD(lblMachineName);
    PUBLISH_FIELD(gbxKeyAssgn);
    PUBLISH_FIELD(LblKeyAssg);
    PUBLISH_FIELD(cbxKeyAssgn);
    PUBLISH_FIELD(gbxOpts);
    PUBLISH_FIELD(lblTimeout);
    PUBLISH_FIELD(cbxTimeout);
    PUBLISH_FIELD(lblSqLevel);
    PUBLISH_FIELD(cbxSqLevel);
    PUBLISH_FIELD(lblWN);
    PUBLISH_FIELD(cbxWorN);
    PUBLISH_FIELD(lblHpower);
    PUBLISH_FIELD(cbxHpower);
    PUBLISH_FIELD(cbxHLPwr);
    PUBLISH_FIELD(cbxBatSave);
    PUBLISH_FIELD(cbxBeepTone);
    PUBLISH_FIELD(gbxScan);
    PUBLISH_FIELD(lblManner);
    PUBLISH_FIELD(cbxManner);
    PUBLISH_FIELD(lblPriority);
    PUBLISH_FIELD(cbxPriority);
    PUBLISH_FIELD(lblRevert);
    PUBLISH_FIELD(cbxRevert);
    PUBLISH_FIELD(lblTXdwell);
    PUBLISH_FIELD(cbxTXDWell);
    PUBLISH_FIELD(lblDelaytime);
    PUBLISH_FIELD(cbxDelayTime);
}

// From here on, an exception that escapes an event handler ends in AppException, which shows its
// message and lets the program run on.
void TfrmMain::FormCreate(TObject*) { Application->OnException = Closure(this, &TfrmMain::AppException); }

void TfrmMain::AppException(TObject*, Exception* E) { ShowMessage(E->Message); }

void TfrmMain::FormShow(TObject*) {
    // The arrays come first, so that the cells are in place for everything that follows in the
    // start-up.
    BuildControlArrays();
    InitFromConfig();
    if (Application->Terminated) return;  // the program is ending: nothing more of the start-up runs
    RunModal(frmStart, frmStart, TAfterModal::Keep);  // made by the program entry
    // Set after InitFromConfig because Text depends on the language settled there. The loop uses
    // each cell without a null test, so the form must contain every edit that BuildControlArrays
    // looks for.
    for (TEdit* cell : GridCells) cell->Hint = Text(kTextDoubleClickToEditChannel);
}

// Row r holds the edits 8r+1 .. 8r+8 and 129+r, in column order.
void TfrmMain::BuildControlArrays() {
    for (int row = 0; row < kGridRows; ++row) {
        // Points into GridCells itself, so filling it fills the shared array.
        TEdit** cells = RowCells(row);
        for (int column = 0; column < kGridColumns; ++column) {
            // Row 0 takes Edit1 to Edit8 and Edit129, row 2 takes Edit17 to Edit24 and Edit131.
            // The ninth column starts at 129 because sixteen rows of eight use up 1 to 128.
            const int number = column < 8 ? 8 * row + column + 1 : 129 + row;
            cells[column] = FindComponent<TEdit>("Edit" + AnsiString(number));
        }
        // Labels count from lblChn1 and panels from Panel100, so row 2 has lblChn3 and Panel102.
        RowLabels[row] = FindComponent<TLabel>("lblChn" + AnsiString(row + 1));
        RowPanels[row] = FindComponent<TPanel>("Panel" + AnsiString(100 + row));
    }
}

int TfrmMain::CenterOver(int left, int span, int width) const {
    // Something as wide as the span or wider starts at its left edge plus the fixed 12, rather
    // than being pushed further left by a negative remainder.
    if (width >= span) return left + 12;
    const int spare = span - width;
    // An odd remainder puts the extra pixel on the left: left 100, span 50 and width 21 leave 29,
    // giving 100 + 12 + 14 + 1 = 127.
    return left + 12 + spare / 2 + spare % 2;
}

// A language other than 0 or 1 gives an empty text here, whereas ShowMsg falls back to Chinese for
// every value but 0.
AnsiString TfrmMain::PickText(const AnsiString& english, const AnsiString& chinese) const {
    if (Language == 0) return english;
    if (Language == 1) return chinese;
    return "";
}

void TfrmMain::ShowMsg(const AnsiString& english, const AnsiString& chinese) {
    ShowMessage(Language != 0 ? chinese : english);
}

// The table keeps the Chinese text directly after the English one, so entry is the index of the
// English text. Language must be 0 or 1, as a larger value would reach into the entries that
// follow.
AnsiString TfrmMain::Text(int entry) const { return DataModule1->TextTable[entry + Language]; }
