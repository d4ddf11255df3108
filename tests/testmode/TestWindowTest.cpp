// The test window against the stand-in radio: what it shows, state 0 (channel, signalling,
// transmitter), entering and leaving the tuning mode, closing, and the keys.
#include <QTest>

#include "VisitFixture.h"
#include "vcl/core/IniFiles.h"
#include "vcl/core/Strings.h"
#include "win32/System.h"

namespace {

// Channel 3 reads "CHANNEL 4303" in the log: the letter, then the number as one byte.
TFrameIn ChannelFrame(int channel) { return Frame("CHANNEL", {'C', channel}); }
// Action 1 presses the key and starts transmitting; action 2 releases it and goes back to
// receiving.
TFrameIn TransmitKey(int action) { return Frame("KEY", {'K', 0x11, action}); }
// What the radio receives when the window closes with no tuning item open.
const std::vector<TFrameIn> kClosing = {Frame("READ", {'R', 0x03, 0xF8, 8}), Frame("ACK", {0x06})};

std::vector<AnsiString> Items(TStrings* strings) {
    std::vector<AnsiString> items;
    for (int i = 0; i < strings->Count; ++i) items.push_back(strings->Strings[i]);
    return items;
}

// Takes the key names from the program's own file, so the expected lists follow that file and not
// a copy kept here.
std::vector<AnsiString> SectionKeys(const char* section) {
    TStringList names;
    TIniFile("Resource\\Config.ini").ReadSection(section, &names);
    return Items(&names);
}

using TestWindow = TestWindowVisit;

TEST_F(TestWindow, ShowsTheTestChannelsSignallingAndItems) {
    // Test channels 1 to 8 come from the model; 1 to 8 emptied, 12 given: 12 is the first.
    for (int n = 1; n <= 16; ++n) session.SetIni("CurrentSet.ini", "default", ("RecvFreq" + std::to_string(n)).c_str(), "");
    session.SetIni("CurrentSet.ini", "default", "RecvFreq12", "455.50000");
    session.SetIni("CurrentSet.ini", "default", "SendFreq12", "465.50000");
    session.SetIni("CurrentSet.ini", "default", "RecvFreq14", "456.50000");
    Visit([&](TTestMain& w) {
        EXPECT_EQ(w.Caption(), "Test Mode Channel & Signalling");
        EXPECT_EQ(Items(w.cbxChannelNo->Items), (std::vector<AnsiString>{"12", "14"}));
        EXPECT_EQ(w.cbxChannelNo->ItemIndex, 0);
        EXPECT_EQ(w.Edit1->Text(), "455.50000");
        EXPECT_EQ(w.Edit2->Text(), "465.50000");
        // The arrows count positions in the list, not channel numbers: two entries give 2,
        // although the channels are 12 and 14.
        EXPECT_EQ(w.UpDown1->Max, 2);

        std::vector<AnsiString> codes = SectionKeys("codelist");
        // Guards the two steps below. On a shorter list the erase could run past the end, and
        // resize would pad with empty strings in place of cutting.
        ASSERT_GT(codes.size(), 40u);
        // The window leaves out the third key of the section, so every later entry moves up by
        // one.
        codes.erase(codes.begin() + 2);
        // The cut comes after the erase, leaving indexes 0 to 38, the same range that the
        // signalling number accepts.
        codes.resize(39);
        EXPECT_EQ(Items(w.cbxSign->Items), codes);
        EXPECT_EQ(w.cbxSign->ItemIndex, 0);

        EXPECT_EQ(Items(w.rgTuningIItems->Items), SectionKeys("tuningmode"));
        EXPECT_EQ(w.rgTuningIItems->ItemIndex, 0);
        EXPECT_FALSE(w.rgTuningIItems->Visible);
        EXPECT_FALSE(w.Panel2->Visible);
        EXPECT_FALSE(w.btnTuning->Visible);
        EXPECT_EQ(w.BtnTurn->Caption(), "Enter Tuning Mode");
        EXPECT_TRUE(w.rbRecvFreq->Checked);
        EXPECT_TRUE(w.btnReturn->Enabled);
        EXPECT_EQ(w.StatusBar1->SimpleText(),
                  "[F10]Enter Tuning Mode;[Enter]Input;[F2]Tx On/off;[ESC,Alt]Main menu;[<-->]Channel/Signalling;"
                  "[ ^ V]Increase/Decrease");
        EXPECT_EQ(w.ActiveControl(), w.cbxChannelNo);
    });
}

TEST_F(TestWindow, ChoosingAChannelLoadsItsFrequenciesAndSendsNothing) {
    Visit([&](TTestMain& w) {
        // The mark remembers how far the radio's log has come, and Since returns what arrived
        // after it, so the frames of the window's opening do not count.
        const std::size_t mark = Mark();
        bool allowed = true;
        // Arrow positions start at 1. With the model's channels 1 to 8 in the list, position 7
        // picks the seventh entry, which is channel 7.
        w.UpDown1ChangingEx(w.UpDown1, allowed, 7, updUp);
        EXPECT_TRUE(allowed);
        EXPECT_EQ(w.cbxChannelNo->Text(), "7");
        EXPECT_EQ(w.Edit1->Text(), "460.50000");
        EXPECT_EQ(w.Edit2->Text(), "459.50000");
        // The first positions outside the list of eight on either side.
        for (short refused : {0, 9}) {
            // Set again for each try because the handler answers through this reference; a
            // leftover value could hide a missing answer.
            allowed = true;
            w.UpDown1ChangingEx(w.UpDown1, allowed, refused, updUp);
            EXPECT_FALSE(allowed) << refused;
        }
        EXPECT_EQ(w.cbxChannelNo->Text(), "7");
        EXPECT_TRUE(Since(mark).empty());
    });
}

TEST_F(TestWindow, SignallingNumberRules) {
    Visit([&](TTestMain& w) {
        struct {
            const char* typed;
            const char* shown;
        } cases[] = {{"", "1"}, {"99", "38"}, {"5", "5"}, {"0", "0"}, {"38", "38"}};
        for (const auto& c : cases) {
            w.editSign->Text = c.typed;
            w.editSignExit(w.editSign);
            EXPECT_EQ(w.editSign->Text(), c.shown) << c.typed;
            // The edit, the list and the arrows show one number in three places, and they have to
            // agree after each exit.
            EXPECT_EQ(w.cbxSign->ItemIndex, AnsiString(c.shown).ToInt());
            EXPECT_EQ(w.UpDown2->Position, AnsiString(c.shown).ToInt());
        }
        bool allowed = true;
        w.UpDown2ChangingEx(w.UpDown2, allowed, 39, updUp);
        EXPECT_FALSE(allowed);
        // The assignment yields the variable itself, so it is reset to true and passed by
        // reference in one go.
        w.UpDown2ChangingEx(w.UpDown2, allowed = true, 12, updUp);
        EXPECT_TRUE(allowed);
        EXPECT_EQ(w.editSign->Text(), "12");
        EXPECT_EQ(w.cbxSign->ItemIndex, 12);
        char key = 'a';
        w.editSignKeyPress(w.editSign, key);
        EXPECT_EQ(key, 0);
    });
}

TEST_F(TestWindow, InputSendsChannelSignallingAndReceive) {
    Visit([&](TTestMain& w) {
        w.cbxChannelNo->ItemIndex = 2;  // test channel 3
        w.cbxSign->ItemIndex = 1;       // 67.0
        w.rbSendFreq->Checked = true;   // transmitting first
        const std::size_t mark = Mark();
        w.BtnInput->Click();
        EXPECT_TRUE(FramesAre(Since(mark), (std::vector<TFrameIn>{ChannelFrame(3), Frame("SIGNAL", {'S', 0x06, 0x70}),
                                                      TransmitKey(2)})));
        EXPECT_TRUE(w.rbRecvFreq->Checked);
    });
}

TEST_F(TestWindow, ReceiveAndTransmitSendTheFramesOfTheNewStateOnce) {
    Visit([&](TTestMain& w) {
        w.cbxChannelNo->ItemIndex = 1;  // test channel 2
        w.cbxSign->ItemIndex = 0;       // NONE
        std::size_t mark = Mark();
        w.rbSendFreq->Checked = true;  // as the user's click: OnClick
        const std::vector<TFrameIn> transmit = {ChannelFrame(2), Frame("SIGNAL", {'S', 0xFF, 0xFF}), TransmitKey(1)};
        EXPECT_TRUE(FramesAre(Since(mark), transmit));

        mark = Mark();
        w.btnRecvTX->Click();
        EXPECT_TRUE(FramesAre(Since(mark), std::vector<TFrameIn>{TransmitKey(2)}));
        EXPECT_TRUE(w.rbRecvFreq->Checked);

        mark = Mark();
        w.btnRecvTX->Click();
        EXPECT_TRUE(FramesAre(Since(mark), transmit));
        EXPECT_TRUE(w.rbSendFreq->Checked);

        mark = Mark();
        w.rbRecvFreq->Checked = true;
        EXPECT_TRUE(FramesAre(Since(mark), std::vector<TFrameIn>{TransmitKey(2)}));
    });
}

TEST_F(TestWindow, ClosingWhileTransmittingReceivesFirstAndLeavesTheCommand) {
    Visit([&](TTestMain& w) {
        w.cbxChannelNo->ItemIndex = 4;  // test channel 5
        w.rbSendFreq->Checked = true;
        w.rgTuningIItems->ItemIndex = 8;
        w.ProgressBar1->Position = 33;
        const std::size_t mark = Mark();
        TCloseAction action = caHide;
        w.FormClose(&w, action);
        EXPECT_EQ(action, caHide);
        EXPECT_TRUE(FramesAre(Since(mark), std::vector<TFrameIn>{TransmitKey(2)}));
        EXPECT_TRUE(w.rbRecvFreq->Checked);
        const unsigned char command[] = {5, 0x12, 'M', 33, 0};
        EXPECT_EQ(std::vector<unsigned char>(frmMain->TestCommandArea, frmMain->TestCommandArea + 5),
                  std::vector<unsigned char>(command, command + 5));
    });
}

TEST_F(TestWindow, EnteringAndLeavingTheTuningMode) {
    Visit([&](TTestMain& w) {
        w.cbxChannelNo->ItemIndex = 1;
        w.cbxSign->ItemIndex = 2;  // 71.9 (69.3 is not in the list)
        std::size_t mark = Mark();
        w.BtnTurn->Click();
        EXPECT_TRUE(FramesAre(Since(mark), (std::vector<TFrameIn>{ChannelFrame(2), Frame("SIGNAL", {'S', 0x07, 0x19})})));
        EXPECT_EQ(w.TestWindowState, 1);
        EXPECT_EQ(session.Status(), "Tuning Mode...");
        EXPECT_EQ(w.BtnTurn->Caption(), "Exit Tuning Mode");
        EXPECT_TRUE(w.rgTuningIItems->Visible);
        EXPECT_TRUE(w.Panel2->Visible);
        EXPECT_TRUE(w.btnTuning->Visible);
        EXPECT_EQ(w.btnTuning->Caption(), "Tuning");
        EXPECT_FALSE(w.editCurrentValue->Visible);
        EXPECT_FALSE(w.btnTuneOk->Visible);
        for (TControl* c : std::initializer_list<TControl*>{w.cbxChannelNo, w.rbRecvFreq, w.rbSendFreq, w.editSign,
                                                            w.UpDown2, w.cbxSign, w.BtnInput, w.btnRecvTX}) {
            EXPECT_FALSE(c->Enabled) << c->Name().str();
        }
        EXPECT_FALSE(w.btnReturn->Enabled);
        EXPECT_EQ(w.StatusBar1->SimpleText(), "[Enter]Tuning;[ESC]Main menu;[Alt]Cancel;[^ V]Decrease/Increase");
        EXPECT_EQ(w.ActiveControl(), w.Panel4);

        mark = Mark();
        w.BtnTurn->Click();
        EXPECT_TRUE(Since(mark).empty());
        EXPECT_EQ(w.TestWindowState, 0);
        EXPECT_TRUE(w.cbxChannelNo->Enabled);
        EXPECT_FALSE(w.rgTuningIItems->Visible);
        EXPECT_EQ(w.ActiveControl(), w.cbxChannelNo);
    });
}

TEST_F(TestWindow, CloseIsRefusedInTheTuningMode) {
    std::vector<UINT> beeps;
    // The recorder takes the place of the real beep, so the refusal can be counted without a
    // sound.
    win32::BeepSeam().Register([&](UINT type) { beeps.push_back(type); });
    Visit([&](TTestMain& w) {
        w.BtnTurn->Click();
        // A failing assertion here returns from the lambda only, so the recorder is still removed
        // at the end of the test.
        ASSERT_EQ(w.TestWindowState, 1);
        TCloseAction action = caHide;
        w.FormClose(&w, action);
        EXPECT_EQ(action, caNone);
        EXPECT_EQ(beeps.size(), 1u);
        EXPECT_EQ(session.Status(), "Could not close at this time!");
        w.BtnTurn->Click();
        action = caHide;
        // The same call that was refused must pass once the window is back in state 0.
        w.FormClose(&w, action);
        EXPECT_EQ(action, caHide);
    });
    // The recorder holds a reference to the local beeps, so it has to go before the test returns;
    // a later beep would write into a dead vector.
    win32::BeepSeam().Register(nullptr);
}

TEST_F(TestWindow, KeysOfStatesZeroAndOne) {
    bool closed = false;
    Visit([&](TTestMain& w) {
        UserKey(w.cbxChannelNo, Qt::Key_Right);
        EXPECT_EQ(w.ActiveControl(), w.editSign);
        // One below the top: the first Up reaches 38 and the second has nowhere to go.
        w.editSign->Text = "37";
        UserKey(w.editSign, Qt::Key_Up);
        UserKey(w.editSign, Qt::Key_Up);  // stays at 38
        EXPECT_EQ(w.editSign->Text(), "38");
        EXPECT_EQ(w.cbxSign->ItemIndex, 38);
        UserKey(w.editSign, Qt::Key_Left);
        EXPECT_EQ(w.ActiveControl(), w.cbxChannelNo);

        UserKey(w.cbxChannelNo, Qt::Key_F10);
        ASSERT_EQ(w.TestWindowState, 1);
        UserKey(w.Panel4, Qt::Key_Up);  // stays at the first
        EXPECT_EQ(w.rgTuningIItems->ItemIndex, 0);
        // More presses than there are items, so the selection must stop at the last index, 13, and
        // not wrap round.
        for (int i = 0; i < 20; ++i) UserKey(w.Panel4, Qt::Key_Down);
        EXPECT_EQ(w.rgTuningIItems->ItemIndex, 13);
        UserKey(w.Panel4, Qt::Key_Up);
        EXPECT_EQ(w.rgTuningIItems->ItemIndex, 12);
        UserKey(w.Panel4, Qt::Key_Alt);
        EXPECT_EQ(w.TestWindowState, 0);
        UserKey(w.cbxChannelNo, Qt::Key_F10);
        UserKey(w.Panel4, Qt::Key_Escape);  // leaves the tuning mode and closes
        EXPECT_EQ(w.TestWindowState, 0);
        // Read while the window still exists and checked after the visit, since w is valid only
        // inside the callback.
        closed = w.ModalResult != mrNone;
    });
    EXPECT_TRUE(closed);
}

TEST_F(TestWindow, EnterAndF2OfStateZero) {
    Visit([&](TTestMain& w) {
        w.cbxSign->ItemIndex = 0;
        std::size_t mark = Mark();
        UserKey(w.cbxChannelNo, Qt::Key_F2);
        EXPECT_TRUE(FramesAre(Since(mark), (std::vector<TFrameIn>{ChannelFrame(1), Frame("SIGNAL", {'S', 0xFF, 0xFF}), TransmitKey(1)})));
        EXPECT_TRUE(w.rbSendFreq->Checked);
        mark = Mark();
        UserKey(w.cbxChannelNo, Qt::Key_Return);
        EXPECT_TRUE(FramesAre(Since(mark), (std::vector<TFrameIn>{ChannelFrame(1), Frame("SIGNAL", {'S', 0xFF, 0xFF}), TransmitKey(2)})));
        EXPECT_TRUE(w.rbRecvFreq->Checked);
        EXPECT_EQ(w.cbxChannelNo->ItemIndex, 0);  // the list took none of these keys
    });
}

TEST_F(TestWindow, WithoutTestChannelsItStaysUsableAndClosable) {
    for (int n = 1; n <= 16; ++n) session.SetIni("CurrentSet.ini", "default", ("RecvFreq" + std::to_string(n)).c_str(), "");
    std::size_t mark = 0;
    Visit([&](TTestMain& w) {
        EXPECT_EQ(w.cbxChannelNo->Items->Count, 0);
        mark = Mark();
        w.BtnInput->Click();
        w.rbSendFreq->Checked = true;
        EXPECT_TRUE(Since(mark).empty());
        session.script.Answer(mrOk);
        w.BtnTurn->Click();
        EXPECT_EQ(w.TestWindowState, 0);
        EXPECT_EQ(session.TakeMessages(), std::vector<std::string>{"Could not enter Tuning Mode!"});
        TCloseAction action = caHide;
        w.FormClose(&w, action);
        EXPECT_EQ(action, caHide);
        EXPECT_EQ(frmMain->TestCommandArea[0], 0);
        mark = Mark();
        w.btnReturn->Click();
    });
    EXPECT_TRUE(FramesAre(Since(mark), kClosing));
}

class SilentTuningMode : public TestWindowVisit {
protected:
    // The channel frame of the tuning mode (channel 1, chosen on entry before) is not answered.
    std::vector<std::string> RadioArgs() const override { return FaultOn("none", ChannelFrame(1), 2, 3); }
};

TEST_F(SilentTuningMode, FailingToEnterKeepsStateZero) {
    Visit([&](TTestMain& w) {
        session.script.Answer(mrNo).Answer(mrOk);  // Try again? No; then the window's message
        const std::size_t mark = Mark();
        w.BtnTurn->Click();
        EXPECT_EQ(session.TakeMessages(),
                  (std::vector<std::string>{"Communication failed!Try again?", "Could not enter Tuning Mode!"}));
        // The same channel frame three times and nothing after it: the signalling is not tried
        // once the channel has failed.
        EXPECT_EQ(Since(mark), (std::vector<TFrameIn>{ChannelFrame(1), ChannelFrame(1), ChannelFrame(1)}));
        EXPECT_EQ(w.TestWindowState, 0);
        EXPECT_EQ(session.Status(), "Failed Enter Tuning Mode...");
    });
}

}  // namespace
