#pragma once

#include <string>

#include "platform/Dialog.h"

namespace platform {
class Window;
}

namespace help {

// The static control of "HELP_ABOUT" that shows the version line.
inline constexpr int VersionLineControl = 101;

// "About This Exercise": the series, the exercise and the program's version.
class AboutDialog : public platform::Dialog {
public:
    AboutDialog(platform::Window* parent, std::string versionText);

    void SetupDialog() override;

private:
    std::string versionText_;
};

}  // namespace help
