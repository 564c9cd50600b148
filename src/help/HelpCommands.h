#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "help/HelpTopicList.h"
#include "platform/Window.h"

namespace help {

// Opens and shows a help window on the file; false, with no window left, when the file cannot
// be opened.
bool ShowHelpWindow(platform::Window& parent, std::string_view title, std::string_view fileName, bool topicMode,
                    bool smallFont);

// "On Help" and "User": one help file in a window of its own, or `failure` in a box with `caption`.
void ShowHelpFile(platform::Window& owner, const std::string& fileName, const std::string& title,
                  const std::string& failure, const std::string& caption, bool smallFont);

// The topic list command of a window that owns a topic list: the list is read from the data
// directory on first use (and again after a failure), the chosen topic opens in a help window.
struct TopicListSource {
    std::string DataDirectory;
    std::string ListFile;
    bool SmallFont = false;
    bool BeepWithoutHelp = false;  // the classification window beeps before "No Help Available"
};
void RunTopicList(platform::Window& owner, std::unique_ptr<HelpTopicList>& list, const TopicListSource& source);

}  // namespace help
