#include "foundation/KeyFile.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace foundation {
namespace {

TEST(KeyFileTest, ReadsKeysByGroupAsTheDesktopWritesThem) {
    struct Case {
        const char* what;
        std::string text;
        KeyValues expected;
    };
    const std::vector<Case> cases = {
        {"a key in its group", "[Exercise]\nDirectory=/srv/lab\n", {{"Exercise/Directory", "/srv/lab"}}},
        {"blanks and CR LF dropped", "  [Exercise]\r\n  Template =  /srv/t x \r\n", {{"Exercise/Template", "/srv/t x"}}},
        {"comments and lines without =", "# note\n[Exercise]\n; old\nDirectory\n", {}},
        {"a key before any group is ignored", "Directory=/a\n[Exercise]\n", {}},
        {"the later key wins", "[Exercise]\nDirectory=/a\nDirectory=/b", {{"Exercise/Directory", "/b"}}},
        {"groups keep their keys apart", "[A]\nk=1\n[B]\nk=2\n", {{"A/k", "1"}, {"B/k", "2"}}},
        {"an = inside the value stays", "[Exercise]\nDirectory=/a=b\n", {{"Exercise/Directory", "/a=b"}}},
    };
    ASSERT_FALSE(cases.empty());
    for (const Case& c : cases) {
        KeyValues values;
        ParseKeyFile(c.text, values);
        EXPECT_EQ(values, c.expected) << c.what;
    }
}

TEST(KeyFileTest, AMissingFileLeavesTheValuesAsTheyWere) {
    KeyValues values = {{"Exercise/Directory", "/kept"}};
    EXPECT_FALSE(ReadKeyFile("/nonexistent/orve-spectra.conf", values));
    EXPECT_EQ(values.at("Exercise/Directory"), "/kept");
}

}  // namespace
}  // namespace foundation
