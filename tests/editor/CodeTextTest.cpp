// The rules of the QT/DQT code boxes on their own, with the real library: the key filter
// and the text a box is left with.
#include <gtest/gtest.h>

#include <string>

#include "ChannelCodeText.h"
#include "RowNames.h"
#include "win32/Module.h"

namespace {

using qxtest::PrintTo;

using channel_code::FilterCodeKey;
using channel_code::NormalizeCode;

// Loads the library and looks up the three functions the code rules call. The members are static
// because the suite hooks are, and the derived suites share them, each one loading and freeing the
// library around its own tests.
class CodeText : public testing::Test {
protected:
    static void SetUpTestSuite() {
        module_ = LoadLibraryA(QX_OSTREL_LIBRARY);
        ASSERT_NE(module_, nullptr);
        // The casts take the signatures on trust from the typedefs; the compiler cannot compare
        // them with the exported functions.
        library_.DQTFormat = reinterpret_cast<DQTFormatFn>(GetProcAddress(module_, "DQTFormat"));
        library_.CharRange = reinterpret_cast<CharRangeFn>(GetProcAddress(module_, "CharRange"));
        library_.S2Double = reinterpret_cast<S2DoubleFn>(GetProcAddress(module_, "S2Double"));
        // Checked here so that a missing export stops the setup, instead of a test calling through
        // a null pointer.
        ASSERT_NE(library_.DQTFormat, nullptr);
        ASSERT_NE(library_.CharRange, nullptr);
        ASSERT_NE(library_.S2Double, nullptr);
    }
    // After this the pointers in library_ are stale. The next suite must run SetUpTestSuite, which
    // fills them again, before using them.
    static void TearDownTestSuite() { FreeLibrary(module_); }

