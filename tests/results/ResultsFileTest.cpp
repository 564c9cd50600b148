#include "results/ResultsFile.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <array>
#include <filesystem>
#include <string>
#include <vector>

#include "foundation/FileNames.h"
#include "results/ResultsFixture.h"

namespace results {
namespace {

using testing::ResultsTest;

// What a full write of the fixture's students puts before the records, on 21 December 2026 at 9:05.
const std::string Header =
    "\"12-21-2026\"\t\" 9:05\"\r\n\"Table Number: 7\"\r\n\r\n\"John Smith\"\r\n\"Mary Jones\"\r\n\"Ann Lee\"\r\n\r\n"
    "\"Object\"\t\"V Mag\"\t\"Spectrum\"\t\"Remarks\"\r\n";

TEST(ResultsFileLineTest, ARecordIsAQuotedNameAPlainMagnitudeAndTwoQuotedTexts) {
    EXPECT_EQ(RecordLine(MakeRecord("Vega", 0.03f, "A0 V", "strong Balmer lines")),
              "\"Vega\"\t0.03\t\"A0 V\"\t\"strong Balmer lines\"");
    EXPECT_EQ(RecordLine(MakeRecord("X", NoMagnitude, "", "")), "\"X\"\t\t\"\"\t\"\"");
    EXPECT_EQ(RecordLine(MakeRecord("Far", 1234.56f, "M5", "")), "\"Far\"\t1234.5\t\"M5\"\t\"\"")
        << "the magnitude is cut after its sixth character";
    EXPECT_EQ(RecordLine(MakeRecord("Q", 1.0f, "\"odd\"", "a\tb")), "\"Q\"\t1.00\t\"\"odd\"\"\t\"a\tb\"")
        << "nothing is escaped";
}

TEST(ResultsFileLineTest, LinesOfAnyShapeReadBackAsRecords) {
    struct Case {
        std::string line;
        ClassificationRecord expected;
    };
    const std::vector<Case> cases = {
        {"\"Vega\"\t0.03\t\"A0 V\"\t\"strong Balmer lines\"", MakeRecord("Vega", 0.03f, "A0 V", "strong Balmer lines")},
        {"\"X\"\t\t\"K2 III\"\t\"\"", MakeRecord("X", NoMagnitude, "K2 III", "")},
        {"\"Far\"\t1234.5\t\"M5\"\t\"\"", MakeRecord("Far", 1234.5f, "M5", "")},
        {"\"Far\"\t1234.5678\t\"M5\"\t\"\"", MakeRecord("Far", 1234.5f, "M5", "")},  // first six characters
        {"\"Bad\"\tbright\t\"B\"\t\"r\"", MakeRecord("Bad", NoMagnitude, "B", "r")},
        {"", MakeRecord("", NoMagnitude, "", "")},
        {"\"Q\"\t1.00\t\"G\"\t\"said \"hello\" twice\"", MakeRecord("Q", 1.0f, "G", "said ")},  // cut at the quote
        {"no quotes or tabs at all", MakeRecord("o quotes or ", NoMagnitude, "", "")},
        {"\"Only a name\"", MakeRecord("Only a name", NoMagnitude, "", "")},
        {"\"N\"\t5.5", MakeRecord("N", NoMagnitude, "", "")},  // no tab after the magnitude
        {"\"", MakeRecord("", NoMagnitude, "", "")},
        {"\"N\"\t\t\"T", MakeRecord("N", NoMagnitude, "T", "")},
        {"\"Long name of a star\"\t1\t\"A very long type\"\t\"" + std::string(120, 'r') + "\"",
         MakeRecord("Long name of", 1.0f, "A very long ", std::string(90, 'r'))},
    };
    ASSERT_FALSE(cases.empty());
    for (const Case& c : cases) {
        const ClassificationRecord r = ParseRecordLine(c.line);
        EXPECT_EQ(r, c.expected) << "line [" << c.line << "] gave " << r.ObjectName << " | " << r.VMag << " | "
                                 << r.SpectralType << " | " << r.Remarks;
    }
}

TEST_F(ResultsTest, AFullWriteHasTheHeaderThenOneLinePerRecordAndReadsBack) {
    Add("Vega", 0.03f, "A0 V", "strong Balmer lines");
    Add("Nameless", NoMagnitude, "K2 III");
    const std::string name = PathOf("JSmith.CTX");
    ASSERT_EQ(WriteResultsFile(set, name, false), foundation::IoSuccess);
    EXPECT_TRUE(set.SavedMark);
    EXPECT_FALSE(set.PrintedMark);
    EXPECT_EQ(ReadText("JSmith.CTX"),
              Header + "\"Vega\"\t0.03\t\"A0 V\"\t\"strong Balmer lines\"\r\n\"Nameless\"\t\t\"K2 III\"\t\"\"\r\n");

    ResultsSet again(login, options);
    ReadResultsFile(again, name);
    std::vector<ClassificationRecord> reread;
    again.ForEach([&reread](const ClassificationRecord& r) { reread.push_back(r); });
    EXPECT_EQ(reread, All());
}

TEST_F(ResultsTest, TheHeaderNamesEveryFilledSlotInOrderAndSkipsTheEmptyOnes) {
    struct Case {
        std::array<std::string, accounting::NameCount> names;
        std::string lines;
    };
    const std::vector<Case> cases = {
        {{"Ann", "Bob", "Cy", "Dee"}, "\"Ann\"\r\n\"Bob\"\r\n\"Cy\"\r\n\"Dee\"\r\n"},
        {{"", "", "", "Dee"}, "\"Dee\"\r\n"},
        {{"Ann", "", "", ""}, "\"Ann\"\r\n"},
        {{"", "", "", ""}, ""},
    };
    ASSERT_FALSE(cases.empty());
    for (const Case& c : cases) {
        for (int n = 1; n <= accounting::NameCount; ++n) login.SetName(n, c.names[static_cast<std::size_t>(n - 1)]);
        ASSERT_EQ(WriteResultsFile(set, PathOf("Names.CTX"), false), foundation::IoSuccess);
        EXPECT_EQ(ReadText("Names.CTX"), "\"12-21-2026\"\t\" 9:05\"\r\n\"Table Number: 7\"\r\n\r\n" + c.lines +
                                             "\r\n\"Object\"\t\"V Mag\"\t\"Spectrum\"\t\"Remarks\"\r\n")
            << c.names[0] << "|" << c.names[1] << "|" << c.names[2] << "|" << c.names[3];
    }
}

TEST_F(ResultsTest, AnAppendAddsRecordLinesOnlyAndBecomesAFullWriteWithoutAFile) {
    const std::string name = PathOf("JSmith.CTX");
    Add("Vega", 0.03f, "A0 V");
    ASSERT_EQ(WriteResultsFile(set, name, true), foundation::IoSuccess) << "no file: a full write";
    EXPECT_EQ(ReadText("JSmith.CTX"), Header + "\"Vega\"\t0.03\t\"A0 V\"\t\"\"\r\n");

    ASSERT_EQ(WriteResultsFile(set, name, true), foundation::IoSuccess);
    EXPECT_EQ(ReadText("JSmith.CTX"), Header + "\"Vega\"\t0.03\t\"A0 V\"\t\"\"\r\n\"Vega\"\t0.03\t\"A0 V\"\t\"\"\r\n");

    WriteText("Cut.CTX", "\"Object\"\r\n\"Old\"\t1.00\t\"F0\"\t\"\"");  // its last line has no end
    ASSERT_EQ(WriteResultsFile(set, PathOf("Cut.CTX"), true), foundation::IoSuccess);
    ResultsSet loaded(login, options);
    ReadResultsFile(loaded, PathOf("Cut.CTX"));
    EXPECT_EQ(loaded.Count(), 2) << "the old last record and the new one stay apart";
}

TEST_F(ResultsTest, AFailedWriteSaysSoAndLeavesTheOldFileAndTheMark) {
    Add("Vega", 0.03f, "A0 V");
    EXPECT_EQ(WriteResultsFile(set, PathOf("missing/JSmith.CTX"), false), foundation::IoPathNotFound);
    EXPECT_FALSE(set.SavedMark);

    if (::geteuid() == 0) GTEST_SKIP() << "root writes into a read-only directory";
    WriteText("JSmith.CTX", "old contents");
    std::filesystem::permissions(directory, std::filesystem::perms::owner_read | std::filesystem::perms::owner_exec);
    const int result = WriteResultsFile(set, PathOf("JSmith.CTX"), false);
    std::filesystem::permissions(directory, std::filesystem::perms::owner_all);
    EXPECT_EQ(result, foundation::IoAccessDenied);
    EXPECT_FALSE(set.SavedMark);
    EXPECT_EQ(ReadText("JSmith.CTX"), "old contents");
}

// A name that is a directory stands for a file that exists but can be neither read nor replaced.
TEST_F(ResultsTest, NeitherAnAppendNorAFullWriteReplacesWhatCannotBeRead) {
    std::filesystem::create_directories(directory / "JSmith.CTX" / "inside");
    Add("Vega", 0.03f, "A0 V");
    EXPECT_EQ(WriteResultsFile(set, PathOf("JSmith.CTX"), true), foundation::IoAccessDenied);
    EXPECT_EQ(WriteResultsFile(set, PathOf("JSmith.CTX"), false), foundation::IoAccessDenied);
    EXPECT_FALSE(set.SavedMark);
    EXPECT_TRUE(std::filesystem::is_directory(directory / "JSmith.CTX" / "inside"));
}

TEST_F(ResultsTest, OnlyTheLinesAfterTheHeadingLineAreRecords) {
    struct Case {
        const char* what;
        std::string text;
        std::vector<std::string> names;
    };
    const std::vector<Case> cases = {
        {"no heading line", "\"12-21-2026\"\t\" 9:05\"\r\n\"Vega\"\t0.03\t\"A0\"\t\"\"\r\n", {}},
        {"empty file", "", {}},
        {"blank line after the heading", "\"Object\"\r\n\r\n\"Vega\"\t0.03\t\"A0\"\t\"\"\r\n", {"", "Vega"}},
        {"LF line ends", "x\n\"Object\"\t\"V Mag\"\n\"Rigel\"\t0.13\t\"B8\"\t\"\"\n", {"Rigel"}},
        {"heading found in a long line cut at 255", std::string(250, 'x') + "\"Object\"\r\n\"Lost\"\r\n", {}},
    };
    ASSERT_FALSE(cases.empty());
    for (const Case& c : cases) {
        WriteText("Case.CTX", c.text);
        ResultsSet loaded(login, options);
        ReadResultsFile(loaded, PathOf("Case.CTX"));
        std::vector<std::string> names;
        loaded.ForEach([&names](const ClassificationRecord& r) { names.push_back(r.ObjectName); });
        EXPECT_EQ(names, c.names) << c.what;
        EXPECT_TRUE(loaded.SavedMark && loaded.PrintedMark) << c.what;
    }
    ResultsSet none(login, options);
    ReadResultsFile(none, PathOf("Absent.CTX"));
    EXPECT_TRUE(none.IsEmpty());
}

// Files that were never written by the program: binary bytes, a megabyte line, lines without
// quotes or tabs. Every line after the heading gives one record within its field widths.
TEST_F(ResultsTest, HostileFilesLoadWithoutHarm) {
    std::string binary = "\"Object\"\r\n";
    for (int i = 0; i < 4096; ++i) binary.push_back(static_cast<char>((i * 37) % 256));
    std::string megabyte = "\"Object\"\r\n\"" + std::string(1 << 20, 'm') + "\r\n\"Next\"\t1\t\"A\"\t\"b\"\r\n";
    const std::string bare = "\"Object\"\r\n" + std::string(300, '\t') + "\r\n" + std::string(300, '"') + "\r\nplain\r\n";
    for (const std::string& text : {binary, megabyte, bare}) {
        WriteText("Hostile.CTX", text);
        ResultsSet loaded(login, options);
        ReadResultsFile(loaded, PathOf("Hostile.CTX"));
        EXPECT_FALSE(loaded.IsEmpty());
        loaded.ForEach([](const ClassificationRecord& r) {
            EXPECT_LE(r.ObjectName.size(), ObjectNameLength);
            EXPECT_LE(r.SpectralType.size(), SpectralTypeLength);
            EXPECT_LE(r.Remarks.size(), RemarksLength);
        });
    }
    WriteText("Hostile.CTX", megabyte);
    ResultsSet loaded(login, options);
    ReadResultsFile(loaded, PathOf("Hostile.CTX"));
    ASSERT_EQ(loaded.Count(), 2);
    ClassificationRecord last;
    ASSERT_TRUE(loaded.RecordAt(1, last));
    EXPECT_EQ(last, MakeRecord("Next", 1.0f, "A", "b")) << "the long line ends where its line ends";

    std::string many = "\"Object\"\r\n";
    for (int i = 0; i < 70000; ++i) many += "\"" + std::to_string(i) + "\"\r\n";
    WriteText("Hostile.CTX", many);
    ResultsSet large(login, options);
    ReadResultsFile(large, PathOf("Hostile.CTX"));
    ASSERT_EQ(large.Count(), 70000);
    ClassificationRecord r;
    for (int index : {0, 65535, 65536, 69999}) {
        ASSERT_TRUE(large.RecordAt(index, r));
        EXPECT_EQ(r.ObjectName, std::to_string(index)) << "more records than a 16-bit index counts keep their order";
    }
}

}  // namespace
}  // namespace results
