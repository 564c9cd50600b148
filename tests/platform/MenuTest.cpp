#include <gtest/gtest.h>

#include "platform/Menu.h"
#include "platform/Resources.h"
#include "resources/CommandIds.h"

namespace {

using namespace platform;
using namespace resources;

TEST(Menu, MainMenuHasTheExerciseEntriesInOrder) {
    Menu menu(MenuResource("MAIN_MENU"));
    std::vector<std::string> bar;
    for (const MenuItem& item : menu.Bar()) bar.push_back(item.Text);
    EXPECT_EQ(bar, (std::vector<std::string>{"&Log In...", "&Run", "&Field...", "&Telescope", "&Quit", "&Help"}));
    EXPECT_TRUE(menu.Bar()[5].RightJustify);
    EXPECT_TRUE(menu.FindCommand(CmAccess04)->Checked);
    Menu generic(MenuResource("DEFLT_MENU"));
    EXPECT_EQ(generic.Bar()[1].Command, CmRun);
    EXPECT_FALSE(generic.Bar()[1].IsPopup());
}

TEST(Menu, CommandsAreAvailableOnlyWhenNothingAboveThemIsGrayed) {
    Menu menu(MenuResource("MAIN_MENU"));
    int redraws = 0;
    menu.SetChangeListener([&] { ++redraws; });
    EXPECT_FALSE(menu.IsCommandAvailable(CmTakeSpectra)) << "the Run pop-up starts grayed";
    EXPECT_TRUE(menu.EnablePosition(1, true));
    EXPECT_TRUE(menu.IsCommandAvailable(CmTakeSpectra));
    EXPECT_TRUE(menu.EnableCommand(CmTakeSpectra, false));
    EXPECT_FALSE(menu.IsCommandAvailable(CmTakeSpectra));
    EXPECT_TRUE(menu.EnablePosition(3, true));
    EXPECT_TRUE(menu.IsCommandAvailable(CmRequest10));
    EXPECT_TRUE(menu.EnableSubPosition(3, 0, false));
    EXPECT_FALSE(menu.IsCommandAvailable(CmRequest10)) << "its sub-menu is grayed";
    EXPECT_TRUE(menu.IsCommandAvailable(CmAccess04));
    EXPECT_FALSE(menu.IsCommandAvailable(9999));
    EXPECT_FALSE(menu.EnableCommand(9999, true));
    EXPECT_FALSE(menu.EnablePosition(6, true));
    EXPECT_FALSE(menu.EnableSubPosition(3, 9, true));
    EXPECT_EQ(redraws, 4) << "every change that took place redraws the bar";
}

}  // namespace
