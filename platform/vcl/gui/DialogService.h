#pragma once
// The one way every message box, input box, file dialog and modal form is shown. A real run
// shows Qt dialogs; a test installs a TDialogScript that answers them and records them.
//
//   TDialogScript script;                        // installed until it goes out of scope
//   script.Answer(mrNo);                         // the next message box is answered No
//   script.PickFile("/tmp/x.dat");               // the next file dialog chooses this file
//   script.AnswerInput("40");                    // the next input box gets OK with "40"
//   script.RunModal([](TCustomForm& f) { ... }, mrOk);  // the next modal form
//   frmMain->Close();
//   EXPECT_EQ(script.Shown()[0].Text, "Are you sure you want to exit ?");
#include <deque>
#include <functional>
#include <vector>

#include "vcl/gui/Dialogs.h"

class TCustomForm;

enum class TDialogKind { MessageBox, InputBox, OpenFile, SaveFile, ModalForm };

// What a dialog asks.
struct TDialogRequest {
    TDialogKind Kind = TDialogKind::MessageBox;
    TMsgDlgType Type = mtCustom;     // message boxes
    AnsiString Title;                // box title, input caption, file dialog title, form caption
    AnsiString Text;                 // message, input prompt
    TMsgDlgButtons Buttons;          // message boxes
    TMsgDlgBtn DefaultButton = mbOK; // message boxes
    AnsiString Value;                // input box: the text shown at first
    AnsiString FileName;             // file dialogs: the name shown at first
    AnsiString Filter;
    int FilterIndex = 1;
    AnsiString InitialDir;
    AnsiString DefaultExt;
    TOpenOptions Options;
    TCustomForm* Form = nullptr;     // modal forms
};

// How it was answered.
struct TDialogAnswer {
    TModalResult Result = mrCancel;  // message boxes and modal forms; mrOk/mrCancel for the others
    AnsiString Value;                // input box text, chosen file name
    int FilterIndex = 1;
    AnsiString Folder;               // file dialogs: the folder shown last, empty when none
};

// One shown dialog, as a test sees it afterwards.
struct TDialogRecord {
    TDialogRequest Request;
    TDialogAnswer Answer;
    bool Scripted = false;  // false: nothing was queued for it and the default answer was used
    // Shortcuts into Request.
    TDialogKind Kind() const { return Request.Kind; }
    const AnsiString& Text() const { return Request.Text; }
    const AnsiString& Title() const { return Request.Title; }
    TMsgDlgType Type() const { return Request.Type; }
};

class TDialogBackend {
public:
    virtual ~TDialogBackend() = default;
    virtual TDialogAnswer Show(const TDialogRequest& request) = 0;
};

class TDialogService {
public:
    static TDialogService& Instance();
    TDialogAnswer Show(const TDialogRequest& request);
    // Null restores the real dialogs. Returns the previous backend.
    TDialogBackend* SetBackend(TDialogBackend* backend);
    TDialogBackend* Backend() const { return backend_; }

private:
    TDialogBackend* backend_ = nullptr;
};

class TDialogScript : public TDialogBackend {
public:
    TDialogScript();
    ~TDialogScript() override;
    TDialogScript(const TDialogScript&) = delete;
    TDialogScript& operator=(const TDialogScript&) = delete;

    // Queued answers, each used by the next dialog of its kind.
    TDialogScript& Answer(TModalResult result);                 // message boxes
    TDialogScript& AnswerInput(const AnsiString& value);        // input box: OK with value
    TDialogScript& CancelInput();
    TDialogScript& PickFile(const AnsiString& fileName);        // open or save dialog
    // Cancel, after the user has shown `browsedFolder` when it is not empty.
    TDialogScript& CancelFile(const AnsiString& browsedFolder = "");
    // The next modal form: it is shown (OnShow), `run` is called with it (may click, type,
    // set ModalResult or Close), then it closes with its ModalResult, or with `result` when
    // none was set. OnCloseQuery/OnClose run as for a real close.
    TDialogScript& RunModal(std::function<void(TCustomForm&)> run, TModalResult result);
    TDialogScript& CloseModal(TModalResult result) { return RunModal(nullptr, result); }
    // Unscripted dialogs: by default answered with the default button (message boxes),
    // Cancel (input and file dialogs) or mrCancel (modal forms, after OnShow). When strict,
    // an unscripted dialog raises Exception "Unscripted dialog: <text>" instead.
    void SetStrict(bool strict) { strict_ = strict; }

    const std::vector<TDialogRecord>& Shown() const { return shown_; }
    // The texts of every message box shown, in order.
    std::vector<AnsiString> Messages() const;
    std::size_t PendingAnswers() const;
    void ClearShown() { shown_.clear(); }

    TDialogAnswer Show(const TDialogRequest& request) override;

private:
    struct ModalScript {
        std::function<void(TCustomForm&)> run;
        TModalResult result;
    };
    std::deque<TModalResult> boxes_;
    std::deque<TDialogAnswer> inputs_;
    std::deque<TDialogAnswer> files_;
    std::deque<ModalScript> modals_;
    std::vector<TDialogRecord> shown_;
    TDialogBackend* previous_ = nullptr;
    bool strict_ = false;
};
