// The test frequency table: loading and saving the 16 test channels, the edit family of every
// channel, the rules on leaving an edit, the key filter and the keys of the window.
#include <gtest/gtest.h>

#include <QTest>

#include <fstream>
#include <functional>
#include <sstream>

#include "Main.h"
#include "Modul.h"
#include "RowNames.h"
#include "TestModeKit.h"
#include "test/TestSet.h"
#include "test/Writetest.h"

namespace {

using qxtest::PrintTo;

// Channel numbers in the settings are one-based, so "RecvFreq" and 3 give "RecvFreq3", while the
// table's edit arrays hold that channel at index 2.
std::string Key(const char* prefix, int channel) { return prefix + std::to_string(channel); }

// Each test gets its own session. The order is the same throughout: settings and scripted answers
// first, then Show, then the checks on what was saved or warned.
class TestFrequencyTable : public testing::Test {
protected:
    void SetUp() override { session.Start(); }

    void SetChannel(int channel, const char* receive, const char* transmit) {
        session.SetIni("CurrentSet.ini", "default", Key("RecvFreq", channel).c_str(), receive);
        session.SetIni("CurrentSet.ini", "default", Key("SendFreq", channel).c_str(), transmit);
    }
    AnsiString Saved(const char* prefix, int channel) const {
        return session.Ini("CurrentSet.ini", "default", Key(prefix, channel).c_str());
    }
    // Opens the table and runs body on it; the result it closed with.
    TModalResult Show(const std::function<void(TfrmTestSet&)>& body, TModalResult close = mrCancel) {
        // Stays mrNone if the callback is never run, so a table that does not open cannot pass for
        // one that was cancelled.
        TModalResult result = mrNone;
        // The script must be in place before the dialog opens, because ShowTestSetDialog is modal
        // and the body can only run from inside it.
        session.script.RunModal(
            [&](TCustomForm& form) {
                // The cast is unchecked: the next modal form has to be the frequency table. Where
                // that is the question itself, MenuOpensItAtAnyLevel uses dynamic_cast instead.
                body(static_cast<TfrmTestSet&>(form));
                // Read inside the callback straight after body, so it holds what body's own clicks
                // set and not the close value handed to the script.
                result = form.ModalResult;
            },
            close);
        frmMain->ShowTestSetDialog();
        return result;
    }
    // The user's edit: the edit entered, its text changed, then the focus moved on.
    static void Type(TfrmTestSet& table, TEdit* edit, const char* text) {
        // Focus has to come before the text. The edit is then entered with its old content, and
        // moving on to BitBtn2 leaves it with a changed one, which is what brings on the tidying
        // and the range check.
        edit->SetFocus();
        edit->Text = text;
        table.BitBtn2->SetFocus();
    }
    // Returns the raw file, so a comparison also catches reordered or added keys that reading
    // single settings would miss.
    std::string FileText(const std::string& name) const {
        std::ifstream in((session.Dir() / "Resource" / name).string());
        std::stringstream text;
        text << in.rdbuf();
        return text.str();
    }

