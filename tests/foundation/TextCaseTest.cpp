#include "foundation/TextCase.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

TEST(TextCase, OnlyAsciiLettersHaveACase) {
    struct Case { std::string a, b; bool equal; };
    const std::vector<Case> cases = {
        {"Instructor", "INSTRUCTOR", true}, {"instructor", "Instructor", true}, {"Instructor", "Instructo", false},
        {"", "", true}, {"\xC9t\xE9", "\xE9T\xE9", false},  // accented letters keep their case
        {"A[", "a{", false},
    };
    ASSERT_FALSE(cases.empty());
    for (const Case& c : cases) EXPECT_EQ(foundation::EqualsIgnoringCase(c.a, c.b), c.equal) << c.a << " / " << c.b;
    EXPECT_EQ(foundation::ToLowerAscii("Variable STARS 12"), "variable stars 12");
}

}  // namespace
