#include "foundation/MathHelpers.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <vector>

namespace foundation {
namespace {

TEST(MathHelpersTest, Power) {
    struct Case {
        long double base;
        long double exponent;
        long double expected;
        const char* source;
    };
    const std::vector<Case> cases = {
        {0.0L, 0.0L, 1.0L, "documented: 0^0 is 1"},
        {0.0L, 2.0L, 0.0L, "documented: 0^2 is 0"},
        {0.0L, -1.0L, 0.0L, "a zero base gives 0 for any other exponent"},
        {-2.0L, 2.0L, 4.0L, "documented"},
        {-2.0L, 3.0L, 8.0L, "documented: the sign of a negative base is lost"},
        {2.0L, 0.5L, std::numbers::sqrt2_v<long double>, "a fractional exponent"},
        {10.0L, -2.0L, 0.01L, "a negative exponent"},
        {10.0L, 0.4L * 2.5L, 10.0L, "a magnitude step of 2.5"},
    };
    ASSERT_FALSE(cases.empty());
    for (const auto& c : cases) {
        EXPECT_NEAR(static_cast<double>(Power(c.base, c.exponent)), static_cast<double>(c.expected), 1e-15)
            << c.base << " ^ " << c.exponent << " (" << c.source << ")";
    }
}

TEST(MathHelpersTest, SignIsPositiveForZero) {
    EXPECT_EQ(Sign(0.0L), 1);
    EXPECT_EQ(Sign(-0.0L), 1);
    EXPECT_EQ(Sign(2.5L), 1);
    EXPECT_EQ(Sign(-1e-30L), -1);
}

TEST(MathHelpersTest, DegreesAndRadians) {
    constexpr long double pi = std::numbers::pi_v<long double>;
    EXPECT_EQ(DegToRad(180.0L), pi);
    EXPECT_NEAR(static_cast<double>(DegToRad(-90.0L)), static_cast<double>(-pi / 2.0L), 1e-18);
    EXPECT_NEAR(static_cast<double>(RadToDeg(pi / 4.0L)), 45.0, 1e-15);
    EXPECT_NEAR(static_cast<double>(RadToDeg(DegToRad(23.4392911L))), 23.4392911, 1e-15);
}

TEST(MathHelpersTest, MedianOfUnorderedValues) {
    struct Case {
        std::vector<long double> Values;
        long double Expected;
    };
    const std::vector<Case> cases = {
        {{3.0L, 1.0L, 2.0L}, 2.0L},
        {{4.0L, 1.0L, 3.0L, 2.0L}, 2.5L},
        {{-1.0L, 5.0L}, 2.0L},
        {{7.0L}, 7.0L},
        {{}, 0.0L},
    };
    ASSERT_FALSE(cases.empty());
    for (const Case& c : cases) EXPECT_EQ(Median(c.Values), c.Expected) << c.Values.size() << " values";
}

}  // namespace
}  // namespace foundation
