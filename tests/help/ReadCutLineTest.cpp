#include "help/ReadCutLine.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "HelpTestFiles.h"
#include "foundation/FileNames.h"
#include "foundation/TextFile.h"
#include "support/TemporaryDirectory.h"

namespace help {
namespace {

TEST(ReadCutLineTest, CutsEachLineAndEndsWithAnEmptyOne) {
    test_support::TemporaryDirectory dir;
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

TEST(ReadCutLineTest, ReadFailureEndsTheProgram) {
    test_support::ExpectReadFailureEndsProgram([] {
        foundation::TextReader reader;
        ASSERT_EQ(reader.Open(test_support::UnreadableFile), foundation::IoSuccess);
        std::string line;
        ReadCutLine(reader, line, 80);
    });
}

}  // namespace
}  // namespace help
