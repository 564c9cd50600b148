#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "classification/ClassificationWindowFixture.h"

namespace classification::testing {
namespace {

using platform::MouseButton;
using Action = ScriptedHost::MouseAction;

constexpr Rect WavelengthBox{220, 410, 290, 430};
constexpr Rect IntensityBox{385, 410, 435, 430};
constexpr Rect BandBox{530, 410, 600, 430};

class ViewNavigationTest : public ClassificationWindowTest {
protected:
    void ChooseLine(int x) { host.Mouse(*window, Action::DoubleClick, MouseButton::Left, Point{x, 200}); }

    // The state of In, Out, "<-" and "->".
    std::vector<bool> ZoomButtons() const {
        std::vector<bool> enabled;
        for (int id : {BnIn, BnOut, BnPanLeft, BnPanRight}) enabled.push_back(window->Button(id).Enabled);
        return enabled;
    }

    bool ShowsReadout(const std::string& wavelength, const std::string& intensity, const std::string& band) {
        return ShowsText(WavelengthBox, Point{220, 410}, wavelength) &&
               ShowsText(IntensityBox, Point{385, 410}, intensity) && ShowsText(BandBox, Point{530, 410}, band);
    }
};

TEST_F(ViewNavigationTest, TheFullRangeIsWidenedToRoundNumbers) {
    struct Case {
        std::int16_t start;
        std::int16_t end;
        int widenedStart;
        int widenedEnd;
        int intervals;
        const char* source;
    };
    const std::vector<Case> cases = {
        {3905, 4495, 3900, 4500, 6, "to hundreds"},
        {3900, 4500, 3900, 4500, 6, "round already"},
        {3950, 4460, 3900, 4500, 6, "tens first, then hundreds"},
        {3995, 4075, 3990, 4080, 1, "80 A: tens only, and one label interval rather than none"},
        {4001, 4009, 4001, 4009, 1, "8 A: kept as it is"},
        {-45, 1030, -100, 1100, 12, "below zero too"},
    };
    ASSERT_FALSE(cases.empty());
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.source) + ": " + std::to_string(c.start) + "-" + std::to_string(c.end));
        SpClassificationWindow& w = Open(true, true, c.start, c.end);
        EXPECT_EQ(w.RangeStart, c.widenedStart);
        EXPECT_EQ(w.RangeEnd, c.widenedEnd);
        EXPECT_EQ(w.ViewStart, c.widenedStart);
        EXPECT_EQ(w.ViewEnd, c.widenedEnd);
        EXPECT_EQ(w.LabelIntervals, c.intervals);
        EXPECT_EQ(w.AngstromsPerPixel, (c.widenedEnd - c.widenedStart) / 500.0L);
        w.Destroy();
        host.ProcessPending();
    }
}

TEST_F(ViewNavigationTest, ZoomingInWithoutACursorLineZoomsAboutTheMiddle) {
    SpClassificationWindow& w = Open();
    w.LineMarked = true;
    w.MarkedBand = MiddleBaseline;
    host.Click(w, BnIn);
    EXPECT_EQ(w.ViewStart, 4050.0L);
    EXPECT_EQ(w.ViewEnd, 4350.0L);
    EXPECT_EQ(w.ZoomCenter, 4200.0L);
    EXPECT_EQ(w.CursorX, 0);
    EXPECT_FALSE(w.LineMarked) << "the marks go";
    EXPECT_EQ(w.MarkedBand, 0);
    EXPECT_TRUE(RowsOf(280, 0, 436, Red).empty());
}

TEST_F(ViewNavigationTest, ZoomingInKeepsTheCursorLineOnItsWavelength) {
    SpClassificationWindow& w = Open();
    ChooseLine(130);
    ASSERT_EQ(w.CursorX, 100);
    ASSERT_EQ(w.LineWavelength, 4020.0L);
    host.Click(w, BnIn);
    // 4020 +- 150 = 3870-4170, moved inside the range.
    EXPECT_EQ(w.ViewStart, 3900.0L);
    EXPECT_EQ(w.ViewEnd, 4200.0L);
    EXPECT_EQ(w.CursorX, 200);
    EXPECT_EQ(w.CursorX * w.AngstromsPerPixel + w.ViewStart, 4020.0L);
    EXPECT_EQ(Pixel(230, 100), Red);
    EXPECT_TRUE(RowsOf(130, 0, 436, Red).empty()) << "the old line is drawn over";
}

