// The test window: construction, showing, state 0 (channel, signalling, transmitter), the
// switch into and out of the tuning mode, closing, and the keys of every state.
#include "test/TestMain.h"

#include <algorithm>
#include <mutex>

#include "Main.h"
#include "codec/QtDqtText.h"
#include "codec/SettingsFiles.h"
#include "serial/TComm.h"
#include "test/TestFrameSender.h"
#include "test/ControlInput.h"
#include "vcl/core/IniFiles.h"
#include "vcl/core/Strings.h"
#include "vcl/gui/FormLoader.h"
#include "win32/System.h"

TTestMain* TestMain = nullptr;

using testmode::ChannelFrame;
using testmode::KeyFrame;
using testmode::kTransmitKey;

namespace {

// FormShow cuts the list to this many entries, so a signalling number is also the index of its
// entry in cbxSign.
constexpr int kSignallingEntries = 39;  // signalling numbers 0..38
constexpr int kHighestSignalling = kSignallingEntries - 1;
constexpr int kRemovedSignallingEntry = 2;
constexpr int kTestChannels = 16;

// The only keys the channel list takes itself.
constexpr WORD kChannelListKeys[] = {56, 64};

}  // namespace

// The form class is registered once per process, however many windows are made. Handlers and
// fields are published before the form is loaded, because loading connects the names in the form
// resource to them. commandArea is only borrowed: it must outlive the window and have room for the
// five bytes FormClose writes.
TTestMain::TTestMain(TComponent* Owner, unsigned char* commandArea) : TForm(Owner) {
    static std::once_flag registered;
    std::call_once(registered, [] { RegisterFormClass<TTestMain>("TTestMain"); });
    PublishHandlers();
    PublishFields();
    LoadFromResource("TestMain");
    OnShortCut = [this](TWMKey& Msg, bool& Handled) { FormShortCut(Msg, Handled); };
    CommandAreaLink = commandArea;
    TestWindowState = 0;
    SavedTransmitFreq = "";
}

void TTestMain::PublishHandlers() {
    PUBLISH(FormShow);
    PUBLISH(FormClose);
    PUBLISH(FormKeyDown);
    PUBLISH(FormKeyUp);
    PUBLISH(BtnTurnClick);
    PUBLISH(BtnInputClick);
    PUBLISH(rbRecvFreqClick);
    PUBLISH(rbSendFreqClick);
    PUBLISH(btnRecvTXClick);
    PUBLISH(btnReturnClick);
    PUBLISH(rgTuningIItemsClick);
    PUBLISH(cbxChannelNoChange);
    PUBLISH(cbxChannelNoKeyDown);
    PUBLISH(UpDown1ChangingEx);
    PUBLISH(cbxSignChange);
    PUBLISH(editSignExit);
    PUBLISH(editSignKeyPress);
    PUBLISH(UpDown2ChangingEx);
    PUBLISH(btnTuningClick);
    PUBLISH(btnTuneOkClick);
    PUBLISH(bbtnIncClick);
    PUBLISH(bbtnDecClick);
    PUBLISH(editCurrentValueEnter);
    PUBLISH(editCurrentValueExit);
    PUBLISH(editCurrentValueKeyPress);
}

void TTestMain::PublishFields() {
    PUBLISH_FIELD(btnReturn);
    PUBLISH_FIELD(BtnTurn);
    PUBLISH_FIELD(cbxChannelNo);
    PUBLISH_FIELD(UpDown1);
    PUBLISH_FIELD(rbRecvFreq);
    PUBLISH_FIELD(rbSendFreq);
    PUBLISH_FIELD(Edit1);
    PUBLISH_FIELD(Edit2);
    PUBLISH_FIELD(editSign);
    PUBLISH_FIELD(cbxSign);
    PUBLISH_FIELD(UpDown2);
    PUBLISH_FIELD(BtnInput);
    PUBLISH_FIELD(btnRecvTX);
    PUBLISH_FIELD(rgTuningIItems);
    PUBLISH_FIELD(btnTuning);
    PUBLISH_FIELD(Panel1);
    PUBLISH_FIELD(Panel2);
    PUBLISH_FIELD(Panel3);
    PUBLISH_FIELD(Panel4);
    PUBLISH_FIELD(Panel5);
    PUBLISH_FIELD(editCurrentValue);
    PUBLISH_FIELD(ProgressBar1);
    PUBLISH_FIELD(ProgressBar2);
    PUBLISH_FIELD(lblMin);
    PUBLISH_FIELD(lblMax);
    PUBLISH_FIELD(bbtnDec);
    PUBLISH_FIELD(bbtnInc);
    PUBLISH_FIELD(btnTuneOk);
    PUBLISH_FIELD(StatusBar1);
    PUBLISH_FIELD(lblChannel);
    PUBLISH_FIELD(lblFreq);
    PUBLISH_FIELD(lblSignalling);
}

