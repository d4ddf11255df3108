// Only the edit with the focus shows a text caret, also when the editor's handlers move the
// focus on from code while the user's key is moving it: a caret is seen by its blinking, as
// changes between shots of an edit's area taken over more than one blink period.
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QImage>
#include <QStyleHints>
#include <algorithm>
#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "RealEditor.h"
#include "RealInput.h"

namespace {

using qxtest::PrintTo;

// The controls of the editor that hold a text caret when focused.
std::vector<TWinControl*> TextControls(TfrmChannel& editor) {
    return {editor.Edit1, editor.Edit2, editor.CmbDecode, editor.CmbEncode};
}

// Shots of each control's area, one round after another; how often each one changed.
class TBlinkWatch {
public:
    explicit TBlinkWatch(std::vector<TWinControl*> controls) : controls_(std::move(controls)) {
        changes_.assign(controls_.size(), 0);
        for (TWinControl* c : controls_) last_.push_back(ScreenImage(c));
    }
    void Shoot() {
        for (std::size_t i = 0; i < controls_.size(); ++i) {
            QImage now = ScreenImage(controls_[i]);
            if (now != last_[i]) ++changes_[i];
            last_[i] = std::move(now);
        }
    }
    int Changes(const TWinControl* control) const {
        for (std::size_t i = 0; i < controls_.size(); ++i) {
            if (controls_[i] == control) return changes_[i];
        }
        return -1;
    }

private:
    std::vector<TWinControl*> controls_;
    std::vector<QImage> last_;
    std::vector<int> changes_;
};

// Watches the editor's text controls for two blink periods: counted by the focused one's own
// caret when the focus is on one of them (on, off, on, off), else by the clock.
TBlinkWatch WatchBlinking(TfrmChannel& editor, TWinControl* focused) {
    const std::vector<TWinControl*> controls = TextControls(editor);
    const bool reference = std::find(controls.begin(), controls.end(), focused) != controls.end();
    const qint64 period = QGuiApplication::styleHints()->cursorFlashTime();
    TBlinkWatch watch(controls);
    QElapsedTimer clock;
    clock.start();
    for (;;) {
        watch.Shoot();
        if (reference ? watch.Changes(focused) >= 4 : clock.elapsed() >= 2 * period) break;
        if (reference && clock.elapsed() > 20 * period) {
            ADD_FAILURE() << focused->Name().str() << " has the focus and shows no blinking caret";
            break;
        }
    }
    return watch;
}

struct CaretCase {
    const char* name;
    const char* typed;                                  // into the emptied receive edit, then Tab
    bool clickBack;                                     // then a click into the receive edit
    std::function<TWinControl*(TfrmChannel&)> focused;  // where the focus then is
};

TWinControl* ChannelList(TfrmChannel& e) { return e.cbxChannelNo; }
TWinControl* ReceiveEdit(TfrmChannel& e) { return e.Edit1; }

const CaretCase kCarets[] = {
    // Leaving the receive edit writes the flags, and their handlers focus the channel list.
    {"TabFromTheReceiveEdit", "460", false, ChannelList},
    {"ClickBackIntoTheReceiveEdit", "460", true, ReceiveEdit},
    // 0 closes the channel: the transmit edit is emptied and disabled.
    {"ZeroClosesTheChannel", "0", false, ChannelList},
    {"EmptiedReceiveEdit", "", false, ChannelList},
};

class OnlyTheFocusedEdit : public RealEditorTest, public testing::WithParamInterface<CaretCase> {};

TEST_P(OnlyTheFocusedEdit, ShowsABlinkingCaret) {
    ASSERT_GT(QGuiApplication::styleHints()->cursorFlashTime(), 0) << "carets do not blink here";
    FillRow(1);
    Edit(1, [&](TfrmChannel& editor) {
        const CaretCase& c = GetParam();
        RealClickAndClear(editor.Edit1);
        if (*c.typed) RealType(c.typed);
        RealKey("Tab");
        // Not at the centre, where the pointer still is from the first click.
        if (c.clickBack) RealClickAt(editor.Edit1->Widget(), 5, editor.Edit1->GetHeight() / 2);
        TWinControl* focused = c.focused(editor);
        ASSERT_TRUE(HasFocus(focused)) << focused->Name().str();
        const TBlinkWatch watch = WatchBlinking(editor, focused);
        for (TWinControl* control : TextControls(editor)) {
            if (control == focused) continue;
            EXPECT_EQ(watch.Changes(control), 0) << control->Name().str() << " shows a caret without the focus";
        }
    });
}

INSTANTIATE_TEST_SUITE_P(Moves, OnlyTheFocusedEdit, testing::ValuesIn(kCarets), qxtest::RowName{});

}  // namespace
