#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace classification {

// True when `name` matches the DOS pattern: "*" stands for any run of characters, "?" for any one;
// letters match without regard to case.
bool MatchesPattern(std::string_view name, std::string_view pattern);

// The names of the plain files in the pattern's directory that match its last component, in name
// order; "DATA\JSMIT*.CSP" searches DATA (found without regard to case), "*.CSP" the current
// directory. Directories and hidden files (names starting with ".") are not listed; a directory
// that cannot be read lists nothing.
std::vector<std::string> SearchFiles(std::string_view pattern);

}  // namespace classification