TEST_F(ViewNavigationTest, FourTimesInAndFourTimesOutReturnToTheFullRange) {
    SpClassificationWindow& w = Open();
    struct Step {
        int button;
        int zoom;
        std::vector<bool> buttons;  // In, Out, <-, ->
        long double start;
        long double end;
    };
    const std::vector<Step> steps = {
        {BnIn, 2, {true, true, true, true}, 4050, 4350},   {BnIn, 4, {true, true, true, true}, 4125, 4275},
        {BnIn, 8, {true, true, true, true}, 4162, 4238},   {BnIn, 16, {false, true, true, true}, 4181, 4219},
        {BnOut, 8, {true, true, true, true}, 4162, 4238},  {BnOut, 4, {true, true, true, true}, 4124, 4276},
        {BnOut, 2, {true, true, true, true}, 4048, 4352},  {BnOut, 1, {true, false, false, false}, 3900, 4500},
    };
    ASSERT_FALSE(steps.empty());
    for (std::size_t i = 0; i < steps.size(); ++i) {
        const Step& s = steps[i];
        SCOPED_TRACE("step " + std::to_string(i + 1));
        host.Click(w, s.button);
        EXPECT_EQ(w.ZoomFactor, s.zoom);
        EXPECT_EQ(ZoomButtons(), s.buttons);
        EXPECT_EQ(w.ViewStart, s.start);
        EXPECT_EQ(w.ViewEnd, s.end);
    }
    EXPECT_EQ(w.LabelIntervals, 6);
    EXPECT_THROW(host.Click(w, BnOut), platform::scripted::ScriptError) << "Out is grayed unzoomed";
}

TEST_F(ViewNavigationTest, ResetReturnsToTheFullRangeWithoutTheCursorLine) {
    SpClassificationWindow& w = Open();
    ChooseLine(130);
    host.Click(w, BnIn);
    host.Click(w, BnIn);
    host.Click(w, BnReset);
    EXPECT_EQ(w.ZoomFactor, 1);
    EXPECT_EQ(w.ViewStart, 3900.0L);
    EXPECT_EQ(w.ViewEnd, 4500.0L);
    EXPECT_EQ(w.CursorX, 0);
    EXPECT_EQ(ZoomButtons(), (std::vector<bool>{true, false, false, false}));
    EXPECT_EQ(w.LineWavelength, 4020.0L) << "the chosen line stays known";
}

TEST_F(ViewNavigationTest, PansMoveByTheFactorAndBeepAtTheEdges) {
    SpClassificationWindow& w = Open();
    host.Click(w, BnIn);
    host.Click(w, BnIn);
    w.SetView(4000, 4150);
    ASSERT_EQ(w.ZoomFactor, 4);
    struct Step {
        int button;
        long double start;
        long double end;
        int beeps;
        const char* source;
    };
    const std::vector<Step> steps = {
        {BnPanLeft, 3970, 4120, 0, "150 x 0.2 to the left"},
        {BnPanLeft, 3940, 4090, 0, ""},
        {BnPanLeft, 3910, 4060, 0, ""},
        {BnPanLeft, 3900, 4050, 0, "stopped at the range's start"},
        {BnPanLeft, 3900, 4050, 1, "at the start: a beep and nothing else"},
        {BnPanRight, 3930, 4080, 1, "to the right"},
    };
    ASSERT_FALSE(steps.empty());
    for (const Step& s : steps) {
        SCOPED_TRACE(s.source);
        host.Click(w, s.button);
        EXPECT_EQ(w.ViewStart, s.start);
        EXPECT_EQ(w.ViewEnd, s.end);
        EXPECT_EQ(host.BeepCount(), s.beeps);
        EXPECT_EQ(w.ZoomCenter, (s.start + s.end) / 2);
    }
    w.SetView(4350, 4500);
    host.Click(w, BnPanRight);
    EXPECT_EQ(host.BeepCount(), 2) << "at the end of the range";
    EXPECT_EQ(w.ViewStart, 4350.0L);

    host.Click(w, BnReset);
    w.EnableButton(BnPanLeft, true);  // as if the button could be pressed unzoomed
    host.Click(w, BnPanLeft);
    EXPECT_EQ(host.BeepCount(), 3) << "unzoomed";
}

