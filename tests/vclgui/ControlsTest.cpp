// Control state and layout: alignment, forms' sizes, tool bars, lists, timers, closing,
// screenshots.
#include <gtest/gtest.h>

#include <QElapsedTimer>
#include <QMenuBar>
#include <QImage>
#include <QTimer>

#include <cstdio>

#include "TestSupport.h"

namespace {

// These tests build forms in code or from form text, set properties, and check the sizes, texts
// and counters that follow. Most use a TestForm and make the controls with the form as owner, so
// no test body deletes them; setting Parent is what puts a control into a layout. Tests that need
// a form owned by Application create it with new or CreateForm and delete it themselves. The
// closing test depends on application-wide state: no main form may exist when it starts, and it
// clears the terminated flag at the end.
TEST(Layout, AlignedControlsShareTheParentsClientArea) {
    TestForm form;
    form->ClientWidth = 300;
    form->ClientHeight = 200;
    auto* top = new TPanel(form.get());
    top->Parent = form.get();
    top->Height = 30;
    top->Align = alTop;
    // The status bar's Align is not set here; it is expected to be alBottom from the start.
    auto* status = new TStatusBar(form.get());
    status->Parent = form.get();
    status->Height = 25;
    auto* client = new TPanel(form.get());
    client->Parent = form.get();
    client->Align = alClient;
    EXPECT_EQ(status->Align(), alBottom);
    EXPECT_EQ(top->BoundsRect().Bottom, 30);
    EXPECT_EQ(top->Width(), 300);
    // The bottom strip begins at 200 - 25 = 175, and the client panel below gets what both strips
    // leave: 200 - 30 - 25 = 145.
    EXPECT_EQ(status->Top(), 175);
    EXPECT_EQ(client->Top(), 30);
    EXPECT_EQ(client->Height(), 145);
    form->ClientWidth = 400;  // follows the parent
    EXPECT_EQ(client->Width(), 400);
    // A hidden control gives up its strip. The client panel moves up to 0 with no explicit call to
    // lay the form out again.
    top->Visible = false;
    EXPECT_EQ(client->Top(), 0);
}

TEST(Layout, FormSizeCountsBorderCaptionAndMenu) {
    TestForm form;
    form->BorderStyle = bsSizeable;
    form->Width = 721;
    form->Height = 516;
    // A sizeable frame takes 8 across and 27 down, so an outer size of 721 x 516 leaves a client
    // area of 713 x 489.
    EXPECT_EQ(form->ClientWidth(), 721 - 8);
    EXPECT_EQ(form->ClientHeight(), 516 - 27);
    auto* menu = new TMainMenu(form.get());
    auto* item = new TMenuItem(form.get());
    item->Caption = "&File";
    menu->Items->Add(item);
    form->Menu = menu;
    // The bar's height is read from the form instead of being written as a number; the test asks
    // just for at least 20 and uses the value in the sums that follow.
    const int menuBar = form->MenuBarHeight();
    EXPECT_GE(menuBar, 20);
    EXPECT_EQ(form->ClientHeight(), 516 - 27 - menuBar) << "a menu takes its height from the client area";
    // The order matters here. ClientHeight is set while the menu is attached, so the outer height
    // becomes 303 plus the bar. Removing the menu afterwards keeps that outer height and gives the
    // bar's share to the client area. Without a frame, width and client width are both 450.
    form->BorderStyle = bsNone;
    form->ClientWidth = 450;
    form->ClientHeight = 303;
    form->Menu = nullptr;
    EXPECT_EQ(form->Width(), 450);
    EXPECT_EQ(form->Height(), 303 + menuBar) << "the height was set while the menu bar was there";
}

TEST(Layout, LabelsSizeThemselvesToTheirCaption) {
    TestForm form;
    auto* label = new TLabel(form.get());
    label->Parent = form.get();
    label->Caption = "W/N";
    // The width is saved before the longer caption goes in, so the test compares two measured
    // widths and needs no font-dependent number.
    const int narrow = label->Width();
    label->Caption = "Wide/Narrow";
    EXPECT_GT(label->Width(), narrow);
    EXPECT_GT(label->Height(), 8);
    // With AutoSize off, the width set by hand outlives a caption change, even where the text
    // needs more than 10.
    label->AutoSize = false;
    label->Width = 10;
    label->Caption = "Frequency";
    EXPECT_EQ(label->Width(), 10);
}

TEST(ToolBar, ButtonsLieLeftToRightWithSeparators) {
    TestForm form;
    auto* bar = new TToolBar(form.get());
    bar->Parent = form.get();
    bar->ButtonWidth = 42;
    bar->ButtonHeight = 36;
    bar->ShowCaptions = true;
    std::vector<TToolButton*> buttons;
    for (TToolButtonStyle style : {tbsButton, tbsSeparator, tbsButton}) {
        auto* b = new TToolButton(form.get());
        b->Parent = bar;
        // Style is set after Parent, so the button is already in the bar when it turns into a
        // separator, and the layout has to follow the change.
        b->Style = style;
        buttons.push_back(b);
    }
    // Positions add up from the left: the first button fills 0 to 42, the separator takes 8, and
    // the third element starts at 42 + 8 = 50. ButtonWidth does not apply to the separator.
    EXPECT_EQ(buttons[0]->Left(), 0);
    EXPECT_EQ(buttons[1]->Left(), 42);
    EXPECT_EQ(buttons[2]->Left(), 50);
    EXPECT_EQ(buttons[2]->Width(), 42);
    EXPECT_EQ(buttons[2]->Height(), 36);
    // Hiding the first button takes its 42 out of the sum, so just the separator's 8 lies before
    // the last button. The click afterwards shows that the moved button still receives input.
    buttons[0]->Visible = false;
    EXPECT_EQ(buttons[2]->Left(), 8);
    EventLog log;
    buttons[2]->OnClick = log.Notify("click");
    UserClick(buttons[2]);
    EXPECT_EQ(log.Joined(), "click");
}

TEST(StatusBar, PanelsKeepTheirTexts) {
    TestForm form;
    auto* bar = new TStatusBar(form.get());
    bar->Parent = form.get();
    for (int width : {150, 45, 50, 50}) bar->Panels->Add()->Width = width;
    bar->Panels->Items[0]->Text = "Ready.";
    bar->Panels->Items[3]->Text = "File Name:data.dat";
    EXPECT_EQ(bar->Panels->Count(), 4);
    EXPECT_EQ(bar->Panels->Items[0]->Text(), "Ready.");
    // Four panels give the indexes 0 to 3; index 4 raises an exception and does not add a panel.
    EXPECT_THROW(bar->Panels->Items[4], Exception);
    bar->SimplePanel = true;
    bar->SimpleText = "Reading...";
    EXPECT_EQ(bar->SimpleText(), "Reading...");
}

TEST(Memo, LinesAreTheTextsLines) {
    TestForm form;
    auto* memo = new TMemo(form.get());
    memo->Parent = form.get();
    int changes = 0;
    // The handler is set before the first change, so the count of 3 covers both Add calls and
    // Clear. The failing Delete comes after that check.
    memo->OnChange = [&](TObject*) { ++changes; };
    EXPECT_EQ(memo->Lines->Count(), 0);
    memo->Lines->Add("02 50");
    memo->Lines->Add("06");
    EXPECT_EQ(memo->Lines->Count(), 2);
    EXPECT_EQ(memo->Lines->Strings[1], "06");
    // Lines are joined by a carriage return and line feed, with no break after the last one.
    EXPECT_EQ(memo->Text(), "02 50\r\n06");
    memo->Lines->Clear();
    EXPECT_EQ(memo->Lines->Count(), 0);
    EXPECT_EQ(changes, 3);
    EXPECT_THROW(memo->Lines->Delete(0), EStringListError);
}

TEST(ValueListEditor, RowsKeysValuesAndCells) {
    TestForm form;
    auto* editor = new TValueListEditor(form.get());
    editor->Parent = form.get();
    // The existing title captions are cleared first, so the two added here become columns 0 and 1.
    editor->TitleCaptions->Clear();
    editor->TitleCaptions->Add("Turning Items");
    editor->TitleCaptions->Add("Current value");
    // InsertRow returns the grid row. Row 0 holds the titles, so the first insert gives 1, the
    // second 2, and RowCount is 3.
    EXPECT_EQ(editor->InsertRow("Frequency Tune", "128", true), 1);
    EXPECT_EQ(editor->InsertRow("Battery", "", true), 2);
    EXPECT_EQ(editor->RowCount(), 3);
    // Cells takes the column first, then the row: Cells[1][2] is the value column of the second
    // key.
    EXPECT_EQ(editor->Cells[0][0], "Turning Items");
    EXPECT_EQ(editor->Keys[2], "Battery");
    EXPECT_EQ(editor->Values["Frequency Tune"], "128");
    editor->Values["Battery"] = "77";
    EXPECT_EQ(editor->Cells[1][2], "77");
    // Strings holds the pairs without the title row, so grid row 2 is Strings[1], in the form
    // key=value.
    EXPECT_EQ(editor->Strings->Strings[1], "Battery=77");
    int edits = 0;
    editor->OnSetEditText = [&](TObject*, int col, int row, const AnsiString& value) {
        ++edits;
        EXPECT_EQ(col, 1);
        EXPECT_EQ(row, 1);
        EXPECT_EQ(value, "130");
    };
    // Plays a user's edit of column 1, row 1. The handler receives the new text, and afterwards
    // the same text can be read back through the key.
    editor->UserEditedCell(1, 1, "130");
    EXPECT_EQ(edits, 1);
    EXPECT_EQ(editor->Values["Frequency Tune"], "130");
}

TEST(Timer, TicksWhileEnabledOnly) {
    TestForm form;
    auto* timer = new TTimer(form.get());
    int ticks = 0;
    timer->OnTimer = [&](TObject*) { ++ticks; };
    timer->Interval = 10;
    timer->Enabled = false;
    // A wait of 60 against an interval of 10 leaves room for several ticks, so a count of zero
    // shows that the timer is really off.
    Settle(60);
    EXPECT_EQ(ticks, 0);
    timer->Enabled = true;
    // Waits in small steps until two ticks have come, for up to two seconds, so a slow machine
    // gets time and a fast one does not wait longer than needed.
    QElapsedTimer clock;
    clock.start();
    while (ticks < 2 && clock.elapsed() < 2000) Settle(5);
    EXPECT_GE(ticks, 2);
    timer->Enabled = false;
    // The count is copied after the timer is switched off; a late tick during the next wait would
    // make the two differ.
    const int stopped = ticks;
    Settle(60);
    EXPECT_EQ(ticks, stopped);
}

TEST(Closing, TheMainFormsCloseEndsTheApplicationUnlessRefused) {
    // The application's main form is the first form it creates.
    ASSERT_EQ(Application->MainForm(), nullptr);
    // CreateForm fills this pointer in, and the form it makes becomes the application's main form.
    TForm* main = nullptr;
    Application->CreateForm(main);
    ASSERT_EQ(Application->MainForm(), main);
    EventLog log;
    // The handler holds this variable by reference, so changing it between the two Close calls
    // changes the close action: caNone refuses the first, caHide lets the second through.
    TCloseAction answer = caNone;
    main->OnClose = [&](TObject*, TCloseAction& action) {
        log.Add("OnClose");
        action = answer;
    };
    main->Close();
    EXPECT_FALSE(Application->Terminated());
    answer = caHide;
    main->Close();
    EXPECT_TRUE(Application->Terminated());
    EXPECT_EQ(log.Joined(), "OnClose, OnClose");
    // Deleting the form must also clear the application's pointer to it, or later code would reach
    // a dead form.
    delete main;
    EXPECT_EQ(Application->MainForm(), nullptr);
    // The terminated flag belongs to the application, not the form, so deleting the form is not
    // relied on to reset it for later tests.
    Application->ClearTerminated();
}

TEST(FormFiles, TabOrderIsTheFilesNotTheOrderOfTheObjects) {
    auto* form = new TForm(Application);
    // The objects stand in the order C, A, L, B while the TabOrder values say A, B, C. The label
    // has no TabOrder and must not disturb the numbers of the edits around it.
    LoadFormText(form,
                 "object frmTabs: TForm\n"
                 "  object C: TEdit\n    TabOrder = 2\n  end\n"
                 "  object A: TEdit\n    TabOrder = 0\n  end\n"
                 "  object L: TLabel\n  end\n"
                 "  object B: TEdit\n    TabOrder = 1\n  end\n"
                 "end\n",
                 "Tabs.dfm");
    for (const char* name : {"A", "B", "C"}) {
        // The expected number comes from the name: 'A' - 'A' is 0, 'B' gives 1 and 'C' gives 2.
        EXPECT_EQ(form->FindComponent<TEdit>(name)->TabOrder(), name[0] - 'A') << name;
    }
    form->Show();
    EXPECT_EQ(form->ActiveControl(), form->FindComponent("A"));
    form->FindComponent<TEdit>("A")->SetFocus();
    UserKey(form->FindComponent<TEdit>("A"), Qt::Key_Tab);
    EXPECT_EQ(form->ActiveControl(), form->FindComponent("B"));
    delete form;
}

// A data module that fills itself from the given text as it is constructed. The base class gets
// the owner first, so the module exists before its components are loaded into it.
class TMenuModule : public TDataModule {
public:
    TMenuModule(TComponent* owner, const std::string& text) : TDataModule(owner) { LoadFormText(this, text, "Menus.dfm"); }
};

TEST(FormFiles, TitlesOfAMenuOfAnotherRootAllShowInTheBar) {
    RegisterDataModuleClass<TMenuModule>("TMenuModule");
    auto* form = new TForm(Application);
    // The form names a menu of a module that does not exist yet. The reference has to be completed
    // when the module is loaded below, which the two titles in the bar confirm.
    LoadFormText(form, "object frmMenu: TForm\n  Width = 721\n  Height = 516\n  Menu = MenuModule.Menu1\nend\n", "M.dfm");
    auto* module = new TMenuModule(Application,
                                   "object MenuModule: TMenuModule\n  object Menu1: TMainMenu\n"
                                   "    object File1: TMenuItem\n      Caption = '&File'\n"
                                   "      object New1: TMenuItem\n        Caption = '&New'\n      end\n    end\n"
                                   "    object Help1: TMenuItem\n      Caption = '&Help'\n    end\n  end\nend\n");
    // The picture itself is not examined. Saving it makes the form render without being shown, so
    // the bar has its geometry when the titles are measured.
    const std::string path = testing::TempDir() + "vclgui_menu.png";
    ASSERT_TRUE(SaveFormToPng(form, path.c_str()));
    std::remove(path.c_str());
    auto* bar = form->Widget()->findChild<QMenuBar*>();
    ASSERT_NE(bar, nullptr);
    ASSERT_EQ(bar->actions().size(), 2);
    for (QAction* title : bar->actions()) {
        // QRect::bottom() is the last row inside the rectangle, so a title as tall as the bar ends
        // at height() - 1.
        const QRect r = bar->actionGeometry(title);
        EXPECT_LE(r.bottom(), bar->height() - 1) << "a title taller than the bar is hidden: " << title->text().toStdString();
    }
    // The form goes before the module because it uses the module's menu.
    delete form;
    delete module;
}

TEST(Showing, OnShowRunsWithTheWindowOnTheScreen) {
    TestForm form;
    bool shownDuringOnShow = false;
    // Visibility is read inside the handler; a check after Show() could not tell whether the
    // window or the event came first.
    form->OnShow = [&](TObject*) { shownDuringOnShow = form->Widget()->isVisible(); };
    form.Show();
    EXPECT_TRUE(shownDuringOnShow) << "a modal window opened in OnShow lies over a visible form";
}

TEST(FormShot, RendersAFormToAPng) {
    TestForm form;
    // Without a frame the outer size equals the client size, so the picture must measure exactly
    // 120 x 80.
    form->BorderStyle = bsNone;
    form->ClientWidth = 120;
    form->ClientHeight = 80;
    form->Color = clRed;
    auto* label = new TLabel(form.get());
    label->Parent = form.get();
    label->Caption = "Ready.";
    const std::string path = testing::TempDir() + "vclgui_shot.png";
    ASSERT_TRUE(SaveFormToPng(form.get(), path.c_str()));
    QImage image(QString::fromStdString(path));
    EXPECT_EQ(image.width(), 120);
    EXPECT_EQ(image.height(), 80);
    // The point lies near the bottom right corner, away from the label's text, so the form's own
    // colour is expected there.
    EXPECT_EQ(image.pixelColor(110, 70), QColor(255, 0, 0));
    EXPECT_FALSE(form->Visible()) << "rendering does not show the form";
    std::remove(path.c_str());
    // A path that cannot be written gives false, not an exception.
    EXPECT_FALSE(SaveFormToPng(form.get(), "/nonexistent-dir/x.png"));
}

}  // namespace
