#pragma once

#include <filesystem>
#include <string>

namespace app {

// How a lab's administrator points every start at the room's exercise: orve-spectra/orve-spectra.conf
// in the configuration directories of the desktop, the system-wide ones of XDG_CONFIG_DIRS (by
// default /etc/xdg) overridden by the user's own in XDG_CONFIG_HOME (by default ~/.config).
// In its group [Exercise], Directory names one exercise directory shared by everyone, Template a
// prepared directory from which each user's own exercise directory is filled.
struct RoomConfiguration {
    std::filesystem::path Directory;
    std::filesystem::path Template;
    // The file each came from, for messages; empty when the key was not given.
    std::string DirectorySource;
    std::string TemplateSource;
    // A sentence for the user when a key cannot be used (a relative path); empty otherwise.
    std::string Error;
};

// The name of the file in each configuration directory.
inline constexpr const char* RoomConfigurationName = "orve-spectra/orve-spectra.conf";

// Reads the configuration files as the desktop's base directory rules find them: every directory
// of `xdgConfigDirs` (colon-separated, the first the most important; relative entries are
// ignored), then the user's (`xdgConfigHome`, or ~/.config from `home`), each overriding the keys
// of those read before it.
RoomConfiguration ReadRoomConfiguration(const char* xdgConfigDirs, const char* xdgConfigHome, const char* home);

}  // namespace app
