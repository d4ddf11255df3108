#pragma once
// Forms, data modules and the application object.
//
// A form class of the program:
//
//   class TfrmAbout : public TForm {
//   public:
//       TLabel* lblAbout = nullptr;                 // fields bound by name after loading
//       explicit TfrmAbout(TComponent* Owner);
//       void FormCreate(TObject* Sender);           // handlers named in the form file
//       void FormKeyPress(TObject* Sender, char& Key);
//   };
//   TfrmAbout::TfrmAbout(TComponent* Owner) : TForm(Owner) {
//       PUBLISH(FormCreate); PUBLISH(FormKeyPress);
//       PUBLISH_FIELD(lblAbout);
//       LoadFromResource("About");                  // resources/forms/About.dfm
//       ... the constructor's own work ...
//   }
//
// OnCreate runs after the constructor: Application->CreateForm runs it at once; a form made
// with `new` runs it at its first Show/ShowModal, or when AfterConstruction() is called.
#include <functional>
#include <memory>
#include <vector>

#include "vcl/gui/Controls.h"
#include "win32/System.h"

class TMainMenu;
class TButtonControl;
struct TFormPrivate;

// A key as the form's OnShortCut sees it: its virtual key code, and in KeyData bit 29 set
// while Alt is down.
struct TWMKey {
    WORD CharCode = 0;
    int KeyData = 0;
};
using TShortCutEvent = std::function<void(TWMKey& Msg, bool& Handled)>;

class TCustomForm : public TWinControl {
    std::unique_ptr<TIcon> icon_ = std::make_unique<TIcon>();

public:
    explicit TCustomForm(TComponent* AOwner);
    ~TCustomForm() override;

    bool GetKeyPreview() const { return keyPreview_; }
    void SetKeyPreview(const bool& v) { keyPreview_ = v; }
    TPosition GetPosition() const { return position_; }
    void SetPosition(const TPosition& v) { position_ = v; }
    TFormBorderStyle GetBorderStyle() const { return borderStyle_; }
    void SetBorderStyle(const TFormBorderStyle& v);
    TBorderIcons GetBorderIcons() const { return borderIcons_; }
    void SetBorderIcons(const TBorderIcons& v);
    TFormStyle GetFormStyle() const { return formStyle_; }
    void SetFormStyle(const TFormStyle& v);
    TWindowState GetWindowState() const { return windowState_; }
    void SetWindowState(const TWindowState& v);
    TMainMenu* GetMenu() const { return menu_; }
    void SetMenu(TMainMenu* const& menu);
    TModalResult GetModalResult() const { return modalResult_; }
    void SetModalResult(const TModalResult& v);
    TWinControl* GetActiveControl() const { return activeControl_; }
    void SetActiveControl(TWinControl* const& control);
    bool GetActive() const;
    int GetClientWidth() const override;
    int GetClientHeight() const override;
    // While a form file loads, the client size waits for the menu (applied in Loaded).
    void SetClientWidth(const int& v) override;
    void SetClientHeight(const int& v) override;
    void Loaded() override;
    void SetText(const AnsiString& v) override;

    VCL_PROPERTY(TCustomForm, bool, KeyPreview);
    VCL_PROPERTY(TCustomForm, TPosition, Position);
    VCL_PROPERTY(TCustomForm, TFormBorderStyle, BorderStyle);
    VCL_PROPERTY(TCustomForm, TBorderIcons, BorderIcons);
    VCL_PROPERTY(TCustomForm, TFormStyle, FormStyle);
    VCL_PROPERTY(TCustomForm, TWindowState, WindowState);
    VCL_PROPERTY(TCustomForm, TMainMenu*, Menu);
    VCL_PROPERTY(TCustomForm, TModalResult, ModalResult);
    VCL_PROPERTY(TCustomForm, TWinControl*, ActiveControl);
    VCL_READONLY(TCustomForm, bool, Active);
    ObjectProperty<TIcon> Icon{icon_.get()};

    // Loads resources/forms/<unit>.dfm (see FormLoader.h): the form's own properties, its
    // components, handlers and published fields. Errors name the file and line.
    void LoadFromResource(const AnsiString& unit);
    // Runs OnCreate once (CreateForm calls it; Show/ShowModal call it when not yet done).
    // An error of OnCreate or OnShow goes to Application->HandleException; the form goes on.
    void AfterConstruction();

    void Show();
    void Hide();
    // Shows the form modally through the dialog service; returns the ModalResult it closed with.
    virtual TModalResult ShowModal();
    // Asks OnCloseQuery, then OnClose; hides (or frees, caFree) the form. Closing the main
    // form ends the application.
    void Close();
    bool CloseQuery();
    void Release();  // deletes the form once the current event has been handled
    bool IsModal() const { return modalLevel_ > 0; }

