// The control with the focus is drawn so that the user sees it, whichever kind it is.
#include <QImage>
#include <functional>
#include <ostream>
#include <string>

#include "RealEditor.h"
#include "RealInput.h"

namespace {

using FocusShows = RealEditorControlTest;

TEST_P(FocusShows, TheFocusedControlLooksOtherThanWithoutFocus) {
    FillRow(1);
    Edit(1, [&](TfrmChannel& editor) {
        TWinControl* control = GetParam().control(editor);
        // Backwards: leaving the receive edit always sends the focus to the channel list.
        RealTabTo(control, "shift+Tab");
        const QImage focused = ScreenImage(control);
        RealKey("shift+Tab");
        ASSERT_FALSE(control->Focused());
        EXPECT_NE(ScreenImage(control), focused) << "the focus is not drawn";
    });
}

INSTANTIATE_TEST_SUITE_P(
    Controls, FocusShows,
    testing::Values(TEditorControl{"CheckBox", [](TfrmChannel& e) -> TWinControl* { return e.CheckBox2; }},
                    TEditorControl{"ButtonWithGlyph", [](TfrmChannel& e) -> TWinControl* { return e.BitBtn2; }},
                    TEditorControl{"DropDownList", [](TfrmChannel& e) -> TWinControl* { return e.cbxChannelNo; }},
                    TEditorControl{"Edit", [](TfrmChannel& e) -> TWinControl* { return e.Edit2; }}),
    qxtest::RowName{});

TEST_F(RealEditorTest, TheFirstControlHasAndShowsTheFocusWhenTheEditorOpens) {
    FillRow(1);
    Edit(1, [&](TfrmChannel& editor) {
        ASSERT_TRUE(HasFocus(editor.cbxChannelNo));
        const QImage focused = ScreenImage(editor.cbxChannelNo);
        RealKey("shift+Tab");
        EXPECT_NE(ScreenImage(editor.cbxChannelNo), focused) << "the focus is not drawn";
    });
}

}  // namespace
