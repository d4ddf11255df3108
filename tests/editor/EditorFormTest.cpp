// The editor as it opens: the form, its texts in both languages, its lists, the state of
// its controls on an empty and on a used row; Enter, Esc and the Close button.
#include <string>
#include <vector>

#include <ostream>

#include "EditorSession.h"
#include "Main.h"
#include "RowNames.h"
#include "vcl/core/IniFiles.h"

namespace {

using qxtest::PrintTo;

// Adds nothing to EditorTest. gtest builds a new fixture for each test, so a test that needs the
// program calls Start itself.
class EditorForm : public EditorTest {};

// Checks the nine cells of a row for the marking it has while the editor stands on it: white on
// blue. It must run inside the steps given to Open, because closing the editor paints the row
// back. The streamed row and column name the failing cell.
void ExpectBlue(int row) {
    for (int column = 0; column < 9; ++column) {
        EXPECT_EQ(frmMain->RowCells(row)[column]->Color, clBlue) << row << "," << column;
        EXPECT_EQ(frmMain->RowCells(row)[column]->Font->Color, clWhite) << row << "," << column;
    }
}

// Copies the list into plain strings, so that two lists compare in one check, order included.
std::vector<std::string> Entries(TComboBox* box) {
    std::vector<std::string> texts;
    for (int i = 0; i < box->Items->Count; ++i) texts.push_back(box->Items->Get(i).str());
    return texts;
}

TEST_F(EditorForm, LoadsAsADialogWithItsBoxes) {
    Start();
    Open(0, [](TfrmChannel& editor) {
        EXPECT_EQ(editor.ClientWidth, 379);
        EXPECT_EQ(editor.ClientHeight, 237);
        EXPECT_TRUE(editor.KeyPreview);
        EXPECT_TRUE(editor.BorderIcons().Empty());
        EXPECT_EQ(editor.Position, poMainFormCenter);
        EXPECT_EQ(editor.Font->Height, -13);
        EXPECT_EQ(editor.CmbEncode->Tag, 1);
        EXPECT_EQ(editor.CmbDecode->Tag, 0);
        for (TComboBox* box : {editor.CmbDecode, editor.CmbEncode}) {
            // Five characters are enough for a code such as D023N.
            EXPECT_EQ(box->MaxLength, 5);
            EXPECT_EQ(box->CharCase, ecUpperCase);
            EXPECT_EQ(box->Style, csDropDown);
        }
        // Nine characters hold a full frequency text: three digits, the point and five decimals,
        // as in 460.00000.
        EXPECT_EQ(editor.Edit1->MaxLength, 9);
        EXPECT_EQ(editor.Edit2->MaxLength, 9);
        EXPECT_EQ(editor.cbxChannelNo->Style, csDropDownList);
        // BitBtn1 is hidden but keeps Cancel and an mrCancel result. EscPaintsTheRowBackAndCloses
        // checks that Esc ends the dialog with that result and leaves the row's texts alone.
        EXPECT_FALSE(editor.BitBtn1->Visible);
        EXPECT_TRUE(editor.BitBtn1->Cancel);
        EXPECT_EQ(editor.BitBtn1->ModalResult, mrCancel);
        EXPECT_EQ(editor.Edit1->Parent, editor.Panel1);
        EXPECT_EQ(editor.ckbHLpower->Parent, editor.Panel1);
        EXPECT_EQ(editor.cbxChannelNo->Parent, &editor);
    });
}

struct CaptionRow {
    const char* name;
    // Start writes this as LANGUAGE into config.ini before the program runs: 0 gives the English
    // texts, 1 the Chinese ones.
    int language;
    std::vector<std::string> captions;  // form, Label1..4, CheckBox1..4, lblChannel, Close, Clear, the four boxes
    // The first entry of the code lists is translated like a caption, so it is expected per
    // language.
    const char* firstCode;
};

class EditorCaptions : public EditorTest, public testing::WithParamInterface<CaptionRow> {};

TEST_P(EditorCaptions, FollowTheInterfaceLanguage) {
    const CaptionRow& row = GetParam();
    Start(row.language);
    Open(3, [&](TfrmChannel& editor) {
        // Compared as a whole with the expected row, so a caption added here needs its text at the
        // same position in both CaptionRow values.
        const std::vector<std::string> captions = {
            editor.Caption().str(),           editor.Label1->Caption().str(),     editor.Label2->Caption().str(),
            editor.Label3->Caption().str(),   editor.Label4->Caption().str(),     editor.CheckBox1->Caption().str(),
            editor.CheckBox2->Caption().str(), editor.CheckBox3->Caption().str(), editor.CheckBox4->Caption().str(),
            editor.lblChannel->Caption().str(), editor.BitBtn2->Caption().str(),  editor.cbxSetAllDef->Caption().str(),
            editor.cbxOpenChnl->Caption().str(), editor.cbxOpenTX->Caption().str(), editor.cboxWN->Caption().str(),
            editor.ckbHLpower->Caption().str()};
        EXPECT_EQ(captions, row.captions);
        // ASSERT leaves the steps on failure, so Get(0) is not asked of an empty list.
        ASSERT_GT(editor.CmbDecode->Items->Count, 100);
        EXPECT_EQ(editor.CmbDecode->Items->Get(0), row.firstCode);
        EXPECT_EQ(Entries(editor.CmbEncode), Entries(editor.CmbDecode));
        std::vector<std::string> numbers;
        for (int i = 1; i <= 16; ++i) numbers.push_back(std::to_string(i));
        EXPECT_EQ(Entries(editor.cbxChannelNo), numbers);
        // Rows count from 0 and the listed numbers from 1: row 3 selects entry 3, which reads 4.
        EXPECT_EQ(editor.cbxChannelNo->ItemIndex, 3);
    });
}

// The ampersand marks the access key and is part of the caption as it is read back, so the
// expected texts carry it.
INSTANTIATE_TEST_SUITE_P(
    Languages, EditorCaptions,
    testing::Values(CaptionRow{"English",
                               0,
                               {"Channel Edit", "Receive Frequency[MHz]", "Transmit Frequency[MHz]", "QT/DQT Decode",
                                "QT/DQT Encode", "Beat Shift", "Busy Channel Lockout", "Scan", "Save As Default",
                                "Channel NO.", "Close", "Clear Channels Data", "&Open Channel", "Open TX", "Wide",
                                "H Power"},
                               "NONE"},
                    CaptionRow{"Chinese",
                               1,
                               {"信道编辑", "接收频率[MHZ]", "发射频率[MHZ]", "QT/DQT解码", "QT/DQT编码", "差拍偏移",
                                "使用中信道锁定", "扫描", "保存当前值为默认", "信道号", "退出", "删除所有信道数据",
                                "(&O)开启信道", "开启发射", "宽", "高功率"},
                               "无"}),
    qxtest::RowName{});

// The channel number list comes from config.ini; the editor never leaves the grid's rows.
struct ChannelListRow {
    const char* name;
    int entries;  // in [ChannelsNo]
    int listed;   // in the box
    int afterDown;  // the row after the spinner's down arrow
};

class ChannelList : public EditorTest, public testing::WithParamInterface<ChannelListRow> {};

// Prepares the number list before Start, so that the program meets it in config.ini, then opens
// the editor on row 9 and steps down once. Row 9 lies inside or outside the list depending on the
// case.
TEST_P(ChannelList, KeepsTheEditorOnTheGridRows) {
    const ChannelListRow& row = GetParam();
    {
        TIniFile config(AnsiString(app.ResourcePath("config.ini").string()));
        // Writing alone would leave older keys in place: with 4 entries, a key 5 already in the
        // section would still be there. With 0 entries the section stays away altogether.
        config.EraseSection("ChannelsNo");
        // Keys count from 1 and values from 0, so key 1 holds 0 and key 10 holds 9.
        for (int i = 1; i <= row.entries; ++i) config.WriteString("ChannelsNo", AnsiString(i), AnsiString(i - 1));
    }
    Start();
    UseRow(9);
    Open(9, [&](TfrmChannel& editor) {
        EXPECT_EQ(editor.cbxChannelNo->Items->Count, row.listed);
        // Holds even with four entries, where the list has no entry for row 9: opening does not
        // move the editor to a listed row.
        EXPECT_EQ(editor.RowIndex, 9);
        EXPECT_EQ(editor.Edit1->Text, "460.00000");
        ExpectBlue(9);
        editor.UpDown1->UserClicked(btPrev);  // down: the entry after the current one, if any
        EXPECT_EQ(editor.RowIndex, row.afterDown);
        ExpectBlue(row.afterDown);
        if (row.afterDown != 9) {
            // UseRow filled row 9, so once the editor has moved on it goes back to the white of a
            // used row.
            EXPECT_EQ(Cells(9)[0]->Color, clWhite);
        }
    });
}

// With 4 entries row 9 is not listed, and the step down lands on row 0. With none there is nowhere
// to go and the editor stays on 9. With 20 the list is cut to 16, and the step goes from 9 to 10.
INSTANTIATE_TEST_SUITE_P(Entries, ChannelList,
                         testing::Values(ChannelListRow{"FewerThanRows", 4, 4, 0},
                                         ChannelListRow{"NoSection", 0, 0, 9},
                                         ChannelListRow{"MoreThanRows", 20, 16, 10}),
                         qxtest::RowName{});

TEST_F(EditorForm, EmptyRowOpensClosedWithOnlyTheReceiveEditOpen) {
    Start();
    Open(4, [this](TfrmChannel& editor) {
        EXPECT_EQ(editor.RowIndex, 4);
        EXPECT_TRUE(editor.Edit1->Enabled);
        // The element type is spelled out because the pointers belong to different classes, and a
        // bare braced list would give no common type.
        for (TControl* control : std::initializer_list<TControl*>{
                 editor.Edit2, editor.CmbDecode, editor.CmbEncode, editor.CheckBox1, editor.CheckBox2, editor.CheckBox3,
                 editor.cboxWN, editor.ckbHLpower, editor.CheckBox4, editor.cbxOpenTX}) {
            EXPECT_FALSE(control->Enabled) << control->Name().str();
        }
        EXPECT_FALSE(editor.cbxOpenChnl->Checked);
        // Stays enabled beside the receive edit, although the channel is closed.
        EXPECT_TRUE(editor.cbxOpenChnl->Enabled);
        EXPECT_FALSE(editor.cbxOpenTX->Checked);
        // An unused row is marked like a used one, but opening the editor writes no default texts
        // into it.
        for (int column = 0; column < 9; ++column) {
            EXPECT_EQ(Cells(4)[column]->Color, clBlue) << column;
            EXPECT_EQ(Cells(4)[column]->Font->Color, clWhite) << column;
            EXPECT_EQ(Cells(4)[column]->Text, "") << column;
        }
    });
}

TEST_F(EditorForm, UsedRowOpensWithItsValues) {
    Start();
    // The two frequencies differ, so swapped edits would show, and the flags are the opposite of
    // what a new channel gets, so a box left at those values fails too.
    UseRow(2, {.receive = "461.02500", .transmit = "466.00000", .decode = "88.5", .encode = "D023N",
               .busyLockout = "No", .beatShift = "Yes", .scan = "Yes", .narrowTag = 1, .highPowerTag = 0});
    const std::vector<std::string> before = RowTexts(2);
    Open(2, [this, &before](TfrmChannel& editor) {
        EXPECT_EQ(editor.Edit1->Text, "461.02500");
        EXPECT_EQ(editor.Edit2->Text, "466.00000");
        EXPECT_EQ(editor.CmbDecode->Text, "88.5");
        EXPECT_EQ(editor.CmbEncode->Text, "D023N");
        // The boxes do not follow the order of the cells: CheckBox2 shows the busy lockout from
        // cell 4, CheckBox1 the beat shift from cell 5.
        EXPECT_FALSE(editor.CheckBox2->Checked);
        EXPECT_TRUE(editor.CheckBox1->Checked);
        EXPECT_TRUE(editor.CheckBox3->Checked);
        // cboxWN is ticked for wide and ckbHLpower for high power, so narrowTag 1 and highPowerTag
        // 0 both clear their box.
        EXPECT_FALSE(editor.cboxWN->Checked);
        EXPECT_FALSE(editor.ckbHLpower->Checked);
        EXPECT_TRUE(editor.cbxOpenChnl->Checked);
        EXPECT_TRUE(editor.cbxOpenTX->Checked);
        for (TControl* control : std::initializer_list<TControl*>{editor.Edit2, editor.CmbDecode, editor.CmbEncode,
                                                                  editor.cbxOpenTX, editor.CheckBox4, editor.ckbHLpower}) {
            EXPECT_TRUE(control->Enabled) << control->Name().str();
        }
        EXPECT_EQ(RowTexts(2), before);  // opening changes nothing in the row
        // Bandwidth and power are also kept in these tags, which the comparison of texts does not
        // cover.
        EXPECT_EQ(frmMain->RowLabels[2]->Tag, 1);
        EXPECT_EQ(frmMain->RowPanels[2]->Tag, 0);
    });
}

TEST_F(EditorForm, UsedRowWithoutTransmitterHasNoEncodeCode) {
    Start();
    // Transmit and encode are emptied together; the other cells keep the TRowTexts defaults. The
    // receive frequency alone is enough for the channel to count as open.
    UseRow(6, {.transmit = "", .encode = ""});
    Open(6, [](TfrmChannel& editor) {
        EXPECT_EQ(editor.CmbEncode->Text, "");
        EXPECT_FALSE(editor.CmbEncode->Enabled);
        EXPECT_FALSE(editor.cbxOpenTX->Checked);
        EXPECT_TRUE(editor.cbxOpenChnl->Checked);
    });
}

TEST_F(EditorForm, EscPaintsTheRowBackAndCloses) {
    Start();
    UseRow(1);
    const std::vector<std::string> before = RowTexts(1);
    Open(1, [](TfrmChannel& editor) {
        PressEscape(editor.cbxChannelNo);
        // Read inside the steps, because Open closes with Cancel afterwards and would hide a key
        // that did nothing.
        EXPECT_EQ(editor.ModalResult, mrCancel);
    });
    EXPECT_EQ(RowTexts(1), before);  // Esc is not the hidden apply button
    // Runs after Open has returned, with the editor destroyed. White and black are the colours
    // UseRow gave the row.
    for (int column = 0; column < 9; ++column) {
        EXPECT_EQ(Cells(1)[column]->Color, clWhite) << column;
        EXPECT_EQ(Cells(1)[column]->Font->Color, clBlack) << column;
    }
}

TEST_F(EditorForm, CloseButtonPaintsAnEmptyRowSilver) {
    Start();
    // Row 9 was not filled, so Close leaves it silver, where a used row turns white.
    Open(9, [](TfrmChannel& editor) { editor.BitBtn2->Click(); });
    EXPECT_EQ(Cells(9)[0]->Color, clSilver);
    EXPECT_EQ(Cells(9)[0]->Font->Color, clBlack);
}

TEST_F(EditorForm, EnterMovesToTheNextControl) {
    Start();
    // Needed for the focus: on an empty row the code boxes are disabled.
    UseRow(0);
    Open(0, [](TfrmChannel& editor) {
        // PressEnter sends the key without moving the focus, so the box has to be focused first.
        Focus(editor.CmbDecode);
        PressEnter(editor.CmbDecode);
        // On failure the message names the control that has the focus instead; ActiveControl may
        // be null.
        EXPECT_TRUE(editor.CmbEncode->Focused()) << (editor.ActiveControl() ? editor.ActiveControl()->Name().str() : std::string("none"));
        // Enter moves on without closing the dialog.
        EXPECT_EQ(editor.ModalResult, mrNone);
    });
}

}  // namespace
