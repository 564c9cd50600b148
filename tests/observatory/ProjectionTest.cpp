#include "observatory/Projection.h"

#include <gtest/gtest.h>

#include <vector>

namespace observatory {
namespace {

// A box of 0.2 h x 2.5 degrees from 3.7 h, 23 degrees, in the middle third of a 945-pixel image.
constexpr Projection Box{3.7L, 0.2L, 23.0L, 2.5L, 315, 315, 315, 315};

TEST(ProjectionTest, TheFieldBoxFillsTheMiddleThirdEastLeftNorthUp) {
    struct Case {
        long double ra, dec;
        long double x, y;
    };
    const std::vector<Case> cases = {
        {3.9L, 25.5L, 315.0L, 315.0L},    // east and north corner: top left of the box
        {3.7L, 23.0L, 630.0L, 630.0L},    // west and south: bottom right
        {3.8L, 24.25L, 472.5L, 472.5L},   // the centre
        {4.1L, 28.0L, 0.0L, 0.0L},        // a box further on: the image's top left
        {3.5L, 20.5L, 945.0L, 945.0L},
    };
    for (const Case& c : cases) {
        EXPECT_NEAR(Box.X(c.ra), c.x, 1e-9L) << c.ra;
        EXPECT_NEAR(Box.Y(c.dec), c.y, 1e-9L) << c.dec;
        EXPECT_NEAR(Box.RA(c.x), c.ra, 1e-12L) << c.x;
        EXPECT_NEAR(Box.Dec(c.y), c.dec, 1e-12L) << c.y;
    }
}

}  // namespace
}  // namespace observatory
