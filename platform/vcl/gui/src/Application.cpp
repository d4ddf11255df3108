/*
 * Runs the program's life cycle on top of Qt: start-up, the main form, the event loop, message
 * boxes and the end. Initialize sets up the QApplication and connects the library's services,
 * Created picks the main form, and Run shows it and loops until Terminate sets the flag. Closing
 * the main form leads to Terminate, after which Run destroys the forms while Qt is still alive.
 * Exceptions and plain messages both end in a request to the dialog service. The data module's
 * creation event and the screen object, with its cursor and size, are handled here too.
 */
#include <QApplication>
#include <QCursor>
#include <QEventLoop>
#include <QGuiApplication>
#include <QScreen>

#include <cstdlib>
#include <exception>
#include <unistd.h>

#include "Internal.h"
#if __has_include("win32/Input.h")
#include "win32/Input.h"
#endif
#include "vcl/gui/DialogService.h"
#include "vcl/gui/FormLoader.h"
#include "vcl/gui/Forms.h"

namespace {
// Built on first use and never deleted, so no destructor runs for it at process exit. The
// constructor touches no Qt, which allows it to run before main.
TApplication& TheApplication() {
    static TApplication* application = new TApplication();  // lives until the process ends
    return *application;
}

QApplication* ownQApplication = nullptr;
bool initialized = false;

// readlink adds no terminating zero, so the returned count is used as the length. On failure it
// returns -1 and the fixed name is used instead; a path longer than 4095 bytes is cut.
AnsiString ProgramPath() {
    char buffer[4096];
    const ssize_t n = readlink("/proc/self/exe", buffer, sizeof buffer - 1);
    return n > 0 ? AnsiString(buffer, static_cast<int>(n)) : AnsiString("Quendrilax");
}

}  // namespace

TApplication* Application = &TheApplication();
TScreen* Screen = new TScreen();

TApplication::TApplication() : TComponent(nullptr) {}

TApplication::~TApplication() = default;

// Checks the instance as well as the flag, so the answer is false once the QApplication is gone.
bool TApplication::Initialized() const { return initialized && QApplication::instance() != nullptr; }

void TApplication::Initialize() {
    // A QApplication that already exists is used as it is, and ownQApplication then stays null.
    if (!QApplication::instance()) {
        // Qt keeps references to argc and argv for as long as the QApplication lives, so they are
        // static; locals would dangle after this method returns.
        static int argc = 1;
        static std::string program = ProgramPath().str();
        static char* argv[] = {program.data(), nullptr};
        // Kept to the end of the process: Run destroys the forms while Qt still runs; forms left
        // at the process's end are not destroyed then (Qt's own statics may be gone by then).
        ownQApplication = new QApplication(argc, argv);
    }
    initialized = true;
    // The end is decided by Terminate, not by Qt's count of open windows; otherwise closing the
    // last visible window would make exec return while the program is meant to go on.
    QApplication::setQuitOnLastWindowClosed(false);
    vclqt::LoadFontFiles();
    vclqt::InstallStyle();
    vclqt::InstallDispatcher();
#if __has_include("win32/Input.h")
    // mouse_event: the system only ever ends a pending press of the left button.
    win32::MouseInputSeam().Register([](const win32::TMouseInput& input) {
        if (input.flags & MOUSEEVENTF_LEFTUP) vclqt::ReleaseLeftButton();
    });
#endif
    // The title is read when a message is shown, so a later SetTitle still takes effect.
    MessageSeam().Register([](const AnsiString& text) {
        TDialogRequest request;
        request.Kind = TDialogKind::MessageBox;
        request.Type = mtCustom;
        request.Title = Application->GetTitle();
        request.Text = text;
        request.Buttons = TMsgDlgButtons{mbOK};
        request.DefaultButton = mbOK;
        TDialogService::Instance().Show(request);
    });
    TClassRegistry::Instance();  // the library's classes are known from here on
}

void TApplication::SetTitle(const AnsiString& v) {
    title_ = v;
    QApplication::setApplicationName(vclqt::ToQ(v));
}

