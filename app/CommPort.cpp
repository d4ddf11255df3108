#include "CommPort.h"

#include <mutex>

#include "Main.h"
#include "SettingDialogs.h"
#include "codec/SettingsFiles.h"
#include "serial/TComm.h"
#include "vcl/gui/FormLoader.h"

TfrmCommPort* frmCommPort = nullptr;

TfrmCommPort::TfrmCommPort(TComponent* Owner) : TForm(Owner) {
    static std::once_flag registered;
    std::call_once(registered, [] { RegisterFormClass<TfrmCommPort>("TfrmCommPort"); });
    PUBLISH(FormCreate);
    PUBLISH(FormShow);
    PUBLISH(BitBtn1Click);
    PUBLISH(BitBtn2Click);
    PUBLISH_FIELD(Panel1);
    PUBLISH_FIELD(lbCommPort);
    PUBLISH_FIELD(cbCommPort);
    PUBLISH_FIELD(BitBtn1);
    PUBLISH_FIELD(BitBtn2);
    LoadFromResource("CommPort");
}

// The entries of [portlist] stand for COM1 upwards, in that order.
void TfrmCommPort::FormCreate(TObject*) {
    {
        TIniFile config(settings_files::Config());
        lbCommPort->Caption = frmMain->Text(kTextCommPort);
        FillFromSection(cbCommPort, config, "portlist");
        SelectEntry(cbCommPort, 0);
        Caption = frmMain->Text(kTextCommunicationPort);
    }
    TIniFile current(settings_files::CurrentSet());
    LoadSetting(current, {"commport", cbCommPort});
}

void TfrmCommPort::FormShow(TObject*) { SetOkCloseCaptions(BitBtn1, BitBtn2); }

// The port is closed, set and opened again at once. An entry that stands for no port of
// COM1..COM9 (no selection, or a list longer than nine) keeps the port in force.
void TfrmCommPort::BitBtn1Click(TObject*) {
    TComm* comm = frmMain->Comm1;
    comm->ClosePort();
    const int chosen = cbCommPort->ItemIndex;
    if (chosen >= COM1 && chosen <= COM9) comm->Setting->Port = static_cast<_CommPort>(chosen);
    const int port = comm->Setting->GetPort();
    TIniFile(settings_files::CurrentSet()).WriteString(kSettingsSection, "commport", AnsiString(port));
    frmMain->SetStatusText(1, PortNames[port]);
    comm->OpenPort();  // a failure leaves the port closed until the next radio operation
    Close();
}

void TfrmCommPort::BitBtn2Click(TObject*) { Close(); }

void TfrmMain::ShowCommPortDialog() { RunDialog(frmCommPort); }
