#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "foundation/FieldReaders.h"

namespace observatory {

// The line syntax of the star fields list and the star files: each reader takes one token from the
// front of the line and deletes what it consumed, so the next reader starts after it.

// The text between the first apostrophe and the next one, cut to `capacity`; consumed: everything
// up to the closing apostrophe and the separator after it. Without a closing apostrophe the text
// runs to the end of the line. A line without any apostrophe gives an empty text and keeps all
// its characters, so the numbers that follow are still read whole.
std::string NextQuoted(std::string& line, std::size_t capacity);

// Leading blanks, the token up to the next blank and that one blank are consumed; the token is
// read as a number (0 when it is not one).
using foundation::NextInt;
using foundation::NextReal;

// Reads every line of a data file, cut to 255 characters, and hands each to `parse`. Returns the
// result of opening the file; an empty path opens nothing and gives IoFileNotFound. A read that
// fails once the file is open ends the program with the input/output error report.
int ReadDataLines(std::string_view path, const std::function<void(std::string& line)>& parse);

}  // namespace observatory
