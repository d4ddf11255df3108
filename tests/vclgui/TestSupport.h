#pragma once
// Helpers of the visual class library's tests: a shown form, simulated input, event logs.
#include <QWidget>

#include <string>
#include <vector>

#include "vcl/gui/vcl_gui.h"

// A plain form shown off the screen and active, deleted at the end of the test.
class TestForm {
public:
    TestForm();
    ~TestForm();
    TForm* operator->() const { return form_; }
    TForm* get() const { return form_; }
    void Show();  // shows it, makes it the active window and lets Qt settle

private:
    TForm* form_;
};

// What events ran, in order: "Edit1.OnChange", ...
struct EventLog {
    std::vector<std::string> entries;
    TNotifyEvent Notify(const std::string& name);
    void Add(const std::string& entry) { entries.push_back(entry); }
    void Clear() { entries.clear(); }
    std::string Joined() const;  // "a, b, c"
};

// Lets the event loop run (posted events, timers) for at most `ms` milliseconds.
void Settle(int ms = 20);

// The user's input on a control's widget (the widget with the focus inside it for keys).
void UserKey(TControl* control, int qtKey, Qt::KeyboardModifiers modifiers = Qt::NoModifier);
void UserType(TControl* control, const std::string& text);
void UserClick(TControl* control);
void UserClickAt(TControl* control, int x, int y);
void UserDoubleClick(TControl* control);
QWidget* KeyTarget(TControl* control);
