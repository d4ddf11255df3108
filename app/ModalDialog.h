#pragma once
// How the main window shows a window modally, one way for all of them: the window is put into
// its global, shown modally and, unless it is one that is kept, destroyed on return with the
// global cleared, on every way out, an error that leaves the modal showing included; the error
// then goes on to the caller. An error of the window's creation or show handler is shown by
// the application's exception display and the window opens all the same (the class library's
// rule), so the user can repair the value.
#include "vcl/gui/Forms.h"

enum class TAfterModal {
    Destroy,  // a dialog made for this one showing
    Keep,     // the start-up picture and the access-code dialogs live until the program ends
};

// `closed` reads the window once its modal showing has ended, before it is destroyed.
template <class Dialog, class Closed>
TModalResult RunModal(Dialog*& global, Dialog* window, TAfterModal after, Closed closed) {
    global = window;
    struct Finish {
        Dialog*& global;
        bool destroy;
        ~Finish() {
            if (!destroy) return;
            delete global;
            global = nullptr;
        }
    } finish{global, after == TAfterModal::Destroy};
    const TModalResult result = window->ShowModal();
    closed(*window);
    return result;
}

template <class Dialog>
TModalResult RunModal(Dialog*& global, Dialog* window, TAfterModal after) {
    return RunModal(global, window, after, [](Dialog&) {});
}

// A dialog that the application object makes into its global (its creation handler runs at
// once, with the global set) and the main window destroys on return.
template <class Dialog>
void RunDialog(Dialog*& global) {
    Application->CreateForm(global);
    RunModal(global, global, TAfterModal::Destroy);
}
