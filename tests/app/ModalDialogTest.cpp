// The one way the main window shows a window modally: the window is in its global while it
// is shown; afterwards a dialog made for the one showing is gone with its global cleared and a
// kept one is still there, also when an error ends the showing.
#include "AppFixture.h"
#include "ModalDialog.h"
#include "RowNames.h"
#include "vcl/core/SysUtils.h"

namespace {

using qxtest::PrintTo;

class WatchedForm : public TForm {
public:
    WatchedForm(TComponent* owner, bool& destroyed) : TForm(owner), destroyed_(destroyed) {}
    ~WatchedForm() override { destroyed_ = true; }

private:
    bool& destroyed_;
};

struct RunCase {
    const char* name;
    TAfterModal after;
    bool fails;  // an error ends the showing
    bool destroyed;
};

class ModalRun : public AppFixture, public testing::WithParamInterface<RunCase> {};

TEST_P(ModalRun, GlobalAndWindowAfterTheShowing) {
    const RunCase& c = GetParam();
    WatchedForm* global = nullptr;
    WatchedForm* shownAs = nullptr;
    bool destroyed = false, read = false;
    auto* window = new WatchedForm(Application, destroyed);
    script.RunModal(
        [&](TCustomForm&) {
            shownAs = global;
            if (c.fails) throw Exception("line lost");
        },
        mrOk);
    auto run = [&] { return RunModal(global, window, c.after, [&](WatchedForm&) { read = !destroyed; }); };
    if (c.fails) {
        EXPECT_THROW(run(), Exception);
    } else {
        EXPECT_EQ(run(), mrOk);
    }
    EXPECT_EQ(shownAs, window);
    EXPECT_EQ(read, !c.fails) << "the closed window is read before it goes";
    EXPECT_EQ(destroyed, c.destroyed);
    EXPECT_EQ(global, c.destroyed ? nullptr : window);
    if (!destroyed) delete window;
}

INSTANTIATE_TEST_SUITE_P(Rows, ModalRun,
                         testing::Values(RunCase{"Destroyed", TAfterModal::Destroy, false, true},
                                         RunCase{"DestroyedAfterAnError", TAfterModal::Destroy, true, true},
                                         RunCase{"Kept", TAfterModal::Keep, false, false},
                                         RunCase{"KeptAfterAnError", TAfterModal::Keep, true, false}),
                         qxtest::RowName{});

}  // namespace
