#include "options/PasswordCode.h"

#include <algorithm>

#include "foundation/FixedText.h"

namespace app {

EncodedPassword EncodePassword(std::string_view text) {
    const std::string password = foundation::CutText(text, MaxPasswordLength);
    EncodedPassword encoded;
    encoded.Length = static_cast<std::uint8_t>(password.size());
    // Bytes past the end stay zero, which completes the last group with a NUL and zeros.
    for (std::size_t group = 0; group * 4 < password.size(); ++group) {
        std::uint32_t word = 0;
        for (std::size_t i = 0; i < 4 && group * 4 + i < password.size(); ++i) {
            word |= std::uint32_t{static_cast<unsigned char>(password[group * 4 + i])} << (8 * i);
        }
        encoded.Code[group] = ~word;
    }
    return encoded;
}

std::string DecodePassword(const PasswordWords& code, std::uint8_t length) {
    const std::size_t count = std::min<std::size_t>(length, MaxPasswordLength);
    std::string text;
    for (std::size_t i = 0; i < count; ++i) {
        const std::uint32_t word = ~code[i / 4];
        text.push_back(static_cast<char>((word >> (8 * (i % 4))) & 0xFFu));
    }
    return text;
}

}  // namespace app
