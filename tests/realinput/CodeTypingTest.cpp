// The QT/DQT code boxes of the channel editor, typed into through the X server and left with
// Tab: what the user typed is what the box holds (nothing completed, nothing selected), and
// leaving gives the well-formed code.
#include <string>

#include "Main.h"
#include "RealEditor.h"
#include "RealInput.h"
#include "RowNames.h"

namespace {

using qxtest::PrintTo;

enum TCodeBox { Decode, Encode };

struct TypedCode {
    const char* name;
    TCodeBox box;
    const char* keys;
    const char* typed;  // the box's text before it is left
    const char* left;   // the box's text and its cell after it is left
};

class TypedCodeBox : public RealEditorTest, public testing::WithParamInterface<TypedCode> {};

TEST_P(TypedCodeBox, IsTheCodeTheKeysMake) {
    const TypedCode& code = GetParam();
    FillRow(1);
    Edit(1, [&](TfrmChannel& editor) {
        TComboBox* box = code.box == Decode ? editor.CmbDecode : editor.CmbEncode;
        RealClickAndClear(box);
        RealType(code.keys);
        EXPECT_EQ(box->Text().str(), code.typed);
        EXPECT_EQ(box->SelLength, 0) << "the box selected text of its own";
        RealKey("Tab");
        EXPECT_FALSE(box->Focused());
        EXPECT_EQ(box->Text().str(), code.left);
        EXPECT_EQ(frmMain->RowCells(1)[2 + code.box]->Text().str(), code.left);
        if (code.box == Decode) {  // the encode code follows
            EXPECT_EQ(editor.CmbEncode->Text().str(), code.left);
            EXPECT_EQ(frmMain->RowCells(1)[3]->Text().str(), code.left);
        }
    });
}

INSTANTIATE_TEST_SUITE_P(Keys, TypedCodeBox,
                         testing::Values(TypedCode{"DigitalCodeFilledUp", Decode, "d12", "D12", "D120N"},
                                         TypedCode{"ToneBelowTheRange", Decode, "12", "12", "67.0"},
                                         TypedCode{"LetterAlone", Decode, "d", "D", "D000N"},
                                         TypedCode{"NonOctalDigitsNeverTyped", Decode, "D999N", "D", "D000N"},
                                         TypedCode{"InvertedCode", Decode, "d123i", "D123I", "D123I"},
                                         TypedCode{"ToneAboveTheRange", Decode, "300", "300", "254.1"},
                                         TypedCode{"WholeTone", Decode, "100", "100", "100.0"},
                                         TypedCode{"TwoDecimalsKeepOne", Decode, "88.55", "88.55", "88.5"},
                                         TypedCode{"PointWithoutDecimal", Decode, "67.", "67.", "67.0"},
                                         TypedCode{"EncodeDigitalCode", Encode, "d12", "D12", "D120N"},
                                         TypedCode{"EncodeTone", Encode, "10", "10", "67.0"}),
                         qxtest::RowName{});

}  // namespace
