#include "help/AboutDialog.h"

#include <cstddef>
#include <utility>

#include "foundation/FixedText.h"

namespace help {

namespace {
constexpr std::size_t VersionLineLength = 20;
}

AboutDialog::AboutDialog(platform::Window* parent, std::string versionText)
    : Dialog(parent, "HELP_ABOUT"), versionText_(std::move(versionText)) {}

void AboutDialog::SetupDialog() {
    SetText(VersionLineControl, foundation::CutText("Version " + versionText_, VersionLineLength));
}

}  // namespace help
