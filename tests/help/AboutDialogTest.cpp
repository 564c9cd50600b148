#include "help/AboutDialog.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/scripted/ScriptedHost.h"

namespace help {
namespace {

using platform::scripted::DialogDriver;
using platform::scripted::ScriptedHost;

TEST(AboutDialogTest, VersionLine) {
    struct Case {
        std::string version;
        std::string expected;
        const char* source;
    };
    const std::vector<Case> cases = {
        {"0.87", "Version 0.87", "the program's version"},
        {"0.87 beta, build 1234", "Version 0.87 beta, b", "cut to 20 characters"},
    };
    ASSERT_FALSE(cases.empty());
    for (const Case& c : cases) {
        ScriptedHost host;
        std::string shown;
        host.ScriptDialog("HELP_ABOUT", [&shown](DialogDriver& d) {
            shown = d.Text(VersionLineControl);
            d.Press(1);
        });
        AboutDialog about(nullptr, c.version);
        EXPECT_EQ(about.Execute(), 1);
        EXPECT_EQ(shown, c.expected) << c.source << ": version \"" << c.version << "\"";
    }
}

}  // namespace
}  // namespace help
