// The input dispatcher: one application-wide event filter that turns the user's keys, mouse
// and focus moves into the class library's events, with its rules (key preview, the key by
// reference, dialog keys, menu short cuts, OnEnter/OnExit within a form). Each input event is
// handled once, at its first receiver; what the control's widget should still see is then
// sent to it again, passing the filter untouched.
#include <QApplication>
#include <QCursor>
#include <QGuiApplication>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QMouseEvent>

#include "FormPrivate.h"
#include "Internal.h"
#include "vcl/gui/Forms.h"
#include "vcl/gui/Menus.h"
#include "vcl/gui/StdCtrls.h"

namespace {

// Translates a Qt key into the Windows virtual key code that the class library's key events carry.
// Zero means that there is no code for it; the key handlers below also use zero for a key that a
// handler has taken.
WORD VirtualKey(const QKeyEvent* e) {
    const int key = e->key();
    const bool keypad = e->modifiers() & Qt::KeypadModifier;
    // Qt names letter keys by their upper-case ASCII value whatever the shift state, so Key_C
    // gives 'A' + 2 = 'C'.
    if (key >= Qt::Key_A && key <= Qt::Key_Z) return static_cast<WORD>('A' + (key - Qt::Key_A));
    if (key >= Qt::Key_0 && key <= Qt::Key_9) {
        // The digit keys differ only by the keypad modifier: a 5 from the keypad gives VK_NUMPAD0
        // + 5, one from the main row gives '5'.
        return static_cast<WORD>(keypad ? VK_NUMPAD0 + (key - Qt::Key_0) : '0' + (key - Qt::Key_0));
    }
    if (key >= Qt::Key_F1 && key <= Qt::Key_F24) return static_cast<WORD>(VK_F1 + (key - Qt::Key_F1));
    switch (key) {
        case Qt::Key_Backspace: return VK_BACK;
        // Qt reports Shift+Tab as Key_Backtab. Both give VK_TAB, and the direction is read from
        // the shift state in DialogKey.
        case Qt::Key_Tab:
        case Qt::Key_Backtab: return VK_TAB;
        case Qt::Key_Return:
        case Qt::Key_Enter: return VK_RETURN;
        case Qt::Key_Shift: return VK_SHIFT;
        case Qt::Key_Control: return VK_CONTROL;
        case Qt::Key_Alt: return VK_MENU;
        case Qt::Key_Pause: return VK_PAUSE;
        case Qt::Key_CapsLock: return VK_CAPITAL;
        case Qt::Key_Escape: return VK_ESCAPE;
        case Qt::Key_Space: return VK_SPACE;
        case Qt::Key_PageUp: return VK_PRIOR;
        case Qt::Key_PageDown: return VK_NEXT;
        case Qt::Key_End: return VK_END;
        case Qt::Key_Home: return VK_HOME;
        case Qt::Key_Left: return VK_LEFT;
        case Qt::Key_Up: return VK_UP;
        case Qt::Key_Right: return VK_RIGHT;
        case Qt::Key_Down: return VK_DOWN;
        case Qt::Key_Print: return VK_SNAPSHOT;
        case Qt::Key_Insert: return VK_INSERT;
        case Qt::Key_Delete: return VK_DELETE;
        case Qt::Key_NumLock: return VK_NUMLOCK;
        case Qt::Key_ScrollLock: return VK_SCROLL;
        case Qt::Key_Menu: return VK_APPS;
        case Qt::Key_Asterisk: return keypad ? VK_MULTIPLY : 0;
        case Qt::Key_Plus: return keypad ? VK_ADD : 0xBB;
        case Qt::Key_Minus: return keypad ? VK_SUBTRACT : 0xBD;
        case Qt::Key_Slash: return keypad ? VK_DIVIDE : 0xBF;
        case Qt::Key_Period: return keypad ? VK_DECIMAL : 0xBE;
        // Qt names the character, a virtual key names the key that carries it, so a shifted
        // character shares the code of its unshifted partner: ';' and ':' both give 0xBA.
        case Qt::Key_Semicolon:
        case Qt::Key_Colon: return 0xBA;
        case Qt::Key_Equal: return 0xBB;
        case Qt::Key_Comma:
        case Qt::Key_Less: return 0xBC;
        case Qt::Key_Underscore: return 0xBD;
        case Qt::Key_Greater: return 0xBE;
        case Qt::Key_Question: return 0xBF;
        case Qt::Key_QuoteLeft:
        case Qt::Key_AsciiTilde: return 0xC0;
        case Qt::Key_BracketLeft:
        case Qt::Key_BraceLeft: return 0xDB;
        case Qt::Key_Backslash:
        case Qt::Key_Bar: return 0xDC;
        case Qt::Key_BracketRight:
        case Qt::Key_BraceRight: return 0xDD;
        case Qt::Key_Apostrophe:
        case Qt::Key_QuoteDbl: return 0xDE;
        default: return 0;
    }
}

TShiftState ShiftOf(Qt::KeyboardModifiers modifiers) {
    TShiftState shift;
    if (modifiers & Qt::ShiftModifier) shift << ssShift;
    if (modifiers & Qt::ControlModifier) shift << ssCtrl;
    if (modifiers & Qt::AltModifier) shift << ssAlt;
    return shift;
}

// Qt's buttons() is the state after the event: a press includes its own button, a release no
// longer does. OnMouseUp for the left button therefore comes without ssLeft.
TShiftState ShiftOf(const QMouseEvent* e) {
    TShiftState shift = ShiftOf(e->modifiers());
    if (e->buttons() & Qt::LeftButton) shift << ssLeft;
    if (e->buttons() & Qt::RightButton) shift << ssRight;
    if (e->buttons() & Qt::MiddleButton) shift << ssMiddle;
    return shift;
}

// The character a key types, as the class library's OnKeyPress gets it: one byte, or none
// (keys that type nothing, Delete, and characters beyond ASCII, which pass untouched).
bool TypedChar(const QKeyEvent* e, char& ch) {
    if (e->key() == Qt::Key_Delete) return false;
    const QString text = e->text();
    // Text of any other length has no single character to offer: empty for keys such as the
    // arrows, two units for a character outside Unicode's basic plane. Control characters do count
    // as typed, so Enter arrives as '\r'.
    if (text.size() != 1) return false;
    const char16_t u = text.at(0).unicode();
    if (u >= 0x80 || u == 0x7F) return false;
    ch = static_cast<char>(u);
    return true;
}

// Finds the Qt key for a character that is sent on in a new key event. Printable ASCII characters
// are their own Qt key codes except for lower-case letters, which are folded: 'b' gives 'B', which
// is Key_B, and ',' stays Key_Comma.
int QtKeyFor(char ch) {
    switch (ch) {
        case '\r': return Qt::Key_Return;
        case '\b': return Qt::Key_Backspace;
        case '\t': return Qt::Key_Tab;
        case 27: return Qt::Key_Escape;
        default: break;
    }
    if (ch >= 0x20 && ch < 0x7F) return (ch >= 'a' && ch <= 'z') ? ch - 'a' + 'A' : ch;
    return Qt::Key_unknown;
}

// Climbs from the control that owns the widget to the nearest windowed one, as only those take
// keys and focus. Null when the widget belongs to no control or no ancestor is windowed.
TWinControl* WinControlOf(const QObject* object) {
    TControl* c = vclqt::ControlOf(object);
    while (c && !c->IsWinControl()) c = c->GetParent();
    return static_cast<TWinControl*>(c);
}

// Accepts null, which FocusIn relies on: it asks for the form before it knows that there is a
// control.
TCustomForm* FormOf(TWinControl* control) {
    return control ? control->ParentForm() : nullptr;
}

// Re-sends an event to the widget for its own processing, past this filter.
bool Deliver(QObject* receiver, QEvent* event) {
    {
        // sendEvent runs the application's filters again. Without this mark eventFilter would take
        // the event for a new one, raise its events again and re-send it without end.
        vclqt::PassThrough pass(event);
        QApplication::sendEvent(receiver, event);
    }
    // Handled here (and handed on to the parents inside sendEvent): Qt stops propagating.
    event->accept();
    return true;
}

// Raises the class library's events from Qt's. A handler may delete the very widget that received
// the event, so the methods hold it in a QPointer and look at it again after running program code.
class Dispatcher : public QObject {
public:
    bool eventFilter(QObject* receiver, QEvent* event) override {
        // Qt also offers input to the window object before it reaches a widget; taking only
        // widgets keeps such an event from being dispatched twice.
        if (!receiver->isWidgetType() || vclqt::PassThrough::Passing(event)) return false;
        switch (event->type()) {
            case QEvent::KeyPress: return KeyPress(receiver, static_cast<QKeyEvent*>(event));
            case QEvent::KeyRelease: return KeyRelease(receiver, static_cast<QKeyEvent*>(event));
            case QEvent::FocusIn: return FocusIn(receiver, event);
            case QEvent::MouseButtonPress:
            case QEvent::MouseButtonRelease:
            case QEvent::MouseButtonDblClick:
            case QEvent::MouseMove: return Mouse(receiver, static_cast<QMouseEvent*>(event));
            case QEvent::Enter:
            case QEvent::Leave: Hover(receiver, event->type() == QEvent::Enter); return false;
            default: return false;
        }
    }

private:
    bool KeyPress(QObject* receiver, QKeyEvent* e) {
        TWinControl* control = WinControlOf(receiver);
        if (!control) return false;
        // Starts as true so that a key whose handler throws counts as used: Guarded catches the
        // exception and the assignment never happens.
        bool consumed = true;
        vclqt::Guarded([&] { consumed = HandleKeyPress(receiver, control, e); });
        // Deliver may have accepted a replacement event rather than this one, so the original is
        // accepted here, or Qt would offer it to the parent widgets.
        if (consumed) e->accept();
        return consumed;
    }

