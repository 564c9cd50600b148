/*
 * Checks the two conversions between a stored directory and the text shown for it: one adds a
 * backslash where no separator or colon ends the path, the other takes a final backslash off.
 */
#include "options/DirectoryPath.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace options {
namespace {

struct PathCase {
    std::string Given;
    std::string Expected;
};

TEST(DirectoryPath, ATypedPathGetsItsSeparator) {
    const std::vector<PathCase> cases = {
        {"C:\\DATA", "C:\\DATA\\"}, {"C:\\DATA\\", "C:\\DATA\\"}, {"A:", "A:"},  {"data/", "data/"},
        {"data", "data\\"},         {"", ""},                     {"\\", "\\"},
    };
    ASSERT_FALSE(cases.empty());
    for (const PathCase& c : cases) EXPECT_EQ(WithDirectorySeparator(c.Given), c.Expected) << "typed " << c.Given;
}

TEST(DirectoryPath, TheDialogShowsThePathWithoutItsBackslash) {
    const std::vector<PathCase> cases = {
        {"C:\\DATA\\", "C:\\DATA"}, {"A:", "A:"}, {"data/", "data/"}, {"", ""}, {"\\", ""},
    };
    ASSERT_FALSE(cases.empty());
    for (const PathCase& c : cases) {
        EXPECT_EQ(ShownDirectory(c.Given), c.Expected) << "stored " << c.Given;
        // The condition groups as (empty or a lone backslash) ? "" : given. A lone backslash is
        // shown as empty text and stays empty when confirmed; the other paths here come back
        // unchanged.
        EXPECT_EQ(WithDirectorySeparator(ShownDirectory(c.Given)), c.Given.empty() || c.Given == "\\" ? "" : c.Given)
            << "shown and confirmed again, stored " << c.Given;
    }
}

}  // namespace
}  // namespace options
