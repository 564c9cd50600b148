#pragma once

#include "platform/Resources.h"

// The templates of the instructor's options dialogs, listed by the dialog registry.
namespace resources {

platform::DialogTemplate StartupDialog();        // "STARTUP", "Startup Parameters/Options"
platform::DialogTemplate FileNameOptions();      // "STARTUP2", "File Name Options"
platform::DialogTemplate TelescopeParameters();  // "Scope_Params", "Telescope Parameters"

}  // namespace resources
