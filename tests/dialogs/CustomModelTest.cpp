// The custom band dialog: its texts and stored band, the key filters and the tidying of the
// edits, OK's checks, what OK stores, and the dialog inside the change to the custom model.
#include "CustomModel.h"
#include "DialogFixture.h"
#include "Main.h"
#include "UserInput.h"

namespace {

// Opens the dialog through the main window and compares what it leaves behind: ini keys, the
// caption and the bytes of two files. Expectations about the open dialog have to sit in the `run`
// callback, because the form is gone once Open returns.
class CustomModelDialog : public DialogFixture {
protected:
    // Opens the dialog as the model change does; `run` acts as the user.
    void Open(std::function<void(TfrmCustomModel&)> run) {
        // Queued before the dialog is opened, since the next line returns only after the form has
        // closed. If `run` leaves no modal result, the form closes with NextDialog's default,
        // mrCancel.
        NextDialog<TfrmCustomModel>(std::move(run));
        frmMain->ShowCustomModelDialog();
    }
    // Assigns the texts directly, so no key filter sees them and OK gets exactly these strings.
    // The default middle frequency serves the tests that are only about the edges.
    static void SetBand(TfrmCustomModel& dialog, const char* lowest, const char* highest, const char* middle = "45.00") {
        dialog.edtMinFreq->Text = lowest;
        dialog.edtMaxFreq->Text = highest;
        dialog.edtMidFreq->Text = middle;
    }
    // OK writes the band to config.ini and the test frequencies to default.ini, so one comparison
    // of the joined bytes covers both.
    std::string StoredFiles() const { return FileBytes("config.ini") + FileBytes("default.ini"); }
};

class CustomModelLanguages : public CustomModelDialog, public testing::WithParamInterface<int> {};

TEST_P(CustomModelLanguages, TextsAndTheStoredBand) {
    const int language = GetParam();
    Start(language);
    SetIni("config.ini", "Custom Model", "Shake", "1");
    // The expectations run in a callback; without this flag the test would also pass if the dialog
    // never opened.
    bool shown = false;
    Open([&](TfrmCustomModel& dialog) {
        shown = true;
        const bool chinese = language != 0;
        EXPECT_EQ(dialog.lblMinFreq->GetText(), chinese ? "最低频率" : "Lowest Frequency");
        EXPECT_EQ(dialog.lblMaxFreq->GetText(), chinese ? "最高频率" : "Highest Frequency");
        EXPECT_EQ(dialog.lblMidFreq->GetText(), chinese ? "第一中频" : "Middle Frequency");
        EXPECT_EQ(dialog.cbxShake->GetText(), chinese ? "高本振" : "High Local Oscillator");
        EXPECT_EQ(dialog.btnOk->GetText(), "OK");
        EXPECT_EQ(dialog.btnExit->GetText(), "Cancel");
        // This test does not set the band, so these are the values the session starts with: edges
        // with five decimals, the middle frequency with two.
        EXPECT_EQ(dialog.edtMinFreq->GetText(), "400.00000");
        EXPECT_EQ(dialog.edtMaxFreq->GetText(), "470.00000");
        EXPECT_EQ(dialog.edtMidFreq->GetText(), "50.00");
        EXPECT_TRUE(dialog.cbxShake->GetChecked());
    });
    EXPECT_TRUE(shown);
    // The global pointer must be null again after closing.
    EXPECT_EQ(frmCustomModel, nullptr);
}

// The two error boxes, each leaving the dialog open and nothing written.
TEST_P(CustomModelLanguages, BandThatFailsItsChecks) {
    const int language = GetParam();
    Start(language);
    // Equal edges fail too, so the upper one must be strictly larger. The last pair spans
    // 470.00625 - 400.00000 = 70.00625 MHz, just over the 70 MHz that
    // SpreadOfSeventyMegahertzPasses accepts.
    const struct {
        const char* lowest;
        const char* highest;
        const char* english;
        const char* chinese;
    } failures[] = {
        {"450.00000", "450.00000", "Highest frequency must be larger than lowest frequency!", "最高频率应该大于最低频率！"},
        {"470.00000", "450.00000", "Highest frequency must be larger than lowest frequency!", "最高频率应该大于最低频率！"},
        {"400.00000", "470.00625", "Frequency Spread!", "频率扩展超出范围！"},
    };
    // Taken once before the loop, so the comparison at the end covers all three failures together.
    const std::string stored = StoredFiles();
    const AnsiString caption = frmMain->GetText();
    for (const auto& failure : failures) {
        // The answer must be waiting before the click, because the error box opens inside
        // btnOk->Click().
        script.Answer(mrOk);
        Open([&](TfrmCustomModel& dialog) {
            SetBand(dialog, failure.lowest, failure.highest);
            dialog.btnOk->Click();
            // Read while the dialog is still open: mrNone means that OK did not end it. Only after
            // the callback does the form close with the default mrCancel.
            EXPECT_EQ(dialog.GetModalResult(), mrNone) << failure.lowest << " " << failure.highest;
        });
        // An ASSERT because the next line indexes entry 1.
        ASSERT_EQ(script.Shown().size(), 2u);  // the dialog, then its error box
        const TDialogRecord& box = script.Shown()[1];
        EXPECT_EQ(box.Kind(), TDialogKind::MessageBox);
        EXPECT_EQ(box.Text(), language ? failure.chinese : failure.english);
        EXPECT_EQ(box.Type(), mtError);
        EXPECT_EQ(box.Request.Buttons, TMsgDlgButtons{mbOK});
        // Empties the record so that entry 1 is the error box again in the next round.
        script.ClearShown();
    }
    EXPECT_TRUE(StoredFiles() == stored) << "a file changed";
    EXPECT_EQ(frmMain->GetText(), caption);
}

// The parameter is the value Start stores as LANGUAGE: 0 is English, 1 Chinese. The lambda turns
// it into a readable test name.
INSTANTIATE_TEST_SUITE_P(BothLanguages, CustomModelLanguages, testing::Values(0, 1),
                         [](const testing::TestParamInfo<int>& info) { return info.param ? "Chinese" : "English"; });

TEST_F(CustomModelDialog, OkStoresTheBandItsTestFrequenciesAndTheCaption) {
    Start(0);
    Open([](TfrmCustomModel& dialog) {
        SetBand(dialog, "450.00000", "470.00000", "45.10");
        dialog.cbxShake->Checked = true;
        dialog.btnOk->Click();
        EXPECT_NE(dialog.GetModalResult(), mrNone);
    });
    EXPECT_EQ(Ini("config.ini", "Custom Model", "MinFreq"), "450.00000");
    EXPECT_EQ(Ini("config.ini", "Custom Model", "MaxFreq"), "470.00000");
    EXPECT_EQ(Ini("config.ini", "Custom Model", "MidFreq"), "45.10");
    EXPECT_EQ(Ini("config.ini", "Custom Model", "Shake"), "1");
    // Two frequencies each for the low edge, the centre and the high edge. For 450-470 MHz: 450 +
    // 0.15 and + 0.05, the centre 460 + 0.15 and + 0.05, then 470 - 0.05 and - 0.15.
    const char* expected[] = {"450.15000", "450.05000", "460.15000", "460.05000", "469.95000", "469.85000"};
    for (int q = 0; q < 6; ++q) {
        EXPECT_EQ(Ini("default.ini", "TestFreqCustom", ("Q" + std::to_string(q)).c_str()), expected[q]) << q;
    }
    // The caption shows the edges in whole megahertz, without the decimals of the stored texts.
    EXPECT_EQ(frmMain->GetText(), "ZEMRO     [UHF:450-470MHz]");
}

// The upper limit itself is allowed: 470 - 400 is exactly 70 MHz, and OK closes the dialog without
// a message.
TEST_F(CustomModelDialog, SpreadOfSeventyMegahertzPasses) {
    Start(0);
    Open([](TfrmCustomModel& dialog) {
        SetBand(dialog, "400.00000", "470.00000");
        dialog.btnOk->Click();
        EXPECT_NE(dialog.GetModalResult(), mrNone);
    });
    EXPECT_TRUE(script.Messages().empty());
    // Q2 follows the centre of the band: (400 + 470) / 2 = 435, plus 0.15.
    EXPECT_EQ(Ini("default.ini", "TestFreqCustom", "Q2"), "435.15000");
    EXPECT_EQ(frmMain->GetText(), "ZEMRO     [UHF:400-470MHz]");
}

// An empty edit gets the focus, the first of them in order; no message, nothing written.
// (Leaving an edit fills it, so the focus is elsewhere while the edits are emptied.)
TEST_F(CustomModelDialog, EmptyEditGetsTheFocus) {
    Start(0);
    const std::string stored = StoredFiles();
    Open([](TfrmCustomModel& dialog) {
        // Each row fills one more edit than the row before, so the first empty one moves from the
        // lowest to the highest to the middle frequency. The table is built inside the callback
        // because it points at the edits of the open dialog.
        const struct {
            const char* lowest;
            const char* highest;
            const char* middle;
            TEdit* focused;
        } cases[] = {
            {"", "", "", dialog.edtMinFreq},
            {"450.00000", "", "", dialog.edtMaxFreq},
            {"450.00000", "470.00000", "", dialog.edtMidFreq},
        };
        Activate(&dialog);
        for (const auto& empty : cases) {
            // It also gives the focus check its meaning: starting from the check box, only the
            // click can have moved the focus to the edit.
            dialog.cbxShake->SetFocus();  // leaving an edit would fill it
            // The middle text is passed explicitly, as SetBand would otherwise put 45.00 into it.
            SetBand(dialog, empty.lowest, empty.highest, empty.middle);
            dialog.btnOk->Click();
            EXPECT_TRUE(empty.focused->Focused()) << empty.focused->GetName().str();
            EXPECT_EQ(dialog.GetModalResult(), mrNone);
        }
    });
    EXPECT_TRUE(script.Messages().empty());
    EXPECT_TRUE(StoredFiles() == stored) << "a file changed";
}

TEST_F(CustomModelDialog, CancelWritesNothing) {
    Start(0);
    const std::string stored = StoredFiles();
    const AnsiString caption = frmMain->GetText();
    Open([](TfrmCustomModel& dialog) {
        // A band that OK would accept and that differs from the stored one, so unchanged files can
        // only be due to Cancel.
        SetBand(dialog, "450.00000", "470.00000");
        dialog.btnExit->Click();
        // Checked inside the callback, because a form left unanswered closes with mrCancel as
        // well.
        EXPECT_EQ(dialog.GetModalResult(), mrCancel);
    });
    EXPECT_TRUE(StoredFiles() == stored) << "a file changed";
    EXPECT_EQ(frmMain->GetText(), caption);
}

// An input and the text expected from it. The key filter tests type `keys` one by one, while
// LeavingABandEdge assigns it as the whole text of the edit.
struct Typing {
    const char* keys;
    const char* text;
};

// Digits and backspace; the point only after three digits.
TEST_F(CustomModelDialog, KeyFilterOfTheBandEdges) {
    Start(0);
    // The point is taken only as the fourth character: ".450" and "45.0" lose it for coming too
    // early, "4505." for coming after four digits. Letters, the minus sign and the comma are
    // dropped, so "45a-0," ends as "450".
    const Typing typings[] = {{"450.", "450."}, {".450", "450"}, {"4.50", "450"}, {"45.0", "450"},
                              {"4505.", "4505"}, {"45a-0,", "450"}, {"450.1", "450.1"}};
    Open([&](TfrmCustomModel& dialog) {
        for (TEdit* edge : {dialog.edtMinFreq, dialog.edtMaxFreq}) {
            edge->SetFocus();
            for (const Typing& typing : typings) {
                // Cleared for each input, because what the filter accepts depends on the
                // characters already there. The focus stays in the edit, so its exit handler does
                // not fill it.
                edge->Text = "";
                UserType(edge, typing.keys);
                EXPECT_EQ(edge->GetText(), typing.text) << edge->GetName().str() << " " << typing.keys;
            }
        }
    });
}

// After two characters whatever is typed becomes the point, which is refused elsewhere.
TEST_F(CustomModelDialog, KeyFilterOfTheIntermediateFrequency) {
    Start(0);
    // "5050" runs 5, 50, then the third key 5 turns into the point, and the last 0 gives "50.0".
    // In "5.05" the early point is refused, so 5 and 0 make "50" and the final 5 becomes the
    // point.
    const Typing typings[] = {{"5050", "50.0"}, {"5.05", "50."}, {".12", "12"}, {"2174", "21.4"}};
    Open([&](TfrmCustomModel& dialog) {
        dialog.edtMidFreq->SetFocus();
        for (const Typing& typing : typings) {
            dialog.edtMidFreq->Text = "";
            UserType(dialog.edtMidFreq, typing.keys);
            EXPECT_EQ(dialog.edtMidFreq->GetText(), typing.text) << typing.keys;
        }
    });
}

// Leaving a band edge tidies it into a frequency text.
TEST_F(CustomModelDialog, LeavingABandEdge) {
    Start(0);
    // Short texts are filled with zeros on the right, so "45" ends as 450 MHz and not as 45. An
    // empty edit gets 100.00000, whereas a lone "0" is emptied.
    const Typing leavings[] = {{"", "100.00000"}, {"0", ""}, {"450", "450.00000"}, {"460.0125", "460.01250"},
                               {"450.00", "450.00000"}, {"45", "450.00000"}};
    Open([&](TfrmCustomModel& dialog) {
        for (TEdit* edge : {dialog.edtMinFreq, dialog.edtMaxFreq}) {
            for (const Typing& leaving : leavings) {
                edge->Text = leaving.keys;
                // Both edges go through this one handler, which works on the edit passed as
                // sender.
                dialog.edtMinFreqExit(edge);
                EXPECT_EQ(edge->GetText(), leaving.text) << edge->GetName().str() << " '" << leaving.keys << "'";
            }
        }
        dialog.edtMidFreq->Text = "";
        // The middle frequency has a rule of its own: empty becomes 50.00, but a text such as
        // "21.4" stays as it is and is not filled up to two decimals.
        dialog.edtMidFreqExit(dialog.edtMidFreq);
        EXPECT_EQ(dialog.edtMidFreq->GetText(), "50.00");
        dialog.edtMidFreq->Text = "21.4";
        dialog.edtMidFreqExit(dialog.edtMidFreq);
        EXPECT_EQ(dialog.edtMidFreq->GetText(), "21.4");
    });
}

// Enter moves from edit to edit, which tidies the edit left; Esc does not close the dialog.
TEST_F(CustomModelDialog, EnterMovesOnAndEscapeDoesNotClose) {
    Start(0);
    Open([](TfrmCustomModel& dialog) {
        dialog.edtMinFreq->SetFocus();
        // Emptied after it got the focus, so that the three digits typed next start from an empty
        // text.
        dialog.edtMinFreq->Text = "";
        UserType(dialog.edtMinFreq, "450");
        UserPressEnter(dialog.edtMinFreq);
        Settle();
        EXPECT_TRUE(dialog.edtMaxFreq->Focused());
        // Only "450" was typed; the decimals come from the exit handler, which ran because Enter
        // moved the focus.
        EXPECT_EQ(dialog.edtMinFreq->GetText(), "450.00000");
        UserPressEnter(dialog.edtMaxFreq);
        Settle();
        EXPECT_TRUE(dialog.edtMidFreq->Focused());
        UserPressEscape(dialog.edtMidFreq);
        Settle();
        EXPECT_EQ(dialog.GetModalResult(), mrNone);
        EXPECT_TRUE(dialog.GetVisible());
    });
}

// Choosing the custom model in the main window: the dialog's band gives the test channels and
// the band limits of the model in force.
TEST_F(CustomModelDialog, ChoosingTheCustomModel) {
    Start(0);
    script.Answer(mrYes);  // "All data will be cleared?"
    // The second window of the model change: the dialog follows once the question has been
    // answered with yes.
    NextDialog<TfrmCustomModel>([](TfrmCustomModel& dialog) {
        SetBand(dialog, "450.00000", "470.00000");
        dialog.btnOk->Click();
    });
    // Entry 6 of the model list is the custom model.
    UserChoose(frmMain->CbModelType, 6);
    EXPECT_EQ(Ini("CurrentSet.ini", "default", "modelinfo"), "6");
    // The six test frequencies fill three channels as receive and send pairs: 450.15 and 450.05,
    // 460.15 and 460.05, 469.95 and 469.85. Nothing is left for the fourth, so RecvFreq4 is empty.
    EXPECT_EQ(Ini("CurrentSet.ini", "default", "RecvFreq1"), "450.15000");
    EXPECT_EQ(Ini("CurrentSet.ini", "default", "SendFreq1"), "450.05000");
    EXPECT_EQ(Ini("CurrentSet.ini", "default", "RecvFreq2"), "460.15000");
    EXPECT_EQ(Ini("CurrentSet.ini", "default", "SendFreq3"), "469.85000");
    EXPECT_EQ(Ini("CurrentSet.ini", "default", "RecvFreq4"), "");
    EXPECT_EQ(frmMain->BandMin, 450);
    EXPECT_EQ(frmMain->BandMax, 470);
    // The default channel gets the lower band edge itself, without the 0.15 MHz added for the
    // first test channel.
    EXPECT_EQ(Ini("CurrentSet.ini", "DefaChannel", "RcvFreq"), "450.00000");
    EXPECT_EQ(frmMain->GetText(), "ZEMRO     [UHF:450-470MHz]");
    EXPECT_EQ(frmMain->Memory.ModelIndex, 6);
}

// Cancel: the custom model with the band it had, and the caption the reset gave.
TEST_F(CustomModelDialog, ChoosingTheCustomModelAndCancelling) {
    Start(0);
    const AnsiString caption = frmMain->GetText();
    script.Answer(mrYes);
    NextDialog<TfrmCustomModel>([](TfrmCustomModel& dialog) { dialog.btnExit->Click(); });
    UserChoose(frmMain->CbModelType, 6);
    // Cancel ends only the band dialog. The model change was already confirmed by the question and
    // stays in force.
    EXPECT_EQ(Ini("CurrentSet.ini", "default", "modelinfo"), "6");
    EXPECT_EQ(frmMain->BandMin, 400);
    EXPECT_EQ(frmMain->BandMax, 470);
    EXPECT_EQ(frmMain->GetText(), caption);
}

}  // namespace
