// The toolkit's own translations (Debian's qt6-translations-l10n) for its dialogs, in the
// language the program chooses; English needs none.
#include <QApplication>
#include <QLibraryInfo>
#include <QTranslator>

#include <memory>

#include "Internal.h"
#include "vcl/gui/Forms.h"

namespace {
// Never destroyed: the application may still ask it at the process's end.
QTranslator*& Installed() {
    static QTranslator* translator = nullptr;
    return translator;
}
}  // namespace

void TApplication::SetDialogLanguage(const AnsiString& locale) {
    vclqt::EnsureApplication();
    QTranslator*& installed = Installed();
    if (installed) {
        QCoreApplication::removeTranslator(installed);
        delete installed;
        installed = nullptr;
    }
    if (locale.IsEmpty() || locale == "en") return;
    auto translator = std::make_unique<QTranslator>();
    if (!translator->load("qtbase_" + vclqt::ToQ(locale), QLibraryInfo::path(QLibraryInfo::TranslationsPath))) return;
    QCoreApplication::installTranslator(translator.get());
    installed = translator.release();
}
