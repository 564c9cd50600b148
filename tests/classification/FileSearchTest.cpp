#include "classification/FileSearch.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "support/TemporaryDirectory.h"

namespace classification {
namespace {

TEST(FileSearchTest, PatternsMatchAsOnDos) {
    struct Case {
        std::string name;
        std::string pattern;
        bool matches;
        const char* source;
    };
    const std::vector<Case> cases = {
        {"JSMIT001.CSP", "*.CSP", true, "any name"},
        {"jsmit001.csp", "JSMIT*.CSP", true, "letters in any case"},
        {"JSMIT001.CSPX", "*.CSP", false, "the extension must end the name"},
        {"JSMI001.CSP", "JSMIT*.CSP", false, "the prefix must be whole"},
        {"JSMIT.CSP", "JSMIT*.CSP", true, "the star may stand for nothing"},
        {"A.B.CSP", "*.CSP", true, "the star backs up past an earlier dot"},
        {"AB.CSP", "A?.CSP", true, "a question mark is one character"},
        {"A.CSP", "A?.CSP", false, "but never none"},
        {"", "*", true, "the empty name against a lone star"},
    };
    ASSERT_FALSE(cases.empty());
    for (const Case& c : cases) {
        EXPECT_EQ(MatchesPattern(c.name, c.pattern), c.matches) << c.source << ": " << c.name << " / " << c.pattern;
    }
}

TEST(FileSearchTest, ListsPlainFilesInNameOrderFromADirectoryInAnyCase) {
    test_support::TemporaryDirectory directory;
    const std::filesystem::path data = directory.Path() / "Data";
    for (const char* name : {"b.csp", "A.CSP", "OTHER.TXT", ".HIDDEN.CSP"}) directory.Write(data / name, {'x'});
    std::filesystem::create_directories(data / "DIR.CSP");

    const std::vector<std::string> expected = {"A.CSP", "b.csp"};
    EXPECT_EQ(SearchFiles((data / "*.CSP").string()), expected) << "directories and hidden files are left out";
    EXPECT_EQ(SearchFiles(directory.Path().string() + "\\DATA\\*.csp"), expected)
        << "backslashes and a directory written in another case";
    EXPECT_TRUE(SearchFiles((directory.Path() / "Missing" / "*.CSP").string()).empty());
}

}  // namespace
}  // namespace classification
