#include "foundation/Sexagesimal.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

namespace foundation {
namespace {

TEST(SexagesimalTest, ToSexagesimalSplitsTheMagnitudeAndKeepsTheSign) {
    struct Case {
        long double x;
        std::int16_t whole;
        std::int16_t minutes;
        long double seconds;
        std::int8_t sign;
    };
    const std::vector<Case> cases = {
        {12.5125L, 12, 30, 45.0L, 1},
        {-0.5L, 0, 30, 0.0L, -1},
        {-12.25L, 12, 15, 0.0L, -1},
        {0.0L, 0, 0, 0.0L, 1},
        {359.75L, 359, 45, 0.0L, 1},
    };
    ASSERT_FALSE(cases.empty());
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "x " << c.x);
        const Sexagesimal s = ToSexagesimal(c.x);
        EXPECT_EQ(s.Whole, c.whole);
        EXPECT_EQ(s.Minutes, c.minutes);
        EXPECT_NEAR(static_cast<double>(s.Seconds), static_cast<double>(c.seconds), 1e-9);
        EXPECT_EQ(s.Sign, c.sign);
    }
}

TEST(SexagesimalTest, FromSexagesimalUndoesTheSplit) {
    const std::vector<long double> values = {12.5125L, -0.5L, -33.871234L, 0.0L, 5.0L / 3.0L};
    ASSERT_FALSE(values.empty());
    for (const long double x : values) {
        EXPECT_NEAR(static_cast<double>(FromSexagesimal(ToSexagesimal(x))), static_cast<double>(x), 1e-15)
            << "x " << x;
    }
    EXPECT_NEAR(static_cast<double>(FromSexagesimal({1, 30, 36.0L, -1})), -1.51, 1e-15);
}

struct FormatCase {
    long double x;
    int decimals;
    std::string expected;
    const char* source;
};

TEST(SexagesimalTest, FormatDMS) {
    const std::vector<FormatCase> cases = {
        {12.5125L, 1, "  12h30m45.0s", "documented example"},
        {12.5125, 1, "  12h30m45.0s", "the double nearest 12.5125 lies just below it"},
        {-0.5L, 0, "  -0h30m00s", "documented: the sign shows although the whole part is 0"},
        {359.99999L, 0, "   0h00m00s", "documented: seconds carry into minutes and degrees, 360 wraps to 0"},
        {-(2.0L - 0.04L / 3600.0L), 1, "  -2h00m00.0s", "59.96 s rounds to a full minute and carries twice"},
        {9.96L / 3600.0L, 1, "   0h00m10.0s", "the leading zero follows the rounded seconds"},
        {5.25L / 3600.0L, 2, "   0h00m05.25s", "seconds below 10 get a leading zero"},
        {720.5L, 0, "   0h30m00s", "two full turns are taken off"},
        {123.0L + 4.0L / 60.0L, 0, " 123h04m00s", "three digits of whole part fill the field"},
    };
    ASSERT_FALSE(cases.empty());
    for (const auto& c : cases) {
        EXPECT_EQ(FormatDMS(c.x, c.decimals, "h", "m", "s"), c.expected)
            << "x " << c.x << " decimals " << c.decimals << " (" << c.source << ")";
    }
}

TEST(SexagesimalTest, FormatDM) {
    const std::vector<FormatCase> cases = {
        {9.0875L, 0, "   9:05  ", "documented example"},
        {9.9958L, 0, "  10:00  ", "documented: minutes rounded, not truncated, carry into the whole part"},
        {359.9999L, 0, "   0:00  ", "the carry reaches 360, which wraps to 0"},
        {-1.5L, 1, "  -1:30.0  ", "a negative value"},
        {0.1L, 2, "   0:06.00  ", "minutes below 10 get a leading zero"},
        {9.0L + 9.996L / 60.0L, 2, "   9:10.00  ", "the leading zero follows the rounded minutes"},
    };
    ASSERT_FALSE(cases.empty());
    for (const auto& c : cases) {
        EXPECT_EQ(FormatDM(c.x, c.decimals, ":", "  "), c.expected)
            << "x " << c.x << " decimals " << c.decimals << " (" << c.source << ")";
    }
}

}  // namespace
}  // namespace foundation
