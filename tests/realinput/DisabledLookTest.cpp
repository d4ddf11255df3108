// Disabled controls are drawn as disabled (grey text, a grey field), as the X server shows
// them, and ignore the user's click.
#include <QImage>
#include <functional>
#include <ostream>
#include <string>

#include "Main.h"
#include "RealEditor.h"
#include "RealInput.h"

namespace {

// The darkest grey anywhere on the control: its text, glyph or check mark.
int Ink(const QImage& image) {
    int darkest = 255;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) darkest = std::min(darkest, qGray(image.pixel(x, y)));
    }
    return darkest;
}

// The field's colour in the middle of an empty edit.
QRgb Field(const QImage& image) { return image.pixel(image.width() / 2, image.height() / 2); }

constexpr int kGreyer = 60;  // how much lighter disabled ink is at the least

using DisabledLook = RealEditorControlTest;

TEST_P(DisabledLook, TextAndMarksTurnGrey) {
    FillRow(1);
    Edit(1, [&](TfrmChannel& editor) {
        TWinControl* control = GetParam().control(editor);
        const int enabled = Ink(ScreenImage(control));
        control->Enabled = false;
        const int disabled = Ink(ScreenImage(control));
        EXPECT_GE(disabled, enabled + kGreyer) << "enabled ink " << enabled << ", disabled " << disabled;
    });
}

INSTANTIATE_TEST_SUITE_P(
    Controls, DisabledLook,
    testing::Values(TEditorControl{"EditWithText", [](TfrmChannel& e) -> TWinControl* { return e.Edit1; }},
                    TEditorControl{"CheckedCheckBox", [](TfrmChannel& e) -> TWinControl* { return e.cboxWN; }},
                    TEditorControl{"ButtonWithGlyph", [](TfrmChannel& e) -> TWinControl* { return e.BitBtn2; }},
                    TEditorControl{"ComboBoxWithText", [](TfrmChannel& e) -> TWinControl* { return e.CmbDecode; }}),
    qxtest::RowName{});

// On a row without a channel the editor disables what belongs to a channel.
TEST_F(RealEditorTest, AnEmptyRowsControlsLookDisabledAndIgnoreClicks) {
    Edit(1, [&](TfrmChannel& editor) {
        ASSERT_FALSE(editor.Edit2->Enabled);
        ASSERT_TRUE(editor.Edit1->Enabled);
        EXPECT_NE(Field(ScreenImage(editor.Edit2)), Field(ScreenImage(editor.Edit1)))
            << "the disabled transmit edit has the enabled receive edit's field";
        ASSERT_FALSE(editor.CheckBox2->Enabled);
        EXPECT_GE(Ink(ScreenImage(editor.CheckBox2)), Ink(ScreenImage(editor.cbxSetAllDef)) + kGreyer);
        const bool checked = editor.CheckBox2->Checked;
        RealClick(editor.CheckBox2);
        EXPECT_EQ(editor.CheckBox2->Checked, checked);
    });
}

}  // namespace