AnsiString TTestMain::Text(int entry) const { return frmMain->Text(entry); }

// ---- showing ----

void TTestMain::FormShow(TObject*) {
    Caption = Text(kTextTestModeTitle);
    rbRecvFreq->Caption = Text(kTextReceive);
    rbSendFreq->Caption = Text(kTextTransmit);
    lblChannel->Caption = Text(kTextChannelNo);
    lblFreq->Caption = Text(kTextFrequency);
    lblSignalling->Caption = Text(kTextSignalling);
    BtnInput->Caption = Text(kTextInput);
    rgTuningIItems->Caption = Text(kTextTuningItem);
    btnTuning->Caption = Text(kTextTuning);
    btnTuneOk->Caption = Text(kTextOk);
    btnRecvTX->Caption = Text(kTextRecvTx);
    btnReturn->Caption = Text(kTextClose);
    UpdateModeControls();

    const bool english = frmMain->Language == 0;
    TIniFile config(settings_files::Config());
    TStringList names;
    config.ReadSection(english ? "tuningmode" : "Ctuningmode", &names);
    rgTuningIItems->Items->Clear();
    rgTuningIItems->Items->AddStrings(names);
    rgTuningIItems->ItemIndex = 0;

    TStringList codes;
    config.ReadSection(english ? "codelist" : "Ccodelist", &codes);
    if (codes.Count > kRemovedSignallingEntry) codes.Delete(kRemovedSignallingEntry);
    while (codes.Count > kSignallingEntries) codes.Delete(codes.Count - 1);
    cbxSign->Items->Clear();
    cbxSign->Items->AddStrings(codes);
    cbxSign->ItemIndex = 0;

    cbxChannelNo->Items->Clear();
    for (int n = 1; n <= kTestChannels; ++n) {
        frmMain->LoadTestFreq(n, Edit1, Edit2);
        if (!Edit1->Text().IsEmpty()) cbxChannelNo->Items->Add(AnsiString(n));
    }
    if (cbxChannelNo->Items->Count > 0) {
        cbxChannelNo->ItemIndex = 0;
        LoadSelectedChannel();
    }
    UpDown1->Max = static_cast<short>(cbxChannelNo->Items->Count);
    ShowKeyHelp(0);
    testmode::FocusIfPossible(cbxChannelNo);
}

void TTestMain::UpdateModeControls() {
    const bool testing = TestWindowState == 0;
    BtnTurn->Caption = Text(testing ? kTextEnterTuningMode : kTextExitTuningMode);
    for (TControl* control : std::initializer_list<TControl*>{cbxChannelNo, rbRecvFreq, rbSendFreq, editSign, UpDown2,
                                                              cbxSign, BtnInput, btnRecvTX}) {
        control->Enabled = testing;
    }
    Panel2->Visible = !testing;
    rgTuningIItems->Visible = !testing;
    btnTuning->Visible = !testing;
}

void TTestMain::ShowAdjustControls(bool show) {
    // Hiding the value edit takes the focus from it: the item is closed by then, so its exit
    // must not send the number it still shows.
    if (!show) EnteredValue = CurrentValue();
    for (TControl* control : std::initializer_list<TControl*>{ProgressBar1, ProgressBar2, lblMin, lblMax,
                                                              editCurrentValue, btnTuneOk, bbtnDec, bbtnInc}) {
        control->Visible = show;
    }
    BtnTurn->Enabled = !show;
    btnTuning->Caption = Text(show ? kTextCancel : kTextTuning);
}

