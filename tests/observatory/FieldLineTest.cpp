#include "observatory/FieldSelectDialog.h"

#include <gtest/gtest.h>

#include <vector>

#include "observatory/StarField.h"

namespace observatory {
namespace {

TEST(FieldLineTest, TitlePaddedThenTheCentreInHoursAndDegrees) {
    struct Case {
        const char* title;
        long double ra, dec;
        const char* line;
    };
    const std::vector<Case> cases = {
        {"Orion", 5.5L, -5.4L, "Orion               (  5 Hr, 30 Min     -5 Deg, 24')"},
        {"Twenty characters...", 12.25L, 45.0L, "Twenty characters...( 12 Hr, 15 Min     45 Deg, 00')"},
        // 59.7 minutes round to a full hour and degree.
        {"Carry", 0.995L, -0.995L, "Carry               (  1 Hr, 00 Min     -1 Deg, 00')"},
        {"", 23.99L, 0.0L, "                    ( 23 Hr, 59 Min      0 Deg, 00')"},
    };
    for (const Case& c : cases) {
        StarField field;
        field.Title = c.title;
        field.RA = c.ra;
        field.Dec = c.dec;
        EXPECT_EQ(FieldLine(field), c.line) << c.title;
    }
}

}  // namespace
}  // namespace observatory