    // Takes a key press through its stages in a fixed order: short cuts, dialog keys, OnKeyDown,
    // OnKeyPress, and last the widget itself. A stage that uses the key ends the sequence;
    // handlers do so by setting key or ch to zero.
    bool HandleKeyPress(QObject* receiver, TWinControl* control, QKeyEvent* e) {
        TCustomForm* form = FormOf(control);
        // Each stage may run code that closes the form or deletes the control. When the widget is
        // gone, the key is reported as used and nothing below touches the control.
        QPointer<QObject> alive(receiver);
        WORD key = VirtualKey(e);
        const TShiftState shift = ShiftOf(e->modifiers());

        // The form's short cuts first (its OnShortCut, its menu).
        if (form && form->IsShortCut(key, shift)) return true;
        if (!alive) return true;

        // Dialog keys: Tab, Enter, Esc and the arrows where the control does not want them.
        if (form && DialogKey(form, control, key, shift)) return true;
        if (!alive) return true;

        // OnKeyDown: the form first when it previews keys.
        if (form && form != control && form->GetKeyPreview()) form->DoKeyDown(key, shift);
        if (!alive) return true;
        if (key != 0) control->DoKeyDown(key, shift);
        if (!alive) return true;
        const bool downHandled = key == 0;

        // A character typed with Alt is the menu's access key: it opens the menu whose
        // caption marks it, and is no key press of the form or its controls.
        char original = 0;
        const bool types = TypedChar(e, original);
        if (types && shift.Contains(ssAlt) && !shift.Contains(ssCtrl)) {
            // The press ends here whether or not a menu answers, so the widget does not see the
            // character. With Ctrl held as well, the character goes on to OnKeyPress as typed
            // text.
            if (!downHandled && form && form->FormPrivate()->menuBar) {
                vclqt::OpenMenuOfAccessKey(form->FormPrivate()->menuBar, e->key());
            }
            return true;
        }

        // OnKeyPress with the typed character.
        char ch = original;
        if (types) {
            if (form && form != control && form->GetKeyPreview()) form->DoKeyPress(ch);
            if (!alive) return true;
            if (ch != 0) control->DoKeyPress(ch);
            if (!alive) return true;
        }

        if (types) {
            if (ch == 0) return true;                                 // rejected
            // An unchanged character travels in the original event, which keeps its modifiers and
            // key code.
            if (ch == original && !downHandled) return Deliver(receiver, e);
            // A handler changed the character, or OnKeyDown zeroed the key, which does not stop
            // the character. If OnKeyPress turns '.' into ',', the widget gets a new press of
            // Key_Comma with the text ",".
            QKeyEvent replaced(QEvent::KeyPress, QtKeyFor(ch), Qt::NoModifier, QString(QChar(ch)));
            return Deliver(receiver, &replaced);
        }
        // A key that types nothing, such as an arrow, has only OnKeyDown to stop it; once zeroed
        // there it does not reach the widget.
        if (downHandled) return true;
        return Deliver(receiver, e);
    }

