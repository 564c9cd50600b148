#pragma once

#include "platform/Resources.h"

namespace resources {

// The topic list ("HELP_LIST") and the find dialog ("HELP_SEARCH").
platform::DialogTemplate HelpListDialog();
platform::DialogTemplate HelpSearchDialog();
// The menu of a help window ("HELP_MENU").
platform::MenuTemplate HelpWindowMenu();

}  // namespace resources
