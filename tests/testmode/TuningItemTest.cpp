// One tuning item in the test window against the stand-in radio: opening it, the value steps,
// typing, storing, giving the stored value back, the tuning frequency of the power items,
// their failures, the keys of state 2, and the main window's tuning commands.
#include <QTest>

#include "RowNames.h"
#include "VisitFixture.h"

namespace {

using qxtest::PrintTo;

// The channel byte counts from 1, while the channel box counts from 0: ItemIndex 3 in the store
// test gives ChannelFrame(4).
TFrameIn ChannelFrame(int channel) { return Frame("CHANNEL", {'C', channel}); }
TFrameIn Key(int key, int action) { return Frame("KEY", {'K', key, action}); }
// The byte is the one sent, not the one shown. For the battery and the two squelch items the
// caller must invert it first: a shown 200 goes out as 255 - 200 = 55.
TFrameIn Value(char letter, int byte) { return Frame("VALUE", {static_cast<unsigned char>(letter), byte}); }
// Sent when the tuning mode is left, after any value and store frames, so tests append it last. A
// store alone must not produce it.
const std::vector<TFrameIn> kClosing = {Frame("READ", {'R', 0x03, 0xF8, 8}), Frame("ACK", {0x06})};

class TuningItem : public TestWindowVisit {
protected:
    // Call this inside Visit and before Open. Entering the window copies the radio's records over
    // these settings, so a value set earlier would be lost, and opening an item takes its value
    // from here.
    void SetValue(const char* key, int value) { session.SetIni("CurrentSet.ini", "tuningitem", key, AnsiString(value)); }
    AnsiString StoredValue(const char* key) const { return session.Ini("CurrentSet.ini", "tuningitem", key); }

