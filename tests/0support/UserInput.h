#pragma once
// The user's keys on a shown form's controls, through the platform's input events, so that
// the class library's key rules (key preview, default and cancel buttons) apply as for a
// real user.
#include <string>

class TComboBox;
class TControl;
class TCustomForm;

// Makes the shown form the active window, as the user's click on it does.
void Activate(TCustomForm* form);

// Chooses the list entry as the user does: the entry is selected, then the list's events run.
void UserChoose(TComboBox* list, int index);

// Types the characters into the control (or the widget with the focus inside it).
void UserType(TControl* control, const std::string& text);
// One key (key down, its character, key up), by its Qt::Key code.
void UserKey(TControl* control, int qtKey);
void UserPressEnter(TControl* control);
void UserPressEscape(TControl* control);
// Lets posted events run for a short while.
void Settle();
