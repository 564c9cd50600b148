#include "foundation/FieldReaders.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace foundation {
namespace {

TEST(FieldReadersTest, TakeQuotedReadsBetweenTheFirstTwoApostrophes) {
    struct Case {
        std::string line;
        std::string expected;
        int next;
        const char* source;
    };
    const std::vector<Case> cases = {
        {"'Vega' 0.03 A0", "Vega", 7, "documented"},
        {"no quotes here", "", 1, "documented: no apostrophe"},
        {"", "", 1, "the empty line"},
        {"  'a b'x", "a b", 8, "text before the first apostrophe is skipped"},
        {"''", "", 3, "an empty quoted text"},
        {"x 'y' 'z'", "y", 6, "only the first quoted text"},
        {"'open to the end", "open to the end", 17, "an unclosed quote runs to the end"},
    };
    ASSERT_FALSE(cases.empty());
    for (const auto& c : cases) {
        SCOPED_TRACE("line \"" + c.line + "\" (" + c.source + ")");
        int next = -1;
        EXPECT_EQ(TakeQuoted(c.line, next), c.expected);
        EXPECT_EQ(next, c.next);
    }
}

TEST(FieldReadersTest, NumberFieldsEndAtTheNextBlank) {
    struct Case {
        std::string line;
        long double real;    // TakeRealField
        std::int32_t whole;  // TakeIntField
        int next;            // the same for both readers
        const char* source;
    };
    const std::vector<Case> cases = {
        {"0.03 A0", 0.03L, 0, 5, "a real field ended by a blank"},
        {"   1.5 2", 1.5L, 0, 7, "3 skipped blanks + the blank at 4 of what follows them"},
        {" 42 'file'", 42.0L, 42, 4, "an integer field"},
        {"2.5", 2.5L, 0, 0, "to the end: no blank skipped"},
        {"  -.5", -0.5L, 0, 2, "to the end: the skipped blanks only"},
        {"7", 7.0L, 7, 0, "a lone integer"},
        {"12a 3", 0.0L, 0, 4, "an invalid field gives 0 and still moves on"},
        {"", 0.0L, 0, 0, "the empty line"},
        {"   ", 0.0L, 0, 3, "blanks only"},
    };
    ASSERT_FALSE(cases.empty());
    for (const auto& c : cases) {
        SCOPED_TRACE("line \"" + c.line + "\" (" + c.source + ")");
        int next = -1;
        EXPECT_EQ(TakeRealField(c.line, next), c.real);
        EXPECT_EQ(next, c.next);
        next = -1;
        EXPECT_EQ(TakeIntField(c.line, next), c.whole);
        EXPECT_EQ(next, c.next);
    }
}

TEST(FieldReadersTest, RemoveUpToErasesTheFirstCharacters) {
    struct Case {
        int next;
        std::string expected;
    };
    const std::vector<Case> cases = {{3, "def"}, {0, "abcdef"}, {6, ""}, {10, ""}, {-1, "abcdef"}};
    ASSERT_FALSE(cases.empty());
    for (const auto& c : cases) {
        std::string text = "abcdef";
        RemoveUpTo(text, c.next);
        EXPECT_EQ(text, c.expected) << "next " << c.next;
    }
}

// A star fields list line read the way its loader does: each reader, then the consumed characters
// removed, so the `next` values have to compose.
TEST(FieldReadersTest, ReadersWalkALineFieldByField) {
    std::string line = "'ORION.STR' 5.5 -.25 'Orion Nebula' 1";
    int next = 0;
    EXPECT_EQ(TakeQuoted(line, next), "ORION.STR");
    RemoveUpTo(line, next);
    EXPECT_EQ(TakeRealField(line, next), 5.5L);
    RemoveUpTo(line, next);
    EXPECT_EQ(TakeRealField(line, next), -0.25L);
    RemoveUpTo(line, next);
    EXPECT_EQ(line, "'Orion Nebula' 1");
    EXPECT_EQ(TakeQuoted(line, next), "Orion Nebula");
    RemoveUpTo(line, next);
    EXPECT_EQ(TakeIntField(line, next), 1);
    EXPECT_EQ(next, 0);
}

TEST(FieldReadersTest, IntegerFieldBeforeAQuotedName) {
    std::string line = "  17 'A0V.CSP'";
    int next = 0;
    EXPECT_EQ(TakeIntField(line, next), 17);
    RemoveUpTo(line, next);
    EXPECT_EQ(line, "'A0V.CSP'");
    EXPECT_EQ(TakeQuoted(line, next), "A0V.CSP");
}

}  // namespace
}  // namespace foundation