    static HMODULE module_;
    static codec::TOstrelEntries library_;
};

HMODULE CodeText::module_ = nullptr;
codec::TOstrelEntries CodeText::library_;

// ---- the key filter ----

struct KeyRow {
    const char* name;
    char key;
    char decimal;  // the user's separator, 0 when none is set
    const char* text;
    // True when part of the text is selected and the key would replace it.
    bool selected;
    char expected;  // 0: rejected
};

// Calls the filter directly, without a dialog, once per KeyRow.
class CodeKey : public CodeText, public testing::WithParamInterface<KeyRow> {};

// The filter can change a key as well as refuse it, so the test compares the returned character,
// with 0 meaning nothing is typed.
TEST_P(CodeKey, TakesOnlyWhatCanBuildACode) {
    const KeyRow& row = GetParam();
    EXPECT_EQ(FilterCodeKey(row.key, row.decimal, row.text, row.selected, library_.DQTFormat), row.expected);
}

// A comma turns into a point only if it is the user's separator. A selection lifts the checks on
// position but not those on the character: 8 passes over a selection in D12, while A is still
// refused. Text that is already complete, such as D123 or 123.4, takes no further digit, yet
// backspace (8) passes.
INSTANTIATE_TEST_SUITE_P(
    Keys, CodeKey,
    testing::Values(KeyRow{"CommaSeparatorBecomesPoint", ',', ',', "67", false, '.'},
                    KeyRow{"CommaWithoutThatSeparatorIsRejected", ',', '.', "67", false, 0},
                    KeyRow{"PointTakenWhereATonePointGoes", '.', ',', "100", false, '.'},
                    KeyRow{"PointRejectedFirst", '.', 0, "", false, 0},
                    KeyRow{"SmallDBecomesCapital", 'd', 0, "", false, 'D'},
                    KeyRow{"SmallNAfterThreeDigits", 'n', 0, "D123", false, 'N'},
                    KeyRow{"SmallIAfterThreeDigits", 'i', 0, "D123", false, 'I'},
                    KeyRow{"OtherLetterRejected", 'x', 0, "", false, 0},
                    KeyRow{"OtherLetterRejectedEvenWithSelection", 'A', 0, "D12", true, 0},
                    KeyRow{"NonOctalDigitRejectedInACode", '8', 0, "D12", false, 0},
                    KeyRow{"OctalDigitTakenInACode", '7', 0, "D12", false, '7'},
                    KeyRow{"WithSelectionTheFilterDoesNotJudge", '8', 0, "D12", true, '8'},
                    KeyRow{"DigitRejectedAfterCodeDigits", '5', 0, "D123", false, 0},
                    KeyRow{"FullToneTakesNoMore", '5', 0, "123.4", false, 0},
                    KeyRow{"BackspaceAlwaysTaken", 8, 0, "123.4", false, 8}),
    qxtest::RowName{});

// ---- the text a box is left with ----

struct ExitRow {
    const char* name;
    const char* text;
    bool typed;  // no list entry selected
    // The entry at the top of the list, used as the replacement when the text holds no code.
    const char* firstEntry;
    const char* expected;
    // Tells the caller that the replacement was used, so it can select that entry as well as show
    // its text.
    bool firstEntryChosen;
};

// One run per ExitRow. The three instantiations below split the cases into tones, digital codes
// and texts without a code.
class CodeExit : public CodeText, public testing::WithParamInterface<ExitRow> {};

// Both parts of the result matter: equal texts can come from a listed word kept as it is or from
// the fallback, and only the flag tells them apart.
TEST_P(CodeExit, LeavesAWellFormedCode) {
    const ExitRow& row = GetParam();
    const channel_code::TCodeText code = NormalizeCode(row.text, row.typed, row.firstEntry, library_);
    EXPECT_EQ(code.text.str(), row.expected);
    EXPECT_EQ(code.firstEntry, row.firstEntryChosen);
}

// Results are held between 67.0 and 254.1 with one decimal, the rest being cut off: 88.55 gives
// 88.5. A double point is handled by length: after two digits the decimal is lost, 67..5 to 67.0,
// after three it is kept, 100..5 to 100.5. Text that does not read as a number counts as zero and
// so ends at 67.0.
INSTANTIATE_TEST_SUITE_P(
    Tones, CodeExit,
    testing::Values(ExitRow{"PointWithoutDecimal", "67.", true, "NONE", "67.0", false},
                    ExitRow{"DoublePointAfterTwoDigits", "67..5", true, "NONE", "67.0", false},
                    ExitRow{"PointWithoutDecimalAfterThreeDigits", "100.", true, "NONE", "100.0", false},
                    ExitRow{"DoublePointAfterThreeDigits", "100..5", true, "NONE", "100.5", false},
                    ExitRow{"DoublePointKeepsOneDecimal", "100..25", true, "NONE", "100.2", false},
                    ExitRow{"AboveTheHighestTone", "300", true, "NONE", "254.1", false},
                    ExitRow{"BelowTheLowestTone", "50", true, "NONE", "67.0", false},
                    ExitRow{"WholeToneGetsADecimal", "100", true, "NONE", "100.0", false},
                    ExitRow{"SecondDecimalDropped", "88.55", true, "NONE", "88.5", false},
                    ExitRow{"ToneKept", "123.4", true, "NONE", "123.4", false},
                    ExitRow{"HighestToneKept", "254.1", false, "NONE", "254.1", false},
                    ExitRow{"SeveralPointsReadAsZero", "1.2.3", true, "NONE", "67.0", false},
                    ExitRow{"InvertLetterInATone", "1I", true, "NONE", "67.0", false}),
    qxtest::RowName{});

// Missing digits are filled with zeros on the right and N is added, so D1 gives D100N. In D12N the
// letter stands where the third digit belongs, which resets the digits to 000 but keeps the final
// letter; D12I likewise gives D000I. Without a leading D the text is treated as a tone, so N ends
// at 67.0.
INSTANTIATE_TEST_SUITE_P(
    DigitalCodes, CodeExit,
    testing::Values(ExitRow{"LetterOnly", "D", true, "NONE", "D000N", false},
                    ExitRow{"OneDigit", "D1", true, "NONE", "D100N", false},
                    ExitRow{"TwoDigits", "D12", true, "NONE", "D120N", false},
                    ExitRow{"ThreeDigits", "D123", true, "NONE", "D123N", false},
                    ExitRow{"NormalLetterTooEarly", "D12N", true, "NONE", "D000N", false},
                    ExitRow{"InvertLetterTooEarly", "D12I", true, "NONE", "D000I", false},
                    ExitRow{"InvertedCodeKept", "D123I", true, "NONE", "D123I", false},
                    ExitRow{"NonOctalDigitTypedOverASelection", "D8", true, "NONE", "D800N", false},
                    ExitRow{"LettersWhereDigitsGo", "DDDDN", true, "NONE", "D000N", false},
                    ExitRow{"ListedCodeWithAForeignDigit", "D1X3N", false, "NONE", "D000N", false},
                    ExitRow{"LetterNWithoutD", "N", true, "NONE", "67.0", false}),
    qxtest::RowName{});

// A listed word for no code is kept with the flag false, while empty or foreign text takes the
// first entry with the flag true. With an empty list the text stays empty and the flag is still
// true, so the flag alone does not prove that an entry exists.
INSTANTIATE_TEST_SUITE_P(
    NoCode, CodeExit,
    testing::Values(ExitRow{"ListedNoneWord", "NONE", false, "NONE", "NONE", false},
                    ExitRow{"ListedChineseNoneWord", "无", false, "无", "无", false},
                    ExitRow{"EmptyTakesTheFirstEntry", "", true, "NONE", "NONE", true},
                    ExitRow{"EmptyTakesTheChineseFirstEntry", "", true, "无", "无", true},
                    ExitRow{"PastedForeignLetterEmptied", "A12", true, "NONE", "NONE", true},
                    ExitRow{"EmptyListLeavesEmpty", "", true, "", "", true}),
    qxtest::RowName{});

}  // namespace
