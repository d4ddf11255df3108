// The standard boxes: their titles and button texts in the interface language, and the
// requests they hand to the dialog service.
#include "vcl/core/SysUtils.h"
#include "vcl/gui/DialogService.h"
#include "vcl/gui/Forms.h"

namespace {
int dialogLanguage = 0;

struct Pair {
    const char* english;
    const char* chinese;
};

// Language 1 gives the Chinese text and any other value the English one. The result points at a
// string literal, so it outlives the temporary Pair the callers pass.
const char* Pick(const Pair& p) { return dialogLanguage == 1 ? p.chinese : p.english; }
}  // namespace

void SetDialogLanguage(int language) { dialogLanguage = language; }
int GetDialogLanguage() { return dialogLanguage; }

AnsiString MsgDlgTitle(TMsgDlgType type) {
    switch (type) {
        case mtWarning: return Pick({"Warning", "警告"});
        case mtError: return Pick({"Error", "错误"});
        case mtInformation: return Pick({"Information", "信息"});
        case mtConfirmation: return Pick({"Confirm", "确认"});
        // Types without a title of their own show the application's title.
        default: return Application->GetTitle();
    }
}

AnsiString MsgDlgButtonText(TMsgDlgBtn button) {
    switch (button) {
        case mbYes: return Pick({"&Yes", "是(&Y)"});
        case mbNo: return Pick({"&No", "否(&N)"});
        case mbOK: return Pick({"OK", "确定"});
        case mbCancel: return Pick({"Cancel", "取消"});
        case mbAbort: return Pick({"&Abort", "中止(&A)"});
        case mbRetry: return Pick({"&Retry", "重试(&R)"});
        case mbIgnore: return Pick({"&Ignore", "忽略(&I)"});
        case mbAll: return Pick({"&All", "全部(&A)"});
        case mbNoToAll: return Pick({"N&o to All", "全否(&O)"});
        case mbYesToAll: return Pick({"Yes to &All", "全是(&A)"});
        case mbHelp: return Pick({"&Help", "帮助(&H)"});
    }
    return "";
}

TModalResult MsgDlgButtonResult(TMsgDlgBtn button) {
    switch (button) {
        case mbYes: return mrYes;
        case mbNo: return mrNo;
        case mbOK: return mrOk;
        case mbCancel: return mrCancel;
        case mbAbort: return mrAbort;
        case mbRetry: return mrRetry;
        case mbIgnore: return mrIgnore;
        case mbAll: return mrAll;
        case mbNoToAll: return mrNoToAll;
        case mbYesToAll: return mrYesToAll;
        // Help has no modal result of its own, so it reads the same as no answer.
        case mbHelp: return mrNone;
    }
    return mrNone;
}

// Builds the request and returns the result of whatever backend is active. The last parameter is
// ignored. The button set is a copy, so putting OK into an empty one does not reach the caller.
TModalResult MessageDlg(const AnsiString& msg, TMsgDlgType type, TMsgDlgButtons buttons, int) {
    TDialogRequest request;
    request.Kind = TDialogKind::MessageBox;
    request.Type = type;
    request.Title = MsgDlgTitle(type);
    request.Text = msg;
    if (buttons.Empty()) buttons << mbOK;
    request.Buttons = buttons;
    // As the class library: OK when it is there, else Yes, else the first button.
    if (buttons.Contains(mbOK)) {
        request.DefaultButton = mbOK;
    } else if (buttons.Contains(mbYes)) {
        request.DefaultButton = mbYes;
    } else {
        // First means first in this list, not in the order the caller added them: a set of Retry
        // and Cancel defaults to Cancel.
        for (TMsgDlgBtn b : {mbNo, mbCancel, mbAbort, mbRetry, mbIgnore, mbAll, mbNoToAll, mbYesToAll, mbHelp}) {
            if (buttons.Contains(b)) {
                request.DefaultButton = b;
                break;
            }
        }
    }
    return TDialogService::Instance().Show(request).Result;
}

// The caller's value goes out as the initial text and is overwritten only when the answer is mrOk;
// after a cancel it is unchanged.
bool InputQuery(const AnsiString& caption, const AnsiString& prompt, AnsiString& value) {
    TDialogRequest request;
    request.Kind = TDialogKind::InputBox;
    request.Title = caption;
    request.Text = prompt;
    request.Value = value;
    const TDialogAnswer answer = TDialogService::Instance().Show(request);
    if (answer.Result != mrOk) return false;
    value = answer.Value;
    return true;
}

AnsiString InputBox(const AnsiString& caption, const AnsiString& prompt, const AnsiString& defaultValue) {
    AnsiString value = defaultValue;
    // The outcome can be ignored, because a cancelled query leaves value at the default.
    InputQuery(caption, prompt, value);
    return value;
}

TOpenDialog::TOpenDialog(TComponent* AOwner) : TComponent(AOwner) {}

bool TOpenDialog::Execute() {
    TDialogRequest request;
    request.Kind = IsSave() ? TDialogKind::SaveFile : TDialogKind::OpenFile;
    request.Title = title_;
    request.FileName = fileName_;
    request.Filter = filter_;
    request.FilterIndex = filterIndex_;
    request.InitialDir = initialDir_;
    request.DefaultExt = defaultExt_;
    request.Options = options_;
    const TDialogAnswer answer = TDialogService::Instance().Show(request);
    // The current directory follows the folder the user showed last, chosen file or not, as
    // the platform's file dialog moves it; ofNoChangeDir keeps it where it was.
    if (!options_.Contains(ofNoChangeDir) && !answer.Folder.IsEmpty()) SetCurrentDir(answer.Folder);
    if (answer.Result != mrOk || answer.Value.IsEmpty()) return false;
    AnsiString name = answer.Value;
    if (!defaultExt_.IsEmpty() && ExtractFileExt(name).IsEmpty()) {
        AnsiString ext = defaultExt_;
        if (ext[1] == '.') ext = ext.SubString(2, ext.Length() - 1);
        name += "." + ext;
    }
    fileName_ = name;
    filterIndex_ = answer.FilterIndex;
    return true;
}
