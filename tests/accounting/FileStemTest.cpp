#include "accounting/FileStem.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "accounting/LoginRecord.h"

namespace accounting {
namespace {

TEST(FileStemTest, StemsFromTheFirstName) {
    struct Case {
        std::string name1;
        bool answeredYes;
        std::string expected;
        const char* source;
    };
    const std::vector<Case> cases = {
        {"John Smith", true, "JSmith", "initial and last word"},
        {"Mary Ann Johnson", true, "MJohnso", "initial and last word, cut to 7"},
        {"Einstein", true, "Einstein", "one word of 8"},
        {"Alexandria", true, "Alexandr", "one word, cut to 8"},
        {"John Smith ", true, "J", "nothing after the last blank"},
        {"", true, "NOLOG", "Yes with an empty first name"},
        {"John Smith", false, "NOLOG", "any answer but Yes"},
        {std::string(NotLoggedInName), false, "NOLOG", "confirmed empty login"},
        {"M\xFCller", true, "M\xFCller", "Windows-1252 letters stay"},
        {"John .Smith", true, "J.Smith", "a dot inside stays"},
        {". Smith", true, "Smith", "leading dot dropped"},
        {"../../etc", true, "et", "cut to 8 first, then slashes and leading dots dropped"},
        {"A/B/C/D/E/F", true, "ABCD", "cut to 8 first, then slashes dropped"},
        {"a\\b:c*d?", true, "abcd", "backslash, colon, star and question mark dropped"},
        {"x\"<>|y", true, "xy", "quote, angle brackets and bar dropped"},
        {"Sean O'Brien", true, "SOBrie", "an apostrophe cannot be carried in the single-quoted lists"},
        {"D'Arcy", true, "DArcy", "an apostrophe in a single word"},
        {"Tab\tDel\x7f", true, "TabDel", "control characters dropped"},
        {"...", true, "NOLOG", "only dots"},
        {"Jo /:*?", true, "J", "last word entirely unsafe"},
        {"\"<>|", true, "NOLOG", "nothing safe left"},
    };
    ASSERT_FALSE(cases.empty());
    for (const Case& c : cases) {
        EXPECT_EQ(MakeFileStem(c.name1, c.answeredYes), c.expected)
            << c.source << ": name \"" << c.name1 << "\", Yes " << c.answeredYes;
    }
}

}  // namespace
}  // namespace accounting
