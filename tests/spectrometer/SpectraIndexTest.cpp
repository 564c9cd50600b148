#include "spectrometer/SpectraIndex.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "spectrometer/SpectrumTestFiles.h"
#include "support/TemporaryDirectory.h"

namespace spectrometer {
namespace {

using test_files::WriteText;
using test_support::TemporaryDirectory;

struct Entry {
    std::int32_t Code;
    std::string FileName;
    bool operator==(const Entry&) const = default;
};

void PrintTo(const Entry& e, std::ostream* os) { *os << e.Code << " '" << e.FileName << "'"; }

std::vector<Entry> Entries(SpectraIndex& index) {
    std::vector<Entry> entries;
    index.ResetCursor();
    for (const SpectraIndexEntry* e = index.Next(); e != nullptr; e = index.Next()) {
        entries.push_back({e->SpectrumCode, e->FileName});
    }
    return entries;
}

TEST(SpectraIndexTest, LoadsInCodeOrderKeepingFileOrderOfEqualCodes) {
    TemporaryDirectory dir;
    SpectraIndex index;
    LoadSpectraIndex(WriteText(dir.Path(), "JSpec.spi",
                               "1234 'Sp1234.dat'\r\n"
                               "  500   'B.dat'\r\n"
                               "1234 'Second.dat'\r\n"
                               "700 'AVeryLongFileName.dat'\r\n"
                               "xyz 'Invalid.dat'\n"
                               "1234 'Third.dat'\r\n"),
                     index);
    EXPECT_TRUE(index.Loaded);
    EXPECT_EQ(index.IOResult, foundation::IoSuccess);
    EXPECT_EQ(index.CurrentIndex(), -1) << "the cursor is reset after loading";
    const std::vector<Entry> expected = {
        {0, "Invalid.dat"},  // an invalid code reads 0
        {500, "B.dat"},
        {700, "AVeryLongFil"},  // cut to 12 characters
        {1234, "Sp1234.dat"},
        {1234, "Second.dat"},
        {1234, "Third.dat"},
    };
    EXPECT_EQ(Entries(index), expected);
}

TEST(SpectraIndexTest, UnopenedListLeavesTheIndexEmptyAndNotLoaded) {
    TemporaryDirectory dir;
    const std::string good = WriteText(dir.Path(), "JSpec.spi", "1 'A.dat'\r\n");
    struct Case {
        std::string Path;
        std::int16_t IOResult;
        std::string Source;
    };
    const std::vector<Case> cases = {
        {"", foundation::IoFileNotFound, "no file name given"},
        {(dir.Path() / "missing.spi").string(), foundation::IoFileNotFound, "no such file"},
        {(dir.Path() / "nowhere" / "JSpec.spi").string(), foundation::IoPathNotFound, "no such directory"},
    };
    ASSERT_FALSE(cases.empty());
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Source + ": \"" + c.Path + "\"");
        SpectraIndex index;
        LoadSpectraIndex(good, index);
        ASSERT_EQ(index.Count(), 1);
        LoadSpectraIndex(c.Path, index);
        EXPECT_FALSE(index.Loaded);
        EXPECT_EQ(index.IOResult, c.IOResult);
        EXPECT_TRUE(index.IsEmpty()) << "a new load starts from an empty list";
        EXPECT_EQ(FindSpectrum(index, 1), std::nullopt) << "nothing is found in an index that is not loaded";
    }
}

TEST(SpectraIndexTest, FindSpectrum) {
    TemporaryDirectory dir;
    SpectraIndex index;
    // Class codes (last four digits / 100, rounded): 1, 5, 8, 5, 9, 1, 1, 0, 10.
    LoadSpectraIndex(WriteText(dir.Path(), "JSpec.spi",
                               "10100 'A'\r\n10520 'B'\r\n10800 'C'\r\n20500 'D'\r\n20900 'E'\r\n"
                               "30100 'F'\r\n30100 'G'\r\n40000 'H'\r\n51000 'K'\r\n"),
                     index);
    ASSERT_TRUE(index.Loaded);
    struct Case {
        std::int32_t Code;
        std::optional<std::string> FileName;
        std::string Source;
    };
    const std::vector<Case> cases = {
        {20500, "D", "equal code"},
        {10100, "A", "equal to the first code"},
        {51000, "K", "equal to the last code"},
        {30100, "F", "equal codes: the first in file order"},
        {20850, "C", "class 8.5 rounds to 8: walks back past D to C"},
        {20750, "C", "class 7.5 rounds to 8: walks back past D to C"},
        {30520, "D", "class 5: the nearest smaller of that class, D before B"},
        {20960, "E", "class 9.6 rounds to 10: none smaller, so the entry before (E)"},
        {41000, "H", "class 10: K above it is no candidate, so the entry before (H)"},
        {100, "A", "smaller than every code: the first"},
        {-20500, "A", "negative, smaller than every code: the first"},
        {51001, std::nullopt, "larger than every code: none"},
    };
    ASSERT_FALSE(cases.empty());
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.Code) + ": " + c.Source);
        const std::optional<SpectraIndexEntry> found = FindSpectrum(index, c.Code);
        ASSERT_EQ(found.has_value(), c.FileName.has_value());
        if (found) {
            EXPECT_EQ(found->FileName, *c.FileName);
        }
    }
}

TEST(SpectraIndexTest, EmptyListFindsNothing) {
    TemporaryDirectory dir;
    SpectraIndex index;
    LoadSpectraIndex(WriteText(dir.Path(), "JSpec.spi", ""), index);
    ASSERT_TRUE(index.Loaded);
    EXPECT_EQ(FindSpectrum(index, 1234), std::nullopt);
}

}  // namespace
}  // namespace spectrometer
