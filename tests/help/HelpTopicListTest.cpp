#include "help/HelpTopicList.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "HelpTestFiles.h"
#include "support/TemporaryDirectory.h"
#include "support/UnopenableFiles.h"

namespace help {
namespace {

using test_support::TemporaryDirectory;

struct Pair {
    std::string display;
    std::string file;
};

// Each entry as "display name|file name", so that a failure shows the whole list.
std::vector<std::string> Shown(const std::vector<Pair>& pairs) {
    std::vector<std::string> shown;
    for (const Pair& p : pairs) shown.push_back(p.display + "|" + p.file);
    return shown;
}

void ExpectEntries(HelpTopicList& list, const std::vector<Pair>& expected) {
    std::vector<Pair> actual;
    list.Entries.ResetCursor();
    for (const HelpTopicEntry* e = list.Entries.Next(); e != nullptr; e = list.Entries.Next()) {
        actual.push_back({e->DisplayName(), e->FileName()});
    }
    EXPECT_EQ(Shown(actual), Shown(expected));
}

std::string Blanks(std::size_t n) { return std::string(n, ' '); }

struct ListCase {
    std::string file;
    std::vector<Pair> expected;
    const char* source;
};

void RunListCases(const std::vector<ListCase>& cases,
                  std::unique_ptr<HelpTopicList> (*load)(std::string_view)) {
    ASSERT_FALSE(cases.empty());
    for (const ListCase& c : cases) {
        SCOPED_TRACE(std::string(c.source) + "\nfile:\n" + c.file);
        TemporaryDirectory dir;
        const std::unique_ptr<HelpTopicList> list = load(test::WriteTextFile(dir, "Topics.lst", c.file));
        ASSERT_NE(list, nullptr);
        EXPECT_TRUE(list->Loaded);
        EXPECT_EQ(list->IoResult, 0);
        EXPECT_EQ(list->SelectedIndex, 0);
        EXPECT_EQ(list->Entries.Current(), nullptr) << "the cursor is before the first entry";
        ExpectEntries(*list, c.expected);
    }
}

TEST(HelpTopicListTest, GroupsIndentTheirTopics) {
    std::string seventeenLevels;
    for (int i = 0; i < 17; ++i) seventeenLevels += "'G' 'begin'\r\n";
    const std::vector<ListCase> cases = {
        {"'Getting Started' 'start.hlp'\r\n'Telescope' 'begin'\r\n'Slewing' 'slew.hlp'\r\n'' 'end'\r\n"
         "'Spectra' 'spectra.hlp'\r\n",
         {{"Getting Started", "start.hlp"}, {"-Telescope-", "begin"}, {"    Slewing", "slew.hlp"},
          {"Spectra", "spectra.hlp"}},
         "the documented example, and a topic after the group"},
        {"'Observing' 'begin'\r\n'Dome' 'dome.hlp'\r\n'Telescopes' 'begin'\r\n'Large' 'big.hlp'\r\n"
         "'' 'end'\r\n'Tracking' 'track.hlp'\r\n'' 'end'\r\n'' 'end'\r\n'Top' 'top.hlp'\r\n",
         {{"-Observing-", "begin"}, {"    Dome", "dome.hlp"}, {"    -Telescopes-", "begin"},
          {"        Large", "big.hlp"}, {"    Tracking", "track.hlp"}, {"Top", "top.hlp"}},
         "nested groups, one extra end at the outer level"},
        {"'x' 'end'\r\n'First' 'first.hlp'\r\n",
         {{"First", "first.hlp"}},
         "an end at the outer level gives nothing and changes nothing"},
        {"'Empty Group' 'begin'\r\n'' 'end'\r\n'After' 'after.hlp'\r\n",
         {{"-Empty Group-", "begin"}, {"After", "after.hlp"}},
         "a heading with no topics shows alone"},
        {"'Upper' 'BEGIN'\r\n'In' 'in.hlp'\r\n'name ignored' 'End'\r\n'Mixed' 'BeGiN'\r\n'' 'eNd'\r\n"
         "'Not' 'beginner'\r\n'Nor' 'ends'\r\n",
         {{"-Upper-", "BEGIN"}, {"    In", "in.hlp"}, {"-Mixed-", "BeGiN"}, {"Not", "beginner"},
          {"Nor", "ends"}},
         "keywords in any case, kept as written; only the whole text is a keyword"},
        {seventeenLevels + "'T' 't.hlp'\r\n'' 'end'\r\n'U' 'u.hlp'\r\n",
         [] {
             std::vector<Pair> e;
             for (std::size_t i = 0; i < 17; ++i) e.push_back({Blanks(4 * i) + "-G-", "begin"});
             e.back().display = Blanks(64) + "-";  // "-G-" after 64 blanks, cut to 65
             e.push_back({Blanks(65), "t.hlp"});   // the indentation itself stops at 65
             e.push_back({Blanks(61) + "U", "u.hlp"});
             return e;
         }(),
         "the indentation is cut to 65 and shrinks by 4 from there"},
    };
    RunListCases(cases, LoadHelpTopicList);
}

TEST(HelpTopicListTest, TextsAreCutToTheirFields) {
    const std::string name62(62, 'n');
    const std::string name64(64, 'h');
    const std::string name70(70, 'm');
    const std::vector<ListCase> cases = {
        {"'" + name62 + "' 'ABCDEFGHIJKLMNO.HLP'\r\n", {{name62, "ABCDEFGHIJKL"}}, "file name cut to 12"},
        {"'G' 'begin'\r\n'" + name62 + "' 'f.hlp'\r\n", {{"-G-", "begin"}, {"    " + name62.substr(0, 61), "f.hlp"}},
         "display name cut to 65 after the indentation"},
        {"'" + name64 + "' 'begin'\r\n", {{"-" + name64, "begin"}}, "a heading loses its closing dash at 65"},
        {"'" + name70 + "' 'abcdefghij'\r\n", {{name70.substr(0, 65), "abcdef"}},
         "the line is read with 80 characters: the second text loses its end"},
    };
    RunListCases(cases, LoadHelpTopicList);
}

TEST(HelpTopicListTest, QuotedPairsKeepTheirTextsWithoutGroupRules) {
    const std::string name100(100, 'q');
    const std::string name252(252, 'w');
    const std::vector<ListCase> cases = {
        {"'Main Sequence' 'MAINSEQ.ATL'\r\n'A' 'begin'\r\n'B' 'end'\r\n'C' 'c.atl'\r\n",
         {{"Main Sequence", "MAINSEQ.ATL"}, {"A", "begin"}, {"B", "end"}, {"C", "c.atl"}},
         "begin and end are plain file names here"},
        {"'" + name100 + "' 'FILE.CSP'\r\n", {{name100.substr(0, 65), "FILE.CSP"}},
         "lines are read with 255 characters, not 80"},
        {"'" + name252 + "' 'FILE.CSP'\r\n", {{name252.substr(0, 65), ""}},
         "the second text beginning after column 255 is lost"},
        {"junk 'a'   'b' tail\r\n", {{"a", "b"}}, "text outside the quotes is ignored"},
        {"'a''b'\r\n", {{"a", ""}}, "without a separator the second text is lost"},
        {"no quotes\r\n\r\n'only one'\r\n'unclosed\r\n",
         {{"", ""}, {"", ""}, {"only one", ""}, {"unclosed", ""}},
         "lines with fewer than two texts still give entries"},
        {"", {}, "an empty file gives an empty list"},
    };
    RunListCases(cases, LoadQuotedPairList);
}

TEST(HelpTopicListTest, FailedOpenGivesAnEmptyListWithItsResult) {
    TemporaryDirectory dir;
    std::filesystem::create_directory(dir.Path() / "folder");
    std::vector<test_support::UnopenableFile> cases = test_support::UnopenableFiles(dir, "Missing.lst");
    cases.push_back({(dir.Path() / "folder").string(), 5, "a directory cannot be read"});
    for (auto* load : {LoadHelpTopicList, LoadQuotedPairList}) {
        for (const auto& c : cases) {
            SCOPED_TRACE(std::string(c.source) + " (" + (load == LoadHelpTopicList ? "help list" : "pair list") + ")");
            const auto list = load(c.path);
            ASSERT_NE(list, nullptr);
            EXPECT_FALSE(list->Loaded);
            EXPECT_EQ(list->IoResult, c.ioResult);
            EXPECT_TRUE(list->Entries.IsEmpty());
        }
    }
}

TEST(HelpTopicListTest, EntryAtFetchesByIndexAndRemembersIt) {
    TemporaryDirectory dir;
    auto list = LoadQuotedPairList(test::WriteTextFile(dir, "l.lst", "'A' 'a'\r\n'B' 'b'\r\n'C' 'c'\r\n"));
    ASSERT_TRUE(list->Loaded);

    const HelpTopicEntry* entry = EntryAt(*list, 2);
    ASSERT_NE(entry, nullptr);
    EXPECT_EQ(entry->DisplayName(), "C");
    EXPECT_EQ(list->SelectedIndex, 2);
    EXPECT_TRUE(list->Entries.AtLast()) << "the fetched entry is the current record";

    entry = EntryAt(*list, 1);
    ASSERT_NE(entry, nullptr);
    EXPECT_EQ(entry->FileName(), "b");
    EXPECT_EQ(list->SelectedIndex, 1);
    EXPECT_EQ(list->Entries.CurrentIndex(), 1);

    EXPECT_EQ(EntryAt(*list, 3), nullptr) << "one past the end";
    EXPECT_EQ(EntryAt(*list, 0xFFFF), nullptr) << "an index of -1 as the 16-bit index";
    EXPECT_EQ(list->SelectedIndex, 1) << "a failed fetch keeps the last index";
    EXPECT_EQ(list->Entries.CurrentIndex(), 1) << "and the current record";
}

TEST(HelpTopicListTest, EntryAtFindsNothingInAListNotLoaded) {
    HelpTopicList list;  // as a failed load leaves it, but with a record in it
    const HelpTopicEntry entry("A", "a");
    list.Entries.InsertFirst(&entry);
    EXPECT_EQ(EntryAt(list, 0), nullptr);
    EXPECT_EQ(list.SelectedIndex, 0);

    TemporaryDirectory dir;
    auto missing = LoadHelpTopicList((dir.Path() / "none.lst").string());
    EXPECT_EQ(EntryAt(*missing, 0), nullptr);
    auto empty = LoadHelpTopicList(test::WriteTextFile(dir, "empty.lst", ""));
    ASSERT_TRUE(empty->Loaded);
    EXPECT_EQ(EntryAt(*empty, 0), nullptr) << "loaded but empty";
}

TEST(HelpTopicListTest, ReadFailureEndsTheProgram) {
    test_support::ExpectReadFailureEndsProgram([] { LoadHelpTopicList(test_support::UnreadableFile); });
    test_support::ExpectReadFailureEndsProgram([] { LoadQuotedPairList(test_support::UnreadableFile); });
}

}  // namespace
}  // namespace help
