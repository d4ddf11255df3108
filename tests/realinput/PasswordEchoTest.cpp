// The access-code edit echoes what is typed as its own password character.
#include <QLineEdit>

#include <string>

#include "Main.h"
#include "RealProgram.h"
#include "RealInput.h"
#include "test/Password.h"

namespace {

using PasswordEcho = RealProgramTest<>;

TEST_F(PasswordEcho, EveryTypedCharacterShowsAsTheEditsPasswordChar) {
    const auto shown = WhenShown([](TCustomForm&) {
        ASSERT_TRUE(HasFocus(frmPwd->edtPassword));
        RealType("Ab1 x");
        // The cast is unchecked, so it holds only while the edit's widget is a QLineEdit.
        auto* edit = static_cast<QLineEdit*>(frmPwd->edtPassword->Widget());
        EXPECT_EQ(frmPwd->edtPassword->Text().str(), "Ab1 x");
        // The blank counts too: "Ab1 x" is five characters, so five password characters must show.
        EXPECT_EQ(edit->displayText().toStdString(), std::string(5, frmPwd->edtPassword->PasswordChar));
        EXPECT_EQ(frmPwd->edtPassword->PasswordChar, '*');
        ShotForReview(frmPwd, "password");
    });
    frmMain->ShowPasswordDialog();
    // Fails when the dialog never showed, as the checks inside the callback would then not have
    // run.
    EXPECT_TRUE(*shown);
}

}  // namespace
