#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace foundation {

// One fixed-width print line: texts are placed at columns over a line of blanks.
struct LineBuffer {
    std::string Data;        // always Length characters
    std::size_t Length = 0;  // number of columns, width + 1
};

// Length = width + 1 columns, all blank.
void LineInit(LineBuffer& buffer, std::size_t width);
void LineBlank(LineBuffer& buffer);
// Overwrites the columns from `pos` (from 0) with the text, stopping at the right edge.
void LinePut(LineBuffer& buffer, std::string_view text, std::size_t pos);

}  // namespace foundation
