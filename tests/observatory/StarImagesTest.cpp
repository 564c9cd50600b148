#include "observatory/StarImages.h"

#include <gtest/gtest.h>

#include <vector>

#include "platform/qt/RasterCanvas.h"
#include "platform/scripted/ScriptedHost.h"

namespace observatory {
namespace {

// Levels worked out by hand from the plate profile: 0.6^class times the profile value, rounded,
// at most 255. Column and row count from 1 as the profile's table does.
TEST(StarImagesTest, LevelsFollowTheProfileClassByClass) {
    struct Case {
        int k, i, j;
        int level;
    };
    const std::vector<Case> cases = {
        {0, 1, 1, 17},      // the corner, at full strength
        {0, 6, 6, 255},     // the peak, 17209, cut to white
        {1, 1, 7, 39},      // 65 x 0.6 = 39
        {2, 11, 6, 23},     // 65 x 0.36 = 23.4
        {3, 9, 6, 59},      // 275 x 0.216 = 59.4
        {5, 8, 6, 78},      // 1006 x 0.07776 = 78.2
        {8, 6, 6, 255},     // 17209 x 0.0168 = 289.1, cut
        {9, 6, 6, 173},     // 17209 x 0.01008 = 173.5: 173.45 rounds down
        {10, 6, 6, 104},    // 17209 x 0.006047 = 104.05
        {10, 6, 7, 89},     // 14664 x 0.006047 = 88.7
        {10, 5, 6, 52},     // 8522 x 0.006047 = 51.5
        {10, 1, 1, 0},      // 17 x 0.006047 = 0.1
    };
    StarImages images;
    images.Build(0, false);
    for (const Case& c : cases) {
        EXPECT_EQ(images.Level(c.k, c.i - 1, c.j - 1), c.level) << "class " << c.k << " at " << c.i << ", " << c.j;
    }
}

TEST(StarImagesTest, MagnitudeClassesRoundAndStopAtTheFaintest) {
    struct Case {
        long double vMag;
        int offset;
        bool truncate;
        int expected;
    };
    const std::vector<Case> cases = {
        {2.85L, 0, false, 3},   {2.5L, 0, false, 2},    {3.5L, 0, false, 4},  // halves to even
        {9.49L, 0, false, 9},   {9.5L, 0, false, 10},   {14.0L, 0, false, 10},
        {99.0L, 0, false, 10},  // no magnitude known: the faintest
        {-1.46L, 0, false, -1},  // brighter than 0 stays negative
        {6.0L, 2, false, 4},    {2.85L, 0, true, 2},    {-1.9L, 0, true, -1},
        {-1.0e9L, 0, false, -32768},  // nothing wraps round into a faint class
    };
    for (const Case& c : cases) {
        StarImages images;
        images.Build(static_cast<std::int16_t>(c.offset), c.truncate);
        EXPECT_EQ(images.MagClass(c.vMag), c.expected) << c.vMag << " offset " << c.offset << " truncated " << c.truncate;
    }
}

TEST(StarImagesTest, DrawingKeepsTheBrighterPixelAndLeavesOutTheFaintOnes) {
    platform::scripted::ScriptedHost host;
    platform::qt::RasterCanvas canvas(40, 40);
    canvas.FillRect(platform::Rect{0, 0, 40, 40}, platform::BlackBrush);
    canvas.SetPixel(21, 20, platform::Rgb(250, 250, 250));
    StarImages images;
    images.Build(0, false);

    images.Draw(canvas, 10, 20, 20);
    EXPECT_EQ(canvas.GetPixel(20, 20), platform::Rgb(104, 104, 104)) << "the peak on the star's pixel";
    EXPECT_EQ(canvas.GetPixel(20, 21), platform::Rgb(89, 89, 89)) << "one row down";
    EXPECT_EQ(canvas.GetPixel(21, 20), platform::Rgb(250, 250, 250)) << "a brighter pixel stays";
    EXPECT_EQ(canvas.GetPixel(18, 20), platform::Black) << "10 x 0.006 is below the least level drawn";
    EXPECT_EQ(canvas.GetPixel(19, 20), platform::Rgb(52, 52, 52));

    images.Draw(canvas, 0, 20, 20);
    EXPECT_EQ(canvas.GetPixel(15, 15), platform::Black) << "17, the corner, is left out";
    EXPECT_EQ(canvas.GetPixel(15, 16), platform::Rgb(30, 30, 30)) << "30 is drawn";
    EXPECT_EQ(canvas.GetPixel(25, 25), platform::Black) << "22";
}

}  // namespace
}  // namespace observatory
