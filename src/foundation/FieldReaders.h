#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace foundation {

// Readers for the fields of one line of a data file. Each returns in `next` a position (from 1) of
// the same text; the caller erases the first `next` characters with RemoveUpTo and reads on.

// The characters between the first and the second apostrophe; `next` is the position just after the
// second one. No apostrophe: empty text and `next` = 1. A single apostrophe: the rest of the line,
// and `next` = one past the end, so that the whole line counts as read.
std::string TakeQuoted(std::string_view text, int& next);

// Skips leading spaces and reads up to the next space or the end. `next` = skipped spaces + position
// of the ending space in the text after them; the skipped spaces only when the field runs to the end.
long double TakeRealField(std::string_view text, int& next);
std::int32_t TakeIntField(std::string_view text, int& next);

// Erases the first `next` characters (all of them when the text is shorter).
void RemoveUpTo(std::string& text, int next);

// Reads a number as TakeRealField and TakeIntField do and deletes it from the front of the line:
// leading blanks, the token and the one blank after it. A token that ends the line is deleted too
// (where `next` would leave it in place), so a short line reads 0 for its missing values instead
// of repeating its last one.
long double NextReal(std::string& line);
std::int32_t NextInt(std::string& line);

}  // namespace foundation
