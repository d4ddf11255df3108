// Focus moves (OnEnter/OnExit) and the keyboard (key preview, the key by reference, dialog
// keys).
#include <gtest/gtest.h>

#include <QApplication>
#include <QMessageBox>
#include <QTimer>

#include "RowNames.h"
#include "TestSupport.h"

namespace {

using qxtest::PrintTo;

// The fixture puts two edits on a shown form and logs their OnEnter and OnExit, so a test reads
// the order of focus changes from one string. Showing the form already focuses the first edit, so
// the log is cleared at the end of SetUp and starts empty. Tests then replace the handlers they
// need and send keys through UserKey and UserType. The last tests stand apart from the fixture:
// one ends a mouse press that was left pending, the other moves focus in a window that is not
// active.
class FocusAndKeys : public testing::Test {
protected:
    void SetUp() override {
        edit1 = new TEdit(form.get());
        edit1->Name = "Edit1";
        edit1->Parent = form.get();
        edit1->SetBounds(10, 10, 100, 21);
        edit2 = new TEdit(form.get());
        edit2->Name = "Edit2";
        edit2->Parent = form.get();
        edit2->SetBounds(10, 40, 100, 21);
        for (TEdit* e : {edit1, edit2}) {
            const std::string name = e->Name().str();
            // The name is put in front of the event, which keeps the two edits apart in the shared
            // log.
            e->OnEnter = log.Notify(name + ".OnEnter");
            e->OnExit = log.Notify(name + ".OnExit");
        }
        form.Show();
        log.Clear();
    }
    TestForm form;
    EventLog log;
    TEdit* edit1 = nullptr;
    TEdit* edit2 = nullptr;
};

TEST_F(FocusAndKeys, ShowingFocusesTheFirstControlOfTheTabOrder) {
    EXPECT_EQ(form->ActiveControl(), edit1);
    EXPECT_TRUE(edit1->Focused());
}

TEST_F(FocusAndKeys, FocusMovesRaiseExitThenEnter) {
    edit2->SetFocus();
    UserKey(edit2, Qt::Key_Tab);  // Tab follows the tab order, around to the first
    // SetFocus gives the first pair and Tab the second. edit2 is last in the tab order, so Tab
    // goes round to edit1.
    EXPECT_EQ(log.Joined(), "Edit1.OnExit, Edit2.OnEnter, Edit2.OnExit, Edit1.OnEnter");
    EXPECT_EQ(form->ActiveControl(), edit1);
}

TEST_F(FocusAndKeys, ExitHandlerThatRefocusesKeepsTheFocus) {
    // This handler replaces the one from SetUp. Taking the focus back from inside the exit must
    // neither raise a second OnExit nor let edit2 see an OnEnter.
    edit1->OnExit = [&](TObject*) {
        log.Add("Edit1.OnExit");
        edit1->SetFocus();
    };
    edit2->SetFocus();
    EXPECT_EQ(log.Joined(), "Edit1.OnExit");
    EXPECT_EQ(form->ActiveControl(), edit1);
}

TEST_F(FocusAndKeys, MessageBoxInExitRaisesNoSecondExit) {
    // A real (Qt) message box: it takes the focus and gives it back when it closes.
    edit1->OnExit = [&](TObject*) {
        log.Add("Edit1.OnExit");
        // The timer is started before the box opens because MessageDlg does not return until the
        // box is closed. It fires inside the box's own event loop, and the cast gives null if some
        // other modal window is active.
        QTimer::singleShot(50, [] {
            if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) box->done(0);
        });
        MessageDlg("Bad value", mtError, TMsgDlgButtons{mbOK}, 0);
    };
    edit2->SetFocus();
    // Gives focus changes that follow the closing of the box time to arrive, so a second OnExit
    // would show up in the log.
    Settle(100);
    EXPECT_EQ(log.Joined(), "Edit1.OnExit, Edit2.OnEnter");
    EXPECT_EQ(form->ActiveControl(), edit2);
}

TEST_F(FocusAndKeys, WindowActivationRaisesNothing) {
    TestForm other;
    auto* otherEdit = new TEdit(other.get());
    otherEdit->Parent = other.get();
    other.Show();
    // The two windows are brought up in turn. The active window changes, but the first form's
    // active control does not, so edit1 logs neither an exit nor an enter.
    form.Show();
    other.Show();
    Settle();
    EXPECT_EQ(log.Joined(), "");
    EXPECT_EQ(form->ActiveControl(), edit1);
}

