#include "observatory/StarDistance.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <sstream>
#include <vector>

namespace observatory {
namespace {

constexpr long double Infinite = std::numeric_limits<long double>::infinity();

TEST(StarDistanceTest, FieldAndStarRules) {
    struct Case {
        long double ra, dec, targetRA, targetDec;
        long double field;  // FieldDistance
        long double star;   // StarDistance
        const char* source;
    };
    const std::vector<Case> cases = {
        {5.0L, 20.0L, 5.0L, 20.0L, 0.0L, 0.0L, "the same point"},
        {0.0L, 10.0L, 0.0L, 13.0L, 3.0L, 3.0L, "declination only"},
        {1.0L, 0.0L, 1.2L, 4.0L, 5.0L, 5.0L, "0.2 h is 3 degrees on the equator: 3-4-5"},
        {23.9L, 0.0L, 0.1L, 0.0L, 3.0L, 357.0L, "fields wrap at 0 h (0.2 h), stars do not (23.8 h)"},
        {0.1L, 0.0L, 23.9L, 0.0L, 3.0L, 357.0L, "the wrap from the other side"},
        {0.0L, 0.0L, 12.0L, 0.0L, 180.0L, 180.0L, "exactly 12 h is not wrapped"},
        {1.0L, 60.0L, 2.0L, 60.0L, 30.0L, 30.0L, "15 degrees divided by cos 60 = 0.5"},
        {1.0L, 60.0L, 2.0L, 0.0L, std::sqrt(4500.0L), std::sqrt(4500.0L),
         "the cosine of the position's declination, not the target's: sqrt(30^2 + 60^2)"},
        {3.0L, 90.0L, 3.0L, 89.5L, 0.5L, 0.5L, "north pole, same right ascension: declination alone"},
        {3.0L, -90.0L, 3.0L, -88.0L, 2.0L, 2.0L, "south pole, same right ascension"},
        {3.0L, 90.0L, 3.5L, 89.5L, Infinite, Infinite, "north pole, another right ascension"},
        {23.9L, -90.0L, 0.1L, -89.0L, Infinite, Infinite, "south pole across 0 h"},
    };
    ASSERT_FALSE(cases.empty());
    for (const Case& c : cases) {
        std::ostringstream trace;
        trace << "from " << c.ra << " h, " << c.dec << " deg to " << c.targetRA << " h, " << c.targetDec
              << " deg (" << c.source << ")";
        SCOPED_TRACE(trace.str());
        const long double field = FieldDistance(c.ra, c.dec, c.targetRA, c.targetDec);
        const long double star = StarDistance(c.ra, c.dec, c.targetRA, c.targetDec);
        if (std::isinf(c.field)) {
            EXPECT_TRUE(std::isinf(field) && field > 0) << "field distance " << field;
            EXPECT_TRUE(std::isinf(star) && star > 0) << "star distance " << star;
        } else {
            EXPECT_NEAR(field, c.field, 1e-12L);
            EXPECT_NEAR(star, c.star, 1e-12L);
        }
    }
}

}  // namespace
}  // namespace observatory