    // True means that the key was used to move the focus or click a button, and then neither
    // OnKeyDown nor OnKeyPress is raised for it. False lets it go on as an ordinary key.
    bool DialogKey(TCustomForm* form, TWinControl* control, WORD key, TShiftState shift) {
        if (shift.Contains(ssAlt)) return false;
        switch (key) {
            case VK_TAB: {
                if (shift.Contains(ssCtrl)) return false;
                auto* memo = dynamic_cast<TMemo*>(control);
                if (memo && memo->WantTabs) return false;
                // With the form itself focused there is no control to start from, so null is
                // passed. Shift reverses the direction.
                form->SelectNext(control == form ? nullptr : control, !shift.Contains(ssShift), true);
                return true;
            }
            case VK_RETURN: {
                if (control->WantsReturn()) return false;
                // A focused button takes Enter for itself, ahead of the form's default button.
                // Other button controls return false, so the default button is not clicked from
                // them either.
                if (control->IsButtonControl()) {
                    if (auto* button = dynamic_cast<TButton*>(control)) {
                        button->Click();
                        return true;
                    }
                    return false;
                }
                if (TControl* button = form->DefaultButton()) {
                    button->Click();
                    return true;
                }
                return false;
            }
            case VK_ESCAPE: {
                if (TControl* button = form->CancelButton()) {
                    button->Click();
                    return true;
                }
                return false;
            }
            case VK_LEFT:
            case VK_RIGHT:
            case VK_UP:
            case VK_DOWN: {
                if (control == form || control->WantsArrows() || !control->GetParent()) return false;
                // Arrows move among the children of the control's own parent, not the whole form:
                // Right and Down forwards, Left and Up backwards.
                control->GetParent()->SelectNext(control, key == VK_RIGHT || key == VK_DOWN, false);
                return true;
            }
            default: return false;
        }
    }

