// Fonts and the room of texts: each font name of the form files is drawn by its installed
// stand-in with the metrics the forms were laid out with, and the measure of cut texts sees
// what a control draws: outside its room, under a control above it, condensed to fit.
#include <gtest/gtest.h>

#include <QComboBox>
#include <QFontInfo>
#include <QFontMetrics>

#include <functional>
#include <ostream>

#include "Internal.h"
#include "RowNames.h"
#include "TestSupport.h"
#include "vcl/gui/TextFit.h"

namespace {

struct FontCase {
    const char* name;
    int height;
    const char* family;  // the installed stand-in
    int lineHeight;      // the line height the forms were laid out for (0: not asked)
    int ascent;
    const char* sample;
    int sampleWidth;  // the sample's width in the fonts the forms were laid out for, in whole pixels
};

const FontCase kFonts[] = {
    {"Tahoma", -11, "Tahoma", 13, 11, "", 0},
    {"Tahoma", -13, "Tahoma", 16, 13, "", 0},
    {"MS Sans Serif", -11, "MS Sans Serif", 13, 11, "", 0},
    {"MS Sans Serif", -27, "Tahoma", 0, 0, "", 0},         // 20 points: a size the bitmaps lack
    {"Courier", -11, "Courier", 13, 11, "460.12500", 72},  // 8 pixels a character
    // 宋体: half-width Latin letters of 7 pixels (the editor's label "lblChannelNo" is 84 wide
    // in its form), full-width Chinese of 13.
    {"宋体", -13, "AR PL SungtiL GB", 13, 11, "lblChannelNo", 84},
    {"宋体", -13, "AR PL SungtiL GB", 13, 11, "信道号", 39},
};

void PrintTo(const FontCase& c, std::ostream* os) { *os << c.name << " " << c.height; }

class FontStandIns : public testing::TestWithParam<FontCase> {};

TEST_P(FontStandIns, MetricsOfTheForms) {
    const FontCase& c = GetParam();
    TFont font;
    font.Name = c.name;
    font.Height = c.height;
    const QFont q = vclqt::ToQFont(font);
    EXPECT_EQ(QFontInfo(q).family(), c.family);
    const QFontMetrics metrics(q);
    if (c.lineHeight) {
        EXPECT_EQ(metrics.height(), c.lineHeight);
        EXPECT_EQ(metrics.ascent(), c.ascent);
    }
    if (c.sampleWidth) {
        EXPECT_EQ(metrics.horizontalAdvance(QString::fromUtf8(c.sample)), c.sampleWidth);
    }
}

INSTANTIATE_TEST_SUITE_P(FormFonts, FontStandIns, testing::ValuesIn(kFonts),
                         [](const auto& info) { return "Case" + std::to_string(info.index); });

// ---- the measure of cut texts ----

struct FitCase {
    const char* name;
    std::function<void(TForm*)> build;
    const char* cutControl;  // nullptr: every text fits
    const char* side;
    const char* coveredBy;
};

template <class C>
C* Make(TForm* form, const char* name, int left, int top, int width, int height) {
    auto* c = new C(form);
    c->SetName(name);
    c->Parent = form;
    c->SetBounds(left, top, width, height);
    return c;
}

TLabel* Label(TForm* form, const char* caption, int left, int width, bool autoSize = true) {
    TLabel* label = Make<TLabel>(form, "Label1", left, 10, width, 13);
    label->AutoSize = autoSize;
    label->Caption = caption;
    return label;
}

TComboBox* List(TForm* form, int width, const char* entry) {
    TComboBox* combo = Make<TComboBox>(form, "ComboBox1", 10, 40, width, 21);
    combo->Style = csDropDownList;
    combo->Items->Add("Off");
    combo->Items->Add(entry);
    combo->ItemIndex = 1;
    return combo;
}

TStatusBar* Status(TForm* form, const char* text) {
    TStatusBar* bar = Make<TStatusBar>(form, "StatusBar1", 0, 0, 200, 19);
    bar->Align = alNone;
    bar->SetBounds(0, 80, 200, 19);
    bar->SimplePanel = true;
    bar->SimpleText = text;
    return bar;
}

const FitCase kFits[] = {
    {"LabelSizedToItsText", [](TForm* f) { Label(f, "Dropout Delay Time", 6, 0); }, nullptr, "", ""},
    {"LabelNarrowerThanItsText", [](TForm* f) { Label(f, "Dropout Delay Time", 6, 60, false); }, "Label1", "width", ""},
    {"RowNumberInItsColumn", [](TForm* f) { Label(f, "16", 0, 11, false)->Alignment = taRightJustify; }, nullptr, "",
     ""},
    {"LabelUnderAnEdit",
     [](TForm* f) {
         Label(f, "Dropout Delay Time", 6, 0);
         Make<TEdit>(f, "Edit1", 80, 6, 60, 21);
     },
     "Label1", "width", "Edit1"},
    {"LabelHiddenWholeUnderAPanel",
     [](TForm* f) {
         Label(f, "lblChannelNo", 16, 0);
         Make<TPanel>(f, "Panel1", 2, 2, 200, 100);
     },
     nullptr, "", ""},
    {"WrappedLabelTooLow",
     [](TForm* f) {
         TLabel* label = Label(f, "Copyright 2003, all rights reserved", 6, 60, false);
         label->WordWrap = true;
     },
     "Label1", "height", ""},
    {"CheckBoxNarrowerThanItsCaption",
     [](TForm* f) { Make<TCheckBox>(f, "CheckBox1", 10, 10, 60, 17)->Caption = "Busy Channel Lockout"; }, "CheckBox1",
     "width", ""},
    {"GlyphButtonWideEnough", [](TForm* f) { Make<TBitBtn>(f, "BitBtn1", 10, 10, 75, 25)->Kind = bkClose; }, nullptr,
     "", ""},
    {"GlyphButtonTooNarrowForGlyphAndCaption",
     [](TForm* f) { Make<TBitBtn>(f, "BitBtn1", 10, 10, 40, 25)->Kind = bkClose; }, "BitBtn1", "width", ""},
    {"ListEntryCondensedIntoItsBox", [](TForm* f) { List(f, 102, "Monitor Momentary"); }, nullptr, "", ""},
    {"ListEntryBeyondCondensing", [](TForm* f) { List(f, 60, "Selected + Talkback"); }, "ComboBox1", "width", ""},
    {"StatusTextCondensedIntoItsBar", [](TForm* f) { Status(f, "[F10]Enter Tuning Mode;[Enter]Input;[F2]Tx On/off"); },
     nullptr, "", ""},
    {"StatusTextBeyondCondensing",
     [](TForm* f) { Status(f, "[F10]Enter Tuning Mode;[Enter]Input;[F2]Tx On/off;[ESC,Alt]Main menu"); }, "StatusBar1",
     "width", ""},
};

using qxtest::PrintTo;

class TextFit : public testing::TestWithParam<FitCase> {};

TEST_P(TextFit, ReportsWhatIsCut) {
    const FitCase& c = GetParam();
    TestForm form;
    form->SetName("Form1");
    form->Font->Name = "Tahoma";
    form->ClientWidth = 300;
    form->ClientHeight = 120;
    c.build(form.get());
    form.Show();
    const std::vector<TTextOverflow> cut = TextsThatDoNotFit(form.get());
    if (!c.cutControl) {
        for (const TTextOverflow& o : cut)
            ADD_FAILURE() << o.control.str() << " " << o.part.str() << " " << o.text.str();
        return;
    }
    ASSERT_FALSE(cut.empty());
    EXPECT_EQ(cut[0].control, AnsiString("Form1.") + c.cutControl);
    EXPECT_EQ(cut[0].side, c.side);
    EXPECT_EQ(cut[0].coveredBy, c.coveredBy);
    EXPECT_GT(cut[0].needed, cut[0].room);
}

INSTANTIATE_TEST_SUITE_P(Cases, TextFit, testing::ValuesIn(kFits),
                         qxtest::RowName{});

// A box draws an entry that is wider than its field condensed, just as far as it must.
TEST(TextFit, ListBoxCondensesOnlyWhatDoesNotFit) {
    TestForm form;
    form->Font->Name = "Tahoma";
    TComboBox* combo = List(form.get(), 102, "Monitor Momentary");
    form.Show();
    auto* box = static_cast<QComboBox*>(combo->Widget());
    const int field = vclqt::ComboTextRect(box).width();
    const QFont wide = vclqt::ComboTextFont(box, "Monitor Momentary");
    EXPECT_LT(wide.stretch(), 100);
    EXPECT_GE(wide.stretch(), 70);
    EXPECT_LE(QFontMetricsF(wide).horizontalAdvance("Monitor Momentary"), field);
    EXPECT_EQ(vclqt::ComboTextFont(box, "Off").stretch(), box->font().stretch());
}

}  // namespace
