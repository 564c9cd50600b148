#include "results/ClassificationRecord.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace results {
namespace {

TEST(ClassificationRecordTest, MagnitudeTextsReadAsNumbersOrAsNoMagnitude) {
    struct Case {
        const char* text;
        float expected;
    };
    const std::vector<Case> cases = {
        {"7.50", 7.5f},      {"  -1.46", -1.46f}, {"0.03", 0.03f}, {"1e1", 10.0f},        {"12", 12.0f},
        {"99", NoMagnitude}, {"99.00", NoMagnitude}, {"", NoMagnitude}, {"   ", NoMagnitude},
        {"12.3 ", NoMagnitude},  // a trailing blank is not a number
        {"7,5", NoMagnitude},    {"abc", NoMagnitude}, {"1e40", NoMagnitude},  // no single holds it
        {"inf", NoMagnitude},    {"0x10", NoMagnitude},
    };
    ASSERT_FALSE(cases.empty());
    for (const Case& c : cases) EXPECT_EQ(MagnitudeFromText(c.text), c.expected) << "text \"" << c.text << "\"";
}

TEST(ClassificationRecordTest, NoMagnitudeIsShownEmptyOrAsNoMagAndOthersWithTwoDecimals) {
    EXPECT_EQ(MagnitudeText(NoMagnitude), "");
    EXPECT_EQ(ReviewMagnitudeText(NoMagnitude), "No Mag");
    EXPECT_EQ(MagnitudeText(7.5f), "7.50");
    EXPECT_EQ(ReviewMagnitudeText(-1.46f), "-1.46");
    EXPECT_EQ(MagnitudeText(98.999f), "99.00") << "only 99.0 itself means no magnitude";
}

TEST(ClassificationRecordTest, EveryTextIsCutToItsField) {
    const ClassificationRecord r = MakeRecord("Alpha Centauri B", 0.0f, "G2 V composite", std::string(100, 'r'));
    EXPECT_EQ(r.ObjectName, "Alpha Centau");
    EXPECT_EQ(r.SpectralType, "G2 V composi");
    EXPECT_EQ(r.Remarks, std::string(90, 'r'));
}

}  // namespace
}  // namespace results
