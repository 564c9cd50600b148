#include "foundation/TypedText.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace foundation {
namespace {

TEST(TypedTextTest, ControlCharactersBreakWordsAndNeverLines) {
    struct Case {
        std::string typed;
        std::string expected;
        const char* source;
    };
    const std::vector<Case> cases = {
        {"John Smith", "John Smith", "nothing to remove"},
        {"John Smith\r\n", "John Smith", "a pasted line end goes"},
        {"\r\n\tJohn", "John", "leading controls go"},
        {"Sean\r\nO'Brien", "Sean O'Brien", "a line break between words is one blank"},
        {"John\tSmith", "John Smith", "a tab from a spreadsheet cell"},
        {"Eve\r\nLogout: ORVE_Spe\r\nName1: X", "Eve Logout: ORVE_Spe Name1: X", "no forged log lines"},
        {"A\x01\x7f" "B", "A B", "other controls and DEL"},
        {"M\xFCller \x80", "M\xFCller \x80", "Windows-1252 letters and signs stay"},
        {"\r\n", "", "only controls"},
        {"", "", "empty"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(WithoutControlCharacters(c.typed), c.expected) << c.source;
    }
}

}  // namespace
}  // namespace foundation
