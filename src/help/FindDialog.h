#pragma once

#include <string>

#include "platform/Dialog.h"

namespace help {

enum class SearchAction { FromTop, FindNext, CancelSearch };

// "Find Help": asks for a text to look for, from the top or after the last match. The text is
// the caller's; an empty one counts as a cancel.
class FindDialog : public platform::Dialog {
public:
    FindDialog(platform::Window* parent, std::string& searchText);

    void SetupDialog() override;
    void OnCommand(int id) override;

    SearchAction Action = SearchAction::CancelSearch;

private:
    std::string& searchText_;
};

SearchAction RunFindDialog(platform::Window* parent, std::string& searchText);

}  // namespace help
