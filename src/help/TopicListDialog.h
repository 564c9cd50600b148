#pragma once

#include <cstdint>
#include <string>

#include "help/HelpTopicList.h"
#include "platform/Dialog.h"

namespace help {

// "Select Help Topic": the list's display names, a search through them, and the choice written to
// the caller's index on OK. Group headings cannot be chosen.
class TopicListDialog : public platform::Dialog {
public:
    TopicListDialog(platform::Window* parent, HelpTopicList& list, std::uint16_t& selectedIndex);

    void SetupDialog() override;
    void OnCommand(int id) override;
    void OnNotify(int id, platform::Notification what) override;

    bool Accepted = false;
    std::string SearchText;

private:
    void Ok();
    void Search();

    HelpTopicList& list_;
    std::uint16_t& selectedIndex_;
};

}  // namespace help
