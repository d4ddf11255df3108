// A frequency typed into the channel editor through the X server and left with the user's
// key, and an error that leaving the edit raises: shown once, the focus kept in the edit.
#include <QClipboard>
#include <QGuiApplication>
#include <QWidget>
#include <ostream>
#include <string>
#include <vector>

#include "Main.h"
#include "RealEditor.h"
#include "RealInput.h"
#include "RowNames.h"

namespace {

using qxtest::PrintTo;

struct LeavingKey {
    const char* name;
    const char* keys;
};

class TypedFrequency : public RealEditorTest, public testing::WithParamInterface<LeavingKey> {};

TEST_P(TypedFrequency, IsFilledUpAndTheTransmitFrequencyFollows) {
    FillRow(1);
    Edit(1, [&](TfrmChannel& editor) {
        RealClickAndClear(editor.Edit1);
        RealType("46011");  // the fourth key becomes the point
        EXPECT_EQ(editor.Edit1->Text().str(), "460.1");
        RealKey(GetParam().keys);
        // Leaving the edit writes the flags, and their handlers put the focus on the list.
        EXPECT_TRUE(editor.cbxChannelNo->Focused());
        EXPECT_TRUE(editor.cbxChannelNo->Widget()->hasFocus());
        EXPECT_EQ(editor.Edit1->Text().str(), "460.10000");
        EXPECT_EQ(editor.Edit2->Text().str(), "460.10000");
        EXPECT_EQ(frmMain->RowCells(1)[0]->Text().str(), "460.10000");
        EXPECT_EQ(frmMain->RowCells(1)[1]->Text().str(), "460.10000");
        EXPECT_TRUE(app.TakeMessages().empty());
    });
}

INSTANTIATE_TEST_SUITE_P(Keys, TypedFrequency,
                         testing::Values(LeavingKey{"Tab", "Tab"}, LeavingKey{"Enter", "Return"}),
                         qxtest::RowName{});

using PastedFrequency = RealEditorTest;

TEST_F(PastedFrequency, ThatIsNoNumberShowsOneMessageAndKeepsTheFocus) {
    FillRow(1);
    Edit(1, [&](TfrmChannel& editor) {
        RealClickAndClear(editor.Edit1);
        QGuiApplication::clipboard()->setText("4a0");
        RealKey("shift+Insert");
        ASSERT_EQ(editor.Edit1->Text().str(), "4a0");
        app.TakeMessages();
        RealKey("Tab");
        EXPECT_EQ(app.TakeMessages(), std::vector<std::string>{"'4a0' is not a valid integer value"});
        EXPECT_TRUE(editor.Edit1->Focused());
        EXPECT_TRUE(editor.Edit1->Widget()->hasFocus());
        // Repaired, the edit is left as any other time.
        RealClickAndClear(editor.Edit1);
        RealType("46011");
        RealKey("Tab");
        EXPECT_TRUE(app.TakeMessages().empty());
        EXPECT_TRUE(editor.cbxChannelNo->Focused());
        EXPECT_TRUE(editor.cbxChannelNo->Widget()->hasFocus());
        EXPECT_EQ(editor.Edit1->Text().str(), "460.10000");
        EXPECT_EQ(editor.Edit2->Text().str(), "460.10000");
    });
}

}  // namespace
