/*
 * Start stores the language before the session starts, so that start-up already finds it.
 * AsMessageLoop passes an escaping VCL exception to the application's handler, where it would
 * otherwise end the test.
 */
#include "DialogFixture.h"

#include "Main.h"

void DialogFixture::Start(int language) {
    SetIni("config.ini", "default", "LANGUAGE", AnsiString(language));
    TAppSession::Start();
}

int DialogFixture::ModalFormsShown() const {
    int count = 0;
    for (const TDialogRecord& shown : script.Shown()) count += shown.Kind() == TDialogKind::ModalForm;
    return count;
}

void DialogFixture::AsMessageLoop(const std::function<void()>& command) {
    try {
        command();
    } catch (const Exception&) {
        Application->HandleException(frmMain);
    }
}

void DialogFixture::UseRow(int row, const char* receive) { frmMain->RowCells(row)[0]->Text = receive; }
