#pragma once

#include <functional>
#include <string>
#include <vector>

namespace platform {

struct MenuTemplate;

// One entry of a menu bar or pop-up. A pop-up has children and no command.
struct MenuItem {
    std::string Text;  // "&" marks the mnemonic
    int Command = 0;
    bool Separator = false;
    bool Grayed = false;
    bool Checked = false;
    bool RightJustify = false;  // put at the right end of the menu bar
    std::vector<MenuItem> Children;

    bool IsPopup() const { return !Children.empty(); }
};

// A window's menu bar, built from a resource; entries are found by command anywhere in the tree,
// or by position in the bar.
class Menu {
public:
    explicit Menu(const MenuTemplate& source);

    const std::string& Name() const { return name_; }
    const std::vector<MenuItem>& Bar() const { return bar_; }

    // False when no entry has the command.
    bool EnableCommand(int command, bool enabled);
    bool CheckCommand(int command, bool checked);
    // Position in the menu bar, from 0.
    bool EnablePosition(int position, bool enabled);
    // Position inside the pop-up at `barPosition`.
    bool EnableSubPosition(int barPosition, int position, bool enabled);

    const MenuItem* FindCommand(int command) const;
    // The entry exists and neither it nor a pop-up above it is grayed.
    bool IsCommandAvailable(int command) const;
    const MenuItem* AtPosition(int position) const;

    // The host redraws the bar when told; every change above also tells it.
    void SetChangeListener(std::function<void()> listener) { changed_ = std::move(listener); }
    void DrawMenuBar() const;

private:
    MenuItem* Find(int command, std::vector<MenuItem>& items);

    std::string name_;
    std::vector<MenuItem> bar_;
    std::function<void()> changed_;
};

}  // namespace platform