    // The assertion returns from this helper only, not from the test that called it. The test goes
    // on after a failure here, though it is still reported as failed.
    static void EnterTuningMode(TTestMain& w) {
        w.BtnTurn->Click();
        ASSERT_EQ(w.TestWindowState, 1);
    }
    // Selects first, because the button acts on the selected item. The same button is Cancel while
    // an item is open, so call this in state 1. It does not check the outcome, which lets the
    // failure tests use it too.
    static void Open(TTestMain& w, int item) {
        w.rgTuningIItems->ItemIndex = item;
        w.btnTuning->Click();
    }
    // The frames that open an item of test channel 1.
    static std::vector<TFrameIn> OpenFrames(std::vector<TFrameIn> keys, TFrameIn value) {
        // The channel is chosen before the menu keys here, the other way round from StoreFrames.
        // The value frame comes last, once the item's own keys have selected what it applies to.
        std::vector<TFrameIn> frames = {ChannelFrame(1)};
        Append(frames, MenuKeys());
        Append(frames, keys);
        frames.push_back(value);
        return frames;
    }
    // Holds only the part after the value frame. OK and Cancel both end with these frames, so
    // callers put the value they expect in front: the new one for OK, the stored one for Cancel.
    static std::vector<TFrameIn> StoreFrames(int channel) {
        std::vector<TFrameIn> frames = MenuKeys();
        frames.push_back(ChannelFrame(channel));
        return frames;
    }
    // Leaves the value edit the way the user does: the focus goes elsewhere.
    static void TypeValue(TTestMain& w, const char* text) {
        // The edit needs the focus first, or moving to the OK button would not count as leaving it
        // and the typed text would not be taken over.
        w.editCurrentValue->SetFocus();
        w.editCurrentValue->Text = text;
        // Focusing the button does not press it, so the value is sent to the radio but not yet
        // stored.
        w.btnTuneOk->SetFocus();
    }
};

TEST_F(TuningItem, OpeningBatteryStoredAt200SendsTheInvertedByte) {
    Visit([&](TTestMain& w) {
        SetValue("Battery", 200);
        EnterTuningMode(w);
        const std::size_t mark = Mark();
        Open(w, 7);
        // The key is pressed and released, then the value follows inverted: 255 - 200 = 55.
        EXPECT_TRUE(FramesAre(Since(mark), OpenFrames({Key(0x16, 1), Key(0x16, 2)}, Value('B', 55))));
        EXPECT_EQ(w.TestWindowState, 2);
        EXPECT_EQ(w.editCurrentValue->Text(), "200");
        // The first bar shows the value less 7, never below 0, and the second the value modulo 8.
        // For 200 that is 193 and 0, so the two do not add up to the value.
        EXPECT_EQ(w.ProgressBar1->Position, 193);
        EXPECT_EQ(w.ProgressBar2->Position, 0);
        // All the controls of an open item must appear together. The name in the message tells
        // which one stayed hidden.
        for (TControl* c : std::initializer_list<TControl*>{w.ProgressBar1, w.ProgressBar2, w.lblMin, w.lblMax,
                                                            w.editCurrentValue, w.btnTuneOk, w.bbtnDec, w.bbtnInc}) {
            EXPECT_TRUE(c->Visible) << c->Name().str();
        }
        EXPECT_EQ(w.btnTuning->Caption(), "Cancel");
        EXPECT_EQ(w.btnTuneOk->Caption(), "OK");
        EXPECT_FALSE(w.rgTuningIItems->Enabled);
        EXPECT_FALSE(w.BtnTurn->Enabled);
        EXPECT_EQ(w.ActiveControl(), w.editCurrentValue);
        EXPECT_EQ(w.StatusBar1->SimpleText(), "[Enter]Write;[ESC]Main menu;[Alt]Abort;[<-->]Decrease/Increase");
        // Opening has sent a value but stored nothing. While this is 0, EndTuning gives the radio
        // its value back before it closes.
        EXPECT_EQ(frmMain->TuningItemStored, 0);
        EXPECT_EQ(frmMain->TuningNarrowItem, 0);
        w.btnTuning->Click();  // back to state 1 before the window closes
    });
}

// One item to open from the stored value 100, with the frames that are special to it.
struct OpenCase {
    const char* name;
    int item;
    std::vector<TFrameIn> keys;  // between the menu keys and the value frame
    char letter;
    // The expected TuningNarrowItem: 1 for the two narrow deviation items, 0 for the others.
    int narrow;
};

// Items that share a key need something more to tell them apart. Squelch open shares 0x12 with
// squelch tight and is reached by a second press. The narrow deviations share both key and letter
// with the wide ones, so a NARROW frame goes first.
const OpenCase kOpens[] = {
    {"SquelchOpenPressesItsKeyTwice", 9, {Key(0x12, 1), Key(0x12, 2), Key(0x12, 1), Key(0x12, 2)}, 'm', 0},
    {"QtNarrowSendsNarrowFirst", 12, {Frame("NARROW", {'n'}), Key(0x14, 1), Key(0x14, 2)}, 'Q', 1},
    {"DqtNarrowSendsNarrowFirst", 13, {Frame("NARROW", {'n'}), Key(0x15, 1), Key(0x15, 2)}, 'D', 1},
    {"HighPowerHighest", 3, {Key(0x11, 1), Key(0x11, 2)}, 'S', 0},
    {"FrequencyTune", 0, {Key(0x17, 1), Key(0x17, 2)}, 'f', 0},
};

class OpeningItems : public TuningItem, public testing::WithParamInterface<OpenCase> {};

TEST_P(OpeningItems, SendTheirKeyFramesInOrder) {
    const OpenCase& c = GetParam();
    Visit([&](TTestMain& w) {
        // The radio's records have just been copied into the settings.
        for (const char* key :
             {"SquelchOpen", "QTDeviationNarrow", "DQTDeviationNarrow", "HPowerHighestFreq", "FrequencyTune"}) {
            // One known value for every item in the table, so the expected byte does not depend on
            // what the radio's memory held.
            SetValue(key, 100);
        }
        EnterTuningMode(w);
        const std::size_t mark = Mark();
        Open(w, c.item);
        // Of the items in this table only squelch open, item 9, is sent inverted: 255 - 100 = 155.
        const int byte = c.item == 9 ? 155 : 100;
        EXPECT_TRUE(FramesAre(Since(mark), OpenFrames(c.keys, Value(c.letter, byte))));
        EXPECT_EQ(w.TestWindowState, 2);
        EXPECT_EQ(frmMain->TuningNarrowItem, c.narrow);
        w.btnTuning->Click();
    });
}

INSTANTIATE_TEST_SUITE_P(Items, OpeningItems, testing::ValuesIn(kOpens),
                         qxtest::RowName{});

// Names past the 14th in the settings list items that the radio has no key or letter for.
struct ExtraItemCase {
    const char* name;
    int item;
    bool byEnter;  // the Enter key of state 1, else the Tuning button
};

const ExtraItemCase kExtraItems[] = {
    {"FifteenthByTheButton", 14, false},
    {"SixteenthByEnter", 15, true},
};

class ExtraItems : public TuningItem, public testing::WithParamInterface<ExtraItemCase> {};

TEST_P(ExtraItems, OpenNothingAndSendNothing) {
    const ExtraItemCase& c = GetParam();
    // Written before Visit, because the window must find the entries when it builds its list. The
    // number is the item's index, so 14 is the fifteenth entry.
    session.SetIni("config.ini", "tuningmode", "Extra Fifteen", "14");
    session.SetIni("config.ini", "tuningmode", "Extra Sixteen", "15");
    Visit([&](TTestMain& w) {
        // Without the two extra entries the index chosen below would not exist, and the test would
        // pass without trying anything.
        ASSERT_EQ(w.rgTuningIItems->Items->Count, 16);
        EnterTuningMode(w);
        w.rgTuningIItems->ItemIndex = c.item;
        const std::size_t mark = Mark();
        if (c.byEnter) {
            // In state 1 the keys go to the panel; once an item is open they go to the value edit.
            UserKey(w.Panel4, Qt::Key_Return);
        } else {
            w.btnTuning->Click();
        }
        // A refused item leaves state 1 wholly as it was, with the list still open for another
        // choice. That differs from an item the radio fails to answer, which leaves the list
        // locked.
        EXPECT_TRUE(Since(mark).empty());
        EXPECT_EQ(w.TestWindowState, 1);
        EXPECT_FALSE(w.editCurrentValue->Visible);
        EXPECT_EQ(w.btnTuning->Caption(), "Tuning");
        EXPECT_TRUE(w.rgTuningIItems->Enabled);
    });
}

INSTANTIATE_TEST_SUITE_P(Items, ExtraItems, testing::ValuesIn(kExtraItems), qxtest::RowName{});

// One click on a step button, starting from a stored value. The fields shown, coarse and fine
// describe the window afterwards.
struct StepCase {
    const char* name;
    int stored;
    bool up;
    const char* shown;
    int coarse;
    int fine;
    // False at the ends of the range, where the value cannot move and no frame may go out.
    bool sent;
};

// The rows sit around the places where the bars change. From 247 to 248 the second bar falls from
// 7 to 0 while the first goes from 240 to 241; at 7 and below the first stays at 0. For 101 the
// bars are 94 and 101 modulo 8 = 5.
const StepCase kSteps[] = {
    {"UpFrom247", 247, true, "248", 241, 0, true},   {"DownFrom8", 8, false, "7", 0, 7, true},
    {"UpAt255", 255, true, "255", 248, 7, false},    {"DownAt0", 0, false, "0", 0, 0, false},
    {"UpFrom100", 100, true, "101", 94, 5, true},    {"DownFrom1", 1, false, "0", 0, 0, true},
    {"UpFrom254", 254, true, "255", 248, 7, true},   {"DownFrom248", 248, false, "247", 240, 7, true},
};

class ValueSteps : public TuningItem, public testing::WithParamInterface<StepCase> {};

TEST_P(ValueSteps, MoveBothBarsAndSendTheValue) {
    const StepCase& c = GetParam();
    Visit([&](TTestMain& w) {
        SetValue("FrequencyTune", c.stored);
        EnterTuningMode(w);
        Open(w, 0);
        // Taken after opening, so that the frame which sent the stored value is not counted as the
        // step's.
        const std::size_t mark = Mark();
        (c.up ? w.bbtnInc : w.bbtnDec)->Click();
        EXPECT_EQ(w.editCurrentValue->Text(), c.shown);
        EXPECT_EQ(w.ProgressBar1->Position, c.coarse);
        EXPECT_EQ(w.ProgressBar2->Position, c.fine);
        // The frequency item is sent as shown, so the expected byte can be read straight from the
        // text.
        const std::vector<TFrameIn> sent = {Value('f', AnsiString(c.shown).ToInt())};
        EXPECT_TRUE(FramesAre(Since(mark), c.sent ? sent : std::vector<TFrameIn>{}));
        w.btnTuning->Click();
    });
}

INSTANTIATE_TEST_SUITE_P(Steps, ValueSteps, testing::ValuesIn(kSteps),
                         qxtest::RowName{});

TEST_F(TuningItem, TypingTooMuchShowsTheHighestValue) {
    Visit([&](TTestMain& w) {
        SetValue("FrequencyTune", 10);
        SetValue("SquelchTight", 10);
        EnterTuningMode(w);
        // The same limit seen through a plain item and an inverted one: 300 becomes 255, which
        // goes out as 255 for item 0 and as 255 - 255 = 0 for item 8.
        for (auto [item, letter, byte] : {std::tuple{0, 'f', 255}, std::tuple{8, 'M', 0}}) {
            w.rgTuningIItems->Enabled = true;
            Open(w, item);
            const std::size_t mark = Mark();
            TypeValue(w, "300");
            EXPECT_EQ(w.editCurrentValue->Text(), "255");
            EXPECT_EQ(w.ProgressBar1->Position, 248);
            EXPECT_EQ(w.ProgressBar2->Position, 7);
            EXPECT_TRUE(FramesAre(Since(mark), std::vector<TFrameIn>{Value(letter, byte)})) << item;
            // Cancel brings back state 1. Otherwise the click in the next round's Open would
            // cancel instead of opening.
            w.btnTuning->Click();
        }
    });
}

TEST_F(TuningItem, LeavingTheValueUnchangedSendsNothing) {
    Visit([&](TTestMain& w) {
        SetValue("FrequencyTune", 77);
        EnterTuningMode(w);
        Open(w, 0);
        const std::size_t mark = Mark();
        // Leaving the edit sends a frame only if the number differs from the current value.
        TypeValue(w, "77");
        EXPECT_TRUE(Since(mark).empty());
        char key = 'x';
        // The handler takes the key by reference and sets it to 0 to drop it. Calling it directly
        // lets the test see that, and that a digit passes unchanged.
        w.editCurrentValueKeyPress(w.editCurrentValue, key);
        EXPECT_EQ(key, 0);
        key = '7';
        w.editCurrentValueKeyPress(w.editCurrentValue, key);
        EXPECT_EQ(key, '7');
        w.btnTuning->Click();
    });
}

TEST_F(TuningItem, OkStoresTheValueInTheRadioAndTheSettings) {
    Visit([&](TTestMain& w) {
        SetValue("SquelchTight", 100);
        // Chosen before the tuning mode is entered, and not channel 1, so that the store frames
        // show which channel was really used.
        w.cbxChannelNo->ItemIndex = 3;  // test channel 4
        EnterTuningMode(w);
        Open(w, 8);
        std::size_t mark = Mark();
        TypeValue(w, "40");
        // Squelch tight is sent inverted: 255 - 40 = 215.
        EXPECT_TRUE(FramesAre(Since(mark), std::vector<TFrameIn>{Value('M', 215)}));
        mark = Mark();
        w.btnTuneOk->Click();
        // OK sends the value again even though leaving the edit has just sent it, and only then
        // stores it.
        std::vector<TFrameIn> expected = {Value('M', 215)};
        Append(expected, StoreFrames(4));
        EXPECT_TRUE(FramesAre(Since(mark), expected));
        EXPECT_EQ(StoredValue("SquelchTight"), "40");
        EXPECT_EQ(w.TestWindowState, 1);
        EXPECT_EQ(session.Status(), "Write Ok!");
        EXPECT_TRUE(w.rgTuningIItems->Enabled);
        EXPECT_TRUE(w.BtnTurn->Enabled);
        EXPECT_FALSE(w.editCurrentValue->Visible);
        EXPECT_EQ(w.btnTuning->Caption(), "Tuning");
        EXPECT_EQ(frmMain->TuningItemStored, 1);
    });
}

TEST_F(TuningItem, CancelGivesTheRadioTheStoredValueBack) {
    Visit([&](TTestMain& w) {
        SetValue("Battery", 200);
        EnterTuningMode(w);
        Open(w, 7);
        w.bbtnInc->Click();
        w.bbtnInc->Click();
        // The steps have already sent 201 and 202 to the radio as 54 and 53, but nothing counts as
        // stored yet.
        EXPECT_EQ(frmMain->TuningItemStored, 0);
        const std::size_t mark = Mark();
        w.btnTuning->Click();
        // Cancel sends the stored 200 and then stores it as well, with the same frames as OK. Only
        // the settings tell the two apart: they never saw the steps.
        std::vector<TFrameIn> expected = {Value('B', 55)};
        Append(expected, StoreFrames(1));
        EXPECT_TRUE(FramesAre(Since(mark), expected));
        EXPECT_EQ(StoredValue("Battery"), "200");
        EXPECT_EQ(w.TestWindowState, 1);
        EXPECT_EQ(frmMain->TuningItemStored, 1);
        EXPECT_TRUE(w.rgTuningIItems->Enabled);
    });
}

// The item and the text expected in Edit2 while it is open. The outer frequencies lie 0.05 inside
// the band: 450 + 0.05 and 470 - 0.05.
struct FrequencyCase {
    const char* name;
    int item;
    const char* shown;
};

// Model 5 (450 to 470 MHz, model code F4): the middle comes from the table's entry 4.
const FrequencyCase kFrequencies[] = {
    {"HighLowest", 1, "450.05000"}, {"HighMiddle", 2, "460.05000"}, {"HighHighest", 3, "469.95000"},
    {"LowLowest", 4, "450.05000"},  {"LowMiddle", 5, "460.05000"},  {"LowHighest", 6, "469.95000"},
};

class PowerItems : public TuningItem, public testing::WithParamInterface<FrequencyCase> {};

TEST_P(PowerItems, ShowTheirTuningFrequencyWhileOpen) {
    Visit([&](TTestMain& w) {
        // Copied before anything is opened, since an open power item overwrites Edit2. Both ways
        // out, Cancel and OK, must put this text back.
        const AnsiString transmit = w.Edit2->Text;
        EnterTuningMode(w);
        Open(w, GetParam().item);
        EXPECT_EQ(w.Edit2->Text(), GetParam().shown);
        w.btnTuning->Click();  // Cancel
        EXPECT_EQ(w.Edit2->Text(), transmit);
        Open(w, GetParam().item);
        w.btnTuneOk->Click();
        EXPECT_EQ(w.Edit2->Text(), transmit);
    });
}

INSTANTIATE_TEST_SUITE_P(Power, PowerItems, testing::ValuesIn(kFrequencies),
                         qxtest::RowName{});

TEST_F(TuningItem, MiddleFrequencyByModel) {
    Visit([&](TTestMain& w) {
        // No item is opened here: GetTuningFrequency works from the selected item and the main
        // window's model alone.
        w.rgTuningIItems->ItemIndex = 2;
        const char* middles[] = {"146.05000", "160.05000", "360.05000", "380.05000", "410.05000", "460.05000"};
        for (int model = 0; model < 6; ++model) {
            frmMain->CbModelType->ItemIndex = model;
            EXPECT_EQ(w.GetTuningFrequency(), middles[model]) << model;
        }
        frmMain->CbModelType->ItemIndex = 6;  // the custom model: the middle of its band
        // With the custom model the limits are read from these fields. The middle is (400 + 470) /
        // 2 = 435 exactly, without the 0.05 that the fixed models' middles carry.
        frmMain->BandMin = 400;
        frmMain->BandMax = 470;
        EXPECT_EQ(w.GetTuningFrequency(), "435.00000");
        w.rgTuningIItems->ItemIndex = 4;
        EXPECT_EQ(w.GetTuningFrequency(), "400.05000");
        w.rgTuningIItems->ItemIndex = 6;
        EXPECT_EQ(w.GetTuningFrequency(), "469.95000");
        // An item that is not a power item has no tuning frequency, and the result is an empty
        // text.
        w.rgTuningIItems->ItemIndex = 0;
        EXPECT_EQ(w.GetTuningFrequency(), "");
    });
}

TEST_F(TuningItem, KeysOfStateTwo) {
    Visit([&](TTestMain& w) {
        SetValue("FrequencyTune", 50);
        EnterTuningMode(w);
        UserKey(w.Panel4, Qt::Key_Return);  // opens the selected item
        ASSERT_EQ(w.TestWindowState, 2);
        std::size_t mark = Mark();
        // Right and Left act as the step buttons, so each key sends its own frame: 51, 52, then 51
        // again.
        UserKey(w.editCurrentValue, Qt::Key_Right);
        UserKey(w.editCurrentValue, Qt::Key_Right);
        UserKey(w.editCurrentValue, Qt::Key_Left);
        EXPECT_EQ(w.editCurrentValue->Text(), "51");
        EXPECT_TRUE(FramesAre(Since(mark), (std::vector<TFrameIn>{Value('f', 51), Value('f', 52), Value('f', 51)})));
        UserKey(w.editCurrentValue, Qt::Key_Return);  // stores, and its key-up does nothing more
        EXPECT_EQ(w.TestWindowState, 1);
        EXPECT_EQ(StoredValue("FrequencyTune"), "51");

        UserKey(w.Panel4, Qt::Key_Return);
        ASSERT_EQ(w.TestWindowState, 2);
        UserKey(w.editCurrentValue, Qt::Key_Alt);  // Cancel
        EXPECT_EQ(w.TestWindowState, 1);
    });
}

TEST_F(TuningItem, TypedValueAndEnterStoreTheValueTheRadioGot) {
    Visit([&](TTestMain& w) {
        SetValue("FrequencyTune", 50);
        EnterTuningMode(w);
        Open(w, 0);
        const std::size_t mark = Mark();
        // Set without leaving the edit, so Enter itself has to take the number over and limit it
        // to 255.
        w.editCurrentValue->Text = "999";
        UserKey(w.editCurrentValue, Qt::Key_Return);
        // The first frame comes from taking the typed number over, the second from the store. The
        // settings must then hold 255, not the typed 999.
        std::vector<TFrameIn> expected = {Value('f', 255), Value('f', 255)};
        Append(expected, StoreFrames(1));
        EXPECT_TRUE(FramesAre(Since(mark), expected));
        EXPECT_EQ(StoredValue("FrequencyTune"), "255");
    });
}

TEST_F(TuningItem, CancelByKeyDropsATypedNumber) {
    // Kept outside the visit because the frames are compared after the window has closed. Anything
    // sent while closing would show up too.
    std::size_t mark = 0;
    Visit([&](TTestMain& w) {
        SetValue("FrequencyTune", 60);
        EnterTuningMode(w);
        Open(w, 0);
        w.editCurrentValue->Text = "70";  // typed, the edit not left
        mark = Mark();
        UserKey(w.editCurrentValue, Qt::Key_Alt);
        EXPECT_EQ(w.TestWindowState, 1);
        w.BtnTurn->Click();
    });
    // The typed 70 must not reach the radio in any frame: cancelling goes straight back to 60.
    std::vector<TFrameIn> expected = {Value('f', 60)};
    Append(expected, StoreFrames(1));
    Append(expected, kClosing);
    EXPECT_TRUE(FramesAre(Since(mark), expected));
}

TEST_F(TuningItem, EscLeavesTheItemAndTheTuningModeAndCloses) {
    std::size_t mark = 0;
    Visit([&](TTestMain& w) {
        SetValue("FrequencyTune", 60);
        EnterTuningMode(w);
        Open(w, 0);
        w.bbtnInc->Click();
        // The step to 61 lies before this mark, so the frames compared are those of Esc alone: the
        // old value, its store, then the end of the tuning mode.
        mark = Mark();
        UserKey(w.editCurrentValue, Qt::Key_Escape);
        EXPECT_EQ(w.TestWindowState, 0);
        EXPECT_NE(w.ModalResult, mrNone);
    });
    std::vector<TFrameIn> expected = {Value('f', 60)};
    Append(expected, StoreFrames(1));
    Append(expected, kClosing);
    EXPECT_TRUE(FramesAre(Since(mark), expected));
    EXPECT_EQ(StoredValue("FrequencyTune"), "60");
}

TEST_F(TuningItem, MainWindowCommandsOnTheFrameArea) {
    Visit([&](TTestMain&) {
        unsigned char* area = frmMain->TestCommandArea;
        // The bytes are the channel, the key, the letter and the value, here channel 3 and value
        // 99.
        const unsigned char command[] = {3, 0x17, 'f', 99, 0};
        // The command is put in the same area that is used for frames. The restore must therefore
        // keep the channel before it builds the value frame there.
        std::copy(command, command + 5, area);
        std::size_t mark = Mark();
        EXPECT_EQ(frmMain->RestoreTuningItem(area), 0);
        std::vector<TFrameIn> expected = {Value('f', 99)};
        Append(expected, StoreFrames(3));  // the channel the command held, not the value frame's bytes
        EXPECT_TRUE(FramesAre(Since(mark), expected));

        // With the item marked as stored there is nothing to give back, so EndTuning succeeds
        // without sending a frame.
        frmMain->TuningItemStored = 1;
        mark = Mark();
        EXPECT_EQ(frmMain->EndTuning(command), 0);
        EXPECT_TRUE(Since(mark).empty());

        frmMain->TuningItemStored = 0;
        mark = Mark();
        EXPECT_EQ(frmMain->EndTuning(command), 0);
        // With the mark at 0 the same call restores the item first and closes afterwards, so the
        // frames of the restore above come again with the closing ones behind them.
        Append(expected, kClosing);
        EXPECT_TRUE(FramesAre(Since(mark), expected));
    });
}

// Each tuning command collects the radio's answers afresh, from the start of the buffer,
// waiting for its own answer length, whatever the command before it left.
struct CommandStartRow {
    const char* name;
    // A plain function pointer, so the lambdas in the table must not capture anything. They reach
    // the main window through frmMain, and a result of 0 means success.
    int (*run)(const unsigned char* command);
    unsigned char firstAnswer;  // ACK, or 'W' of the tuning record
    // Chosen to be wrong for the row: 1 would end the wait for a record too early, and 12 would
    // wait for more than a single ACK.
    int leftLength;             // the answer length left by the command before
};

constexpr unsigned char kRecordStart = 'W';
constexpr unsigned char kAckAnswer = 0x06;
constexpr int kLeftOver = 100;  // bytes an earlier command left in the buffer

class TuningCommandStart : public TuningItem, public testing::WithParamInterface<CommandStartRow> {};

TEST_P(TuningCommandStart, CollectsItsOwnAnswersAfresh) {
    const CommandStartRow& row = GetParam();
    Visit([&](TTestMain&) {
        const unsigned char command[] = {1, 0x17, 'f', 50, 0};
        // Needed by the EndTuning row, which would otherwise send nothing and leave the old bytes
        // in the buffer.
        frmMain->TuningItemStored = 0;
        // The filler is neither ACK nor the record's first byte, so a byte left from before cannot
        // pass as the answer.
        std::fill(frmMain->Memory.ReplyBuffer, frmMain->Memory.ReplyBuffer + kLeftOver, 0xEE);
        frmMain->Memory.ReplyCount = kLeftOver;
        frmMain->ExpectReply = 0;
        frmMain->ExpectedReplyLength = row.leftLength;
        EXPECT_EQ(row.run(command), 0);
        // A command that added its answers behind the old ones would end at 100 or more.
        EXPECT_LT(frmMain->Memory.ReplyCount, kLeftOver);
        // For EndTuning this is the record's first byte although its restore is answered by ACKs
        // first: each command inside it starts the buffer again, and the closing read is the last.
        EXPECT_EQ(frmMain->Memory.ReplyBuffer[0], row.firstAnswer);
    });
}

INSTANTIATE_TEST_SUITE_P(
    Rows, TuningCommandStart,
    testing::Values(
        CommandStartRow{"ReadTuningBlock", [](const unsigned char*) { return frmMain->ReadTuningBlock(); },
                        kRecordStart, 1},
        CommandStartRow{"EnterTuningMode", [](const unsigned char*) { return frmMain->EnterTuningMode(1, 0xFF, 0xFF); },
                        kAckAnswer, 12},
        CommandStartRow{"SelectTuningItem",
                        [](const unsigned char* command) { return frmMain->SelectTuningItem(command, 1); }, kAckAnswer,
                        12},
        CommandStartRow{"StoreTuningItem", [](const unsigned char*) { return frmMain->StoreTuningItem(1); },
                        kAckAnswer, 12},
        CommandStartRow{"RestoreTuningItem",
                        [](const unsigned char* command) { return frmMain->RestoreTuningItem(command); }, kAckAnswer,
                        12},
        CommandStartRow{"EndTuning", [](const unsigned char* command) { return frmMain->EndTuning(command); },
                        kRecordStart, 12}),
    qxtest::RowName{});

TEST_F(TuningItem, ItemCodesAndNames) {
    const char* names[] = {"FrequencyTune", "HPowerLowestFreq", "HPowerMiddleFreq", "HPowerHighestFreq",
                           "LPowerLowestFreq", "LPowerMiddleFreq", "LPowerHighestFreq", "Battery", "SquelchTight",
                           "SquelchOpen", "QTDeviationWide", "DQTDeviationWide", "QTDeviationNarrow",
                           "DQTDeviationNarrow"};
    // Read together with the names and letters by item number. Items 10 and 12 agree in key and
    // letter, as do 11 and 13, so these codes alone do not tell wide from narrow.
    const int keys[] = {0x17, 0x11, 0x11, 0x11, 0x11, 0x11, 0x11, 0x16, 0x12, 0x12, 0x14, 0x15, 0x14, 0x15};
    const char letters[] = "fPRSprsBMmQDQD";
    for (unsigned i = 0; i < 14; ++i) {
        EXPECT_EQ(frmMain->TuningItemName(i), names[i]);
        EXPECT_EQ(frmMain->TuningItemCode(i, 0), keys[i]);
        EXPECT_EQ(frmMain->TuningItemCode(i, 1), static_cast<unsigned char>(letters[i]));
    }
    // The first index past the known items gives an empty name and zero codes instead of reading
    // beyond the table. Extra list entries land here.
    EXPECT_EQ(frmMain->TuningItemName(14), "");
    EXPECT_EQ(frmMain->TuningItemCode(14, 0), 0);
    EXPECT_EQ(frmMain->TuningItemCode(14, 1), 0);
}

// Channel 1 is chosen on entry and again for the tuning mode; opening the item chooses it a
// third time, and that gets no answer, nor its two repeats.
class SilentOpen : public TuningItem {
protected:
    // The last two arguments are the occurrence of the frame at which the silence begins and how
    // many sendings in a row it lasts.
    std::vector<std::string> RadioArgs() const override { return FaultOn("none", ChannelFrame(1), 3, 3); }
};

TEST_F(SilentOpen, AnItemThatFailsToOpenCanBeTriedAgain) {
    Visit([&](TTestMain& w) {
        const AnsiString transmit = w.Edit2->Text;
        EnterTuningMode(w);
        // Answers are queued before the click, because the question comes up while the click is
        // still being handled.
        session.script.Answer(mrNo);  // Try again?
        Open(w, 2);
        EXPECT_EQ(session.TakeMessages(), std::vector<std::string>{"Communication failed!Try again?"});
        EXPECT_EQ(w.TestWindowState, 1);
        // The list stays locked although the state is 1 again, so the next click on the button
        // tries the same item.
        EXPECT_FALSE(w.rgTuningIItems->Enabled);
        EXPECT_EQ(w.btnTuning->Caption(), "Tuning");
        EXPECT_EQ(session.Status(), "Failed Enter Tuning Mode...");
        // The tuning frequency must not remain in Edit2 when the item did not open.
        EXPECT_EQ(w.Edit2->Text(), transmit);
        w.btnTuning->Click();  // again
        EXPECT_EQ(w.TestWindowState, 2);
        EXPECT_EQ(w.Edit2->Text(), "460.05000");
        w.btnTuning->Click();
        EXPECT_EQ(w.Edit2->Text(), transmit);
    });
}

// The store after OK: key 0x13 pressed is its first frame, pressed once before to open the
// item; the three attempts, each sent three times, get no answer.
class SilentStore : public TuningItem {
protected:
    // Silence from the second press on, for 3 attempts of 3 sendings = 9 frames. The tenth is
    // answered, which lets the later click succeed.
    std::vector<std::string> RadioArgs() const override { return FaultOn("none", Key(0x13, 1), 2, 9); }
};

TEST_F(SilentStore, OkThatFailsThreeTimesKeepsTheItemOpen) {
    Visit([&](TTestMain& w) {
        SetValue("FrequencyTune", 90);
        EnterTuningMode(w);
        Open(w, 0);
        w.editCurrentValue->Text = "91";
        // One No for each failed attempt, then OK for the closing message.
        session.script.Answer(mrNo).Answer(mrNo).Answer(mrNo).Answer(mrOk);
        w.btnTuneOk->Click();
        EXPECT_EQ(session.TakeMessages(),
                  (std::vector<std::string>{"Communication failed!Try again?", "Communication failed!Try again?",
                                            "Communication failed!Try again?", "Failed to Write,Try again please!"}));
        EXPECT_EQ(w.TestWindowState, 2);
        EXPECT_EQ(session.Status(), "Writing...");
        // The settings change only after the radio has stored the value, so a failed store leaves
        // the old 90.
        EXPECT_EQ(StoredValue("FrequencyTune"), "90");
        w.btnTuneOk->Click();  // the radio answers again
        EXPECT_EQ(w.TestWindowState, 1);
        // The typed 91 survived the failure in the edit and did not have to be entered again.
        EXPECT_EQ(StoredValue("FrequencyTune"), "91");
    });
}

// Cancel gives the radio the item's value that opening it sent first: the factory memory's
// frequency tuning value 128, copied on entry; that second time gets no answer.
class SilentCancel : public TuningItem {
protected:
    std::vector<std::string> RadioArgs() const override { return FaultOn("none", Value('f', 128), 2, 3); }
};

TEST_F(SilentCancel, ACancelThatFailsKeepsTheItemOpenAndTheListLocked) {
    Visit([&](TTestMain& w) {
        // No value is set beforehand here: the fault waits for the 128 that came from the radio,
        // and another value would never trigger it.
        EnterTuningMode(w);
        Open(w, 0);
        session.script.Answer(mrNo);
        w.btnTuning->Click();
        EXPECT_EQ(session.TakeMessages(), std::vector<std::string>{"Communication failed!Try again?"});
        EXPECT_EQ(w.TestWindowState, 2);
        EXPECT_TRUE(w.editCurrentValue->Visible);
        // The item is still open, so choosing another one must stay impossible until a Cancel gets
        // through.
        EXPECT_FALSE(w.rgTuningIItems->Enabled);
        // The three unanswered sendings are used up, so this second Cancel is answered and
        // completes.
        w.btnTuning->Click();
        EXPECT_EQ(w.TestWindowState, 1);
        EXPECT_TRUE(w.rgTuningIItems->Enabled);
    });
}

}  // namespace
