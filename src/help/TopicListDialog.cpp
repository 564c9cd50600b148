#include "help/TopicListDialog.h"

#include "foundation/TextCase.h"
#include "help/FindDialog.h"
#include "help/TextSearch.h"
#include "platform/MessageBox.h"
#include "resources/HelpCommandIds.h"

namespace help {

using namespace resources::help;

TopicListDialog::TopicListDialog(platform::Window* parent, HelpTopicList& list, std::uint16_t& selectedIndex)
    : platform::Dialog(parent, "HELP_LIST"), list_(list), selectedIndex_(selectedIndex) {}

void TopicListDialog::SetupDialog() {
    list_.Entries.ResetCursor();
    // The cursor ends on the last entry, so a first "Find Next" finds nothing.
    while (const HelpTopicEntry* entry = list_.Entries.Next()) {
        ListAdd(IdTopicList, entry->DisplayName());
        if (list_.Entries.AtLast()) break;
    }
    ListSelect(IdTopicList, selectedIndex_);
}

void TopicListDialog::OnNotify(int id, platform::Notification what) {
    if (id == IdTopicList && what == platform::Notification::DoubleClick) Ok();
}

void TopicListDialog::OnCommand(int id) {
    switch (id) {
        case platform::IdOk: Ok(); break;
        case IdSearch: Search(); break;
        default:
            Accepted = false;
            EndDialog(platform::IdCancel);
            break;
    }
}

void TopicListDialog::Ok() {
    const int selection = ListSelection(IdTopicList);
    // Nothing chosen is a cancel, where the exercise would hand the caller a selection of none.
    if (selection < 0) {
        Accepted = false;
        EndDialog(platform::IdCancel);
        return;
    }
    const HelpTopicEntry* entry = list_.Entries.GoTo(static_cast<std::uint16_t>(selection));
    if (entry != nullptr && foundation::EqualsIgnoringCase(entry->FileName(), GroupBeginKeyword)) {
        platform::Beep();
        platform::MessageBox("Select Sub-Topic Under\r\n\"" + entry->DisplayName() + "\"", "Topic Heading",
                             platform::MbOk);
        return;
    }
    selectedIndex_ = static_cast<std::uint16_t>(selection);
    Accepted = true;
    EndDialog(platform::IdOk);
}

void TopicListDialog::Search() {
    const SearchAction action = RunFindDialog(Parent(), SearchText);
    if (action == SearchAction::CancelSearch) return;
    const int start = action == SearchAction::FromTop ? 0 : list_.Entries.CurrentIndex() + 1;
    SearchText = foundation::ToLowerAscii(SearchText);
    const int found =
        FindContaining(list_.Entries, start, SearchText, [](const HelpTopicEntry& e) { return e.DisplayName(); });
    if (found < 0) {
        ReportNotFound(SearchText);
        return;
    }
    ListSelect(IdTopicList, found);
}

}  // namespace help
