#include "options/PasswordCode.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

namespace app {
namespace {

struct EncodeCase {
    std::string Text;
    std::vector<std::uint32_t> UsedWords;  // complemented little-endian groups, worked out by hand
    std::uint8_t Length;
};

TEST(PasswordCodeTest, GroupsOfFourAreComplementedWords) {
    const std::vector<EncodeCase> cases = {
        {"", {}, 0},
        {"ABCD", {0xBBBCBDBE}, 4},                     // ~0x44434241
        {"ABCDE", {0xBBBCBDBE, 0xFFFFFFBA}, 5},        // "E", NUL and two zeros: ~0x00000045
        {"abcd", {0x9B9C9D9E}, 4},                     // small letters differ: the password is case-sensitive
        {"ABCDEFGHIJKLMNOP", {0xBBBCBDBE, 0xB7B8B9BA, 0xB3B4B5B6, 0xAFB0B1B2}, 16},
        {"ABCDEFGHIJKLMNOPQRS", {0xBBBCBDBE, 0xB7B8B9BA, 0xB3B4B5B6, 0xAFB0B1B2}, 16},  // cut to 16
        {"\xE9", {0xFFFFFF16}, 1},                     // a byte above 127 stays one byte
    };
    ASSERT_FALSE(cases.empty());
    for (const EncodeCase& c : cases) {
        SCOPED_TRACE("password \"" + c.Text + "\"");
        const EncodedPassword encoded = EncodePassword(c.Text);
        EXPECT_EQ(encoded.Length, c.Length);
        for (std::size_t i = 0; i < c.UsedWords.size(); ++i) {
            EXPECT_EQ(encoded.Code[i], c.UsedWords[i]) << "word " << i;
        }
        EXPECT_EQ(DecodePassword(encoded.Code, encoded.Length), c.Text.substr(0, 16));
    }
}

TEST(PasswordCodeTest, DecodingReadsOnlyTheUsedWords) {
    PasswordWords code = EncodePassword("ABCDE").Code;
    code[2] = 0x12345678;  // not significant
    code[3] = 0;
    EXPECT_EQ(DecodePassword(code, 5), "ABCDE");
    EXPECT_EQ(DecodePassword(code, 3), "ABC");
}

TEST(PasswordCodeTest, EmptyPasswordDecodesEmptyWhateverTheWords) {
    const PasswordWords code = EncodePassword("WXYZ").Code;
    EXPECT_EQ(DecodePassword(code, 0), "");
    EXPECT_EQ(DecodePassword(PasswordWords{}, 0), "");
}

TEST(PasswordCodeTest, DamagedLengthReadsSixteenCharacters) {
    const EncodedPassword encoded = EncodePassword("ABCDEFGHIJKLMNOP");
    EXPECT_EQ(DecodePassword(encoded.Code, 200), "ABCDEFGHIJKLMNOP");
}

}  // namespace
}  // namespace app
