#include "help/HelpFileText.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "HelpTestFiles.h"
#include "foundation/FileNames.h"
#include "foundation/TextFile.h"
#include "support/TemporaryDirectory.h"

namespace help {
namespace {

using test_support::TemporaryDirectory;

TEST(HelpFileTextTest, LowerCaseChangesOnlyAsciiCapitals) {
    struct Case {
        std::string text;
        std::string expected;
        const char* source;
    };
    const std::vector<Case> cases = {
        {"*** Variable STARS ***", "*** variable stars ***", "capitals and punctuation"},
        {"AZ az @[`{ 09", "az az @[`{ 09", "the letters' neighbours in ASCII stay"},
        {"\xC4quator \xE9", "\xC4quator \xE9", "Windows-1252 letters stay as they are"},
        {"", "", "the empty text"},
    };
    ASSERT_FALSE(cases.empty());
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.source) + ": \"" + c.text + "\"");
        EXPECT_EQ(LowerCase(c.text), c.expected);
    }
}

TEST(HelpFileTextTest, ReadCutLineCutsEachLineAndEndsWithAnEmptyOne) {
    TemporaryDirectory dir;
    const std::string path = test::WriteTextFile(dir, "lines.txt", "0123456789\r\nab\n\r\nlast");
    foundation::TextReader reader;
    ASSERT_EQ(reader.Open(path), foundation::IoSuccess);
    const std::vector<std::string> expected = {"01234", "ab", "", "last"};
    std::string line;
    for (const std::string& want : expected) {
        ASSERT_TRUE(ReadCutLine(reader, line, 5)) << "expected \"" << want << "\"";
        EXPECT_EQ(line, want);
    }
    line = "stale";
    EXPECT_FALSE(ReadCutLine(reader, line, 5));
    EXPECT_EQ(line, "");
}

TEST(HelpFileTextTest, ReadFailureEndsTheProgram) {
    test::ExpectReadFailureEndsProgram([] {
        foundation::TextReader reader;
        ASSERT_EQ(reader.Open(test::UnreadableFile), foundation::IoSuccess);
        std::string line;
        ReadCutLine(reader, line, 80);
    });
}

}  // namespace
}  // namespace help
