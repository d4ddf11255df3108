// The tuning values list: who may open it, what it shows, and its OK writing the two tuning
// records into the stand-in radio.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

#include "Main.h"
#include "TestModeKit.h"
#include "test/Writetest.h"
#include "vcl/core/IniFiles.h"

namespace {

// One entry of the tuningitem section in CurrentSet.ini. SetValues stores the value there as
// decimal text, so 11 becomes "11".
struct TuningValue {
    const char* key;
    int value;
};

// Distinct values, so that every byte of the records shows where it came from.
const TuningValue kValues[] = {
    {"FrequencyTune", 11},    {"HPowerLowestFreq", 22},  {"HPowerMiddleFreq", 33},  {"HPowerHighestFreq", 44},
    {"LPowerLowestFreq", 55}, {"LPowerMiddleFreq", 66},  {"LPowerHighestFreq", 77}, {"Battery", 200},
    {"SquelchTight", 40},     {"SquelchOpen", 5},        {"QTDeviationWide", 88},   {"DQTDeviationWide", 99},
    {"QTDeviationNarrow", 111}, {"DQTDeviationNarrow", 122}};

// The first three bytes are complements to 255: Battery 200 gives 55, SquelchTight 40 gives 215
// and SquelchOpen 5 gives 250. The others are stored as they are: HPowerHighestFreq 44, the wide
// deviations 88 and 99, a fixed 0 and FrequencyTune 11.
const std::vector<int> kRecord3F0 = {255 - 200, 255 - 40, 255 - 5, 44, 88, 99, 0, 11};
// Both power groups run from high to low frequency here, against the order of kValues: 33, 22 for
// high power, whose highest value sits in the other record, then 77, 66, 55 for low power. The
// narrow deviations 111 and 122 come first and a 0 fills the end.
const std::vector<int> kRecord3F8 = {111, 122, 33, 22, 77, 66, 55, 0};

// The frame is 'W', the address high byte first, the length and the data, so 0x3F0 starts with
// 'W', 3, 0xF0, 8. The length is fixed, so data must hold exactly 8 bytes.
TFrameIn WriteFrame(int address, const std::vector<int>& data) {
    TFrameIn frame = Frame("WRITE", {'W', address >> 8, address & 0xFF, 8});
    for (int byte : data) frame.hex += Frame("", {byte}).hex;
    return frame;
}

// The radio is not part of the fixture: a test that needs one creates it in its body, after SetUp
// has started the session, and it is gone before the session ends.
class TuningValuesList : public testing::Test {
protected:
    void SetUp() override { session.Start(); }

    void SetValues() {
        for (const TuningValue& v : kValues) session.SetIni("CurrentSet.ini", "tuningitem", v.key, AnsiString(v.value));
    }
    // Opens the list with the tool button's handler and runs body on it.
    void Show(const std::function<void(TfrmWriteTest&)>& body) {
        // The action has to be queued before the click, because the handler returns only after the
        // modal list has closed. The cast is unchecked and relies on the list being the next modal
        // form; mrCancel closes it when body has not.
        session.script.RunModal([&](TCustomForm& form) { body(static_cast<TfrmWriteTest&>(form)); }, mrCancel);
        frmMain->tbtnWriteTestClick(frmMain->tbtnWriteTest);
    }
    // There is no bounds check: address + 8 must lie within the image.
    static std::vector<int> Bytes(const TMemoryImage& memory, int address) {
        return std::vector<int>(memory.begin() + address, memory.begin() + address + 8);
    }
    // Erasing first matters when the new count is smaller, since names left from before would
    // still add rows.
    void SetTuningNames(const char* section, int count) {
        TIniFile config(AnsiString((session.Dir() / "Resource" / "config.ini").string()));
        config.EraseSection(section);
        for (int i = 0; i < count; ++i) config.WriteString(section, "Item " + AnsiString(i), AnsiString(i));
    }

