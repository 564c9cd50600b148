#include <gtest/gtest.h>

#include <string>
#include <tuple>
#include <vector>

#include "classification/ClassificationWindowFixture.h"

namespace classification::testing {
namespace {

using platform::Black;
using platform::White;

constexpr Color Gray(std::uint8_t level) { return platform::Rgb(level, level, level); }

class SpectrumPlotsTest : public ClassificationWindowTest {
protected:
    // True when the labels below the plots are exactly these texts at these places.
    bool ShowsLabels(const std::vector<std::pair<int, std::string>>& labels) {
        auto expected = host.CreateMemoryCanvas(633, 436);
        const Rect strip{10, 386, 623, 410};  // row 385 carries the frame
        expected->FillRect(strip, platform::LightGrayBrush);
        expected->SetBackgroundMode(platform::BackgroundMode::Transparent);
        for (const auto& [x, text] : labels) expected->TextOut(x, 390, text);
        for (int y = strip.Top; y < strip.Bottom; ++y) {
            for (int x = strip.Left; x < strip.Right; ++x) {
                if (expected->GetPixel(x, y) != Pixel(x, y)) return false;
            }
        }
        return true;
    }
};

TEST_F(SpectrumPlotsTest, TheFullRangeHasALabelEvery100AngstromsAndATickEvery10) {
    SpClassificationWindow& w = Open();
    EXPECT_EQ(w.LabelIntervals, 6);
    // x = 13 + j x 500 / 6, rounded.
    EXPECT_TRUE(ShowsLabels({{13, "3900"}, {96, "4000"}, {180, "4100"}, {263, "4200"}, {346, "4300"}, {430, "4400"},
                             {513, "4500"}}));
    struct Tick {
        int x;
        int length;
        const char* source;
    };
    // Ticks every 500 / 60 pixels, the tenth one long.
    const std::vector<Tick> ticks = {{38, 5, "3910"}, {47, 5, "3920"}, {105, 5, "3990"}, {113, 10, "4000"},
                                     {197, 10, "4100"}, {522, 5, "4490"}};
    ASSERT_FALSE(ticks.empty());
    for (int baseline : {TopBaseline, MiddleBaseline, BottomBaseline}) {
        for (const Tick& t : ticks) {
            SCOPED_TRACE(std::string(t.source) + " on baseline " + std::to_string(baseline));
            EXPECT_EQ(RowsOf(t.x, baseline - 20, baseline, Black).size(), static_cast<std::size_t>(t.length - 1))
                << "a tick covers its length from the baseline up, which the band's line draws too";
            EXPECT_EQ(Pixel(t.x - 2, baseline - 1), White);
        }
    }
    // Intensity ticks on the left edge: 0.5 and 1.0 longer.
    for (const auto& [height, length] : std::vector<std::pair<int, int>>{{10, 5}, {50, 10}, {100, 15}}) {
        SCOPED_TRACE("intensity tick at height " + std::to_string(height));
        const int y = MiddleBaseline - height;
        EXPECT_EQ(Pixel(30 + length - 1, y), Black);
        EXPECT_EQ(Pixel(30 + length, y), White);
    }
}

TEST_F(SpectrumPlotsTest, AZoomedViewIsLabelledAtItsEndsAndCentreWithoutTicks) {
    SpClassificationWindow& w = Open();
    host.Click(w, BnIn);
    EXPECT_EQ(w.LabelIntervals, 1);
    // 4200 +- 150; the centre label at 30 + 250 - 17.
    EXPECT_TRUE(ShowsLabels({{13, "4050"}, {513, "4350"}, {263, "4200"}}));
    EXPECT_EQ(Pixel(38, BottomBaseline - 1), White);
}

TEST_F(SpectrumPlotsTest, TracesLieAtTheirIntensitiesInTheirBands) {
    WriteAtlas();
    SpClassificationWindow& w = Open();
    LoadFlatUnknown(0.5);
    ChooseAtlas();
    ASSERT_NE(w.AtlasWindow, nullptr);
    struct Case {
        int row;
        const char* source;
    };
    const std::vector<Case> cases = {
        {TopBaseline - 30, "standard 1 at 0.3 on top"},
        {MiddleBaseline - 50, "the unknown at 0.5 in the middle"},
        {BottomBaseline - 60, "standard 2 at 0.6 below"},
    };
    ASSERT_FALSE(cases.empty());
    for (const Case& c : cases) {
        SCOPED_TRACE(c.source);
        for (int x : {31, 200, 528}) EXPECT_EQ(Pixel(x, c.row), Black) << "x " << x;
        EXPECT_EQ(Pixel(200, c.row - 1), White);
        EXPECT_EQ(Pixel(200, c.row + 1), White);
    }
    EXPECT_TRUE(AreaHas(Rect{35, 13, 100, 30}, Black)) << "the standard's name";
    EXPECT_TRUE(AreaHas(Rect{370, 138, 530, 155}, Black)) << "the unknown's name, 160 pixels from the right";
}

TEST_F(SpectrumPlotsTest, TheLastStandardIsShownBelowTheOneBeforeUnlessTheDifferenceIsOn) {
    WriteAtlas();
    SpClassificationWindow& w = Open();
    LoadFlatUnknown(0.5);
    ChooseAtlas();
    host.Click(w, BnDown);
    host.Click(w, BnDown);
    ASSERT_EQ(w.AtlasWindow->Current, 3);
    EXPECT_EQ(Pixel(200, TopBaseline - 60), Black) << "standard 2 on top";
    EXPECT_EQ(Pixel(200, BottomBaseline - 90), Black) << "standard 3 below";

    host.Click(w, BnDifference);
    EXPECT_EQ(Pixel(583, 335), Red) << "the lamp is lit";
    EXPECT_EQ(Pixel(200, TopBaseline - 90), Black) << "standard 3 on top";
    EXPECT_EQ(Pixel(200, 335 - 40), Red) << "0.9 - 0.5 above the zero line";
    EXPECT_EQ(Pixel(200, 335), Black) << "the zero line";

    host.Click(w, BnDifference);
    EXPECT_EQ(Pixel(583, 335), White) << "the lamp is out";
    host.Command(w, CmPhoto);
    EXPECT_EQ(Pixel(200, TopBaseline - 50), Gray(178)) << "standard 2 on top: sqrt 0.6 x 229.5 = 177.8";
    EXPECT_EQ(Pixel(200, BottomBaseline - 50), Gray(219)) << "standard 3 below: 217.7, nearest gray 219";
}

TEST_F(SpectrumPlotsTest, PhotosShowTheNearestOfTheSixtyFourGrays) {
    WriteAtlas();
    SpClassificationWindow& w = Open();
    LoadFlatUnknown(0.49);
    ChooseAtlas();
    host.Command(w, CmPhoto);
    struct Strip {
        int top;
        int bottom;
        Color gray;
        const char* source;
    };
    const std::vector<Strip> strips = {
        {35, 120, Gray(125), "standard 1: sqrt 0.3 x 229.5 = 125.7, nearest gray 125"},
        {160, 245, Gray(162), "the unknown: 160.65 gives 161, nearest gray 162"},
        {285, 370, Gray(178), "standard 2: 177.8 gives 178, a gray of its own"},
    };
    ASSERT_FALSE(strips.empty());
    for (const Strip& s : strips) {
        SCOPED_TRACE(s.source);
        EXPECT_EQ(Pixel(200, s.top), s.gray);
        EXPECT_EQ(Pixel(200, s.bottom - 1), s.gray);
        EXPECT_EQ(Pixel(200, s.top - 1), White);
        EXPECT_EQ(Pixel(200, s.bottom), White) << "the strip's end row is left out";
    }
    EXPECT_EQ(Pixel(31, 200), Gray(162)) << "the second column is the first one drawn";

    host.Command(w, CmCombined);
    EXPECT_EQ(Pixel(200, 50), Gray(125)) << "standard 1's photo on top";
    EXPECT_EQ(Pixel(200, 200), Gray(162)) << "the unknown's photo in the middle";
    EXPECT_EQ(Pixel(200, BottomBaseline - 49), Black) << "the unknown's trace below";
    EXPECT_TRUE(AreaHas(Rect{280, 138, 330, 155}, Black)) << "\"Photo\"";
    EXPECT_TRUE(AreaHas(Rect{5, 280, 25, 370}, Black)) << "\"Intensity\" down the left";
}

TEST_F(SpectrumPlotsTest, PhotoGraysOfNegativeAndTooBrightIntensitiesAreBlackAndWhite) {
    SpClassificationWindow& w = Open();
    WriteSpectrum("U.SPC", "Clamped", 3900, 4500, [](int wl) { return wl < 4200 ? -0.2 : 2.0; }, 100);
    w.LoadUnknown("U.SPC", "");
    host.Command(w, CmPhoto);
    EXPECT_EQ(Pixel(100, 200), Black) << "an intensity below 0";
    EXPECT_EQ(Pixel(520, 200), White) << "an intensity of 2";
}

TEST_F(SpectrumPlotsTest, HugeIntensitiesRunOffThePlotAndDrawAtOnce) {
    // 0.5, but 1e6 from 4100 to 4300 A: the trace leaves its band at the top near 4100 A (column
    // offset 167) and comes back near 4300 A (offset 333); between them it lies far above the window.
    WriteSpectrum("U.SPC", "Bright", 3900, 4500, [](int w) { return w >= 4100 && w <= 4300 ? 1.0e6 : 0.5; });
    SpClassificationWindow& w = Open();
    w.LoadUnknown("U.SPC", "From List");
    host.ProcessPending();
    ASSERT_NE(w.Unknown, nullptr);

    EXPECT_EQ(Pixel(100, MiddleBaseline - 50), Black) << "the flat part at 0.5";
    EXPECT_EQ(Pixel(280, MiddleBaseline - 50), White) << "4200 A lies far above the plot";
    EXPECT_EQ(Pixel(280, 100), White);
    for (const auto& [from, to, side] : {std::tuple{190, 205, "near 4100 A"}, std::tuple{355, 370, "near 4300 A"}}) {
        SCOPED_TRACE(side);
        for (int y : {136, 200}) {
            // The steep flanks rise from the trace to the top of the unknown's band, clipped there.
            EXPECT_TRUE(AreaHas(Rect{from, y, to, y + 1}, Black)) << "row " << y;
        }
        EXPECT_FALSE(AreaHas(Rect{from, 30, to, 124}, Black)) << "nothing in the band above, over its ticks";
    }
}

TEST_F(SpectrumPlotsTest, ASpectrumShorterThanTheViewIsZeroWhereItHasNoData) {
    SpClassificationWindow& w = Open();
    WriteSpectrum("U.SPC", "Short", 4000, 4200, [](int) { return 0.5; });
    w.LoadUnknown("U.SPC", "");
    // Column offsets: 3950 A at 41.7, 4100 A at 166.7.
    EXPECT_EQ(Pixel(72, MiddleBaseline - 50), White) << "before the data the trace runs on the baseline";
    EXPECT_EQ(Pixel(197, MiddleBaseline - 50), Black);
    host.Command(w, CmPhoto);
    EXPECT_EQ(Pixel(72, 200), Black) << "no light before the data";
    EXPECT_EQ(Pixel(197, 200), Gray(162));
}

TEST_F(SpectrumPlotsTest, TheCursorLineIsRedAndTheZoomFactorIsShown) {
    SpClassificationWindow& w = Open();
    const Rect zoomBox{570, 260, 600, 280};
    EXPECT_TRUE(ShowsText(zoomBox, Point{575, 260}, "1X"));
    host.Mouse(w, ScriptedHost::MouseAction::DoubleClick, platform::MouseButton::Left, Point{130, 200});
    EXPECT_EQ(RowsOf(130, 0, 436, Red).size(), 375u) << "rows 10 to 384";
    EXPECT_EQ(Pixel(130, 10), Red);
    for (int i = 0; i < 4; ++i) host.Click(w, BnIn);
    EXPECT_TRUE(ShowsText(zoomBox, Point{570, 260}, "16X")) << "moved left for the third character";
}

TEST_F(SpectrumPlotsTest, ContinuumMarksAreBlueWithTicksUntilBothAreSet) {
    SpClassificationWindow& w = Open();
    w.LineMarked = true;
    w.MarkedBand = MiddleBaseline;
    w.LeftMarkX = 50;
    w.LeftMarkHeight = 40;
    w.DrawPlots(w.OwnCanvas());
    EXPECT_EQ(RowsOf(80, 0, 436, Blue).size(), 41u) << "the mark from the baseline up, and its tick";
    EXPECT_EQ(Pixel(71, MiddleBaseline - 40), Blue) << "its tick, 20 pixels wide";
    EXPECT_EQ(Pixel(89, MiddleBaseline - 40), Blue);

    w.RightMarkX = 150;
    w.RightMarkHeight = 60;
    w.DrawPlots(w.OwnCanvas());
    EXPECT_NE(Pixel(71, MiddleBaseline - 40), Blue) << "no tick once both marks are set";
    EXPECT_EQ(Pixel(130, MiddleBaseline - 50), Blue) << "the continuum halfway between the tops";
    EXPECT_EQ(RowsOf(180, 0, 436, Blue).size(), 60u) << "the right mark; the continuum ends just before it";
}

TEST_F(SpectrumPlotsTest, TheDifferenceIsTheStandardMinusTheUnknownOverAZeroLine) {
    WriteAtlas();
    SpClassificationWindow& w = Open();
    ChooseAtlas();
    LoadFlatUnknown(0.5);
    host.Click(w, BnDifference);
    ASSERT_TRUE(w.DifferenceOn);
    EXPECT_TRUE(AreaHas(Rect{35, 263, 200, 280}, Black)) << "\"Difference (First minus Unknown)\"";
    EXPECT_EQ(Pixel(300, 335), Black);
    EXPECT_EQ(RowsOf(300, 261, 385, Red), std::vector<int>{355}) << "0.3 - 0.5, 20 pixels below the zero line";
}

}  // namespace
}  // namespace classification::testing
