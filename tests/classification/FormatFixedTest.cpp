#include "classification/FormatFixed.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace classification {
namespace {

TEST(FormatFixedTest, RightAlignsRoundedTexts) {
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
        EXPECT_EQ(FormatFixed(c.x, c.width, c.decimals), c.text) << c.source;
    }
}

}  // namespace
}  // namespace classification