    bool KeyRelease(QObject* receiver, QKeyEvent* e) {
        TWinControl* control = WinControlOf(receiver);
        if (!control) return false;
        // While a key is held, Qt can report repeated releases. They go to the widget alone, so
        // OnKeyUp runs only for the real release.
        if (e->isAutoRepeat()) return Deliver(receiver, e);
        bool consumed = true;
        vclqt::Guarded([&] {
            TCustomForm* form = FormOf(control);
            QPointer<QObject> alive(receiver);
            WORD key = VirtualKey(e);
            const TShiftState shift = ShiftOf(e->modifiers());
            if (form && form != control && form->GetKeyPreview()) form->DoKeyUp(key, shift);
            if (!alive) return;
            if (key != 0) control->DoKeyUp(key, shift);
            // consumed is still true here, so a release that a handler zeroed is kept from the
            // widget.
            if (!alive || key == 0) return;
            consumed = Deliver(receiver, e);
        });
        if (consumed) e->accept();
        return consumed;
    }

    // Enter and Leave reach each widget the mouse crosses; only a control's own widget counts.
    void Hover(QObject* receiver, bool enter) {
        TControl* control = vclqt::ControlOf(receiver);
        if (!control || control->Widget() != receiver) return;
        vclqt::Guarded([control, enter] {
            const TNotifyEvent& event = enter ? control->OnMouseEnter : control->OnMouseLeave;
            if (event) event(control);
        });
    }

    // The widget takes its focus first, and only then do OnExit and OnEnter run: a handler
    // that moves the focus on then takes it from a widget that has had it (an edit stops its
    // caret), not from one whose focus arrives after the move and keeps a caret blinking.
    bool FocusIn(QObject* receiver, QEvent* event) {
        TWinControl* control = WinControlOf(receiver);
        TCustomForm* form = FormOf(control);
        // Focus on the form itself, or on a widget outside any form, is left to Qt and raises no
        // OnEnter or OnExit.
        if (!form || control == form) return false;
        QPointer<QObject> alive(receiver);
        Deliver(receiver, event);
        if (alive) vclqt::Guarded([&] { form->FocusMovedTo(control); });
        return true;
    }

