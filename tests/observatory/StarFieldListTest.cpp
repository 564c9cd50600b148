#include "observatory/StarFieldList.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/TemporaryDirectory.h"
#include "support/UnopenableFiles.h"

namespace observatory {
namespace {

using test_support::TemporaryDirectory;

// Out of order on purpose; two pairs share a right ascension, one pair also the declination.
const std::vector<std::string> FieldLines = {
    "'M44.FLD' 8.67 19.98 'Praesepe' 0",
    "'PLEIAD.FLD' 3.79 24.1 'Pleiades' 1",
    "'ORION.FLD' 5.5 -5.0 'Orion Nebula' 0",
    "'TWIN1.FLD' 10.0 10.0 'Twin one' 0",
    "'HYADES.FLD' 4.45 15.9 'Hyades' -2",
    "'VERYLONGNAME.FLD' 12.0 30.0 'A title longer than twenty' 0",
    "'ORIONB.FLD' 5.5 -7.0 'Orion Belt' 0",
    "'TWIN2.FLD' 10.0 10.0 'Twin two' 1",
    "'LATE.FLD' 23.5 0.0 'Late' 0",
    "'EARLY.FLD' 0.1 0.0 'Early' 0",
};

std::string WriteFieldList(const TemporaryDirectory& dir) {
    std::string text;
    for (const std::string& line : FieldLines) text += line + "\r\n";
    return dir.Write("SpecFils.dat", {text.begin(), text.end()}).string();
}

struct LoadedList {
    TemporaryDirectory dir;
    StarFieldList list;
    LoadedList() { list.LoadFieldList(WriteFieldList(dir)); }
};

TEST(StarFieldListTest, FieldsAreSortedByRightAscensionThenDeclination) {
    struct Expected {
        std::string fileName;
        long double ra, dec;
        std::string title;
        bool isStart;
    };
    const std::vector<Expected> expected = {
        {"EARLY.FLD", 0.1L, 0.0L, "Early", false},
        {"PLEIAD.FLD", 3.79L, 24.1L, "Pleiades", true},
        {"HYADES.FLD", 4.45L, 15.9L, "Hyades", true},  // any integer but 0 marks a start field
        {"ORIONB.FLD", 5.5L, -7.0L, "Orion Belt", false},
        {"ORION.FLD", 5.5L, -5.0L, "Orion Nebula", false},
        {"M44.FLD", 8.67L, 19.98L, "Praesepe", false},
        {"TWIN1.FLD", 10.0L, 10.0L, "Twin one", false},  // equal positions keep the file's order
        {"TWIN2.FLD", 10.0L, 10.0L, "Twin two", true},
        {"VERYLONGNAME", 12.0L, 30.0L, "A title longer than ", false},  // cut to 12 and 20
        {"LATE.FLD", 23.5L, 0.0L, "Late", false},
    };
    LoadedList loaded;
    const StarFieldList& list = loaded.list;
    EXPECT_TRUE(list.Loaded);
    EXPECT_EQ(list.IOResult, 0);
    EXPECT_EQ(list.CurrentFieldIndex, -1);
    EXPECT_EQ(list.CurrentIndex(), -1) << "the cursor is reset after the load";
    EXPECT_EQ(list.NearestDistance, 0.0L);
    ASSERT_EQ(list.Count(), static_cast<int>(expected.size()));
    ASSERT_FALSE(expected.empty());
    for (std::size_t i = 0; i < expected.size(); ++i) {
        SCOPED_TRACE("field " + std::to_string(i) + ", expected " + expected[i].fileName);
        const StarField* field = loaded.list.GoTo(static_cast<std::uint16_t>(i));
        ASSERT_NE(field, nullptr);
        EXPECT_EQ(field->FileName, expected[i].fileName);
        EXPECT_EQ(field->RA, expected[i].ra);
        EXPECT_EQ(field->Dec, expected[i].dec);
        EXPECT_EQ(field->Title, expected[i].title);
        EXPECT_EQ(field->IsStartField, expected[i].isStart);
    }
}

TEST(StarFieldListTest, NearestField) {
    struct Case {
        long double ra, dec;
        std::string fileName;
        long double distance;
        int index;
        const char* source;
    };
    const std::vector<Case> cases = {
        {23.9L, 0.0L, "EARLY.FLD", 3.0L, 0, "0.2 h across 0 h beats LATE.FLD 0.4 h back"},
        {5.5L, -6.0L, "ORIONB.FLD", 1.0L, 3, "a tie: the earlier in list order, not in the file"},
        {10.0L, 10.0L, "TWIN1.FLD", 0.0L, 6, "a tie at the same centre: the first of the file"},
        {8.67L, 90.0L, "M44.FLD", 90.0L - 19.98L, 5, "at the pole only the same right ascension counts"},
    };
    ASSERT_FALSE(cases.empty());
    LoadedList loaded;
    for (const Case& c : cases) {
        SCOPED_TRACE("at " + std::to_string(static_cast<double>(c.ra)) + " h, " +
                     std::to_string(static_cast<double>(c.dec)) + " deg (" + c.source + ")");
        const StarField* field = loaded.list.NearestField(c.ra, c.dec);
        ASSERT_NE(field, nullptr);
        EXPECT_EQ(field->FileName, c.fileName);
        EXPECT_NEAR(loaded.list.NearestDistance, c.distance, 1e-9L);
        EXPECT_EQ(loaded.list.CurrentFieldIndex, c.index);
    }
}

TEST(StarFieldListTest, NoNearestFieldKeepsTheCurrentField) {
    LoadedList loaded;
    ASSERT_NE(loaded.list.NearestField(5.5L, -5.0L), nullptr);
    ASSERT_EQ(loaded.list.CurrentFieldIndex, 4);
    // From the pole every other right ascension is infinitely far, and no field is at 1 h.
    EXPECT_EQ(loaded.list.NearestField(1.0L, 90.0L), nullptr);
    EXPECT_EQ(loaded.list.NearestDistance, 0.0L);
    EXPECT_EQ(loaded.list.CurrentFieldIndex, 4);
}

TEST(StarFieldListTest, FieldAt) {
    struct Step {
        std::int16_t index;
        std::string fileName;  // empty: none
        int currentFieldIndex;
        const char* source;
    };
    const std::vector<Step> steps = {
        {4, "ORION.FLD", 4, "a field by its place in the sorted list"},
        {1, "PLEIAD.FLD", 1, "walking back"},
        {10, "", 1, "one beyond the last: none, the cursor stays"},
        {-1, "", 1, "the selection dialog's nothing chosen"},
        {9, "LATE.FLD", 9, "the last field"},
        {0, "EARLY.FLD", 0, "the first field"},
    };
    ASSERT_FALSE(steps.empty());
    LoadedList loaded;
    for (const Step& s : steps) {
        SCOPED_TRACE("FieldAt(" + std::to_string(s.index) + ") (" + s.source + ")");
        const StarField* field = loaded.list.FieldAt(s.index);
        if (s.fileName.empty()) {
            EXPECT_EQ(field, nullptr);
        } else {
            ASSERT_NE(field, nullptr);
            EXPECT_EQ(field->FileName, s.fileName);
        }
        EXPECT_EQ(loaded.list.CurrentFieldIndex, s.currentFieldIndex);
    }
}

TEST(StarFieldListTest, UnopenedListIsEmptyAndFindsNothing) {
    TemporaryDirectory dir;
    for (const auto& c : test_support::UnopenableFiles(dir, "SpecFils.dat")) {
        SCOPED_TRACE("path \"" + c.path + "\" (" + c.source + ")");
        LoadedList loaded;  // a load replaces what the list held
        ASSERT_NE(loaded.list.NearestField(4.0L, 20.0L), nullptr);
        loaded.list.LoadFieldList(c.path);
        EXPECT_FALSE(loaded.list.Loaded);
        EXPECT_EQ(loaded.list.IOResult, c.ioResult);
        EXPECT_TRUE(loaded.list.IsEmpty());
        EXPECT_EQ(loaded.list.NearestDistance, 0.0L);
        EXPECT_EQ(loaded.list.NearestField(4.0L, 20.0L), nullptr);
        EXPECT_EQ(loaded.list.FieldAt(0), nullptr);
    }
}

TEST(StarFieldListTest, DiscardedListFindsNothing) {
    LoadedList loaded;
    loaded.list.DiscardFields();
    EXPECT_TRUE(loaded.list.IsEmpty());
    EXPECT_FALSE(loaded.list.Loaded);
    EXPECT_EQ(loaded.list.NearestField(4.0L, 20.0L), nullptr);
    EXPECT_EQ(loaded.list.FieldAt(0), nullptr);
}

}  // namespace
}  // namespace observatory
