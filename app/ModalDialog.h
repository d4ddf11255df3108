#pragma once
// How the main window opens a dialog: created through the application object into its
// global, shown modally, destroyed on return; the global is valid only meanwhile. An error of
// the dialog's creation or show handler is shown by the application's exception display and
// the dialog opens all the same (the class library's rule), so the user can repair the value.
#include "vcl/gui/Forms.h"

template <class Dialog>
void RunDialog(Dialog*& global) {
    struct Destroy {
        Dialog*& global;
        ~Destroy() {
            delete global;
            global = nullptr;
        }
    } destroy{global};
    Application->CreateForm(global);
    global->ShowModal();
}
