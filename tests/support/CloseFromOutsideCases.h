#pragma once

#include "platform/Window.h"

namespace test_support {

// The styles a window manager's close request meets, for the tests of both hosts.
struct CloseFromOutsideCase {
    unsigned Style;
    bool Grayed;  // the system menu's "&Close" grayed
    bool Closes;
    const char* What;
};

inline constexpr unsigned ClosableStyle = platform::StylePopup | platform::StyleCaption | platform::StyleSysMenu |
                                          platform::StyleMinimizeBox;

inline constexpr CloseFromOutsideCase CloseFromOutsideCases[] = {
    {ClosableStyle, false, true, "system menu with Close"},
    {ClosableStyle, true, false, "Close grayed"},
    {platform::StylePopup | platform::StyleCaption | platform::StyleVScroll | platform::StyleMinimizeBox, false, false,
     "no system menu, as the atlas window"},
};

}  // namespace test_support
