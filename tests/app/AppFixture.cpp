/*
 * Drives start-up by hand, queuing the picture's answer before the handler that needs it.
 */
#include "AppFixture.h"

#include "Main.h"

void AppFixture::RunStartup() { frmMain->FormShow(frmMain); }

void AppFixture::CloseStartPicture() { script.CloseModal(mrNone); }

void AppFixture::StartUp() {
    CreateForms();
    CloseStartPicture();
    RunStartup();
    script.ClearShown();
}
