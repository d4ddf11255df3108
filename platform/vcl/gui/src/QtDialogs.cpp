// The real dialogs of a run with a display: Qt's message box, input box and file dialogs
// with the class library's titles and button texts, and the modal loop of forms.
#include <QApplication>
#include <QFileDialog>
#include <QFileInfo>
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
    // Takes the parts in pairs and drops a last one without a pattern. Qt separates patterns by
    // spaces, so "*.a;*.b" becomes "*.a *.b".
    for (int i = 0; i + 1 < parts.size(); i += 2) {
        QString patterns = parts[i + 1];
        patterns.replace(';', ' ');
        filters << parts[i] + " (" + patterns + ")";
    }
    return filters;
}

// The number (from 1) of the filter chosen in the dialog, whether it names the filter whole
// or by its description only.
int ChosenFilter(const QFileDialog& dialog, const QStringList& filters) {
    const QString chosen = dialog.selectedNameFilter();
    for (int i = 0; i < filters.size(); ++i) {
        // The " (" after the description keeps "Data" from matching "Database (*.db)".
        if (filters[i] == chosen || filters[i].startsWith(chosen + " (")) return i + 1;
    }
    return 1;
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
            if (box.clickedButton() == button) return TDialogAnswer{result, "", 1, {}};
        }
        return TDialogAnswer{mrCancel, "", 1, {}};
    }

    TDialogAnswer Input(const TDialogRequest& request) {
        QInputDialog dialog(ActiveWindow());
        dialog.setWindowTitle(vclqt::ToQ(request.Title));
        dialog.setLabelText(vclqt::ToQ(request.Text));
        dialog.setTextValue(vclqt::ToQ(request.Value));
        // The class library's button texts, as its message boxes have them in every language.
        dialog.setOkButtonText(vclqt::ToQ(MsgDlgButtonText(mbOK)));
        dialog.setCancelButtonText(vclqt::ToQ(MsgDlgButtonText(mbCancel)));
        if (dialog.exec() != QDialog::Accepted) return TDialogAnswer{mrCancel, "", 1, {}};
        return TDialogAnswer{mrOk, vclqt::FromQ(dialog.textValue()), 1, {}};
    }

    TDialogAnswer File(const TDialogRequest& request) {
        QFileDialog dialog(ActiveWindow(), vclqt::ToQ(request.Title));
        // The toolkit's own dialog, in the language set for it; each filter's description
        // shows as the form gives it, without its patterns added again.
        dialog.setOption(QFileDialog::DontUseNativeDialog);
        dialog.setOption(QFileDialog::HideNameFilterDetails);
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
        if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) {
            return TDialogAnswer{mrCancel, "", 1, vclqt::FromQ(dialog.directory().absolutePath())};
        }
        const QString chosen = dialog.selectedFiles().front();
        return TDialogAnswer{mrOk, vclqt::FromQ(chosen), ChosenFilter(dialog, filters),
                             vclqt::FromQ(QFileInfo(chosen).absolutePath())};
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
        if (!alive) return TDialogAnswer{mrCancel, "", 1, {}};
        const TModalResult result = form->GetModalResult();
        form->EndModal();
        return TDialogAnswer{result, "", 1, {}};
    }
};
}  // namespace

// One instance, built on the first call and shared by all callers, who do not own it.
TDialogBackend& RealDialogs() {
    static QtDialogs dialogs;
    return dialogs;
}
