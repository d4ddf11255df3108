#include "test/TestSet.h"

#include <mutex>

#include "EditTextControl.h"
#include "Main.h"
#include "codec/FreqText.h"
#include "codec/SettingsFiles.h"
#include "test/ControlInput.h"
#include "vcl/core/IniFiles.h"
#include "vcl/gui/FormLoader.h"

TfrmTestSet* frmTestSet = nullptr;

namespace {

constexpr char kEnter = 13;

AnsiString EditName(int number) { return "Edit" + AnsiString(number); }
int ReceiveEditNumber(int channel) { return 2 * channel + 1; }  // channel index 0..15
int TransmitEditNumber(int channel) { return 2 * channel + 2; }

}  // namespace

TfrmTestSet::TfrmTestSet(TComponent* Owner) : TForm(Owner) {
    static std::once_flag registered;
    // The class is registered once per process, however many of these windows are constructed.
    std::call_once(registered, [] { RegisterFormClass<TfrmTestSet>("TfrmTestSet"); });
    PUBLISH(FormShow);
    PUBLISH(BitBtn1Click);
    PUBLISH(BitBtn2Click);
    PUBLISH(FormKeyPress);
    PUBLISH(btnWriteClick);
    PUBLISH(Edit1KeyPress);
    PublishEditFamily();
    PUBLISH_FIELD(BitBtn1);
    PUBLISH_FIELD(BitBtn2);
    PUBLISH_FIELD(Panel1);
    PUBLISH_FIELD(btnWrite);
    PUBLISH_FIELD(Label17);
    PUBLISH_FIELD(Label18);
    PUBLISH_FIELD(Label19);
    PUBLISH_FIELD(Label20);
    // Comes after all the publishing, so that the names the form file uses are known when it is
    // loaded.
    LoadFromResource("TestSet");
}

TfrmTestSet::~TfrmTestSet() = default;

// A channel's receive edit names its OnChange and OnEnter handlers for both of its edits;
// each edit names its own OnExit handler. The edits themselves are bound by name too.
void TfrmTestSet::PublishEditFamily() {
    for (int channel = 0; channel < kTestChannelCount; ++channel) {
        // Channel index 2, for example, gives Edit5 and Edit6, and the handler names Edit5Change,
        // Edit5Enter, Edit5Exit and Edit6Exit.
        const AnsiString receive = EditName(ReceiveEditNumber(channel));
        const AnsiString transmit = EditName(TransmitEditNumber(channel));
        PublishField(receive.c_str(), ReceiveEdits[channel]);
        PublishField(transmit.c_str(), TransmitEdits[channel]);
        PublishHandler((receive + "Change").c_str(), &TfrmTestSet::TestChannelChange);
        PublishHandler((receive + "Enter").c_str(), &TfrmTestSet::TestChannelEnter);
        PublishHandler((receive + "Exit").c_str(), &TfrmTestSet::ReceiveEditExit);
        PublishHandler((transmit + "Exit").c_str(), &TfrmTestSet::TransmitEditExit);
    }
}

int TfrmTestSet::ChannelOf(TObject* sender) const {
    for (int channel = 0; channel < kTestChannelCount; ++channel) {
        if (sender == ReceiveEdits[channel] || sender == TransmitEdits[channel]) return channel;
    }
    return -1;
}

void TfrmTestSet::FormShow(TObject*) {
    Caption = frmMain->Text(kTextTestFrequency);
    BitBtn1->Caption = frmMain->Text(kTextOk);
    BitBtn2->Caption = frmMain->Text(kTextClose);
    Label17->Caption = frmMain->Text(kTextReceive);
    Label19->Caption = frmMain->Text(kTextReceive);
    Label18->Caption = frmMain->Text(kTextTransmit);
    Label20->Caption = frmMain->Text(kTextTransmit);
    LoadSaveTestFrequencies(0);
}

