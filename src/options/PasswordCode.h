#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace app {

inline constexpr std::size_t MaxPasswordLength = 16;

// The instructor password as the options file keeps it: groups of four characters, each read as a
// little-endian word and complemented, so that the file does not show it in the clear.
using PasswordWords = std::array<std::uint32_t, MaxPasswordLength / 4>;

struct EncodedPassword {
    PasswordWords Code{};
    std::uint8_t Length = 0;
};

// The text is cut to MaxPasswordLength characters; words after the used ones are zero.
EncodedPassword EncodePassword(std::string_view text);
// A length beyond MaxPasswordLength (a damaged file) reads as MaxPasswordLength.
std::string DecodePassword(const PasswordWords& code, std::uint8_t length);

}  // namespace app