TEST_F(FocusAndKeys, KeyPreviewSeesKeysBeforeTheControl) {
    // Both settings run in one test, so the log is cleared at the start of each pass. With preview
    // on, the form sees down, press and up before the edit does; with it off, the form's handlers
    // stay silent though they are still assigned.
    for (bool preview : {true, false}) {
        log.Clear();
        form->KeyPreview = preview;
        form->OnKeyDown = [&](TObject*, WORD& key, TShiftState) { log.Add("form down " + std::to_string(key)); };
        form->OnKeyPress = [&](TObject*, char& key) { log.Add(std::string("form press ") + key); };
        form->OnKeyUp = [&](TObject*, WORD& key, TShiftState) { log.Add("form up " + std::to_string(key)); };
        edit1->OnKeyDown = [&](TObject*, WORD& key, TShiftState) { log.Add("edit down " + std::to_string(key)); };
        edit1->OnKeyPress = [&](TObject*, char& key) { log.Add(std::string("edit press ") + key); };
        edit1->OnKeyUp = [&](TObject*, WORD& key, TShiftState) { log.Add("edit up " + std::to_string(key)); };
        UserKey(edit1, Qt::Key_A);
        // Down and up carry the key's code, 65 for the A key. Press carries the character, a small
        // a because Shift is not held.
        EXPECT_EQ(log.Joined(), preview ? "form down 65, edit down 65, form press a, edit press a, form up 65, edit up 65"
                                        : "edit down 65, edit press a, edit up 65");
    }
}

// One row of the table: what the handler puts in place of an 'x', the text typed, and the text the
// edit must then hold.
struct PressCase {
    const char* name;
    char replace;  // what the handler puts into Key ('\0': rejects)
    const char* typed;
    const char* expected;
};

class KeyPressByReference : public FocusAndKeys, public testing::WithParamInterface<PressCase> {};

TEST_P(KeyPressByReference, TheHandlersCharacterIsTyped) {
    const PressCase c = GetParam();
    edit1->OnKeyPress = [&](TObject*, char& key) {
        // Characters other than 'x' keep their value. With "axb" and 'Y' the edit receives a, Y
        // and b.
        if (key == 'x') key = c.replace;
    };
    UserType(edit1, c.typed);
    EXPECT_EQ(edit1->Text(), c.expected);
}

INSTANTIATE_TEST_SUITE_P(Table, KeyPressByReference,
                         testing::Values(PressCase{"zero rejects", '\0', "axb", "ab"},
                                         PressCase{"another replaces", 'Y', "axb", "aYb"},
                                         PressCase{"others pass", 'Y', "ab", "ab"}),
                         [](const testing::TestParamInfo<PressCase>& info) {
                             std::string n = info.param.name;
                             // GoogleTest does not accept spaces in test names, so "zero rejects"
                             // becomes zero_rejects.
                             for (char& ch : n) {
                                 if (ch == ' ') ch = '_';
                             }
                             return n;
                         });

TEST_F(FocusAndKeys, FormRejectingEveryCharacterKeepsControlsEmpty) {
    form->KeyPreview = true;
    form->OnKeyPress = [](TObject*, char& key) { key = 0; };
    UserType(edit1, "abc");
    // Return goes through the same rejecting handler and must leave the text empty too.
    UserKey(edit1, Qt::Key_Return);
    EXPECT_EQ(edit1->Text(), "");
}

TEST_F(FocusAndKeys, KeyDownZeroInThePreviewKeepsTheKeyFromTheControl) {
    form->KeyPreview = true;
    form->OnKeyDown = [](TObject*, WORD& key, TShiftState) {
        // The form clears just the left arrow; other keys pass on to the edit unchanged.
        if (key == VK_LEFT) key = 0;
    };
    edit1->OnKeyDown = [&](TObject*, WORD& key, TShiftState) { log.Add("edit down " + std::to_string(key)); };
    edit1->Text = "ab";
    // The caret is put behind both characters, so a left arrow that got through would move it from
    // 2 to 1.
    edit1->SelStart = 2;
    UserKey(edit1, Qt::Key_Left);
    EXPECT_EQ(edit1->SelStart(), 2) << "the caret did not move";
    UserKey(edit1, Qt::Key_Right);
    // The right arrow, code 39, is the one key in the log: the edit's OnKeyDown was not called for
    // the left arrow.
    EXPECT_EQ(log.Joined(), "edit down 39");
}

TEST_F(FocusAndKeys, EnterClicksTheDefaultButtonAndEscTheCancelButton) {
    auto* ok = new TButton(form.get());
    ok->Parent = form.get();
    ok->Default = true;
    ok->OnClick = log.Notify("ok");
    auto* cancel = new TButton(form.get());
    cancel->Parent = form.get();
    cancel->Cancel = true;
    cancel->OnClick = log.Notify("cancel");
    // A press handler is set so that a key event for Return or Escape would appear in the log
    // between the clicks.
    edit1->OnKeyPress = [&](TObject*, char& key) { log.Add("press " + std::to_string(key)); };
    edit1->SetFocus();
    UserKey(edit1, Qt::Key_Return);
    UserKey(edit1, Qt::Key_Escape);
    EXPECT_EQ(log.Joined(), "ok, cancel") << "dialog keys raise no key events";
}

