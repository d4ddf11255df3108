/*
 * Carries the editor tests through one sequence: settings are written, the program starts, rows
 * are filled straight into the grid's cells, and the editor opens. Open hands its steps to
 * app.script before it calls the grid's launcher, so the steps run while that call is still in
 * progress. Keys go to the Qt widgets as events, so the controls' own handlers answer them. Mouse
 * input is collected in a vector until TearDown puts back the sink that Start replaced.
 */
#include "EditorSession.h"

#include <QTest>
#include <QWidget>

#include "Main.h"
#include "vcl/core/Registry.h"

namespace {

// The widget that takes the keys: a combo box's edit part, else the control's own widget.
QWidget* KeyTarget(TControl* control) {
    QWidget* widget = control->Widget();
    return widget->focusProxy() ? widget->focusProxy() : widget;
}

void SetUserDecimalSeparator(char decimal) {
    TRegistry registry;
    ASSERT_TRUE(registry.OpenKey("Control Panel\\International", true));
    registry.WriteString("sDecimal", AnsiString(decimal));
}

}  // namespace

void EditorTest::Start(int language, char decimal) {
    app.SetIni("config.ini", "default", "LANGUAGE", AnsiString(language));
    // The registry value has to be in place before app.Start.
    if (decimal != 0) SetUserDecimalSeparator(decimal);
    previousSink_ = win32::MouseInputSeam().Register([this](const win32::TMouseInput& input) { mouse.push_back(input); });
    sinkInstalled_ = true;
    app.Start();
    // Set after the start, so the range checks rest on known limits: 450 and 470 are inside, 440
    // and 471 outside.
    frmMain->BandMin = 450;
    frmMain->BandMax = 470;
}

void EditorTest::TearDown() {
    // The sink captures this, so it must not outlive the fixture. The flag keeps a test that did
    // not call Start from registering an empty previousSink_.
    if (sinkInstalled_) win32::MouseInputSeam().Register(previousSink_);
}

void EditorTest::UseRow(int row, const TRowTexts& texts) {
    frmMain->RowLabels[row]->Tag = texts.narrowTag;
    frmMain->RowPanels[row]->Tag = texts.highPowerTag;
    // In column order. The last two texts are derived from the tags, so cell and tag agree.
    const char* cells[] = {texts.receive, texts.transmit, texts.decode, texts.encode, texts.busyLockout,
                           texts.beatShift, texts.scan, texts.narrowTag ? "N" : "W", texts.highPowerTag ? "Hi" : "Low"};
    for (int column = 0; column < 9; ++column) Cells(row)[column]->Text = cells[column];
    frmMain->SetRowColors(Cells(row), clBlack, clWhite);
}

std::vector<std::string> EditorTest::RowTexts(int row) {
    std::vector<std::string> texts;
    for (int column = 0; column < 9; ++column) texts.push_back(Cells(row)[column]->Text().str());
    return texts;
}

void EditorTest::Open(int row, const std::function<void(TfrmChannel&)>& steps) {
    bool shown = false;
    app.script.RunModal(
        [&](TCustomForm& form) {
            shown = true;
            auto* editor = dynamic_cast<TfrmChannel*>(&form);
            // Leaves the lambda on a null pointer, so the steps do not run on another form.
            ASSERT_NE(editor, nullptr);
            ASSERT_EQ(editor, frmChannel);
            steps(*editor);
        },
        mrCancel);
    frmMain->EditChannelRow(row, Cells(row));
    EXPECT_TRUE(shown);
    // The launcher must also have cleared the global pointer by the time it returns.
    EXPECT_EQ(frmChannel, nullptr);
}

void EditorTest::Focus(TWinControl* control) {
    if (!control->Focused()) control->SetFocus();
}

void EditorTest::Type(TWinControl* control, const std::string& keys) {
    Focus(control);
    QTest::keyClicks(KeyTarget(control), QString::fromUtf8(keys.c_str()));
}

void EditorTest::Replace(TEdit* edit, const std::string& keys) {
    Focus(edit);
    edit->SelectAll();
    Type(edit, keys);
}

void EditorTest::Replace(TComboBox* box, const std::string& keys) {
    Focus(box);
    box->SelectAll();
    Type(box, keys);
}

void EditorTest::PressEnter(TWinControl* control) { QTest::keyClick(KeyTarget(control), Qt::Key_Return); }

void EditorTest::PressEscape(TWinControl* control) { QTest::keyClick(KeyTarget(control), Qt::Key_Escape); }
