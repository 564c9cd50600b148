#include "classification/PhotoPalette.h"

#include <gtest/gtest.h>

#include <limits>
#include <vector>

#include "classification/ColourPrinting.h"

namespace classification {
namespace {

TEST(PhotoPaletteTest, EntriesAreEvenGraysAndColoursShowTheNearest) {
    const PhotoPalette palette;
    EXPECT_EQ(palette.Entry(0), platform::Rgb(0, 0, 0));
    EXPECT_EQ(palette.Entry(1), platform::Rgb(4, 4, 4)) << "255 / 63 = 4.05";
    EXPECT_EQ(palette.Entry(40), platform::Rgb(162, 162, 162)) << "40 x 255 / 63 = 161.9";
    EXPECT_EQ(palette.Entry(63), platform::Rgb(255, 255, 255));

    struct Case {
        int gray;
        int shown;
        const char* source;
    };
    const std::vector<Case> cases = {
        {0, 0, "black is an entry"},
        {161, 162, "entries 158 and 162: 162 is nearer"},
        {160, 158, "entries 158 and 162: 158 is nearer"},
        {115, 113, "halfway between 113 and 117: the darker"},
        {126, 125, "entries 125 and 130"},
        {254, 255, "entries 251 and 255"},
        {253, 251, "halfway between 251 and 255: the darker"},
        {255, 255, "white is an entry"},
    };
    ASSERT_FALSE(cases.empty());
    for (const Case& c : cases) {
        SCOPED_TRACE(c.source);
        const auto level = static_cast<std::uint8_t>(c.shown);
        EXPECT_EQ(palette.Shown(c.gray), platform::Rgb(level, level, level)) << "gray " << c.gray;
    }
}

TEST(PhotoPaletteTest, GrayLevelsOfIntensitiesAreKeptToBlackAndWhite) {
    struct Case {
        long double v;
        int gray;
        const char* source;
    };
    const std::vector<Case> cases = {
        {0.25L, 115, "sqrt 0.5 x 229.5 = 114.75"},
        {0.49L, 161, "0.7 x 229.5 = 160.65"},
        {1.0L, 230, "229.5 rounds to the even 230"},
        {1.23L, 255, "254.53 rounds to 255"},
        {0.0L, 0, "no light is black"},
        {-0.2L, 0, "undershoot has no square root: black"},
        {1.3L, 255, "261.7 would pass white: white"},
        {1.0e30L, 255, "far too bright: white"},
        {std::numeric_limits<long double>::quiet_NaN(), 0, "not a number: black"},
    };
    ASSERT_FALSE(cases.empty());
    for (const Case& c : cases) {
        EXPECT_EQ(PhotoGrayLevel(c.v), c.gray) << c.source << ": v = " << static_cast<double>(c.v);
    }
}

}  // namespace
}  // namespace classification
