#include "platform/Menu.h"

#include "platform/Resources.h"

namespace platform {

Menu::Menu(const MenuTemplate& source) : name_(source.Name), bar_(source.Bar) {}

namespace {

// Depth first, so an entry is found wherever it sits in the pop-ups; works for const and not.
template <typename Items>
auto FindCommandIn(int command, Items& items) -> decltype(&items[0]) {
    for (auto& item : items) {
        if (!item.IsPopup() && !item.Separator && item.Command == command) return &item;
        if (auto* found = FindCommandIn(command, item.Children)) return found;
    }
    return nullptr;
}

bool AvailableIn(int command, const std::vector<MenuItem>& items) {
    for (const MenuItem& item : items) {
        if (item.Grayed) continue;
        if (!item.IsPopup() && !item.Separator && item.Command == command) return true;
        if (AvailableIn(command, item.Children)) return true;
    }
    return false;
}

}  // namespace

bool Menu::IsCommandAvailable(int command) const { return AvailableIn(command, bar_); }

MenuItem* Menu::Find(int command, std::vector<MenuItem>& items) { return FindCommandIn(command, items); }

const MenuItem* Menu::FindCommand(int command) const { return FindCommandIn(command, bar_); }

const MenuItem* Menu::AtPosition(int position) const {
    if (position < 0 || position >= static_cast<int>(bar_.size())) return nullptr;
    return &bar_[static_cast<std::size_t>(position)];
}

bool Menu::EnableCommand(int command, bool enabled) {
    MenuItem* item = Find(command, bar_);
    if (item == nullptr) return false;
    item->Grayed = !enabled;
    DrawMenuBar();
    return true;
}

bool Menu::CheckCommand(int command, bool checked) {
    MenuItem* item = Find(command, bar_);
    if (item == nullptr) return false;
    item->Checked = checked;
    DrawMenuBar();
    return true;
}

bool Menu::EnablePosition(int position, bool enabled) {
    if (position < 0 || position >= static_cast<int>(bar_.size())) return false;
    bar_[static_cast<std::size_t>(position)].Grayed = !enabled;
    DrawMenuBar();
    return true;
}

bool Menu::EnableSubPosition(int barPosition, int position, bool enabled) {
    if (barPosition < 0 || barPosition >= static_cast<int>(bar_.size())) return false;
    auto& children = bar_[static_cast<std::size_t>(barPosition)].Children;
    if (position < 0 || position >= static_cast<int>(children.size())) return false;
    children[static_cast<std::size_t>(position)].Grayed = !enabled;
    DrawMenuBar();
    return true;
}

void Menu::DrawMenuBar() const {
    if (changed_) changed_();
}

}  // namespace platform
