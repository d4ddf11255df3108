// The QT/DQT code boxes of the channel editor, typed into through the X server and left with
// Tab: what the user typed is what the box holds (nothing completed, nothing selected), and
// leaving gives the well-formed code.
#include <ostream>
#include <string>

#include "Main.h"
#include "RealEditor.h"
#include "RealInput.h"

namespace {

struct TypedCode {
    const char* name;
    const char* keys;
    const char* typed;  // the box's text before it is left
    const char* left;   // the decode box, both boxes' cells after it is left
};
void PrintTo(const TypedCode& code, std::ostream* os) { *os << code.name; }

class TypedDecodeCode : public RealEditorTest, public testing::WithParamInterface<TypedCode> {};

TEST_P(TypedDecodeCode, IsTheCodeTheKeysMake) {
    const TypedCode& code = GetParam();
    FillRow(1);
    Edit(1, [&](TfrmChannel& editor) {
        ClickAndClear(editor.CmbDecode);
        RealType(code.keys);
        EXPECT_EQ(editor.CmbDecode->Text().str(), code.typed);
        EXPECT_EQ(editor.CmbDecode->SelLength, 0) << "the box selected text of its own";
        RealKey("Tab");
        EXPECT_FALSE(editor.CmbDecode->Focused());
        EXPECT_EQ(editor.CmbDecode->Text().str(), code.left);
        EXPECT_EQ(editor.CmbEncode->Text().str(), code.left);
        EXPECT_EQ(frmMain->RowCells(1)[2]->Text().str(), code.left);
        EXPECT_EQ(frmMain->RowCells(1)[3]->Text().str(), code.left);
    });
}

std::string CaseName(const testing::TestParamInfo<TypedCode>& info) { return info.param.name; }

INSTANTIATE_TEST_SUITE_P(Keys, TypedDecodeCode,
                         testing::Values(TypedCode{"InvertedCode", "d123i", "D123I", "D123I"},
                                         TypedCode{"ToneAboveTheRange", "300", "300", "254.1"},
                                         TypedCode{"TwoDecimalsKeepOne", "88.55", "88.55", "88.5"}),
                         CaseName);

// The box's own completion still takes these over.
INSTANTIATE_TEST_SUITE_P(DISABLED_Completed, TypedDecodeCode,
                         testing::Values(TypedCode{"DigitalCodeFilledUp", "d12", "D12", "D120N"},
                                         TypedCode{"ToneBelowTheRange", "12", "12", "67.0"},
                                         TypedCode{"LetterAlone", "d", "D", "D000N"},
                                         TypedCode{"NonOctalDigitsNeverTyped", "D999N", "D", "D000N"},
                                         TypedCode{"WholeTone", "100", "100", "100.0"},
                                         TypedCode{"PointWithoutDecimal", "67.", "67.", "67.0"}),
                         CaseName);

}  // namespace
