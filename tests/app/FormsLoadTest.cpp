// Every form of this part loads from its form file with every handler and field bound; the
// menus have the shape and the handlers of the two twins.
#include <cctype>
#include <fstream>
#include <iterator>
#include <set>
#include <sstream>
#include <string>

#include "About.h"
#include "AppFixture.h"
#include "Main.h"
#include "Modul.h"
#include "Start.h"
#include "vcl/gui/Menus.h"

namespace {

// Each test calls CreateForms() itself and none calls RunStartup(), so the values checked are
// those in place before the main window's first showing.
class FormsLoad : public AppFixture {};

TEST_F(FormsLoad, MainWindowWithItsGridAndPanel) {
    CreateForms();
    EXPECT_EQ(frmMain->Width, 721);
    EXPECT_EQ(frmMain->Height, 516);
    EXPECT_EQ(frmMain->Constraints->MinWidth, 640);
    EXPECT_EQ(frmMain->Constraints->MinHeight, 480);
    EXPECT_TRUE(frmMain->KeyPreview);
    EXPECT_TRUE(frmMain->ShowHint);
    EXPECT_EQ(frmMain->Position, poScreenCenter);
    EXPECT_EQ(frmMain->Icon->Width, 32);
    // An event converts to true when a handler is bound to it; the handler is not run by this
    // check.
    EXPECT_TRUE(static_cast<bool>(frmMain->OnShow));
    EXPECT_TRUE(static_cast<bool>(frmMain->OnClose));
    EXPECT_TRUE(static_cast<bool>(frmMain->OnKeyDown));
    EXPECT_TRUE(static_cast<bool>(frmMain->OnKeyPress));
    // The menu named in the form is the data module's, made after the window.
    EXPECT_EQ(frmMain->Menu, DataModule1->eMainMenu);
    EXPECT_EQ(frmMain->ToolBar1->Images, DataModule1->ImageList1);
    EXPECT_EQ(frmMain->ToolBar1->ButtonWidth, 42);
    EXPECT_EQ(frmMain->ToolBar1->ButtonHeight, 36);
    EXPECT_TRUE(frmMain->ToolBar1->ShowCaptions);
    EXPECT_FALSE(frmMain->ProgressBar1->Visible);
    EXPECT_TRUE(frmMain->ProgressBar1->Smooth);
    EXPECT_FALSE(frmMain->Memo1->Visible);
    EXPECT_EQ(frmMain->Memo1->ScrollBars, ssVertical);
    // Asserted, because the loop below indexes four panels.
    ASSERT_EQ(frmMain->StatusBar1->Panels->Count, 4);
    const int widths[] = {150, 45, 50, 50};
    for (int i = 0; i < 4; ++i) EXPECT_EQ(frmMain->StatusBar1->Panels->Items[i]->Width, widths[i]);
    for (TToolButton* button : {frmMain->tbNew, frmMain->tbSave, frmMain->tbOpen, frmMain->tbReadPhone,
                                frmMain->tbWrite, frmMain->tBtnExit, frmMain->tbtnWriteTest}) {
        EXPECT_TRUE(static_cast<bool>(button->OnClick)) << button->Name().str();
    }
    EXPECT_EQ(frmMain->tbNew->ImageIndex, 0);
    EXPECT_EQ(frmMain->tbtnWriteTest->ImageIndex, 6);
    EXPECT_EQ(frmMain->tbtnWriteTest->Hint, "批写测试数据");
    // The grid: widths of the nine columns, every cell bound to its row's handler.
    const int columnWidths[] = {79, 79, 46, 46, 44, 32, 32, 32, 32};
    // RunStartup() is not called in this test, so the control arrays are built by hand before the
    // rows are read through them.
    frmMain->BuildControlArrays();
    for (int row = 0; row < 16; ++row) {
        // Points to the row's nine cells, left to right, in the order of columnWidths.
        TEdit** cells = frmMain->RowCells(row);
        for (int column = 0; column < 9; ++column) {
            EXPECT_EQ(cells[column]->Width, columnWidths[column]) << row << "," << column;
            EXPECT_TRUE(cells[column]->ReadOnly);
            EXPECT_EQ(cells[column]->Color, clSilver);
            EXPECT_EQ(cells[column]->Font->Name, "Courier");
            EXPECT_TRUE(static_cast<bool>(cells[column]->OnDblClick));
        }
        EXPECT_TRUE(static_cast<bool>(cells[6]->OnChange)) << row;
        // The Tag is the row counted from 0, while the label and the button's name count from 1:
        // row 0 has Tag 0, label 1 and Button1.
        EXPECT_EQ(cells[6]->Tag, row);
        // Measured from the first panel, so the grid may move as a whole; row 15 must lie 330
        // pixels below row 0.
        EXPECT_EQ(frmMain->RowPanels[row]->Top - frmMain->RowPanels[0]->Top, 22 * row);
        EXPECT_EQ(frmMain->RowLabels[row]->Caption, AnsiString(row + 1));
        // Looked up by component name, so renaming one of Button1 to Button16 in the form fails
        // here. The result is asserted before it is used.
        TButton* button = frmMain->FindComponent<TButton>("Button" + AnsiString(row + 1));
        ASSERT_NE(button, nullptr);
        EXPECT_EQ(button->Caption, ">>");
        EXPECT_EQ(button->Width, 28);
        EXPECT_TRUE(static_cast<bool>(button->OnClick));
    }
    // The settings panel.
    EXPECT_EQ(frmMain->cbxSqLevel->Items->Count, 10);
    EXPECT_EQ(frmMain->cbxSqLevel->ItemIndex, 0);
    // Checked yet disabled, the same pair of states that the two power lock menu items must show.
    EXPECT_TRUE(frmMain->cbxHLPwr->Checked);
    EXPECT_FALSE(frmMain->cbxHLPwr->Enabled);
    for (TComboBox* combo : {frmMain->CbModelType, frmMain->cbxKeyAssgn, frmMain->cbxTimeout, frmMain->cbxSqLevel,
                             frmMain->cbxWorN, frmMain->cbxHpower, frmMain->cbxManner, frmMain->cbxPriority,
                             frmMain->cbxRevert, frmMain->cbxTXDWell, frmMain->cbxDelayTime}) {
        EXPECT_TRUE(static_cast<bool>(combo->OnChange)) << combo->Name().str();
        EXPECT_EQ(combo->Style, csDropDownList) << combo->Name().str();
    }
    for (TCheckBox* box : {frmMain->cbxHLPwr, frmMain->cbxBatSave, frmMain->cbxBeepTone}) {
        EXPECT_TRUE(static_cast<bool>(box->OnClick)) << box->Name().str();
    }
    for (TGroupBox* group : {frmMain->grpBxChannel, frmMain->gbModelType, frmMain->gbxKeyAssgn, frmMain->gbxOpts,
                             frmMain->gbxScan}) {
        EXPECT_TRUE(static_cast<bool>(group->OnClick)) << group->Name().str();
    }
    EXPECT_TRUE(static_cast<bool>(frmMain->lblWN->OnMouseEnter));
    EXPECT_TRUE(static_cast<bool>(frmMain->lblHpower->OnMouseEnter));
}

// Item names of a menu, in order, each with its caption and whether a handler is bound.
struct ItemShape {
    AnsiString name;
    // "-" is the library's caption for a separator line.
    AnsiString caption;
    bool bound;
};

// Gives one list for each title of the menu bar. The title itself is entry 0, so its first item is
// entry 1. Only one level is read: the items of a submenu would not appear.
std::vector<std::vector<ItemShape>> Shape(TMainMenu* menu) {
    std::vector<std::vector<ItemShape>> shape;
    TMenuItem* root = menu->Items;
    for (int t = 0; t < root->Count; ++t) {
        TMenuItem* title = root->Items[t];
        std::vector<ItemShape> items{{title->Name, title->Caption, static_cast<bool>(title->OnClick)}};
        for (int i = 0; i < title->Count; ++i) {
            TMenuItem* item = title->Items[i];
            items.push_back({item->Name, item->Caption, static_cast<bool>(item->OnClick)});
        }
        shape.push_back(items);
    }
    return shape;
}

TEST_F(FormsLoad, TwoMainMenusOfTheSameShape) {
    CreateForms();
    auto chinese = Shape(DataModule1->cMainMenu);
    auto english = Shape(DataModule1->eMainMenu);
    // The counts are asserted before any indexing, here and for each title in the loop.
    ASSERT_EQ(chinese.size(), 5u);
    ASSERT_EQ(english.size(), 5u);
    const std::vector<size_t> sizes = {7, 6, 4, 7, 4};  // titles included
    for (size_t t = 0; t < 5; ++t) {
        ASSERT_EQ(chinese[t].size(), sizes[t]) << t;
        ASSERT_EQ(english[t].size(), sizes[t]) << t;
        for (size_t i = 0; i < sizes[t]; ++i) {
            // The twins are paired by position, so an item added to or moved in one menu must be
            // changed in the other as well.
            EXPECT_EQ(chinese[t][i].bound, english[t][i].bound) << t << "," << i;
            EXPECT_EQ(chinese[t][i].caption == "-", english[t][i].caption == "-") << t << "," << i;
            // Every item but titles and separators has its handler.
            EXPECT_EQ(english[t][i].bound, i > 0 && english[t][i].caption != "-") << t << "," << i;
        }
    }
    // Entry 0 is the title, so entry 6 is the sixth and last item of the first menu.
    EXPECT_EQ(english[0][6].name, "Exit1");
    EXPECT_EQ(english[0][6].caption, "E&xit");
    EXPECT_EQ(chinese[0][6].caption, "退出(&X)");
    EXPECT_EQ(english[1][5].caption, "&Chinese Face(中文界面)");
    EXPECT_EQ(chinese[1][5].caption, "英文界面(&E)(English Face)");
    EXPECT_EQ(english[3][4].caption, "Test &Mode");
    EXPECT_EQ(chinese[4][3].name, "A2");
    // The power lock mirrors: checked, disabled, hidden.
    for (TMenuItem* item : {DataModule1->N7, DataModule1->eN7}) {
        EXPECT_TRUE(item->Checked);
        EXPECT_FALSE(item->Enabled);
        EXPECT_FALSE(item->Visible);
    }
}

TEST_F(FormsLoad, DataModuleComponents) {
    CreateForms();
    EXPECT_EQ(DataModule1->ImageList1->Count, 7);
    EXPECT_EQ(DataModule1->ImageList1->Width, 16);
    // The timer is loaded stopped although its handler is bound, so it doesn't tick until code
    // enables it.
    EXPECT_FALSE(DataModule1->Timer1->Enabled);
    EXPECT_TRUE(static_cast<bool>(DataModule1->Timer1->OnTimer));
    EXPECT_EQ(DataModule1->OpenDialog1->Filter, "Data File(*.Dat)|*.dat");
    EXPECT_EQ(DataModule1->SaveDialog1->Filter, "Data File(*.Dat)|*.dat");
}

TEST_F(FormsLoad, TextTableFilled) {
    CreateForms();
    // The table is flat: pair p has its English text at 2p and its Chinese text at 2p + 1. Entry
    // 169 is thus the Chinese text of pair 84.
    EXPECT_EQ(DataModule1->TextTable[168 + 1], "确认");
    EXPECT_EQ(DataModule1->TextTable[170 + 1], "退出");
    // Entries 12 and 13 belong to pair 6, whose pointers are null in the source table; here they
    // must be empty strings.
    EXPECT_EQ(DataModule1->TextTable[12], "");
    EXPECT_EQ(DataModule1->TextTable[13], "");
    EXPECT_EQ(DataModule1->TextTable[0], "Are you sure you want to exit ?");
    EXPECT_EQ(DataModule1->TextTable[215], "双击编辑当前信道数据");
    int empty = 0;
    // Each empty text adds 1. A total of two shows that entries 12 and 13 are the only gaps in the
    // whole table.
    for (const AnsiString& text : DataModule1->TextTable) empty += text.IsEmpty();
    EXPECT_EQ(empty, 2);
}

TEST_F(FormsLoad, StartPictureWindow) {
    CreateForms();
    EXPECT_EQ(frmStart->ClientWidth, 450);
    EXPECT_EQ(frmStart->ClientHeight, 303);
    EXPECT_EQ(frmStart->BorderStyle, bsNone);
    EXPECT_EQ(frmStart->FormStyle, fsStayOnTop);
    EXPECT_TRUE(frmStart->KeyPreview);
    for (TImage* image : {frmStart->Image1, frmStart->Image2}) {
        EXPECT_EQ(image->Align, alClient);
        EXPECT_TRUE(image->Stretch);
        // The picture has the size of the window's client area, so filling and stretching show it
        // without distortion.
        EXPECT_EQ(image->Picture->Width, 450);
        EXPECT_EQ(image->Picture->Height, 303);
        EXPECT_TRUE(static_cast<bool>(image->OnClick));
    }
    EXPECT_TRUE(static_cast<bool>(frmStart->OnShow));
    EXPECT_TRUE(static_cast<bool>(frmStart->OnClose));
    EXPECT_TRUE(static_cast<bool>(frmStart->OnKeyPress));
}

TEST_F(FormsLoad, AboutBox) {
    CreateForms();
    // The test makes this window and deletes it at the end, then clears the shared pointer so that
    // it doesn't dangle. The checks between are EXPECTs, so a failing one still lets the delete
    // run.
    frmAbout = new TfrmAbout(Application);
    EXPECT_EQ(frmAbout->ClientWidth, 389);
    EXPECT_EQ(frmAbout->ClientHeight, 231);
    EXPECT_EQ(frmAbout->BorderStyle, bsSingle);
    // Without border icons the window has no close box.
    EXPECT_TRUE(frmAbout->BorderIcons().Empty());
    EXPECT_EQ(frmAbout->Position, poMainFormCenter);
    EXPECT_TRUE(frmAbout->KeyPreview);
    EXPECT_EQ(frmAbout->lblAbout->Width, 325);
    EXPECT_TRUE(frmAbout->lblAbout->WordWrap);
    EXPECT_FALSE(frmAbout->lblAbout->AutoSize);
    EXPECT_EQ(frmAbout->lblAbout->Font->Name, "宋体");
    EXPECT_EQ(frmAbout->Image1->Width, 32);
    EXPECT_EQ(frmAbout->Image1->Height, 33);
    // Default and mrOk work together: Enter presses the button, and its result ends a modal
    // showing.
    EXPECT_TRUE(frmAbout->BitBtn1->Default);
    EXPECT_EQ(frmAbout->BitBtn1->ModalResult, mrOk);
    EXPECT_EQ(frmAbout->BitBtn1->Spacing, 8);
    EXPECT_TRUE(static_cast<bool>(frmAbout->BitBtn1->OnClick));
    EXPECT_TRUE(static_cast<bool>(frmAbout->OnCreate));
    delete frmAbout;
    frmAbout = nullptr;
}

// The menu items' pictures: the picture files the build draws, each stored whole in the
// form file, in its size and colour kind (a 16 or 256 colour palette, or true colour).
struct MenuPicture {
    const char* file;
    int title;
    // Counted from 0 without the title, unlike the lists of Shape(): Exit is item 5 here and entry
    // 6 there.
    int item;
    int width;
    int height;
    int colourType;  // of the PNG: 3 a palette, 6 true colour with transparency
    int bitDepth;    // 4 for 16 colours, 8 for 256 or per true colour channel
};

// Binary mode keeps the bytes unchanged on every platform. A file that can't be opened gives an
// empty string, which the picture test then reports as a failure: by the size check for a picture,
// by the search for the form file.
std::string FileBytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// Two upper-case digits for each byte, the same case as FormHex() gives, since the search compares
// exactly.
std::string Hex(const std::string& bytes) {
    static const char digits[] = "0123456789ABCDEF";
    std::string hex;
    // The unsigned type keeps both indexes within 0 to 15: byte 0x89 gives "89", where a negative
    // char would index before the array.
    for (unsigned char c : bytes) hex += {digits[c >> 4], digits[c & 15]};
    return hex;
}

// The hex digits of the form file, joined: its binary data lie in it whole.
std::string FormHex(const std::string& path) {
    // Dropping line breaks and indents lets data wrapped over many lines be found as one run. Hex
    // characters in property names and numbers are kept too, so only a search for a long run means
    // anything.
    std::string hex;
    for (unsigned char c : FileBytes(path)) {
        if (std::isxdigit(c)) hex += static_cast<char>(std::toupper(c));
    }
    return hex;
}

// Each picture is checked in three places: the header of its PNG file, the form file's data, and
// the bitmap loaded into both menus. A picture that is redrawn must therefore be stored in the
// form file again, and a new size entered in the table.
TEST_F(FormsLoad, MenuPicturesInTheirSizesAndColours) {
    CreateForms();
    const std::string resources = std::string(QX_RESOURCE_TEMPLATES) + "/../";
    const std::string form = FormHex(resources + "forms/Modul.dfm");
    for (const MenuPicture& picture : {MenuPicture{"menu-new.png", 0, 0, 21, 20, 3, 4},
                                       MenuPicture{"menu-open.png", 0, 1, 16, 15, 3, 8},
                                       MenuPicture{"menu-save.png", 0, 2, 20, 20, 3, 4},
                                       MenuPicture{"menu-exit.png", 0, 5, 16, 15, 3, 4},
                                       MenuPicture{"menu-read.png", 3, 0, 100, 100, 6, 8},
                                       MenuPicture{"menu-write.png", 3, 1, 100, 100, 6, 8}}) {
        SCOPED_TRACE(picture.file);
        const std::string png = FileBytes(resources + "pictures/" + picture.file);
        // The header fields read below end at byte 25. A missing file has size 0 and stops the
        // whole test here, before any byte is indexed.
        ASSERT_GT(png.size(), 26u);
        const auto byte = [&](int at) { return static_cast<unsigned char>(png[at]); };
        // A PNG's width is four bytes from offset 16, highest first, and its height four from
        // offset 20. The lower two are enough for these sizes: a width of 100 is read as (0 << 8)
        // | 100.
        EXPECT_EQ((byte(18) << 8) | byte(19), picture.width);
        EXPECT_EQ((byte(22) << 8) | byte(23), picture.height);
        EXPECT_EQ(byte(24), picture.bitDepth);
        EXPECT_EQ(byte(25), picture.colourType);
        // The whole file is searched for, so a single differing byte fails even when size and
        // colours agree.
        EXPECT_NE(form.find(Hex(png)), std::string::npos) << "not the form file's picture";
        for (TMainMenu* menu : {DataModule1->eMainMenu, DataModule1->cMainMenu}) {
            // From the menu's root to the title, then to the item; the sizes below are those of
            // the loaded bitmap, not of the file.
            TBitmap* bitmap = menu->Items->Items[picture.title]->Items[picture.item]->Bitmap;
            EXPECT_EQ(bitmap->Width, picture.width);
            EXPECT_EQ(bitmap->Height, picture.height);
        }
    }
}

}  // namespace
