#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "foundation/TextFile.h"

namespace help {

// Reads the next line of an open list or help text file, cut to `length` characters. False at the
// end of the file, with an empty line. A failing read ends the program with the file's error report.
bool ReadCutLine(foundation::TextReader& reader, std::string& line, std::size_t length);

// ASCII lower case; topic names, keywords and searches of the help files compare this way.
std::string LowerCase(std::string_view text);

}  // namespace help
