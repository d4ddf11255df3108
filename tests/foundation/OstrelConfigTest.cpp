#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstring>
#include <functional>
#include <thread>

#include "OstrelLibrary.h"
#include "Printers.h"
#include "RowNames.h"
#include "TempDir.h"
#include "vcl/core/Exceptions.h"
#include "vcl/core/Strings.h"

namespace {

class OstrelConfigTest : public ::testing::Test {
protected:
    void SetUp() override {
        dir.Write("Resource/Config.ini", "[ModelType]\na=1\nb=2\nc=3\n[default]\nnWaitMscnd=150\nlong=0123456789ABCDEF\n");
    }
    TempDir dir;
    // Takes its path from dir, so it must stay declared after it.
    CwdGuard cwd{dir.path()};
};

TEST_F(OstrelConfigTest, ReadsIntoTheCallersBufferWithinItsSize) {
    char value[16];
    // The last argument is the size of the buffer: "150" and its closing zero use 4 of the 5 bytes
    // allowed.
    OSTREL(R_WIniFile)("Resource\\Config.ini", "default", "nWaitMscnd", value, 0, 5);
    EXPECT_STREQ(value, "150");

    // A text that does not fit is cut to valueSize - 1 characters; byte 6 stays as it was.
    std::memset(value, '#', sizeof value);
    OSTREL(R_WIniFile)("Resource\\Config.ini", "default", "long", value, 0, 5);
    EXPECT_EQ(std::string(value, 6), std::string("0123\0#", 6));

    std::memset(value, '#', sizeof value);
    // With size 1 only the closing zero fits, and the second byte keeps its filler.
    OSTREL(R_WIniFile)("Resource\\Config.ini", "default", "long", value, 0, 1);
    EXPECT_EQ(std::string(value, 2), std::string("\0#", 2));
    OSTREL(R_WIniFile)("Resource\\Config.ini", "default", "long", value, 0, 0);  // nothing at all
    EXPECT_EQ(value[1], '#');

    // A missing key and a missing file both replace the old text with an empty one, and reading
    // must not create the file.
    for (const char* file : {"Resource\\Config.ini", "Resource\\Missing.ini"}) {
        std::strcpy(value, "old");
        OSTREL(R_WIniFile)(file, "default", "missing", value, 0, 12);
        EXPECT_STREQ(value, "") << file;
    }
    EXPECT_FALSE(dir.Exists("Resource/Missing.ini"));
}

TEST_F(OstrelConfigTest, WritesAndReadsBack) {
    char value[12] = "ABCD1234";
    OSTREL(R_WIniFile)("Resource\\CurrentSet.ini", "Custom Model", "name", value, 1, 12);
    char back[12] = {};
    // File, section and key are found whatever their case, while the file keeps the spelling used
    // by the write.
    OSTREL(R_WIniFile)("resource\\currentset.ini", "CUSTOM MODEL", "NAME", back, 0, 12);
    EXPECT_STREQ(back, "ABCD1234");
    EXPECT_EQ(dir.Read("Resource/CurrentSet.ini"), "[Custom Model]\nname=ABCD1234\n");
}

// As some editors save it: a UTF-8 byte order mark before the first section.
TEST_F(OstrelConfigTest, FileWithAByteOrderMarkReadsAsWithout) {
    dir.Write("Resource/Config.ini", "\xEF\xBB\xBF[default]\r\nLANGUAGE=1\r\n");
    char value[8] = {};
    OSTREL(R_WIniFile)("Resource\\Config.ini", "default", "LANGUAGE", value, 0, 8);
    EXPECT_STREQ(value, "1");
    char written[8] = "0";
    // The new key joins the existing section although the case differs. Its line ends in CR LF
    // like the others, and the byte order mark stays in front.
    OSTREL(R_WIniFile)("Resource\\Config.ini", "DEFAULT", "FirstRun", written, 1, 8);
    EXPECT_EQ(dir.Read("Resource/Config.ini"), "\xEF\xBB\xBF[default]\r\nLANGUAGE=1\r\nFirstRun=0\r\n");
}

TEST_F(OstrelConfigTest, OtherModesDoNothing) {
    char value[8] = "x";
    OSTREL(R_WIniFile)("Resource\\New.ini", "s", "k", value, 2, 8);
    OSTREL(R_WIniFile)("Resource\\New.ini", "s", "k", value, -1, 8);
    EXPECT_FALSE(dir.Exists("Resource/New.ini"));
    EXPECT_STREQ(value, "x");
}

TEST_F(OstrelConfigTest, RefusedWriteRaisesTheIniError) {
    chmod((dir / "Resource/Config.ini").c_str(), 0444);
    char value[8] = "200";
    // The first file is read-only and the second lies in a folder that does not exist. Both give
    // the same error, with the path as the caller passed it.
    for (const char* file : {"Resource\\Config.ini", "NoFolder\\Config.ini"}) {
        try {
            OSTREL(R_WIniFile)(file, "default", "nWaitMscnd", value, 1, 8);
            ADD_FAILURE() << file << ": no error";
        } catch (const EIniFileException& e) {
            EXPECT_EQ(e.Message, AnsiString("Unable to write to ") + file);
        }
    }
    // The refused write must leave the old value in the file.
    EXPECT_NE(dir.Read("Resource/Config.ini").find("nWaitMscnd=150"), std::string::npos);
}

// A text written with mode 1 reads back with mode 0 as it was written, or the write is
// refused as an unwritable file is and the file stays as it was.
struct IniTextCase {
    const char* name;
    const char* section;
    const char* key;
    const char* value;
    bool stored;
};
using qxtest::PrintTo;

const IniTextCase kIniTexts[] = {
    {"PlainValue", "default", "nWaitMscnd", "35", true},
    {"BlanksAroundTheValue", "default", "k", "  3 5 ", true},
    {"ValueInDoubleQuotes", "default", "k", "\"35\"", true},
    {"ValueInSingleQuotes", "default", "k", "'35'", true},
    {"LoneQuote", "default", "k", "\"", true},
    {"HeaderAndCommentInTheValue", "default", "k", "[x];y=z", true},
    {"BracketOpeningInTheSection", "a[b", "k", "v", true},
    {"BracketInTheKey", "default", "k]x", "v", true},
    {"LineBreakInTheValue", "default", "nWaitMscnd", "1\n[default]\nlibPath=other.so", false},
    {"CarriageReturnInTheValue", "default", "k", "1\r2", false},
    {"LineBreakInTheSection", "other]\nlibPath=x\n[default", "k", "v", false},
    {"BracketClosingTheSection", "a]b", "k", "v", false},
    {"BlankAroundTheSection", " default", "k", "v", false},
    {"EqualsInTheKey", "default", "libPath=x", "v", false},
    {"LineBreakInTheKey", "default", "k\nlibPath", "v", false},
    {"KeyReadAsAComment", "default", ";k", "v", false},
    {"KeyReadAsAHeader", "default", "[k", "v", false},
    {"BlankAroundTheKey", "default", "k ", "v", false},
    {"EmptyKey", "default", "", "v", false},
};

class OstrelIniText : public OstrelConfigTest, public testing::WithParamInterface<IniTextCase> {};

TEST_P(OstrelIniText, ReadsBackAsWrittenOrIsRefused) {
    const IniTextCase& c = GetParam();
    const std::string before = dir.Read("Resource/Config.ini");
    std::string written = c.value;
    bool refused = false;
    try {
        OSTREL(R_WIniFile)("Resource\\Config.ini", c.section, c.key, written.data(), 1, static_cast<int>(written.size() + 1));
    } catch (const EIniFileException& e) {
        refused = true;
        EXPECT_EQ(e.Message, "Unable to write to Resource\\Config.ini");
    }
    ASSERT_EQ(refused, !c.stored);
    if (refused) {
        EXPECT_EQ(dir.Read("Resource/Config.ini"), before);
        return;
    }
    char back[64] = {};
    OSTREL(R_WIniFile)("Resource\\Config.ini", c.section, c.key, back, 0, sizeof back);
    EXPECT_EQ(std::string(back), c.value);
    OSTREL(R_WIniFile)("Resource\\Config.ini", "default", "long", back, 0, sizeof back);
    EXPECT_STREQ(back, "0123456789ABCDEF");  // the rest of the file reads as before
}

INSTANTIATE_TEST_SUITE_P(Texts, OstrelIniText, testing::ValuesIn(kIniTexts), qxtest::RowName{});

// A pipe in the place of the file: a writer waits to hand it a section, but the library
// never opens it, so the pipe reads as a missing file does.
struct PipeCase {
    const char* name;
    std::function<std::string(const char* file)> read;
};

const PipeCase kPipeReads[] = {
    {"ValueOfAKey",
     [](const char* file) {
         char value[16] = "old";
         OSTREL(R_WIniFile)(file, "default", "k", value, 0, sizeof value);
         return std::string(value);
     }},
    {"KeyNameByIndex", [](const char* file) { return OSTREL(GetCfgValueBySN)(file, 0, "default").str(); }},
    {"KeyNames",
     [](const char* file) {
         TStringList list;
         list.Add("stale");
         OSTREL(GetCfgItems)(file, "default", &list);
         return list.Text().str();
     }},
};

class OstrelPipeTest : public OstrelConfigTest {
protected:
    void SetUp() override {
        OstrelConfigTest::SetUp();
        ASSERT_EQ(mkfifo((dir / "Resource/Pipe.ini").c_str(), 0644), 0);
        // Opening for writing waits for a reader; the test is one when it ends.
        writer = std::thread([path = dir / "Resource/Pipe.ini"] {
            const int fd = open(path.c_str(), O_WRONLY);
            if (fd < 0) return;
            const char text[] = "[default]\nk=fromPipe\n";
            if (write(fd, text, sizeof text - 1) < 0) {}
            close(fd);
        });
    }
    void TearDown() override {
        const int fd = open((dir / "Resource/Pipe.ini").c_str(), O_RDONLY | O_NONBLOCK);
        writer.join();
        if (fd >= 0) close(fd);
    }
    bool StillAPipe() const {
        struct stat st;
        return stat((dir / "Resource/Pipe.ini").c_str(), &st) == 0 && S_ISFIFO(st.st_mode);
    }
    std::thread writer;
};

class OstrelIniPipe : public OstrelPipeTest, public testing::WithParamInterface<PipeCase> {};

TEST_P(OstrelIniPipe, ReadsAsAMissingFile) {
    EXPECT_EQ(GetParam().read("Resource\\Pipe.ini"), "");
    EXPECT_TRUE(StillAPipe());
}

INSTANTIATE_TEST_SUITE_P(Reads, OstrelIniPipe, testing::ValuesIn(kPipeReads), qxtest::RowName{});

TEST_F(OstrelPipeTest, WriteIsRefusedAndThePipeStays) {
    char value[8] = "1";
    try {
        OSTREL(R_WIniFile)("Resource\\Pipe.ini", "default", "k", value, 1, sizeof value);
        ADD_FAILURE() << "no error";
    } catch (const EIniFileException& e) {
        EXPECT_EQ(e.Message, "Unable to write to Resource\\Pipe.ini");
    }
    EXPECT_TRUE(StillAPipe());
}

TEST_F(OstrelConfigTest, KeyNamesByIndexAndAsAList) {
    // Keys count from 0, so the three keys of the section end at index 2. Index 3 and a missing
    // file give an empty text, while a negative index raises the list's own error.
    struct Case {
        const char* file;
        int index;
        const char* expected;
    } const cases[] = {
        {"Resource\\Config.ini", 0, "a"}, {"Resource\\Config.ini", 2, "c"}, {"Resource\\Config.ini", 3, ""},
        {"Resource\\Missing.ini", 0, ""},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(OSTREL(GetCfgValueBySN)(c.file, c.index, "modeltype"), c.expected) << c.file << " " << c.index;
    }
    try {
        OSTREL(GetCfgValueBySN)("Resource\\Config.ini", -1, "ModelType");
        ADD_FAILURE() << "negative index: no error";
    } catch (const EStringListError& e) {
        EXPECT_EQ(e.Message, "List index out of bounds (-1)");
    }

    TStringList list;
    // This entry must be gone afterwards, which shows that the list is emptied before it is
    // filled. A missing section leaves it empty as well.
    list.Add("stale");
    OSTREL(GetCfgItems)("Resource\\Config.ini", "ModelType", &list);
    EXPECT_EQ(list.Text(), "a\nb\nc\n");
    // A count of 0 means that every update begun on the list was also ended.
    EXPECT_EQ(list.GetUpdateCount(), 0);
    OSTREL(GetCfgItems)("Resource\\Config.ini", "NoSection", &list);
    EXPECT_EQ(list.Count, 0);
}

// The library changes the caller's list only through the list's own operations.
class CountingList : public TStringList {
public:
    int clears = 0, adds = 0, updates = 0;
    void Clear() override { ++clears; TStringList::Clear(); }
    void Insert(int index, const AnsiString& s) override { ++adds; TStringList::Insert(index, s); }

protected:
    // Counts the start of an update and not its end, so one begin and end pair gives 1.
    void SetUpdateState(bool updating) override { updates += updating ? 1 : 0; }
};

TEST_F(OstrelConfigTest, GetCfgItemsUsesTheListsOwnOperations) {
    CountingList list;
    OSTREL(GetCfgItems)("Resource\\Config.ini", "ModelType", &list);
    EXPECT_EQ(list.clears, 1);
    EXPECT_EQ(list.adds, 3);
    // The three lines are added within a single update, not one update for each line.
    EXPECT_EQ(list.updates, 1);
}

}  // namespace