    TNotifyEvent OnCreate;
    TNotifyEvent OnDestroy;
    TNotifyEvent OnShow;
    TNotifyEvent OnHide;
    TCloseEvent OnClose;
    TCloseQueryEvent OnCloseQuery;
    TNotifyEvent OnActivate;
    TNotifyEvent OnDeactivate;
    // Every key pressed on the form, before its menu's short cuts, the dialog keys (Tab,
    // Enter on a focused button, ...) and OnKeyDown; Handled = true ends the key there.
    TShortCutEvent OnShortCut;

    // ---- library side -------------------------------------------------------------------
    QWidget* ClientWidget() const override;
    TFormPrivate* FormPrivate() const { return f_.get(); }
    // The focus moved to `control` inside this form (dispatcher and SetFocus).
    void FocusMovedTo(TWinControl* control);
    // A key pressed on the form: OnShortCut, then the menu's short cuts; true when one of
    // them took the key.
    bool IsShortCut(WORD key, TShiftState shift);
    // Enter/Esc: the Default/Cancel button to click, or nullptr.
    TControl* DefaultButton() const;
    TControl* CancelButton() const;
    // The modal loop's steps, run by the dialog service.
    void BeginModal();
    void EndModal();
    // Applies ModalResult != mrNone: runs the close protocol; false when OnCloseQuery or
    // OnClose (caNone) kept the form open (ModalResult then reset to mrNone).
    bool CloseModal();
    void DoShow();
    void DoHide();
    void DoActivate();
    void DoDeactivate();
    bool Created() const { return created_; }
    void MenuChanged();  // the attached menu's items changed

    // The user resized or moved the window (client width, window height with the menu bar).
    void WindowGeometryChanged(int left, int top, int clientWidth, int windowHeight);
    // The form's outer size beyond its client area (border and caption, as the class
    // library counts them) and the menu bar's height.
    int FrameWidth() const;
    int FrameHeight() const;
    int MenuBarHeight() const;
    // The control that has the focus inside this form's window, or nullptr.
    TWinControl* FocusedInWindow() const;
    void ControlGone(TControl* control);  // a control of the form is being destroyed

    // The real modal loop: runs until ModalResult is set and the close protocol agrees.
    void RunModalLoop();

protected:
    void BoundsChanged() override;
    void ApplyText() override;
    void ApplyVisible() override;
    void ApplyColor() override;
    void Notification(TComponent* component, TOperation operation) override;

private:
    void ApplyWindowFlags();
    void PlaceWindow();
    void RunHandler(const TNotifyEvent& handler);
    TControl* FindButton(bool defaultButton) const;

    std::unique_ptr<TFormPrivate> f_;
    bool keyPreview_ = false;
    TPosition position_ = poDesigned;
    TFormBorderStyle borderStyle_ = bsSizeable;
    TBorderIcons borderIcons_{biSystemMenu, biMinimize, biMaximize};
    TFormStyle formStyle_ = fsNormal;
    TWindowState windowState_ = wsNormal;
    TMainMenu* menu_ = nullptr;
    TModalResult modalResult_ = mrNone;
    TWinControl* activeControl_ = nullptr;
    int modalLevel_ = 0;
    bool created_ = false;
    bool focusTransition_ = false;
    bool closing_ = false;
};

class TForm : public TCustomForm {
public:
    using TCustomForm::TCustomForm;
};

// A non-visual container of components, loaded from its form file like a form.
class TDataModule : public TComponent {
public:
    explicit TDataModule(TComponent* AOwner);
    ~TDataModule() override;
    void LoadFromResource(const AnsiString& unit);
    void AfterConstruction();  // runs OnCreate once
    TNotifyEvent OnCreate;
    TNotifyEvent OnDestroy;

private:
    bool created_ = false;
};

class TApplication : public TComponent {
    std::unique_ptr<TIcon> icon_ = std::make_unique<TIcon>();

public:
    TApplication();
    ~TApplication() override;

    // Starts the Qt application (QT_QPA_PLATFORM decides the display; offscreen in tests) and
    // installs the library's input dispatcher and the plain message box.
    void Initialize();
    bool Initialized() const;
    // The language of the toolkit's own dialogs (open and save, their buttons), by locale
    // name: "zh_CN", or "en" for English. The program's own texts are its own business.
    void SetDialogLanguage(const AnsiString& locale);

