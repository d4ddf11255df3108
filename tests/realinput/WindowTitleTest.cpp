// The title a window shows is its form's caption, and nothing when the caption is empty.
#include <functional>
#include <string>

#include "CustomModel.h"
#include "Main.h"
#include "RealInput.h"
#include "RealProgram.h"
#include "RowNames.h"

namespace {

using qxtest::PrintTo;

struct TitledForm {
    const char* name;
    std::function<void(TAppSession&)> open;  // what the user does to open the form
    const char* title;
};

using WindowTitleShown = RealProgramTest<testing::TestWithParam<TitledForm>>;

TEST_P(WindowTitleShown, IsTheCaption) {
    std::string title = "#not shown";
    std::string caption;
    const auto shown = WhenShown([&](TCustomForm& form) {
        title = WindowTitle(form.Widget());
        caption = form.Caption().str();
    });
    GetParam().open(app);
    ASSERT_TRUE(*shown);
    EXPECT_EQ(caption, GetParam().title);
    EXPECT_EQ(title, GetParam().title);
}

// The custom band dialog opens when the last model of the list is chosen (and the data
// cleared).
void ChooseTheCustomModel(TAppSession& app) {
    app.script.Answer(mrYes);
    RealClick(frmMain->CbModelType);
    RealKey("End Return");
}

INSTANTIATE_TEST_SUITE_P(
    Forms, WindowTitleShown,
    testing::Values(TitledForm{"CustomBandWithoutCaption", ChooseTheCustomModel, ""},
                    TitledForm{"PasswordWithCaption", [](TAppSession&) { frmMain->ShowPasswordDialog(); }, "Password"}),
    qxtest::RowName{});

}  // namespace
