#include "help/FindDialog.h"

#include "platform/MessageBox.h"
#include "resources/HelpCommandIds.h"

namespace help {

namespace {

constexpr int FieldLimit = 81;
constexpr int TakenLength = 79;

}  // namespace

using namespace resources::help;

FindDialog::FindDialog(platform::Window* parent, std::string& searchText)
    : platform::Dialog(parent, "HELP_SEARCH"), searchText_(searchText) {}

void FindDialog::SetupDialog() { SetField(IdSearchText, searchText_, FieldLimit); }

void FindDialog::OnCommand(int id) {
    if (id != platform::IdOk && id != IdFindNext) {
        Action = SearchAction::CancelSearch;
        EndDialog(platform::IdCancel);
        return;
    }
    searchText_ = Field(IdSearchText, TakenLength);
    if (searchText_.empty()) {
        Action = SearchAction::CancelSearch;
        EndDialog(platform::IdCancel);
        return;
    }
    Action = id == platform::IdOk ? SearchAction::FromTop : SearchAction::FindNext;
    EndDialog(platform::IdOk);
}

SearchAction RunFindDialog(platform::Window* parent, std::string& searchText) {
    FindDialog dialog(parent, searchText);
    dialog.Execute();
    return dialog.Action;
}

}  // namespace help
