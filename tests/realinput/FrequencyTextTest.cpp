// A frequency typed through the X server into each of the program's frequency edits and
// left with Tab is its own value: the edit, the grid cell or the setting hold it written in
// full (three digits, the point, five digits), and what Save, OK or Save As writes is that
// value. Texts that the normaliser scales up (000.05 is 50 MHz) included.
#include <gtest/gtest.h>

#include <cctype>
#include <fstream>
#include <iterator>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "CustomModel.h"
#include "Main.h"
#include "RealEditor.h"
#include "RealInput.h"
#include "RealProgram.h"
#include "RowNames.h"
#include "test/TestSet.h"

namespace {

using qxtest::PrintTo;
using Texts = std::vector<std::string>;

const Texts kOutOfRange = {"Out of range!"};

struct TypedRow {
    const char* name;
    const char* typed;  // the user's keys
    const char* full;   // what the edit holds once left
    bool outOfBand;     // the typed value lies outside 450 to 470 MHz
};

const TypedRow kTypedRows[] = {
    {"HundredthsScaledToTens", "000.05", "050.00000", true},
    {"ThousandthsScaledToTens", "000.063", "063.00000", true},
    {"TenThousandthsScaledToUnits", "000.0063", "006.30000", true},
    {"OneDigitIsHundreds", "4", "400.00000", true},
    {"TwoDigitsAreHundreds", "46", "460.00000", true},
    {"DownToTheRasterPoint", "460.003", "460.00000", false},
    {"UpperClamp", "999.996", "999.99500", true},
};

// Clicks into the edit, removes its text, types the row's keys and leaves with Tab: the
// edit then holds the full text, and a frequency outside the band was warned of once where
// the edit warns.
void TypeAndLeave(TAppSession& app, TEdit* edit, const TypedRow& typed, bool warns = true) {
    RealClickAndClear(edit);
    app.TakeMessages();
    const bool warned = warns && typed.outOfBand;
    if (warned) app.script.Answer(mrOk);
    RealType(typed.typed);
    RealKey("Tab");
    EXPECT_EQ(app.TakeMessages(), warned ? kOutOfRange : Texts{});
    EXPECT_EQ(edit->Text().str(), typed.full);
}

// Empty, or three digits, the point and five digits.
bool IsFullFrequencyText(const std::string& text) {
    if (text.empty()) return true;
    if (text.size() != 9 || text[3] != '.') return false;
    for (size_t i = 0; i < text.size(); ++i) {
        if (i != 3 && !std::isdigit(static_cast<unsigned char>(text[i]))) return false;
    }
    return true;
}

// The record bytes of a full frequency text: its eight digits in pairs, last pair first.
std::string RecordBytes(const std::string& full) {
    std::string digits;
    for (char c : full) {
        if (c != '.') digits += c;
    }
    std::string bytes;
    for (int pair = 3; pair >= 0; --pair) bytes += static_cast<char>(std::stoi(digits.substr(2 * pair, 2), nullptr, 16));
    return bytes;
}

// The eight data bytes of the record at the address in a saved data file (the signature,
// then records of 12 bytes); empty when it has none.
std::string SavedRecord(const std::string& file, int address) {
    std::ifstream in(file, std::ios::binary);
    const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    const std::string header = {'W', static_cast<char>(address >> 8), static_cast<char>(address & 0xFF), 8};
    for (size_t at = 10; at + 12 <= bytes.size(); at += 12) {
        if (bytes.compare(at, 4, header) == 0) return bytes.substr(at + 4, 8);
    }
    return "";
}

void ExpectEveryGridFrequencyFull() {
    for (int row = 0; row < 16; ++row) {
        for (int column = 0; column < 2; ++column) {
            const std::string text = frmMain->RowCells(row)[column]->Text().str();
            EXPECT_TRUE(IsFullFrequencyText(text)) << "row " << row + 1 << " column " << column + 1 << ": " << text;
        }
    }
}

// ---- the channel editor ----

// Each row's text typed into the receive edit of one channel and into the transmit edit of
// the next, both left with Tab, then the data saved with the S key.
using ChannelEditorFrequency = RealEditorTest;

TEST_F(ChannelEditorFrequency, IsWrittenInFullInTheCellsAndTheSavedFile) {
    int row = 0;
    for (const TypedRow& typed : kTypedRows) {
        SCOPED_TRACE(typed.name);
        FillRow(row);
        FillRow(row + 1);
        Edit(row, [&](TfrmChannel& editor) {
            TypeAndLeave(app, editor.Edit1, typed);
            EXPECT_EQ(editor.Edit2->Text().str(), typed.full);  // the transmit frequency follows
        });
        Edit(row + 1, [&](TfrmChannel& editor) { TypeAndLeave(app, editor.Edit2, typed); });
        EXPECT_EQ(frmMain->RowCells(row)[0]->Text().str(), typed.full);
        EXPECT_EQ(frmMain->RowCells(row)[1]->Text().str(), typed.full);
        EXPECT_EQ(frmMain->RowCells(row + 1)[0]->Text().str(), "460.00000");
        EXPECT_EQ(frmMain->RowCells(row + 1)[1]->Text().str(), typed.full);
        row += 2;
    }
    ExpectEveryGridFrequencyFull();

    RealActivate(frmMain);
    app.TakeMessages();
    app.script.Answer(mrYes);
    RealKey("s");
    EXPECT_EQ(app.TakeMessages(), Texts{"Are you sure you want to save?"});
    EXPECT_EQ(app.Status(0), "Saved!");
    const std::string file = app.ResourcePath("data.dat").string();
    row = 0;
    for (const TypedRow& typed : kTypedRows) {
        SCOPED_TRACE(typed.name);
        const std::string full = RecordBytes(typed.full);
        EXPECT_EQ(SavedRecord(file, 0x010 * (row + 1)), full + full);
        EXPECT_EQ(SavedRecord(file, 0x010 * (row + 2)), RecordBytes("460.00000") + full);
        row += 2;
    }
}

// ---- the test frequency table ----

class TestTableFrequency : public RealProgramTest<> {
protected:
    void SetUp() override {
        RealProgramTest::SetUp();
        frmMain->BandMin = 450;
        frmMain->BandMax = 470;
        for (int channel = 1; channel <= kTestChannelCount; ++channel) {
            app.SetIni("CurrentSet.ini", "default", ("RecvFreq" + std::to_string(channel)).c_str(), "460.00000");
            app.SetIni("CurrentSet.ini", "default", ("SendFreq" + std::to_string(channel)).c_str(), "460.00000");
        }
    }
    AnsiString Stored(const char* prefix, int channel) const {
        return app.Ini("CurrentSet.ini", "default", (prefix + std::to_string(channel)).c_str());
    }
};

// Each row's text typed into the receive edit of one test channel and into the transmit
// edit of the next, left with Tab; then OK, and the data saved with Save As.
TEST_F(TestTableFrequency, IsWrittenInFullInTheEditsTheSettingsAndTheSavedFile) {
    const auto shown = WhenShown([&](TCustomForm& form) {
        auto& table = dynamic_cast<TfrmTestSet&>(form);
        int channel = 0;
        for (const TypedRow& typed : kTypedRows) {
            SCOPED_TRACE(typed.name);
            TypeAndLeave(app, table.ReceiveEdits[channel], typed);
            TypeAndLeave(app, table.TransmitEdits[channel + 1], typed);
            channel += 2;
        }
        for (int c = 0; c < kTestChannelCount; ++c) {
            EXPECT_TRUE(IsFullFrequencyText(table.ReceiveEdits[c]->Text().str())) << c + 1;
            EXPECT_TRUE(IsFullFrequencyText(table.TransmitEdits[c]->Text().str())) << c + 1;
        }
        RealClick(table.BitBtn1);
    });
    frmMain->ShowTestSetDialog();
    ASSERT_TRUE(*shown);
    int channel = 1;
    for (const TypedRow& typed : kTypedRows) {
        SCOPED_TRACE(typed.name);
        EXPECT_EQ(Stored("RecvFreq", channel).str(), typed.full);
        EXPECT_EQ(Stored("SendFreq", channel).str(), "460.00000");
        EXPECT_EQ(Stored("RecvFreq", channel + 1).str(), "460.00000");
        EXPECT_EQ(Stored("SendFreq", channel + 1).str(), typed.full);
        channel += 2;
    }

    const std::string file = (app.Dir() / "typed.dat").string();
    RealActivate(frmMain);
    app.TakeMessages();
    app.script.PickFile(AnsiString(file));
    RealKey("a");
    EXPECT_EQ(app.TakeMessages(), Texts{});
    EXPECT_EQ(app.Status(0), "Saved!");
    channel = 1;
    for (const TypedRow& typed : kTypedRows) {
        SCOPED_TRACE(typed.name);
        const std::string full = RecordBytes(typed.full);
        const std::string other = RecordBytes("460.00000");
        EXPECT_EQ(SavedRecord(file, 0x110 + 0x010 * (channel - 1)), full + other);
        EXPECT_EQ(SavedRecord(file, 0x110 + 0x010 * channel), other + full);
        channel += 2;
    }
}

// ---- the custom band ----

struct BandRow {
    const char* name;
    TypedRow lowest;
    TypedRow highest;
};

using CustomBandFrequency = RealProgramTest<testing::TestWithParam<BandRow>>;

// Both edges typed and left with Tab, then OK writes them.
TEST_P(CustomBandFrequency, IsWrittenInFullInTheEdgesAndTheConfiguration) {
    const BandRow& band = GetParam();
    const auto shown = WhenShown([&](TCustomForm& form) {
        auto& dialog = dynamic_cast<TfrmCustomModel&>(form);
        for (auto [edit, typed] : {std::pair{dialog.edtMinFreq, band.lowest}, std::pair{dialog.edtMaxFreq, band.highest}}) {
            SCOPED_TRACE(typed.name);
            TypeAndLeave(app, edit, typed, false);  // the band is checked on OK
        }
        RealClick(dialog.btnOk);
    });
    frmMain->ShowCustomModelDialog();
    ASSERT_TRUE(*shown);
    EXPECT_TRUE(app.TakeMessages().empty());
    EXPECT_EQ(app.Ini("config.ini", "Custom Model", "MinFreq").str(), band.lowest.full);
    EXPECT_EQ(app.Ini("config.ini", "Custom Model", "MaxFreq").str(), band.highest.full);
}

INSTANTIATE_TEST_SUITE_P(
    Edges, CustomBandFrequency,
    testing::Values(BandRow{"TensBelowHundreds", kTypedRows[0], {"Hundred", "100", "100.00000", false}},
                    BandRow{"UnitsBelowTens", kTypedRows[2], kTypedRows[1]},
                    BandRow{"ShortTexts", kTypedRows[3], kTypedRows[4]},
                    BandRow{"RasterPoints", kTypedRows[5], {"FiveKilohertzPoint", "460.009", "460.00500", false}},
                    BandRow{"BelowTheClamp", {"OneDecimal", "999.9", "999.90000", false}, kTypedRows[6]}),
    qxtest::RowName{});

}  // namespace