TEST_F(ViewNavigationTest, ThePanFactorCommandSetsTheStep) {
    SpClassificationWindow& w = Open();
    host.ScriptDialog("PANFCTR_DLG", [](DialogDriver& d) {
        d.Type(101, "0.5");
        d.Press(platform::IdOk);
    });
    host.Command(w, CmPanFactor);
    EXPECT_EQ(w.PanFactor, 0.5L);
    host.Click(w, BnIn);
    host.Click(w, BnPanRight);
    EXPECT_EQ(w.ViewStart, 4200.0L) << "4050-4350 moved by half its width";
    EXPECT_EQ(w.ViewEnd, 4500.0L);
}

TEST_F(ViewNavigationTest, PanningTheCursorLineOutOfTheViewRemovesIt) {
    SpClassificationWindow& w = Open();
    ChooseLine(130);  // 4020
    host.Click(w, BnIn);
    host.Click(w, BnIn);
    ASSERT_EQ(w.ViewStart, 3945.0L);
    ASSERT_EQ(w.ViewEnd, 4095.0L);
    host.Click(w, BnPanRight);
    EXPECT_EQ(w.ViewStart, 3975.0L);
    EXPECT_EQ(w.CursorX, 150) << "4020 kept in its place";
    for (int i = 0; i < 2; ++i) host.Click(w, BnPanRight);
    EXPECT_EQ(w.ViewStart, 4035.0L);
    EXPECT_EQ(w.CursorX, 0);
    EXPECT_TRUE(RowsOf(80, 11, 384, Red).empty()) << "where the line was before the last pan";
}

TEST_F(ViewNavigationTest, SetCursorWavelengthCentresAZoomedView) {
    SpClassificationWindow& w = Open();
    w.SetCursorWavelength(4101.3L);
    EXPECT_EQ(w.ViewStart, 3900.0L) << "unzoomed the view stays";
    EXPECT_EQ(w.CursorX, 168) << "(4101.3 - 3900) / 1.2 = 167.75";
    EXPECT_NEAR(static_cast<double>(w.LineWavelength), 4101.6, 1e-9) << "the line lies on its column";
    host.Click(w, BnIn);
    w.SetCursorWavelength(4300.0L);
    EXPECT_EQ(w.ViewStart, 4150.0L);
    EXPECT_EQ(w.ViewEnd, 4450.0L);
    EXPECT_EQ(w.CursorX, 250);
    EXPECT_EQ(Pixel(280, 100), Red);
}

