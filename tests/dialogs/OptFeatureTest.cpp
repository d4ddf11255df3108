// The optional features dialog: lists and values of the interface language, OK storing
// every value and mirroring it into the settings panel with the panel's own effects on the
// channel grid, the power and its lock, and the keys of the dialog.
#include "DialogFixture.h"
#include "Main.h"
#include "Modul.h"
#include "OptFeature.h"
#include "UserInput.h"
#include "vcl/gui/Menus.h"

namespace {

// Positions in RowCells(row), counted from 0; cell 0 is the receive frequency that UseRow fills.
constexpr int kColumnWideNarrow = 7;
constexpr int kColumnPower = 8;

// Compares three places that OK has to keep in step: the keys in CurrentSet.ini, the settings
// panel of the main window and the cells of the channel grid.
class OptFeatureDialog : public DialogFixture {
protected:
    // Opens the dialog from the menu; `run` acts as the user.
    void Open(std::function<void(TfrmOptFeature&)> run) {
        // Has to be queued first, because the menu handler returns only after the dialog has
        // closed. Without a modal result from `run` it ends as cancelled.
        NextDialog<TfrmOptFeature>(std::move(run));
        DataModule1->Optionalfeatures1Click(DataModule1->eMainMenu);
    }
    AnsiString Cell(int row, int column) const { return frmMain->RowCells(row)[column]->GetText(); }
    AnsiString Current(const char* key) const { return Ini("CurrentSet.ini", "default", key); }
};

class OptFeatureLanguages : public OptFeatureDialog, public testing::WithParamInterface<int> {};

TEST_P(OptFeatureLanguages, TextsListsAndStoredValues) {
    const int language = GetParam();
    Start(language);
    // The keys are spelled as the program stores them, "SpuelchLevel" included; a corrected
    // spelling would set a key the dialog does not read. The values are list positions and not
    // seconds or levels.
    const struct {
        const char* key;
        const char* value;
    } stored[] = {{"Timeouttimer", "4"}, {"SpuelchLevel", "5"}, {"WideNarrow", "1"}, {"Beeptone", "1"},
                  {"BatterySave", "0"},  {"TOTPre-alert", "2"}, {"TOTRekeytime", "3"}, {"TOTResetTime", "4"}};
    for (const auto& value : stored) SetIni("CurrentSet.ini", "default", value.key, value.value);
    // The power is not among the keys above. It is chosen in the main window, and the dialog's
    // power list is expected to open on the same entry 1.
    UserChoose(frmMain->cbxHpower, 1);
    bool shown = false;
    Open([&](TfrmOptFeature& dialog) {
        shown = true;
        const bool chinese = language != 0;
        EXPECT_EQ(dialog.GetText(), chinese ? "可选功能" : "Optional Feature");
        EXPECT_EQ(dialog.Label1->GetText(), chinese ? "超时定时器(秒)" : "Time Out timer[s]");
        EXPECT_EQ(dialog.lblTotPro->GetText(), chinese ? "TOT预告警(秒)" : "TOT Pre-Alert[s]");
        EXPECT_EQ(dialog.lbReky->GetText(), chinese ? "TOT再键时间(秒)" : "TOT Rekey Time[s]");
        EXPECT_EQ(dialog.lblReset->GetText(), chinese ? "TOT复位时间(秒)" : "TOT Reset Time[s]");
        EXPECT_EQ(dialog.Label5->GetText(), chinese ? "静噪电平" : "Squelch Level");
        EXPECT_EQ(dialog.Label7->GetText(), chinese ? "宽/窄" : "Wide/Narrow");
        EXPECT_EQ(dialog.CheckBox1->GetText(), chinese ? "提示音" : "Beep Tone");
        EXPECT_EQ(dialog.CheckBox2->GetText(), chinese ? "省电" : "Batt Save");
        EXPECT_EQ(dialog.lblHpower->GetText(), chinese ? "功率" : "Power");
        EXPECT_EQ(dialog.cbxHLPwr->GetText(), chinese ? "禁止切换功率" : "Dis.H/L Pwr");
        EXPECT_EQ(dialog.BitBtn1->GetText(), chinese ? "确认" : "OK");
        EXPECT_EQ(dialog.BitBtn2->GetText(), chinese ? "退出" : "Close");
        // Each list is its section of the language.
        const struct {
            TComboBox* list;
            int count;
            const char* first;
            int selected;
        } lists[] = {
            {dialog.ComboBox1, 21, chinese ? "关闭" : "Off", 4},
            {dialog.cbxtotPro, 11, chinese ? "关闭" : "Off", 2},
            {dialog.cbxRekey, 61, chinese ? "关闭" : "Off", 3},
            {dialog.cbxReset, 16, chinese ? "关闭" : "Off", 4},
            {dialog.ComboBox5, 10, "0", 5},
            {dialog.ComboBox7, 3, chinese ? "宽带" : "Wide", 1},
            {dialog.cbxHpower, 3, chinese ? "全部高功率" : "All High", 1},
        };
        for (const auto& list : lists) {
            // An ASSERT guards the access to entry 0. It leaves only the callback, so the checks
            // after Open still run.
            ASSERT_EQ(list.list->Items->Count, list.count) << list.list->GetName().str();
            EXPECT_EQ(list.list->Items->Strings[0], list.first) << list.list->GetName().str();
            EXPECT_EQ(list.list->GetItemIndex(), list.selected) << list.list->GetName().str();
        }
        EXPECT_TRUE(dialog.CheckBox1->GetChecked());
        EXPECT_FALSE(dialog.CheckBox2->GetChecked());
        // The lock as the main window has it after its power entry 1.
        EXPECT_TRUE(dialog.cbxHLPwr->GetEnabled());
        EXPECT_EQ(dialog.cbxHLPwr->GetChecked(), frmMain->cbxHLPwr->GetChecked());
    });
    EXPECT_TRUE(shown);
    EXPECT_EQ(frmOptFeature, nullptr);
}

// Narrow bandwidth on OK: every row's flag, the used rows' W/N cells in the language.
TEST_P(OptFeatureLanguages, OkStoresEveryValueAndMirrorsItIntoThePanel) {
    const int language = GetParam();
    Start(language);
    // Two rows are in use and the third stays empty, to tell used from unused rows below.
    UseRow(0);
    UseRow(1);
    // The opposite of what is expected at the end: each box is clicked once, so 0 has to become 1
    // and 1 has to become 0.
    SetIni("CurrentSet.ini", "default", "Beeptone", "0");
    SetIni("CurrentSet.ini", "default", "BatterySave", "1");
    Open([](TfrmOptFeature& dialog) {
        UserChoose(dialog.ComboBox1, 3);
        UserChoose(dialog.cbxtotPro, 5);
        UserChoose(dialog.cbxRekey, 7);
        UserChoose(dialog.cbxReset, 9);
        UserChoose(dialog.ComboBox5, 8);
        UserChoose(dialog.ComboBox7, 1);
        dialog.CheckBox1->UserClicked();
        dialog.CheckBox2->UserClicked();
        dialog.BitBtn1->Click();
        EXPECT_NE(dialog.GetModalResult(), mrNone);
    });
    // Each list stores its position: entry 3 of the time-out list is written as "3", whatever its
    // text says.
    const struct {
        const char* key;
        const char* value;
    } written[] = {{"Timeouttimer", "3"}, {"TOTPre-alert", "5"}, {"TOTRekeytime", "7"}, {"TOTResetTime", "9"},
                   {"SpuelchLevel", "8"}, {"WideNarrow", "1"},   {"Beeptone", "1"},     {"BatterySave", "0"}};
    for (const auto& value : written) EXPECT_EQ(Current(value.key), value.value) << value.key;
    EXPECT_EQ(frmMain->cbxTimeout->GetItemIndex(), 3);
    EXPECT_EQ(frmMain->cbxSqLevel->GetItemIndex(), 8);
    EXPECT_EQ(frmMain->cbxWorN->GetItemIndex(), 1);
    EXPECT_TRUE(frmMain->cbxBeepTone->GetChecked());
    EXPECT_FALSE(frmMain->cbxBatSave->GetChecked());
    const AnsiString narrow = language ? "窄" : "N";
    EXPECT_EQ(Cell(0, kColumnWideNarrow), narrow);
    EXPECT_EQ(Cell(1, kColumnWideNarrow), narrow);
    EXPECT_EQ(Cell(2, kColumnWideNarrow), "");
    // The flag is the tag of the row label, 1 for narrow. It is set on all 16 rows, while an
    // unused row such as row 2 shows no text in its cell.
    for (int row = 0; row < 16; ++row) EXPECT_EQ(frmMain->RowLabels[row]->GetTag(), 1) << row;
}

INSTANTIATE_TEST_SUITE_P(BothLanguages, OptFeatureLanguages, testing::Values(0, 1),
                         [](const testing::TestParamInfo<int>& info) { return info.param ? "Chinese" : "English"; });

// Entry 2 of the list stands for mixed bandwidth: OK stores it but leaves the flags and cells of
// the rows as they were, unlike entry 1, which makes each row narrow.
TEST_F(OptFeatureDialog, MixedBandwidthKeepsEachRowsOwn) {
    Start(0);
    UseRow(0);
    UseRow(1);
    // Tag 0 is wide and 1 narrow. RefreshWideNarrow then brings the cells in line with the tags,
    // so both rows start out different.
    frmMain->RowLabels[0]->Tag = 0;
    frmMain->RowLabels[1]->Tag = 1;
    frmMain->RefreshWideNarrow();
    Open([](TfrmOptFeature& dialog) {
        UserChoose(dialog.ComboBox7, 2);
        dialog.BitBtn1->Click();
    });
    EXPECT_EQ(Current("WideNarrow"), "2");
    EXPECT_EQ(Cell(0, kColumnWideNarrow), "W");
    EXPECT_EQ(Cell(1, kColumnWideNarrow), "N");
    EXPECT_EQ(frmMain->RowLabels[0]->GetTag(), 0);
    EXPECT_EQ(frmMain->RowLabels[1]->GetTag(), 1);
}

TEST_F(OptFeatureDialog, AllHighPowerSetsEveryUsedRow) {
    Start(0);
    UseRow(0);
    UseRow(3);
    // A row keeps its power twice, as the text of the cell and as the tag of its panel. Both are
    // set to low here, so that OK has to change both.
    frmMain->RowCells(3)[kColumnPower]->Text = "Low";
    frmMain->RowPanels[3]->Tag = 0;
    Open([](TfrmOptFeature& dialog) {
        UserChoose(dialog.cbxHpower, 0);
        dialog.BitBtn1->Click();
    });
    EXPECT_EQ(frmMain->cbxHpower->GetItemIndex(), 0);
    for (int row : {0, 3}) {
        EXPECT_EQ(Cell(row, kColumnPower), "Hi") << row;
        EXPECT_EQ(frmMain->RowPanels[row]->GetTag(), 1) << row;
    }
    // Row 1 has no channel, so its power cell stays empty.
    EXPECT_EQ(Cell(1, kColumnPower), "");
    EXPECT_TRUE(frmMain->cbxHLPwr->GetEnabled());
}

// Per-channel power locks the switching, in the dialog at once and in the main window on OK.
TEST_F(OptFeatureDialog, PerChannelPowerLocksTheSwitching) {
    Start(0);
    // A common power has to be chosen first: after start-up the lock is disabled and could not be
    // clicked.
    UserChoose(frmMain->cbxHpower, 0);
    frmMain->cbxHLPwr->UserClicked();  // unlocked
    // These two make sure the lock is off in the box and in the file, so that the "1" expected at
    // the end can only come from OK.
    ASSERT_FALSE(frmMain->cbxHLPwr->GetChecked());
    ASSERT_EQ(Current("HLPowerCtrl"), "0");
    Open([](TfrmOptFeature& dialog) {
        EXPECT_TRUE(dialog.cbxHLPwr->GetEnabled());
        EXPECT_FALSE(dialog.cbxHLPwr->GetChecked());
        UserChoose(dialog.cbxHpower, 2);
        EXPECT_TRUE(dialog.cbxHLPwr->GetChecked());
        EXPECT_FALSE(dialog.cbxHLPwr->GetEnabled());
        dialog.BitBtn1->Click();
    });
    EXPECT_TRUE(frmMain->cbxHLPwr->GetChecked());
    EXPECT_FALSE(frmMain->cbxHLPwr->GetEnabled());
    EXPECT_EQ(Current("HLPowerCtrl"), "1");
    // The lock also shows in two menu items, which must be checked and disabled together with the
    // box.
    for (TMenuItem* item : {DataModule1->N7, DataModule1->eN7}) {
        EXPECT_TRUE(item->GetChecked());
        EXPECT_FALSE(item->GetEnabled());
    }
}

// At start-up the power is per channel, so the lock is disabled; all high or all low frees it.
TEST_F(OptFeatureDialog, DisabledLockIsFreedByOneCommonPower) {
    Start(0);
    ASSERT_FALSE(frmMain->cbxHLPwr->GetEnabled());
    // Neither pass clicks OK, so the dialog closes as cancelled and the main window's lock stays
    // disabled. The second pass therefore starts from the same state as the first.
    for (int power : {0, 1}) {
        Open([power](TfrmOptFeature& dialog) {
            EXPECT_FALSE(dialog.cbxHLPwr->GetEnabled());
            // A common power only enables the box; its check mark must stay as it was.
            const bool checked = dialog.cbxHLPwr->GetChecked();
            UserChoose(dialog.cbxHpower, power);
            EXPECT_TRUE(dialog.cbxHLPwr->GetEnabled()) << power;
            EXPECT_EQ(dialog.cbxHLPwr->GetChecked(), checked) << power;
        });
    }
}

TEST_F(OptFeatureDialog, MissingPreAlertSelectsTheFirstEntryAndOkStoresIt) {
    Start(0);
    DeleteIniKey("CurrentSet.ini", "default", "TOTPre-alert");
    Open([](TfrmOptFeature& dialog) {
        EXPECT_EQ(dialog.cbxtotPro->GetItemIndex(), 0);
        dialog.BitBtn1->Click();
    });
    // The key was deleted before the dialog opened, so OK has written it anew, with the position
    // of the first entry.
    EXPECT_EQ(Current("TOTPre-alert"), "0");
}

TEST_F(OptFeatureDialog, CancelWritesNothing) {
    Start(0);
    UseRow(0);
    // Brings the "W" into the cell of the row just filled; the ASSERT below makes sure it is
    // there, as the check after Cancel compares with it.
    frmMain->RefreshWideNarrow();
    ASSERT_EQ(Cell(0, kColumnWideNarrow), "W");
    const std::string bytes = FileBytes("CurrentSet.ini");
    Open([](TfrmOptFeature& dialog) {
        UserChoose(dialog.ComboBox7, 1);
        UserChoose(dialog.ComboBox1, 2);
        UserChoose(dialog.cbxHpower, 0);
        dialog.BitBtn2->Click();
    });
    EXPECT_TRUE(FileBytes("CurrentSet.ini") == bytes) << "a file changed";
    EXPECT_EQ(Cell(0, kColumnWideNarrow), "W");
    // Entry 2, power per channel, is the choice after start-up; the 0 picked in the dialog must
    // not reach the main window.
    EXPECT_EQ(frmMain->cbxHpower->GetItemIndex(), 2);
}

// Enter only moves the focus on; Esc closes the dialog without writing anything.
TEST_F(OptFeatureDialog, EnterMovesOnAndEscapeCloses) {
    Start(0);
    const std::string bytes = FileBytes("CurrentSet.ini");
    Open([](TfrmOptFeature& dialog) {
        dialog.ComboBox1->SetFocus();
        UserPressEnter(dialog.ComboBox1);
        Settle();
        // The focus moves on to the pre-alert list, and mrNone shows that Enter did not press a
        // button on the way.
        EXPECT_TRUE(dialog.cbxtotPro->Focused());
        EXPECT_EQ(dialog.GetModalResult(), mrNone);
        UserPressEscape(dialog.cbxtotPro);
        Settle();
        // Has to be checked inside the callback: a form left without a result closes with mrCancel
        // too, so afterwards Esc could not be told from no answer.
        EXPECT_EQ(dialog.GetModalResult(), mrCancel);
    });
    EXPECT_TRUE(FileBytes("CurrentSet.ini") == bytes) << "a file changed";
}

TEST_F(OptFeatureDialog, StoredValueThatIsNoNumber) {
    Start(0);
    SetIni("CurrentSet.ini", "default", "SpuelchLevel", "high");
    // There is nothing to do in the dialog, so it is simply closed; the answer below is for the
    // error message.
    script.CloseModal(mrCancel);
    script.Answer(mrOk);
    // AsMessageLoop hands an exception that escapes the call to the application's handler, whose
    // message the script records.
    AsMessageLoop([] { frmMain->ShowOptFeatureDialog(); });
    EXPECT_EQ(script.Messages(), std::vector<AnsiString>{"'high' is not a valid integer value"});
    // Counts modal forms only, so the error message is not included.
    EXPECT_EQ(ModalFormsShown(), 1);  // the dialog opens all the same
    EXPECT_EQ(frmOptFeature, nullptr);
}

}  // namespace
