#include "foundation/WordWrap.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace foundation {
namespace {

// Every line until the state reports the last; a bounded number of calls so that a fault that
// stops making progress fails instead of hanging.
std::vector<std::string> AllLines(const std::string& text, std::size_t width) {
    WordWrap state;
    WrapInit(state, text, width);
    std::vector<std::string> lines;
    while (!state.Done && lines.size() <= text.size() + 1) lines.push_back(WrapNextLine(state));
    return lines;
}

TEST(WordWrapTest, BreaksAtTheLastBlankWithinTheWidth) {
    struct Case {
        std::string text;
        std::size_t width;
        std::vector<std::string> lines;
        const char* source;
    };
    const std::vector<Case> cases = {
        {"", 40, {""}, "the empty text is one empty line"},
        {"strong Balmer lines", 40, {"strong Balmer lines"}, "a text that fits"},
        {"aaaa bbbb", 9, {"aaaa bbbb"}, "exactly the width fits"},
        {"aaaa bbbb cccc", 9, {"aaaa bbbb", "cccc"}, "a blank right at the width"},
        {"aaaa bbbb   cccc", 9, {"aaaa bbbb", "cccc"}, "a run of blanks at the width is dropped whole"},
        {"aaaa bbbbb cccc", 9, {"aaaa", "bbbbb", "cccc"}, "the break moves back to a blank"},
        {"aa  bbbb", 5, {"aa ", "bbbb"}, "a break before the width drops one blank only"},
        {"abcdefghij klm", 4, {"abcd", "efgh", "ij", "klm"}, "no blank within the width: cut at the width"},
        {"ab", 0, {"a", "b", ""}, "width 0 still makes progress"},
        {"abc   ", 3, {"abc", ""}, "trailing blanks at the width leave an empty last line"},
    };
    ASSERT_FALSE(cases.empty());
    for (const auto& c : cases) {
        SCOPED_TRACE("text \"" + c.text + "\" width " + std::to_string(c.width) + " (" + c.source + ")");
        EXPECT_EQ(AllLines(c.text, c.width), c.lines);
    }
}

TEST(WordWrapTest, InitStartsAFreshPass) {
    WordWrap state;
    WrapInit(state, "one two three", 5);
    EXPECT_EQ(WrapNextLine(state), "one");
    EXPECT_FALSE(state.Done);
    EXPECT_EQ(state.Rest, "two three");
    WrapInit(state, "four", 5);
    EXPECT_FALSE(state.Done);
    EXPECT_EQ(state.BreakPos, 0u);
    EXPECT_EQ(WrapNextLine(state), "four");
    EXPECT_TRUE(state.Done);
}

}  // namespace
}  // namespace foundation