void TTestMain::ShowKeyHelp(int state) {
    btnReturn->Enabled = state == 0;
    const TfrmMain& main = *frmMain;
    AnsiString help;
    switch (state) {
        case 0:
            help = "[F10]" + Text(kTextEnterTuningMode) + ";[Enter]" + Text(kTextInput) + ";[F2]" + Text(kTextTxOnOff) +
                   ";[ESC,Alt]" + main.PickText("Main menu", "主菜单") + ";[<-->]" +
                   main.PickText("Channel/Signalling", "通道/信令") + ";[ ^ V]" +
                   main.PickText("Increase/Decrease", "加/减");
            break;
        case 1:
            help = "[Enter]" + Text(kTextTuning) + ";[ESC]" + main.PickText("Main menu", "主菜单") + ";[Alt]" +
                   Text(kTextCancel) + ";[^ V]" + main.PickText("Decrease/Increase", "减/加");
            break;
        case 2:
            help = "[Enter]" + main.PickText("Write", "写入") + ";[ESC]" + main.PickText("Main menu", "主菜单") +
                   ";[Alt]" + main.PickText("Abort", "放弃退出") + ";[<-->]" + main.PickText("Decrease/Increase", "减/加");
            break;
        default: break;
    }
    StatusBar1->SimpleText = help;
}

// ---- state 0: channel and signalling ----

int TTestMain::ChannelNumber() const {
    const int index = cbxChannelNo->ItemIndex;
    if (index < 0 || index >= cbxChannelNo->Items->Count) return 0;
    // The number is read from the entry's text because the list may have gaps, so the index alone
    // does not tell the channel.
    return cbxChannelNo->Items->Strings[index].ToIntDef(0);
}

void TTestMain::SignallingCode(unsigned char (&code)[2]) const {
    // Both bytes start at 0 and stay so when the entry yields no hex digits.
    code[0] = code[1] = 0;
    // Four hex digits at most: a code of the list is two bytes.
    const AnsiString hex = codec::ParseQtDqt(cbxSign->Text, frmMain->Language).SubString(1, 4);
    if (!hex.IsEmpty()) TComm::Hex2Char(hex, code);
}

// Keeps the edit, the up-down and the list on the same number. The number is not checked here, so
// callers keep it within 0 to 38.
void TTestMain::SetSignallingNumber(int number) {
    editSign->Text = AnsiString(number);
    UpDown2->Position = static_cast<short>(number);
    cbxSign->ItemIndex = number;
}

void TTestMain::LoadSelectedChannel() {
    const int channel = ChannelNumber();
    if (channel == 0) return;
    frmMain->LoadTestFreq(channel, Edit1, Edit2);
    UpDown1->Position = static_cast<short>(cbxChannelNo->ItemIndex + 1);
}

void TTestMain::cbxChannelNoChange(TObject*) { LoadSelectedChannel(); }

void TTestMain::cbxChannelNoKeyDown(TObject*, WORD& Key, TShiftState) {
    // A key set to 0 is dropped by the control, so other keys cannot change the selection in the
    // list; the form still sees them through FormShortCut and FormKeyUp.
    if (std::find(std::begin(kChannelListKeys), std::end(kChannelListKeys), Key) == std::end(kChannelListKeys)) Key = 0;
}

void TTestMain::UpDown1ChangingEx(TObject*, bool& AllowChange, short NewValue, TUpDownDirection) {
    // NewValue is a list position from 1 to the number of entries: 3 selects index 2. Outside that
    // range the change is refused and the selection stays.
    if (NewValue < 1 || NewValue > cbxChannelNo->Items->Count) {
        AllowChange = false;
        return;
    }
    cbxChannelNo->ItemIndex = NewValue - 1;
    LoadSelectedChannel();
}

void TTestMain::editSignExit(TObject*) {
    if (editSign->Text().IsEmpty()) editSign->Text = "1";
    // Text that is no number counts as 0, and a number too high is taken at the end: 50 becomes
    // 38.
    const int number = std::clamp(editSign->Text().ToIntDef(0), 0, kHighestSignalling);
    SetSignallingNumber(number);
}

void TTestMain::cbxSignChange(TObject*) {
    // Goes through the edit so that the list and typed input share one range check; an index of
    // -1, when nothing is selected, ends up as 0.
    editSign->Text = AnsiString(cbxSign->ItemIndex);
    editSignExit(this);
}

void TTestMain::editSignKeyPress(TObject*, char& Key) {
    if (!testmode::IsDigitOrBackspace(Key)) Key = 0;
}

void TTestMain::UpDown2ChangingEx(TObject*, bool& AllowChange, short NewValue, TUpDownDirection) {
    if (NewValue < 0 || NewValue > kHighestSignalling) {
        AllowChange = false;
        return;
    }
    SetSignallingNumber(NewValue);
}

// ---- state 0: frames ----

