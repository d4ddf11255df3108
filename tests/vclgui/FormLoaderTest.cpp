// Form files: classes, properties and handlers by name, references, and the errors that name
// the file and the line.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "RowNames.h"
#include "TestSupport.h"

namespace {

using qxtest::PrintTo;

// Streams the whole file into one string. A fixture that cannot be opened gives an empty string,
// not an error, so the trouble shows only later, in the test that uses the text.
std::string ReadFixture(const char* name) {
    std::ifstream in(std::string(VCLGUI_FIXTURES) + "/" + name);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

class TfrmSample : public TForm {
public:
    TLabel* Label1 = nullptr;
    TEdit* Edit1 = nullptr;
    TComboBox* ComboBox1 = nullptr;
    TPanel* Panel1 = nullptr;
    TButton* Button1 = nullptr;
    TCheckBox* CheckBox1 = nullptr;
    TUpDown* UpDown1 = nullptr;
    TStatusBar* StatusBar1 = nullptr;
    TMainMenu* MainMenu1 = nullptr;
    TMenuItem* Open1 = nullptr;
    TTimer* Timer1 = nullptr;
    // Handlers append here while the form runs. As a member it is built before the constructor's
    // body, so an event raised during loading would be recorded too.
    EventLog log;

    // Names are published before LoadFormText runs, since the text refers to handlers and fields
    // by these names. A failed load throws out of this constructor: the destructor of TfrmSample
    // then does not run, but its members and the TForm base are still destroyed. The default text
    // is the fixture; the error tests pass a changed copy.
    explicit TfrmSample(TComponent* Owner, const std::string& text = ReadFixture("Sample.dfm")) : TForm(Owner) {
        PUBLISH(FormCreate);
        PUBLISH(FormKeyPress);
        PUBLISH(Edit1Change);
        PUBLISH(Button1Click);
        PUBLISH(CheckBox1Click);
        PUBLISH(UpDown1ChangingEx);
        PUBLISH(Open1Click);
        PUBLISH_FIELD(Label1);
        PUBLISH_FIELD(Edit1);
        PUBLISH_FIELD(ComboBox1);
        PUBLISH_FIELD(Panel1);
        PUBLISH_FIELD(Button1);
        PUBLISH_FIELD(CheckBox1);
        PUBLISH_FIELD(UpDown1);
        PUBLISH_FIELD(StatusBar1);
        PUBLISH_FIELD(MainMenu1);
        PUBLISH_FIELD(Open1);
        PUBLISH_FIELD(Timer1);
        LoadFormText(this, text, "Sample.dfm");
    }
    void FormCreate(TObject*) { log.Add("FormCreate"); }
    void FormKeyPress(TObject*, char& key) { log.Add(std::string("FormKeyPress ") + key); }
    // Logs the text as it stands after the change, and reads it through Edit1, so the field must
    // be bound before the event can run.
    void Edit1Change(TObject*) { log.Add("Edit1Change " + Edit1->Text().str()); }
    void Button1Click(TObject*) { log.Add("Button1Click"); }
    void CheckBox1Click(TObject*) { log.Add("CheckBox1Click"); }
    // The value is the position being proposed, not the current one: from the loaded 3, a step up
    // logs 4.
    void UpDown1ChangingEx(TObject*, bool& allow, short value, TUpDownDirection) {
        log.Add("UpDown1ChangingEx " + std::to_string(value));
        allow = true;
    }
    void Open1Click(TObject*) { log.Add("Open1Click"); }
};

struct Registration {
    Registration() { RegisterFormClass<TfrmSample>("TfrmSample"); }
};
// Built during static initialisation, so the class is registered under its name before main starts
// any test.
const Registration registration;

TEST(FormLoader, LoadsComponentsPropertiesAndFields) {
    TfrmSample form(Application);
    EXPECT_EQ(form.Name(), "frmSample");
    EXPECT_EQ(form.Caption(), "Sample 例子");
    EXPECT_EQ(form.ClientWidth(), 320);
    EXPECT_EQ(form.ClientHeight(), 200);
    EXPECT_EQ(form.BorderStyle(), bsDialog);
    EXPECT_TRUE(form.KeyPreview());
    EXPECT_EQ(form.Menu(), form.MainMenu1) << "a reference to a component later in the file";

    EXPECT_EQ(form.Label1->Caption(), "It's a label");
    EXPECT_EQ(form.Label1->Font->Name(), "宋体");
    EXPECT_TRUE(form.Label1->Font->Style().Contains(fsBold));
    EXPECT_EQ(form.Label1->FocusControl(), form.Edit1);
    EXPECT_EQ(form.Edit1->Text(), "450.00000");
    EXPECT_EQ(form.Edit1->MaxLength(), 9);
    EXPECT_EQ(form.Edit1->Hint(), "Type here|Longer help");
    EXPECT_EQ(form.ComboBox1->Items->Count(), 3);
    // Index 1 is the second entry, so the text checked next must be COM2 without having been typed
    // in.
    EXPECT_EQ(form.ComboBox1->ItemIndex(), 1);
    EXPECT_EQ(form.ComboBox1->Text(), "COM2");
    EXPECT_EQ(form.Button1->Parent(), form.Panel1) << "nested objects lie on the enclosing control";
    EXPECT_EQ(form.Button1->ModalResult(), mrOk);
    EXPECT_TRUE(form.Button1->Default());
    EXPECT_TRUE(form.CheckBox1->Checked());
    EXPECT_EQ(form.UpDown1->Position(), 3);
    ASSERT_EQ(form.StatusBar1->Panels->Count(), 2);
    EXPECT_EQ(form.StatusBar1->Panels->Items[0]->Width(), 150);
    EXPECT_EQ(form.StatusBar1->Panels->Items[1]->Text(), "COM1");
    ASSERT_EQ(form.MainMenu1->Items->Count(), 1);
    TMenuItem* file = form.MainMenu1->Items->Items[0];
    ASSERT_EQ(file->Count(), 3);
    // The menu item reached through the menu's tree and the one bound to the field must be the
    // same object, not two with equal properties.
    EXPECT_EQ(file->Items[0], form.Open1);
    EXPECT_EQ(form.Open1->ShortCut(), ShortCut('O', TShiftState{ssCtrl}));
    EXPECT_TRUE(file->Items[1]->IsLine());
    EXPECT_TRUE(file->Items[2]->Checked());
    EXPECT_EQ(form.Timer1->Interval(), 5000u);
    EXPECT_FALSE(form.Timer1->Enabled());
    // FormCreate is missing from the log as well: it runs from AfterConstruction, which this test
    // does not call.
    EXPECT_EQ(form.log.Joined(), "") << "setting Checked and Text while loading raises nothing";
}

TEST(FormLoader, HandlersAreBoundToTheFormsMethods) {
    TfrmSample form(Application);
    form.AfterConstruction();
    // Each step must really change something for its event to run. The loaded text is 450.00000
    // and the box is loaded checked, so "1" and false both differ from the loaded state.
    form.Edit1->Text = "1";
    form.CheckBox1->Checked = false;
    form.Button1->Click();
    form.UpDown1->UserClicked(btNext);
    form.MainMenu1->IsShortCut(ShortCut('O', TShiftState{ssCtrl}));
    // The handler takes the key by reference, so it needs a variable and not a literal.
    char key = 'q';
    form.OnKeyPress(&form, key);
    EXPECT_EQ(form.log.Joined(),
              "FormCreate, Edit1Change 1, CheckBox1Click, Button1Click, UpDown1ChangingEx 4, Open1Click, FormKeyPress q");
}

// Changes the first occurrence only. If the text to replace is missing, it records a failure that
// does not stop the test and returns the text unchanged; the ASSERT macros cannot be used here
// because they return without a value.
std::string Replace(std::string text, const std::string& from, const std::string& to) {
    const std::size_t at = text.find(from);
    EXPECT_NE(at, std::string::npos) << from;
    if (at != std::string::npos) text.replace(at, from.size(), to);
    return text;
}

// One way to spoil the fixture. The text in from must occur in Sample.dfm, and its first
// occurrence is the one that is changed and whose line the error must name, so choose a string
// that is specific enough.
struct ErrorCase {
    const char* name;
    const char* from;
    const char* to;
    const char* message;  // part of the error, after "Sample.dfm(line): "
};

class FormFileErrors : public testing::TestWithParam<ErrorCase> {};

TEST_P(FormFileErrors, NameTheFileAndTheLine) {
    const ErrorCase c = GetParam();
    const std::string original = ReadFixture("Sample.dfm");
    const std::string text = Replace(original, c.from, c.to);
    // The line of the change in the file.
    const std::size_t at = original.find(c.from);
    const int line = 1 + static_cast<int>(std::count(original.begin(), original.begin() + static_cast<long>(at), '\n'));
    try {
        TfrmSample form(Application, text);
        // Reached only if the constructor did not throw, which means the loader accepted the
        // broken text.
        FAIL() << "no error for " << c.name;
    } catch (const EFormLoadError& e) {
        const std::string message = e.Message.str();
        EXPECT_NE(message.find("Sample.dfm(" + std::to_string(line) + "): "), std::string::npos) << message;
        EXPECT_NE(message.find(c.message), std::string::npos) << message;
    }
}

// HandlerOfAnotherType names FormKeyPress, which is published, so the lookup by name succeeds and
// only the check of the handler's type can refuse it. UnknownEvent expects the wording for
// properties, since a misspelt event name is reported like any other unknown property.
INSTANTIATE_TEST_SUITE_P(
    Table, FormFileErrors,
    testing::Values(ErrorCase{"UnknownClass", "Edit1: TEdit", "Edit1: TEditor", "unknown class TEditor"},
                    ErrorCase{"UnknownProperty", "MaxLength = 9", "MaxLen = 9", "unknown property MaxLen of class TEdit"},
                    ErrorCase{"UnknownHandler", "OnChange = Edit1Change", "OnChange = Edit1Changed",
                              "unknown handler Edit1Changed"},
                    ErrorCase{"HandlerOfAnotherType", "OnChange = Edit1Change", "OnChange = FormKeyPress",
                              "does not fit OnChange"},
                    ErrorCase{"BadValue", "MaxLength = 9", "MaxLength = 'nine'", "an integer was expected"},
                    ErrorCase{"UnknownEnumValue", "Style = csDropDownList", "Style = csDropUp", "unknown value csDropUp"},
                    ErrorCase{"UnknownComponent", "FocusControl = Edit1", "FocusControl = Edit9",
                              "unknown component Edit9"},
                    ErrorCase{"UnknownColour", "Color = clBtnFace", "Color = clBtnFaces", "unknown colour clBtnFaces"},
                    ErrorCase{"BrokenString", "Caption = 'Scan'", "Caption = 'Scan", "the string does not end"},
                    ErrorCase{"UnknownEvent", "OnChange = Edit1Change", "OnChanged = Edit1Change",
                              "unknown property OnChanged"}),
    qxtest::RowName{});

TEST(FormLoader, AMissingPublishedFieldIsAnError) {
    std::string text = ReadFixture("Sample.dfm");
    // Without the timer, the form class's Timer1 field finds nothing.
    const std::size_t from = text.find("  object Timer1");
    // The search starts at the timer, so an earlier object with the same closing lines is not hit.
    const std::size_t to = text.find("    Top = 8\n  end\n", from);
    // The count covers the closing lines too. With from at 1000 and to at 1080, the 18 characters
    // of the ending make it 1080 + 18 - 1000 = 98.
    text.erase(from, to + std::string("    Top = 8\n  end\n").size() - from);
    try {
        TfrmSample form(Application, text);
        FAIL();
    } catch (const EFormLoadError& e) {
        // Pos counts from 1 and gives 0 when the text is not found.
        EXPECT_NE(e.Message.Pos("no component Timer1"), 0) << e.Message.c_str();
    }
}

// Publishes no fields or handlers, so the text given to it must name no handlers. It loads in its
// constructor, which is the moment when references waiting for this root can be resolved.
class TDataModuleX : public TDataModule {
public:
    explicit TDataModuleX(TComponent* owner, const std::string& text) : TDataModule(owner) {
        LoadFormText(this, text, "ModuleX.dfm");
    }
};

TEST(FormLoader, ReferencesToAnotherRootResolveWhenItLoads) {
    const std::string formText =
        "object frmUser: TForm\n  Menu = ModuleX.Menu1\n  object ToolBar1: TToolBar\n    Images = ModuleX.Images1\n"
        "    object ToolButton1: TToolButton\n      ImageIndex = 0\n    end\n  end\nend\n";
    const std::string moduleText =
        "object ModuleX: TDataModuleX\n  object Menu1: TMainMenu\n  end\n  object Images1: TImageList\n  end\nend\n";
    RegisterDataModuleClass<TDataModuleX>("TDataModuleX");
    auto* form = new TForm(Application);
    LoadFormText(form, formText, "User.dfm");
    // The module does not exist yet, so loading succeeds with the reference left null and counted
    // as pending. The two pending ones are the form's Menu and the tool bar's Images.
    EXPECT_EQ(form->Menu(), nullptr);
    EXPECT_EQ(PendingFormReferences(), 2u);
    // Loading the root named ModuleX must fill in both references without any further call on the
    // form.
    auto* module = new TDataModuleX(Application, moduleText);
    auto* toolBar = form->FindComponent<TToolBar>("ToolBar1");
    ASSERT_NE(toolBar, nullptr);
    EXPECT_EQ(form->Menu(), module->FindComponent("Menu1"));
    EXPECT_EQ(toolBar->Images(), module->FindComponent("Images1"));
    EXPECT_EQ(PendingFormReferences(), 0u);
    // Deleted before the form on purpose: the menu and the image list go with the module that owns
    // them, and the form and tool bar that live on must not keep pointers to them.
    delete module;
    EXPECT_EQ(form->Menu(), nullptr) << "the menu's form forgets it when it goes";
    EXPECT_EQ(toolBar->Images(), nullptr);
    delete form;
}

// The root NeverLoaded does not turn up in this test, so only the form's destruction can clear the
// entry. A leftover would also upset the exact counts that the test above expects, as the count is
// not tied to one form.
TEST(FormLoader, ADestroyedFormForgetsItsPendingReferences) {
    auto* form = new TForm(Application);
    LoadFormText(form, "object frmLone: TForm\n  Menu = NeverLoaded.Menu1\nend\n", "Lone.dfm");
    EXPECT_EQ(PendingFormReferences(), 1u);
    delete form;
    EXPECT_EQ(PendingFormReferences(), 0u);
}

TEST(FormLoader, LenientOptionsReadAFormWithoutItsProgram) {
    // A plain TForm publishes none of the handlers and fields of TfrmSample, so binding is
    // switched off. TComm stands for a class that is not registered: its object is left out, and
    // the rest of the form still loads.
    TFormLoadOptions options;
    options.bindHandlers = false;
    options.bindFields = false;
    options.skipUnknownClasses = true;
    auto* form = new TForm(Application);
    const std::string text = Replace(ReadFixture("Sample.dfm"), "Timer1: TTimer", "Comm1: TComm");
    LoadFormText(form, text, "Sample.dfm", options);
    EXPECT_NE(form->FindComponent("Edit1"), nullptr);
    EXPECT_EQ(form->FindComponent("Comm1"), nullptr);
    delete form;
}

// The pen and brush styles are the graphics layer's own: a form file names them without any
// control of the program having been registered.
TEST(FormLoader, KnowsThePenAndBrushStyles) {
    struct Case {
        // Names are looked up within one enumeration type, so the type is part of the key.
        std::type_index type;
        const char* name;
        int value;
    } const cases[] = {
        {typeid(TPenStyle), "psSolid", psSolid},       {typeid(TPenStyle), "psDashDotDot", psDashDotDot},
        {typeid(TPenStyle), "psInsideFrame", psInsideFrame}, {typeid(TBrushStyle), "bsSolid", bsSolid},
        {typeid(TBrushStyle), "bsFDiagonal", bsFDiagonal},   {typeid(TBrushStyle), "bsDiagCross", bsDiagCross},
    };
    for (const Case& c : cases) {
        // No style checked here has the value -1, so a lookup that leaves the variable untouched
        // cannot pass as a match, not even for a style whose value is 0.
        int value = -1;
        EXPECT_TRUE(TEnumRegistry::Instance().Find(c.type, c.name, value)) << c.name;
        EXPECT_EQ(value, c.value) << c.name;
    }
}

TEST(FormParser, ValuesOfEveryKind) {
    const TFormObject top = ParseFormText(
        "object A: TForm\n  I = -12\n  H = $1F\n  F = 1.5\n  S = 'a'#13#10'b' +\n    'c'\n  N = Some.Name\n"
        "  E = []\n  L = (\n    1\n    'x')\n  B = {\n    0A0B\n    0C}\nend\n",
        "x.dfm");
    ASSERT_EQ(top.properties.size(), 8u);
    const auto v = [&](int i) { return *top.properties[static_cast<std::size_t>(i)].value(); };
    // The literals and what they become: $1F is 16 + 15 = 31. #13#10 adds the two control
    // characters between the quoted parts, and the plus sign joins 'c' from the next line, giving
    // a, CR, LF, b, c.
    EXPECT_EQ(v(0).integer, -12);
    EXPECT_EQ(v(1).integer, 31);
    EXPECT_DOUBLE_EQ(v(2).number, 1.5);
    EXPECT_EQ(v(3).text, "a\r\nbc");
    EXPECT_EQ(v(4).text, "Some.Name");
    // Empty brackets are still a set, one without identifiers, and not a missing value.
    EXPECT_EQ(v(5).kind, TFormValue::Set);
    EXPECT_TRUE(v(5).identifiers.empty());
    ASSERT_EQ(v(6).items.size(), 2u);
    EXPECT_EQ(v(6).items[1].text, "x");
    // The bytes run on across the line break: 0A0B and 0C make three bytes.
    EXPECT_EQ(v(7).bytes, (std::vector<std::uint8_t>{0x0A, 0x0B, 0x0C}));
    EXPECT_EQ(top.properties[7].line, 12);
}

TEST(FormParser, AFileWithoutItsLastEndIsAnError) {
    try {
        ParseFormText("object A: TForm\n  Left = 1\n", "cut.dfm");
        FAIL();
    } catch (const EFormLoadError& e) {
        EXPECT_EQ(e.Message, "cut.dfm(3): 'end' was expected for object A");
    }
}

}  // namespace
