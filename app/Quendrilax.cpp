// The program entry: the application object, the three objects that live as long as the
// program (main window, data module, start-up picture), and the message loop.
#include "EmbeddedForms.h"
#include "Main.h"
#include "Modul.h"
#include "Start.h"
#include "vcl/gui/Forms.h"

int WinMain() {
    try {
        Application->Initialize();
        RegisterEmbeddedForms();
        Application->Title = "ZEMRO";
        Application->CreateForm(frmMain);
        Application->CreateForm(DataModule1);
        Application->CreateForm(frmStart);
        Application->Run();
    } catch (Exception& exception) {
        Application->ShowException(&exception);
    } catch (...) {
        Exception unknown("");
        Application->ShowException(&unknown);
    }
    return 0;
}

int main() { return WinMain(); }
