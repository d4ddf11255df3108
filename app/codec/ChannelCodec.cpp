/*
 * Turns the channel grid into radio records and the radio's replies back into grid rows. A used
 * channel takes two 8-byte records: frequencies first, then codes, flags and raster bytes. Scan
 * flags lie apart in their own blocks, one byte per channel. Encoding stops at the first bad
 * channel and then adds no scan flags. Lookups leave their result in the shared memory object, so
 * decoding copies a record out before it looks up the next.
 */
#include "codec/ChannelCodec.h"

#include <cstring>

#include "codec/CodecWords.h"
#include "codec/FreqText.h"
#include "codec/QtDqtText.h"
#include "codec/RadioMemory.h"
#include "codec/RecordLookup.h"
#include "vcl/core/SysUtils.h"

namespace codec {
namespace {

constexpr int kSecondRecordOffset = 8;

// Flag byte of a channel's second record; the other bits stay 1.
constexpr unsigned char kBusyLockoutOff = 0x01;
constexpr unsigned char kBeatShiftOff = 0x02;
// Here and in kHighPower a 1 means the named state holds, while in the two bits above a 1 means
// off.
constexpr unsigned char kNarrow = 0x04;
constexpr unsigned char kHighPower = 0x20;
// 0xFF with the kNarrow bit cleared: 0xFF - 0x04 = 0xFB.
constexpr unsigned char kWideEmptyChannelByte4 = 0xFB;

// Channels lie 16 bytes apart, starting one step above 0: row 0 has its records at 0x10 and 0x18,
// row 1 at 0x20 and 0x28.
int ChannelAddress(int row) { return 0x010 * (row + 1); }

// Receive or transmit bytes and the raster flag of a frequency text.
struct FrequencyBytes {
    unsigned char bcd[4] = {};
    unsigned char raster = 0;
};

FrequencyBytes EncodeFrequency(const AnsiString& text, bool allWide) {
    FrequencyBytes f;
    FreqTextToBcd(text, 4, f.bcd);
    // The condition groups as (allWide || on raster) ? 1 : 0, so with allWide the flag is 1
    // whatever the frequency.
    f.raster = allWide || IsOn6250Raster(text) ? 1 : 0;
    return f;
}

bool AllZero(const unsigned char* bytes, int count) {
    for (int i = 0; i < count; ++i) {
        if (bytes[i] != 0) return false;
    }
    return true;
}

}  // namespace

int TChannelCodec::EncodeChannels() {
    for (int row = 0; row < kChannelCount; ++row) {
        if (EncodeChannel(ChannelAddress(row), row) == 1) {
            AnsiString n = IntToStr(row + 1);
            c_.Host.ShowMsg("Bad data of channel " + n, "信道" + n + "数据有误");
            return 1;
        }
    }
    // Bank b covers the eight rows from 8 * b on, the same split DecodeChannel undoes with its
    // division and remainder.
    for (int bank = 0; bank < kScanFlagBanks; ++bank) AppendScanFlags(kScanFlagBlocks[bank], kLookupLength * bank);
    return 0;
}

void TChannelCodec::AppendScanFlags(int address, int firstRow) {
    const AnsiString yes = kYesWord.In(c_.Host.Language());
    unsigned char data[kLookupLength];
    for (int i = 0; i < kLookupLength; ++i) data[i] = c_.Grid.CellText(firstRow + i, ColScan) == yes ? 1 : 0;
    AppendRecord(c_.Memory, kRecordLetter, address, data);
}

int TChannelCodec::EncodeChannel(int address, int row) {
    const AnsiString receive = c_.Grid.CellText(row, ColReceive);
    const AnsiString transmit = c_.Grid.CellText(row, ColTransmit);
    // Both texts are checked before the first append, so a refused channel leaves no half-written
    // pair of records.
    if (!IsFreqText(receive) || !IsFreqText(transmit)) return 1;

    const unsigned char letter = c_.Memory.FrameHeader[0];
    unsigned char data[kLookupLength];
    // An empty channel gets this one record and no second. Its leading 0xFF is what DecodeChannel
    // takes as unused; a transmit text in such a row is not stored.
    if (receive.IsEmpty()) {
        std::memset(data, 0xFF, sizeof data);
        if (c_.Grid.RowLabelTag(row) == 0) data[4] = kWideEmptyChannelByte4;
        AppendRecord(c_.Memory, letter, address, data);
        return 0;
    }

    const bool allWide = c_.Panel.WideNarrowItemIndex() == 0;
    const FrequencyBytes rx = EncodeFrequency(receive, allWide);
    // Without a transmit frequency the bytes are zeros, and the flag is what the rule
    // gives for a frequency of 0.
    const FrequencyBytes tx = transmit.IsEmpty() ? FrequencyBytes{{0, 0, 0, 0}, 1} : EncodeFrequency(transmit, allWide);
    std::memcpy(data, rx.bcd, 4);
    std::memcpy(data + 4, tx.bcd, 4);
    AppendRecord(c_.Memory, letter, address, data);

    const int language = c_.Host.Language();
    const AnsiString yes = kYesWord.In(language);
    EncodeQtDqtWord(c_.Grid.CellText(row, ColDecode), language, data);
    // A code left in the encode cell is ignored here, and DecodeChannel likewise blanks that cell
    // when there is no transmit frequency.
    if (transmit.IsEmpty()) {
        data[2] = data[3] = 0x00;
    } else {
        EncodeQtDqtWord(c_.Grid.CellText(row, ColEncode), language, data + 2);
    }
    // Starts with all bits set and only clears. Lockout on, beat shift off, wide and high power
    // give 0xFF - 0x01 - 0x04 = 0xFA.
    unsigned char flags = 0xFF;
    if (c_.Grid.CellText(row, ColBusyLockout) == yes) flags &= ~kBusyLockoutOff;
    if (c_.Grid.CellText(row, ColBeatShift) == yes) flags &= ~kBeatShiftOff;
    if (c_.Grid.RowLabelTag(row) == 0) flags &= ~kNarrow;
    if (c_.Grid.RowPanelTag(row) == 0) flags &= ~kHighPower;
    data[4] = flags;
    data[5] = rx.raster;
    data[6] = tx.raster;
    data[7] = 0xFF;
    AppendRecord(c_.Memory, letter, address + kSecondRecordOffset, data);
    return 0;
}

void TChannelCodec::RefreshChannelGrid() {
    c_.Memory.UsedChannelCount = 0;
    for (int row = 0; row < kChannelCount; ++row) {
        DecodeChannel(row);
        const bool used = !c_.Grid.CellText(row, ColReceive).IsEmpty();
        if (used) ++c_.Memory.UsedChannelCount;
        c_.Grid.SetRowColors(row, kGridBlack, used ? kGridWhite : kGridSilver);
    }
    // Comes after the loop because DecodeChannel sets the rows' wide/narrow tags.
    c_.Panel.RefreshWideNarrow();
}

int TChannelCodec::DecodeChannel(int index) {
    const int address = ChannelAddress(index);
    const int language = c_.Host.Language();
    IChannelGrid& grid = c_.Grid;

    // The order of the two tests matters: the found data belongs to this address only when the
    // lookup succeeded. Both cases blank the row and still return 0, as an unused channel is no
    // error.
    if (!LookupReply(c_.Memory, c_.Library, address) || FoundData(c_.Memory)[0] == 0xFF) {
        for (int column = 0; column < kCellsPerRow; ++column) grid.SetCellText(index, column, "");
        grid.SetRowPanelTag(index, 0);
        return 0;
    }
    unsigned char first[kLookupLength];
    std::memcpy(first, FoundData(c_.Memory), sizeof first);
    // Four zero bytes are how EncodeChannel writes a missing transmit frequency, so they show as
    // an empty cell, not as a frequency of 0.
    const bool noTransmit = AllZero(first + 4, 4);
    grid.SetCellText(index, ColReceive, FormatFreq(first));
    grid.SetCellText(index, ColTransmit, noTransmit ? AnsiString() : FormatFreq(first + 4));

    // A used channel whose second record is missing shows what eight FF bytes give: no
    // codes, lockout and beat shift off, narrow, high power.
    unsigned char second[kLookupLength];
    if (LookupReply(c_.Memory, c_.Library, address + kSecondRecordOffset)) {
        std::memcpy(second, FoundData(c_.Memory), sizeof second);
    } else {
        std::memset(second, 0xFF, sizeof second);
    }
    const unsigned char flags = second[4];
    const AnsiString yes = kYesWord.In(language), no = kNoWord.In(language);
    grid.SetCellText(index, ColDecode, FormatQtDqt(second, language));
    grid.SetCellText(index, ColEncode, noTransmit ? AnsiString() : FormatQtDqt(second + 2, language));
    grid.SetCellText(index, ColBusyLockout, (flags & kBusyLockoutOff) ? no : yes);
    grid.SetCellText(index, ColBeatShift, (flags & kBeatShiftOff) ? no : yes);
    grid.SetRowLabelTag(index, (flags & kNarrow) ? 1 : 0);
    // EncodeChannel reads the power from this tag and not from the ColPower text, so whatever
    // changes one must change the other.
    grid.SetRowPanelTag(index, (flags & kHighPower) ? 1 : 0);
    grid.SetCellText(index, ColPower, (flags & kHighPower) ? kHighWord.In(language) : kLowWord.In(language));

    // Index 10 reads byte 2 of bank 1. A missing block, or a byte other than 1, counts as not
    // scanned.
    const bool scanned = LookupReply(c_.Memory, c_.Library, kScanFlagBlocks[index / kLookupLength]) &&
                         FoundData(c_.Memory)[index % kLookupLength] == 1;
    grid.SetCellText(index, ColScan, scanned ? yes : no);
    return 0;
}

}  // namespace codec
