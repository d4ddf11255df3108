// The port driver over the virtual device: events between waits, bounded waits, time-outs,
// flow control by the modem lines, line errors, cancellation, refused settings.
#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "RowNames.h"
#include "VirtualPortFixture.h"
#include "win32/SerialPort.h"

using namespace std::chrono_literals;
using Clock = std::chrono::steady_clock;
using win32::CommOp;
using win32::LineFault;

namespace {

// Gives each test an open overlapped handle on COM7 and one OVERLAPPED for its operations. The
// helpers start an operation and, if it goes pending, wait for its end, so tests can treat it as
// one call.
class Driver : public VirtualPortFixture {
protected:
    void SetUp() override {
        VirtualPortFixture::SetUp();
        h = CreateFileA("COM7", GENERIC_READ | GENERIC_WRITE, 0, nullptr, OPEN_EXISTING, FILE_FLAG_OVERLAPPED, nullptr);
        ASSERT_NE(h, INVALID_HANDLE_VALUE);
        // A manual-reset event stays signalled after an operation completes, so a wait on it does
        // not use it up.
        ov.hEvent = CreateEventA(nullptr, TRUE, FALSE, nullptr);
        // The values are interval, read per byte, read constant, write per byte and write
        // constant, in milliseconds. A write of 4 bytes may thus take 4 x 500 + 500 = 2500 ms.
        COMMTIMEOUTS t{1000, 500, 500, 500, 500};
        ASSERT_TRUE(SetCommTimeouts(h, &t));
        ASSERT_TRUE(SetupComm(h, 1024, 1024));
    }
    void TearDown() override {
        // A test that closes the handle itself sets h to INVALID_HANDLE_VALUE, which prevents a
        // second close. The event goes after the handle because operations ended by closing still
        // signal it.
        if (h != INVALID_HANDLE_VALUE) CloseHandle(h);
        CloseHandle(ov.hEvent);
        VirtualPortFixture::TearDown();
    }
    // Edits a copy of the current settings, so the fields a test does not name keep their values.
    // Being a plain function pointer, edit takes only lambdas without captures.
    void Change(void (*edit)(DCB&)) {
        DCB dcb{};
        ASSERT_TRUE(GetCommState(h, &dcb));
        edit(dcb);
        ASSERT_TRUE(SetCommState(h, &dcb));
    }
    // One overlapped wait, completed; its mask.
    DWORD WaitEvents() {
        // The odd start value shows up if a completed wait fails to store a mask.
        DWORD mask = 0xDEAD;
        if (!WaitCommEvent(h, &mask, &ov)) {
            EXPECT_EQ(GetLastError(), ERROR_IO_PENDING);
            DWORD n = 0;
            EXPECT_TRUE(GetOverlappedResult(h, &ov, &n, TRUE));
        }
        return mask;
    }
    DWORD WriteBytes(const std::vector<BYTE>& bytes) {
        DWORD written = 0;
        if (!WriteFile(h, bytes.data(), static_cast<DWORD>(bytes.size()), &written, &ov)) {
            EXPECT_EQ(GetLastError(), ERROR_IO_PENDING);
            // The result is not checked, because a write that times out short is what some tests
            // expect; they look at the count.
            GetOverlappedResult(h, &ov, &written, TRUE);
        }
        return written;
    }
    COMSTAT Stat(DWORD* errors = nullptr) {
        COMSTAT stat{};
        DWORD e = 0;
        // ClearCommError also resets the error state, so each call to Stat, including those made
        // by WaitForQueue, uses up errors that a later call would have reported.
        EXPECT_TRUE(ClearCommError(h, &e, &stat));
        if (errors) *errors = e;
        return stat;
    }
    void WaitForQueue(DWORD bytes) {
        const auto end = Clock::now() + 2s;
        while (Stat().cbInQue < bytes && Clock::now() < end) std::this_thread::sleep_for(2ms);
    }