int TTestMain::SendOwnFrames(const std::vector<testmode::TTestFrame>& frames) {
    // ItemCommand holds five bytes, enough for the longest frame used here, three bytes, and the 0
    // after it. Sending overwrites the tuning item's command, which is why the tuning code fills
    // it anew with SetItemCommand before using it.
    return testmode::SendTestFrames(*frmMain, ItemCommand, frames);
}

void TTestMain::CheckRadioButton(TRadioButton* button) {
    // Setting Checked can run the button's click handler, which would send frames. The flag is up
    // just for that moment, and both click handlers do nothing while it is set.
    settingRadioButton_ = true;
    button->Checked = true;
    settingRadioButton_ = false;
}

// Releasing the transmit key is what puts the radio back to receiving; no channel or signalling is
// sent with it.
void TTestMain::Receive() { SendOwnFrames({KeyFrame(kTransmitKey, testmode::kRelease)}); }

// Without a test channel there is nothing to transmit on.
void TTestMain::Transmit() {
    const int channel = ChannelNumber();
    if (channel == 0) return;
    unsigned char code[2];
    SignallingCode(code);
    // The key press comes last: the sender stops at the first frame that fails, so the transmitter
    // is not keyed when the channel or the signalling did not get through.
    SendOwnFrames({ChannelFrame(channel), testmode::SignallingFrame(code[0], code[1]),
                   KeyFrame(kTransmitKey, testmode::kPress)});
}

void TTestMain::BtnInputClick(TObject*) {
    const int channel = ChannelNumber();
    if (channel == 0) return;
    unsigned char code[2];
    SignallingCode(code);
    // Ends with the transmit key released, so new settings leave the radio receiving. The receive
    // button is checked only when all three frames were sent.
    if (SendOwnFrames({ChannelFrame(channel), testmode::SignallingFrame(code[0], code[1]),
                       KeyFrame(kTransmitKey, testmode::kRelease)}) == 0) {
        CheckRadioButton(rbRecvFreq);
    }
}

void TTestMain::rbRecvFreqClick(TObject*) {
    if (!settingRadioButton_) Receive();
}

void TTestMain::rbSendFreqClick(TObject*) {
    if (!settingRadioButton_) Transmit();
}

void TTestMain::btnRecvTXClick(TObject*) {
    if (rbRecvFreq->Checked) {
        // The button is checked without its click sending anything, since the frames are sent by
        // the direct call; otherwise they would go out twice.
        CheckRadioButton(rbSendFreq);
        Transmit();
    } else {
        Receive();
        CheckRadioButton(rbRecvFreq);
    }
}

void TTestMain::btnReturnClick(TObject*) { Close(); }

void TTestMain::rgTuningIItemsClick(TObject*) { testmode::FocusIfPossible(Panel4); }

// ---- the tuning mode ----

void TTestMain::BtnTurnClick(TObject*) {
    KeyDownHandled = 0;
    if (TestWindowState != 0) {
        LeaveTuningMode();
        return;
    }
    unsigned char code[2] = {testmode::kNoSignalling, testmode::kNoSignalling};
    if (cbxSign->Text().Pos(Text(kTextNone)) == 0) SignallingCode(code);
    const int channel = ChannelNumber();
    if (channel == 0 || frmMain->EnterTuningMode(channel, code[0], code[1]) == 1) {
        frmMain->ShowMsg("Could not enter Tuning Mode!", "进入调整模式失败！");
        return;
    }
    ShowAdjustControls(false);
    TestWindowState = 1;
    UpdateModeControls();
    ShowKeyHelp(1);
    testmode::FocusIfPossible(Panel4);
}

void TTestMain::LeaveTuningMode() {
    TestWindowState = 0;
    UpdateModeControls();
    ShowKeyHelp(0);
    testmode::FocusIfPossible(cbxChannelNo);
}

// ---- closing ----

void TTestMain::FormClose(TObject*, TCloseAction& Action) {
    if (TestWindowState != 0) {
        MessageBeep(MB_OK);
        frmMain->SetStatusText(0, frmMain->PickText("Could not close at this time!", "此时不能关闭窗口！"));
        Action = caNone;
    }
    if (rbSendFreq->Checked) {
        // The transmit key is released before the window goes, or the radio would be left
        // transmitting with no window to stop it.
        Receive();
        CheckRadioButton(rbRecvFreq);
    }
    const unsigned item = SelectedItem();
    // Leaves the last selection in the area given to the constructor, laid out like ItemCommand:
    // channel, the two item codes, a value byte and 0. The value byte is the position of the
    // coarse bar, not the number in the edit.
    CommandAreaLink[0] = static_cast<unsigned char>(ChannelNumber());
    CommandAreaLink[1] = frmMain->TuningItemCode(item, 0);
    CommandAreaLink[2] = frmMain->TuningItemCode(item, 1);
    CommandAreaLink[3] = static_cast<unsigned char>(ProgressBar1->Position);
    CommandAreaLink[4] = 0;
}

