/*
 * Checks the reading of typed numbers, whole ones into 32 bits and real ones into singles. Text
 * that is not wholly a number, or whose value does not fit, gives no value, so a refusal cannot be
 * mistaken for a typed zero.
 */
#include "options/NumberFields.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace options {
namespace {

struct WholeCase {
    std::string Typed;
    std::optional<std::int32_t> Expected;
};

TEST(NumberFields, WholeNumbersSkipBlanksAndRefuseEverythingElse) {
    // Blanks may stand around the number but not inside it. 99999999999 is refused because it lies
    // above 2147483647, the largest 32-bit value.
    const std::vector<WholeCase> cases = {
        {"12", 12},          {"-12", -12},       {"+7", 7},          {"  5", 5},
        {"5  ", 5},          {"", std::nullopt}, {"   ", std::nullopt}, {"abc", std::nullopt},
        {"12a", std::nullopt}, {"1.5", std::nullopt}, {"1 2", std::nullopt}, {"99999999999", std::nullopt},
    };
    ASSERT_FALSE(cases.empty());
    for (const WholeCase& c : cases) {
        EXPECT_EQ(WholeNumber(c.Typed), c.Expected) << "typed \"" << c.Typed << "\"";
    }
}

struct SingleCase {
    std::string Typed;
    std::optional<float> Expected;
};

TEST(NumberFields, RealsAreSinglesOrNothing) {
    // The largest single is about 3.4028e38, so 3.4e38 is still read and 1e39 is refused on either
    // side of zero instead of becoming infinity.
    const std::vector<SingleCase> cases = {
        {"4", 4.0f},      {" 10.5", 10.5f},     {".5", 0.5f},          {"-.25", -0.25f},
        {"5.", 5.0f},     {"1e3", 1000.0f},     {"", std::nullopt},    {"abc", std::nullopt},
        {"1,5", std::nullopt}, {"1e39", std::nullopt}, {"-1e39", std::nullopt}, {"3.4e38", 3.4e38f},
    };
    ASSERT_FALSE(cases.empty());
    for (const SingleCase& c : cases) {
        EXPECT_EQ(SingleNumber(c.Typed), c.Expected) << "typed \"" << c.Typed << "\"";
    }
}

}  // namespace
}  // namespace options
