/*
 * Shows the picture for the interface language and starts the data module's timer. A click or key
 * closes the form, and FormClose then stops the timer.
 */
#include "Start.h"

#include <mutex>

#include "Main.h"
#include "Modul.h"
#include "vcl/gui/FormLoader.h"
#include "vcl/gui/jpeg.h"

TfrmStart* frmStart = nullptr;

TfrmStart::TfrmStart(TComponent* Owner) : TForm(Owner) {
    static std::once_flag registered;
    // Registers the class once per process, however many instances are created.
    std::call_once(registered, [] { RegisterFormClass<TfrmStart>("TfrmStart"); });
    PUBLISH(FormShow);
    PUBLISH(Image1Click);
    PUBLISH(FormKeyPress);
    PUBLISH(FormClose);
    PUBLISH_FIELD(Image1);
    PUBLISH_FIELD(Image2);
    // Loading comes after the publishing, so the form resource can find handlers and fields by
    // name.
    LoadFromResource("Start");
}

void TfrmStart::FormShow(TObject*) {
    Image1->Visible = frmMain->Language == 0;
    Image2->Visible = frmMain->Language != 0;
    DataModule1->Timer1->Interval = kStartPictureMs;
    DataModule1->Timer1->Enabled = true;
}

void TfrmStart::Image1Click(TObject*) { frmStart->Close(); }

void TfrmStart::FormKeyPress(TObject*, char&) { frmStart->Close(); }

// Stopping the timer here keeps a late tick from closing the picture a second time.
void TfrmStart::FormClose(TObject*, TCloseAction&) { DataModule1->Timer1->Enabled = false; }