    AnsiString GetTitle() const { return title_; }
    void SetTitle(const AnsiString& v);
    TCustomForm* GetMainForm() const { return mainForm_; }
    AnsiString GetExeName() const;
    bool GetTerminated() const { return terminated_; }
    bool GetShowHint() const { return showHint_; }
    void SetShowHint(const bool& v);
    int GetHintPause() const { return hintPause_; }
    void SetHintPause(const int& v) { hintPause_ = v; }
    int GetHintHidePause() const { return hintHidePause_; }
    void SetHintHidePause(const int& v) { hintHidePause_ = v; }
    bool GetShowMainForm() const { return showMainForm_; }
    void SetShowMainForm(const bool& v) { showMainForm_ = v; }

    VCL_PROPERTY(TApplication, AnsiString, Title);
    VCL_READONLY(TApplication, TCustomForm*, MainForm);
    VCL_READONLY(TApplication, AnsiString, ExeName);
    VCL_READONLY(TApplication, bool, Terminated);
    VCL_PROPERTY(TApplication, bool, ShowHint);
    VCL_PROPERTY(TApplication, int, HintPause);
    VCL_PROPERTY(TApplication, int, HintHidePause);
    VCL_PROPERTY(TApplication, bool, ShowMainForm);
    ObjectProperty<TIcon> Icon{icon_.get()};

    // Creates a form or data module owned by the application and stores it in `reference`
    // before its OnCreate runs; the first form created becomes MainForm.
    template <class T>
    void CreateForm(T*& reference) {
        reference = new T(this);
        Created(reference);
    }
    // Shows the main form and runs the message loop until Terminate or the main form closes;
    // then destroys the forms and data modules.
    void Run();
    void Terminate();
    void ProcessMessages();
    // The exception display: OnException when set, else ShowException.
    void HandleException(TObject* sender);  // inside a catch block: the current exception
    void ShowException(Exception* e);
    // A message box with the platform's flags (MB_OK, MB_YESNO, MB_ICONERROR, ...); returns
    // IDOK, IDYES, ... Goes through the dialog service.
    int MessageBox(const char* text, const char* caption, UINT flags);

    TExceptionEvent OnException;

    // ---- library side -------------------------------------------------------------------
    void Created(TComponent* formOrModule);
    // A form closed (the main form: the application ends) or is being destroyed.
    void FormClosed(TCustomForm* form, bool destroyed);
    // Destroys every form and data module (at exit, or between tests).
    void DestroyForms();
    // A test that ended the application lets the next one run.
    void ClearTerminated() { terminated_ = false; }

private:
    AnsiString title_;
    TCustomForm* mainForm_ = nullptr;
    bool terminated_ = false;
    bool showHint_ = true;
    int hintPause_ = 500;
    int hintHidePause_ = 2500;
    bool showMainForm_ = true;
};

extern TApplication* Application;

// The platform's message box flags and answers, for Application->MessageBox (the ones the
// win32 layer defines come from there).
constexpr UINT MB_OKCANCEL = 0x1;
constexpr UINT MB_ABORTRETRYIGNORE = 0x2;
constexpr UINT MB_YESNOCANCEL = 0x3;
constexpr UINT MB_YESNO = 0x4;
constexpr UINT MB_RETRYCANCEL = 0x5;
constexpr UINT MB_ICONERROR = MB_ICONHAND;
constexpr UINT MB_ICONSTOP = MB_ICONHAND;
constexpr UINT MB_ICONWARNING = MB_ICONEXCLAMATION;
constexpr UINT MB_ICONINFORMATION = MB_ICONASTERISK;
constexpr UINT MB_DEFBUTTON1 = 0x000;
constexpr UINT MB_DEFBUTTON2 = 0x100;
constexpr int IDOK = 1;
constexpr int IDCANCEL = 2;
constexpr int IDABORT = 3;
constexpr int IDRETRY = 4;
constexpr int IDIGNORE = 5;
constexpr int IDYES = 6;
constexpr int IDNO = 7;

class TScreen : public TComponent {
public:
    TScreen();
    TCursor GetCursor() const { return cursor_; }
    void SetCursor(const TCursor& v);
    int GetWidth() const;
    int GetHeight() const;
    TCustomForm* GetActiveForm() const;
    VCL_PROPERTY(TScreen, TCursor, Cursor);
    VCL_READONLY(TScreen, int, Width);
    VCL_READONLY(TScreen, int, Height);
    VCL_READONLY(TScreen, TCustomForm*, ActiveForm);

private:
    TCursor cursor_ = crDefault;
};

extern TScreen* Screen;
