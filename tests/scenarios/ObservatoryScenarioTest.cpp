/*
 * Drives the observatory of the main window through a scripted host with simulated time and checks
 * the dome, tracking, drift, slews, telescope access and the sky picture. Taking spectra opens the
 * windows and starts an access delay; after it the dome button starts a timed opening, and the
 * open dome lets tracking be switched on, which frees the motion buttons. The fixture's helpers
 * follow that order, since each click relies on the state the one before it left. Assertions read
 * the state of the telescope control and the sky view as well as single pixels. Answers to dialogs
 * and messages are queued before the click or command that raises them.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <numbers>
#include <algorithm>
#include <stdexcept>
#include <string>
#include <vector>

#include "foundation/MathHelpers.h"
#include "foundation/RandomGenerator.h"
#include "observatory/SkyView.h"
#include "observatory/TelescopeControl.h"
#include "resources/CommandIds.h"
#include "resources/InstrumentIds.h"
#include "resources/ObservatoryIds.h"
#include "scenarios/ExerciseScenario.h"

namespace scenarios {
namespace {

using namespace resources::observing;
using resources::instrument::BnTakeReading;
using observatory::Dome;
using observatory::MotionState;
using platform::ButtonAction;
using platform::IdCancel;
using platform::IdNo;
using platform::IdOk;
using platform::IdYes;
using platform::scripted::DialogDriver;

// 0.01 a tick, added up in extended reals, reaches 1.0 on the 101st; the dome's 20 ms timer runs at
// the system tick of 54.925 ms, so the dome takes 5.5 s.
constexpr int DomeTicks = 101;
// The sky view is square, so this serves as width and height. A span divided by it gives the size
// of one pixel in hours or degrees.
constexpr int ViewSize = 315;
constexpr int ViewCentre = 158;  // 157.5 rounded to even
const platform::Color DomeColour = platform::Rgb(136, 0, 0);

// The buttons that move the telescope: enabled only with the dome open and tracking on.
constexpr int MotionControls[] = {BnSlewRate, BnNorth, BnSouth, BnEast, BnWest, BnMonitor, BnSetCoordinates};

// Brings the observatory to a chosen stage: OpenObservatory stops during the access delay,
// ReadyToObserve after it with the dome closed, and Tracking with the dome open and the telescope
// following the sky. Each of these starts the program, so a test calls one of them per run.
class Observatory : public ExerciseScenario {
protected:
    // The observatory opened with "&Take Spectra" on the bundled star fields; the 0.4 m telescope
    // is being accessed.
    app::SpectraMainWindow& OpenObservatory() {
        CopySpineData();
        CopyStarFields();
        // Options are written before Start so that the program comes up with them; without a login
        // the observatory command is available at once.
        WriteOptions([](app::ExerciseOptions& o) { o.LoginRequired = false; });
        auto& main = Start();
        host().Command(main, resources::CmTakeSpectra);
        return main;
    }

    // The access delay is at most 1 + 4 seconds.
    app::SpectraMainWindow& ReadyToObserve() {
        auto& main = OpenObservatory();
        // Longer than the longest delay, 1000 + 3999 ms, so the access is over whatever number was
        // drawn.
        host().Advance(5000);
        return main;
    }

    // This and Sky dereference pointers that are set while the observatory is open. Quitting sets
    // SkyView back to null, so neither belongs after a quit.
    observatory::TelescopeControl& Control(app::SpectraMainWindow& main) { return *main.TelescopeControl; }
    observatory::SkyView& Sky(app::SpectraMainWindow& main) { return *main.SkyView; }

    // The button toggles, so this opens a dome that is closed and at rest; on an open one the same
    // click starts closing it.
    void OpenDome(app::SpectraMainWindow& main) {
        host().Click(Control(main), BnDome);
        host().AdvanceTicks(DomeTicks);
    }

    // Dome open, tracking on: the telescope can be moved.
    app::SpectraMainWindow& Tracking() {
        auto& main = ReadyToObserve();
        OpenDome(main);
        host().Click(Control(main), BnTracking);
        return main;
    }

    // True when all the motion buttons are in the given state. Asking for false therefore means
    // that every one is disabled, which is stricter than negating the answer for true.
    static bool MotionControlsEnabled(observatory::TelescopeControl& control, bool enabled) {
        for (const int id : MotionControls) {
            if (control.Button(id).Enabled != enabled) return false;
        }
        return true;
    }

    static bool ObservingMenusEnabled(app::SpectraMainWindow& main) {
        // Both conditions must hold for true, so a test that expects false passes as soon as one
        // of the two menus is unavailable.
        return main.GetMenu()->IsCommandAvailable(resources::CmField) &&
               !main.GetMenu()->AtPosition(3)->Grayed;
    }

    // Coordinates count from the sky view's own corner. The main window's canvas has the same view
    // shifted by (160, 20).
    static platform::Color ViewPixel(observatory::SkyView& sky, int x, int y) { return sky.OwnCanvas().GetPixel(x, y); }

    // Types a position into "COORDIN" and confirms it.
    void ScriptCoordinates(const std::string& h, const std::string& m, const std::string& s, const std::string& d,
                           const std::string& dm, const std::string& ds) {
        // The texts are captured by value because the script runs after this helper has returned.
        // Calling the helper twice queues two attempts that are used in order.
        host().ScriptDialog("COORDIN", [=](DialogDriver& dialog) {
            dialog.Type(IdRAHours, h);
            dialog.Type(IdRAMinutes, m);
            dialog.Type(IdRASeconds, s);
            dialog.Type(IdDecDegrees, d);
            dialog.Type(IdDecMinutes, dm);
            dialog.Type(IdDecSeconds, ds);
            dialog.Press(IdOk);
        });
        host().AnswerMessage("Input Finished", IdYes);
    }

    // Walks the loaded field from the start, so an earlier walk does not matter, and returns the
    // first star of that name. It throws instead of returning null because a reference must name a
    // star. The record belongs to the field now loaded: copy it before slewing to another.
    const observatory::StarRecord& Star(app::SpectraMainWindow& main, const std::string& name) {
        observatory::StarList& stars = Sky(main).Stars;
        stars.ResetCursor();
        while (const observatory::StarRecord* star = stars.Next()) {
            if (star->Name == name) return *star;
        }
        throw std::runtime_error("no star " + name + " in " + Sky(main).FieldName);
    }
};

TEST_F(Observatory, TakeSpectraOpensTheObservatoryAndAccessesTheSmallTelescope) {
    auto& main = OpenObservatory();
    auto& control = Control(main);
    auto& sky = Sky(main);

    EXPECT_EQ(main.Mode, app::DisplayMode::Observing);
    EXPECT_FALSE(main.GetMenu()->IsCommandAvailable(resources::CmTakeSpectra));
    EXPECT_EQ(control.Attr.Client, platform::Rect::FromSize(0, 0, 160, 436));
    EXPECT_EQ(sky.Attr.Client, platform::Rect::FromSize(160, 20, ViewSize, ViewSize));
    EXPECT_EQ(sky.Attr.ClassName, "SkyWindow");
    EXPECT_EQ(sky.FieldName, "PLEIADES.STR") << "the start field";
    // Field 2 of the list is the Pleiades, and the telescope starts out pointing at that field's
    // position.
    EXPECT_EQ(control.RA, sky.Fields.FieldAt(2)->RA);
    EXPECT_EQ(host().Cursor(), platform::CursorKind::Arrow);

    // The first paint of the sky view starts the access.
    EXPECT_EQ(control.Telescope, 0);
    EXPECT_EQ(control.Motion, MotionState::ChangingTelescope);
    EXPECT_FALSE(ObservingMenusEnabled(main)) << "grayed while the telescope is accessed";
    EXPECT_FALSE(control.Button(BnDome).Enabled);
    EXPECT_FALSE(control.Button(BnTracking).Enabled);
    EXPECT_TRUE(MotionControlsEnabled(control, false));
    EXPECT_EQ(ViewPixel(sky, 200, 200), platform::White) << "the access screen";

    // The delay is 1000 ms and a draw of up to 3999 more from the generator, seeded at 9:00:00.00.
    foundation::RandomGenerator draw;
    // The hour stands in the top byte and the rest is zero. Repeating the program's seed and its
    // first draw gives the exact delay, between 1000 and 4999 ms.
    draw.SetSeed(9u << 24);
    const int delay = static_cast<int>(draw.Random(4000)) + 1000;
    // Stopping one millisecond short and then adding it pins the end of the delay exactly, not
    // just within a range.
    host().Advance(delay - 1);
    EXPECT_EQ(control.Motion, MotionState::ChangingTelescope);
    host().Advance(1);
    // Tracking is off after the access, so the telescope stands still and the sky begins to drift.
    EXPECT_EQ(control.Motion, MotionState::Drifting);
    EXPECT_TRUE(control.Button(BnDome).Enabled);
    EXPECT_FALSE(control.Button(BnTracking).Enabled) << "tracking waits for the open dome";
    EXPECT_TRUE(ObservingMenusEnabled(main));
    EXPECT_FALSE(control.SlewLamp.On());
    EXPECT_EQ(ViewPixel(sky, 20, 20), DomeColour) << "the closed dome";
    EXPECT_TRUE(host().Messages().empty());

    // The telescope's name stands above the sky view, in black on the gray.
    bool named = false;
    // Scans one row of the main window, not of the sky view, which starts lower at y = 20. One
    // black pixel is enough to show that text was drawn.
    for (int x = 160; x < 300 && !named; ++x) named = main.OwnCanvas().GetPixel(x, 10) == platform::Black;
    EXPECT_TRUE(named);
}

TEST_F(Observatory, TheDomeOpensAndClosesStepByStep) {
    auto& main = ReadyToObserve();
    auto& control = Control(main);
    auto& sky = Sky(main);

    host().Click(control, BnDome);
    // Taken straight after the click, so the difference further down is the opening time alone.
    const std::int64_t clicked = host().Time().ElapsedMs();
    EXPECT_EQ(control.DomeState, Dome::Opening);
    EXPECT_FALSE(control.Button(BnTracking).Enabled);
    EXPECT_FALSE(ObservingMenusEnabled(main));
    host().AdvanceTicks(50);
    // 50 ticks of 0.01 make 0.5. The tolerance is there because the fraction is a running sum and
    // 0.01 has no exact binary form.
    EXPECT_NEAR(control.SlitFraction, 0.5L, 1e-9L);
    EXPECT_EQ(control.DomeState, Dome::Opening);
    // Each frame goes up one tick late: the view shows the slit at 0.49.
    EXPECT_EQ(ViewPixel(sky, 157, 100), platform::Black) << "inside the slit";
    // At 0.49 the slit reaches 0.49 * 157.5 = 77 pixels to either side of the middle. Three more
    // pixels out, at x = 77, the dome must still cover the sky.
    EXPECT_EQ(ViewPixel(sky, 157 - 77 - 3, 100), DomeColour) << "beside the slit";
    EXPECT_FALSE(control.MonitorLamp.On());

    // Brings the total to 100 ticks. The sum then still lies just short of 1.0, so the dome is
    // moving until the next tick.
    host().AdvanceTicks(DomeTicks - 50 - 1);
    EXPECT_EQ(control.DomeState, Dome::Opening);
    host().AdvanceTicks(1);
    EXPECT_EQ(control.DomeState, Dome::Open);
    EXPECT_EQ(host().Time().ElapsedMs() - clicked, 5547) << "101 ticks of 54.925 ms";
    // An exact comparison is right here: at the end of the movement the fraction stands at the
    // limit itself, not at the accumulated sum.
    EXPECT_EQ(control.SlitFraction, 1.0L);
    EXPECT_TRUE(control.MonitorLamp.On());
    EXPECT_TRUE(control.Button(BnTracking).Enabled);
    EXPECT_TRUE(MotionControlsEnabled(control, false)) << "tracking is still off";
    EXPECT_TRUE(ObservingMenusEnabled(main));
    EXPECT_EQ(control.Motion, MotionState::Drifting);
    EXPECT_NE(ViewPixel(sky, 20, 20), DomeColour) << "the sky shows";

    host().Click(control, BnDome);
    EXPECT_EQ(control.DomeState, Dome::Closing);
    EXPECT_FALSE(control.Button(BnTracking).Enabled);
    EXPECT_FALSE(ObservingMenusEnabled(main));
    // Closing takes as many ticks as opening.
    host().AdvanceTicks(DomeTicks);
    EXPECT_EQ(control.DomeState, Dome::Closed);
    EXPECT_EQ(control.SlitFraction, 0.0L);
    EXPECT_FALSE(control.MonitorLamp.On());
    EXPECT_TRUE(ObservingMenusEnabled(main));
    EXPECT_TRUE(control.Button(BnDome).Enabled);
    EXPECT_EQ(ViewPixel(sky, 100, 100), DomeColour) << "shut";
}

TEST_F(Observatory, TrackingFreesTheMotionControlsAndStopsTheDrift) {
    auto& main = ReadyToObserve();
    auto& control = Control(main);
    OpenDome(main);

    host().Click(control, BnTracking);
    EXPECT_TRUE(control.Tracking);
    EXPECT_EQ(control.Motion, MotionState::None);
    EXPECT_TRUE(MotionControlsEnabled(control, true));
    const long double ra = control.RA;
    // Ten drift intervals would move the view by ten pixels if the sky still drifted.
    host().Advance(10 * control.DriftIntervalMs);
    EXPECT_EQ(control.RA, ra) << "the telescope follows the sky";

    host().Click(control, BnTracking);
    EXPECT_FALSE(control.Tracking);
    EXPECT_EQ(control.Motion, MotionState::Drifting);
    EXPECT_TRUE(MotionControlsEnabled(control, false));
    EXPECT_TRUE(control.Button(BnTracking).Enabled) << "the dome is open";
    // A single interval is enough to see the drift again. The right ascension grows because the
    // sky turns past a telescope that stands still.
    host().Advance(control.DriftIntervalMs);
    EXPECT_GT(control.RA, ra);

    // With tracking on the dome closes; the Tracking button comes back to turn it off, once.
    host().Click(control, BnTracking);
    host().Click(control, BnDome);
    EXPECT_FALSE(control.Button(BnTracking).Enabled);
    EXPECT_TRUE(MotionControlsEnabled(control, false));
    // While the dome moves the Tracking button is disabled even though tracking is on. It returns
    // with the dome shut so that tracking can be switched off, and then stays disabled.
    host().AdvanceTicks(DomeTicks);
    EXPECT_TRUE(control.Button(BnTracking).Enabled);
    host().Click(control, BnTracking);
    EXPECT_FALSE(control.Tracking);
    EXPECT_FALSE(control.Button(BnTracking).Enabled) << "tracking needs the open dome";
    EXPECT_TRUE(MotionControlsEnabled(control, false));
}

TEST_F(Observatory, TheDriftTurnsTheSkyOnePixelPerInterval) {
    auto& main = ReadyToObserve();
    auto& control = Control(main);
    auto& sky = Sky(main);
    OpenDome(main);

    // The drift interval is the time the sky takes to turn by one pixel of the field's width.
    const long double hoursPerPixel = sky.Proj.RASpan / ViewSize;
    EXPECT_EQ(control.DriftIntervalMs, std::lrint(hoursPerPixel * 3600000.0L));
    EXPECT_NEAR(control.DriftIntervalMs, 2085, 2) << "the Pleiades' field, 2.5 degrees at declination 24";
    const long double ra = control.RA;
    const long double offset = sky.OffsetX;
    host().Advance(3 * control.DriftIntervalMs);
    // The offset moves in whole pixels and can be compared exactly; the right ascension is a sum
    // of fractions and needs a tolerance.
    EXPECT_EQ(sky.OffsetX, offset + 3.0L);
    EXPECT_NEAR(control.RA - ra, 3 * hoursPerPixel, 1e-12L);
    EXPECT_EQ(control.Dec, sky.CentreDec());
}

TEST_F(Observatory, TheSlewRateCycles) {
    auto& main = Tracking();
    auto& control = Control(main);
    auto& sky = Sky(main);
    // The rate is the product of two values, the control's factor and the sky view's step, so
    // neither alone tells which speed is set.
    const auto rate = [&] { return control.RateFactor * sky.SlewStep; };

    EXPECT_EQ(rate(), 4);
    std::vector<int> shown;
    for (int press = 0; press < 5; ++press) {
        host().Click(control, BnSlewRate);
        shown.push_back(rate());
    }
    // The press after 16 wraps to 1, and five presses lead back to the starting rate of 4.
    EXPECT_EQ(shown, (std::vector<int>{8, 16, 1, 2, 4}));

    // The direction buttons step at their own pace, well above the system tick.
    struct Case {
        int rate;
        int periodMs;
    };
    // Up to rate 4 the period is 500 ms divided by the rate. Rate 8 keeps the 125 ms of rate 4 and
    // moves two pixels a step instead. The loop below clicks until the rate matches, so a value
    // outside the cycle would never end.
    const std::vector<Case> cases = {{1, 500}, {2, 250}, {4, 125}, {8, 125}};
    ASSERT_FALSE(cases.empty());
    for (const Case& c : cases) {
        SCOPED_TRACE("rate " + std::to_string(c.rate));
        while (rate() != c.rate) host().Click(control, BnSlewRate);
        const long double dec = control.Dec;
        host().HeldButton(control, BnNorth, ButtonAction::Pressed);
        // No step comes with the press itself; the first one is due after a full period.
        host().Advance(c.periodMs - 1);
        EXPECT_EQ(control.Dec, dec) << "not yet";
        host().Advance(1);
        EXPECT_GT(control.Dec, dec) << "one step";
        const long double once = control.Dec;
        host().Advance(c.periodMs);
        // The second step has the size of the first, so the distance from the start is twice one
        // step.
        EXPECT_NEAR(control.Dec - dec, 2 * (once - dec), 1e-12L) << "and another a period later";
        host().HeldButton(control, BnNorth, ButtonAction::Released);
    }
}

TEST_F(Observatory, ADirectionButtonMovesTheTelescopeWhileItIsHeld) {
    auto& main = Tracking();
    auto& control = Control(main);
    auto& sky = Sky(main);
    const long double dec = control.Dec;
    const long double degreesPerPixel = sky.Proj.DecSpan / ViewSize;
    // A column of the view left of the reticle with a star in it: the picture shifts by whole pixels.
    const auto column = [&](int x) {
        std::vector<platform::Color> pixels;
        // Leaves out the rows at the upper and lower edge, where the picture does not simply
        // follow the stars.
        for (int y = 1; y < ViewSize - 3; ++y) pixels.push_back(ViewPixel(sky, x, y));
        return pixels;
    };
    // Column 1 serves as the pattern of empty sky; the first column that differs from it has a
    // star. The search stops 20 pixels before the centre to keep clear of the reticle, which does
    // not move with the sky.
    int x = 1;
    while (x < ViewCentre - 20 && column(x) == column(1)) ++x;
    ASSERT_LT(x, ViewCentre - 20) << "no star left of the reticle";
    const auto before = column(x);

    host().HeldButton(control, BnNorth, ButtonAction::Pressed);
    EXPECT_EQ(control.Motion, MotionState::North);
    EXPECT_TRUE(control.NorthLamp.On());
    EXPECT_FALSE(control.Button(BnTracking).Enabled);
    host().Advance(4 * 125);  // rate 4: a step every 125 ms
    EXPECT_NEAR(control.Dec - dec, 4 * degreesPerPixel, 1e-12L);
    const auto after = column(x);
    // Pixel i before the move must be pixel i + 4 after it. The last four old pixels have left the
    // compared range, and the first four new ones have no counterpart.
    EXPECT_TRUE(std::equal(before.begin(), before.end() - 4, after.begin() + 4)) << "the sky moved 4 pixels down";
    EXPECT_NE(before, after);

    host().HeldButton(control, BnNorth, ButtonAction::Released);
    EXPECT_EQ(control.Motion, MotionState::None);
    EXPECT_FALSE(control.NorthLamp.On());
    EXPECT_TRUE(control.Button(BnTracking).Enabled);
    const long double stopped = control.Dec;
    host().Advance(1000);
    EXPECT_EQ(control.Dec, stopped);

    // East is to the left: the right ascension grows; a double click counts as the release.
    const long double ra = control.RA;
    host().Click(control, BnSlewRate);  // 8: still a step every 125 ms, of 2 pixels
    host().HeldButton(control, BnEast, ButtonAction::Pressed);
    host().Advance(125);
    // Ends the motion after one step of two pixels. The release that follows and the second of
    // waiting must add nothing, which the distance below confirms.
    host().HeldButton(control, BnEast, ButtonAction::DoubleClicked);
    EXPECT_FALSE(control.EastLamp.On());
    host().HeldButton(control, BnEast, ButtonAction::Released);
    host().Advance(1000);
    EXPECT_NEAR(control.RA - ra, 2 * sky.Proj.RASpan / ViewSize, 1e-12L);
    EXPECT_EQ(control.Motion, MotionState::None);
}

TEST_F(Observatory, SetCoordinatesSlewsAndLoadsTheFieldThere) {
    auto& main = Tracking();
    auto& control = Control(main);
    auto& sky = Sky(main);

    // Alnilam, in the middle of Orion's belt.
    host().ScriptDialog("COORDIN", [](DialogDriver& d) {
        // The script checks the dialog's starting texts before typing over them, so they must
        // still belong to the Pleiades.
        EXPECT_EQ(d.Text(IdRAHours), "3") << "the dialog shows where the telescope is";
        EXPECT_EQ(d.Text(IdDecDegrees), "24");
        d.Type(IdRAHours, "5");
        d.Type(IdRAMinutes, "36");
        d.Type(IdRASeconds, "12.8");
        d.Type(IdDecDegrees, "-1");
        d.Type(IdDecMinutes, "12");
        d.Type(IdDecSeconds, "6.9");
        d.Press(IdOk);
    });
    host().AnswerMessage("Input Finished", IdYes);
    host().Click(control, BnSetCoordinates);

    // Pointing and star field change at once when the dialog is confirmed. Only the motion state
    // and the buttons wait for the slew to run out.
    EXPECT_EQ(sky.FieldName, "ORIBELT.STR");
    EXPECT_NEAR(control.RA, 5.0L + 36.0L / 60 + 12.8L / 3600, 1e-6L);
    // The minus sign typed with the degrees applies to the whole angle: -1, 12 and 6.9 mean -(1 +
    // 12/60 + 6.9/3600) = -1.2019, not -1 + 0.2019.
    EXPECT_NEAR(control.Dec, -(1.0L + 12.0L / 60 + 6.9L / 3600), 1e-6L);
    EXPECT_EQ(control.Motion, MotionState::Slewing);
    EXPECT_TRUE(control.SlewLamp.On());
    EXPECT_FALSE(control.Button(BnTracking).Enabled);
    EXPECT_EQ(ViewPixel(sky, 200, 200), platform::Black) << "\"Telescope is Slewing\"";
    bool lettered = false;
    // Looks for one white pixel along a row of the slewing screen, which proves lettering without
    // depending on the font.
    for (int x = 10; x < 150 && !lettered; ++x) lettered = ViewPixel(sky, x, 16) == platform::White;
    EXPECT_TRUE(lettered);

    // A slew takes 2 s and 30 ms for every degree from the target to its field's centre.
    const int slewMs = static_cast<int>(std::lrint(sky.Fields.NearestDistance * 30.0L)) + 2000;
    EXPECT_EQ(slewMs, 2000) << "the field is centred on Alnilam";
    host().Advance(slewMs - 1);
    EXPECT_EQ(control.Motion, MotionState::Slewing);
    host().Advance(1);
    EXPECT_EQ(control.Motion, MotionState::None) << "tracking stays on";
    EXPECT_FALSE(control.SlewLamp.On());
    EXPECT_TRUE(control.Button(BnTracking).Enabled);
    EXPECT_TRUE(MotionControlsEnabled(control, true));
    // The belt's brightest star is in the reticle.
    EXPECT_EQ(ViewPixel(sky, ViewCentre, ViewCentre), platform::White);
    EXPECT_TRUE(host().AllScriptsUsed()) << host().UnusedScripts();
}

// A slew lasts 2 s plus 30 ms per degree between the target and its field's centre; a direction
// button ends it at once, the slew lamp staying lit until the panel is painted again.
TEST_F(Observatory, ASlewTakesLongerAwayFromTheFieldCentreAndADirectionEndsIt) {
    auto& main = Tracking();
    auto& control = Control(main);
    auto& sky = Sky(main);
    // A copy, so the expected positions below do not depend on what the slews do to the field
    // list.
    const observatory::StarField pleiades = *sky.Fields.FieldAt(2);

    control.SlewTo(pleiades.RA, pleiades.Dec + 2.0L);
    EXPECT_EQ(sky.FieldName, "PLEIADES.STR");
    // Two degrees from the centre add 2 * 30 = 60 ms to the 2000, so the slew ends at 2060 ms. The
    // Pleiades remain the nearest field.
    host().Advance(2059);
    EXPECT_EQ(control.Motion, MotionState::Slewing);
    host().Advance(1);
    EXPECT_EQ(control.Motion, MotionState::None);

    control.SlewTo(pleiades.RA, pleiades.Dec);
    // Half of a 2000 ms slew. Its end would fall inside the two seconds waited after the button is
    // pressed.
    host().Advance(1000);
    host().HeldButton(control, BnSouth, ButtonAction::Pressed);
    EXPECT_EQ(control.Motion, MotionState::South);
    EXPECT_TRUE(control.SouthLamp.On());
    EXPECT_TRUE(control.SlewLamp.On()) << "until the next repaint";
    host().Advance(2000);
    EXPECT_EQ(control.Motion, MotionState::South) << "the slew's end never comes";
    // 2000 ms at rate 4 are 16 steps of 125 ms, one pixel each, and south lowers the declination.
    EXPECT_NEAR(control.Dec, pleiades.Dec - 16 * sky.Proj.DecSpan / ViewSize, 1e-12L);
    host().HeldButton(control, BnSouth, ButtonAction::Released);
    host().Click(control, BnSlewRate);
    EXPECT_FALSE(control.SlewLamp.On());
}

// A star file that opens but yields no star is told too: the view goes on, empty, on the old
// projection.
TEST_F(Observatory, AStarFileWithoutStarsIsToldAndTheViewGoesOnEmpty) {
    auto& main = Tracking();
    auto& control = Control(main);
    auto& sky = Sky(main);
    // Empties the file in the run's folder after the program has started; it is read when the slew
    // picks this field.
    WriteFile("ORIBELT.STR", "");
    const observatory::Projection before = sky.Proj;
    // Queued first, because the message comes up while SlewTo is still running.
    host().AnswerMessage("Star Field Error", IdOk);
    control.SlewTo(5.6L, -1.2L);
    EXPECT_EQ(LastMessage("Star Field Error"),
              "The star file ORIBELT.STR holds no stars.\r\n\r\nThe sky of this field stays empty.");
    EXPECT_EQ(sky.Stars.Count(), 0);
    // With no stars there is no extent to compute a projection from, so the span and centre of the
    // field before stay in use.
    EXPECT_EQ(sky.Proj.DecSpan, before.DecSpan) << "the old projection stays";
    EXPECT_EQ(sky.Proj.Dec0, before.Dec0);
    host().Advance(3000);
    // The point lies 30 pixels right of the centre, outside the reticle's lines, so black means
    // empty sky. The 3000 ms are well past the end of the slew.
    EXPECT_EQ(ViewPixel(sky, ViewCentre + 30, ViewCentre), platform::Black) << "no stars";
    EXPECT_TRUE(host().AllScriptsUsed()) << host().UnusedScripts();
}

TEST_F(Observatory, AMissingStarFileIsToldAndTheViewGoesOnEmpty) {
    auto& main = Tracking();
    auto& control = Control(main);
    auto& sky = Sky(main);
    // The start field has been loaded already, so the missing file matters only for the slew that
    // follows.
    std::filesystem::remove("ORIBELT.STR");

    host().AnswerMessage("Star Field Error", IdOk);
    control.SlewTo(5.6L, -1.2L);
    EXPECT_EQ(LastMessage("Star Field Error"), "Cannot Access File \r\nORIBELT.STR\r\nIOResult = 2: No such file or directory");
    EXPECT_EQ(host().Messages().back().Style, platform::MbOk | platform::MbIconExclamation);
    EXPECT_EQ(sky.Stars.Count(), 0);
    host().Advance(3000);
    EXPECT_EQ(control.Motion, MotionState::None);
    EXPECT_EQ(ViewPixel(sky, ViewCentre + 30, ViewCentre), platform::Black) << "no stars";
    // The reticle is still drawn over an empty field: its red shows 16 pixels left of the centre.
    EXPECT_EQ(ViewPixel(sky, ViewCentre - 16, ViewCentre), platform::Rgb(255, 0, 0)) << "the reticle";
    host().HeldButton(control, BnEast, ButtonAction::Pressed);
    host().Advance(500);
    host().HeldButton(control, BnEast, ButtonAction::Released);
    EXPECT_GT(control.RA, 5.6L) << "the telescope still moves";
    // Moving on within the empty field does not try the file again, so the message appears once.
    EXPECT_EQ(MessageCount("Star Field Error"), 1);
}

TEST_F(Observatory, BadCoordinatesAreRefusedUntilCancelled) {
    auto& main = Tracking();
    auto& control = Control(main);
    const long double ra = control.RA;
    const long double dec = control.Dec;

    // Hours must stay below 24 and, in the next attempt, degrees below 90. The other values of
    // both attempts are acceptable, so each message has one cause. After a refusal the dialog
    // comes back, which is why a third script cancels it.
    ScriptCoordinates("24", "0", "0", "10", "0", "0");
    ScriptCoordinates("1", "2", "3", "90", "0", "0");
    host().ScriptDialog("COORDIN", [](DialogDriver& d) {
        EXPECT_EQ(d.Text(IdDecDegrees), "90") << "the texts as last typed";
        d.Press(IdCancel);
    });
    host().AnswerMessage("Input Error", IdOk);
    host().AnswerMessage("Input Error", IdOk);
    host().Click(control, BnSetCoordinates);

    ASSERT_EQ(MessageCount("Input Error"), 2);
    // Each attempt first asks for confirmation and then reports the error, so the errors are
    // messages 1 and 3, with the questions at 0 and 2.
    EXPECT_EQ(host().Messages()[1].Text, "Right Ascension is Invalid");
    EXPECT_EQ(host().Messages()[3].Text, "Declination is Invalid");
    EXPECT_EQ(control.RA, ra) << "cancelled: nothing moves";
    EXPECT_EQ(control.Dec, dec);
    EXPECT_EQ(control.Motion, MotionState::None);
    EXPECT_TRUE(host().AllScriptsUsed()) << host().UnusedScripts();
}

TEST_F(Observatory, FieldNeedsTheOpenDomeAndTrackingThenSlewsToTheChosenField) {
    auto& main = ReadyToObserve();
    auto& control = Control(main);
    auto& sky = Sky(main);

    host().AnswerMessage("Open Dome!", IdOk);
    // The command is available with the dome closed and refuses with a beep and a message, in
    // contrast to the time when the dome moves and the menu is grayed.
    host().Command(main, resources::CmField);
    EXPECT_EQ(LastMessage("Open Dome!"), "Dome Must Be Open and Tracking On");
    EXPECT_EQ(host().Messages().back().Style, platform::MbOk | platform::MbIconInformation);
    EXPECT_EQ(host().BeepCount(), 1);

    OpenDome(main);
    host().AnswerMessage("Open Dome!", IdOk);
    host().Command(main, resources::CmField);
    // The same message covers both conditions, so the count tells this refusal from the first.
    EXPECT_EQ(MessageCount("Open Dome!"), 2) << "tracking is off";

    host().Click(control, BnTracking);
    std::vector<std::string> lines;
    host().ScriptDialog("FIELD_SELECT", [&](DialogDriver& d) {
        // The list is copied out while the dialog is open; its controls are not there to be read
        // afterwards.
        lines = d.Target().Control(IdFieldList).Items;
        EXPECT_EQ(d.Target().ListSelection(IdFieldList), 2) << "the field in view";
        d.Select(IdFieldList, 4);
        // A double click on an entry confirms the dialog, so no button is pressed in this script.
        d.DoubleClick(IdFieldList);
    });
    host().Command(main, resources::CmField);
    ASSERT_EQ(lines.size(), 14u);
    EXPECT_EQ(lines[0], "h and chi Persei    (  2 Hr, 21 Min     57 Deg, 08')");
    EXPECT_EQ(lines[4], "Orion Belt          (  5 Hr, 36 Min     -1 Deg, 12')");
    EXPECT_EQ(control.Motion, MotionState::Slewing);
    EXPECT_EQ(sky.FieldName, "ORIBELT.STR");
    EXPECT_EQ(sky.Fields.CurrentFieldIndex, 4);
    EXPECT_EQ(host().Cursor(), platform::CursorKind::Arrow);

    // The field in view again, or no field chosen: nothing to do.
    host().Advance(2000);
    host().ScriptDialog("FIELD_SELECT", [](DialogDriver& d) { d.Press(IdOk); });
    host().Command(main, resources::CmField);
    EXPECT_EQ(control.Motion, MotionState::None);
    host().ScriptDialog("FIELD_SELECT", [](DialogDriver& d) {
        // An index of -1 clears the selection, and confirming that must leave the field alone.
        d.Select(IdFieldList, -1);
        d.Press(IdOk);
    });
    host().Command(main, resources::CmField);
    EXPECT_EQ(control.Motion, MotionState::None);
    EXPECT_EQ(sky.FieldName, "ORIBELT.STR");
}

// Shifting the picture shows what drawing the field anew would: in the finder, and in the
// instrument view past the point where the shifted picture would leave the field image.
TEST_F(Observatory, AShiftedPictureIsTheFieldDrawnAnew) {
    auto& main = Tracking();
    auto& control = Control(main);
    auto& sky = Sky(main);
    const auto view = [&] {
        std::vector<platform::Color> pixels;
        for (int y = 0; y < ViewSize; ++y) {
            for (int x = 0; x < ViewSize; ++x) pixels.push_back(ViewPixel(sky, x, y));
        }
        return pixels;
    };
    struct Case {
        bool instrument;
        int drifts;
        // Whether the drift carries the view so far that the field image has to be built again
        // around a new origin.
        bool rebuilt;
    };
    for (const Case c : {Case{false, 3, false}, Case{true, 20, false}, Case{true, 40, true}}) {
        SCOPED_TRACE(std::string(c.instrument ? "instrument" : "finder") + " after " + std::to_string(c.drifts));
        // Clicks only when the view is not the wanted one. The monitor button needs tracking, so
        // this comes before the next step switches tracking off.
        if (c.instrument != !control.FinderView) host().Click(control, BnMonitor);
        if (control.Tracking) host().Click(control, BnTracking);  // the sky drifts
        const long double origin = sky.ImageOriginX;
        host().Advance(c.drifts * control.DriftIntervalMs);
        // The image origin stays put while the picture is merely shifted, so a changed origin
        // reveals a rebuild.
        EXPECT_EQ(sky.ImageOriginX != origin, c.rebuilt);
        const auto shifted = view();
        // Forces the picture to be drawn from the stars. No time passes in between, so any
        // difference from the shifted pixels is an error of the shift.
        sky.Redraw(true);
        EXPECT_TRUE(shifted == view());
        // Stops the drift and enables the monitor button again for the next case.
        host().Click(control, BnTracking);
    }
}

TEST_F(Observatory, AccessingAnotherTelescopeClosesTheDomeFirst) {
    CopySpineData();
    CopyStarFields();
    // The helpers write other options before starting, so this test sets up its own run. Access
    // must be unrestricted for the 1 m telescope to be chosen.
    WriteOptions([](app::ExerciseOptions& o) {
        o.LoginRequired = false;
        o.RestrictTelescopeAccess = false;
    });
    auto& main = Start();
    host().Command(main, resources::CmTakeSpectra);
    host().Advance(5000);
    auto& control = Control(main);
    auto& sky = Sky(main);
    OpenDome(main);
    host().Command(main, resources::CmAccess04);
    // Choosing the telescope in use must not start the closing that a real change begins with.
    EXPECT_EQ(control.DomeState, Dome::Open) << "the 0.4 m telescope is in use already";

    host().Command(main, resources::CmAccess10);
    EXPECT_TRUE(main.GetMenu()->FindCommand(resources::CmAccess10)->Checked);
    EXPECT_FALSE(main.GetMenu()->FindCommand(resources::CmAccess04)->Checked);
    EXPECT_EQ(main.Options->EffectiveBaseMagnitude, 9.0f + 2.0f) << "the 1 m telescope's scope factor added";
    // Telescope, magnitude and star class offsets change at once with the command, while the dome
    // is still closing. The access delay has not started yet.
    EXPECT_EQ(control.Telescope, 1);
    EXPECT_EQ(sky.FinderClassOffset, 1);
    EXPECT_EQ(sky.ScopeClassOffset, 2);
    EXPECT_EQ(control.DomeState, Dome::Closing);
    EXPECT_EQ(control.Motion, MotionState::ChangingTelescope);
    EXPECT_FALSE(ObservingMenusEnabled(main));
    EXPECT_FALSE(control.Button(BnDome).Enabled);

    host().AdvanceTicks(DomeTicks);
    EXPECT_EQ(control.DomeState, Dome::Closed);
    // The access screen, and with it the delay, waits for the dome to be shut.
    EXPECT_EQ(ViewPixel(sky, 200, 200), platform::White) << "now the access screen";
    EXPECT_FALSE(ObservingMenusEnabled(main));
    host().Advance(5000);
    EXPECT_EQ(control.Motion, MotionState::Drifting);
    EXPECT_TRUE(control.Button(BnDome).Enabled);
    EXPECT_TRUE(ObservingMenusEnabled(main));
}

TEST_F(Observatory, QuittingWhileTheDomeMovesEndsCleanly) {
    auto& main = ReadyToObserve();
    host().Click(Control(main), BnDome);
    // 200 ms is about three ticks into the opening, so the dome's timer is still running when the
    // program quits.
    host().Advance(200);
    host().AnswerMessage("** Exercise Finished? **", IdOk);
    host().Command(main, resources::CmQuit);
    EXPECT_TRUE(host().LoopEnded());
    EXPECT_EQ(main.SkyView, nullptr);
    // Lets the time of outstanding timers and delays pass; one that still reached a destroyed
    // window would show here.
    host().Advance(5000);
}

// One field of three stars on the celestial equator: a very bright one in the middle, a faint one
// 0.05 degrees north of it and a hidden one 0.5 degrees south.
TEST_F(Observatory, StarsAreDrawnByTheirClassFactorsAndHiddenFlag) {
    struct Case {
        float finderFactor;
        // Gray level, equal in red, green and blue. The higher class draws the star dimmer at this
        // distance, 36 against 60.
        int brightRing;  // the bright star's image 5 pixels left of its centre
        // Level of the faint star's core in the finder; 0 is the black of the sky, so the star is
        // missing.
        int faintCentre;
    };
    // Class 0 (brighter than 0 counts as 0) has 60 there; with a finder factor of -2 it is class 1,
    // and the faint star's class 12 is past the faintest: it is not drawn in the finder.
    for (const Case c : {Case{0.0f, 60, 104}, Case{-2.0f, 36, 0}}) {
        SCOPED_TRACE(c.finderFactor);
        // Each case needs a fresh run, because the finder factor is set in the options before the
        // program starts.
        NewRun();
        CopySpineData();
        // Replaces the bundled list by a single field, which makes the three stars below the start
        // field. The 1 near the end of the third star's line is its hidden flag.
        WriteFile("SpecFils.dat", "'TEST.STR' 6.0 0.0 'Test field' 1\r\n");
        WriteFile("TEST.STR",
                  "'Bright' 6.0 0.0 -1.46 0 0 0 0 0 0 0 0 100 ''\r\n"
                  "'Faint' 6.0 0.05 12.0 0 0 0 0 0 0 0 0 101 ''\r\n"
                  "'Hidden' 6.0 -0.5 3.0 0 0 0 0 0 0 0 1 102 ''\r\n");
        WriteOptions([&](app::ExerciseOptions& o) {
            o.LoginRequired = false;
            o.Telescopes[0].FinderFactor = c.finderFactor;
        });
        auto& main = Start();
        host().Command(main, resources::CmTakeSpectra);
        host().Advance(5000);
        OpenDome(main);
        auto& sky = Sky(main);
        const auto grey = [](int level) { return platform::Rgb(level, level, level); };

        EXPECT_EQ(ViewPixel(sky, ViewCentre, ViewCentre), platform::White);
        EXPECT_EQ(ViewPixel(sky, ViewCentre - 5, ViewCentre), grey(c.brightRing));
        // The view shows 315 / 2.5 = 126 pixels per degree, so 0.05 degrees are 6.3 pixels.
        EXPECT_EQ(ViewPixel(sky, ViewCentre, ViewCentre - 6), grey(c.faintCentre)) << "6.3 pixels north";
        EXPECT_EQ(ViewPixel(sky, ViewCentre - 2, ViewCentre - 6), platform::Black) << "a faint star shows its core only";
        // 0.5 degrees south are 63 pixels below the centre. At magnitude 3 the star would be
        // visible there without the flag.
        EXPECT_EQ(ViewPixel(sky, ViewCentre, ViewCentre + 63), platform::Black) << "hidden";

        // The instrument view limits every class to the faintest: the faint star shows again.
        host().Click(Control(main), BnTracking);
        // The monitor button answers only with tracking on, so the click above has to come first.
        host().Click(Control(main), BnMonitor);
        EXPECT_EQ(ViewPixel(sky, ViewCentre, ViewCentre - 62), grey(104)) << "63 pixels north, rounded to even";
    }
}

// Alcyone, the brightest of the Pleiades, and Electra west of it, where the sky has them.
TEST_F(Observatory, BundledStarsLieWhereTheSkyHasThem) {
    auto& main = Tracking();
    auto& control = Control(main);
    auto& sky = Sky(main);
    // Copies, because the slew further down may load the field again and replace the records.
    const observatory::StarRecord alcyone = Star(main, "Alcyone");
    const observatory::StarRecord electra = Star(main, "Electra");

    // The field is 2.5 degrees in the view's 315 pixels, east to the left and north up.
    const long double pixelsPerDegree = ViewSize / 2.5L;
    // The projection uses one declination for the whole field, the middle between its northernmost
    // and southernmost star, and not the declination of either star compared here.
    const long double midDec = (sky.Stars.MaxDec + sky.Stars.MinDec) / 2.0L;
    // Hours become degrees by the factor 15, and the cosine shrinks them, since circles of right
    // ascension draw together away from the equator.
    const long double dx = (alcyone.RA - electra.RA) * 15.0L * std::cos(foundation::DegToRad(midDec)) * pixelsPerDegree;
    const long double dy = (electra.Dec - alcyone.Dec) * pixelsPerDegree;
    EXPECT_NEAR(electra.ScreenX - alcyone.ScreenX, dx, 1e-6L);
    EXPECT_NEAR(alcyone.ScreenY - electra.ScreenY, dy, 1e-6L);
    EXPECT_GT(dx, 60.0L) << "Electra lies west of Alcyone: to the right";

    // Point at Alcyone: it fills the reticle's centre and Electra shines where it should.
    control.SlewTo(alcyone.RA, alcyone.Dec);
    host().Advance(3000);
    EXPECT_EQ(ViewPixel(sky, ViewCentre, ViewCentre), platform::White);
    // With Alcyone in the centre, the offsets between the stars are offsets from the centre. North
    // is up, so a larger declination means a smaller y.
    const int ex = ViewCentre + static_cast<int>(std::lrint(dx));
    const int ey = ViewCentre - static_cast<int>(std::lrint(dy));
    EXPECT_EQ(ViewPixel(sky, ex, ey), platform::White);
    // Halfway between the stars in x and 20 pixels below the centre; black there shows that the
    // white pixels are separate stars and not one filled area.
    EXPECT_EQ(ViewPixel(sky, (ViewCentre + ex) / 2, ViewCentre + 20), platform::Black) << "dark sky between";

    // The instrument view: ten times larger, the star in the slit.
    host().Click(control, BnMonitor);
    EXPECT_FALSE(ObservingMenusEnabled(main)) << "no field changes while the instrument looks";
    EXPECT_EQ(sky.Scale, 10.0L);
    EXPECT_EQ(ViewPixel(sky, ViewCentre, ViewCentre), platform::White);
    EXPECT_EQ(ViewPixel(sky, ViewCentre - 2, ViewCentre), platform::Rgb(255, 0, 0)) << "the slit";
    // More than 60 pixels in the finder become more than 600 at ten times the scale, far beyond
    // the 157 from the centre to the edge.
    EXPECT_EQ(ViewPixel(sky, ex, ey), platform::Black) << "Electra is out of the instrument's field";
    EXPECT_GT(sky.SlitBrightness(), 150);
    host().Click(control, BnMonitor);
    EXPECT_TRUE(ObservingMenusEnabled(main));
    EXPECT_EQ(sky.SlitBrightness(), 0) << "the finder has no slit";
}

// The observatory's windows are children of the main window: no frame of their own, nothing a window
// manager can close; the main window itself closes only through Quit.
TEST_F(Observatory, NoObservatoryWindowClosesFromOutside) {
    auto& main = ReadyToObserve();
    // The main window comes last, so the children have been tried before anything could happen to
    // their parent.
    const std::vector<platform::Window*> windows{main.TelescopeControl, main.SkyView, main.Instrument, &main};
    for (platform::Window* window : windows) {
        // Some of these windows need not exist at this stage; a null entry is passed over.
        if (window == nullptr) continue;
        host().WindowManagerClose(*window);
        EXPECT_FALSE(window->Destroyed()) << window->Attr.ClassName;
    }
    EXPECT_NE(main.TelescopeControl, nullptr);
    EXPECT_NE(main.SkyView, nullptr);
    EXPECT_FALSE(host().LoopEnded());
    OpenDome(main);
    EXPECT_EQ(Control(main).DomeState, observatory::Dome::Open) << "the observatory works on";
}

// The dome goes the other way when its button is pressed while it moves, from where it stands.
TEST_F(Observatory, DomePressedWhileItMovesTurnsItBack) {
    struct Case {
        const char* what;
        bool startsOpen;
        Dome moving;
        Dome turned;
        // Signs the expected values for both cases: opening goes 0.0, 0.30 and back to 0.20,
        // closing goes 1.0, 0.70 and back to 0.80.
        long double direction;  // of the slit's fraction while it moves, before the turn
    };
    const std::vector<Case> cases = {
        {"while opening", false, Dome::Opening, Dome::Closing, 1.0L},
        {"while closing", true, Dome::Closing, Dome::Opening, -1.0L},
    };
    ASSERT_FALSE(cases.empty());
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        NewRun();
        auto& main = ReadyToObserve();
        auto& control = Control(main);
        if (c.startsOpen) OpenDome(main);
        const long double start = control.SlitFraction;
        // Turned back, the dome must end in the state it rested in before the first click, so that
        // state is recorded here.
        const Dome rest = control.DomeState;

        host().Click(control, BnDome);
        EXPECT_EQ(control.DomeState, c.moving);
        host().AdvanceTicks(30);
        const long double turnedAt = control.SlitFraction;
        EXPECT_NEAR(turnedAt, start + c.direction * 0.30L, 1e-9L);

        host().Click(control, BnDome);
        EXPECT_EQ(control.DomeState, c.turned);
        host().AdvanceTicks(10);
        EXPECT_NEAR(control.SlitFraction, turnedAt - c.direction * 0.10L, 1e-9L) << "back from where it was";
        // More ticks than the way back needs, so the dome has come to rest. The fraction then
        // equals its starting value exactly, as both are end positions.
        host().AdvanceTicks(DomeTicks);
        EXPECT_EQ(control.DomeState, rest);
        EXPECT_EQ(control.SlitFraction, start);
    }
}

// Behind the closed dome the telescope keeps its drift: the sky turns on, unseen, unless it tracks.
TEST_F(Observatory, BehindTheClosedDomeTheSkyTurnsOnlyWhileTrackingIsOff) {
    struct Case {
        bool tracking;
        long double pixels;  // the sky turns by in three drift intervals
    };
    const std::vector<Case> cases = {{false, 3.0L}, {true, 0.0L}};
    ASSERT_FALSE(cases.empty());
    for (const Case& c : cases) {
        SCOPED_TRACE(c.tracking ? "tracking on" : "tracking off");
        NewRun();
        // Tracking opens the dome itself, and opening it again would close it; hence only the
        // other case opens it below. The next click closes the dome in both.
        auto& main = c.tracking ? Tracking() : ReadyToObserve();
        auto& control = Control(main);
        auto& sky = Sky(main);
        if (!c.tracking) OpenDome(main);
        host().Click(control, BnDome);
        host().AdvanceTicks(DomeTicks);
        ASSERT_EQ(control.DomeState, Dome::Closed);

        // Taken once the dome is shut, so the drift during its movement is not counted.
        const long double ra = control.RA;
        const long double offset = sky.OffsetX;
        host().Advance(3 * control.DriftIntervalMs);
        EXPECT_EQ(sky.OffsetX - offset, c.pixels);
        EXPECT_NEAR(control.RA - ra, c.pixels * sky.Proj.RASpan / ViewSize, 1e-12L);
        // The view must keep showing the dome although the sky position behind it changes.
        EXPECT_EQ(ViewPixel(sky, 100, 100), DomeColour) << "unseen";
    }
}

TEST_F(Observatory, ADomeReopenedWithTrackingOnGivesBackTheMotionControlsAndTheReading) {
    auto& main = Tracking();
    auto& control = Control(main);
    host().Click(control, BnMonitor);  // the instrument view, where a reading can be taken
    // The reference is kept through the closing and reopening, so the same button is seen to be
    // disabled and enabled again.
    auto& takeReading = main.Instrument->Button(BnTakeReading);
    ASSERT_TRUE(takeReading.Enabled);

    host().Click(control, BnDome);
    host().AdvanceTicks(DomeTicks);
    ASSERT_EQ(control.DomeState, Dome::Closed);
    ASSERT_TRUE(control.Tracking);
    // Tracking itself survives the closing; the motion buttons need the open dome as well.
    EXPECT_TRUE(MotionControlsEnabled(control, false));
    EXPECT_FALSE(takeReading.Enabled);

    host().Click(control, BnDome);
    // One tick short of the full opening. Tracking is on throughout, so the buttons are held back
    // by the dome alone until the last tick.
    host().AdvanceTicks(DomeTicks - 1);
    EXPECT_TRUE(MotionControlsEnabled(control, false)) << "still opening";
    host().AdvanceTicks(1);
    EXPECT_EQ(control.DomeState, Dome::Open);
    EXPECT_TRUE(control.Tracking);
    EXPECT_EQ(control.Motion, MotionState::None) << "tracking: no drift";
    EXPECT_TRUE(MotionControlsEnabled(control, true));
    EXPECT_TRUE(takeReading.Enabled);
}

}  // namespace
}  // namespace scenarios