TEST_F(FocusAndKeys, EnterOnAFocusedButtonClicksThatButton) {
    auto* ok = new TButton(form.get());
    ok->Parent = form.get();
    ok->Default = true;
    ok->OnClick = log.Notify("ok");
    auto* other = new TButton(form.get());
    other->Parent = form.get();
    other->OnClick = log.Notify("other");
    other->SetFocus();
    // Moving the focus away from edit1 has logged its OnExit; clearing leaves just the effect of
    // the Return key.
    log.Clear();
    UserKey(other, Qt::Key_Return);
    // The focused button wins over the one marked Default, so "ok" must not appear.
    EXPECT_EQ(log.Joined(), "other");
}

TEST_F(FocusAndKeys, KeysOfAFormWithoutControlsGoToTheForm) {
    // This form has no control that could take the focus, so the keys are sent to the form itself.
    // Space counts as one press, and Shift adds none.
    TestForm bare;
    bare->KeyPreview = true;
    int presses = 0;
    bare->OnKeyPress = [&](TObject*, char&) { ++presses; };
    bare.Show();
    UserKey(bare.get(), Qt::Key_Space);
    UserKey(bare.get(), Qt::Key_Shift);  // types no character
    EXPECT_EQ(presses, 1);
}

TEST_F(FocusAndKeys, ExceptionInAHandlerGoesToTheApplication) {
    std::vector<AnsiString> shown;
    // The handler refers to the local vector, so it is removed again before the ASSERT below,
    // which may leave the function early.
    Application->OnException = [&](TObject*, Exception* e) { shown.push_back(e->Message); };
    // The exception must not come out of UserType. It is handed to OnException with its message
    // unchanged.
    edit1->OnKeyPress = [](TObject*, char&) { throw EConvertError("'x' is not a valid integer value"); };
    UserType(edit1, "x");
    Application->OnException = nullptr;
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0], "'x' is not a valid integer value");
}

}  // namespace

#include <QPushButton>
#include <QTest>

#include "Internal.h"

namespace {

TEST(SynthesisedInput, LeftButtonReleaseEndsAPendingPress) {
    TestForm form;
    auto* button = new TButton(form.get());
    button->Parent = form.get();
    button->SetBounds(10, 10, 80, 25);
    int clicks = 0;
    button->OnClick = [&](TObject*) { ++clicks; };
    form.Show();
    auto* widget = static_cast<QPushButton*>(button->Widget());
    // The press is sent through Qt directly because the test needs a button that is held down with
    // no release following.
    QTest::mousePress(widget, Qt::LeftButton);
    ASSERT_TRUE(widget->isDown());
    // ReleaseLeftButton is given no target, so the pointer is placed over the pressed button
    // first.
    QCursor::setPos(widget->mapToGlobal(widget->rect().center()));
    vclqt::ReleaseLeftButton();
    EXPECT_FALSE(widget->isDown());
    vclqt::ReleaseLeftButton();  // nothing pressed: nothing happens
    // Either no click or one is accepted. What counts is that the press has ended and that the
    // second call does not add another click.
    EXPECT_LE(clicks, 1);
}

}  // namespace

namespace {

TEST(FocusInWindows, SetFocusInAnInactiveWindowMovesItsActiveControl) {
    TestForm active;
    TestForm inactive;
    auto* first = new TEdit(inactive.get());
    first->Parent = inactive.get();
    auto* second = new TEdit(inactive.get());
    second->Parent = inactive.get();
    auto* button = new TButton(inactive.get());
    button->Parent = inactive.get();
    EventLog log;
    second->OnEnter = log.Notify("second.OnEnter");
    // The order of the two calls makes this window the inactive one: it is shown first, and the
    // other form is then shown after it.
    inactive.Show();
    active.Show();
    EXPECT_EQ(inactive->ActiveControl(), first);
    second->SetFocus();
    // The window remembers the new active control and raises OnEnter although it is not the active
    // window. Focused() below is likewise true for the button there.
    EXPECT_EQ(inactive->ActiveControl(), second);
    button->SetFocus();
    EXPECT_TRUE(button->Focused());
    EXPECT_EQ(log.Joined(), "second.OnEnter");
    // This form is not shown at all, unlike the inactive one above, and SetFocus then raises an
    // exception.
    TestForm hidden;
    auto* unseen = new TEdit(hidden.get());
    unseen->Parent = hidden.get();
    EXPECT_THROW(unseen->SetFocus(), Exception) << "a control of a hidden form cannot take the focus";
}

}  // namespace
