#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

namespace options {

// What the instructor typed into a number field, blanks around it skipped. Empty when the text is
// empty or not a whole number, so that the caller puts its fallback in.
std::optional<std::int32_t> WholeNumber(std::string_view typed);

// The same for a real field stored as a single; a value beyond the range of a single is no
// number either, rather than an infinity in the options file.
std::optional<float> SingleNumber(std::string_view typed);

}  // namespace options
