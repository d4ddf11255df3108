// The real dialogs of a run with a display: Qt's message box, input box and file dialogs
// with the class library's titles and button texts, and the modal loop of forms.
#include <QApplication>
#include <QFileDialog>
#include <QInputDialog>
#include <QMessageBox>
#include <QPushButton>

#include "Internal.h"
#include "win32/Paths.h"
#include "vcl/gui/DialogService.h"
#include "vcl/gui/Forms.h"

namespace {
QMessageBox::Icon IconOf(TMsgDlgType type) {
    switch (type) {
        case mtWarning: return QMessageBox::Warning;
        case mtError: return QMessageBox::Critical;
        case mtInformation: return QMessageBox::Information;
        case mtConfirmation: return QMessageBox::Question;
        default: return QMessageBox::NoIcon;
    }
}

// "Data files (*.dat)|*.dat|All (*.*)|*.*" -> "Data files (*.dat) (*.dat);;All (*.*) (*.*)"
QStringList FiltersOf(const AnsiString& filter) {
    const QStringList parts = vclqt::ToQ(filter).split('|');
    QStringList filters;
    for (int i = 0; i + 1 < parts.size(); i += 2) {
        QString patterns = parts[i + 1];
        patterns.replace(';', ' ');
        filters << parts[i] + " (" + patterns + ")";
    }
    return filters;
}

QWidget* ActiveWindow() { return QApplication::activeWindow(); }

class QtDialogs : public TDialogBackend {
public:
    TDialogAnswer Show(const TDialogRequest& request) override {
        vclqt::EnsureApplication();
        switch (request.Kind) {
            case TDialogKind::MessageBox: return Box(request);
            case TDialogKind::InputBox: return Input(request);
            case TDialogKind::OpenFile:
            case TDialogKind::SaveFile: return File(request);
            case TDialogKind::ModalForm: return Modal(request);
        }
        return {};
    }

private:
    TDialogAnswer Box(const TDialogRequest& request) {
        QMessageBox box(IconOf(request.Type), vclqt::ToQ(request.Title), vclqt::ToQ(request.Text), QMessageBox::NoButton,
                        ActiveWindow());
        std::vector<std::pair<QPushButton*, TModalResult>> buttons;
        QPushButton* cancel = nullptr;
        for (TMsgDlgBtn b : {mbYes, mbNo, mbOK, mbCancel, mbAbort, mbRetry, mbIgnore, mbAll, mbNoToAll, mbYesToAll,
                             mbHelp}) {
            if (!request.Buttons.Contains(b)) continue;
            QPushButton* button = box.addButton(vclqt::ToQ(MsgDlgButtonText(b)), QMessageBox::ActionRole);
            buttons.emplace_back(button, MsgDlgButtonResult(b));
            if (b == request.DefaultButton) box.setDefaultButton(button);
            if (b == mbCancel || (!cancel && (b == mbNo || b == mbOK))) cancel = button;
        }
        if (request.Buttons.Contains(mbCancel)) {
            for (auto& [button, result] : buttons) {
                if (result == mrCancel) cancel = button;
            }
        }
        if (cancel) box.setEscapeButton(cancel);
        box.exec();
        for (auto& [button, result] : buttons) {
            if (box.clickedButton() == button) return TDialogAnswer{result, "", 1};
        }
        return TDialogAnswer{mrCancel, "", 1};
    }

    TDialogAnswer Input(const TDialogRequest& request) {
        bool ok = false;
        const QString text = QInputDialog::getText(ActiveWindow(), vclqt::ToQ(request.Title), vclqt::ToQ(request.Text),
                                                   QLineEdit::Normal, vclqt::ToQ(request.Value), &ok);
        return ok ? TDialogAnswer{mrOk, vclqt::FromQ(text), 1} : TDialogAnswer{mrCancel, "", 1};
    }

    TDialogAnswer File(const TDialogRequest& request) {
        QFileDialog dialog(ActiveWindow(), vclqt::ToQ(request.Title));
        dialog.setAcceptMode(request.Kind == TDialogKind::SaveFile ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
        dialog.setFileMode(request.Kind == TDialogKind::SaveFile ? QFileDialog::AnyFile : QFileDialog::ExistingFile);
        if (request.Kind == TDialogKind::SaveFile && !request.Options.Contains(ofOverwritePrompt)) {
            dialog.setOption(QFileDialog::DontConfirmOverwrite);
        }
        const QStringList filters = FiltersOf(request.Filter);
        if (!filters.isEmpty()) {
            dialog.setNameFilters(filters);
            const int index = std::clamp(request.FilterIndex, 1, static_cast<int>(filters.size())) - 1;
            dialog.selectNameFilter(filters[index]);
        }
        // The program names folders in its own form ('\', any letter case).
        if (!request.InitialDir.IsEmpty())
            dialog.setDirectory(vclqt::ToQ(AnsiString(win32::ResolvePath(request.InitialDir.c_str()))));
        if (!request.FileName.IsEmpty()) dialog.selectFile(vclqt::ToQ(request.FileName));
        if (!request.DefaultExt.IsEmpty()) dialog.setDefaultSuffix(vclqt::ToQ(request.DefaultExt));
        if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return TDialogAnswer{mrCancel, "", 1};
        return TDialogAnswer{mrOk, vclqt::FromQ(dialog.selectedFiles().front()),
                             static_cast<int>(filters.indexOf(dialog.selectedNameFilter())) + 1};
    }

    TDialogAnswer Modal(const TDialogRequest& request) {
        TCustomForm* form = request.Form;
        QPointer<QWidget> alive = form->Widget();
        form->BeginModal();
        try {
            form->RunModalLoop();
        } catch (...) {
            if (alive) form->EndModal();
            throw;
        }
        if (!alive) return TDialogAnswer{mrCancel, "", 1};
        const TModalResult result = form->GetModalResult();
        form->EndModal();
        return TDialogAnswer{result, "", 1};
    }
};
}  // namespace

TDialogBackend& RealDialogs() {
    static QtDialogs dialogs;
    return dialogs;
}
