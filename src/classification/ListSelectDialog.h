#pragma once

#include "help/HelpTopicList.h"
#include "platform/Dialog.h"

namespace platform {
class Window;
}

namespace classification {

// The list box of "ATLAS_SELECT" and "SPECTRA_SELECT".
inline constexpr int ListSelectBox = 101;

// Picks one entry of a list of quoted pairs by its display name: "ATLAS_SELECT" for atlases,
// "SPECTRA_SELECT" for unknown spectra.
class ListSelectDialog : public platform::Dialog {
public:
    ListSelectDialog(platform::Window* parent, const char* resource,
                     help::QuotedPairList& list, int& index);

    void SetupDialog() override;
    void OnCommand(int id) override;
    void OnNotify(int id, platform::Notification what) override;

private:
    help::QuotedPairList& list_;
    int& index_;
};

// Runs the dialog from the entry at index; true on OK, with the chosen index stored in index.
// Filling the list box walks the list, whose cursor is put back where it was.
bool RunListSelect(platform::Window* parent, const char* resource, help::QuotedPairList& list,
                   int& index);

}  // namespace classification
