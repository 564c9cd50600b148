#include "platform/DirtyArea.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using platform::DirtyArea;
using platform::Rect;

TEST(DirtyArea, NeighbouringChangesBecomeOneBandAndDistantOnesKeepTheirOwn) {
    DirtyArea area;
    // The points of a plot along a wavy line, then two text lines well below it.
    for (int x = 30; x < 630; ++x) area.Add(Rect::FromSize(x, 100 + (x * 7) % 40, 1, 1));
    ASSERT_EQ(area.Rects().size(), 1u);
    EXPECT_EQ(area.Rects()[0], (Rect{30, 100, 630, 140}));
    area.Add(Rect::FromSize(30, 335, 200, 16));
    area.Add(Rect::FromSize(30, 355, 200, 16));
    area.Add(Rect::FromSize(420, 355, 120, 16));
    ASSERT_EQ(area.Rects().size(), 3u) << "the two lines at the left are joined, the one at the right is not";
    EXPECT_EQ(area.Rects()[1], (Rect{30, 335, 230, 371}));
    EXPECT_EQ(area.Area(), 600 * 40 + 200 * 36 + 120 * 16);
    area.Add(Rect::FromSize(40, 110, 5, 5));
    EXPECT_EQ(area.Rects().size(), 3u) << "inside a rectangle noted already";
    area.Add(Rect{10, 10, 10, 20});
    EXPECT_EQ(area.Rects().size(), 3u) << "an empty rectangle is no change";
}

TEST(DirtyArea, KeepsAtMostFourRectanglesAndTakingEmptiesIt) {
    DirtyArea area;
    const std::vector<Rect> corners = {Rect::FromSize(0, 0, 10, 10), Rect::FromSize(500, 0, 10, 10),
                                       Rect::FromSize(0, 400, 10, 10), Rect::FromSize(500, 400, 10, 10),
                                       Rect::FromSize(250, 200, 10, 10)};
    for (const Rect& r : corners) area.Add(r);
    ASSERT_EQ(area.Rects().size(), DirtyArea::MaxRects);
    // Whatever was joined, every change is still covered.
    for (const Rect& r : corners) {
        bool covered = false;
        for (const Rect& c : area.Rects()) {
            covered = covered || (r.Left >= c.Left && r.Top >= c.Top && r.Right <= c.Right && r.Bottom <= c.Bottom);
        }
        EXPECT_TRUE(covered) << r.Left << "," << r.Top;
    }
    EXPECT_EQ(area.Take().size(), DirtyArea::MaxRects);
    EXPECT_TRUE(area.Empty());
}

}  // namespace
