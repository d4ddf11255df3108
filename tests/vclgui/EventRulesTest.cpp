// The event rules of the class library's controls: what code raises and what only the user
// raises.
#include <gtest/gtest.h>

#include <QComboBox>
#include <QTest>

#include "TestSupport.h"

namespace {

// These tests separate what a control raises when code sets a property from what it raises on user
// input. Code assigns properties directly, while helpers such as UserKey, UserType and UserClick
// play the user. Handlers write into the shared log, and comparing Joined() checks the events,
// their order and their number at once. An empty string therefore means that no logged event was
// raised. The fixture shows the form before the test body runs, so the controls are added to a
// visible form.
class EventRules : public testing::Test {
protected:
    void SetUp() override { form.Show(); }
    TestForm form;
    EventLog log;
};

// Returns a combo box with three entries and no selection. The form owns it, but a caller may
// delete it earlier, as the loop over the styles does.
TComboBox* MakeCombo(TForm* form, TComboBoxStyle style) {
    auto* combo = new TComboBox(form);
    combo->Parent = form;
    combo->Style = style;
    combo->Items->Add("one");
    combo->Items->Add("two");
    combo->Items->Add("three");
    return combo;
}

TEST_F(EventRules, ComboSelectionFromCodeRaisesNothing) {
    for (TComboBoxStyle style : {csDropDown, csDropDownList}) {
        TComboBox* combo = MakeCombo(form.get(), style);
        combo->OnChange = log.Notify("OnChange");
        combo->OnSelect = log.Notify("OnSelect");
        combo->OnClick = log.Notify("OnClick");
        EXPECT_EQ(combo->ItemIndex(), -1) << "adding items selects none";
        combo->ItemIndex = 1;
        EXPECT_EQ(combo->Text(), "two");
        // Setting a text that equals an entry also selects that entry: "three" gives index 2. In
        // the other direction, index -1 empties the text.
        combo->Text = "three";
        EXPECT_EQ(combo->ItemIndex(), 2);
        combo->ItemIndex = -1;
        EXPECT_EQ(combo->Text(), "");
        combo->Items->Clear();
        combo->Items->Add("again");
        // Pending events are processed first, so a notification that arrives late would still be
        // seen by the check.
        Settle();
        EXPECT_EQ(log.Joined(), "") << "style " << style;
        delete combo;
    }
}

TEST_F(EventRules, ComboUserChoiceRaisesClickThenSelectOrChange) {
    TComboBox* combo = MakeCombo(form.get(), csDropDownList);
    // The starting entry is chosen before the handlers are set, so the log begins with the key
    // press.
    combo->ItemIndex = 0;
    combo->SetFocus();
    // The handler logs the text it sees, which shows that the new entry is already in place when
    // OnChange runs.
    combo->OnChange = [&](TObject*) { log.Add("OnChange " + combo->Text().str()); };
    combo->OnClick = log.Notify("OnClick");
    UserKey(combo, Qt::Key_Down);  // the user's choice of the next entry
    EXPECT_EQ(combo->ItemIndex(), 1);
    EXPECT_EQ(log.Joined(), "OnClick, OnChange two");

    log.Clear();
    // OnChange stays assigned, yet the log for the next key has just OnClick and OnSelect.
    combo->OnSelect = log.Notify("OnSelect");
    UserKey(combo, Qt::Key_Down);
    EXPECT_EQ(log.Joined(), "OnClick, OnSelect") << "OnSelect, when set, takes OnChange's place";
}

TEST_F(EventRules, ComboTypingRaisesChange) {
    TComboBox* combo = MakeCombo(form.get(), csDropDown);
    combo->SetFocus();
    combo->OnChange = [&](TObject*) { log.Add(combo->Text().str()); };
    UserType(combo, "t");
    UserType(combo, "w");
    // "two" and "three" both begin with the typed letter, but the log holds just what was typed:
    // the text is not completed from the list.
    EXPECT_EQ(log.Joined(), "t, tw");
}

TEST_F(EventRules, EditTextFromCodeRaisesChangeWhenItChanges) {
    auto* edit = new TEdit(form.get());
    edit->Parent = form.get();
    edit->OnChange = [&](TObject*) { log.Add("OnChange " + edit->Text().str()); };
    edit->Text = "abc";
    edit->Text = "abc";  // the same text: no change
    edit->Text = "";
    // Three assignments give two events. The second one logs an empty text, hence the space at the
    // end of the expected string.
    EXPECT_EQ(log.Joined(), "OnChange abc, OnChange ");
}

TEST_F(EventRules, EditTypingRaisesChangePerCharacter) {
    auto* edit = new TEdit(form.get());
    edit->Parent = form.get();
    edit->SetFocus();
    edit->OnChange = [&](TObject*) { log.Add(edit->Text().str()); };
    UserType(edit, "12");
    UserKey(edit, Qt::Key_Backspace);
    // The two characters raise one event each, and Backspace raises a third with the shortened
    // text.
    EXPECT_EQ(log.Joined(), "1, 12, 1");
}

// A starting state, the state then set by code, and the number of OnClick calls expected from that
// second assignment.
struct CheckedCase {
    bool initial;
    bool set;
    int clicks;
};
void PrintTo(const CheckedCase& c, std::ostream* os) { *os << (c.initial ? "checked" : "unchecked") << ", set " << (c.set ? "checked" : "unchecked"); }

// EventRules already derives from testing::Test, so the parameter comes in through
// WithParamInterface; TestWithParam would bring a second Test base.
class CheckedFromCode : public EventRules, public testing::WithParamInterface<CheckedCase> {};

TEST_P(CheckedFromCode, RaisesClickOnlyOnChange) {
    const CheckedCase c = GetParam();
    auto* box = new TCheckBox(form.get());
    box->Parent = form.get();
    // The starting state is set before the handler, so a click raised by this assignment is not
    // counted.
    box->Checked = c.initial;
    int clicks = 0;
    box->OnClick = [&](TObject*) { ++clicks; };
    box->Checked = c.set;
    EXPECT_EQ(clicks, c.clicks);
    EXPECT_EQ(box->Checked(), c.set);
}

INSTANTIATE_TEST_SUITE_P(Table, CheckedFromCode,
                         testing::Values(CheckedCase{false, true, 1}, CheckedCase{true, false, 1},
                                         CheckedCase{false, false, 0}, CheckedCase{true, true, 0}),
                         [](const testing::TestParamInfo<CheckedCase>& info) {
                             // Builds names such as UncheckedToChecked, one for each of the four
                             // combinations, so no two names collide.
                             return std::string(info.param.initial ? "Checked" : "Unchecked") + "To" +
                                    (info.param.set ? "Checked" : "Unchecked");
                         });

TEST_F(EventRules, CheckBoxUserClickTogglesAndRaisesClick) {
    auto* box = new TCheckBox(form.get());
    box->Parent = form.get();
    box->SetBounds(10, 10, 100, 20);
    box->Caption = "Scan";
    // The handler reads Checked, so the log also shows that the box has toggled before OnClick
    // runs.
    box->OnClick = [&](TObject*) { log.Add(box->Checked() ? "checked" : "unchecked"); };
    UserClickAt(box, 6, 10);  // on the check mark
    UserClickAt(box, 6, 10);
    EXPECT_EQ(log.Joined(), "checked, unchecked");
}

TEST_F(EventRules, RadioButtonCheckedFromCodeUnchecksSiblingsQuietly) {
    auto* a = new TRadioButton(form.get());
    auto* b = new TRadioButton(form.get());
    a->Parent = form.get();
    b->Parent = form.get();
    a->OnClick = log.Notify("a");
    b->OnClick = log.Notify("b");
    a->Checked = true;
    // Checking b clears a, because both have the same parent. The "a" in the log comes from a's
    // own checking one line earlier, not from being cleared here.
    b->Checked = true;
    EXPECT_FALSE(a->Checked());
    b->Checked = false;  // unchecking raises nothing
    EXPECT_EQ(log.Joined(), "a, b");
}

TEST_F(EventRules, RadioGroupItemIndexFromCodeRaisesClick) {
    auto* group = new TRadioGroup(form.get());
    group->Parent = form.get();
    group->Items->Add("x");
    group->Items->Add("y");
    group->OnClick = [&](TObject*) { log.Add(std::to_string(group->ItemIndex())); };
    // The first assignment raises a click, the repeated one does not because the index stays the
    // same. With -1 raising none, 1 and 0 are what remains in the log.
    group->ItemIndex = 1;
    group->ItemIndex = 1;
    group->ItemIndex = -1;  // no button checked: nothing to click
    group->ItemIndex = 0;
    EXPECT_EQ(log.Joined(), "1, 0");
}

TEST_F(EventRules, MenuCheckedFromCodeRaisesNothingAndRadioItemsExclude) {
    auto* menu = new TMainMenu(form.get());
    auto* a = new TMenuItem(form.get());
    auto* b = new TMenuItem(form.get());
    a->Caption = "&A";
    b->Caption = "&B";
    a->RadioItem = true;
    b->RadioItem = true;
    menu->Items->Add(a);
    menu->Items->Add(b);
    a->OnClick = log.Notify("a");
    a->Checked = true;
    // Radio items of one menu exclude each other, so checking b clears a. a has a click handler,
    // and neither its own checking nor its clearing calls it.
    b->Checked = true;
    EXPECT_FALSE(a->Checked());
    EXPECT_EQ(log.Joined(), "");
    a->Enabled = false;
    a->Click();  // a disabled item does nothing
    a->Enabled = true;
    a->Click();
    EXPECT_EQ(log.Joined(), "a");
}

TEST_F(EventRules, MenuShortCutKeyClicksTheItem) {
    auto* menu = new TMainMenu(form.get());
    auto* file = new TMenuItem(form.get());
    auto* save = new TMenuItem(form.get());
    file->Caption = "&File";
    save->Caption = "&Save";
    save->ShortCut = ShortCut('S', TShiftState{ssCtrl});
    // The item sits inside the File menu, which is not opened here; the key must find it there.
    file->Add(save);
    menu->Items->Add(file);
    form->Menu = menu;
    auto* edit = new TEdit(form.get());
    edit->Parent = form.get();
    // The edit has the focus, so the key would reach it if the menu did not take it. Its handler
    // and its empty text are both checked for that.
    edit->SetFocus();
    edit->OnKeyDown = [&](TObject*, WORD& key, TShiftState) {
        if (key != VK_CONTROL) log.Add("edit key");  // pressing Ctrl itself reaches the control
    };
    save->OnClick = log.Notify("save");
    UserKey(edit, Qt::Key_S, Qt::ControlModifier);
    EXPECT_EQ(log.Joined(), "save") << "the short cut goes to the menu, not the control";
    EXPECT_EQ(edit->Text(), "");
}

TEST_F(EventRules, ButtonClickSetsTheFormsModalResultBeforeOnClick) {
    auto* button = new TButton(form.get());
    button->Parent = form.get();
    button->ModalResult = mrOk;
    // The form's result is read inside the handler. mrOk is 1, so "click 1" shows that it was set
    // before OnClick ran.
    button->OnClick = [&](TObject*) { log.Add("click " + std::to_string(form->ModalResult())); };
    UserClick(button);
    EXPECT_EQ(log.Joined(), "click 1");
}

TEST_F(EventRules, UpDownArrowsAskThenMoveWithinTheRange) {
    auto* edit = new TEdit(form.get());
    edit->Parent = form.get();
    auto* updown = new TUpDown(form.get());
    updown->Parent = form.get();
    updown->Min = 0;
    updown->Max = 2;
    updown->Position = 1;
    // Linking the edit copies the current position into it at once, so it shows 1 before any
    // click.
    updown->Associate = edit;
    EXPECT_EQ(edit->Text(), "1");
    bool allow = true;
    // newValue is the position asked for, before it is held to the range: at 2 with a maximum of
    // 2, the question is still about 3.
    updown->OnChangingEx = [&](TObject*, bool& allowChange, short newValue, TUpDownDirection) {
        log.Add("ask " + std::to_string(newValue));
        allowChange = allow;
    };
    updown->OnClick = [&](TObject*, TUDBtnType b) { log.Add(b == btNext ? "next" : "prev"); };
    updown->UserClicked(btNext);
    updown->UserClicked(btNext);  // asked for 3, kept at the maximum
    allow = false;
    updown->UserClicked(btPrev);  // refused: nothing moves, no click
    // The position goes from 1 to 2, stays at 2 when 3 is asked for, and stays again when the step
    // to 1 is refused. The click at the maximum still raises OnClick; the refused one does not.
    EXPECT_EQ(log.Joined(), "ask 2, next, ask 3, next, ask 1");
    EXPECT_EQ(updown->Position(), 2);
    EXPECT_EQ(edit->Text(), "2");
    updown->Position = 0;  // from code: no events
    // Five is the number of entries from the three arrow clicks above; setting Position in code
    // must not add a sixth.
    EXPECT_EQ(log.entries.size(), 5u);
}

}  // namespace
