// Properties the toolkit would otherwise default are set on it: a combo box's completion,
// an edit's echo character, the colours of a disabled control.
#include <gtest/gtest.h>

#include <QComboBox>
#include <QCompleter>
#include <QLineEdit>
#include <QPalette>

#include "Internal.h"
#include "TestSupport.h"

namespace {

TEST(ToolkitMapping, AComboBoxCompletesOnlyWithAutoComplete) {
    TestForm form;
    auto* box = new TComboBox(form.get());
    box->Parent = form.get();
    auto* widget = static_cast<QComboBox*>(box->Widget());
    ASSERT_TRUE(box->AutoComplete);  // the class library's default
    ASSERT_NE(widget->lineEdit(), nullptr);
    EXPECT_NE(widget->lineEdit()->completer(), nullptr);
    box->AutoComplete = false;
    EXPECT_EQ(widget->lineEdit()->completer(), nullptr);
    box->Style = csDropDownList;
    box->Style = csDropDown;  // a new edit part is made: it still does not complete
    EXPECT_EQ(widget->lineEdit()->completer(), nullptr);
}

TEST(ToolkitMapping, AnEditEchoesItsPasswordChar) {
    TestForm form;
    auto* edit = new TEdit(form.get());
    edit->Parent = form.get();
    edit->Text = "abc";
    auto* widget = static_cast<QLineEdit*>(edit->Widget());
    EXPECT_EQ(widget->displayText().toStdString(), "abc");
    for (char echo : {'*', '#'}) {
        edit->PasswordChar = echo;
        EXPECT_EQ(widget->displayText().toStdString(), std::string(3, echo));
    }
    edit->PasswordChar = '\0';
    EXPECT_EQ(widget->displayText().toStdString(), "abc");
}

TEST(ToolkitMapping, ADisabledControlHasTheDisabledColours) {
    TestForm form;
    auto* edit = new TEdit(form.get());
    edit->Parent = form.get();
    edit->Font->Color = clRed;
    edit->Color = clYellow;
    const QPalette palette = edit->Widget()->palette();
    for (QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive}) {
        EXPECT_EQ(palette.color(group, QPalette::Text), vclqt::ToQColor(clRed));
        EXPECT_EQ(palette.color(group, QPalette::Base), vclqt::ToQColor(clYellow));
    }
    EXPECT_EQ(palette.color(QPalette::Disabled, QPalette::Text), vclqt::ToQColor(clGrayText));
    EXPECT_EQ(palette.color(QPalette::Disabled, QPalette::Base), vclqt::ToQColor(clBtnFace));
}

}  // namespace