// ---- keys ----

void TTestMain::FormKeyDown(TObject*, WORD& Key, TShiftState) {
    if (TestWindowState != 2) return;
    const bool valueKey = Key == VK_RETURN || Key == VK_LEFT || Key == VK_RIGHT;
    if (valueKey && editCurrentValue->Focused()) {
        // A typed value counts as entered before the key acts on it, as when the edit is
        // left; the value the key leaves counts as entered too.
        editCurrentValueExit(this);
        HandleKey(2, Key);
        EnteredValue = CurrentValue();
    } else {
        HandleKey(2, Key);
    }
    KeyDownHandled = 1;
}

// Every key-down comes here first, before the focused control. One press of a key acts
// once: in state 2 the keys of that state act now, whichever control has the focus (a
// focused button does not take Enter or an arrow for itself); in states 0 and 1 the key acts
// on its key-up, unless the focused button's click already was its action, or it went down
// in another window (a message box closed with it).
void TTestMain::FormShortCut(TWMKey& Msg, bool& Handled) {
    WORD key = Msg.CharCode;
    if (key >= keysDown_.size()) return;
    if (TestWindowState == 2) {
        if (key == VK_RETURN || key == VK_MENU || key == VK_ESCAPE || key == VK_LEFT || key == VK_RIGHT) {
            FormKeyDown(this, key, TShiftState());
            Handled = true;
        }
        return;
    }
    const bool clicksFocusedButton = key == VK_RETURN && dynamic_cast<TButton*>(GetActiveControl()) != nullptr;
    keysDown_.set(key, !clicksFocusedButton);
}

void TTestMain::FormKeyUp(TObject*, WORD& Key, TShiftState) {
    const bool wentDownHere = Key < keysDown_.size() && keysDown_.test(Key);
    // Cleared before the key acts, so one key-down leads to at most one action, even if that
    // action opens a message box or closes the window.
    if (wentDownHere) keysDown_.reset(Key);
    if ((TestWindowState == 0 || TestWindowState == 1) && KeyDownHandled == 0 && wentDownHere) {
        HandleKey(TestWindowState, Key);
    }
    KeyDownHandled = 0;
}

void TTestMain::HandleKey(int state, WORD key) {
    if (state == 0) {
        switch (key) {
            case VK_RETURN: BtnInputClick(this); break;
            case VK_MENU:
            case VK_ESCAPE: Close(); break;
            case VK_LEFT: testmode::FocusIfPossible(cbxChannelNo); break;
            case VK_RIGHT: testmode::FocusIfPossible(editSign); break;
            case VK_UP:
            case VK_DOWN: {
                if (!editSign->Focused()) break;
                const int number = editSign->Text().ToIntDef(0);
                if (key == VK_UP && number < kHighestSignalling) SetSignallingNumber(number + 1);
                if (key == VK_DOWN && number > 0) SetSignallingNumber(number - 1);
                break;
            }
            case VK_F2: btnRecvTXClick(this); break;
            case VK_F10: BtnTurnClick(this); break;
            default: break;
        }
    } else if (state == 1) {
        switch (key) {
            case VK_RETURN: btnTuningClick(this); break;
            case VK_MENU: BtnTurnClick(this); break;
            case VK_ESCAPE:
                BtnTurnClick(this);
                Close();
                break;
            case VK_UP: rgTuningIItems->ItemIndex = std::max(rgTuningIItems->ItemIndex - 1, 0); break;
            case VK_DOWN:
                rgTuningIItems->ItemIndex = std::min(rgTuningIItems->ItemIndex + 1, rgTuningIItems->Items->Count - 1);
                break;
            default: break;
        }
    } else if (state == 2) {
        switch (key) {
            case VK_RETURN: btnTuneOkClick(this); break;
            case VK_MENU: btnTuningClick(this); break;
            case VK_ESCAPE:
                btnTuningClick(this);
                LeaveTuningMode();
                Close();
                break;
            case VK_LEFT: bbtnDecClick(this); break;
            case VK_RIGHT: bbtnIncClick(this); break;
            default: break;
        }
    }
}
