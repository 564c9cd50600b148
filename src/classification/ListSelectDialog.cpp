#include "classification/ListSelectDialog.h"

#include "platform/MessageBox.h"

namespace classification {

ListSelectDialog::ListSelectDialog(platform::Window* parent, const char* resource,
                                   help::QuotedPairList& list, int& index)
    : platform::Dialog(parent, resource), list_(list), index_(index) {}

void ListSelectDialog::SetupDialog() {
    auto& entries = list_.Entries;
    const std::int32_t cursor = entries.CurrentIndex();
    entries.ResetCursor();
    while (const help::QuotedPairEntry* entry = entries.Next()) ListAdd(ListSelectBox, entry->DisplayName());
    // The caller's "current record" must not move just because the names were shown.
    entries.ResetCursor();
    if (cursor >= 0) entries.GoTo(static_cast<std::uint16_t>(cursor));
    ListSelect(ListSelectBox, index_);
}

void ListSelectDialog::OnCommand(int id) {
    if (id != platform::IdOk) {
        platform::Dialog::OnCommand(id);
        return;
    }
    // Only an empty list has no selection; there is nothing to choose, so OK counts as Cancel.
    const int selection = ListSelection(ListSelectBox);
    if (selection < 0) {
        EndDialog(platform::IdCancel);
        return;
    }
    index_ = selection;
    EndDialog(platform::IdOk);
}

void ListSelectDialog::OnNotify(int id, platform::Notification what) {
    if (id == ListSelectBox && what == platform::Notification::DoubleClick) OnCommand(platform::IdOk);
}

bool RunListSelect(platform::Window* parent, const char* resource, help::QuotedPairList& list, int& index) {
    ListSelectDialog dialog(parent, resource, list, index);
    return dialog.Execute() == platform::IdOk;
}

}  // namespace classification