AnsiString TApplication::GetExeName() const { return ProgramPath(); }

void TApplication::SetShowHint(const bool& v) { showHint_ = v; }

// The first form becomes the main form; data modules created earlier do not count. It is recorded
// before AfterConstruction, so code that runs there already finds the main form set.
void TApplication::Created(TComponent* formOrModule) {
    if (auto* form = dynamic_cast<TCustomForm*>(formOrModule)) {
        if (!mainForm_) mainForm_ = form;
        form->AfterConstruction();
    } else if (auto* module = dynamic_cast<TDataModule*>(formOrModule)) {
        module->AfterConstruction();
    }
}

// Closing the main form ends the program. When it is destroyed instead, only the pointer is
// dropped, so Run cannot show a dead form, and the next form passed to Created takes its place.
void TApplication::FormClosed(TCustomForm* form, bool destroyed) {
    if (form != mainForm_) return;
    if (destroyed) {
        mainForm_ = nullptr;
    } else {
        Terminate();
    }
}

void TApplication::DestroyForms() {
    // Cleared first, so that a FormClosed call for the old main form during the destruction
    // matches nothing and returns early.
    mainForm_ = nullptr;
    DestroyComponents();
}

void TApplication::Run() {
    vclqt::EnsureApplication();
    // If Terminate was already called, for instance while the forms were being created, the main
    // form is not shown and the loop below is skipped.
    if (mainForm_ && showMainForm_ && !terminated_) vclqt::Guarded([this] { mainForm_->Show(); });
    // exec may return for a reason other than Terminate, so the loop enters it again until the
    // flag is set.
    while (!terminated_) {
        QApplication::exec();
    }
    // The program ends after Run, as with the class library: its forms go now.
    DestroyForms();
}

void TApplication::Terminate() {
    // The flag is needed besides exit, because exit has no effect when no event loop is running
    // yet; Run would then start its loop regardless.
    terminated_ = true;
    QApplication::exit(0);  // also ends the modal loops running inside the main loop
}

// Event handlers run inside this call, so the caller's forms and data may have changed when it
// returns.
void TApplication::ProcessMessages() {
    QApplication::sendPostedEvents();
    QApplication::processEvents(QEventLoop::AllEvents);
}

// Works only inside a catch block, where there is a current exception; elsewhere it returns at
// once. The exception is thrown again so that the catch clauses can sort it by type. If
// OnException is set, it replaces the message box.
void TApplication::HandleException(TObject* sender) {
    std::exception_ptr current = std::current_exception();
    if (!current) return;
    try {
        std::rethrow_exception(current);
    } catch (Exception& e) {
        if (OnException) {
            OnException(sender, &e);
        } else {
            ShowException(&e);
        }
    } catch (std::exception& e) {
        // OnException takes the library's Exception, so others are converted. The converted object
        // is local, and a handler must not keep the pointer.
        Exception converted(e.what());
        if (OnException) {
            OnException(sender, &converted);
        } else {
            ShowException(&converted);
        }
    } catch (...) {
        // An unknown type offers no text, so the message is empty.
        Exception converted("");
        if (OnException) {
            OnException(sender, &converted);
        } else {
            ShowException(&converted);
        }
    }
}

void TApplication::ShowException(Exception* e) {
    AnsiString message = e ? e->Message : AnsiString();
    // AnsiString counts from 1, so Length() indexes the last character. Letters and digits sort
    // after the full stop and get one added, while a text ending in "." or "!" stays as it is.
    if (!message.IsEmpty() && message[message.Length()] > '.') message += ".";
    MessageBox(message.c_str(), title_.c_str(), MB_OK | MB_ICONSTOP);
}

