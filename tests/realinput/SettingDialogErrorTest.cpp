// A stored setting that is no number, met by the show handler of a setting dialog opened
// from the menu with the user's keys: the message, and the dialog open all the same.
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "AppSession.h"
#include "Main.h"
#include "RealInput.h"
#include "RealProgram.h"
#include "RowNames.h"

namespace {

using qxtest::PrintTo;

struct StoredError {
    const char* name;
    const char* key;    // CurrentSet.ini [default]
    const char* value;
    const char* menuKeys;
    const char* caption;  // the dialog's caption, set before the value is read
};

using StoredValueThatIsNoNumber = RealProgramTest<testing::TestWithParam<StoredError>>;

TEST_P(StoredValueThatIsNoNumber, ShowsTheMessageAndOpensTheDialog) {
    const StoredError& error = GetParam();
    app.SetIni("CurrentSet.ini", "default", error.key, error.value);
    std::string caption;
    bool shown = false;
    app.script.Answer(mrOk);  // the message
    app.script.RunModal(
        [&](TCustomForm& form) {
            shown = true;
            RealActivate(&form);
            caption = form.Caption().str();
        },
        mrCancel);
    RealKey(error.menuKeys);
    Pump();
    EXPECT_TRUE(shown) << "the dialog did not open";
    EXPECT_EQ(caption, error.caption);
    EXPECT_EQ(app.TakeMessages(), std::vector<std::string>{"'" + std::string(error.value) + "' is not a valid integer value"});
    EXPECT_EQ(app.Ini("CurrentSet.ini", "default", error.key).str(), error.value);
}

INSTANTIATE_TEST_SUITE_P(Dialogs, StoredValueThatIsNoNumber,
                         testing::Values(StoredError{"KeyAssignment", "keyassign", "2a", "alt+e k", "Key Assignment"},
                                         StoredError{"OptionalFeatures", "TOTPre-alert", "abc", "alt+e o",
                                                     "Optional Feature"}),
                         qxtest::RowName{});

}  // namespace
