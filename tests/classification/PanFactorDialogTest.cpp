#include "classification/PanFactorDialog.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/MessageBox.h"
#include "platform/scripted/ScriptedHost.h"

namespace classification {
namespace {

using platform::scripted::DialogDriver;
using platform::scripted::ScriptedHost;

TEST(PanFactorDialogTest, BadValuesBeepAndAskAgainUntilAValidOne) {
    ScriptedHost host;
    std::vector<std::string> shown;
    const auto answer = [&](const std::string& typed) {
        host.ScriptDialog("PANFCTR_DLG", [&shown, typed](DialogDriver& d) {
            shown.push_back(d.Text(PanFactorField));
            d.Type(PanFactorField, typed);
            d.Press(platform::IdOk);
        });
    };
    for (const char* typed : {"1.5", "abc", "0", "-0.5", "", "0.35"}) answer(typed);
    long double factor = 0.2L;
    RunPanFactorDialog(nullptr, factor);

    EXPECT_TRUE(host.AllScriptsUsed()) << host.UnusedScripts();
    EXPECT_EQ(factor, 0.35L);
    EXPECT_EQ(host.BeepCount(), 5) << "one beep for each refused value";
    ASSERT_EQ(shown.size(), 6u);
    EXPECT_EQ(shown.front(), "0.20") << "the factor with width 4 and 2 decimals";
}

TEST(PanFactorDialogTest, OneIsTheLargestFactorAndCancelKeepsTheOldOne) {
    ScriptedHost host;
    host.ScriptDialog("PANFCTR_DLG", [](DialogDriver& d) {
        d.Type(PanFactorField, "1.000");
        d.Press(platform::IdOk);
    });
    long double factor = 0.2L;
    RunPanFactorDialog(nullptr, factor);
    EXPECT_EQ(factor, 1.0L) << "typing stops at 4 characters: 1.00";

    host.ScriptDialog("PANFCTR_DLG", [](DialogDriver& d) {
        d.Type(PanFactorField, "0.5");
        d.Escape();
    });
    RunPanFactorDialog(nullptr, factor);
    EXPECT_EQ(factor, 1.0L);
    EXPECT_EQ(host.BeepCount(), 0);
    EXPECT_TRUE(host.AllScriptsUsed()) << host.UnusedScripts();
}

}  // namespace
}  // namespace classification
