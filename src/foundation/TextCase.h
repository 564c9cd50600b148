#pragma once

#include <string>
#include <string_view>

namespace foundation {

// Case rules of the program's single-byte texts: only the ASCII letters have a case.
char ToLowerAscii(char c);
std::string ToLowerAscii(std::string_view text);
bool EqualsIgnoringCase(std::string_view a, std::string_view b);

}  // namespace foundation
