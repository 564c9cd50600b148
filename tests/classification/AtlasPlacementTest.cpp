#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "classification/AtlasPlacement.h"

namespace classification {
namespace {

using platform::Point;
using platform::Rect;

bool Overlaps(const Rect& a, const Rect& b) {
    return a.Left < b.Right && b.Left < a.Right && a.Top < b.Bottom && b.Top < a.Bottom;
}

TEST(AtlasPlacementTest, BesideTheOwnerWhereTheScreenHasRoom) {
    const Point atlas{294, 444};
    struct Case {
        const char* Name;
        Rect Screen;
        Rect Owner;
        Point Expected;
    };
    const std::vector<Case> cases = {
        {"right of the owner", Rect{0, 0, 1280, 1024}, Rect{0, 0, 641, 480}, Point{641, 0}},
        {"just fits on the right", Rect{0, 0, 935, 1024}, Rect{0, 0, 641, 480}, Point{641, 0}},
        {"the owner at the right edge: on its left", Rect{0, 0, 1280, 1024}, Rect{639, 100, 1280, 580},
         Point{345, 100}},
        {"no room at either side: below", Rect{0, 0, 934, 1024}, Rect{0, 0, 641, 480}, Point{0, 480}},
        {"below a screen's panel", Rect{0, 30, 1920, 1080}, Rect{0, 30, 641, 510}, Point{641, 30}},
    };
    int ran = 0;
    for (const Case& c : cases) {
        EXPECT_EQ(AtlasPlace(c.Screen, c.Owner, Point{c.Owner.Left + 4, c.Owner.Top + 44}, atlas), c.Expected)
            << c.Name;
        ++ran;
    }
    ASSERT_EQ(ran, 5);
}

// On a screen no larger than the owner the atlas goes over it: over the plots, not the buttons, and
// as near to the fixed place (360, 80) as that allows.
TEST(AtlasPlacementTest, OverTheOwnerItHidesTheLeastOfItsControls) {
    const Rect screen{0, 0, 640, 480};
    const Point client{4, 44};
    const Point atlas{294, 444};
    const Point p = AtlasPlace(screen, Rect{0, 0, 641, 480}, client, atlas);
    const Rect placed = Rect::FromSize(p.X, p.Y, atlas.X, atlas.Y);
    const Rect controls = Rect{client.X + ClassificationControls.Left, client.Y + ClassificationControls.Top,
                               client.X + ClassificationControls.Right, client.Y + ClassificationControls.Bottom};
    EXPECT_FALSE(Overlaps(placed, controls)) << p.X << ", " << p.Y;
    EXPECT_EQ(p.X, 240) << "the last step of 10 that leaves the buttons free";
    EXPECT_EQ(p.Y, 36) << "the screen's bottom";
    // The fixed place itself covers the buttons.
    EXPECT_TRUE(Overlaps(Rect::FromSize(client.X + 360, client.Y + 80, atlas.X, atlas.Y), controls));

    // A window larger than the screen goes to its top left.
    EXPECT_EQ(AtlasPlace(screen, Rect{0, 0, 641, 480}, client, Point{700, 500}), (Point{0, 0}));
}

}  // namespace
}  // namespace classification