    // Starts from the control that owns the widget, windowed or not, unlike the key methods. The
    // handlers run first and the widget processes the event afterwards.
    bool Mouse(QObject* receiver, QMouseEvent* e) {
        TControl* control = vclqt::ControlOf(receiver);
        if (!control) return false;
        // Moves are frequent; without a handler they go straight to the widget.
        if (e->type() == QEvent::MouseMove && !control->OnMouseMove) return false;
        QPointer<QObject> alive(receiver);
        vclqt::Guarded([&] { HandleMouse(control, e); });
        if (!alive) {
            e->accept();
            return true;
        }
        return Deliver(receiver, e);
    }

    void HandleMouse(TControl* control, QMouseEvent* e) {
        QWidget* widget = control->IsWinControl() ? static_cast<TWinControl*>(control)->ClientWidget() : control->Widget();
        if (!widget) return;
        // The receiver may be a widget inside the control, with its own origin. Going through
        // global coordinates gives a position relative to the control's client area.
        const QPoint p = widget->mapFromGlobal(e->globalPosition().toPoint());
        TMouseButton button = mbLeft;
        if (e->button() == Qt::RightButton) button = mbRight;
        if (e->button() == Qt::MiddleButton) button = mbMiddle;
        TShiftState shift = ShiftOf(e);
        QPointer<QWidget> alive(widget);
        switch (e->type()) {
            case QEvent::MouseButtonPress:
                // The control's client widget is remembered, not the receiver, so a press and a
                // release on different inner widgets of one control still match.
                if (button == mbLeft) pressed_ = widget;
                control->DoMouseDown(button, shift, p.x(), p.y());
                break;
            case QEvent::MouseButtonDblClick:
                // Qt sends the double click in place of the second press, so it must also count as
                // one. For a control that clicks on mouse up the sequence is: down, click, up,
                // double click, down with ssDouble, click, up.
                if (button == mbLeft) pressed_ = widget;
                if (button == mbLeft) control->DoDblClick();
                if (!alive) return;
                shift << ssDouble;
                control->DoMouseDown(button, shift, p.x(), p.y());
                break;
            case QEvent::MouseButtonRelease: {
                // A click needs the left button pressed and released on the same control, with the
                // release still inside it: on a widget 80 pixels wide, x = 79 clicks and x = 80
                // does not.
                const bool click = button == mbLeft && pressed_ == widget && widget->rect().contains(p) &&
                                   control->ClicksOnMouseUp();
                // Cleared before Click runs, as its handler may open a modal form whose presses
                // use the same field.
                if (button == mbLeft) pressed_ = nullptr;
                if (click) control->Click();
                if (!alive) return;
                control->DoMouseUp(button, shift, p.x(), p.y());
                break;
            }
            case QEvent::MouseMove:
                control->DoMouseMove(shift, p.x(), p.y());
                break;
            default:
                break;
        }
    }

public:
    void ForgetPress() { pressed_ = nullptr; }

private:
    // Null except between a left press and its release. As a QPointer it also becomes null when
    // the widget is destroyed, so a later widget at the same address cannot match it.
    QPointer<QWidget> pressed_;
};

Dispatcher* theDispatcher = nullptr;

}  // namespace

namespace vclqt {
// Needs the Qt application to exist, since the filter is installed on it. Further calls do
// nothing.
void InstallDispatcher() {
    if (theDispatcher) return;
    theDispatcher = new Dispatcher();
    qApp->installEventFilter(theDispatcher);
}

void ReleaseLeftButton() {
    if (!(QGuiApplication::mouseButtons() & Qt::LeftButton)) return;
    const QPoint global = QCursor::pos();
    QWidget* target = QWidget::mouseGrabber();
    if (!target) target = QApplication::widgetAt(global);
    // Forgetting the press first means that the release below raises OnMouseUp but no click, as
    // pressed_ no longer matches.
    if (theDispatcher) theDispatcher->ForgetPress();
    if (!target) return;
    // The button state is the one after the release, hence NoButton beside LeftButton as the
    // cause.
    QMouseEvent release(QEvent::MouseButtonRelease, QPointF(target->mapFromGlobal(global)), QPointF(global),
                        Qt::LeftButton, Qt::NoButton, QGuiApplication::keyboardModifiers());
    // Sent without a PassThrough mark, so it runs through the dispatcher like a release by the
    // user.
    QApplication::sendEvent(target, &release);
}
}  // namespace vclqt
