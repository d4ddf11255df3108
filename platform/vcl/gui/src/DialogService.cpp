#include "vcl/gui/DialogService.h"

#include <utility>

#include "vcl/core/SysUtils.h"
#include "vcl/gui/Forms.h"

TDialogBackend& RealDialogs();  // QtDialogs.cpp

TDialogService& TDialogService::Instance() {
    static TDialogService service;
    return service;
}

TDialogAnswer TDialogService::Show(const TDialogRequest& request) {
    return backend_ ? backend_->Show(request) : RealDialogs().Show(request);
}

// Hands back the former backend so that the caller can restore it; null brings back the real
// dialogs.
TDialogBackend* TDialogService::SetBackend(TDialogBackend* backend) { return std::exchange(backend_, backend); }

// ---- TDialogScript ----------------------------------------------------------------------------

TDialogScript::TDialogScript() { previous_ = TDialogService::Instance().SetBackend(this); }

TDialogScript::~TDialogScript() { TDialogService::Instance().SetBackend(previous_); }

TDialogScript& TDialogScript::Answer(TModalResult result) {
    boxes_.push_back(result);
    return *this;
}

TDialogScript& TDialogScript::AnswerInput(const AnsiString& value) {
    inputs_.push_back(TDialogAnswer{mrOk, value, 1, {}});
    return *this;
}

TDialogScript& TDialogScript::CancelInput() {
    inputs_.push_back(TDialogAnswer{mrCancel, "", 1, {}});
    return *this;
}

TDialogScript& TDialogScript::PickFile(const AnsiString& fileName) {
    files_.push_back(TDialogAnswer{mrOk, fileName, 1, ExtractFilePath(fileName)});
    return *this;
}

TDialogScript& TDialogScript::CancelFile(const AnsiString& browsedFolder) {
    files_.push_back(TDialogAnswer{mrCancel, "", 1, browsedFolder});
    return *this;
}

TDialogScript& TDialogScript::RunModal(std::function<void(TCustomForm&)> run, TModalResult result) {
    modals_.push_back(ModalScript{std::move(run), result});
    return *this;
}

std::vector<AnsiString> TDialogScript::Messages() const {
    std::vector<AnsiString> texts;
    for (const TDialogRecord& r : shown_) {
        if (r.Kind() == TDialogKind::MessageBox) texts.push_back(r.Text());
    }
    return texts;
}

// Above zero at the end of a run, this tells that some prepared answers were never asked for.
std::size_t TDialogScript::PendingAnswers() const { return boxes_.size() + inputs_.size() + files_.size() + modals_.size(); }

TDialogAnswer TDialogScript::Show(const TDialogRequest& request) {
    TDialogRecord record;
    record.Request = request;
    // Recorded before it is answered: a modal form's script may show more dialogs.
    const std::size_t index = shown_.size();
    shown_.push_back(record);
    TDialogAnswer answer;
    bool scripted = false;
    // Called when a queue is empty. In strict mode it throws, naming the dialog by its text or,
    // without one, by its title; the request is already in the record by then. Otherwise the
    // caller falls back to a default answer.
    auto unscripted = [&] {
        if (strict_) throw Exception("Unscripted dialog: " + (request.Text.IsEmpty() ? request.Title : request.Text));
    };
    switch (request.Kind) {
        case TDialogKind::MessageBox:
            if (!boxes_.empty()) {
                answer.Result = boxes_.front();
                boxes_.pop_front();
                scripted = true;
            } else {
                unscripted();
                // A message box falls back to its default button, where the other kinds fall back
                // to cancel.
                answer.Result = MsgDlgButtonResult(request.DefaultButton);
            }
            break;
        case TDialogKind::InputBox:
            if (!inputs_.empty()) {
                answer = inputs_.front();
                inputs_.pop_front();
                scripted = true;
            } else {
                unscripted();
                answer.Result = mrCancel;
            }
            break;
        case TDialogKind::OpenFile:
        case TDialogKind::SaveFile:
            if (!files_.empty()) {
                answer = files_.front();
                // The answer keeps the filter the request came with, whatever index was queued.
                answer.FilterIndex = request.FilterIndex;
                files_.pop_front();
                scripted = true;
            } else {
                unscripted();
                answer.Result = mrCancel;
            }
            break;
        case TDialogKind::ModalForm: {
            TCustomForm* form = request.Form;
            // Without a script the form is still opened and closed, with no function run and
            // mrCancel as its result.
            ModalScript script{nullptr, mrCancel};
            if (!modals_.empty()) {
                script = std::move(modals_.front());
                // Taken off the queue before it runs, so a modal form opened from inside the
                // script gets the next entry.
                modals_.pop_front();
                scripted = true;
            } else {
                unscripted();
            }
            form->BeginModal();
            try {
                if (script.run) script.run(*form);
                // The queued result counts only when the script left none itself, for instance by
                // clicking a button of the form.
                if (form->GetModalResult() == mrNone) form->SetModalResult(script.result);
                // The close protocol runs; a form that refuses is closed all the same, as a
                // test cannot go on answering it.
                if (!form->CloseModal() && form->GetModalResult() == mrNone) form->SetModalResult(script.result);
            } catch (...) {
                // BeginModal needs its EndModal also when the script or the closing throws.
                form->EndModal();
                throw;
            }
            answer.Result = form->GetModalResult();
            form->EndModal();
            break;
        }
    }
    // Found again by index, as dialogs shown from a modal script append to shown_ and may move its
    // elements: the form is at 0, a box inside it at 1.
    shown_[index].Answer = answer;
    shown_[index].Scripted = scripted;
    return answer;
}
