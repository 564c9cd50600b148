#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace foundation {

// State of one word-wrapping pass over a text.
struct WordWrap {
    bool Done = false;         // true once the last line has been returned
    std::string Rest;          // text not yet returned
    std::string Line;          // the line last returned
    std::size_t BreakPos = 0;  // position of the last break
    std::size_t Width = 0;     // longest line
};

void WrapInit(WordWrap& state, std::string_view text, std::size_t width);

// The next line: up to the last space at or before Width; a run of spaces at Width is dropped
// whole, a space found before it alone. A line with no such space is cut after Width characters
// (at least one, so that every call makes progress).
std::string WrapNextLine(WordWrap& state);

}  // namespace foundation