    HANDLE h = INVALID_HANDLE_VALUE;
    OVERLAPPED ov{};
};

TEST_F(Driver, EventsBetweenWaitsAreReportedTogetherByTheNextWait) {
    ASSERT_TRUE(SetCommMask(h, 0x1FF));
    EXPECT_EQ(WriteBytes({0x52, 0x00, 0x00, 0x08}), 4u);
    device->Send({0x41});
    device->SetCts(false);
    // Makes sure the byte has arrived, so that its event is there before the wait begins.
    WaitForQueue(1);
    // The three events come as one mask, 4 | 1 | 8 = 0x0D.
    EXPECT_EQ(WaitEvents(), EV_TXEMPTY | EV_RXCHAR | EV_CTS);
    // Reported once: the next wait has nothing until something new happens.
    device->SetDsr(false);
    EXPECT_EQ(WaitEvents(), EV_DSR);
}

TEST_F(Driver, OnlyEventsOfTheMaskAreKept) {
    ASSERT_TRUE(SetCommMask(h, EV_RXFLAG));
    // 0x41 would only give EV_RXCHAR, which the mask leaves out; the zero byte gives EV_RXFLAG.
    device->Send({0x41, 0x00});  // EvtChar is 0
    WaitForQueue(2);
    EXPECT_EQ(WaitEvents(), static_cast<DWORD>(EV_RXFLAG));
}

TEST_F(Driver, AWaitWithNothingToReportEndsEmptyAfterItsBound) {
    ASSERT_TRUE(SetCommMask(h, 0x1FF));
    DWORD mask = 0xDEAD;
    ASSERT_FALSE(WaitCommEvent(h, &mask, &ov));
    ASSERT_EQ(GetLastError(), ERROR_IO_PENDING);
    DWORD n = 0;
    EXPECT_FALSE(GetOverlappedResult(h, &ov, &n, FALSE));
    EXPECT_EQ(GetLastError(), ERROR_IO_INCOMPLETE);
    const auto start = Clock::now();
    ASSERT_TRUE(GetOverlappedResult(h, &ov, &n, TRUE));  // returns: the wait is bounded
    const auto waited = Clock::now() - start;
    EXPECT_EQ(mask, 0u);
    EXPECT_GE(waited, std::chrono::milliseconds(win32::kCommEventWaitBoundMs - 100));
}

TEST_F(Driver, APendingWaitEndsWithTheFirstEvent) {
    ASSERT_TRUE(SetCommMask(h, 0x1FF));
    DWORD mask = 0;
    ASSERT_FALSE(WaitCommEvent(h, &mask, &ov));
    device->Send({0x06}, 30);
    DWORD n = 0;
    ASSERT_TRUE(GetOverlappedResult(h, &ov, &n, TRUE));
    EXPECT_EQ(mask, static_cast<DWORD>(EV_RXCHAR));  // a wait that ran out reports no event
    EXPECT_EQ(n, sizeof(DWORD));
}

TEST_F(Driver, NewMaskEndsAPendingWaitEmpty) {
    ASSERT_TRUE(SetCommMask(h, 0x1FF));
    DWORD mask = 0xDEAD;
    ASSERT_FALSE(WaitCommEvent(h, &mask, &ov));
    ASSERT_TRUE(SetCommMask(h, 0));
    DWORD n = 0;
    // No waiting is asked for, so this succeeds only if the new mask has already completed the
    // operation.
    ASSERT_TRUE(GetOverlappedResult(h, &ov, &n, FALSE));
    EXPECT_EQ(mask, 0u);
    // With no mask there is nothing to wait for.
    EXPECT_FALSE(WaitCommEvent(h, &mask, &ov));
    EXPECT_EQ(GetLastError(), ERROR_INVALID_PARAMETER);
}

TEST_F(Driver, ReadEndsAtItsTotalTimeOutWithWhatCame) {
    COMMTIMEOUTS t{0, 10, 100, 0, 0};
    ASSERT_TRUE(SetCommTimeouts(h, &t));
    device->Send({1, 2, 3});
    BYTE buf[10] = {};
    DWORD n = 0;
    const auto start = Clock::now();
    ASSERT_FALSE(ReadFile(h, buf, 10, &n, &ov));
    ASSERT_EQ(GetLastError(), ERROR_IO_PENDING);
    ASSERT_TRUE(GetOverlappedResult(h, &ov, &n, TRUE));
    // A read that runs out of time succeeds with the bytes it has, 3 of 10.
    EXPECT_EQ(n, 3u);
    EXPECT_GE(Clock::now() - start, 150ms);  // 10 x 10 + 100
    EXPECT_EQ(buf[2], 3);
}

// The total time-out outlasts the test: only the interval can end the read.
TEST_F(Driver, ReadEndsAtTheIntervalTimeOutAfterTheLastByte) {
    COMMTIMEOUTS t{50, 0, 600000, 0, 0};
    ASSERT_TRUE(SetCommTimeouts(h, &t));
    BYTE buf[10] = {};
    DWORD n = 0;
    ASSERT_FALSE(ReadFile(h, buf, 10, &n, &ov));
    device->Send({7, 8}, 20);
    ASSERT_TRUE(GetOverlappedResult(h, &ov, &n, TRUE));
    EXPECT_EQ(n, 2u);
}

TEST_F(Driver, ReadOfWaitingBytesCompletesAtOnce) {
    device->Send({9, 8, 7, 6});
    WaitForQueue(4);
    BYTE buf[4] = {};
    DWORD n = 0;
    ASSERT_TRUE(ReadFile(h, buf, 4, &n, &ov));
    EXPECT_EQ(n, 4u);
    // An operation that completes at once still signals its event.
    EXPECT_EQ(WaitForSingleObject(ov.hEvent, 0), WAIT_OBJECT_0);
    COMMTIMEOUTS t{MAXDWORD, 0, 0, 0, 0};  // return at once with whatever is there
    ASSERT_TRUE(SetCommTimeouts(h, &t));
    ASSERT_TRUE(ReadFile(h, buf, 4, &n, &ov));
    // An empty queue gives success with 0 bytes under these time-outs.
    EXPECT_EQ(n, 0u);
}

TEST_F(Driver, CtsHoldsOutputUntilTheWriteTimesOutShort) {
    Change([](DCB& d) { d.fOutxCtsFlow = 1; });
    device->SetCts(false);
    // Three bytes may take 3 x 20 + 100 = 160 ms; the check below allows 150 for timer inaccuracy.
    // The two bytes sent later have 2 x 20 + 100 = 140 ms in which CTS must come back.
    COMMTIMEOUTS t{0, 0, 0, 20, 100};
    ASSERT_TRUE(SetCommTimeouts(h, &t));
    const auto start = Clock::now();
    EXPECT_EQ(WriteBytes({1, 2, 3}), 0u);
    EXPECT_GE(Clock::now() - start, 150ms);
    EXPECT_TRUE(device->Written().empty());
    // Released in time, the held bytes go out.
    DWORD written = 0;
    const BYTE data[] = {4, 5};
    ASSERT_FALSE(WriteFile(h, data, 2, &written, &ov));
    COMSTAT stat = Stat();
    EXPECT_TRUE(stat.fCtsHold);
    EXPECT_EQ(stat.cbOutQue, 2u);
    device->SetCts(true);
    ASSERT_TRUE(GetOverlappedResult(h, &ov, &written, TRUE));
    EXPECT_EQ(written, 2u);
    // The first three bytes are gone: a write that times out does not leave them to be sent later.
    EXPECT_EQ(device->Written(), (std::vector<BYTE>{4, 5}));
}

TEST_F(Driver, DsrHoldsOutputAndDsrSensitivityDropsInput) {
    Change([](DCB& d) {
        d.fOutxDsrFlow = 1;
        d.fDsrSensitivity = 1;
    });
    device->SetDsr(false);
    device->Send({1, 2, 3});
    // Dropped bytes leave nothing to wait for, so a pause gives them time to arrive if they were
    // going to.
    std::this_thread::sleep_for(30ms);
    EXPECT_EQ(Stat().cbInQue, 0u);
    COMMTIMEOUTS t{0, 0, 0, 0, 80};
    SetCommTimeouts(h, &t);
    EXPECT_EQ(WriteBytes({1}), 0u);
    device->SetDsr(true);
    device->Send({4});
    WaitForQueue(1);
    // Only the byte sent with DSR on is queued; the earlier three were dropped, not held.
    EXPECT_EQ(Stat().cbInQue, 1u);
    EXPECT_EQ(WriteBytes({1}), 1u);
}

TEST_F(Driver, WireThatTakesLessMakesAShortWrite) {
    // The write may take 12 x 10 + 50 = 170 ms, then ends with the 5 bytes the device accepted.
    COMMTIMEOUTS t{0, 0, 0, 10, 50};
    SetCommTimeouts(h, &t);
    device->LimitAccepted(5);
    EXPECT_EQ(WriteBytes(std::vector<BYTE>(12, 0x57)), 5u);
    EXPECT_EQ(device->Written().size(), 5u);
}

struct LineErrorCase {
    const char* name;
    LineFault fault;
    DWORD error;
    DWORD event;
    bool delivered;  // the byte reaches the queue
    friend void PrintTo(const LineErrorCase& c, std::ostream* os) { *os << "error " << c.error; }
};

class LineErrors : public Driver, public ::testing::WithParamInterface<LineErrorCase> {};

TEST_P(LineErrors, SetTheErrorStateAndTheirEvent) {
    // EV_RXCHAR is left out, so a faulty byte that is delivered does not add its own event to the
    // expected one.
    ASSERT_TRUE(SetCommMask(h, EV_ERR | EV_BREAK));
    Change([](DCB& d) {
        d.fErrorChar = 1;
        d.ErrorChar = '?';
    });
    device->SendFaulty(0x41, GetParam().fault);
    EXPECT_EQ(WaitEvents(), GetParam().event);
    DWORD errors = 0;
    const COMSTAT stat = Stat(&errors);
    EXPECT_EQ(errors, GetParam().error);
    EXPECT_EQ(stat.cbInQue, GetParam().delivered ? 1u : 0u);
    DWORD again = 0;
    Stat(&again);
    EXPECT_EQ(again, 0u);  // ClearCommError clears it
}

INSTANTIATE_TEST_SUITE_P(Faults, LineErrors,
                         ::testing::Values(LineErrorCase{"Parity", LineFault::Parity, CE_RXPARITY, EV_ERR, true},
                                           LineErrorCase{"Framing", LineFault::Framing, CE_FRAME, EV_ERR, true},
                                           LineErrorCase{"Overrun", LineFault::Overrun, CE_OVERRUN, EV_ERR, true},
                                           LineErrorCase{"Break", LineFault::Break, CE_BREAK, EV_BREAK, false}),
    qxtest::RowName{});

TEST_F(Driver, ParityErrorsAreReplacedByTheErrorChar) {
    Change([](DCB& d) {
        d.fErrorChar = 1;
        d.ErrorChar = '?';
    });
    device->SendFaulty(0x41, LineFault::Parity);
    device->Send({0x42});
    WaitForQueue(2);
    BYTE buf[2] = {};
    DWORD n = 0;
    ASSERT_TRUE(ReadFile(h, buf, 2, &n, &ov));
    // The replacement takes the place of the faulty byte, so the count and the order of the bytes
    // stay the same.
    EXPECT_EQ(buf[0], '?');
    EXPECT_EQ(buf[1], 0x42);
}

TEST_F(Driver, AFullQueueWithoutFlowControlLosesBytes) {
    ASSERT_TRUE(SetupComm(h, 16, 16));
    device->Send(std::vector<BYTE>(20, 1));
    DWORD errors = 0;
    // Of 20 bytes 16 fit and 4 are lost. WaitForQueue is not used before this, because its calls
    // to Stat would clear the overflow error that is checked next.
    EXPECT_EQ(Stat(&errors).cbInQue, 16u);  // the look itself takes in what has arrived
    EXPECT_EQ(errors, static_cast<DWORD>(CE_RXOVER));
}

TEST_F(Driver, AFullQueueWithDtrHandshakeHoldsTheSenderBack) {
    ASSERT_TRUE(SetupComm(h, 16, 16));
    Change([](DCB& d) {
        d.fDtrControl = DTR_CONTROL_HANDSHAKE;
        // DTR goes off when fewer than XoffLim bytes are free and comes on again once no more than
        // XonLim are queued. A full queue of 16 has none free; after the read it is empty and the
        // remaining 4 bytes follow.
        d.XonLim = 4;
        d.XoffLim = 4;
    });
    device->Send(std::vector<BYTE>(20, 1));
    WaitForQueue(16);
    DWORD errors = 0;
    EXPECT_EQ(Stat(&errors).cbInQue, 16u);
    EXPECT_EQ(errors, 0u);
    EXPECT_FALSE(device->Dtr());  // fewer than XoffLim bytes free
    BYTE buf[16];
    DWORD n = 0;
    ASSERT_TRUE(ReadFile(h, buf, 16, &n, &ov));
    WaitForQueue(4);
    EXPECT_EQ(Stat().cbInQue, 4u);  // the rest came once there was room
    EXPECT_TRUE(device->Dtr());
}

TEST_F(Driver, PurgeAndCloseEndPendingOperations) {
    ASSERT_TRUE(SetCommMask(h, 0x1FF));
    BYTE buf[8];
    DWORD n = 0;
    COMMTIMEOUTS t{0, 0, 0, 0, 0};  // no time-outs: only a purge ends the read
    SetCommTimeouts(h, &t);
    ASSERT_FALSE(ReadFile(h, buf, 8, &n, &ov));
    ASSERT_TRUE(PurgeComm(h, PURGE_RXABORT));
    // Asking without waiting is enough, because the purge has already ended the read.
    EXPECT_FALSE(GetOverlappedResult(h, &ov, &n, FALSE));
    EXPECT_EQ(GetLastError(), ERROR_OPERATION_ABORTED);

    // The wait gets its own OVERLAPPED and event, so its end can be told apart from that of the
    // read.
    OVERLAPPED waitOv{};
    waitOv.hEvent = CreateEventA(nullptr, TRUE, FALSE, nullptr);
    DWORD mask = 0;
    ASSERT_FALSE(WaitCommEvent(h, &mask, &waitOv));
    ASSERT_TRUE(CloseHandle(h));
    h = INVALID_HANDLE_VALUE;
    EXPECT_EQ(WaitForSingleObject(waitOv.hEvent, 1000), WAIT_OBJECT_0);
    // With the handle closed GetOverlappedResult cannot be used, so the status is read from the
    // structure.
    EXPECT_EQ(waitOv.Internal, ERROR_OPERATION_ABORTED);
    CloseHandle(waitOv.hEvent);
    EXPECT_FALSE(device->InUse());
}

struct BadDcbCase {
    const char* name;
    const char* what;
    void (*edit)(DCB&);
    friend void PrintTo(const BadDcbCase& c, std::ostream* os) { *os << c.what; }
};

class RefusedSettings : public Driver, public ::testing::WithParamInterface<BadDcbCase> {};

TEST_P(RefusedSettings, SetCommStateFailsAndKeepsTheOldState) {
    DCB dcb{};
    ASSERT_TRUE(GetCommState(h, &dcb));
    const int configured = device->ConfigureCount();
    // The copy differs from the current, valid state only by the row's edit, so that edit is the
    // cause of the refusal.
    DCB bad = dcb;
    GetParam().edit(bad);
    EXPECT_FALSE(SetCommState(h, &bad)) << GetParam().what;
    EXPECT_EQ(GetLastError(), ERROR_INVALID_PARAMETER);
    // An unchanged count shows that the refused settings did not reach the device even for a
    // moment.
    EXPECT_EQ(device->ConfigureCount(), configured);
    DCB now{};
    GetCommState(h, &now);
    EXPECT_EQ(now.ByteSize, dcb.ByteSize);
}

INSTANTIATE_TEST_SUITE_P(
    Dcb, RefusedSettings,
    ::testing::Values(BadDcbCase{"FourDataBits", "4 data bits", [](DCB& d) { d.ByteSize = 4; }},
                      BadDcbCase{"OneAndAHalfStopsWithEightBits",
                                 "1.5 stop bits with 8 data bits", [](DCB& d) { d.StopBits = ONE5STOPBITS; }},
                      BadDcbCase{"TwoStopsWithFiveBits",
                                 "2 stop bits with 5 data bits", [](DCB& d) { d.ByteSize = 5; d.StopBits = TWOSTOPBITS; }},
                      BadDcbCase{"DtrControl3", "DTR control 3", [](DCB& d) { d.fDtrControl = 3; }},
                      BadDcbCase{"Parity5", "parity 5", [](DCB& d) { d.Parity = 5; }},
                      BadDcbCase{"XonEqualsXoff",
                                 "XON equals XOFF", [](DCB& d) { d.fOutX = 1; d.XonChar = d.XoffChar = 0x11; }}),
    qxtest::RowName{});

TEST_F(Driver, SettingsReachTheLineAndHandshakedLinesRefuseManualControl) {
    Change([](DCB& d) {
        d.BaudRate = 128000;
        d.ByteSize = 7;
        d.Parity = MARKPARITY;
        d.fParity = 1;
        d.fDtrControl = DTR_CONTROL_DISABLE;
        d.fRtsControl = RTS_CONTROL_HANDSHAKE;
        d.fOutxCtsFlow = 1;
    });
    const win32::LineSettings s = device->Settings();
    EXPECT_EQ(s.baudRate, 128000u);
    EXPECT_EQ(s.byteSize, 7);
    EXPECT_EQ(s.parity, MARKPARITY);
    EXPECT_TRUE(s.parityCheck);
    EXPECT_TRUE(s.ctsFlow);
    EXPECT_FALSE(device->Dtr());
    EXPECT_TRUE(device->Rts());  // handshake: on while the queue has room
    // DTR is merely disabled, so it can still be switched by hand; RTS is under handshake, so
    // CLRRTS below is refused.
    EXPECT_TRUE(EscapeCommFunction(h, SETDTR));
    EXPECT_TRUE(device->Dtr());
    EXPECT_FALSE(EscapeCommFunction(h, CLRRTS));
    EXPECT_TRUE(EscapeCommFunction(h, SETBREAK));
    EXPECT_TRUE(device->Breaking());
}

TEST_F(Driver, ScriptedFailuresHitTheNamedCallOnce) {
    device->FailNext(CommOp::Read, ERROR_HANDLE_EOF);
    BYTE buf[1];
    DWORD n = 0;
    EXPECT_FALSE(ReadFile(h, buf, 1, &n, &ov));
    EXPECT_EQ(GetLastError(), ERROR_HANDLE_EOF);
    device->FailNext(CommOp::SetMask, ERROR_GEN_FAILURE);
    EXPECT_FALSE(SetCommMask(h, 1));
    // The same call succeeds now, because a scripted failure is used up by the call it hits.
    EXPECT_TRUE(SetCommMask(h, 1));
    // A forced pending read still completes with the bytes that are there.
    device->Send({5});
    WaitForQueue(1);
    // The byte is already queued and the read would complete at once; the script forces the
    // pending path.
    device->FailNext(CommOp::Read, ERROR_IO_PENDING);
    ASSERT_FALSE(ReadFile(h, buf, 1, &n, &ov));
    ASSERT_EQ(GetLastError(), ERROR_IO_PENDING);
    ASSERT_TRUE(GetOverlappedResult(h, &ov, &n, TRUE));
    EXPECT_EQ(n, 1u);
    EXPECT_EQ(buf[0], 5);
}

TEST_F(Driver, AVirtualDeviceIsHeldByOneHandle) {
    EXPECT_TRUE(device->InUse());
    // The fixture's handle is still open, so a second open is refused with access denied.
    EXPECT_EQ(CreateFileA("COM7", GENERIC_READ | GENERIC_WRITE, 0, nullptr, OPEN_EXISTING, FILE_FLAG_OVERLAPPED, nullptr),
              INVALID_HANDLE_VALUE);
    EXPECT_EQ(GetLastError(), ERROR_ACCESS_DENIED);
}

}  // namespace
