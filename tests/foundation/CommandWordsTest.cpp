#include "foundation/CommandWords.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace foundation {
namespace {

TEST(CommandWordsTest, LinesSplitAsAShellSplitsThemWithoutExpandingAnything) {
    struct Case {
        std::string line;
        std::vector<std::string> words;
    };
    const std::vector<Case> cases = {
        {"", {}},
        {" \t ", {}},
        {"soffice", {"soffice"}},
        {"  soffice   --calc\tx.ctx  ", {"soffice", "--calc", "x.ctx"}},
        {"'/opt/my calc/calc' -o", {"/opt/my calc/calc", "-o"}},
        {"\"a \\\"b\\\" \\\\ \\$HOME \\x\"", {"a \"b\" \\ $HOME \\x"}},
        {"a\\ b c\\'d", {"a b", "c'd"}},
        {"x'y'\"z\"w", {"xyzw"}},
        {"''", {""}},
        {"calc '' x", {"calc", "", "x"}},  // an empty word stays a word when a blank follows it
        {"calc \"\"\t''", {"calc", "", ""}},
        {"calc; rm -rf ~ | cat $(id) `id` &", {"calc;", "rm", "-rf", "~", "|", "cat", "$(id)", "`id`", "&"}},
        {"'open quote runs on", {"open quote runs on"}},
        {"\"open", {"open"}},
        {"end\\", {"end\\"}},
    };
    ASSERT_FALSE(cases.empty());
    for (const Case& c : cases) EXPECT_EQ(CommandWords(c.line), c.words) << "line [" << c.line << "]";
}

}  // namespace
}  // namespace foundation
