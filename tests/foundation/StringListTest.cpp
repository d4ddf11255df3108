/*
 * Checks TStringList from the caller's side: editing by index, range errors, nested updates,
 * splitting text into lines and a round trip through a file. Each test builds its own list, so no
 * state passes between them. RecordingList overrides the update hook to turn transitions into a
 * string a test can compare, and the file test works inside a TempDir.
 */
#include <gtest/gtest.h>

#include "Printers.h"
#include "TempDir.h"
#include "vcl/core/Exceptions.h"
#include "vcl/core/Strings.h"

namespace {

// Records the update transitions a list reports.
class RecordingList : public TStringList {
public:
    std::string log;

protected:
    void SetUpdateState(bool updating) override { log += updating ? "B" : "E"; }
};

TEST(StringListTest, AddInsertDeleteAndIndexes) {
    TStringList list;
    EXPECT_EQ(list.Add("one"), 0);
    EXPECT_EQ(list.Add("two"), 1);
    list.Insert(0, "zero");
    // An index equal to Count, here 3, is valid for Insert and appends.
    list.Insert(3, "three");
    ASSERT_EQ(list.Count, 4);
    EXPECT_EQ(list.Strings[0], "zero");
    EXPECT_EQ(list.Strings[3], "three");
    list.Delete(1);
    EXPECT_EQ(list.Text(), "zero\ntwo\nthree\n");
    list.Strings[1] = "TWO";
    EXPECT_EQ(list.Get(1), "TWO");
    EXPECT_EQ(list.Strings[1].Length(), 3);
    EXPECT_EQ(list.IndexOf("two"), 1);  // case-blind
    EXPECT_EQ(list.IndexOf("four"), -1);
    list.Clear();
    EXPECT_EQ(list.Count, 0);
}

TEST(StringListTest, OutOfRangeIndexRaisesListError) {
    struct Case {
        const char* what;
        std::function<void(TStringList&)> call;
        const char* message;
    };
    // Every call gets a list of two items, so 2 is the first bad index for get, put and delete,
    // while Insert still takes 2 and first fails at 3.
    const Case cases[] = {
        {"get -1", [](TStringList& l) { (void)l.Get(-1); }, "List index out of bounds (-1)"},
        {"get count", [](TStringList& l) { (void)l.Strings[2]; }, "List index out of bounds (2)"},
        {"put count", [](TStringList& l) { l.Put(2, "x"); }, "List index out of bounds (2)"},
        {"delete count", [](TStringList& l) { l.Delete(2); }, "List index out of bounds (2)"},
        {"insert past end", [](TStringList& l) { l.Insert(3, "x"); }, "List index out of bounds (3)"},
    };
    for (const auto& c : cases) {
        TStringList list;
        list.Add("a");
        list.Add("b");
        try {
            c.call(list);
            ADD_FAILURE() << c.what << ": no error";
        } catch (const EStringListError& e) {
            EXPECT_EQ(e.Message, c.message) << c.what;
        }
        // A refused call neither adds nor removes an item.
        EXPECT_EQ(list.Count, 2) << c.what;
    }
}

TEST(StringListTest, NestedUpdatesReportOnlyOutermost) {
    RecordingList list;
    list.BeginUpdate();
    list.BeginUpdate();
    list.Add("x");
    list.EndUpdate();
    // The inner EndUpdate only lowers the nesting from 2 to 1, so no E is logged yet.
    EXPECT_EQ(list.log, "B");
    list.EndUpdate();
    list.EndUpdate();  // unbalanced: ignored
    EXPECT_EQ(list.log, "BE");
    EXPECT_EQ(list.GetUpdateCount(), 0);
}

TEST(StringListTest, TextSplitsEveryLineBreakKind) {
    TStringList list;
    // The CR LF pair counts as one break, and the last line needs no break after it: a, b, c, d.
    list.Text = "a\r\nb\nc\rd";
    ASSERT_EQ(list.Count, 4);
    EXPECT_EQ(list.Strings[3], "d");
    // The empty line in the middle is kept, but the final break opens no fourth line.
    list.Text = "a\n\nb\n";
    EXPECT_EQ(list.Count, 3);
    EXPECT_EQ(list.Strings[1], "");
}

TEST(StringListTest, SaveAndLoadThroughResolver) {
    TempDir dir;
    // Write creates the Data folder, which the save below has to find under the spelling DATA with
    // a backslash.
    dir.Write("Data/keep.txt", "");
    TStringList list;
    list.Add("first");
    list.Add("second");
    list.SaveToFile((dir / "DATA\\list.txt").c_str());
    EXPECT_EQ(dir.Read("Data/list.txt"), "first\nsecond\n");
    TStringList loaded;
    loaded.LoadFromFile((dir / "data\\LIST.TXT").c_str());
    EXPECT_EQ(loaded.Text(), list.Text());
    EXPECT_THROW(loaded.LoadFromFile((dir / "missing.txt").c_str()), EFOpenError);
    // The failed load leaves the two lines from the earlier load in place.
    EXPECT_EQ(loaded.Count, 2);
}

}  // namespace
