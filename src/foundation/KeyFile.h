#pragma once

#include <map>
#include <string>
#include <string_view>

namespace foundation {

// The values of a desktop configuration file ("[Group]" lines, "Key=Value" lines, "#" and ";"
// comments), by "Group/Key": the format that QSettings and the desktop's own tools write. Blanks
// around keys and values are dropped; a later key of the same name replaces an earlier one.
using KeyValues = std::map<std::string, std::string>;

// False when the file cannot be read; `values` then is left as it was. What is read is added to
// `values`, replacing keys it holds already, so that a more important file read later overrides.
bool ReadKeyFile(const std::string& path, KeyValues& values);

// The same from text already in memory.
void ParseKeyFile(std::string_view text, KeyValues& values);

}  // namespace foundation
