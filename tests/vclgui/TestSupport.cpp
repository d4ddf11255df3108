/*
 * Drives real Qt widgets for the tests: it holds a form for the length of a test and sends QTest
 * clicks and keys to the widget behind a control. Keys go through KeyTarget to find the focused
 * widget, while clicks go straight to the control's own.
 */
#include "TestSupport.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QTest>

TestForm::TestForm() : form_(new TForm(Application)) {
    form_->SetBounds(100, 100, 400, 300);
}

TestForm::~TestForm() { delete form_; }

void TestForm::Show() {
    form_->Show();
    QWidget* window = form_->Widget();
    window->activateWindow();
    QApplication::setActiveWindow(window);
    Settle();
}

TNotifyEvent EventLog::Notify(const std::string& name) {
    // The handler holds a pointer to this log, so the log must outlive the controls it is set on.
    return [this, name](TObject*) { entries.push_back(name); };
}

std::string EventLog::Joined() const {
    std::string out;
    for (const std::string& e : entries) out += (out.empty() ? "" : ", ") + e;
    return out;
}

void Settle(int ms) {
    QElapsedTimer timer;
    timer.start();
    // Processes events at least once, even for 0 ms.
    do {
        QApplication::processEvents(QEventLoop::AllEvents, 5);
    } while (timer.elapsed() < ms);
}

QWidget* KeyTarget(TControl* control) {
    QWidget* widget = control->Widget();
    QWidget* focus = widget->focusWidget();
    // A focus widget outside this control is ignored.
    return focus && (focus == widget || widget->isAncestorOf(focus)) ? focus : widget;
}

void UserKey(TControl* control, int qtKey, Qt::KeyboardModifiers modifiers) {
    QTest::keyClick(KeyTarget(control), static_cast<Qt::Key>(qtKey), modifiers);
}

void UserType(TControl* control, const std::string& text) { QTest::keyClicks(KeyTarget(control), QString::fromStdString(text)); }

void UserClick(TControl* control) { QTest::mouseClick(control->Widget(), Qt::LeftButton); }

void UserDoubleClick(TControl* control) { QTest::mouseDClick(control->Widget(), Qt::LeftButton); }

void UserClickAt(TControl* control, int x, int y) {
    QTest::mouseClick(control->Widget(), Qt::LeftButton, Qt::NoModifier, QPoint(x, y));
}
