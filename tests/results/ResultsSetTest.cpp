/*
 * Exercises the in-memory set of classification records: lookup by name, adding, replacing,
 * deleting and inserting loaded records. Besides contents and order, the tests follow SavedMark
 * and PrintedMark, which a change to the records may clear. The fixture gives each test its own
 * empty set.
 */
#include "results/ResultsSet.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "results/ResultsFixture.h"

namespace results {
namespace {

using testing::ResultsTest;

// List order decides, not the closest match: "vega" begins both "Vega B" and "VEGA" and gives
// index 0. The empty name begins anything, so it gives the first record, while "Sirius A" is
// longer than "Sirius" and finds nothing.
TEST_F(ResultsTest, FindByObjectMatchesTheFirstNameThatBeginsWithTheOneAskedIgnoringCase) {
    Add("Vega B", 0.5f, "A1");
    Add("VEGA", 0.03f, "A0 V");
    Add("Sirius", -1.46f, "A1 V");
    struct Case {
        const char* name;
        int index;  // -1: not found
    };
    const std::vector<Case> cases = {
        {"vega", 0}, {"VEGA B", 0}, {"sirius", 2}, {"Sir", 2}, {"", 0}, {"Sirius A", -1}, {"Deneb", -1},
    };
    ASSERT_FALSE(cases.empty());
    for (const Case& c : cases) {
        const ResultsSet::Found found = set.FindByObject(c.name);
        EXPECT_EQ(found.Yes, c.index >= 0) << "name \"" << c.name << "\"";
        EXPECT_EQ(found.Index, c.index) << "name \"" << c.name << "\"";
    }
    EXPECT_EQ(set.FindByObject("sir").Record.SpectralType, "A1 V");
}

TEST_F(ResultsTest, AddingOrReplacingClearsBothMarksAndDeletingKeepsThem) {
    EXPECT_TRUE(set.SavedMark && set.PrintedMark) << "an empty set needs no reminder";
    Add("Vega", 0.03f, "A0 V");
    EXPECT_FALSE(set.SavedMark || set.PrintedMark);
    set.SavedMark = set.PrintedMark = true;
    set.ReplaceRecord(0, MakeRecord("Vega", 0.03f, "A0 Va", ""));
    EXPECT_FALSE(set.SavedMark || set.PrintedMark);
    // Only one mark is set by hand, PrintedMark staying false since the replace, so the delete is
    // seen to keep a true and a false value alike.
    set.SavedMark = true;
    set.DeleteRecord(0);
    EXPECT_TRUE(set.SavedMark);
    EXPECT_FALSE(set.PrintedMark);
    EXPECT_TRUE(set.IsEmpty());
}

TEST_F(ResultsTest, ReplacingPastTheEndAppendsAndDeletingPastTheEndDoesNothing) {
    Add("Vega", 0.03f, "A0 V");
    set.ReplaceRecord(5, MakeRecord("Deneb", 1.25f, "A2 Ia", ""));
    set.ReplaceRecord(-1, MakeRecord("Rigel", 0.13f, "B8 Ia", ""));
    // Both out-of-range replaces have appended, at indexes 1 and 2, so 3 is the first index past
    // the end.
    set.DeleteRecord(3);
    set.DeleteRecord(-1);
    const std::vector<ClassificationRecord> all = All();
    ASSERT_EQ(all.size(), 3u);
    EXPECT_EQ(all[1].ObjectName, "Deneb");
    EXPECT_EQ(all[2].ObjectName, "Rigel");
}

TEST_F(ResultsTest, LoadedRecordsKeepTheFileOrderBeforeThoseRecordedAndLeaveTheMarks) {
    Add("Own", 5.0f, "K0");
    set.SavedMark = set.PrintedMark = true;
    // The index is the place to insert at, so each load pushes "Own" one further down, from 0 to
    // 3.
    set.InsertLoaded(0, MakeRecord("First", 1.0f, "B0", ""));
    set.InsertLoaded(1, MakeRecord("Second", 2.0f, "B1", ""));
    set.InsertLoaded(2, MakeRecord("Third", 3.0f, "B2", ""));
    std::vector<std::string> names;
    for (const ClassificationRecord& r : All()) names.push_back(r.ObjectName);
    EXPECT_EQ(names, (std::vector<std::string>{"First", "Second", "Third", "Own"}));
    EXPECT_TRUE(set.SavedMark && set.PrintedMark);
}

}  // namespace
}  // namespace results
