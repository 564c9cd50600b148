// The scripted host's keyboard: menus by mnemonics, the focus moved by Tab, buttons pressed by Space.
#include <algorithm>
#include <cctype>

#include "platform/scripted/ScriptedHost.h"

namespace platform::scripted {

namespace {

// Gives the upper-cased letter after the first single '&', so "E&xit" yields 'X' and "A && &B"
// yields 'B'. A '&' at the very end marks nothing, and text without a mnemonic yields 0. The casts
// to unsigned char matter because toupper is undefined for negative char values.
char MnemonicOf(const std::string& text) {
    for (std::size_t i = 0; i + 1 < text.size(); ++i) {
        if (text[i] != '&') continue;
        if (text[i + 1] != '&') return static_cast<char>(std::toupper(static_cast<unsigned char>(text[i + 1])));
        ++i;  // "&&" is a plain ampersand
    }
    return 0;
}

// The entries of `items` whose mnemonic is `key`.
std::vector<const MenuItem*> ByMnemonic(const std::vector<MenuItem>& items, char key) {
    std::vector<const MenuItem*> found;
    const char wanted = static_cast<char>(std::toupper(static_cast<unsigned char>(key)));
    for (const MenuItem& item : items) {
        if (!item.Separator && MnemonicOf(item.Text) == wanted) found.push_back(&item);
    }
    return found;
}

// Where Tab goes, in order: the window's client area, its enabled buttons, then its child windows.
void CollectStops(Window& window, std::vector<std::pair<Window*, int>>& stops) {
    // A hidden or destroyed window takes its whole subtree out of the order, so the list can end
    // up empty even for a top-level window.
    if (!window.IsVisible() || window.Destroyed()) return;
    stops.emplace_back(&window, 0);
    for (const PushButton& button : window.Buttons()) {
        if (button.Enabled) stops.emplace_back(&window, button.Id);
    }
    for (const auto& child : window.Children()) {
        // A child without StyleChild is skipped because it keeps a focus of its own: TakeFocus
        // stops climbing at such a window.
        if ((child->Attr.Style & StyleChild) != 0) CollectStops(*child, stops);
    }
}

}  // namespace

// Walks down one menu level per chosen entry. With "&File" holding "&Open", the keys "fo" first
// make File's children the current items, then run Open's command through Command. Keys that stop
// early, run on too long or hit a grayed entry throw before any command runs.
void ScriptedHost::MenuKeys(Window& top, const std::string& keys) {
    const Menu* menu = top.GetMenu();
    if (menu == nullptr || keys.empty()) throw ScriptError("\"" + top.Title() + "\" has no menu to key");
    if (modalDepth_ != 0) throw ScriptError("a dialog has the keyboard");
    const std::vector<MenuItem>* items = &menu->Bar();
    std::string where = "menu of \"" + top.Title() + "\"";
    // In an open pop-up a letter that several entries share moves between them, Return chooses.
    const MenuItem* highlighted = nullptr;
    for (std::size_t i = 0; i < keys.size(); ++i) {
        const MenuItem* item = nullptr;
        if (keys[i] == '\r') {
            if (highlighted == nullptr) throw ScriptError(where + ": Return with no entry highlighted");
            item = highlighted;
        } else {
            const std::vector<const MenuItem*> found = ByMnemonic(*items, keys[i]);
            const std::string letter(1, keys[i]);
            if (found.empty()) throw ScriptError(where + ": no entry has the mnemonic " + letter);
            if (found.size() > 1) {
                // Alt with a letter two entries of the bar share is an ambiguous shortcut: nothing opens.
                if (i == 0) throw ScriptError(where + ": two entries of the bar have the mnemonic " + letter);
                auto at = std::find(found.begin(), found.end(), highlighted);
                // The first press highlights the first match, and later presses step on and wrap.
                // If Save and Send share S under File, "fss\r" chooses Send. A highlight left by
                // another letter is not among the matches, so it also restarts at the first.
                highlighted = at == found.end() || at + 1 == found.end() ? found.front() : *(at + 1);
                continue;
            }
            item = found.front();
        }
        // Each level starts with nothing highlighted, so Return straight after opening a pop-up
        // throws.
        highlighted = nullptr;
        if (item->Grayed) throw ScriptError(where + ": \"" + item->Text + "\" is grayed");
        where += " > " + item->Text;
        if (item->IsPopup()) {
            items = &item->Children;
            continue;
        }
        if (i + 1 != keys.size()) throw ScriptError(where + " is no pop-up");
        Command(top, item->Command);
        return;
    }
    // Reached when the keys run out on an opened pop-up or on an entry that is merely highlighted.
    throw ScriptError(where + " is a pop-up, not a command");
}

ScriptedHost::FocusStop& ScriptedHost::Focus(Window& top) {
    FocusStop& focus = focus_[&top];
    std::vector<std::pair<Window*, int>> stops;
    CollectStops(top, stops);
    // The stored owner is only compared here, not dereferenced. A new entry has a null owner,
    // which matches no stop, so the first call lands on the client area of `top`.
    const bool alive = std::find(stops.begin(), stops.end(), std::pair{focus.Owner, focus.ButtonId}) != stops.end();
    if (!alive) focus = FocusStop{&top, 0};
    // The reference points into focus_, so Tab moves the focus by assigning through it.
    return focus;
}

void ScriptedHost::Tab(Window& top, int times) {
    for (int i = 0; i < times; ++i) {
        FocusStop& focus = Focus(top);
        std::vector<std::pair<Window*, int>> stops;
        CollectStops(top, stops);
        // Focus falls back to `top` even when it is hidden, so this check is what keeps `next`
        // from being read off an empty list.
        if (stops.empty()) throw ScriptError("\"" + top.Title() + "\" is not on the screen");
        auto at = std::find(stops.begin(), stops.end(), std::pair{focus.Owner, focus.ButtonId});
        // After the last stop Tab wraps to the first: with a client area and buttons 1 and 2, Tab
        // on button 2 returns to the client area.
        const auto next = at == stops.end() || at + 1 == stops.end() ? stops.begin() : at + 1;
        focus = FocusStop{next->first, next->second};
    }
}

std::string ScriptedHost::FocusedButton(Window& top) {
    const FocusStop& focus = Focus(top);
    return focus.ButtonId != 0 ? focus.Owner->Button(focus.ButtonId).Text : std::string();
}

void ScriptedHost::KeyDown(Window& top, Key key) {
    Window& target = *Focus(top).Owner;
    target.OnKeyDown(key);
    // Both calls go to the window that had the focus at the start, even if OnKeyDown moves it; a
    // window destroyed by OnKeyDown gets no OnKey.
    if (!target.Destroyed()) target.OnKey(key);
    ProcessPending();
}

void ScriptedHost::KeyUp(Window& top, Key key) {
    // The focus is looked up afresh, so a key whose press moved the focus is released in the new
    // window.
    Focus(top).Owner->OnKeyUp(key);
    ProcessPending();
}

void ScriptedHost::KeyStroke(Window& top, Key key) {
    KeyDown(top, key);
    KeyUp(top, key);
}

void ScriptedHost::SpaceDown(Window& top) {
    // Copied rather than referenced, because the button's handling can change the focus entry.
    const FocusStop focus = Focus(top);
    if (focus.ButtonId == 0) throw ScriptError("Space with no button focused in \"" + top.Title() + "\"");
    // An ordinary button does nothing yet; its click comes in SpaceUp.
    if (focus.Owner->Button(focus.ButtonId).Held) HeldButton(*focus.Owner, focus.ButtonId, ButtonAction::Pressed);
}

void ScriptedHost::SpaceUp(Window& top) {
    const FocusStop focus = Focus(top);
    if (focus.ButtonId == 0) throw ScriptError("Space with no button focused in \"" + top.Title() + "\"");
    // A button clicks when Space comes up on it.
    if (focus.Owner->Button(focus.ButtonId).Held) {
        HeldButton(*focus.Owner, focus.ButtonId, ButtonAction::Released);
    } else {
        Click(*focus.Owner, focus.ButtonId);
    }
}

void ScriptedHost::Space(Window& top) {
    SpaceDown(top);
    SpaceUp(top);
}

void ScriptedHost::Type(Window& top, const std::string& keys) {
    for (const char c : keys) {
        // Letters arrive upper-cased, and the focus is asked for again per character because an
        // earlier one may have moved it.
        Focus(top).Owner->OnChar(static_cast<char>(std::toupper(static_cast<unsigned char>(c))));
        ProcessPending();
    }
}

void ScriptedHost::TakeFocus(Window& window) {
    Window* top = &window;
    while ((top->Attr.Style & StyleChild) != 0 && top->Parent() != nullptr) top = top->Parent();
    // Stored under the top-level window, the key by which Focus looks it up.
    focus_[top] = FocusStop{&window, 0};
}

void ScriptedHost::RecordAccessibleText(const Window& window) {
    std::vector<std::string>& texts = accessibleTexts_[&window];
    // Only changes are kept: A, A, B, A is recorded as A, B, A.
    if (texts.empty() || texts.back() != window.AccessibleText()) texts.push_back(window.AccessibleText());
}

const std::vector<std::string>& ScriptedHost::AccessibleTexts(const Window& window) { return accessibleTexts_[&window]; }

}  // namespace platform::scripted
