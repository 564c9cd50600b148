#include "foundation/TextFile.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <string>
#include <vector>

#include "foundation/FileNames.h"
#include "support/TemporaryDirectory.h"

namespace foundation {
namespace {

using test_support::TemporaryDirectory;

std::string WriteFile(const TemporaryDirectory& dir, const std::string& text) {
    return dir.Write("lines.txt", {text.begin(), text.end()}).string();
}

std::vector<std::string> ReadAll(const std::string& path, std::size_t length) {
    TextReader reader;
    EXPECT_EQ(reader.Open(path), IoSuccess);
    std::vector<std::string> lines;
    for (std::string line; reader.ReadLine(line, length);) lines.push_back(line);
    return lines;
}

TEST(TextReaderTest, LinesAreCutAndTheirEndsNeverKept) {
    struct Case {
        std::string text;
        std::size_t length;
        std::vector<std::string> lines;
        const char* source;
    };
    const std::vector<Case> cases = {
        {"abc\r\nde\n", 255, {"abc", "de"}, "CR LF and LF alike"},
        {"abcdef\r\nxy\r\n", 3, {"abc", "xy"}, "the rest of a long line is passed over"},
        {"abc\r\n", 3, {"abc"}, "a CR just past the cut is the line's end"},
        {"abc\r\n", 4, {"abc"}, "the CR is no character of the line"},
        {"ab\rc\n", 3, {"ab\r"}, "a CR inside the line is kept"},
        {"abc\r\n", 0, {""}, "nothing kept, the line still counted"},
        {std::string(300, 'x') + "\r\nend", 255, {std::string(255, 'x'), "end"}, "cut to 255 by default"},
        {"abcdef\r\n", std::string::npos, {"abcdef"}, "no cut at all"},
    };
    ASSERT_FALSE(cases.empty());
    TemporaryDirectory dir;
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.source) + ": " + testing::PrintToString(c.text.substr(0, 20)));
        EXPECT_EQ(ReadAll(WriteFile(dir, c.text), c.length), c.lines);
    }
}

TEST(TextReaderTest, AHugeLineIsNeverHeldWhole) {
    TemporaryDirectory dir;
    const std::string path = WriteFile(dir, "3900 0.5 " + std::string(4 << 20, 'x') + "\r\nnext\r\n");
    TextReader reader;
    ASSERT_EQ(reader.Open(path), IoSuccess);
    std::string line;
    ASSERT_TRUE(reader.ReadLine(line));
    EXPECT_EQ(line.size(), MaxTextLength);
    EXPECT_LT(line.capacity(), 4096u) << "the line grew to the whole of the file's first line";
    ASSERT_TRUE(reader.ReadLine(line));
    EXPECT_EQ(line, "next");
}

}  // namespace
}  // namespace foundation
