#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace foundation {

// Longest text the program builds messages and parses lines with.
inline constexpr std::size_t MaxTextLength = 255;

// A fixed-capacity text keeps at most `capacity` characters; every input is cut on entry.
inline std::string CutText(std::string_view text, std::size_t capacity = MaxTextLength) {
    return std::string(text.substr(0, capacity));
}

}  // namespace foundation
