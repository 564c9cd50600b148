#include "resources/HelpResources.h"

#include "platform/MessageBox.h"
#include "resources/DialogControls.h"
#include "resources/HelpCommandIds.h"

namespace resources {

using namespace resources::help;

platform::DialogTemplate HelpListDialog() {
    platform::DialogTemplate d{"HELP_LIST", "Select Help Topic", 420, 300, {}};
    d.Controls.push_back(ListBox(IdTopicList, 16, 12, 388, 228));
    d.Controls.push_back(Button(platform::IdOk, "&Ok", 24, 256, 110, true));
    d.Controls.push_back(Button(IdSearch, "&Search...", 155, 256, 110));
    d.Controls.push_back(Button(platform::IdCancel, "&Cancel", 286, 256, 110));
    return d;
}

platform::DialogTemplate HelpSearchDialog() {
    platform::DialogTemplate d{"HELP_SEARCH", "Find Help", 420, 130, {}};
    d.Controls.push_back(Label("Search String:", 16, 20, 110));
    d.Controls.push_back(Edit(IdSearchText, 130, 18, 274));
    d.Controls.push_back(Label("(Not Case Dependent)", 130, 46, 274));
    d.Controls.push_back(Button(platform::IdOk, "&Search From Top", 16, 86, 140, true));
    d.Controls.push_back(Button(IdFindNext, "Find &Next", 172, 86, 110));
    d.Controls.push_back(Button(platform::IdCancel, "&Cancel", 298, 86, 106));
    return d;
}

platform::MenuTemplate HelpWindowMenu() {
    platform::MenuItem find;
    find.Text = "&Find";
    find.Command = CmFind;
    platform::MenuItem topics;
    topics.Text = "&Topics...";
    topics.Command = CmTopics;
    platform::MenuItem close;
    close.Text = "&Close";
    close.Command = CmClose;
    return platform::MenuTemplate{"HELP_MENU", {find, topics, close}};
}

}  // namespace resources
