// TComm, TSetting, TFlowCtrl: defaults, accessors, opening, configuring, closing, DTR.
#include <gtest/gtest.h>

#include "CommFixture.h"
#include "RowNames.h"
#include "TempConfig.h"
#include "vcl/core/ComponentPalette.h"

using Names = std::vector<std::string>;

namespace {

// The component is built here without the fixture, so the values checked are the ones its
// constructor leaves. A null hComm means no open port, and the tests of failed opens and of
// closing expect the same value again.
TEST(CommDefaults, AComponentNeverConfigured) {
    TComm comm(nullptr);
    EXPECT_EQ(comm.FlowCtrl->XonLim, 512);
    EXPECT_EQ(comm.FlowCtrl->XoffLim, 512);
    EXPECT_EQ(comm.FlowCtrl->ReplErrChar, '?');
    EXPECT_TRUE(comm.FlowCtrl->bReplErrChar);
    EXPECT_TRUE(comm.FlowCtrl->bAbortOnError);
    EXPECT_FALSE(comm.FlowCtrl->bBinaryTxt);
    EXPECT_FALSE(comm.FlowCtrl->bCtsCtrl);
    EXPECT_EQ(comm.FlowCtrl->Handshake, hsNone);
    EXPECT_EQ(comm.FlowCtrl->WriteInterval, 0);
    EXPECT_EQ(comm.FlowCtrl->XonChar, 0x11);
    EXPECT_EQ(comm.FlowCtrl->XoffChar, 0x13);
    EXPECT_EQ(comm.NoNeedThread, 0);
    EXPECT_EQ(comm.Setting->Port, COM1);
    EXPECT_EQ(comm.Setting->BPS, B9600);
    EXPECT_EQ(comm.Setting->DataBit, sbEight);
    EXPECT_EQ(comm.Setting->ParityBit, pbNo);
    EXPECT_EQ(comm.Setting->StopBit, dbOneBit);
    EXPECT_EQ(comm.InBuffSize, 1024u);
    EXPECT_EQ(comm.OutBuffSize, 1024u);
    EXPECT_FALSE(comm.bPortOpen);
    EXPECT_EQ(comm.hComm, nullptr);
    EXPECT_TRUE(comm.OtherEventText.IsEmpty());
}

// The tables are indexed by enumerator, so a value put into an enum without its table entry would
// shift those after it. The baud rate test below takes its expected rate from BaudTable.
TEST(CommDefaults, BaudTableAndPortNames) {
    EXPECT_EQ(BaudTable[B9600], 9600u);
    EXPECT_EQ(BaudTable[B56000], 56000u);
    EXPECT_EQ(BaudTable[B57600], 57600u);
    EXPECT_EQ(BaudTable[B256000], 256000u);
    EXPECT_EQ(PortNames[COM1], "COM1");
    EXPECT_EQ(PortNames[COM9], "COM9");
    EXPECT_STREQ(BPSNames[B57600], "B57600");
    EXPECT_STREQ(HandShakeNames[hsRTS], "hsRTS");
}

// One row: a handshake and what it must set. For hsRTS the three XON fields are false, the three
// CTS and DSR fields true, and both control fields 2.
struct HandshakeCase {
    const char* name;
    _HandShake h;
    bool xon, hardware;
    // Expected in RtsControl and DtrControl alike. It follows the two flags as xon + 2 * hardware:
    // 0, 1, 2, and 1 + 2 = 3 for hsRTSXOnXOff.
    DWORD control;
    // Google Test finds this friend through the argument's type and prints the handshake's name
    // for a failing row instead of raw bytes.
    friend void PrintTo(const HandshakeCase& c, std::ostream* os) { *os << HandShakeNames[c.h]; }
};

class Handshakes : public ::testing::TestWithParam<HandshakeCase> {};

TEST_P(Handshakes, DeriveTheFlowValues) {
    TComm comm(nullptr);
    // These three start away from their defaults, since otherwise the last checks would pass even
    // if ChangeHandshake left them alone.
    comm.FlowCtrl->bReplErrChar = false;
    comm.FlowCtrl->ReplErrChar = 'x';
    comm.FlowCtrl->bAbortOnError = false;
    // A new component already has hsNone, so the None row also proves that the call succeeds and
    // resets the fields when the handshake stays the same.
    ASSERT_TRUE(comm.FlowCtrl->ChangeHandshake(GetParam().h));
    TFlowCtrl& f = *comm.FlowCtrl;
    EXPECT_EQ(f.fOutX, GetParam().xon);
    EXPECT_EQ(f.fInX, GetParam().xon);
    EXPECT_EQ(f.fTXContinueOnXoff, GetParam().xon);
    EXPECT_EQ(f.fOutxCtsFlow, GetParam().hardware);
    EXPECT_EQ(f.fOutxDsrFlow, GetParam().hardware);
    EXPECT_EQ(f.fDsrSensitivity, GetParam().hardware);
    EXPECT_EQ(f.RtsControl, GetParam().control);
    EXPECT_EQ(f.DtrControl, GetParam().control);
    EXPECT_TRUE(f.bReplErrChar);  // whatever they held before
    EXPECT_EQ(f.ReplErrChar, '?');
    EXPECT_TRUE(f.bAbortOnError);
}

INSTANTIATE_TEST_SUITE_P(Table, Handshakes,
                         ::testing::Values(HandshakeCase{"None", hsNone, false, false, 0},
                                           HandshakeCase{"XonXoff", hsXonXoff, true, false, 1},
                                           HandshakeCase{"Rts", hsRTS, false, true, 2},
                                           HandshakeCase{"RtsXonXoff", hsRTSXOnXOff, true, true, 3}),
    qxtest::RowName{});

// Starts from 40 and not from the default 0, so that a negative value turned into 0 would be
// noticed. The write of 0 at the end shows that the limit lies below zero and that an interval can
// be switched back.
TEST(CommDefaults, WriteIntervalIgnoresNegativeValues) {
    TComm comm(nullptr);
    comm.FlowCtrl->WriteInterval = 40;
    comm.FlowCtrl->ChangeWriteInterval(-5);
    EXPECT_EQ(comm.FlowCtrl->WriteInterval, 40);
    comm.FlowCtrl->WriteInterval = 0;
    EXPECT_EQ(comm.FlowCtrl->WriteInterval, 0);
}

// Searches the page instead of comparing the whole list, so other components may be registered
// there too.
TEST(CommDefaults, RegisterPutsTCommOnMyPage) {
    Comm::Register();
    const auto classes = PaletteComponents("MyPage");
    EXPECT_NE(std::find(classes.begin(), classes.end(), AnsiString("TComm")), classes.end());
}

class CommOpen : public CommFixture {};

// Sets the handshake before opening, because it is refused on an open port, then reads the result
// back through the platform calls.
TEST_F(CommOpen, TheApplicationsConfiguration) {
    comm.FlowCtrl->Handshake = hsRTS;
    ASSERT_TRUE(comm.OpenPort());
    // OnOpenPort comes before the attempt and OnPortOpened after it has succeeded; a refused open
    // leaves just the first in the log.
    EXPECT_EQ(log.Names(), (Names{"OnOpenPort", "OnPortOpened"}));
    DCB dcb{};
    ASSERT_TRUE(GetCommState(comm.hComm, &dcb));
    EXPECT_EQ(dcb.BaudRate, 9600u);
    EXPECT_EQ(dcb.ByteSize, 8);
    EXPECT_EQ(dcb.Parity, NOPARITY);
    EXPECT_EQ(dcb.StopBits, ONESTOPBIT);
    // From here to fInX these are the values derived for hsRTS: hardware flow on, control 2 for
    // both RTS and DTR, XON/XOFF off.
    EXPECT_EQ(dcb.fOutxCtsFlow, 1u);
    EXPECT_EQ(dcb.fOutxDsrFlow, 1u);
    EXPECT_EQ(dcb.fDsrSensitivity, 1u);
    EXPECT_EQ(dcb.fRtsControl, RTS_CONTROL_HANDSHAKE);
    EXPECT_EQ(dcb.fDtrControl, DTR_CONTROL_HANDSHAKE);
    EXPECT_EQ(dcb.fOutX, 0u);
    EXPECT_EQ(dcb.fInX, 0u);
    EXPECT_EQ(dcb.XonLim, 512);
    EXPECT_EQ(dcb.XoffLim, 512);
    // Parity checking is switched on even though the parity itself is NOPARITY; the two are
    // separate fields of the DCB.
    EXPECT_EQ(dcb.fParity, 1u);
    EXPECT_EQ(dcb.fErrorChar, 1u);
    EXPECT_EQ(dcb.ErrorChar, '?');
    COMMTIMEOUTS t{};
    ASSERT_TRUE(GetCommTimeouts(comm.hComm, &t));
    // Milliseconds. A read's total limit is multiplier times bytes plus constant, so one of 12
    // bytes may take 500 * 12 + 500 = 6500.
    EXPECT_EQ(t.ReadIntervalTimeout, 1000u);
    EXPECT_EQ(t.ReadTotalTimeoutMultiplier, 500u);
    EXPECT_EQ(t.ReadTotalTimeoutConstant, 500u);
    EXPECT_EQ(t.WriteTotalTimeoutMultiplier, 500u);
    EXPECT_EQ(t.WriteTotalTimeoutConstant, 500u);
    DWORD mask = 0;
    ASSERT_TRUE(GetCommMask(comm.hComm, &mask));
    EXPECT_EQ(mask, 0x1FFu);
    // The DCB only tells what the port reports; this looks at the device's end of the line.
    EXPECT_TRUE(device->Settings().ctsFlow);
}

struct BaudCase {
    const char* name;
    _BPS rate;
    friend void PrintTo(const BaudCase& c, std::ostream* os) { *os << BPSNames[c.rate]; }
};

// The fixture is already a Test, so only the parameter interface is added; TestWithParam would
// bring in a second Test base.
class BaudRates : public CommFixture, public ::testing::WithParamInterface<BaudCase> {};

// The rate has to be changed before OpenPort, as an open port refuses it. The B9600 row sets the
// value the component already has, which must count as success too.
TEST_P(BaudRates, EachValueOpensTheLineAtItsRate) {
    ASSERT_TRUE(comm.Setting->ChangeBPS(GetParam().rate));
    ASSERT_TRUE(comm.OpenPort());
    EXPECT_EQ(device->Settings().baudRate, BaudTable[GetParam().rate]);
}

// A rate added to _BPS is not tested until it gets a row here.
INSTANTIATE_TEST_SUITE_P(All, BaudRates,
                         ::testing::Values(BaudCase{"Baud9600", B9600}, BaudCase{"Baud14400", B14400},
                                           BaudCase{"Baud19200", B19200}, BaudCase{"Baud38400", B38400},
                                           BaudCase{"Baud56000", B56000}, BaudCase{"Baud4800", B4800},
                                           BaudCase{"Baud2400", B2400}, BaudCase{"Baud1200", B1200},
                                           BaudCase{"Baud600", B600},
                                           BaudCase{"Baud300", B300},
                                           BaudCase{"Baud110", B110},
                                           BaudCase{"Baud115200", B115200}, BaudCase{"Baud128000", B128000},
                                           BaudCase{"Baud256000", B256000}, BaudCase{"Baud57600", B57600}),
                         qxtest::RowName{});

// Seven bits, odd parity and two stop bits each differ from the defaults, so a field that is not
// passed on shows up.
TEST_F(CommOpen, FrameFormatReachesTheLine) {
    comm.Setting->DataBit = sbSeven;
    comm.Setting->ParityBit = pbOdd;
    comm.Setting->StopBit = dbTwoBit;
    ASSERT_TRUE(comm.OpenPort());
    const win32::LineSettings s = device->Settings();
    EXPECT_EQ(s.byteSize, 7);
    EXPECT_EQ(s.parity, ODDPARITY);
    EXPECT_EQ(s.stopBits, TWOSTOPBITS);
    EXPECT_TRUE(s.parityCheck);
}

// Settings the port refuses: OpenPort fails and the component stays closed.
TEST_F(CommOpen, RefusedLineSettingsFailTheOpen) {
    comm.Setting->DataBit = sbFour;
    EXPECT_FALSE(comm.OpenPort());
    EXPECT_FALSE(comm.bPortOpen);
    // Back to a size the port accepts, so that the second refusal can come only from the
    // handshake.
    comm.Setting->DataBit = sbEight;
    comm.FlowCtrl->Handshake = hsRTSXOnXOff;  // DTR control 3 is no mode of the port
    EXPECT_FALSE(comm.OpenPort());
    // The port had to be opened before its settings could be refused, so the failed open must also
    // give it back.
    EXPECT_FALSE(device->InUse());
}

struct AccessorCase {
    const char* name;
    const char* what;
    // Returns the accessor's own result. The value must differ from the current one, or changed
    // would be true even after a refusal.
    bool (*write)(TComm&);  // writes a value other than the current one
    bool (*changed)(TComm&);
    friend void PrintTo(const AccessorCase& c, std::ostream* os) { *os << c.what; }
};

class AccessorsWhileOpen : public CommFixture, public ::testing::WithParamInterface<AccessorCase> {};

// Runs the same write twice: on the open port it must return false and leave the value, after
// ClosePort it must succeed. Checking the value as well catches an accessor that reports a refusal
// but stores anyway.
TEST_P(AccessorsWhileOpen, AreRefusedThenAcceptedAfterClose) {
    ASSERT_TRUE(comm.OpenPort());
    EXPECT_FALSE(GetParam().write(comm)) << GetParam().what;
    EXPECT_FALSE(GetParam().changed(comm)) << GetParam().what;
    comm.ClosePort();
    EXPECT_TRUE(GetParam().write(comm)) << GetParam().what;
    EXPECT_TRUE(GetParam().changed(comm)) << GetParam().what;
}

// The Handshake row also asks for RtsControl 2, so after the close the derived values must have
// followed, not just the property.
INSTANTIATE_TEST_SUITE_P(
    Table, AccessorsWhileOpen,
    ::testing::Values(AccessorCase{"Bps", "BPS", [](TComm& c) { return c.Setting->ChangeBPS(B57600); },
                                   [](TComm& c) { return c.Setting->BPS == B57600; }},
                      AccessorCase{"Port", "Port", [](TComm& c) { return c.Setting->ChangePort(COM2); },
                                   [](TComm& c) { return c.Setting->Port == COM2; }},
                      AccessorCase{"StopBit", "StopBit", [](TComm& c) { return c.Setting->ChangeStopBit(dbTwoBit); },
                                   [](TComm& c) { return c.Setting->StopBit == dbTwoBit; }},
                      AccessorCase{"DataBit", "DataBit", [](TComm& c) { return c.Setting->ChangeDataBit(sbSeven); },
                                   [](TComm& c) { return c.Setting->DataBit == sbSeven; }},
                      AccessorCase{"ParityBit",
                                   "ParityBit", [](TComm& c) { return c.Setting->ChangeParityBit(pbEven); },
                                   [](TComm& c) { return c.Setting->ParityBit == pbEven; }},
                      AccessorCase{"Handshake",
                                   "Handshake", [](TComm& c) { return c.FlowCtrl->ChangeHandshake(hsRTS); },
                                   [](TComm& c) { return c.FlowCtrl->Handshake == hsRTS && c.FlowCtrl->RtsControl == 2; }}),
    qxtest::RowName{});

// An assignment gives no result, so a refused one is silent and can be noticed only by reading the
// property back.
TEST_F(CommOpen, PropertyWritesGoThroughTheAccessors) {
    ASSERT_TRUE(comm.OpenPort());
    comm.Setting->BPS = B57600;
    EXPECT_EQ(comm.Setting->BPS, B9600);
    comm.FlowCtrl->WriteInterval = 25;  // writable at any time
    EXPECT_EQ(comm.FlowCtrl->WriteInterval, 25);
}

// The two repeats differ in their result: a second open returns false, a second close returns true
// because the port is closed as asked. Neither raises an event.
TEST_F(CommOpen, SecondOpenAndSecondCloseRaiseNothing) {
    ASSERT_TRUE(comm.OpenPort());
    // Drops the events of the first open, so that the list shows what the second one adds.
    log.Clear();
    EXPECT_FALSE(comm.OpenPort());
    EXPECT_TRUE(log.Names().empty());
    EXPECT_TRUE(comm.ClosePort());
    EXPECT_EQ(log.Names(), (Names{"OnPortClosed"}));
    EXPECT_EQ(comm.hComm, nullptr);
    log.Clear();
    EXPECT_TRUE(comm.ClosePort());
    EXPECT_TRUE(log.Names().empty());
    EXPECT_FALSE(device->InUse());
    EXPECT_TRUE(comm.OpenPort());  // and it opens again
}

// Another component holds the fixture's port. OnOpenPort is still logged, as it is raised before
// the port is tried.
TEST_F(CommOpen, APortHeldElsewhereIsRefused) {
    TComm other(nullptr);
    other.Setting->ChangePort(COM7);
    other.NoNeedThread = 1;
    ASSERT_TRUE(other.OpenPort());
    EXPECT_FALSE(comm.OpenPort());
    EXPECT_FALSE(comm.bPortOpen);
    EXPECT_EQ(log.Names(), (Names{"OnOpenPort"}));
}

TEST_F(CommOpen, AnAbsentPortIsRefused) {
    TempConfig config;
    // Maps COM8 to a path at which nothing is created, so the port has a name but no device behind
    // it.
    config.LinkPort(8, (config.Root() / "unplugged").string());
    comm.Setting->ChangePort(COM8);
    EXPECT_FALSE(comm.OpenPort());
    EXPECT_EQ(comm.hComm, nullptr);
}

// A platform call made to fail during opening, and the words that name it in a failure message.
struct InitStepCase {
    const char* name;
    win32::CommOp op;
    const char* step;
    friend void PrintTo(const InitStepCase& c, std::ostream* os) { *os << c.step; }
};

class InitCommFailures : public CommFixture, public ::testing::WithParamInterface<InitStepCase> {};

// These steps come after the port itself has been opened, so a failing one must close it again:
// the handle is null and the device free. OnPortClosed is not raised, since OnPortOpened never
// was.
TEST_P(InitCommFailures, CloseThePortAndFailTheOpen) {
    device->FailNext(GetParam().op, ERROR_GEN_FAILURE);
    EXPECT_FALSE(comm.OpenPort()) << GetParam().step;
    EXPECT_FALSE(comm.bPortOpen);
    EXPECT_EQ(comm.hComm, nullptr);
    EXPECT_FALSE(device->InUse());
    EXPECT_EQ(log.Names(), (Names{"OnOpenPort"}));
}

// Each row fails one call while the others work, so every step's own error path is taken.
INSTANTIATE_TEST_SUITE_P(Steps, InitCommFailures,
                         ::testing::Values(InitStepCase{"SetTimeouts", win32::CommOp::SetTimeouts, "time-outs"},
                                           InitStepCase{"Setup", win32::CommOp::Setup, "queues"},
                                           InitStepCase{"GetState", win32::CommOp::GetState, "get state"},
                                           InitStepCase{"SetState", win32::CommOp::SetState, "set state"},
                                           InitStepCase{"SetMask", win32::CommOp::SetMask, "mask"}),
    qxtest::RowName{});

// The result -1 stands for both refusals here: a closed port, and a handshake that has DTR under
// its control. In the second case the line must keep its level.
TEST_F(CommOpen, ClearDtrWithHandshakeIsRefused) {
    EXPECT_EQ(comm.FlowCtrl->ClearDtr(true), -1);  // closed
    comm.FlowCtrl->Handshake = hsRTS;
    ASSERT_TRUE(comm.OpenPort());
    const bool before = device->Dtr();
    EXPECT_EQ(comm.FlowCtrl->ClearDtr(true), -1);
    EXPECT_EQ(device->Dtr(), before);
}

TEST_F(CommOpen, ClearDtrWithoutHandshakeDrivesTheLine) {
    ASSERT_TRUE(comm.OpenPort());  // hsNone: DTR disabled, so low
    EXPECT_FALSE(device->Dtr());
    // The line is raised first because it is already low; clearing it straight away would prove
    // nothing.
    EXPECT_EQ(comm.FlowCtrl->ClearDtr(false), 0);
    EXPECT_TRUE(device->Dtr());
    EXPECT_EQ(comm.FlowCtrl->ClearDtr(true), 0);
    EXPECT_FALSE(device->Dtr());
}

// A failing platform call gives its positive error code, which callers can tell from the -1 of a
// refusal.
TEST_F(CommOpen, ClearDtrReportsThePlatformsError) {
    ASSERT_TRUE(comm.OpenPort());
    device->FailNext(win32::CommOp::Escape, ERROR_GEN_FAILURE);
    EXPECT_EQ(comm.FlowCtrl->ClearDtr(true), static_cast<int>(ERROR_GEN_FAILURE));
}

// WaitPort stores the current line levels in CtsOn and DsrOn, which are apart from the flow
// settings. If a low level found its way into those, the next opening would run without hardware
// flow control.
TEST_F(CommOpen, LineStatesSeenByWaitPortDoNotChangeTheNextOpening) {
    comm.FlowCtrl->Handshake = hsRTS;
    ASSERT_TRUE(comm.OpenPort());
    device->SetCts(false);
    device->SetDsr(false);
    comm.WaitPort();
    EXPECT_FALSE(comm.FlowCtrl->CtsOn);
    EXPECT_FALSE(comm.FlowCtrl->DsrOn);
    comm.ClosePort();
    ASSERT_TRUE(comm.OpenPort());
    EXPECT_TRUE(comm.PortDcb().fOutxCtsFlow);
    EXPECT_TRUE(comm.PortDcb().fOutxDsrFlow);
    EXPECT_TRUE(device->Settings().ctsFlow);
}

// The inner block ends the component's life before the last check, with no ClosePort call, so only
// the destructor can have freed the device.
TEST_F(CommOpen, DestroyingAnOpenComponentClosesItsPort) {
    {
        TComm transient(nullptr);
        transient.Setting->ChangePort(COM7);
        transient.NoNeedThread = 1;
        ASSERT_TRUE(transient.OpenPort());
        EXPECT_TRUE(device->InUse());
    }
    EXPECT_FALSE(device->InUse());
}

}  // namespace