TEST_F(ViewNavigationTest, ReadoutsGiveTheHeightOnTracesAndTheSpectrumOnPhotos) {
    WriteAtlas();
    SpClassificationWindow& w = Open();
    LoadFlatUnknown(0.49);
    ChooseAtlas();
    struct Case {
        int command;
        Point at;
        std::string intensity;
        std::string band;
        const char* source;
    };
    const std::vector<Case> cases = {
        {CmTrace, {130, 85}, " 0.500", "     Top   ", "trace: the height above the baseline"},
        {CmTrace, {130, 211}, " 0.490", "  Center ", "trace: on the unknown's trace, 49 pixels up"},
        {CmTrace, {130, 385}, " 0.000", " Bottom ", "trace: on the baseline"},
        {CmPhoto, {130, 85}, " 0.300", "     Top   ", "photo: standard 1"},
        {CmPhoto, {130, 200}, " 0.490", "  Center ", "photo: the unknown"},
        {CmPhoto, {130, 300}, " 0.600", " Bottom ", "photo: standard 2"},
        {CmPhoto, {130, 130}, " 0.000", "     Top   ", "photo: below the strip"},
        {CmCombined, {130, 85}, " 0.300", "     Top   ", "combined: standard 1's photo"},
        {CmCombined, {130, 300}, " 0.850", " Bottom ", "combined: the height on the trace band"},
        {CmCombined, {130, 135}, " 0.000", "  Center ", "the top band's baseline is named Center"},
    };
    ASSERT_FALSE(cases.empty());
    for (const Case& c : cases) {
        SCOPED_TRACE(c.source);
        host.Command(w, c.command);
        host.Mouse(w, Action::Down, MouseButton::Left, c.at);
        EXPECT_EQ(w.CursorWavelength, 4020.0L);
        EXPECT_TRUE(ShowsReadout("  4020.00", c.intensity, c.band));
        host.Mouse(w, Action::Up, MouseButton::Left, c.at);
    }
    // The readout against what is drawn: the unknown's trace in the middle band.
    host.Command(w, CmTrace);
    const std::vector<int> rows = RowsOf(200, 140, 255, platform::Black);
    ASSERT_EQ(rows.size(), 1u);
    host.Mouse(w, Action::Down, MouseButton::Left, Point{200, rows[0]});
    EXPECT_TRUE(ShowsReadout("  4104.00", " 0.490", "  Center "));
    host.Mouse(w, Action::Up, MouseButton::Left, Point{200, rows[0]});
}

TEST_F(ViewNavigationTest, TheLastStandardsPhotoReadsFromTheStandardShown) {
    WriteAtlas();
    SpClassificationWindow& w = Open();
    ChooseAtlas();
    host.Click(w, BnDown);
    host.Click(w, BnDown);
    host.Command(w, CmPhoto);
    host.Mouse(w, Action::Down, MouseButton::Left, Point{130, 85});
    EXPECT_TRUE(ShowsReadout("  4020.00", " 0.600", "     Top   ")) << "standard 2 on top";
    EXPECT_EQ(Pixel(130, 85), platform::Rgb(178, 178, 178));
    host.Mouse(w, Action::Move, MouseButton::Left, Point{130, 300});
    EXPECT_TRUE(ShowsReadout("  4020.00", " 0.900", " Bottom ")) << "standard 3 below";
}

TEST_F(ViewNavigationTest, ADragShowsTheCrosshairAndTheReleaseKeepsTheLastValues) {
    SpClassificationWindow& w = Open();
    ChooseLine(330);
    host.Mouse(w, Action::Down, MouseButton::Left, Point{130, 85});
    EXPECT_TRUE(w.LeftDragging);
    EXPECT_EQ(host.Cursor(), platform::CursorKind::Crosshair);
    host.Mouse(w, Action::Move, MouseButton::Left, Point{630, 85});
    EXPECT_TRUE(ShowsReadout("", "", "")) << "outside the plots the readouts are cleared";
    host.Mouse(w, Action::Move, MouseButton::Left, Point{155, 160});
    host.Mouse(w, Action::Up, MouseButton::Left, Point{155, 160});
    EXPECT_FALSE(w.LeftDragging);
    EXPECT_EQ(host.Cursor(), platform::CursorKind::Arrow);
    EXPECT_TRUE(ShowsReadout("  4050.00", " 1.000", "  Center "));
    EXPECT_EQ(w.CursorX, 0) << "the release removes the cursor line";
    EXPECT_TRUE(RowsOf(330, 11, 384, Red).empty());
    EXPECT_EQ(w.LineWavelength, 4260.0L) << "the chosen line stays known";

    host.Mouse(w, Action::Move, MouseButton::Left, Point{200, 200});
    EXPECT_TRUE(ShowsReadout("  4050.00", " 1.000", "  Center ")) << "no readout without the button down";
}

}  // namespace
}  // namespace classification::testing
