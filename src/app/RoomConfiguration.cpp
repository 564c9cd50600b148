#include "app/RoomConfiguration.h"

#include <string_view>
#include <vector>

#include "foundation/KeyFile.h"

namespace app {

namespace fs = std::filesystem;

namespace {

// The configuration directories from the least important to the most.
std::vector<fs::path> ConfigurationDirectories(const char* xdgConfigDirs, const char* xdgConfigHome,
                                               const char* home) {
    std::vector<fs::path> system;
    std::string_view dirs = xdgConfigDirs != nullptr && *xdgConfigDirs != '\0' ? xdgConfigDirs : "/etc/xdg";
    while (true) {
        const std::size_t colon = dirs.find(':');
        const fs::path dir(std::string(dirs.substr(0, colon)));
        if (dir.is_absolute()) system.insert(system.begin(), dir);
        if (colon == std::string_view::npos) break;
        dirs.remove_prefix(colon + 1);
    }
    if (xdgConfigHome != nullptr && fs::path(xdgConfigHome).is_absolute()) {
        system.emplace_back(xdgConfigHome);
    } else if (home != nullptr && fs::path(home).is_absolute()) {
        system.push_back(fs::path(home) / ".config");
    }
    return system;
}

// Takes the key's value from `values` when it is there and names an absolute path.
void TakePath(const foundation::KeyValues& values, const std::string& key, const std::string& file, fs::path& path,
              std::string& source, std::string& error) {
    const auto found = values.find(key);
    if (found == values.end()) return;
    if (found->second.empty()) {
        path.clear();  // a more important file can take a key back
        source.clear();
        return;
    }
    if (!fs::path(found->second).is_absolute()) {
        error = "The room configuration " + file + " gives " + key.substr(key.find('/') + 1) + "=" + found->second +
                ": the path must be absolute.";
        return;
    }
    path = found->second;
    source = file;
}

}  // namespace

RoomConfiguration ReadRoomConfiguration(const char* xdgConfigDirs, const char* xdgConfigHome, const char* home) {
    RoomConfiguration room;
    for (const fs::path& dir : ConfigurationDirectories(xdgConfigDirs, xdgConfigHome, home)) {
        const std::string file = (dir / RoomConfigurationName).string();
        foundation::KeyValues values;
        if (!foundation::ReadKeyFile(file, values)) continue;
        TakePath(values, "Exercise/Directory", file, room.Directory, room.DirectorySource, room.Error);
        TakePath(values, "Exercise/Template", file, room.Template, room.TemplateSource, room.Error);
    }
    return room;
}

}  // namespace app
