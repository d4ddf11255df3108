// Screenshots of forms without a display: the form's window is laid out (shown off the
// screen when it is not shown) and rendered into an image.
#include <QApplication>
#include <QImage>
#include <QPainter>

#include "Internal.h"
#include "vcl/gui/FormLoader.h"
#include "vcl/gui/FormShot.h"
#include "vcl/gui/Menus.h"

bool SaveFormToPng(TCustomForm* form, const AnsiString& path) {
    if (!form || !form->Widget()) return false;
    vclqt::EnsureApplication();
    QWidget* window = form->Widget();
    if (TMainMenu* menu = form->GetMenu()) menu->RebuildNow();
    const bool shown = window->isVisible();
    if (!shown) {
        window->setAttribute(Qt::WA_DontShowOnScreen, true);
        window->show();
    }
    QApplication::processEvents();
    QImage image(window->size(), QImage::Format_ARGB32);
    image.fill(vclqt::ToQColor(form->GetColor()));
    window->render(&image);
    if (!shown) {
        window->hide();
        window->setAttribute(Qt::WA_DontShowOnScreen, false);
    }
    return image.save(vclqt::ToQ(path), "PNG");
}

namespace {
// A form file's root read into a plain form: the program's own form class is not needed.
class TShotForm : public TForm {
public:
    using TForm::TForm;
};
}  // namespace

bool RenderFormFileToPng(const AnsiString& formFile, const AnsiString& pngPath) {
    vclqt::EnsureApplication();
    TFormLoadOptions options;
    options.bindHandlers = false;
    options.bindFields = false;
    options.skipUnknownClasses = true;
    auto* form = new TShotForm(Application);
    bool ok = false;
    try {
        LoadFormFile(form, formFile, options);
        ok = SaveFormToPng(form, pngPath);
    } catch (...) {
        delete form;
        throw;
    }
    delete form;
    return ok;
}
