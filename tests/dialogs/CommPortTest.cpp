// The port dialog: its list and selection, and OK closing the port and opening it again on
// the chosen COM port at once, against the stand-in radio on a pseudo-terminal.
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "CommPort.h"
#include "DialogFixture.h"
#include "UserInput.h"
#include "Main.h"
#include "Modul.h"
#include "RadioProcess.h"
#include "serial/TComm.h"

namespace fs = std::filesystem;

namespace {

class CommPortDialog : public DialogFixture {
protected:
    // The stand-in radio on that port, logging the frames it receives.
    void StartRadio(const std::string& port) {
        const fs::path log = Dir() / (port + ".log");
        radios_.push_back(std::make_unique<RadioProcess>(
            std::vector<std::string>{"--port", port, "--memory", (Dir() / (port + ".mem")).string(), "--log",
                                     log.string(), "--no-pace"},
            XdgDir()));
        ASSERT_FALSE(radios_.back()->waitReady().empty()) << port;
    }
    // What radio `port` received, as the kinds of its log lines.
    std::string RadioLog(const std::string& port) const {
        std::ifstream in(Dir() / (port + ".log"));
        return std::string(std::istreambuf_iterator<char>(in), {});
    }
    // A port whose device does not exist.
    void MissingDevice(const std::string& lowerName) {
        const fs::path devices = XdgDir() / "quendrilax" / "dosdevices";
        fs::create_directories(devices);
        fs::create_symlink(Dir() / "no-such-device", devices / lowerName);
    }
    // The port events of the serial component, in order ("closed COM1", "opened COM4").
    void RecordPortEvents() {
        TComm* comm = frmMain->Comm1;
        auto opened = comm->OnPortOpened;
        auto closed = comm->OnPortClosed;
        comm->OnPortOpened = [this, opened](TComm* c) {
            events.push_back("opened " + PortNames[c->Setting->GetPort()].str());
            if (opened) opened(c);
        };
        comm->OnPortClosed = [this, closed](TComm* c) {
            events.push_back("closed " + PortNames[c->Setting->GetPort()].str());
            if (closed) closed(c);
        };
    }
    // Opens the dialog from the menu, chooses the entry and presses the button.
    void ChoosePort(int entry, bool ok) {
        NextDialog<TfrmCommPort>([entry, ok](TfrmCommPort& dialog) {
            UserChoose(dialog.cbCommPort, entry);
            (ok ? dialog.BitBtn1 : dialog.BitBtn2)->Click();
        });
        DataModule1->CommunicationPort1Click(DataModule1->eMainMenu);
    }

