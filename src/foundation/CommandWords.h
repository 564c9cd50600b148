#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace foundation {

// A command line split into words as a POSIX shell splits it, and nothing more: blanks and tabs
// separate words, '...' keeps everything literally, "..." keeps everything but the backslash of
// \" \\ \$ \`, and outside quotes a backslash keeps the next character. Nothing
// is expanded or run: ; | & $ * ~ are ordinary characters. A quote left open runs to the end.
std::vector<std::string> CommandWords(std::string_view line);

}  // namespace foundation
