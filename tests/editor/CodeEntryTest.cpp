// The QT/DQT code boxes in the dialog: typing through the key filter, leaving a box (the
// code text, the decode and encode cells), choosing from the list.
#include <QApplication>
#include <QClipboard>
#include <QLineEdit>
#include <QWidget>

#include <ostream>
#include <string>
#include <vector>

#include "EditorSession.h"
#include "Main.h"
#include "RowNames.h"

namespace {

// Adds nothing to EditorTest; it gives these tests a suite of their own and a base for the
// parameterized ones.
class CodeEntry : public EditorTest {};

// Follows one entry through its two stages: what the key filter lets into the box, then what
// leaving the box makes of it.
struct TypedCodeRow {
    const char* name;
    const char* keys;
    const char* typed;  // the box's text before leaving
    const char* left;   // the code in both boxes and cells after leaving the decode box
};
using qxtest::PrintTo;

// One run per TypedCodeRow, on a used row with a transmitter, so the decode code is expected in
// the encode box and cell too.
class TypedDecode : public CodeEntry, public testing::WithParamInterface<TypedCodeRow> {};

// With the comma as the user's decimal separator.
TEST_P(TypedDecode, BecomesAWellFormedCodeForBothCells) {
    const TypedCodeRow& row = GetParam();
    Start(0, ',');
    UseRow(1);
    Open(1, [&](TfrmChannel& editor) {
        // A backspace as the replacement empties the box, so the text checked next comes from the
        // typed keys alone.
        Replace(editor.CmbDecode, "\b");
        Type(editor.CmbDecode, row.keys);
        EXPECT_EQ(editor.CmbDecode->Text, row.typed);
        EXPECT_EQ(Cells(1)[2]->Text, "");  // a typed code is no list entry
        Leave(editor);
        EXPECT_EQ(editor.CmbDecode->Text, row.left);
        EXPECT_EQ(editor.CmbEncode->Text, row.left);
        EXPECT_EQ(Cells(1)[2]->Text, row.left);
        EXPECT_EQ(Cells(1)[3]->Text, row.left);
    });
}

// The filter works key by key and the exit rule on the whole text. For d12n the n is refused
// because only two digits precede it, and leaving D12 pads it to D120 and adds N. For 88,55 both
// decimals get in, and the second is cut off, not rounded, giving 88.5.
INSTANTIATE_TEST_SUITE_P(
    Keys, TypedDecode,
    testing::Values(TypedCodeRow{"SeparatorBecomesPoint", "67,5", "67.5", "67.5"},
                    TypedCodeRow{"PointWithoutDecimal", "67,", "67.", "67.0"},
                    TypedCodeRow{"SmallLettersBecomeCapitals", "d12", "D12", "D120N"},
                    TypedCodeRow{"NonOctalDigitNeverTyped", "d1238", "D123", "D123N"},
                    TypedCodeRow{"InvertedCode", "d123i", "D123I", "D123I"},
                    TypedCodeRow{"LetterNotTypedBeforeThreeDigits", "d12n", "D12", "D120N"},
                    TypedCodeRow{"ToneAboveTheRange", "300", "300", "254.1"},
                    TypedCodeRow{"ToneBelowTheRange", "50", "50", "67.0"},
                    TypedCodeRow{"WholeTone", "100", "100", "100.0"},
                    TypedCodeRow{"TwoDecimalsTypedKeepOne", "88,55", "88.55", "88.5"},
                    TypedCodeRow{"OtherKeysRejected", "1x2;3", "123", "123.0"}),
    qxtest::RowName{});

TEST_F(CodeEntry, WithTextSelectedTheFilterLetsANonOctalDigitThrough) {
    Start();
    UseRow(1);
    Open(1, [this](TfrmChannel& editor) {
        Replace(editor.CmbDecode, "d1");
        // Selects the 1 of D1, so the 8 replaces it and gives D8. Without a selection an 8 is
        // refused in a code. On leaving, D8 is only padded, to D800N.
        editor.CmbDecode->SelStart = 1;
        editor.CmbDecode->SelLength = 1;
        Type(editor.CmbDecode, "8");
        EXPECT_EQ(editor.CmbDecode->Text, "D8");
        Leave(editor);
        EXPECT_EQ(Cells(1)[2]->Text, "D800N");
    });
}

TEST_F(CodeEntry, PastedForeignLetterGivesTheFirstListEntry) {
    Start();
    UseRow(1);
    Open(1, [this](TfrmChannel& editor) {
        Focus(editor.CmbDecode);
        // Pasting goes to the Qt line edit inside the combo box and so passes by the key filter,
        // which is how an A can get into the text at all.
        auto* edit = editor.CmbDecode->Widget()->findChild<QLineEdit*>();
        ASSERT_NE(edit, nullptr);
        edit->selectAll();
        QApplication::clipboard()->setText("A12");
        edit->paste();
        EXPECT_EQ(editor.CmbDecode->Text, "A12");
        Leave(editor);
        EXPECT_EQ(editor.CmbDecode->Text, "NONE");
        EXPECT_EQ(editor.CmbDecode->ItemIndex, 0);
        EXPECT_EQ(Cells(1)[2]->Text, "NONE");
        EXPECT_EQ(Cells(1)[3]->Text, "NONE");
    });
}

// Without a transmit frequency the decode code is not copied across. D23 becomes D230N in the
// decode cell while the encode side stays empty.
TEST_F(CodeEntry, DecodeLeftWithoutTransmitterEmptiesTheEncodeCode) {
    Start();
    UseRow(7, {.transmit = "", .encode = ""});
    Open(7, [this](TfrmChannel& editor) {
        Replace(editor.CmbDecode, "d23");
        Leave(editor);
        EXPECT_EQ(Cells(7)[2]->Text, "D230N");
        EXPECT_EQ(Cells(7)[3]->Text, "");
        EXPECT_EQ(editor.CmbEncode->Text, "");
    });
}

// The copying runs one way: decode carries over to encode, but an encode code leaves the decode
// box and cell at 88.5.
TEST_F(CodeEntry, EncodeLeftWritesOnlyTheEncodeCell) {
    Start();
    UseRow(7);
    Open(7, [this](TfrmChannel& editor) {
        Replace(editor.CmbEncode, "d7");
        Leave(editor);
        EXPECT_EQ(editor.CmbEncode->Text, "D700N");
        EXPECT_EQ(Cells(7)[3]->Text, "D700N");
        EXPECT_EQ(Cells(7)[2]->Text, "88.5");
        EXPECT_EQ(editor.CmbDecode->Text, "88.5");
    });
}

// Both boxes, left while the receive frequency is empty.
class CodeWithoutChannel : public CodeEntry, public testing::WithParamInterface<bool> {};

// A code needs a receive frequency. Whichever box is left, the decode box is the one emptied; the
// encode text and both cells keep their values.
TEST_P(CodeWithoutChannel, EmptiesTheDecodeBoxAndWritesNoCell) {
    const bool encodeBox = GetParam();
    Start();
    UseRow(7);
    Open(7, [&](TfrmChannel& editor) {
        // Assigning the text skips the exit step of the receive edit, so the row's cells are still
        // filled when the code box is left.
        editor.Edit1->Text = "";  // emptied without leaving the receive edit
        TComboBox* box = encodeBox ? editor.CmbEncode : editor.CmbDecode;
        Focus(box);
        Leave(editor);
        EXPECT_EQ(editor.CmbDecode->Text, "");
        EXPECT_EQ(editor.CmbEncode->Text, "D023N");
        EXPECT_EQ(Cells(7)[2]->Text, "88.5");
        EXPECT_EQ(Cells(7)[3]->Text, "D023N");
    });
}

INSTANTIATE_TEST_SUITE_P(Boxes, CodeWithoutChannel, testing::Bool(),
                         [](const testing::TestParamInfo<bool>& info) {
                             // Turns the bool into a readable test name; true stands for the
                             // encode box.
                             return std::string(info.param ? "Encode" : "Decode");
                         });

TEST_F(CodeEntry, ChosenDecodeCodeIsAlsoTheEncodeCodeOfATransmitter) {
    Start();
    UseRow(2);
    Open(2, [this](TfrmChannel& editor) {
        // Read from the list itself, so the test does not depend on which code stands at index 5.
        const AnsiString entry = editor.CmbDecode->Items->Get(5);
        Choose(editor.CmbDecode, 5);
        EXPECT_EQ(Cells(2)[2]->Text, entry);
        EXPECT_EQ(Cells(2)[3]->Text, entry);
        EXPECT_EQ(editor.CmbEncode->Text, entry);
        // The second choice shows that the encode code can differ afterwards without changing the
        // decode cell.
        const AnsiString other = editor.CmbEncode->Items->Get(9);
        Choose(editor.CmbEncode, 9);
        EXPECT_EQ(Cells(2)[3]->Text, other);
        EXPECT_EQ(Cells(2)[2]->Text, entry);
    });
}

TEST_F(CodeEntry, ChineseListGivesTheChineseNoneWord) {
    Start(1);
    Open(0, [this](TfrmChannel& editor) {
        // Row 0 starts empty. Entering a receive frequency comes first because it opens the
        // channel, and both code cells then get the first list entry.
        Type(editor.Edit1, "460");
        Leave(editor);
        EXPECT_EQ(Cells(0)[2]->Text, "无");
        EXPECT_EQ(Cells(0)[3]->Text, "无");
        Replace(editor.CmbDecode, "\b");
        Leave(editor);  // emptied: the first entry again
        EXPECT_EQ(editor.CmbDecode->Text, "无");
        EXPECT_EQ(Cells(0)[2]->Text, "无");
    });
}

}  // namespace