    std::vector<std::string> events;

private:
    std::vector<std::unique_ptr<RadioProcess>> radios_;
};

class CommPortTexts : public CommPortDialog, public testing::WithParamInterface<int> {};

TEST_P(CommPortTexts, ListsThePortsAndSelectsTheStoredOne) {
    const int language = GetParam();
    SetIni("CurrentSet.ini", "default", "commport", "3");
    Start(language);
    bool shown = false;
    NextDialog<TfrmCommPort>([&](TfrmCommPort& dialog) {
        shown = true;
        EXPECT_EQ(dialog.GetText(), language ? "通信端口" : "Communication Port");
        EXPECT_EQ(dialog.lbCommPort->GetText(), language ? "通信端口:" : "Comm Port:");
        EXPECT_EQ(dialog.BitBtn1->GetText(), language ? "确认" : "OK");
        EXPECT_EQ(dialog.BitBtn2->GetText(), language ? "退出" : "Close");
        ASSERT_EQ(dialog.cbCommPort->Items->Count, 9);
        for (int port = 0; port < 9; ++port) EXPECT_EQ(dialog.cbCommPort->Items->Strings[port], PortNames[port]);
        EXPECT_EQ(dialog.cbCommPort->GetItemIndex(), 3);
    });
    frmMain->ShowCommPortDialog();
    EXPECT_TRUE(shown);
    EXPECT_EQ(frmCommPort, nullptr);  // destroyed on return
}

INSTANTIATE_TEST_SUITE_P(BothLanguages, CommPortTexts, testing::Values(0, 1),
                         [](const testing::TestParamInfo<int>& info) { return info.param ? "Chinese" : "English"; });

TEST_F(CommPortDialog, MissingKeySelectsTheFirstPort) {
    DeleteIniKey("CurrentSet.ini", "default", "commport");
    Start(0);
    int selected = -2;
    NextDialog<TfrmCommPort>([&](TfrmCommPort& dialog) { selected = dialog.cbCommPort->GetItemIndex(); });
    frmMain->ShowCommPortDialog();
    EXPECT_EQ(selected, 0);
}

// The error is shown and the dialog opens all the same, with the first port selected.
TEST_F(CommPortDialog, StoredPortThatIsNoNumber) {
    Start(0);
    SetIni("CurrentSet.ini", "default", "commport", "x");
    script.Answer(mrOk);
    int selected = -2;
    NextDialog<TfrmCommPort>([&](TfrmCommPort& dialog) { selected = dialog.cbCommPort->GetItemIndex(); });
    frmMain->ShowCommPortDialog();
    ASSERT_EQ(script.Messages().size(), 1u);
    EXPECT_EQ(script.Messages()[0], "'x' is not a valid integer value");
    EXPECT_EQ(selected, 0);
    EXPECT_EQ(ModalFormsShown(), 1);
}

TEST_F(CommPortDialog, OkClosesThePortAndOpensTheChosenOne) {
    StartRadio("COM1");
    StartRadio("COM4");
    Start(0);
    ASSERT_TRUE(frmMain->Comm1->OpenPort());
    RecordPortEvents();
    ChoosePort(3, true);
    EXPECT_EQ(events, (std::vector<std::string>{"closed COM1", "opened COM4"}));
    EXPECT_EQ(Ini("CurrentSet.ini", "default", "commport"), "3");
    EXPECT_TRUE(frmMain->Comm1->bPortOpen);
    EXPECT_EQ(frmMain->Comm1->Setting->GetPort(), COM4);
    EXPECT_EQ(Status(1), "COM4");
    EXPECT_EQ(Status(2), "Opened");
    EXPECT_TRUE(script.Messages().empty());
    // The next radio operation talks to the radio on COM4.
    EXPECT_EQ(frmMain->EnterProgramMode(), 0);
    EXPECT_NE(RadioLog("COM4").find("PROGRAM"), std::string::npos);
    EXPECT_EQ(RadioLog("COM1").find("PROGRAM"), std::string::npos);
}

TEST_F(CommPortDialog, CancelLeavesThePortOpenAndUnchanged) {
    StartRadio("COM1");
    Start(0);
    ASSERT_TRUE(frmMain->Comm1->OpenPort());
    RecordPortEvents();
    const std::string before = FileBytes("CurrentSet.ini");
    ChoosePort(3, false);
    EXPECT_TRUE(events.empty());
    EXPECT_TRUE(frmMain->Comm1->bPortOpen);
    EXPECT_EQ(frmMain->Comm1->Setting->GetPort(), COM1);
    EXPECT_TRUE(FileBytes("CurrentSet.ini") == before) << "a file changed";
    EXPECT_EQ(Status(1), "COM1");
}

// Nothing is reported; the port stays closed until the next radio operation opens it.
TEST_F(CommPortDialog, PortThatCannotOpenStaysClosedSilently) {
    MissingDevice("com7");
    Start(0);
    RecordPortEvents();
    ChoosePort(6, true);
    EXPECT_FALSE(frmMain->Comm1->bPortOpen);
    EXPECT_EQ(frmMain->Comm1->Setting->GetPort(), COM7);
    EXPECT_EQ(Ini("CurrentSet.ini", "default", "commport"), "6");
    EXPECT_EQ(Status(1), "COM7");
    EXPECT_TRUE(events.empty());
    EXPECT_TRUE(script.Messages().empty());
}

// A stored position the list does not have selects nothing; OK then keeps the port in force
// and stores it, so that no position outside COM1..COM9 reaches the serial component.
TEST_F(CommPortDialog, OkWithoutSelectionKeepsThePortInForce) {
    StartRadio("COM2");
    SetIni("CurrentSet.ini", "default", "commport", "1");
    Start(0);
    SetIni("CurrentSet.ini", "default", "commport", "12");
    RecordPortEvents();
    int selected = -2;
    NextDialog<TfrmCommPort>([&](TfrmCommPort& dialog) {
        selected = dialog.cbCommPort->GetItemIndex();
        dialog.BitBtn1->Click();
    });
    frmMain->ShowCommPortDialog();
    EXPECT_EQ(selected, -1);
    EXPECT_EQ(frmMain->Comm1->Setting->GetPort(), COM2);
    EXPECT_EQ(Ini("CurrentSet.ini", "default", "commport"), "1");
    EXPECT_EQ(Status(1), "COM2");
    EXPECT_TRUE(frmMain->Comm1->bPortOpen);
    EXPECT_EQ(events, std::vector<std::string>{"opened COM2"});
}

// A [portlist] longer than the nine ports: an entry past COM9 is no port either.
TEST_F(CommPortDialog, EntryPastTheNinthPortKeepsThePortInForce) {
    SetIni("config.ini", "portlist", "COM10", "9");
    MissingDevice("com1");
    Start(0);
    NextDialog<TfrmCommPort>([](TfrmCommPort& dialog) {
        ASSERT_EQ(dialog.cbCommPort->Items->Count, 10);
        UserChoose(dialog.cbCommPort, 9);
        dialog.BitBtn1->Click();
    });
    frmMain->ShowCommPortDialog();
    EXPECT_EQ(frmMain->Comm1->Setting->GetPort(), COM1);
    EXPECT_EQ(Ini("CurrentSet.ini", "default", "commport"), "0");
    EXPECT_EQ(Status(1), "COM1");
}

}  // namespace
