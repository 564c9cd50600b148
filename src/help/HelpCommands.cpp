#include "help/HelpCommands.h"

#include "foundation/FileNames.h"
#include "foundation/FixedText.h"
#include "foundation/NumberText.h"
#include "help/HelpWindow.h"
#include "help/TopicListDialog.h"
#include "platform/MessageBox.h"

namespace help {

namespace {

constexpr std::size_t ListNameLength = 79;

}  // namespace

bool ShowHelpWindow(platform::Window& parent, std::string_view title, std::string_view fileName, bool topicMode,
                    bool smallFont) {
    if (fileName.empty()) return false;
    HelpWindow* window = OpenHelpWindow(parent, title, fileName, topicMode, smallFont);
    if (!window->FileOpened) {
        window->Destroy();
        return false;
    }
    window->Show();
    return true;
}

void ShowHelpFile(platform::Window& owner, const std::string& fileName, const std::string& title,
                  const std::string& failure, const std::string& caption, bool smallFont) {
    if (!ShowHelpWindow(owner, title, fileName, false, smallFont)) {
        platform::MessageBox(failure, caption, platform::MbIconExclamation);
    }
}

void RunTopicList(platform::Window& owner, std::unique_ptr<HelpTopicList>& list, const TopicListSource& source) {
    if (!list) {
        const std::string name =
            foundation::CutText(foundation::CutText(source.DataDirectory, ListNameLength) + source.ListFile,
                                ListNameLength);
        list = LoadHelpTopicList(name);
        if (!list->Loaded) {
            platform::MessageBox("Cannot Access Help List\r\n" + foundation::ResolveFileName(name) +
                                     "\r\n\r\nIOResult = " + foundation::IoResultText(list->IoResult),
                                 "File Error", platform::MbIconExclamation);
            list.reset();
            return;
        }
    }
    TopicListDialog dialog(&owner, *list, list->SelectedIndex);
    dialog.Execute();
    if (!dialog.Accepted) return;
    const HelpTopicEntry* entry = EntryAt(*list, list->SelectedIndex);
    if (entry == nullptr) return;
    if (!ShowHelpWindow(owner, entry->DisplayName(), entry->FileName(), true, source.SmallFont)) {
        if (source.BeepWithoutHelp) platform::Beep();
        platform::MessageBox("No Help Available", entry->DisplayName(), platform::MbIconExclamation);
    }
}

}  // namespace help