void TfrmTestSet::LoadSaveTestFrequencies(int mode) {
    if (mode != 0 && mode != 1) return;
    TIniFile settings(settings_files::CurrentSet());
    for (int channel = 0; channel < kTestChannelCount; ++channel) {
        const AnsiString receiveKey = "RecvFreq" + AnsiString(channel + 1);
        const AnsiString transmitKey = "SendFreq" + AnsiString(channel + 1);
        TEdit* receive = ReceiveEdits[channel];
        TEdit* transmit = TransmitEdits[channel];
        if (mode == 0) {
            // Setting the texts runs the change handlers, which enable the transmit edit.
            receive->Text = settings.ReadString("default", receiveKey, "");
            if (!receive->Text().IsEmpty()) transmit->Text = settings.ReadString("default", transmitKey, "");
        } else {
            settings.WriteString("default", receiveKey, receive->Text);
            if (!receive->Text().IsEmpty()) settings.WriteString("default", transmitKey, transmit->Text);
        }
    }
}

void TfrmTestSet::BitBtn1Click(TObject*) { LoadSaveTestFrequencies(1); }  // closes by its modal result

void TfrmTestSet::BitBtn2Click(TObject*) { Close(); }

void TfrmTestSet::FormKeyPress(TObject*, char& Key) {
    if (Key == kEnter) {
        // Moving on to the next tab stop makes the current edit lose the focus, so Enter also runs
        // its exit handler and finishes the frequency.
        SelectNext(ActiveControl, true, true);
    } else if (Key == 'W' || Key == 'w') {
        frmMain->WriteTestCommand();
    }
}

void TfrmTestSet::btnWriteClick(TObject*) { frmMain->WriteTestCommand(); }

void TfrmTestSet::Edit1KeyPress(TObject* Sender, char& Key) {
    // Fetched again at each key because the test below compares with it, and FinishFrequency later
    // hands the same field to NormalizeFreq.
    frmMain->DecimalChar = frmMain->Library.GetDecimal();
    if (testmode::IsDigitOrBackspace(Key)) return;
    auto* edit = dynamic_cast<TEdit*>(Sender);
    // The separator is accepted only when the text is exactly three characters long: after "145"
    // it is taken, after "14" or "145.5" it is dropped. It goes in as a point whatever the
    // library's decimal character is; a Key of 0 discards the keystroke.
    if (Key == frmMain->DecimalChar && edit && edit->Text().Length() == 3) {
        Key = '.';
    } else {
        Key = 0;
    }
}

void TfrmTestSet::TestChannelChange(TObject* Sender) {
    EditChanged = 1;
    const int channel = ChannelOf(Sender);
    // A transmit edit can be used only while its receive edit has text. This also holds during
    // loading, since setting the text there raises the same event.
    if (channel >= 0) TransmitEdits[channel]->Enabled = !ReceiveEdits[channel]->Text().IsEmpty();
}

// Starts a new visit to an edit: only changes made from here on can lead to a range warning when
// it is left.
void TfrmTestSet::TestChannelEnter(TObject*) { EditChanged = 0; }

void TfrmTestSet::ReceiveEditExit(TObject* Sender) {
    const int channel = ChannelOf(Sender);
    if (channel < 0) return;
    TEdit* receive = ReceiveEdits[channel];
    if (receive->Text().IsEmpty()) {
        TransmitEdits[channel]->Enabled = false;
        // The change handler only disables the transmit edit; its text is dropped here, once the
        // receive edit is left empty.
        TransmitEdits[channel]->Text = "";
        return;
    }
    FinishFrequency(receive);
}

void TfrmTestSet::TransmitEditExit(TObject* Sender) {
    const int channel = ChannelOf(Sender);
    if (channel < 0 || TransmitEdits[channel]->Text().IsEmpty()) return;
    FinishFrequency(TransmitEdits[channel]);
}

void TfrmTestSet::FinishFrequency(TEdit* edit) {
    // A text that is no number (only pasting gets one past the key filter) raises the
    // library's conversion error here; the edit keeps it.
    const long double mhz = frmMain->Library.S2Double(edit->Text);
    if (EditChanged == 1 && (mhz < frmMain->BandMin || mhz > frmMain->BandMax)) {
        frmMain->ShowMsg("Out of range!", "超出范围！");
    }
    TEditText text(*edit);
    codec::NormalizeFreq(text, frmMain->Library, frmMain->DecimalChar);
    const AnsiString frequency = codec::FullFreqText(edit->Text);
    if (frequency != edit->Text()) edit->Text = frequency;
}