    TSession session;
};

TEST_F(TuningValuesList, NeedsARead) {
    // Only the level is set, so the handler gets as far as the missing read and stops there with
    // its message.
    frmMain->AccessLevel = 2;
    session.script.Answer(mrOk);
    frmMain->tbtnWriteTestClick(frmMain->tbtnWriteTest);
    EXPECT_EQ(session.TakeMessages(), std::vector<std::string>{"Please read data from Radio first!"});
}

TEST_F(TuningValuesList, TKeyOpensItOnlyAboveLevelZero) {
    // A variable, because VCL key handlers take the key by reference and may change it; it is set
    // again before each later call.
    char key = 't';
    frmMain->FormKeyPress(frmMain, key);  // level 0: nothing, not even the read question
    EXPECT_TRUE(session.TakeMessages().empty());
    frmMain->AccessLevel = 1;
    session.script.Answer(mrOk);
    key = 'T';
    frmMain->FormKeyPress(frmMain, key);
    EXPECT_EQ(session.TakeMessages(), std::vector<std::string>{"Please read data from Radio first!"});
    frmMain->DataRead = 1;
    // The action runs only if a modal form is really shown, so the flag tells an opened list from
    // a key that did nothing.
    bool opened = false;
    session.script.RunModal([&](TCustomForm&) { opened = true; }, mrCancel);
    key = 'T';
    frmMain->FormKeyPress(frmMain, key);
    EXPECT_TRUE(opened);
}

TEST_F(TuningValuesList, ShowsTheValuesByTheirDisplayNames) {
    session.Unlock(2);
    SetValues();
    // Two ways to have no value, an empty entry (row 10) and a missing key (row 14); both must
    // show as a blank cell.
    session.SetIni("CurrentSet.ini", "tuningitem", "SquelchOpen", "");  // as the file holds it
    TIniFile("Resource\\CurrentSet.ini").DeleteKey("tuningitem", "DQTDeviationNarrow");
    Show([&](TfrmWriteTest& list) {
        EXPECT_EQ(list.Caption(), "Write Whole Test Data");
        EXPECT_EQ(list.btnOk->Caption(), "OK");
        EXPECT_EQ(list.btnCancel->Caption(), "Close");
        TValueListEditor* grid = list.ValueListEditor1;
        EXPECT_EQ(grid->TitleCaptions->Strings[0], "Turning Items");
        EXPECT_EQ(grid->TitleCaptions->Strings[1], "Current value");
        // 14 values and the title row. Cells takes the column first, then the row, and row 0 holds
        // the titles.
        ASSERT_EQ(grid->RowCount, 15);
        EXPECT_EQ(grid->Cells[0][1], "Frequency Tune");
        EXPECT_EQ(grid->Cells[1][1], "11");
        EXPECT_EQ(grid->Cells[0][8], "Battery Warning");
        EXPECT_EQ(grid->Cells[1][8], "200");
        EXPECT_EQ(grid->Cells[1][10], "");
        EXPECT_EQ(grid->Cells[0][14], "DQT Deviation (Narrow)");
        EXPECT_EQ(grid->Cells[1][14], "");
        EXPECT_EQ(list.GetTuningValue(14), "");
    });
}

TEST_F(TuningValuesList, ChineseNamesWithTheSameValues) {
    session.Unlock(2);
    SetValues();
    frmMain->Language = 1;
    Show([&](TfrmWriteTest& list) {
        EXPECT_EQ(list.Caption(), "批写测试数据");
        TValueListEditor* grid = list.ValueListEditor1;
        EXPECT_EQ(grid->TitleCaptions->Strings[0], "调整项目");
        EXPECT_EQ(grid->TitleCaptions->Strings[1], "当前值");
        EXPECT_EQ(grid->Cells[0][1], "频率调整");
        EXPECT_EQ(grid->Cells[1][9], "40");
    });
}

// Values go by position, not by name: row 3 shows 33, the third value, though its name is now
// "Item 2". Names beyond the 14 values get blank rows.
TEST_F(TuningValuesList, RowsFollowTheNumberOfNames) {
    session.Unlock(2);
    SetValues();
    SetTuningNames("tuningmode", 3);
    Show([&](TfrmWriteTest& list) {
        EXPECT_EQ(list.ValueListEditor1->RowCount, 4);
        EXPECT_EQ(list.ValueListEditor1->Cells[1][3], "33");
    });
    // The list is opened anew, so the changed names must show without a restart of the program.
    SetTuningNames("tuningmode", 16);
    Show([&](TfrmWriteTest& list) {
        ASSERT_EQ(list.ValueListEditor1->RowCount, 17);
        EXPECT_EQ(list.ValueListEditor1->Cells[1][14], "122");
        EXPECT_EQ(list.ValueListEditor1->Cells[1][15], "");
        EXPECT_EQ(list.ValueListEditor1->Cells[1][16], "");
    });
}

TEST_F(TuningValuesList, OkWritesTheTwoRecordsOfTheSettings) {
    TRadio radio(session);
    session.Unlock(2);
    SetValues();
    // The result box appears inside Show, while the list is still open, so its answer must be
    // queued beforehand.
    session.script.Answer(mrOk);  // the result
    Show([&](TfrmWriteTest& list) {
        list.ValueListEditor1->Cells[1][1] = "7";  // not what is written
        list.btnOk->Click();
    });
    EXPECT_EQ(session.TakeMessages(), std::vector<std::string>{"Write data successful!"});
    EXPECT_TRUE(FramesAre(radio.Frames(), {Frame("STX", {0x02}), Frame("PROGRAM", "PROGRAM"), Frame("STX", {0x02}),
                                           Frame("ACK", {0x06}), WriteFrame(0x3F0, kRecord3F0),
                                           WriteFrame(0x3F8, kRecord3F8)}));
    ASSERT_TRUE(radio.Stop());
    const TMemoryImage memory = radio.Memory();
    EXPECT_EQ(Bytes(memory, 0x3F0), kRecord3F0);
    EXPECT_EQ(Bytes(memory, 0x3F8), kRecord3F8);
}

TEST_F(TuningValuesList, CancelWritesNothing) {
    TRadio radio(session);
    session.Unlock(2);
    // No frame at all is expected, not even the handshake, and the form's global pointer must be
    // null again after closing.
    Show([&](TfrmWriteTest& list) { list.btnCancel->Click(); });
    EXPECT_TRUE(radio.Frames().empty());
    EXPECT_EQ(frmWriteTest, nullptr);
}

// The first record and its two repeats are not acknowledged.
TEST_F(TuningValuesList, FirstRecordWithoutAckStopsTheWrite) {
    // The fault covers all three sends of the first record; the program then gives up, so the
    // second record is never sent.
    TRadio radio(session, FaultOn("noack", WriteFrame(0x3F0, kRecord3F0), 1, 3));
    session.Unlock(2);
    SetValues();
    session.script.Answer(mrOk);
    Show([&](TfrmWriteTest& list) { list.btnOk->Click(); });
    EXPECT_EQ(session.TakeMessages(), std::vector<std::string>{"Write data failed!"});
    const std::vector<TFrameIn> frames = radio.Frames();
    std::vector<TFrameIn> expected = {Frame("STX", {0x02}), Frame("PROGRAM", "PROGRAM"), Frame("STX", {0x02}),
                                      Frame("ACK", {0x06})};
    expected.insert(expected.end(), 3, WriteFrame(0x3F0, kRecord3F0));
    EXPECT_TRUE(FramesAre(frames, expected));
    EXPECT_EQ(std::count(frames.begin(), frames.end(), WriteFrame(0x3F0, kRecord3F0)), 3);
    ASSERT_TRUE(radio.Stop());
    // Only the second record's place is checked; what the refused first record left in memory is
    // not asserted.
    EXPECT_NE(Bytes(radio.Memory(), 0x3F8), kRecord3F8);
}

TEST_F(TuningValuesList, NoHandshakeWritesNothing) {
    TRadio radio(session, {"--fault", "none"});
    session.Unlock(2);
    session.script.Answer(mrNo);  // Communication failed! Try again?
    Show([&](TfrmWriteTest& list) { list.btnOk->Click(); });
    EXPECT_EQ(session.TakeMessages(), std::vector<std::string>{"Communication failed!Try again?"});
    EXPECT_EQ(session.Status(), "Write failed!");
    // Handshake attempts may be among the frames, so only write frames are ruled out.
    for (const TFrameIn& frame : radio.Frames()) EXPECT_NE(frame.kind, "WRITE");
}

}  // namespace
