// TComm without threads: sending, the WaitPort dispatch table, reading, error texts,
// the hex conversions, files, and writes that flow control holds back.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <functional>

#include "CommFixture.h"
#include "RowNames.h"

using namespace std::chrono_literals;
using Clock = std::chrono::steady_clock;
using Bytes = std::vector<BYTE>;
using Names = std::vector<std::string>;

namespace {

// Everything runs on the test's own thread: a send returns when its write is over, and events are
// raised inside WaitPort, ReadString or Send.
class CommTransfer : public CommFixture {
protected:
    // The log is cleared so that the events of opening do not appear in a test's expected names.
    void Open() { ASSERT_TRUE(comm.OpenPort()); log.Clear(); }
    void SendBytes(const Bytes& b) { comm.Send(b.data(), static_cast<unsigned long>(b.size()), 0); }
    Bytes Received() const {
        // Read is not const, hence the cast. InBuffByte gives the length, since records contain
        // zero bytes that would end a C string.
        const auto* p = reinterpret_cast<const BYTE*>(const_cast<TComm&>(comm).Read());
        return Bytes(p, p + static_cast<DWORD>(comm.InBuffByte));
    }
};

TEST_F(CommTransfer, SendOfNothingWritesNothingAndRaisesNothing) {
    const Bytes frame(12, 0x52);
    comm.Send(frame.data(), 12, 0);  // closed
    Open();
    comm.Send(frame.data(), 0, 0);
    // Null data is ignored both as bytes (last argument 0) and as a file name (last argument 1).
    comm.Send(nullptr, 12, 0);
    comm.Send(nullptr, 12, 1);
    EXPECT_TRUE(device->Written().empty());
    EXPECT_TRUE(log.Names().empty());
}

TEST_F(CommTransfer, SendOfTwelveBytesIsOneWriteThenThePause) {
    Open();
    std::vector<std::size_t> writes;
    // The responder is called with each chunk written, so it records how the data was split; the
    // empty result means the device sends no answer.
    device->SetResponder([&](const Bytes& chunk) {
        writes.push_back(chunk.size());
        return Bytes{};
    });
    comm.FlowCtrl->WriteInterval = 60;
    const Bytes frame = {0x57, 0x00, 0x10, 0x08, 1, 2, 3, 4, 5, 6, 7, 8};
    const auto start = Clock::now();
    SendBytes(frame);
    // The pause of WriteInterval is part of the call, so it shows in the time Send takes.
    EXPECT_GE(Clock::now() - start, 60ms);
    EXPECT_EQ(writes, (std::vector<std::size_t>{12}));
    EXPECT_EQ(device->Written(), frame);
    EXPECT_EQ(log.Names(), (Names{"OnBeforeSendStr", "OnAfterSendStr"}));
}

TEST_F(CommTransfer, LongDataGoesOutInBufferSizedChunksWithoutAClosedHandler) {
    // Takes off the logging handler, so the send runs with no handler for the closing event.
    comm.OnPortClosed = nullptr;
    Open();
    std::vector<std::size_t> writes;
    device->SetResponder([&](const Bytes& chunk) {
        writes.push_back(chunk.size());
        return Bytes{};
    });
    Bytes data(2500);
    for (std::size_t i = 0; i < data.size(); ++i) data[i] = static_cast<BYTE>(i);
    SendBytes(data);
    // 1024 + 1024 + 452 = 2500, and the whole send raises one OnAfterSendStr.
    EXPECT_EQ(writes, (std::vector<std::size_t>{1024, 1024, 452}));
    EXPECT_EQ(device->Written(), data);
    EXPECT_EQ(log.Count("OnAfterSendStr"), 1);
}

// One row of the dispatch table: the port reports exactly `mask`, made to happen by `cause`.
struct DispatchCase {
    const char* name;
    const char* what;
    DWORD mask;
    std::function<void(win32::VirtualSerialDevice&, TComm&)> cause;
    Names raised;
    // GoogleTest finds this by argument-dependent lookup and prints the row's name in place of its
    // raw bytes.
    friend void PrintTo(const DispatchCase& c, std::ostream* os) { *os << c.what; }
};

class Dispatch : public CommTransfer, public ::testing::WithParamInterface<DispatchCase> {};

// A wait that sees no event ends only after an hour, long past the test's time-out: a wait
// that returns was ended by the row's event, not by the bound, which on an empty mask reads
// what waits just as the rows of EV_RING and several events do.
constexpr DWORD kBoundPastTheTimeOutMs = 60 * 60 * 1000;

TEST_P(Dispatch, RaisesItsEvent) {
    device->SetEventWaitBound(kBoundPastTheTimeOutMs);
    Open();
    ASSERT_TRUE(SetCommMask(comm.hComm, GetParam().mask));
    GetParam().cause(*device, comm);
    log.Clear();
    comm.WaitPort();
    EXPECT_EQ(log.Names(), GetParam().raised) << GetParam().what;
}

INSTANTIATE_TEST_SUITE_P(
    Rows, Dispatch,
    ::testing::Values(
        DispatchCase{"RxChar", "EV_RXCHAR", EV_RXCHAR, [](auto& d, auto&) { d.Send({0x41, 0x42}); }, {"OnReceive"}},
        DispatchCase{"RxFlag", "EV_RXFLAG", EV_RXFLAG, [](auto& d, auto&) { d.Send({0x00}); }, {"OnReadFlag"}},
        DispatchCase{"TxEmpty",
                     "EV_TXEMPTY", EV_TXEMPTY, [](auto&, TComm& c) { c.Send(reinterpret_cast<const unsigned char*>("E"), 1, 0); },
                     {"OnSent"}},
        DispatchCase{"Cts", "EV_CTS", EV_CTS, [](auto& d, auto&) { d.SetCts(false); }, {"OnCTSChange"}},
        DispatchCase{"Dsr", "EV_DSR", EV_DSR, [](auto& d, auto&) { d.SetDsr(false); }, {"OnDSRChange"}},
        DispatchCase{"Rlsd", "EV_RLSD", EV_RLSD, [](auto& d, auto&) { d.SetRlsd(true); }, {"OnCDChange"}},
        DispatchCase{"Break", "EV_BREAK", EV_BREAK, [](auto& d, auto&) { d.SendBreak(); }, {"OnBreak"}},
        DispatchCase{"Err",
                     "EV_ERR", EV_ERR, [](auto& d, auto&) { d.SendFaulty(0x41, win32::LineFault::Framing); }, {"OnError"}},
        DispatchCase{"RingReadsWhatWaits", "EV_RING reads what waits", EV_RING,
                     [](auto& d, auto&) {
                         d.Send({0x06});
                         d.SetRing(true);
                     },
                     {"OnReceive"}},
        DispatchCase{"SeveralAtOnceReadWhatWaits", "several at once read what waits", 0x1FF,
                     [](auto& d, auto&) {
                         d.Send({0x06});
                         d.SetCts(false);
                     },
                     {"OnReceive"}}),
    qxtest::RowName{});

TEST_F(CommTransfer, OnlyTxEmptyAfterASendRaisesOnSentAndReadsNothing) {
    Open();
    SendBytes({0x06});
    // Removes the events of the send itself, so that only what WaitPort raises is compared.
    log.Clear();
    comm.WaitPort();
    EXPECT_EQ(log.Names(), (Names{"OnSent"}));
    EXPECT_EQ(comm.InBuffByte, 0u);
}

TEST_F(CommTransfer, AnAnswerTogetherWithTxEmptyIsReadOnce) {
    Open();
    const Bytes record = {0x57, 0x00, 0x00, 0x08, 1, 2, 3, 4, 5, 6, 7, 8};
    // The device answers the write, so the byte events and EV_TXEMPTY are already there when
    // WaitPort starts. Reading takes precedence: OnReceive is raised and OnSent is not.
    device->SetResponder([&](const Bytes&) { return record; });
    SendBytes({0x52, 0x00, 0x00, 0x08});
    log.Clear();
    comm.WaitPort();
    EXPECT_EQ(log.Names(), (Names{"OnReceive"}));
    EXPECT_EQ(comm.InBuffByte, 12u);
    EXPECT_EQ(Received(), record);
}

TEST_F(CommTransfer, AnAnswerThatComesDuringTheWaitIsReadOnce) {
    Open();
    // The delay of 80 lets the wait begin on an empty queue.
    device->Send({0x06}, 80);
    comm.WaitPort();
    EXPECT_EQ(log.Names(), (Names{"OnReceive"}));
    EXPECT_EQ(Received(), (Bytes{0x06}));
}

TEST_F(CommTransfer, WaitPortOnASilentLineIsBounded) {
    Open();
    comm.WaitPort();  // returns: the platform bounds the wait
    EXPECT_TRUE(log.Names().empty());
}

TEST_F(CommTransfer, WaitPortAndReadOnAClosedPortDoNothing) {
    comm.WaitPort();
    EXPECT_TRUE(log.Names().empty());
    EXPECT_FALSE(device->InUse());
    EXPECT_STREQ(comm.Read(), "");
    EXPECT_EQ(comm.ReadString(), 0);
    const Bytes frame(4, 1);
    EXPECT_EQ(comm.WritePort(4), 0u);
}

TEST_F(CommTransfer, ReadGivesTheBytesOfTheLastChunk) {
    Open();
    const Bytes record = {0x57, 0x03, 0xF8, 0x08, 9, 8, 7, 6, 5, 4, 3, 2};
    device->Send(record);
    EXPECT_EQ(comm.ReadString(), 12);
    EXPECT_EQ(comm.InBuffByte, 12u);
    EXPECT_EQ(Received(), record);
    EXPECT_EQ(log.Count("OnReceive"), 1);
    comm.ClosePort();
    // Closing drops the last chunk, so Read goes back to the empty string.
    EXPECT_STREQ(comm.Read(), "");
}

TEST_F(CommTransfer, EveryChunkOfALongReadReachesOnReceive) {
    comm.FlowCtrl->Handshake = hsRTS;  // the line holds back what the queue cannot take
    Open();
    std::vector<DWORD> chunks;
    Bytes seen;
    // Read gives only the current chunk, so each one must be gathered inside the handler.
    comm.OnReceive = [&](TComm* c) {
        chunks.push_back(c->InBuffByte);
        const auto* p = reinterpret_cast<const BYTE*>(c->Read());
        seen.insert(seen.end(), p, p + static_cast<DWORD>(c->InBuffByte));
    };
    Bytes data(1500);
    for (std::size_t i = 0; i < data.size(); ++i) data[i] = static_cast<BYTE>(i * 7);
    device->Send(data);
    EXPECT_EQ(comm.ReadString(), 1500);
    // 1024 + 476 = 1500: OnReceive is raised once per chunk, while ReadString returns the total.
    EXPECT_EQ(chunks, (std::vector<DWORD>{1024, 476}));
    EXPECT_EQ(seen, data);
}

TEST_F(CommTransfer, ReadFailuresReturnZero) {
    Open();
    // These two bytes stay queued through the failing reads below and are delivered by the last
    // read.
    device->Send({1, 2});
    device->FailNext(win32::CommOp::Read, ERROR_HANDLE_EOF);
    EXPECT_EQ(comm.ReadString(), 0);
    EXPECT_EQ(log.Count("OnReceive"), 0);
    // An error that persists ends the read instead of spinning on it.
    device->FailNext(win32::CommOp::Read, ERROR_GEN_FAILURE);
    // A second failure is scripted so that a repeated try meets the error as well.
    device->FailNext(win32::CommOp::Read, ERROR_GEN_FAILURE);
    EXPECT_EQ(comm.ReadString(), 0);
    // A read that goes pending still delivers.
    device->FailNext(win32::CommOp::Read, ERROR_IO_PENDING);
    EXPECT_EQ(comm.ReadString(), 2);
    EXPECT_EQ(Received(), (Bytes{1, 2}));
}

TEST_F(CommTransfer, DealClrCommErrNamesEachConditionOfTheLastErrorState) {
    Open();
    device->SendBreak();
    device->SendFaulty(0x41, win32::LineFault::Framing);
    comm.WaitPort();  // break, error and a byte at once: the last row takes the error state
    Names texts;
    // Each condition overwrites OtherEventText, so the texts are gathered as they are raised; the
    // last one remains afterwards. The handler is set after the wait, so it sees only what
    // DealClrCommErr raises.
    comm.OnOtherEvent = [&](TComm* c) { texts.push_back(c->OtherEventText.str()); };
    comm.DealClrCommErr();
    EXPECT_EQ(texts, (Names{"The hardware detected a break condition.", "The hardware detected a framing error.", "Received bytes "}));
    EXPECT_EQ(comm.OtherEventText, "Received bytes ");
}

TEST_F(CommTransfer, OtherEventKeepsItsText) {
    // This works without an open port, since the method only keeps the text and raises its event.
    comm.OtherEvent("line text");
    EXPECT_EQ(comm.OtherEventText, "line text");
    EXPECT_EQ(log.Names(), (Names{"OnOtherEvent"}));
}

TEST_F(CommTransfer, AWriteHeldBackPastItsTimeOutClosesThePort) {
    comm.FlowCtrl->Handshake = hsRTS;
    Open();
    device->SetCts(false);
    const auto start = Clock::now();
    SendBytes({0x06});
    EXPECT_GE(Clock::now() - start, 900ms);  // 500 ms per byte plus 500 ms
    EXPECT_FALSE(comm.bPortOpen);
    EXPECT_EQ(log.Names(), (Names{"OnBeforeSendStr", "OnPortClosed"}));
    EXPECT_TRUE(device->Written().empty());
    EXPECT_FALSE(device->InUse());
}

TEST_F(CommTransfer, AShortWriteClosesThePort) {
    Open();
    device->LimitAccepted(1);
    SendBytes(Bytes(2, 0x57));  // short after 2 x 500 ms + 500 ms
    EXPECT_FALSE(comm.bPortOpen);
    EXPECT_EQ(log.Count("OnAfterSendStr"), 0);
    // The byte the device accepted stays written although the send as a whole failed.
    EXPECT_EQ(device->Written().size(), 1u);
}

TEST_F(CommTransfer, AGateClosedByCtsEndsTheWriteAtItsTimeOut) {
    comm.FlowCtrl->bCtsCtrl = true;
    Open();
    device->SetCts(false);
    comm.WaitPort();  // EV_CTS with CTS off: the gate closes
    SendBytes({0x06});  // returns, at the write's time-out
    EXPECT_FALSE(comm.bPortOpen);
    ASSERT_TRUE(comm.OpenPort());
    device->SetCts(true);
    comm.WaitPort();  // CTS on again, RTS not under handshake: the gate opens
    SendBytes({0x06});
    EXPECT_TRUE(comm.bPortOpen);
    EXPECT_EQ(device->Written(), (Bytes{0x06}));
}

struct Hex2CharCase {
    const char* name;
    std::string text;
    Bytes bytes;          // expected at the start of out
    const char* message;  // nullptr: none
    // Long texts are printed as their first eight characters and their length, so a row of 2048
    // digits stays readable.
    friend void PrintTo(const Hex2CharCase& c, std::ostream* os) {
        *os << '"' << (c.text.size() > 12 ? c.text.substr(0, 8) + "..(" + std::to_string(c.text.size()) + ")" : c.text) << '"';
    }
};

class Hex2Char : public ::testing::TestWithParam<Hex2CharCase> {};

TEST_P(Hex2Char, Converts) {
    std::vector<std::string> shown;
    MessageHandler old = MessageSeam().Register([&](const AnsiString& t) { shown.push_back(t.str()); });
    unsigned char out[1100];
    // Fills the buffer with a marker value, so that a byte written past the result can be seen.
    std::fill(std::begin(out), std::end(out), 0xEE);
    TComm::Hex2Char(GetParam().text.c_str(), out);
    // The old handler is put back before the checks, since the lambda refers to a local of this
    // test.
    MessageSeam().Register(old);
    if (GetParam().message) {
        EXPECT_EQ(shown, (std::vector<std::string>{GetParam().message}));
        // A refused text leaves a zero in the first byte.
        EXPECT_EQ(out[0], 0);
    } else {
        EXPECT_TRUE(shown.empty());
    }
    for (std::size_t i = 0; i < GetParam().bytes.size(); ++i) EXPECT_EQ(out[i], GetParam().bytes[i]) << "byte " << i;
    // The first untouched byte follows the result: "FFFF" gives two bytes, so index 2 is checked.
    // A refused text has no bytes but writes the zero, so index 1 is checked.
    EXPECT_EQ(out[GetParam().bytes.size() + (GetParam().bytes.empty() ? 1 : 0)], 0xEE);  // nothing past them
}

INSTANTIATE_TEST_SUITE_P(Cases, Hex2Char,
                         ::testing::Values(Hex2CharCase{"OneDigit", "A", {0x0A}, nullptr},
                                           Hex2CharCase{"NoHexDigit", "G", {}, "Invalid char exist!"},
                                           Hex2CharCase{"HexPrefix", "0x12", {}, "Invalid char exist!"},
                                           Hex2CharCase{"FourDigits", "FFFF", {0xFF, 0xFF}, nullptr},
                                           Hex2CharCase{"OddDigitsDropTheLast", "ABC", {0xAB}, nullptr},
                                           Hex2CharCase{"SmallLetters", "ab0c", {0xAB, 0x0C}, nullptr},
                                           Hex2CharCase{"Empty", "", {0x00}, nullptr},
                                           Hex2CharCase{"TooLong", std::string(2048, 'A'), {}, "Too long Hex String!"},
                                           Hex2CharCase{"LongestAccepted",
                                                        std::string(2047, 'F'), Bytes(1023, 0xFF), nullptr}),
    qxtest::RowName{});

TEST(Char2Hex, TwoUpperCaseDigitsPerByte) {
    const unsigned char a[] = {0x00, 0x0A, 0xFF};
    const unsigned char b[] = {0x52, 0x0A, 0xFF};
    EXPECT_EQ(TComm::Char2Hex(a, 3), "000AFF");
    EXPECT_EQ(TComm::Char2Hex(b, 3), "520AFF");
    // The count alone sets the length: zero bytes are converted like others, and a count of 0
    // gives an empty text.
    EXPECT_EQ(TComm::Char2Hex(a, 0), "");
}

class CommFiles : public CommTransfer {
protected:
    void TearDown() override {
        std::error_code ignored;
        // The error is ignored because a test may never have made the file.
        std::filesystem::remove(path, ignored);
        CommTransfer::TearDown();
    }
    void Make(std::size_t size) {
        data.resize(size);
        // The factor 13 makes neighbouring bytes differ, so lost or shifted data shows in the
        // comparison.
        for (std::size_t i = 0; i < size; ++i) data[i] = static_cast<BYTE>(i * 13);
        FILE* f = std::fopen(path.c_str(), "wb");
        std::fwrite(data.data(), 1, data.size(), f);
        std::fclose(f);
    }
    void SendName() {
        comm.Send(reinterpret_cast<const unsigned char*>(path.c_str()), static_cast<unsigned long>(path.size()), 1);
    }
    // The process id keeps test processes that run at the same time from sharing a file.
    std::string path = (std::filesystem::temp_directory_path() / ("qx-sendfile-" + std::to_string(getpid()))).string();
    Bytes data;
};

TEST_F(CommFiles, AMissingFileReachesTheCaller) {
    Open();
    try {
        SendName();
        FAIL() << "no exception";
    } catch (const mExcept& e) {
        // Without threads the failure leaves Send as an exception. It comes before
        // OnBeforeSendFile, and the port stays open.
        EXPECT_EQ(e.Message, "File name or path is wrong!");
    }
    EXPECT_TRUE(log.Names().empty());
    EXPECT_TRUE(comm.bPortOpen);
}

TEST_F(CommFiles, AFileGoesOutInChunksOneByteShorter) {
    Make(2500);
    Open();
    std::vector<std::size_t> writes;
    device->SetResponder([&](const Bytes& chunk) {
        writes.push_back(chunk.size());
        return Bytes{};
    });
    SendName();
    // 1023 + 1023 + 454 = 2500, where a send of bytes uses chunks of 1024.
    EXPECT_EQ(writes, (std::vector<std::size_t>{1023, 1023, 454}));
    EXPECT_EQ(device->Written(), data);
    EXPECT_EQ(log.Names(), (Names{"OnBeforeSendFile", "OnAfterSendFile"}));
}

TEST_F(CommFiles, AShortWriteOfAFileReachesTheCallerAndKeepsThePortOpen) {
    Make(2);
    Open();
    device->LimitAccepted(1);
    // A file send cut short throws and leaves the port open, unlike a send of bytes, which closes
    // the port and does not throw.
    EXPECT_THROW(SendName(), mExcept);
    EXPECT_TRUE(comm.bPortOpen);
    EXPECT_EQ(log.Count("OnAfterSendFile"), 0);
}

}  // namespace
