/*
 * Drives windows through a scripted host with the keyboard and compares what reached them, kept as
 * lines of text in one shared log, with the exact sequence expected. Each test starts from a
 * Frame: a top window that takes keys and a child that passes them on, with buttons in both.
 * Because both windows write to the same log, a single comparison shows which of them got a key
 * and in what order. Input that cannot work, such as Space with no button focused, has to surface
 * as a ScriptError.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/Window.h"
#include "platform/scripted/ScriptedHost.h"
#include "resources/ClassifyCommandIds.h"

namespace {

using namespace platform;
using platform::scripted::ScriptError;
using platform::scripted::ScriptedHost;

// Logs what reaches it; a child hands keys it does not take to its parent.
class KeyProbe : public Window {
public:
    // The log is held by reference, so it must be built before the probe and outlive it.
    KeyProbe(Window* parent, std::string title, std::vector<std::string>& log, unsigned style, bool takesKeys)
        : Window(parent, std::move(title)), log_(log), takesKeys_(takesKeys) {
        Attr.Style = style;
        Attr.Client = Rect::FromSize(0, 0, 40, 30);
    }
    void OnCommand(int command) override { log_.push_back(Title() + " command " + std::to_string(command)); }
    void OnButton(int id) override { log_.push_back(Title() + " button " + std::to_string(id)); }
    void OnButtonMouse(int id, ButtonAction action) override {
        log_.push_back(Title() + " held " + std::to_string(id) + (action == ButtonAction::Pressed ? " down" : " up"));
    }
    void OnKeyDown(Key key) override {
        // A probe that does not take keys falls back on Window's own handler, which is what
        // carries the key up to the parent; without that call the key would end here.
        if (!takesKeys_) return Window::OnKeyDown(key);
        log_.push_back(Title() + " down " + std::to_string(static_cast<int>(key)));
    }
    void OnKeyUp(Key key) override {
        if (!takesKeys_) return Window::OnKeyUp(key);
        log_.push_back(Title() + " up " + std::to_string(static_cast<int>(key)));
    }
    void OnChar(char c) override {
        if (!takesKeys_) return Window::OnChar(c);
        log_.push_back(Title() + " char " + std::string(1, c));
    }

private:
    std::vector<std::string>& log_;
    bool takesKeys_;
};

// Member order matters: the host is built before the window and goes after it, and the log
// precedes the window that refers to it.
struct Frame {
    ScriptedHost host;
    std::vector<std::string> log;
    KeyProbe top{nullptr, "top", log, StylePopup, true};
    KeyProbe* child = nullptr;

    Frame() {
        top.Attr.MenuName = "SPCL_MENU";
        top.AddButton(1, "One", Rect::FromSize(0, 0, 10, 10));
        top.AddButton(2, "Two", Rect::FromSize(0, 0, 10, 10));
        child = top.AddChild(std::make_unique<KeyProbe>(&top, "child", log, StyleChild, false));
        // The last argument makes this a held button, which reports down and up through
        // OnButtonMouse instead of a single OnButton.
        child->AddButton(3, "Held", Rect::FromSize(0, 0, 10, 10), true);
        top.Create();
        top.Show();
        child->Show();
    }
};

TEST(ScriptedKeyboard, TabGoesThroughClientsAndEnabledButtonsInOrderAndSpacePressesThem) {
    Frame f;
    // Graying Two takes it out of the Tab order, so the five steps below pass over it.
    f.top.EnableButton(2, false);
    std::vector<std::string> seen;
    for (int i = 0; i < 5; ++i) {
        f.host.Tab(f.top);
        seen.push_back(f.host.FocusedButton(f.top));
    }
    // One, the child's client (no button), Held, round to the top's client, One.
    EXPECT_EQ(seen, (std::vector<std::string>{"One", "", "Held", "", "One"}));
    f.host.Space(f.top);
    // The loop left the focus on One; two Tabs pass the child's client area and land on Held,
    // whose press and release are reported to the child, its owner.
    f.host.Tab(f.top, 2);
    f.host.SpaceDown(f.top);
    f.host.SpaceUp(f.top);
    EXPECT_EQ(f.log, (std::vector<std::string>{"top button 1", "child held 3 down", "child held 3 up"}));
    // A button grayed under the focus gives it back to the window.
    f.child->EnableButton(3, false);
    EXPECT_EQ(f.host.FocusedButton(f.top), "");
    EXPECT_THROW(f.host.Space(f.top), ScriptError);
}

TEST(ScriptedKeyboard, AChildHandsTheKeysItDoesNotTakeToItsParent) {
    Frame f;
    f.host.Tab(f.top, 3);  // past One and Two to the child's client area
    ASSERT_EQ(f.host.FocusedButton(f.top), "");
    f.host.KeyStroke(f.top, Key::Left);
    // The small d is expected as a capital D in the log.
    f.host.Type(f.top, "d");
    const std::string left = std::to_string(static_cast<int>(Key::Left));
    EXPECT_EQ(f.log, (std::vector<std::string>{"top down " + left, "top up " + left, "top char D"}));
}

TEST(ScriptedKeyboard, MenusByTheirMnemonics) {
    namespace cls = resources::classify;
    struct Case {
        const char* keys;
        // Zero can serve as the marker only while no command used in the table has that value.
        int command;  // 0: a script error
    };
    // Letters walk down the menu: in "LSL" the first two open pop-ups and the third picks the
    // command. Two Rs stop on Record, a third moves on to the grayed item. A key left over after a
    // command, as in "BX", is an error.
    const Case cases[] = {
        {"B", cls::CmBack},
        {"b", cls::CmBack},
        {"LA", cls::CmAtlas},
        {"LSL", cls::CmProgramList},
        // "&Record" and "Sp&Readsheet" share R: each R highlights the next, Return chooses.
        {"RR\r", cls::CmRecord},
        {"RR", 0},
        {"RRR\r", 0},  // Sp&Readsheet is grayed
        {"L", 0},      // a pop-up, not a command
        {"Z", 0},
        {"BX", 0},
    };
    int ran = 0;
    for (const Case& c : cases) {
        // A new frame for each case keeps the log down to that case's one command.
        Frame f;
        if (c.command == 0) {
            EXPECT_THROW(f.host.MenuKeys(f.top, c.keys), ScriptError) << c.keys;
        } else {
            f.host.MenuKeys(f.top, c.keys);
            EXPECT_EQ(f.log, std::vector<std::string>{"top command " + std::to_string(c.command)}) << c.keys;
        }
        ++ran;
    }
    EXPECT_GT(ran, 0);
}

TEST(ScriptedKeyboard, AccessibleTextsAreRecordedWhenTheyChange) {
    Frame f;
    f.top.SetAccessibleText("one");
    // The repeated text adds no entry: three calls leave two texts.
    f.top.SetAccessibleText("one");
    f.top.SetAccessibleText("two");
    EXPECT_EQ(f.host.AccessibleTexts(f.top), (std::vector<std::string>{"one", "two"}));
    f.child->SetAccessibleName("Panel");
    EXPECT_EQ(f.child->AccessibleName(), "Panel");
    EXPECT_EQ(f.top.AccessibleName(), "top") << "a window without its own name goes by its title";
}

}  // namespace
