// Program start-up: the main window's construction, the start-up configuration in both
// languages, the first-run rule, the marker file, the library failure and the start-up picture.
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <ostream>

#include "AppFixture.h"
#include "Permissions.h"
#include "Main.h"
#include "Modul.h"
#include "RowNames.h"
#include "Start.h"
#include "serial/TComm.h"
#include "vcl/core/SysUtils.h"
#include "vcl/gui/Menus.h"

namespace {

using qxtest::PrintTo;

// The tests share one order: change the settings files, make the forms with CreateForms, queue the
// answer to the start-up picture, then call RunStartup. The settings have to be in place before
// RunStartup, which reads them, and the queued answer has to be there before the picture is shown
// modally inside that call. Tests that leave out RunStartup look at the state the constructors
// alone produce.
class Startup : public AppFixture {
protected:
    AnsiString Panel(int index) { return frmMain->StatusBar1->Panels->Items[index]->Text; }
};

// RunStartup is not called, so these are the values before any settings file has been applied. The
// caption still has the constructor's band text without a model name, and the library is not
// loaded yet; EnglishStartUp shows both after the start-up.
TEST_F(Startup, ConstructorSetsTheFrameFields) {
    CreateForms();
    EXPECT_EQ(frmMain->Caption, "ZEMRO     [UHF:450-470MHZ]");
    EXPECT_EQ(frmMain->ProductName, "ZEMRO");
    EXPECT_EQ(frmMain->ResourceDir, GetCurrentDir() + "\\Resource\\");
    EXPECT_EQ(frmMain->CurrentFileName, GetCurrentDir() + "\\Resource\\data.dat");
    EXPECT_EQ(frmMain->AskBeforeExit, 1);
    EXPECT_EQ(frmMain->Memory.ModelIndex, 5);
    EXPECT_EQ(frmMain->Memory.LookupLength, 8);
    EXPECT_EQ(frmMain->DataRead, 0);
    EXPECT_EQ(frmMain->Memory.ReplyCount, 0);
    EXPECT_EQ(frmMain->LibraryHandle, nullptr);
    // OnCreate installed the application-wide exception display.
    ASSERT_TRUE(static_cast<bool>(Application->OnException));
    // The handler is called directly instead of throwing through the event loop. Its message box
    // opens inside that call, so the answer has to be queued first.
    Exception failure("port lost");
    script.Answer(mrOk);
    Application->OnException(frmMain, &failure);
    ASSERT_EQ(script.Messages().size(), 1u);
    EXPECT_EQ(script.Messages()[0], "port lost");
}

// GridCells holds nine cells a row, at index 9 * row + column. The first eight cells of a row are
// named Edit(8 * row + column + 1), the ninth Edit(129 + row). Row 15 thus starts at index 135
// with Edit121 and ends at index 143 with Edit144. The numbering breaks at each row's end, so an
// index cannot be turned into a name by adding one.
TEST_F(Startup, BuildsTheGridArraysInRowOrder) {
    CreateForms();
    frmMain->BuildControlArrays();
    EXPECT_EQ(frmMain->GridCells[0]->Name, "Edit1");
    EXPECT_EQ(frmMain->GridCells[7]->Name, "Edit8");
    EXPECT_EQ(frmMain->GridCells[8]->Name, "Edit129");
    EXPECT_EQ(frmMain->GridCells[9]->Name, "Edit9");
    EXPECT_EQ(frmMain->GridCells[9 * 15]->Name, "Edit121");
    EXPECT_EQ(frmMain->GridCells[9 * 15 + 8]->Name, "Edit144");
    EXPECT_EQ(frmMain->RowLabels[0]->Name, "lblChn1");
    EXPECT_EQ(frmMain->RowLabels[15]->Name, "lblChn16");
    EXPECT_EQ(frmMain->RowPanels[0]->Name, "Panel100");
    EXPECT_EQ(frmMain->RowPanels[15]->Name, "Panel115");
    for (TEdit* cell : frmMain->GridCells) ASSERT_NE(cell, nullptr);
}

TEST_F(Startup, EnglishStartUp) {
    CreateForms();
    CloseStartPicture();
    RunStartup();
    EXPECT_EQ(frmMain->Language, 0);
    EXPECT_EQ(frmMain->Menu, DataModule1->eMainMenu);
    EXPECT_NE(frmMain->LibraryHandle, nullptr);
    EXPECT_NE(frmMain->Library.S2Double, nullptr);
    EXPECT_EQ(frmMain->tbNew->Caption, "New");
    EXPECT_EQ(frmMain->tbReadPhone->Caption, "Read");
    EXPECT_EQ(frmMain->tBtnExit->Caption, "Exit");
    EXPECT_EQ(frmMain->tbReadPhone->Hint, "Read data from Radio");
    EXPECT_EQ(frmMain->gbModelType->Caption, "Model Information");
    EXPECT_EQ(frmMain->gbxScan->Caption, "Scan Option");
    EXPECT_EQ(frmMain->cbxHLPwr->Caption, "Dis.H/L Pwr");
    EXPECT_EQ(frmMain->LblKeyAssg->Caption, "Moni key");
    EXPECT_EQ(frmMain->Label9->Caption, "BsyLk");
    EXPECT_EQ(frmMain->Label9->Hint, "Busy Channel Lockout");
    EXPECT_EQ(frmMain->grpBxChannel->Caption, "Channel Edit");
    // Index 40 is row 4, column 4 (9 * 4 + 4), both counted from 0: an inner cell, which shows
    // that the hint is not given to the first row or column alone.
    EXPECT_EQ(frmMain->GridCells[40]->Hint, "Double click to edit current channel data");
    EXPECT_EQ(frmMain->FindComponent<TButton>("Button16")->Hint, "Click to edit current channel data");
    EXPECT_EQ(frmMain->CbModelType->Items->Count, 7);
    EXPECT_EQ(frmMain->cbxManner->Items->Strings[0], "Off");
    EXPECT_EQ(frmMain->cbxKeyAssgn->Items->Strings[1], "Monitor Toggle");
    EXPECT_EQ(frmMain->cbxHpower->ItemIndex, 2);
    EXPECT_EQ(Panel(0), "Ready.");
    EXPECT_EQ(Panel(1), "COM1");
    EXPECT_EQ(Panel(3), "File Name:" + frmMain->CurrentFileName);
    // The shipped default.ini selects RQ-8391S(2).
    EXPECT_EQ(frmMain->Caption, "ZEMRO     [UHF:450-470MHz RQ-8391S(2)]");
    EXPECT_EQ(frmMain->CbModelType->ItemIndex, 5);
    EXPECT_EQ(frmMain->lblMachineName->Caption, "RQ-8391S(2)");
    EXPECT_EQ(frmMain->BandMin, 450);
    EXPECT_EQ(frmMain->BandMax, 470);
    EXPECT_EQ(frmMain->WaitInterval, 35);
    EXPECT_EQ(frmMain->ReadTryTimes, 3);
    EXPECT_EQ(frmMain->AccessLevel, 0);
    EXPECT_FALSE(frmMain->tbtnWriteTest->Visible);
    // Only the start-up picture was shown.
    ASSERT_EQ(script.Shown().size(), 1u);
    EXPECT_EQ(script.Shown()[0].Kind(), TDialogKind::ModalForm);
}

TEST_F(Startup, ChineseStartUp) {
    SetIni("config.ini", "default", "LANGUAGE", "1");
    CreateForms();
    CloseStartPicture();
    RunStartup();
    EXPECT_EQ(frmMain->Language, 1);
    EXPECT_EQ(frmMain->Menu, DataModule1->cMainMenu);
    EXPECT_EQ(frmMain->tbNew->Caption, "新建");
    EXPECT_EQ(frmMain->tbWrite->Caption, "写数");
    EXPECT_EQ(frmMain->gbModelType->Caption, "型式信息");
    EXPECT_EQ(frmMain->gbxScan->Caption, "扫描选项");
    EXPECT_EQ(frmMain->lblEdit->Caption, "编辑(&C)");
    EXPECT_EQ(frmMain->cbxManner->Items->Strings[0], "关闭");
    EXPECT_EQ(frmMain->GridCells[0]->Hint, "双击编辑当前信道数据");
    EXPECT_EQ(Panel(0), "完成.");
    EXPECT_EQ(Panel(3), "文件名：" + frmMain->CurrentFileName);
}

// The first start follows the system language and records the choice.
struct FirstRunCase {
    const char* name;
    const char* firstRun;  // nullptr: the key is missing
    const char* locale;
    int language;
};
void PrintTo(const FirstRunCase& c, std::ostream* os) { *os << "FirstRun " << (c.firstRun ? c.firstRun : "missing") << ", " << c.locale; }

class FirstRun : public Startup, public testing::WithParamInterface<FirstRunCase> {};

// LANGUAGE is stored as 0 before every row, so a Chinese result can only come from the locale.
// Afterwards the file must hold the language chosen and FirstRun 0, which makes the next start use
// the stored value instead of asking the system again.
TEST_P(FirstRun, FollowsTheSystemLanguage) {
    const FirstRunCase& c = GetParam();
    if (c.firstRun) {
        SetIni("config.ini", "default", "FirstRun", c.firstRun);
    } else {
        SetIni("config.ini", "default", "FirstRun", "");
        // A missing key is a different input from an empty value, so the key itself is removed.
        // The KeyMissing row expects Chinese from a Chinese locale: no key means that this is the
        // first run.
        TIniFile(AnsiString(ResourcePath("config.ini").string())).DeleteKey("default", "FirstRun");
    }
    SetIni("config.ini", "default", "LANGUAGE", "0");
    // LC_ALL takes precedence over LANG and the other locale variables, so the row's locale holds
    // whatever the machine running the tests has set. It must be in place before RunStartup looks
    // at the system language.
    setenv("LC_ALL", c.locale, 1);
    CreateForms();
    CloseStartPicture();
    RunStartup();
    // The environment belongs to the whole process; left set, the locale would reach the tests
    // that run after this one.
    unsetenv("LC_ALL");
    EXPECT_EQ(frmMain->Language, c.language);
    EXPECT_EQ(Ini("config.ini", "default", "FirstRun"), "0");
    EXPECT_EQ(Ini("config.ini", "default", "LANGUAGE"), AnsiString(c.language));
    EXPECT_EQ(frmMain->Menu, c.language ? DataModule1->cMainMenu : DataModule1->eMainMenu);
}

INSTANTIATE_TEST_SUITE_P(Cases, FirstRun,
                         testing::Values(FirstRunCase{"SimplifiedChinese", "1", "zh_CN.UTF-8", 1},
                                         FirstRunCase{"TraditionalChinese", "1", "zh_TW.UTF-8", 1},
                                         FirstRunCase{"KeyMissing", nullptr, "zh_CN.UTF-8", 1},
                                         FirstRunCase{"English", "1", "en_US.UTF-8", 0},
                                         FirstRunCase{"German", "1", "de_DE.UTF-8", 0},
                                         // A FirstRun that is no number counts as 1.
                                         FirstRunCase{"NoNumber", "yes", "zh_CN.UTF-8", 1}),
                         qxtest::RowName{});

// The locale contradicts the stored language on purpose: with FirstRun 0, English from the system
// must not replace the stored Chinese. If both agreed, the test could not tell which of them was
// used.
TEST_F(Startup, AfterTheFirstRunTheStoredLanguageHolds) {
    SetIni("config.ini", "default", "FirstRun", "0");
    SetIni("config.ini", "default", "LANGUAGE", "1");
    setenv("LC_ALL", "en_US.UTF-8", 1);
    CreateForms();
    CloseStartPicture();
    RunStartup();
    unsetenv("LC_ALL");
    EXPECT_EQ(frmMain->Language, 1);
    EXPECT_EQ(Ini("config.ini", "default", "LANGUAGE"), "1");
    EXPECT_EQ(Ini("config.ini", "default", "FirstRun"), "0");
}

// A stored language other than 0 and 1 shows Chinese, as the windows do for any language
// that is not 0; the file keeps its value.
TEST_F(Startup, AnotherStoredLanguageCountsAsChinese) {
    SetIni("config.ini", "default", "LANGUAGE", "7");
    CreateForms();
    CloseStartPicture();
    RunStartup();
    EXPECT_EQ(frmMain->Language, 1);
    EXPECT_EQ(frmMain->tbNew->Caption, "新建");
    EXPECT_EQ(Ini("config.ini", "default", "LANGUAGE"), "7");
}

// Each key falls back by itself: text in LANGUAGE gives 0, text in nWaitMscnd gives 35, and an
// empty nReadTryTimes gives 3. The start-up goes on without a message box; only the picture has an
// answer queued.
TEST_F(Startup, NumbersThatAreNoNumbersTakeTheirDefaults) {
    SetIni("config.ini", "default", "LANGUAGE", "abc");
    SetIni("config.ini", "default", "nWaitMscnd", "fast");
    SetIni("config.ini", "default", "nReadTryTimes", "");
    CreateForms();
    CloseStartPicture();
    RunStartup();
    EXPECT_EQ(frmMain->Language, 0);
    EXPECT_EQ(frmMain->WaitInterval, 35);
    EXPECT_EQ(frmMain->ReadTryTimes, 3);
}

// A pause of 5 is below the 30 that ParseSendPause accepts as its lowest, yet the start-up takes
// it. The stored value is held to wider bounds of its own, which StoredLinkValues tests at their
// edges.
TEST_F(Startup, StoredSendPauseIsTakenWithoutRangeCheck) {
    SetIni("config.ini", "default", "nWaitMscnd", "5");
    SetIni("config.ini", "default", "nReadTryTimes", "7");
    CreateForms();
    CloseStartPicture();
    RunStartup();
    EXPECT_EQ(frmMain->WaitInterval, 5);
    EXPECT_EQ(frmMain->ReadTryTimes, 7);
}

// The send pause and the number of sends as stored: inside what a user could mean they are
// taken, beyond it (a pause of seconds, sends without end) the default is.
struct LinkValueRow {
    const char* name;
    const char* stored;
    int waitInterval;  // nWaitMscnd stored as the text
    int readTryTimes;  // nReadTryTimes stored as the text
};

class StoredLinkValues : public Startup, public testing::WithParamInterface<LinkValueRow> {};

// The same text goes into both keys, so one row tests two limits at once. With 101 the pause is
// still accepted as 101, while the number of sends is already too high and becomes 3.
TEST_P(StoredLinkValues, AreBoundedWhereTheyAreRead) {
    SetIni("config.ini", "default", "nWaitMscnd", GetParam().stored);
    SetIni("config.ini", "default", "nReadTryTimes", GetParam().stored);
    CreateForms();
    CloseStartPicture();
    RunStartup();
    EXPECT_EQ(frmMain->WaitInterval, GetParam().waitInterval);
    EXPECT_EQ(frmMain->ReadTryTimes, GetParam().readTryTimes);
}

// The accepted ranges are 0 to 1000 for the pause and 0 to 100 for the sends, ends included. A
// value outside is replaced by the default and not moved to the nearest limit: 1001 gives a pause
// of 35, not 1000. The first and last rows are the ends of a 32-bit int.
INSTANTIATE_TEST_SUITE_P(Extremes, StoredLinkValues,
                         testing::Values(LinkValueRow{"Largest", "2147483647", 35, 3},
                                         LinkValueRow{"JustAboveBoth", "1001", 35, 3},
                                         LinkValueRow{"HighestPause", "1000", 1000, 3},
                                         LinkValueRow{"JustAboveSends", "101", 101, 3},
                                         LinkValueRow{"MostSends", "100", 100, 100},
                                         LinkValueRow{"Zero", "0", 0, 0},
                                         LinkValueRow{"Negative", "-1", 35, 3},
                                         LinkValueRow{"Smallest", "-2147483648", 35, 3}),
                         qxtest::RowName{});

// The file is empty, so its presence alone raises the access level from 0 to 2 and shows the tool
// button that EnglishStartUp finds hidden. It has to exist before RunStartup, where the level is
// set.
TEST_F(Startup, MarkerFileGivesAccessLevelTwo) {
    WriteFile("IsDebug.txt", "");
    CreateForms();
    CloseStartPicture();
    RunStartup();
    EXPECT_EQ(frmMain->AccessLevel, 2);
    EXPECT_TRUE(frmMain->tbtnWriteTest->Visible);
    EXPECT_EQ(frmMain->tbtnWriteTest->Caption, "Test");
    EXPECT_EQ(frmMain->tbtnWriteTest->Hint, "批写测试数据");
}

// Start-up stops after the error box: no picture, no hints, no exit question later.
struct LibraryCase {
    const char* name;
    const char* libPath;  // nullptr: the key is missing
};

class LibraryFailure : public Startup, public testing::WithParamInterface<LibraryCase> {};

// Only the error box gets an answer. No answer for the start-up picture is queued, because the
// start-up must return before it reaches the picture. The checks after it confirm that the steps
// behind the library load did not run: the hints and the status text are still empty.
TEST_P(LibraryFailure, ErrorBoxAndTheProgramEnds) {
    const LibraryCase& c = GetParam();
    if (c.libPath) {
        SetIni("config.ini", "default", "libPath", c.libPath);
    } else {
        TIniFile(AnsiString(ResourcePath("config.ini").string())).DeleteKey("default", "libPath");
    }
    CreateForms();
    script.Answer(mrOk);
    RunStartup();
    ASSERT_EQ(script.Shown().size(), 1u);
    EXPECT_EQ(script.Shown()[0].Kind(), TDialogKind::MessageBox);
    EXPECT_EQ(script.Shown()[0].Type(), mtError);
    EXPECT_EQ(script.Shown()[0].Text(), "Failed to load library!");
    EXPECT_TRUE(Application->Terminated);
    // The handle must be null in every row, also in the one whose library loads but lacks the
    // exports. A library that is only partly usable is therefore not kept, and its function
    // pointers are cleared with it.
    EXPECT_EQ(frmMain->LibraryHandle, nullptr);
    EXPECT_EQ(frmMain->Library.R_WIniFile, nullptr);
    EXPECT_EQ(frmMain->AskBeforeExit, 0);
    EXPECT_EQ(frmMain->GridCells[0]->Hint, "");
    EXPECT_EQ(frmMain->tbNew->Caption, "New");  // from the form: the captions were not set
    EXPECT_EQ(frmMain->StatusBar1->Panels->Items[0]->Text, "");
    // Closing now asks nothing.
    TCloseAction action = caHide;
    // The form refuses to close by setting the action to caNone, so any other value means that it
    // lets itself be closed. The count of shown windows staying at 1 proves that AskBeforeExit 0
    // suppressed the question.
    frmMain->FormClose(frmMain, action);
    EXPECT_NE(action, caNone);
    EXPECT_EQ(script.Shown().size(), 1u);
}

// The rows fail at different stages: no path at all, a path with no file behind it, a file that is
// no library, and a library that loads but in which the exports are not found. All of them must
// end in the same error box.
INSTANTIATE_TEST_SUITE_P(Cases, LibraryFailure,
                         testing::Values(LibraryCase{"Missing", nullptr}, LibraryCase{"Empty", ""},
                                         LibraryCase{"NoSuchFile", "/nonexistent/libOstrel.so"},
                                         LibraryCase{"NotALibrary", "Resource\\config.ini"},
                                         // Loads, but has none of the six exports.
                                         LibraryCase{"WithoutTheExports", "libm.so.6"}),
                         qxtest::RowName{});

// A settings file that cannot be written ends the start-up after one error box that names
// it: no half-built window, nothing written, no exit question later.
enum class Unwritable { Folder, ConfigFile, CurrentSetFile, CurrentSetIsAFolder };

struct UnwritableCase {
    const char* name;
    Unwritable what;
    const char* firstRun;
    const char* named;  // the file the box names
};

class UnwritableSettings : public Startup, public testing::WithParamInterface<UnwritableCase> {
protected:
    // Runs after CreateForms and just before the window is shown, so that the first write to fail
    // is one made by the start-up itself.
    void MakeUnwritable(Unwritable what) {
        namespace fs = std::filesystem;
        switch (what) {
            case Unwritable::Folder:
                // Only the folder loses its write permission; the files in it keep theirs. What
                // fails is a step that needs the folder, such as creating, renaming or removing an
                // entry in it.
                fs::permissions(Dir() / "Resource", fs::perms::owner_write | fs::perms::group_write |
                                                        fs::perms::others_write,
                                fs::perm_options::remove);
                break;
            // Without a further option the permissions are replaced, not reduced: the owner may
            // read the file and nobody may write it. Reading must still work, since the start-up
            // takes its settings from this file and the test compares its bytes afterwards.
            case Unwritable::ConfigFile: fs::permissions(ResourcePath("config.ini"), fs::perms::owner_read); break;
            case Unwritable::CurrentSetFile:
                fs::permissions(ResourcePath("CurrentSet.ini"), fs::perms::owner_read);
                break;
            case Unwritable::CurrentSetIsAFolder:
                // The file has to go first, because a directory cannot be created under a name
                // that a file holds. A directory cannot be opened for writing as a file, whatever
                // its permissions are.
                fs::remove(ResourcePath("CurrentSet.ini"));
                fs::create_directory(ResourcePath("CurrentSet.ini"));
                break;
        }
    }
};

TEST_P(UnwritableSettings, EndTheStartUpAfterOneBoxThatNamesTheFile) {
    const UnwritableCase& c = GetParam();
    SetIni("config.ini", "default", "FirstRun", c.firstRun);
    // Taken after FirstRun is stored and before the start-up, so the comparison at the end finds
    // any byte that the failed start-up wrote to config.ini.
    const std::string config = FileBytes("config.ini");
    CreateForms();
    script.Answer(mrOk);
    {
        // Root passes over permission bits, and then the start-up would succeed and the test fail.
        // The block keeps the capabilities lowered just for the start-up; they come back at its
        // end. Changing the permissions inside it still works, as the owner of a file may do that
        // without any capability.
        WithoutPermissionOverride asUser;
        MakeUnwritable(c.what);
        // The window is really shown here, where other tests call RunStartup. Only so does the
        // later check of Visible mean something: the failed start-up has to hide a window that was
        // being shown.
        frmMain->Show();  // its first showing runs the start-up
    }
    ASSERT_EQ(script.Shown().size(), 1u);
    EXPECT_EQ(script.Shown()[0].Kind(), TDialogKind::MessageBox);
    EXPECT_EQ(script.Shown()[0].Type(), mtError);
    const AnsiString text = script.Shown()[0].Text();
    // Pos counts from 1 and returns 0 when nothing is found. A result of 1 therefore means that
    // the message begins with this text, while the next check accepts its text anywhere.
    EXPECT_EQ(text.Pos("Unable to write to " + frmMain->ResourceDir + c.named), 1) << text.str();
    EXPECT_NE(text.Pos("cannot start without writing them"), 0) << text.str();
    EXPECT_TRUE(Application->Terminated);
    EXPECT_FALSE(frmMain->Visible);  // no window that looks usable stays behind the box
    EXPECT_EQ(frmMain->AskBeforeExit, 0);
    EXPECT_EQ(frmMain->GridCells[0]->Hint, "");  // the start-up picture and what follows it never came
    EXPECT_EQ(FileBytes("config.ini"), config);
    TCloseAction action = caHide;
    frmMain->FormClose(frmMain, action);
    EXPECT_NE(action, caNone);
    EXPECT_EQ(script.Shown().size(), 1u);
}

// FirstRun decides which file is named. On a first run the language choice is written to
// config.ini before anything else, so the read-only folder is reported with that file. On a later
// run config.ini is left alone and the same folder is reported with CurrentSet.ini.
INSTANTIATE_TEST_SUITE_P(
    Cases, UnwritableSettings,
    testing::Values(UnwritableCase{"FirstRunReadOnlyFolder", Unwritable::Folder, "1", "config.ini"},
                    UnwritableCase{"LaterRunReadOnlyFolder", Unwritable::Folder, "0", "CurrentSet.ini"},
                    UnwritableCase{"FirstRunReadOnlyConfig", Unwritable::ConfigFile, "1", "config.ini"},
                    UnwritableCase{"ReadOnlyCurrentSet", Unwritable::CurrentSetFile, "0", "CurrentSet.ini"},
                    UnwritableCase{"CurrentSetIsAFolder", Unwritable::CurrentSetIsAFolder, "0", "CurrentSet.ini"}),
    qxtest::RowName{});

// A read-only config.ini after the first start is never written by the start-up: it completes.
TEST_F(Startup, ReadOnlyConfigAfterTheFirstStartCompletes) {
    // FirstRun 0 is what lets this start-up succeed. With 1 it would have to record the language
    // in config.ini and would end as the FirstRunReadOnlyConfig row does.
    SetIni("config.ini", "default", "FirstRun", "0");
    std::filesystem::permissions(ResourcePath("config.ini"), std::filesystem::perms::owner_read);
    StartUp();
    EXPECT_FALSE(Application->Terminated);
    EXPECT_EQ(frmMain->LblKeyAssg->Caption, "Moni key");
    EXPECT_EQ(frmMain->GridCells[0]->Hint, "Double click to edit current channel data");
    EXPECT_TRUE(script.Messages().empty());
}

// Files saved by an editor that puts a UTF-8 byte order mark first read as without it.
TEST_F(Startup, SettingsFilesWithAByteOrderMarkReadAsWithout) {
    SetIni("config.ini", "default", "LANGUAGE", "1");
    SetIni("config.ini", "default", "nWaitMscnd", "41");
    for (const char* name : {"config.ini", "CurrentSet.ini", "default.ini"}) {
        std::string text = FileBytes(name);
        while (text.rfind(";", 0) == 0) text.erase(0, text.find('\n') + 1);  // the first line is a header
        // rfind with position 0 tests whether the text starts with the section line. The mark must
        // stand directly before it: a reader that took the mark as part of the line would miss the
        // section [default], and all its values would fall back to their defaults.
        ASSERT_EQ(text.rfind("[default]", 0), 0u) << name;
        // The stream is a temporary, so the file is flushed and closed at the end of this
        // statement, before StartUp reads it. Binary mode writes the bytes unchanged.
        std::ofstream(ResourcePath(name), std::ios::binary | std::ios::trunc) << "\xEF\xBB\xBF" << text;
    }
    StartUp();
    EXPECT_EQ(frmMain->LibraryHandle != nullptr, true);
    EXPECT_EQ(frmMain->Language, 1);
    EXPECT_EQ(frmMain->WaitInterval, 41);
    EXPECT_EQ(frmMain->tbNew->Caption, "新建");
    EXPECT_EQ(frmMain->CbModelType->Items->Count, 7);
    EXPECT_EQ(frmMain->CbModelType->ItemIndex, 5);
    EXPECT_EQ(frmMain->lblMachineName->Caption, "RQ-8391S(2)");
    EXPECT_EQ(frmMain->cbxManner->Items->Strings[0], "关闭");
    EXPECT_EQ(Ini("CurrentSet.ini", "default", "modelinfo"), "5");
    // The start-up writes to CurrentSet.ini, so this also covers the way back: a rewrite must keep
    // the mark in front of the section line.
    EXPECT_EQ(FileBytes("CurrentSet.ini").rfind("\xEF\xBB\xBF[default]", 0), 0u);  // kept as it was
    EXPECT_TRUE(script.Messages().empty());
}

class StartPicture : public Startup, public testing::WithParamInterface<int> {};

TEST_P(StartPicture, InTheLanguageWithTheTimerRunning) {
    const int language = GetParam();
    SetIni("config.ini", "default", "LANGUAGE", AnsiString(language));
    CreateForms();
    bool seen = false;
    // The function given here is run later, while RunStartup shows the picture. It captures the
    // locals by reference, which works because they outlive that call.
    script.RunModal(
        [&](TCustomForm& form) {
            seen = true;
            EXPECT_EQ(&form, frmStart);
            EXPECT_EQ(frmStart->Image1->Visible, language == 0);
            EXPECT_EQ(frmStart->Image2->Visible, language != 0);
            EXPECT_TRUE(DataModule1->Timer1->Enabled);
            EXPECT_EQ(DataModule1->Timer1->Interval, 5000u);
            // The main window's texts are set before the picture shows.
            EXPECT_EQ(frmMain->StatusBar1->Panels->Items[0]->Text, language ? "完成." : "Ready.");
            // Calling the timer's handler directly closes the picture at once and spares the test
            // the five seconds of the interval.
            DataModule1->Timer1Timer(DataModule1->Timer1);
        },
        mrNone);
    RunStartup();
    // Without this check a picture that was not shown would go unnoticed, as the expectations
    // inside the function would simply not run.
    EXPECT_TRUE(seen);
    EXPECT_FALSE(DataModule1->Timer1->Enabled);  // closing stopped it
    EXPECT_FALSE(frmStart->Visible);
}

INSTANTIATE_TEST_SUITE_P(Languages, StartPicture, testing::Values(0, 1), qxtest::LanguageName{});

// The picture is shown directly, without RunStartup, once for each way of closing it. Both ways
// must also stop the timer, or it would fire after the picture has gone. The click passes Image2
// as its sender, so the one handler has to work for the Chinese picture too.
TEST_F(Startup, StartPictureClosesOnAKeyOrAClick) {
    CreateForms();
    for (int way = 0; way < 2; ++way) {
        script.RunModal(
            [way](TCustomForm&) {
                if (way == 0) {
                    char key = ' ';
                    frmStart->FormKeyPress(frmStart, key);
                } else {
                    frmStart->Image1Click(frmStart->Image2);
                }
            },
            mrNone);
        frmStart->ShowModal();
        EXPECT_FALSE(DataModule1->Timer1->Enabled) << way;
        EXPECT_FALSE(frmStart->Visible) << way;
    }
}

// The result is the left edge plus 12 plus half the spare width, rounded up: 79 - 36 leaves 43,
// half of it is 21.5, which becomes 22. When the text is as wide as its span or wider, nothing is
// added and the result stays at 112 instead of moving left.
TEST_F(Startup, CenterOverRounds) {
    CreateForms();
    EXPECT_EQ(frmMain->CenterOver(100, 79, 36), 134);  // 100 + 12 + 22
    EXPECT_EQ(frmMain->CenterOver(100, 80, 36), 134);  // even spare: 22
    EXPECT_EQ(frmMain->CenterOver(100, 30, 36), 112);  // wider than its span
    EXPECT_EQ(frmMain->CenterOver(100, 36, 36), 112);
}

TEST_F(Startup, HeadingsAreCentredOverTheirCells) {
    CreateForms();
    CloseStartPicture();
    RunStartup();
    TEdit* e1 = frmMain->GridCells[0];
    TEdit* e2 = frmMain->GridCells[1];
    // Label3 heads the first two cells together, so its span runs from the left edge of the first
    // to the right edge of the second, with the gap between them included. Label4 heads the first
    // cell alone. The expected positions come from CenterOver itself; its arithmetic is tested in
    // CenterOverRounds.
    const int span = e2->Left + e2->Width - e1->Left;
    EXPECT_EQ(frmMain->Label3->Left, frmMain->CenterOver(e1->Left, span, frmMain->Label3->Width));
    EXPECT_EQ(frmMain->Label4->Left, frmMain->CenterOver(e1->Left, e1->Width, frmMain->Label4->Width));
    EXPECT_EQ(frmMain->lblEdit->Left, frmMain->CenterOver(frmMain->Button1->Left, frmMain->Button1->Width,
                                                          frmMain->lblEdit->Width));
}

TEST_F(Startup, PickTextAndShowMsgFollowTheLanguage) {
    CreateForms();
    for (int i = 0; i < 3; ++i) script.Answer(mrOk);
    frmMain->Language = 0;
    EXPECT_EQ(frmMain->PickText("Yes", "是"), "Yes");
    frmMain->ShowMsg("Saved!", "已保存！");
    frmMain->Language = 1;
    EXPECT_EQ(frmMain->PickText("Yes", "是"), "是");
    frmMain->ShowMsg("Saved!", "已保存！");
    frmMain->Language = 2;
    // The two differ for a language other than 0 and 1: PickText returns an empty text, while
    // ShowMsg shows the Chinese one. The start-up turns a stored 7 into 1, so here the field is
    // set directly to reach this case.
    EXPECT_EQ(frmMain->PickText("Yes", "是"), "");
    frmMain->ShowMsg("Saved!", "已保存！");
    ASSERT_EQ(script.Messages().size(), 3u);
    EXPECT_EQ(script.Messages()[0], "Saved!");
    EXPECT_EQ(script.Messages()[1], "已保存！");
    EXPECT_EQ(script.Messages()[2], "已保存！");
}

// These settings are in force as soon as the forms exist, before any start-up. An event converts
// to true when a handler is assigned, so the port reports received data, opening and closing to
// the form, but not the end of sending.
TEST_F(Startup, CommPortIsConfiguredByTheForm) {
    CreateForms();
    ASSERT_NE(frmMain->Comm1, nullptr);
    EXPECT_EQ(frmMain->Comm1->Setting->GetDataBit(), sbEight);
    EXPECT_EQ(frmMain->Comm1->Setting->GetBPS(), B9600);
    EXPECT_EQ(frmMain->Comm1->FlowCtrl->GetHandshake(), hsRTS);
    EXPECT_TRUE(frmMain->Comm1->FlowCtrl->bReplErrChar);
    EXPECT_EQ(frmMain->Comm1->FlowCtrl->ReplErrChar, '?');
    EXPECT_TRUE(frmMain->Comm1->FlowCtrl->bAbortOnError);
    EXPECT_EQ(frmMain->Comm1->NoNeedThread, 1);
    EXPECT_TRUE(static_cast<bool>(frmMain->Comm1->OnReceive));
    EXPECT_TRUE(static_cast<bool>(frmMain->Comm1->OnPortOpened));
    EXPECT_TRUE(static_cast<bool>(frmMain->Comm1->OnPortClosed));
    EXPECT_FALSE(static_cast<bool>(frmMain->Comm1->OnSent));
}

TEST_F(Startup, StoredPortIsShown) {
    SetIni("CurrentSet.ini", "default", "commport", "3");
    CreateForms();
    CloseStartPicture();
    RunStartup();
    // The stored number counts from 0, so 3 is COM4.
    EXPECT_EQ(frmMain->Comm1->Setting->GetPort(), COM4);
    EXPECT_EQ(frmMain->StatusBar1->Panels->Items[1]->Text, "COM4");
}

// A port no device map has is ignored: COM1, the port in force, stays and is shown.
TEST_F(Startup, PortOutsideTheNineIsIgnored) {
    // Counted from 0, the nine ports are 0 to 8, and 12 lies beyond them. The start-up still
    // completes and shows no message about it.
    SetIni("CurrentSet.ini", "default", "commport", "12");
    CreateForms();
    CloseStartPicture();
    RunStartup();
    EXPECT_EQ(frmMain->Comm1->Setting->GetPort(), COM1);
    EXPECT_EQ(frmMain->StatusBar1->Panels->Items[1]->Text, "COM1");
}

}  // namespace
