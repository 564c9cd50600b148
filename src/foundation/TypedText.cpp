#include "foundation/TypedText.h"

namespace foundation {

namespace {

bool IsControl(char c) {
    const auto code = static_cast<unsigned char>(c);
    return code < 0x20 || code == 0x7F;
}

}  // namespace

std::string WithoutControlCharacters(std::string_view typed) {
    std::string clean;
    clean.reserve(typed.size());
    bool broken = false;
    for (char c : typed) {
        if (IsControl(c)) {
            broken = !clean.empty();
            continue;
        }
        if (broken) clean.push_back(' ');
        broken = false;
        clean.push_back(c);
    }
    return clean;
}

}  // namespace foundation