    TSession session;
};

TEST_F(TestFrequencyTable, LoadsEveryChannelAndEnablesTransmitWhereThereIsReceive) {
    for (int p = 1; p <= 16; ++p) {
        // Channels 5 and 12 get no receive frequency but do get a transmit one. For 5, "465.12500"
        // is stored, yet the table must show an empty, disabled transmit edit.
        const std::string receive = p == 5 || p == 12 ? "" : std::to_string(450 + p) + ".00000";
        SetChannel(p, receive.c_str(), (std::to_string(460 + p) + ".12500").c_str());
    }
    Show([&](TfrmTestSet& t) {
        EXPECT_EQ(t.Caption(), "Test Frequency");
        EXPECT_EQ(t.BitBtn1->Caption(), "OK");
        EXPECT_EQ(t.BitBtn2->Caption(), "Close");
        EXPECT_EQ(t.Label17->Caption(), "Receive");
        EXPECT_EQ(t.Label19->Caption(), "Receive");
        EXPECT_EQ(t.Label18->Caption(), "Transmit");
        EXPECT_EQ(t.Label20->Caption(), "Transmit");
        EXPECT_FALSE(t.btnWrite->Visible);
        for (int p = 1; p <= 16; ++p) {
            const bool used = p != 5 && p != 12;
            // The edits are numbered in pairs: channel 3 has Edit5 for receive and Edit6 for
            // transmit, and both sit at index 2 of their arrays.
            TEdit* receive = t.FindComponent<TEdit>("Edit" + AnsiString(2 * p - 1));
            TEdit* transmit = t.FindComponent<TEdit>("Edit" + AnsiString(2 * p));
            EXPECT_EQ(t.ReceiveEdits[p - 1], receive);
            EXPECT_EQ(t.TransmitEdits[p - 1], transmit);
            EXPECT_EQ(receive->Text(), used ? AnsiString(std::to_string(450 + p) + ".00000") : AnsiString()) << p;
            EXPECT_EQ(transmit->Text(), used ? AnsiString(std::to_string(460 + p) + ".12500") : AnsiString()) << p;
            EXPECT_EQ(transmit->Enabled, used) << p;
            // Nine characters is the length of a full entry such as "450.00000": three digits, the
            // point and five decimals.
            EXPECT_EQ(receive->MaxLength, 9);
        }
    });
}

class EditFamily : public TestFrequencyTable, public testing::WithParamInterface<int> {};

// Runs once per channel, to catch a handler that is wired to another channel's edits.
TEST_P(EditFamily, EachChannelWorksOnItsOwnTwoEdits) {
    const int p = GetParam();
    // All sixteen are emptied first, so that any text or enabled transmit edit found on another
    // channel must have come from this channel's typing.
    for (int n = 1; n <= 16; ++n) SetChannel(n, "", "");
    Show(
        [&](TfrmTestSet& t) {
            TEdit* receive = t.ReceiveEdits[p - 1];
            TEdit* transmit = t.TransmitEdits[p - 1];
            EXPECT_FALSE(transmit->Enabled);
            session.script.Answer(mrOk);  // 46 itself is out of range
            Type(t, receive, "46");
            EXPECT_EQ(receive->Text(), "460.00000");
            EXPECT_TRUE(transmit->Enabled);
            // Needs the receive edit filled first, since the transmit edit is disabled until then.
            // 465.5 lies in the band, so the single queued answer is enough.
            Type(t, transmit, "465.5");
            EXPECT_EQ(transmit->Text(), "465.50000");
            for (int other = 1; other <= 16; ++other) {
                if (other == p) continue;
                EXPECT_EQ(t.ReceiveEdits[other - 1]->Text(), "") << other;
                EXPECT_FALSE(t.TransmitEdits[other - 1]->Enabled) << other;
            }
            // The click is what closes the table here, which is why mrNone is passed to Show in
            // place of the usual cancel.
            t.BitBtn1->Click();
        },
        mrNone);
    EXPECT_EQ(Saved("RecvFreq", p), "460.00000");
    EXPECT_EQ(Saved("SendFreq", p), "465.50000");
}

INSTANTIATE_TEST_SUITE_P(Channels, EditFamily, testing::Range(1, 17), qxtest::NumberName{"Channel"});

struct ExitCase {
    const char* name;
    // The same text goes into the receive and the transmit edit of channel 1.
    const char* typed;
    // Text after leaving the edit, the same for both edits. A value between raster points is moved
    // onto one: 999.996 is shown as 999.99500.
    const char* shown;
    // A warning does not block the entry: 400 is warned about and still becomes "400.00000".
    bool warned;
};

// The model in force covers 450 to 470 MHz. The range is checked before the text is
// tidied, so a short entry such as 46 is warned about as it stands.
const ExitCase kExits[] = {
    {"WholeMegahertz", "46", "460.00000", true},   {"SixPointTwoFive", "460.0125", "460.01250", false},
    {"ThreeDigits", "455", "455.00000", false},     {"BelowTheBand", "400", "400.00000", true},
    {"AboveTheBand", "999.996", "999.99500", true}, {"OnTheRaster", "465.005", "465.00500", false},
};

class LeavingAnEdit : public TestFrequencyTable, public testing::WithParamInterface<ExitCase> {};

TEST_P(LeavingAnEdit, NormalisesFillsAndWarnsOutsideTheBand) {
    const ExitCase& c = GetParam();
    if (c.warned) session.script.Answer(mrOk).Answer(mrOk);  // receive, then transmit
    Show([&](TfrmTestSet& t) {
        Type(t, t.ReceiveEdits[0], c.typed);
        EXPECT_EQ(t.ReceiveEdits[0]->Text(), c.shown);
        // Comes second because the transmit edit is enabled only once receive holds a frequency.
        Type(t, t.TransmitEdits[0], c.typed);
        EXPECT_EQ(t.TransmitEdits[0]->Text(), c.shown);
    });
    const std::vector<std::string> warnings = session.TakeMessages();
    const std::vector<std::string> none;
    // One message per edit. Comparing whole lists also fails a row that warns once too often or
    // only for one of the two.
    const std::vector<std::string> both = {"Out of range!", "Out of range!"};
    EXPECT_EQ(warnings, c.warned ? both : none);
}

INSTANTIATE_TEST_SUITE_P(Texts, LeavingAnEdit, testing::ValuesIn(kExits),
                         qxtest::RowName{});

TEST_F(TestFrequencyTable, LeavingWithoutAChangeGivesNoWarning) {
    // Both values lie outside the 450 to 470 MHz band on purpose. Only an edit whose text has
    // changed is checked, so passing through them must neither warn nor rewrite them.
    SetChannel(3, "400.00000", "480.00000");
    Show([&](TfrmTestSet& t) {
        t.ReceiveEdits[2]->SetFocus();
        t.TransmitEdits[2]->SetFocus();
        t.BitBtn2->SetFocus();
        EXPECT_EQ(t.ReceiveEdits[2]->Text(), "400.00000");
        EXPECT_EQ(t.TransmitEdits[2]->Text(), "480.00000");
    });
    EXPECT_TRUE(session.TakeMessages().empty());
}

TEST_F(TestFrequencyTable, ChineseWarningAndCaptions) {
    // Set before the table opens, since the captions are checked as soon as the form is up. Typing
    // 500 is above the band and uses the one queued answer.
    frmMain->Language = 1;
    session.script.Answer(mrOk);
    Show([&](TfrmTestSet& t) {
        EXPECT_EQ(t.Caption(), "测试频率");
        EXPECT_EQ(t.BitBtn1->Caption(), "确认");
        EXPECT_EQ(t.BitBtn2->Caption(), "退出");
        EXPECT_EQ(t.Label17->Caption(), "接收");
        EXPECT_EQ(t.Label20->Caption(), "发射");
        Type(t, t.ReceiveEdits[0], "500");
    });
    EXPECT_EQ(session.TakeMessages(), std::vector<std::string>{"超出范围！"});
}

// OK writes the emptied receive setting but leaves the stored transmit alone: the edit shows ""
// while SendFreq2 keeps 456.00000. On the next load the missing receive frequency hides it, as
// with channels 5 and 12 above.
TEST_F(TestFrequencyTable, ClearingReceiveClearsTransmitAndOkKeepsItsOldValue) {
    SetChannel(2, "455.00000", "456.00000");
    Show(
        [&](TfrmTestSet& t) {
            Type(t, t.ReceiveEdits[1], "");
            EXPECT_EQ(t.TransmitEdits[1]->Text(), "");
            EXPECT_FALSE(t.TransmitEdits[1]->Enabled);
            t.BitBtn1->Click();
        },
        mrNone);
    EXPECT_EQ(Saved("RecvFreq", 2), "");
    EXPECT_EQ(Saved("SendFreq", 2), "456.00000");
}

TEST_F(TestFrequencyTable, CancelLeavesTheSettingsUntouched) {
    const std::string before = FileText("CurrentSet.ini");
    const TModalResult result = Show([&](TfrmTestSet& t) {
        // First and last channel, both with values in the band, so no warning appears that would
        // need a scripted answer.
        Type(t, t.ReceiveEdits[0], "461");
        Type(t, t.ReceiveEdits[15], "462");
        t.BitBtn2->Click();
    });
    EXPECT_EQ(result, mrCancel);
    EXPECT_EQ(FileText("CurrentSet.ini"), before);
}

TEST_F(TestFrequencyTable, KeyFilterTakesDigitsAndOnePointAfterThree) {
    Show([&](TfrmTestSet& t) {
        // The separator is asked from the program, so the cases follow whatever decimal character
        // is in force.
        const char separator = frmMain->Library.GetDecimal();
        TEdit* edit = t.ReceiveEdits[0];
        // A result of 0 means the key is swallowed. The separator is taken only after exactly
        // three digits, so "46" and "4600" refuse it, and when taken it becomes a point whatever
        // character was pressed.
        struct {
            const char* text;
            char key;
            char result;
        } cases[] = {{"460", separator, '.'}, {"4600", separator, 0}, {"46", separator, 0}, {"460", '7', '7'},
                     {"460", '\b', '\b'},    {"460", 'a', 0},         {"460", 'W', 0},    {"460", '-', 0}};
        for (const auto& c : cases) {
            edit->Text = c.text;
            // A wrong character is planted before every key press. Finding the separator there
            // afterwards shows that the handler sets it again each time, also for keys it refuses.
            frmMain->DecimalChar = '#';
            char key = c.key;
            t.Edit1KeyPress(edit, key);
            EXPECT_EQ(key, c.result) << c.text << " " << c.key;
            EXPECT_EQ(frmMain->DecimalChar, separator);
        }
        edit->Text = "";
        edit->SetFocus();
        // The same rules through real key events: the separator arrives as a point and the closing
        // W never reaches the text.
        UserType(edit, std::string("460") + separator + "0125W");
        EXPECT_EQ(edit->Text(), "460.0125");
    });
}

TEST_F(TestFrequencyTable, EnterMovesToTheNextEnabledEdit) {
    SetChannel(1, "455.00000", "455.00000");
    // An empty channel 2 leaves its transmit edit disabled, so the Enter chain runs from channel 1
    // receive to its transmit, to channel 2 receive, then straight to channel 3 receive.
    SetChannel(2, "", "");
    Show([&](TfrmTestSet& t) {
        t.ReceiveEdits[0]->SetFocus();
        UserKey(t.ReceiveEdits[0], Qt::Key_Return);
        EXPECT_EQ(t.ActiveControl(), t.TransmitEdits[0]);
        UserKey(t.TransmitEdits[0], Qt::Key_Return);
        EXPECT_EQ(t.ActiveControl(), t.ReceiveEdits[1]);
        UserKey(t.ReceiveEdits[1], Qt::Key_Return);  // the disabled transmit edit is skipped
        EXPECT_EQ(t.ActiveControl(), t.ReceiveEdits[2]);
    });
}

TEST_F(TestFrequencyTable, WKeyDoesNothingAtLevelZero) {
    // The data counts as read, so the access level is the only thing left that can hold the key
    // back.
    frmMain->DataRead = 1;
    Show([&](TfrmTestSet& t) {
        t.ReceiveEdits[0]->SetFocus();
        UserKey(t.ReceiveEdits[0], Qt::Key_W);
        // The handler is also called directly, because its button is hidden and cannot be clicked
        // by a user.
        t.btnWriteClick(&t);
    });
    EXPECT_TRUE(session.TakeMessages().empty());  // the strict script saw no other dialog
}

TEST_F(TestFrequencyTable, WKeyWithoutReadAsksForTheRead) {
    // The level alone is set and DataRead is left as it was, so the key passes the level check and
    // stops at the demand for a read.
    frmMain->AccessLevel = 1;
    session.script.Answer(mrOk);
    Show([&](TfrmTestSet& t) {
        const AnsiString text = t.ReceiveEdits[0]->Text;
        t.ReceiveEdits[0]->SetFocus();
        UserKey(t.ReceiveEdits[0], Qt::Key_W);
        // The W must act as a command only and not turn up in the edit that has the focus.
        EXPECT_EQ(t.ReceiveEdits[0]->Text(), text);
    });
    EXPECT_EQ(session.TakeMessages(), std::vector<std::string>{"Please read data from Radio first!"});
}

TEST_F(TestFrequencyTable, WKeyOpensTheTuningValuesList) {
    session.Unlock(2);
    AnsiString listCaption;
    Show([&](TfrmTestSet& t) {
        // Queued from inside the table's own callback and before the key press: the list opens
        // modally during UserKey and must find its script waiting.
        session.script.RunModal([&](TCustomForm& list) { listCaption = list.Caption; }, mrCancel);
        t.ReceiveEdits[0]->SetFocus();
        UserKey(t.ReceiveEdits[0], Qt::Key_W);
    });
    EXPECT_EQ(listCaption, "Write Whole Test Data");
    // Both form pointers must be back to null once the dialogs have closed; a pointer left set
    // would outlive its form.
    EXPECT_EQ(frmWriteTest, nullptr);
    EXPECT_EQ(frmTestSet, nullptr);
}

TEST_F(TestFrequencyTable, MenuOpensItAtAnyLevel) {
    bool shown = false;
    session.script.RunModal([&](TCustomForm& form) { shown = dynamic_cast<TfrmTestSet*>(&form) != nullptr; }, mrCancel);
    // Goes through the menu's handler and not ShowTestSetDialog, with the access level left as the
    // session started it.
    DataModule1->DTMF1Click(DataModule1);
    EXPECT_TRUE(shown);
}

}  // namespace
