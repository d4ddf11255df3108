#pragma once
// Message boxes, the input box and the file dialogs. Every one of them goes through the
// dialog service (DialogService.h), so tests can answer them.
//
// Boxes keep the class library's standard titles and button texts in the interface language
// set with SetDialogLanguage (0 English, 1 Chinese): titles "Confirm"/"Error"/"Information"/
// "Warning" ("确认"/"错误"/"信息"/"警告"); buttons "&Yes"/"&No"/"OK"/"Cancel"
// ("是(&Y)"/"否(&N)"/"确定"/"取消"). ShowMessage's box is titled with the application title.
#include "vcl/core/MessageHook.h"
#include "vcl/gui/Component.h"

enum TMsgDlgType { mtWarning, mtError, mtInformation, mtConfirmation, mtCustom };
enum TMsgDlgBtn { mbYes, mbNo, mbOK, mbCancel, mbAbort, mbRetry, mbIgnore, mbAll, mbNoToAll, mbYesToAll, mbHelp };
using TMsgDlgButtons = TSet<TMsgDlgBtn>;
inline const TMsgDlgButtons mbYesNo{mbYes, mbNo};
inline const TMsgDlgButtons mbYesNoCancel{mbYes, mbNo, mbCancel};
inline const TMsgDlgButtons mbOKCancel{mbOK, mbCancel};
inline const TMsgDlgButtons mbAbortRetryIgnore{mbAbort, mbRetry, mbIgnore};

// The interface language of the standard titles and button texts: 0 English, 1 Chinese.
void SetDialogLanguage(int language);
int GetDialogLanguage();
// The standard texts in the current language.
AnsiString MsgDlgTitle(TMsgDlgType type);   // mtCustom: the application title
AnsiString MsgDlgButtonText(TMsgDlgBtn button);
TModalResult MsgDlgButtonResult(TMsgDlgBtn button);

// A box with the type's icon and title and the given buttons; the default button is the
// first of Yes, OK, ... that it has. Returns the answer (mrYes, mrNo, mrOk, mrCancel, ...);
// closing the box without an answer gives mrCancel (mrNo when it has No but no Cancel).
TModalResult MessageDlg(const AnsiString& msg, TMsgDlgType type, TMsgDlgButtons buttons, int helpCtx);
// ShowMessage(text) of vcl/core/MessageHook.h shows the plain box (application title, OK).
// An input box: OK gives true and the text in `value`; Cancel gives false and leaves it.
bool InputQuery(const AnsiString& caption, const AnsiString& prompt, AnsiString& value);
AnsiString InputBox(const AnsiString& caption, const AnsiString& prompt, const AnsiString& defaultValue);

enum TOpenOption {
    ofReadOnly, ofOverwritePrompt, ofHideReadOnly, ofNoChangeDir, ofShowHelp, ofNoValidate,
    ofAllowMultiSelect, ofExtensionDifferent, ofPathMustExist, ofFileMustExist, ofCreatePrompt,
    ofShareAware, ofNoReadOnlyReturn, ofNoTestFileCreate, ofNoNetworkButton, ofNoLongNames,
    ofOldStyleDialog, ofNoDereferenceLinks, ofEnableIncludeNotify, ofEnableSizing
};
using TOpenOptions = TSet<TOpenOption>;

class TOpenDialog : public TComponent {
public:
    explicit TOpenDialog(TComponent* AOwner);
    AnsiString GetFileName() const { return fileName_; }
    void SetFileName(const AnsiString& v) { fileName_ = v; }
    // "Data files (*.dat)|*.dat|All files (*.*)|*.*"
    AnsiString GetFilter() const { return filter_; }
    void SetFilter(const AnsiString& v) { filter_ = v; }
    int GetFilterIndex() const { return filterIndex_; }
    void SetFilterIndex(const int& v) { filterIndex_ = v; }
    AnsiString GetDefaultExt() const { return defaultExt_; }
    void SetDefaultExt(const AnsiString& v) { defaultExt_ = v; }
    AnsiString GetInitialDir() const { return initialDir_; }
    void SetInitialDir(const AnsiString& v) { initialDir_ = v; }
    AnsiString GetTitle() const { return title_; }
    void SetTitle(const AnsiString& v) { title_ = v; }
    TOpenOptions GetOptions() const { return options_; }
    void SetOptions(const TOpenOptions& v) { options_ = v; }
    VCL_PROPERTY(TOpenDialog, AnsiString, FileName);
    VCL_PROPERTY(TOpenDialog, AnsiString, Filter);
    VCL_PROPERTY(TOpenDialog, int, FilterIndex);
    VCL_PROPERTY(TOpenDialog, AnsiString, DefaultExt);
    VCL_PROPERTY(TOpenDialog, AnsiString, InitialDir);
    VCL_PROPERTY(TOpenDialog, AnsiString, Title);
    VCL_PROPERTY(TOpenDialog, TOpenOptions, Options);
    // Shows the dialog; true and FileName set when the user chose a file. A chosen name
    // without extension gets DefaultExt. Without ofNoChangeDir the current directory is left
    // at the folder the user showed last (the chosen file's), also when the user cancels.
    virtual bool Execute();

protected:
    virtual bool IsSave() const { return false; }

private:
    AnsiString fileName_;
    AnsiString filter_;
    int filterIndex_ = 1;
    AnsiString defaultExt_;
    AnsiString initialDir_;
    AnsiString title_;
    TOpenOptions options_{ofHideReadOnly, ofEnableSizing};
};

class TSaveDialog : public TOpenDialog {
public:
    using TOpenDialog::TOpenDialog;

protected:
    bool IsSave() const override { return true; }
};
