/*
 * Gives each kind of event a std::function signature, and Closure turns an object and one of its
 * methods into a value of such a type. Non-const reference parameters such as Key, CanClose or
 * Value carry the handler's answer back to the code raising the event. An event left unset is an
 * empty std::function, and calling it throws std::bad_function_call, so test it first.
 */
#pragma once
// Event types of the visual class library: closures that a form binds to its methods.
//   Button1->OnClick = Closure(this, &TfrmMain::Button1Click);
// or, from a form file, "OnClick = Button1Click" (see FormLoader.h).
#include <functional>

#include "vcl/core/Exceptions.h"
#include "vcl/gui/Types.h"

class TObject;

using TNotifyEvent = std::function<void(TObject* Sender)>;
using TKeyEvent = std::function<void(TObject* Sender, WORD& Key, TShiftState Shift)>;
using TKeyPressEvent = std::function<void(TObject* Sender, char& Key)>;
using TMouseEvent = std::function<void(TObject* Sender, TMouseButton Button, TShiftState Shift, int X, int Y)>;
using TMouseMoveEvent = std::function<void(TObject* Sender, TShiftState Shift, int X, int Y)>;
using TCloseEvent = std::function<void(TObject* Sender, TCloseAction& Action)>;
using TCloseQueryEvent = std::function<void(TObject* Sender, bool& CanClose)>;
using TExceptionEvent = std::function<void(TObject* Sender, Exception* E)>;
using TUDClickEvent = std::function<void(TObject* Sender, TUDBtnType Button)>;
using TUDChangingEvent = std::function<void(TObject* Sender, bool& AllowChange)>;
using TUDChangingEventEx =
    std::function<void(TObject* Sender, bool& AllowChange, short NewValue, TUpDownDirection Direction)>;
using TGetEditEvent = std::function<void(TObject* Sender, int ACol, int ARow, AnsiString& Value)>;
using TSetEditEvent = std::function<void(TObject* Sender, int ACol, int ARow, const AnsiString& Value)>;
using TSelectCellEvent = std::function<void(TObject* Sender, int ACol, int ARow, bool& CanSelect)>;
using TOnValidateEvent = std::function<void(TObject* Sender, int ACol, int ARow, const AnsiString& KeyName,
                                            const AnsiString& KeyValue)>;

// A closure over a member function: Closure(this, &TfrmMain::FormShow).
template <class Object, class Class, class R, class... Args>
std::function<R(Args...)> Closure(Object* object, R (Class::*method)(Args...)) {
    // Converts to the class that declares the method, so a form can also bind a handler it
    // inherits.
    Class* target = object;
    // Holds a bare pointer, so the object must outlive the closure. With a char& parameter, Args
    // stays char& and the handler changes the caller's own Key.
    return [target, method](Args... args) -> R { return (target->*method)(std::forward<Args>(args)...); };
}
