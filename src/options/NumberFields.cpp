#include "options/NumberFields.h"

#include <cmath>
#include <limits>
#include <string>

#include "foundation/NumberText.h"

namespace options {

namespace {

// Blanks on both sides go: "5 " is 5, not a text that is no number and takes the fallback, as the
// exercise's integer check (digits and a first sign only) would have it.
std::string WithoutBlanks(std::string_view typed) { return foundation::TrimChar(typed, 'B', ' '); }

}  // namespace

std::optional<std::int32_t> WholeNumber(std::string_view typed) {
    const std::string text = WithoutBlanks(typed);
    if (text.empty() || !foundation::IsIntegerText(text)) return std::nullopt;
    return foundation::TextToInt(text);
}

std::optional<float> SingleNumber(std::string_view typed) {
    const std::string text = WithoutBlanks(typed);
    if (text.empty() || !foundation::IsRealText(text)) return std::nullopt;
    const long double value = foundation::TextToReal(text);
    if (std::fabs(value) > static_cast<long double>(std::numeric_limits<float>::max())) return std::nullopt;
    return static_cast<float>(value);
}

}  // namespace options
