#include "foundation/NumberText.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <string>
#include <vector>

namespace foundation {
namespace {

TEST(NumberTextTest, IntToTextHasNoPadding) {
    struct Case {
        std::int32_t value;
        std::string expected;
    };
    const std::vector<Case> cases = {
        {0, "0"},
        {7, "7"},
        {-7, "-7"},
        {std::numeric_limits<std::int32_t>::max(), "2147483647"},
        {std::numeric_limits<std::int32_t>::min(), "-2147483648"},
    };
    ASSERT_FALSE(cases.empty());
    for (const auto& c : cases) EXPECT_EQ(IntToText(c.value), c.expected) << "value " << c.value;
}

// The integer grammar: optional sign, decimal digits, whole text, 32-bit range.
TEST(NumberTextTest, IntegerTextAcceptsOnlySignAndDigits) {
    struct Case {
        std::string text;
        std::int32_t value;  // TextToInt
        bool valid;          // IsIntegerText
        const char* source;
    };
    const std::vector<Case> cases = {
        {"12", 12, true, "plain digits"},
        {"+7", 7, true, "documented: a leading plus is allowed"},
        {"-7", -7, true, "documented: a leading minus is allowed"},
        {"7-", 0, false, "documented: the sign only comes first"},
        {"12a", 0, false, "documented: 12a converts to 0"},
        {"", 0, true, "documented: the empty text is an integer text, value 0"},
        {"+", 0, false, "a sign without digits"},
        {"+-5", 0, false, "two signs"},
        {" 5", 0, false, "a blank is not a digit"},
        {"1.0", 0, false, "a point is not a digit"},
        {"007", 7, true, "leading zeros are digits"},
        {"2147483647", 2147483647, true, "largest 32-bit value"},
        {"-2147483648", std::numeric_limits<std::int32_t>::min(), true, "smallest 32-bit value"},
        {"2147483648", 0, false, "one past the 32-bit range"},
        {"99999999999999999999", 0, false, "far out of range"},
    };
    ASSERT_FALSE(cases.empty());
    for (const auto& c : cases) {
        SCOPED_TRACE("text \"" + c.text + "\" (" + c.source + ")");
        EXPECT_EQ(TextToInt(c.text), c.value);
        EXPECT_EQ(IsIntegerText(c.text), c.valid);
    }
}

TEST(NumberTextTest, RealTextIsNormalisedThenConverted) {
    struct Case {
        std::string text;
        long double value;  // TextToReal
        bool valid;         // IsRealText
        const char* source;
    };
    const std::vector<Case> cases = {
        {".", 0.0L, true, "documented: a lone point becomes 0. and then 0"},
        {"-.25", -0.25L, true, "documented: -.25 becomes -0.25"},
        {".5", 0.5L, true, "a leading point gets a zero"},
        {"5.", 5.0L, true, "a trailing point is dropped"},
        {"-5.", -5.0L, true, "a trailing point after a sign and digits"},
        {"", 0.0L, true, "documented: the empty text is valid, value 0.0"},
        {"+3", 3.0L, true, "a leading plus"},
        {"1.5e3", 1500.0L, true, "an exponent"},
        {"2E-2", 0.02L, true, "a capital E with a signed exponent"},
        {"0.03", 0.03L, true, "the nearest extended value to the decimal"},
        {"+.5", 0.0L, false, "only a leading minus gets the zero inserted"},
        {"5..", 0.0L, false, "one trailing point is dropped, not two"},
        {"1.2.3", 0.0L, false, "two points"},
        {"1e", 0.0L, false, "an exponent without digits"},
        {" 5", 0.0L, false, "blanks are not skipped"},
        {"abc", 0.0L, false, "letters"},
        {"inf", 0.0L, false, "no infinity"},
        {"nan", 0.0L, false, "no not-a-number"},
        {"0x10", 0.0L, false, "no hexadecimal"},
        {"1e99999", 0.0L, false, "out of the extended range"},
    };
    ASSERT_FALSE(cases.empty());
    for (const auto& c : cases) {
        SCOPED_TRACE("text \"" + c.text + "\" (" + c.source + ")");
        EXPECT_EQ(TextToReal(c.text), c.value);
        EXPECT_EQ(IsRealText(c.text), c.valid);
    }
}

TEST(NumberTextTest, RealToTextRoundsToTheGivenDecimals) {
    struct Case {
        long double value;
        int decimals;
        std::string expected;
        const char* source;
    };
    const std::vector<Case> cases = {
        {1.5L, 2, "1.50", "documented"},
        {1.5L, AllDecimals, "1.5", "documented: trailing zeros dropped"},
        {2.0L, AllDecimals, "2", "zeros and then the point dropped"},
        {0.0L, AllDecimals, "0", "zero keeps its integer digit"},
        {100.0L, AllDecimals, "100", "zeros of the integer part stay"},
        {1e20L, AllDecimals, "100000000000000000000", "a large value keeps its integer zeros"},
        {0.1L, AllDecimals, "0.1", "18 significant digits hide the binary error of 0.1"},
        {1.0L / 3.0L, AllDecimals, "0.333333333333333333", "18 significant digits"},
        {-12.25L, 0, "-12", "no point without decimals"},
        {7.4999L, 0, "7", "rounded, not truncated, downwards"},
        {7.5001L, 0, "8", "rounded, not truncated, upwards"},
        {-1.46L, 2, "-1.46", "a negative magnitude"},
        {4101.7L, 2, "4101.70", "a wavelength"},
        {-0.0L, 2, "0.00", "negative zero has no sign"},
        {-0.001L, 2, "0.00", "a value shown as zero has no sign"},
        {-0.001L, AllDecimals, "-0.001", "the sign stays when a digit is shown"},
    };
    ASSERT_FALSE(cases.empty());
    for (const auto& c : cases) {
        EXPECT_EQ(RealToText(c.value, c.decimals), c.expected)
            << "value " << c.value << " decimals " << c.decimals << " (" << c.source << ")";
    }
}

TEST(NumberTextTest, RealToTextIsCutToATextsCapacity) {
    const std::string text = RealToText(1e300L, 2);
    EXPECT_EQ(text.size(), 255u);
    EXPECT_EQ(text.substr(0, 4), "1000");
}

TEST(NumberTextTest, TrimCharByMode) {
    struct Case {
        std::string text;
        char mode;
        char ch;
        std::string expected;
        const char* source;
    };
    const std::vector<Case> cases = {
        {"00120", 'L', '0', "120", "documented: leading"},
        {"00120", 'A', '0', "12", "documented: every occurrence"},
        {"00120", 'R', '0', "0012", "trailing"},
        {"00120", 'B', '0', "12", "both ends"},
        {"00120", 'l', '0', "120", "the mode letter ignores case"},
        {"00120", 'b', '0', "12", "the mode letter ignores case"},
        {"00120", 'X', '0', "00120", "any other mode leaves the text"},
        {"  a b  ", 'B', ' ', "a b", "inner characters stay"},
        {"000", 'B', '0', "", "nothing but the character"},
        {"000", 'R', '0', "", "nothing but the character, trailing"},
        {"", 'L', '0', "", "the empty text"},
    };
    ASSERT_FALSE(cases.empty());
    for (const auto& c : cases) {
        EXPECT_EQ(TrimChar(c.text, c.mode, c.ch), c.expected)
            << "text \"" << c.text << "\" mode " << c.mode << " char " << c.ch << " (" << c.source << ")";
    }
}

TEST(NumberTextTest, RealToTextRightAlignsInAWidth) {
    struct Case {
        long double x;
        int width;
        int decimals;
        std::string text;
        const char* source;
    };
    const std::vector<Case> cases = {
        {0.2L, 4, 2, "0.20", "the pan factor field"},
        {4020.0L, 9, 2, "  4020.00", "a wavelength readout"},
        {0.5L, 6, 3, " 0.500", "an intensity readout"},
        {-0.25L, 6, 3, "-0.250", "a negative value fills the width"},
        {12345.678L, 6, 2, "12345.68", "a wider text is not cut"},
    };
    ASSERT_FALSE(cases.empty());
    for (const Case& c : cases) {
        EXPECT_EQ(RealToText(c.x, c.width, c.decimals), c.text) << c.source;
    }
}

TEST(NumberTextTest, RealToScientificHasOneDigitBeforeThePointAndFourExponentDigits) {
    struct Case {
        long double x;
        int width;
        std::string text;
        const char* source;
    };
    const std::vector<Case> cases = {
        {0.0L, 8, " 0.0E+0000", "an error estimate of nothing"},
        {1.5e-4L, 8, " 1.5E-0004", "a small error"},
        {-2.25e10L, 12, "-2.250E+0010", "a wider field takes more decimals"},
        {9.96L, 8, " 1.0E+0001", "rounding carries into the exponent"},
        {123.0L, 1, " 1.2E+0002", "a narrow width still keeps one decimal"},
    };
    ASSERT_FALSE(cases.empty());
    for (const Case& c : cases) {
        EXPECT_EQ(RealToScientific(c.x, c.width), c.text) << c.source;
    }
}

}  // namespace
}  // namespace foundation
