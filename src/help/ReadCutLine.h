#pragma once

#include <cstddef>
#include <string>

#include "foundation/TextFile.h"

namespace help {

// Reads the next line of an open list or help text file, cut to `length` characters. False at the
// end of the file, with an empty line. A failing read ends the program with the file's error report.
bool ReadCutLine(foundation::TextReader& reader, std::string& line, std::size_t length);

}  // namespace help
