/*
 * Sends a test's keys to the Qt widget behind a library control, and makes a list choice by
 * setting the index and raising the event directly. The key helpers share one rule for the
 * receiving widget.
 */
#include "UserInput.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QTest>
#include <QWidget>

#include "vcl/gui/Forms.h"
#include "vcl/gui/StdCtrls.h"

namespace {

// Falls back to the control's own widget when the focus widget is null or outside it.
QWidget* KeyTarget(TControl* control) {
    QWidget* widget = control->Widget();
    QWidget* focus = widget->focusWidget();
    return focus && (focus == widget || widget->isAncestorOf(focus)) ? focus : widget;
}

}  // namespace

void Activate(TCustomForm* form) {
    QWidget* window = form->Widget();
    window->activateWindow();
    QApplication::setActiveWindow(window);
    Settle();
}

void UserChoose(TComboBox* list, int index) {
    list->ItemIndex = index;
    list->UserSelected(index);
}

void UserType(TControl* control, const std::string& text) {
    QTest::keyClicks(KeyTarget(control), QString::fromStdString(text));
}

void UserKey(TControl* control, int qtKey) { QTest::keyClick(KeyTarget(control), static_cast<Qt::Key>(qtKey)); }

void UserPressEnter(TControl* control) { QTest::keyClick(KeyTarget(control), Qt::Key_Return); }

void UserPressEscape(TControl* control) { QTest::keyClick(KeyTarget(control), Qt::Key_Escape); }

// Runs one pass at least, then repeats until 20 ms have gone.
void Settle() {
    QElapsedTimer timer;
    timer.start();
    do {
        QApplication::processEvents(QEventLoop::AllEvents, 5);
    } while (timer.elapsed() < 20);
}
