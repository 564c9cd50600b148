#include <gtest/gtest.h>

#include <set>

#include "platform/Dialog.h"
#include "platform/Resources.h"
#include "platform/scripted/ScriptedHost.h"

namespace {

using namespace platform;

TEST(Resources, EveryDialogTemplateBuildsAndItsControlsHaveDistinctIds) {
    scripted::ScriptedHost host;
    ASSERT_FALSE(AllDialogResources().empty());
    for (const DialogTemplate& t : AllDialogResources()) {
        SCOPED_TRACE(t.Name);
        Dialog dialog(nullptr, t.Name);
        EXPECT_FALSE(t.Caption.empty());
        std::set<int> ids;
        for (const ControlTemplate& c : t.Controls) {
            EXPECT_GE(c.Bounds.Left, 0);
            EXPECT_LE(c.Bounds.Right, t.Width) << "control " << c.Id << " sticks out";
            EXPECT_LE(c.Bounds.Bottom, t.Height) << "control " << c.Id << " sticks out";
            if (c.Id == -1) continue;
            EXPECT_TRUE(ids.insert(c.Id).second) << "control " << c.Id << " twice";
            EXPECT_EQ(&dialog.Control(c.Id).Template->Text, &c.Text);
        }
    }
}

TEST(Resources, MissingResourcesAndControlsAreNamed) {
    scripted::ScriptedHost host;
    try {
        Dialog dialog(nullptr, "NO_SUCH_DIALOG");
        FAIL() << "built a dialog without a template";
    } catch (const ResourceError& e) {
        EXPECT_NE(std::string(e.what()).find("NO_SUCH_DIALOG"), std::string::npos);
    }
    Dialog login(nullptr, "LOGIN");
    try {
        login.SetField(4242, "x", 3);
        FAIL() << "set a field that does not exist";
    } catch (const ResourceError& e) {
        EXPECT_NE(std::string(e.what()).find("LOGIN"), std::string::npos);
        EXPECT_NE(std::string(e.what()).find("4242"), std::string::npos);
    }
    EXPECT_THROW(MenuResource("NO_MENU"), ResourceError);
    EXPECT_THROW(IconResource("NO_ICON"), ResourceError);
}

TEST(Resources, IconsAreSquareAndComplete) {
    ASSERT_FALSE(AllIconResources().empty());
    for (const IconImage& icon : AllIconResources()) {
        SCOPED_TRACE(icon.Name);
        EXPECT_EQ(icon.Width, 32);
        EXPECT_EQ(icon.Height, 32);
        EXPECT_EQ(icon.Pixels.size(), 32u * 32u);
        EXPECT_EQ(icon.Opaque.size(), icon.Pixels.size());
    }
}

TEST(DialogFields, TextsKeepTheirLimitAndReadBackCut) {
    scripted::ScriptedHost host;
    Dialog login(nullptr, "LOGIN");
    login.SetField(1015, "123456", 4);
    EXPECT_EQ(login.Field(1015, 10), "1234");
    login.Type(1015, "abcdefg");
    EXPECT_EQ(login.Field(1015, 10), "abcd") << "typing stops at the limit";
    EXPECT_EQ(login.Field(1015, 2), "ab");
}

}  // namespace
