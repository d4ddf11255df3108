#pragma once
// The program started in a working folder of its own (band 450 to 470 MHz), rows of the
// grid filled as the codec leaves them, the channel editor opened on a row through the
// grid's own launcher, and the user's keys sent to its controls as input events.
#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "AppSession.h"
#include "Channel.h"
#include "Main.h"
#include "win32/Input.h"

// Test failure messages show a property's value.
template <class Owner, class T, T (Owner::*Get)() const, void (Owner::*Set)(const T&)>
void PrintTo(const Property<Owner, T, Get, Set>& property, std::ostream* os) {
    *os << testing::PrintToString(property());
}

struct TRowTexts {
    const char* receive = "460.00000";
    const char* transmit = "460.00000";
    const char* decode = "88.5";
    const char* encode = "D023N";
    const char* busyLockout = "Yes";
    const char* beatShift = "No";
    const char* scan = "No";
    int narrowTag = 0;
    int highPowerTag = 1;
};

class EditorTest : public testing::Test {
protected:
    void TearDown() override;

    // Language and the user's decimal separator (0: none set) take effect at start.
    void Start(int language = 0, char decimal = 0);
    void UseRow(int row, const TRowTexts& texts = {});
    TEdit** Cells(int row) { return frmMain->RowCells(row); }
    std::vector<std::string> RowTexts(int row);
    // Opens the editor on the row, runs the steps while it is shown, and returns once it
    // has been destroyed (closed with Cancel unless a step closed it).
    void Open(int row, const std::function<void(TfrmChannel&)>& steps);
    AnsiString Default(const char* key) { return app.Ini("CurrentSet.ini", "DefaChannel", key); }

    // ---- the user ----
    // Focuses the control (raising the exit and enter handlers) unless it has the focus.
    static void Focus(TWinControl* control);
    // Types into the control, focusing it first; "\b" is backspace.
    static void Type(TWinControl* control, const std::string& keys);
    // Types over whatever the edit or box holds.
    static void Replace(TEdit* edit, const std::string& keys);
    static void Replace(TComboBox* box, const std::string& keys);
    static void PressEnter(TWinControl* control);
    static void PressEscape(TWinControl* control);
    static void ClickBox(TCheckBox* box) { box->UserClicked(); }
    // The user's choice of a list entry, as the platform reports it: selected, then chosen.
    static void Choose(TComboBox* box, int index) {
        box->ItemIndex = index;
        box->UserSelected(index);
    }
    // Leaves a control by focusing the channel number list.
    static void Leave(TfrmChannel& editor) { Focus(editor.cbxChannelNo); }

    TAppSession app;
    std::vector<win32::TMouseInput> mouse;  // what the editor sent to the mouse

private:
    win32::MouseInputSink previousSink_;
    bool sinkInstalled_ = false;
};
