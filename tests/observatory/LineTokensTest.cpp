#include "observatory/LineTokens.h"

#include <gtest/gtest.h>

#include "support/IoFailures.h"

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/Host.h"
#include "platform/MessageBox.h"
#include "platform/scripted/ScriptedHost.h"
#include "support/TemporaryDirectory.h"

namespace observatory {
namespace {

TEST(LineTokensTest, QuotedTextEatsItsSeparator) {
    struct Case {
        std::string line;
        std::size_t capacity;
        std::string text;
        std::string rest;
        const char* source;
    };
    const std::vector<Case> cases = {
        {"'Vega' 0.03", 15, "Vega", "0.03", "the closing apostrophe and the blank after it"},
        {"'Vega',0.03", 15, "Vega", "0.03", "any one character after the quote is the separator"},
        {"'Vega'  0.03", 15, "Vega", " 0.03", "only one separator"},
        {"'Vega'", 15, "Vega", "", "the quote ends the line"},
        {"12.5 A0V 'Lyra' 1", 23, "Lyra", "1", "text before the apostrophe is skipped"},
        {"1.5 2.5", 15, "", "1.5 2.5", "no apostrophe: empty, and the numbers stay whole"},
        {"", 15, "", "", "the empty line"},
        {"'open to the end", 15, "open to the end", "", "no closing apostrophe: the rest of the line"},
        {"''x", 15, "", "", "an empty quoted text"},
        {"'Alpha Centauri AB' 1", 15, "Alpha Centauri ", "1", "cut to the field's capacity"},
        {"'A'B' C'", 15, "A", "' C'", "the first two apostrophes pair"},
    };
    ASSERT_FALSE(cases.empty());
    for (const Case& c : cases) {
        SCOPED_TRACE("line \"" + c.line + "\" (" + c.source + ")");
        std::string line = c.line;
        EXPECT_EQ(NextQuoted(line, c.capacity), c.text);
        EXPECT_EQ(line, c.rest);
    }
}

TEST(LineTokensTest, NumbersEatBlanksTokenAndOneBlank) {
    struct Case {
        std::string line;
        long double real;    // NextReal
        std::int32_t whole;  // NextInt
        std::string rest;    // the same for both readers
        const char* source;
    };
    const std::vector<Case> cases = {
        {"0.03 A0", 0.03L, 0, "A0", "a real token, then its blank"},
        {"   42  7", 42.0L, 42, " 7", "leading blanks skipped, one blank after the token eaten"},
        {".5 x", 0.5L, 0, "x", "a leading point"},
        {"-.5", -0.5L, 0, "", "a minus before the point"},
        {"5. 1", 5.0L, 0, "1", "a trailing point"},
        {"2.5", 2.5L, 0, "", "a token running to the end is consumed too"},
        {"  -17", -17.0L, -17, "", "blanks and a token running to the end"},
        {"2147483647 1", 2147483647.0L, 2147483647, "1", "the largest 32-bit integer"},
        {"2147483648 1", 2147483648.0L, 0, "1", "beyond 32 bits is no integer"},
        {"A0V 'Vega'", 0.0L, 0, "'Vega'", "not a number: 0, and still consumed"},
        {"", 0.0L, 0, "", "the empty line"},
        {"   ", 0.0L, 0, "", "blanks only"},
    };
    ASSERT_FALSE(cases.empty());
    for (const Case& c : cases) {
        SCOPED_TRACE("line \"" + c.line + "\" (" + c.source + ")");
        std::string line = c.line;
        EXPECT_EQ(NextReal(line), c.real);
        EXPECT_EQ(line, c.rest);
        line = c.line;
        EXPECT_EQ(NextInt(line), c.whole);
        EXPECT_EQ(line, c.rest);
    }
}

TEST(LineTokensTest, ShortLineReadsZerosForMissingValues) {
    std::string line = "'Short' 1.5";
    EXPECT_EQ(NextQuoted(line, 15), "Short");
    EXPECT_EQ(NextReal(line), 1.5L);
    EXPECT_EQ(NextReal(line), 0.0L) << "the last value must not be read twice";
    EXPECT_EQ(NextInt(line), 0);
    EXPECT_EQ(NextQuoted(line, 23), "");
}

TEST(LineTokensTest, DataLinesAreReadWholeAndCut) {
    test_support::TemporaryDirectory dir;
    const std::string text = "first\r\n\r\n" + std::string(300, 'x') + "\nlast without end";
    const auto path = dir.Write("Lines.dat", {text.begin(), text.end()});
    std::vector<std::string> lines;
    EXPECT_EQ(ReadDataLines(path.string(), [&](std::string& line) { lines.push_back(line); }), 0);
    const std::vector<std::string> expected = {"first", "", std::string(255, 'x'), "last without end"};
    EXPECT_EQ(lines, expected);
}

TEST(LineTokensTest, UnopenedFilesGiveTheirResult) {
    struct Case {
        std::string name;
        int result;
        const char* source;
    };
    test_support::TemporaryDirectory dir;
    const std::vector<Case> cases = {
        {"", 2, "an empty path opens nothing"},
        {(dir.Path() / "SpecFils.dat").string(), 2, "file not found"},
        {(dir.Path() / "nowhere" / "SpecFils.dat").string(), 3, "path not found"},
    };
    ASSERT_FALSE(cases.empty());
    for (const Case& c : cases) {
        SCOPED_TRACE("path \"" + c.name + "\" (" + c.source + ")");
        int parsed = 0;
        EXPECT_EQ(ReadDataLines(c.name, [&](std::string&) { ++parsed; }), c.result);
        EXPECT_EQ(parsed, 0);
    }
}

TEST(LineTokensTest, ReadFailureEndsTheProgram) {
    test_support::ExpectReadFailureEndsProgram([] { ReadDataLines(test_support::UnreadableFile, [](std::string&) {}); });
}

}  // namespace
}  // namespace observatory