// Each hexadecimal digit of the flags is read on its own: buttons, then icon, then default button.
// 0x124 is MB_YESNO (4), MB_ICONQUESTION (0x20) and MB_DEFBUTTON2 (0x100): a confirmation with Yes
// and No, where No is the default.
int TApplication::MessageBox(const char* text, const char* caption, UINT flags) {
    TDialogRequest request;
    request.Kind = TDialogKind::MessageBox;
    switch (flags & 0xF0) {
        case MB_ICONERROR: request.Type = mtError; break;
        case MB_ICONQUESTION: request.Type = mtConfirmation; break;
        case MB_ICONWARNING: request.Type = mtWarning; break;
        case MB_ICONINFORMATION: request.Type = mtInformation; break;
        default: request.Type = mtCustom; break;
    }
    request.Title = caption ? caption : "";
    request.Text = text ? text : "";
    switch (flags & 0x0F) {
        case MB_OKCANCEL: request.Buttons = TMsgDlgButtons{mbOK, mbCancel}; break;
        case MB_ABORTRETRYIGNORE: request.Buttons = TMsgDlgButtons{mbAbort, mbRetry, mbIgnore}; break;
        case MB_YESNOCANCEL: request.Buttons = TMsgDlgButtons{mbYes, mbNo, mbCancel}; break;
        case MB_YESNO: request.Buttons = TMsgDlgButtons{mbYes, mbNo}; break;
        case MB_RETRYCANCEL: request.Buttons = TMsgDlgButtons{mbRetry, mbCancel}; break;
        default: request.Buttons = TMsgDlgButtons{mbOK}; break;
    }
    // The first button is the default unless the flags name the second.
    std::vector<TMsgDlgBtn> order;
    // The set itself has no order, so this list supplies one. A button added to the cases above
    // must be added here too, or it cannot become the default.
    for (TMsgDlgBtn b : {mbYes, mbNo, mbOK, mbCancel, mbAbort, mbRetry, mbIgnore}) {
        if (request.Buttons.Contains(b)) order.push_back(b);
    }
    if ((flags & 0xF00) == MB_DEFBUTTON2 && order.size() > 1) {
        request.DefaultButton = order[1];
    } else {
        // Each case above sets at least one button from the list, so front() has an element.
        request.DefaultButton = order.front();
    }
    // The answers share their numbers with the modal results (IDOK = mrOk, IDYES = mrYes, ...).
    return TDialogService::Instance().Show(request).Result;
}

// ---- TDataModule ----------------------------------------------------------------------------

TDataModule::TDataModule(TComponent* AOwner) : TComponent(AOwner) {}

TDataModule::~TDataModule() = default;

void TDataModule::LoadFromResource(const AnsiString& unit) { LoadFormResource(this, unit); }

void TDataModule::AfterConstruction() {
    // OnCreate runs at most once, however often this is called. The flag is set before the event,
    // so a nested call from the handler returns at once.
    if (created_) return;
    created_ = true;
    if (OnCreate) OnCreate(this);
}

// ---- TScreen ----------------------------------------------------------------------------------

TScreen::TScreen() : TComponent(nullptr) {}

void TScreen::SetCursor(const TCursor& v) {
    if (v == cursor_) return;
    vclqt::EnsureApplication();
    // Qt stacks override cursors, so the previous one is taken off before a new one is set and at
    // most one from here is in place. Going from crDefault to crHourGlass and back is one set and
    // one restore.
    if (cursor_ != crDefault) QApplication::restoreOverrideCursor();
    cursor_ = v;
    if (v == crHourGlass) {
        QApplication::setOverrideCursor(QCursor(Qt::WaitCursor));
    } else if (v != crDefault) {
        QApplication::setOverrideCursor(QCursor(Qt::ArrowCursor));
    }
}

// Gives 0 while Qt knows no primary screen.
int TScreen::GetWidth() const {
    QScreen* screen = QGuiApplication::primaryScreen();
    return screen ? screen->geometry().width() : 0;
}

int TScreen::GetHeight() const {
    QScreen* screen = QGuiApplication::primaryScreen();
    return screen ? screen->geometry().height() : 0;
}

// Null when the active window belongs to something other than a form.
TCustomForm* TScreen::GetActiveForm() const {
    return dynamic_cast<TCustomForm*>(vclqt::ControlOf(QApplication::activeWindow()));
}
