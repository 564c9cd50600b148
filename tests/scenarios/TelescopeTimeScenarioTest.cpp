/*
 * Follows telescope time through an observing session: asking for it, being granted or refused it,
 * using it up and waiting to ask again, and finally opening the generic instrument window. The
 * tests set the odds and limits in the options, send menu commands and button clicks, and move the
 * scripted clock forward, since domes, telescope changes and waiting times run on timers. Taking a
 * reading needs a fixed order: select the telescope, let the change finish, open the dome and
 * track, then aim at a star. Answers to messages are queued before the step that raises them.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <string>

#include "options/AppSettings.h"
#include "app/ExerciseMainWindow.h"
#include "foundation/RandomGenerator.h"
#include "observatory/InstrumentPanel.h"
#include "observatory/InstrumentWindow.h"
#include "scenarios/ObservingScenario.h"

namespace scenarios {
namespace {

using namespace observing;
using platform::IdCancel;

constexpr int MinuteMs = 60000;
// The dome closes in 101 ticks, then the telescope is accessed in at most 5 seconds.
constexpr int TelescopeChangeMs =
    static_cast<int>(std::chrono::ceil<std::chrono::milliseconds>(DomeTicks * platform::SystemTick).count()) + 5000;

class TelescopeTime : public ObservingScenario {
protected:
    // Restricted access; the two large telescopes as `change` sets them.
    app::SpectraMainWindow& ObserveRestricted(const std::function<void(app::ExerciseOptions&)>& change) {
        // The names are copied after `change` has run, so the expected messages follow the
        // telescope names that the run really uses, even if a test alters them.
        return Observe([&](app::ExerciseOptions& o) {
            o.RestrictTelescopeAccess = true;
            change(o);
            names_[1] = o.Telescopes[1].Name;
            names_[2] = o.Telescopes[2].Name;
        });
    }

    static bool Available(app::ExerciseMainWindow& main, int command) {
        return main.GetMenu()->IsCommandAvailable(command);
    }

    // The uses display shows something in its area, or is all gray.
    static bool ShowsUses(observatory::InstrumentPanel& panel) {
        // Stops at the first pixel that is not light gray. This tells only whether something is
        // drawn there, not which number it shows.
        for (int y = 80; y < 130; ++y) {
            for (int x = 10; x < 160; ++x) {
                if (panel.OwnCanvas().GetPixel(x, y) != platform::LightGray) return true;
            }
        }
        return false;
    }

    // Indexed like the telescopes in the options: 1 is the 1 m and 2 the 4 m telescope. Entry 0
    // stays empty.
    std::string names_[3];
};

TEST_F(TelescopeTime, AGrantIsUsedUpReadingByReadingAndThenWithdrawn) {
    auto& main = ObserveRestricted([](app::ExerciseOptions& o) {
        // An availability of 1 makes the request succeed, and the rest of the test counts on an
        // allocation of exactly 2 from the limits 2 and 3.
        o.Telescopes[1].Availability = 1.0f;
        o.Telescopes[1].MinAlloc = 2;
        o.Telescopes[1].MaxAlloc = 3;
    });
    auto& panel = Panel(main);
    EXPECT_FALSE(Available(main, resources::CmAccess10)) << "no time on the 1 m telescope yet";
    EXPECT_FALSE(ShowsUses(panel)) << "the 0.4 m telescope counts no uses";

    host().AnswerMessage("Observing Time Awarded", IdOk);
    host().Command(main, resources::CmRequest10);
    EXPECT_EQ(LastMessage("Observing Time Awarded"),
              "Your request for observing time on the\r\n" + names_[1] +
                  "\r\nhas been granted.\r\n\r\nYou may use the telescope to record\r\nthe spectra of 2 stars.");
    EXPECT_EQ(main.Allocation1m, 2);
    EXPECT_TRUE(Available(main, resources::CmAccess10));
    EXPECT_FALSE(Available(main, resources::CmRequest10)) << "granted time is asked for once";

    host().Command(main, resources::CmAccess10);
    // The change is complete only after the old dome has closed and the new telescope has been
    // accessed. Until then the control does not report telescope 1, and everything after the
    // assertion relies on it.
    host().Advance(TelescopeChangeMs);
    ASSERT_EQ(main.TelescopeControl->Telescope, 1);
    EXPECT_TRUE(main.GetMenu()->FindCommand(resources::CmAccess10)->Checked);
    EXPECT_TRUE(ShowsUses(panel));
    // The dome was closed for the change, so it has to be opened and tracking started again before
    // a star can be aimed at.
    OpenDomeAndTrack(main);
    AimAt(main, "Alcyone");

    // Cancel counts nothing and opens nothing.
    host().AnswerMessage("Limited Access", IdCancel);
    host().Click(panel, BnTakeReading);
    EXPECT_EQ(LastMessage("Limited Access"),
              "This will count as 1 use against your current\r\nallocation of 2 on this telescope.");
    EXPECT_EQ(main.Allocation1m, 2);
    EXPECT_EQ(panel.Spectrometer, nullptr);
    EXPECT_TRUE(TelescopeButtonsEnabled(*main.TelescopeControl, true));

    // The allocation goes from 2 to 1 to 0, and each use is counted when the spectrometer opens,
    // not when it is left. The spectrometer must be closed again before the next reading, which
    // takes an answer of its own.
    for (int left = 1; left >= 0; --left) {
        host().AnswerMessage("Limited Access", IdOk);
        auto& window = TakeReading(main);
        EXPECT_EQ(main.Allocation1m, left);
        host().AnswerMessage("Exit From Spectrometer", IdOk);
        host().Command(window, CmSpectrometerReturn);
    }

    // Using the last reading does not withdraw the telescope by itself; the next attempt does.
    // That attempt beeps, opens no spectrometer, starts closing the dome, and turns the menu back
    // from access to request. Earlier beeps are subtracted by keeping the count from before.
    const int beeps = host().BeepCount();
    host().AnswerMessage("Access Denied", IdOk);
    host().Click(panel, BnTakeReading);
    EXPECT_EQ(LastMessage("Access Denied"), "Telescope No Longer Available!");
    EXPECT_EQ(host().BeepCount(), beeps + 1);
    EXPECT_EQ(panel.Spectrometer, nullptr);
    EXPECT_EQ(main.TelescopeControl->DomeState, observatory::Dome::Closing);
    EXPECT_FALSE(main.GetMenu()->FindCommand(resources::CmAccess10)->Checked);
    EXPECT_TRUE(main.GetMenu()->FindCommand(resources::CmAccess10)->Grayed);
    EXPECT_FALSE(main.GetMenu()->FindCommand(resources::CmRequest10)->Grayed) << "time may be asked for again";
    EXPECT_TRUE(host().AllScriptsUsed()) << host().UnusedScripts();
}

TEST_F(TelescopeTime, RefusedRequestsWaitTheirMinutesEachOnItsOwn) {
    auto& main = ObserveRestricted([](app::ExerciseOptions& o) {
        // An availability of 0 makes the refusal certain. The different waits of 1 and 2 minutes
        // show that each telescope keeps its own countdown.
        o.Telescopes[1].Availability = 0.0f;
        o.Telescopes[1].ReapplyWaitMin = 1;
        o.Telescopes[2].Availability = 0.0f;
        o.Telescopes[2].ReapplyWaitMin = 2;
    });
    const int beeps = host().BeepCount();
    host().AnswerMessage("Telescope Not Available", IdOk);
    host().Command(main, resources::CmRequest10);
    host().AnswerMessage("Telescope Not Available", IdOk);
    host().Command(main, resources::CmRequest40);
    const auto& shown = host().Messages();
    // Both refusals must be there before size() - 2 is used as an index, since the unsigned
    // subtraction would wrap round on a shorter list.
    ASSERT_GE(shown.size(), 2u);
    EXPECT_EQ(shown[shown.size() - 2].Text,
              "Due to the high demand for time on the\r\n" + names_[1] +
                  ", your\r\nrequest cannot be granted at this time.\r\n\r\nYou may reapply for time on this\r\n"
                  "telescope in 1 Minute.");
    EXPECT_EQ(shown.back().Text,
              "Due to the extremely high demand for the\r\n" + names_[2] +
                  ", your\r\nrequest cannot be granted at this time.\r\n\r\nYou may reapply for time on this\r\n"
                  "telescope in 2 minutes.");
    EXPECT_EQ(host().BeepCount(), beeps + 2);
    EXPECT_FALSE(Available(main, resources::CmRequest10));
    EXPECT_FALSE(Available(main, resources::CmRequest40));

    host().AnswerMessage("Accepting Observing Requests", IdOk);
    // Stops one millisecond short of the minute, at 59,999 ms, and then adds the last one, so the
    // request must come back at exactly 60,000 ms and not earlier.
    host().Advance(MinuteMs - 1);
    EXPECT_FALSE(Available(main, resources::CmRequest10));
    host().Advance(1);
    EXPECT_TRUE(Available(main, resources::CmRequest10));
    EXPECT_FALSE(Available(main, resources::CmRequest40)) << "the 4 m telescope waits on";
    EXPECT_EQ(LastMessage("Accepting Observing Requests"),
              "You may reapply for time on the\r\n" + names_[1] + "\r\nwhenever you wish.");
    // Two refusals and one notice that requests are accepted again make three beeps.
    EXPECT_EQ(host().BeepCount(), beeps + 3);

    host().AnswerMessage("Accepting Observing Requests", IdOk);
    // The total is now 120,000 ms, the two minutes of the 4 m telescope, which were counted from
    // its own refusal.
    host().Advance(MinuteMs);
    EXPECT_TRUE(Available(main, resources::CmRequest40));
    EXPECT_EQ(MessageCount("Accepting Observing Requests"), 2);
    // Three more minutes pass without a queued answer. A countdown that ran on or started again
    // would show another message and raise the count above 2.
    host().Advance(3 * MinuteMs);
    EXPECT_EQ(MessageCount("Accepting Observing Requests"), 2) << "the countdowns have stopped";
    EXPECT_EQ(main.ReapplyCountdown1m, 0);
    EXPECT_EQ(main.ReapplyCountdown4m, 0);
}

TEST_F(TelescopeTime, ACancelledGrantGrantsNothingAndMayBeAskedAgain) {
    // The award is certain with an availability of 1, so only Cancel can be the reason that no
    // time is allotted.
    auto& main = ObserveRestricted([](app::ExerciseOptions& o) { o.Telescopes[2].Availability = 1.0f; });
    host().AnswerMessage("Observing Time Awarded", IdCancel);
    host().Command(main, resources::CmRequest40);
    EXPECT_EQ(main.Allocation4m, 0);
    EXPECT_FALSE(Available(main, resources::CmAccess40));
    EXPECT_TRUE(Available(main, resources::CmRequest40));
}

TEST_F(TelescopeTime, WithoutRestrictionTheLargeTelescopesCountNoUses) {
    auto& main = Observe([](app::ExerciseOptions& o) { o.RestrictTelescopeAccess = false; });
    EXPECT_FALSE(Available(main, resources::CmRequest10)) << "nothing to request";
    host().Command(main, resources::CmAccess40);
    host().Advance(TelescopeChangeMs);
    ASSERT_EQ(main.TelescopeControl->Telescope, 2);
    OpenDomeAndTrack(main);
    AimAt(main, "Alcyone");
    TakeReading(main);  // no question: an unexpected one would fail here
    EXPECT_FALSE(ShowsUses(Panel(main)));
}

// The generic exercise's "&Run": the observatory with the empty instrument window.
TEST_F(TelescopeTime, TheGenericInstrumentWindowOpensAndReturns) {
    CopySpineData();
    CopyStarFields();
    // The generic exercise keeps its options in a file of its own name and version.
    app::ExerciseOptions options;
    options.SetDefaults("0.50", app::DefaultPassword());
    options.LoginRequired = false;
    const app::OptionsBytes bytes = options.Serialize();
    // Building the string from the two ends of the buffer keeps the zero bytes inside the options;
    // a conversion from a C string would stop at the first one.
    WriteFile("Default.ini", std::string(bytes.begin(), bytes.end()));
    // The settings and the generator are declared before the window that is built on them, so they
    // are destroyed after it.
    app::AppSettings settings;
    foundation::RandomGenerator random;
    app::ExerciseMainWindow main(settings, random);
    main.Create();
    host().Command(main, resources::CmRun);
    host().Advance(5000);
    OpenDomeAndTrack(main);
    AimAt(main, "Alcyone");
    // static_cast does not check the type at run time, so this holds only while this window's
    // instrument is an InstrumentPanel.
    auto& panel = static_cast<observatory::InstrumentPanel&>(*main.Instrument);
    host().Click(panel, BnTakeReading);
    ASSERT_NE(panel.InstrumentFrame, nullptr);
    auto& frame = *panel.InstrumentFrame;
    EXPECT_EQ(frame.Title(), "ORVE Instrument Window");
    EXPECT_EQ(frame.Attr.ClassName, "InstrumentWindow");
    EXPECT_EQ(frame.Attr.Client, platform::Rect::FromSize(0, 20, 640, 440));
    EXPECT_EQ(frame.OwnCanvas().GetPixel(300, 200), platform::White);
    EXPECT_EQ(panel.SlitFactor, 1.0L);
    EXPECT_TRUE(TelescopeButtonsEnabled(*main.TelescopeControl, false));

    // Cancel leaves the instrument open, so the same frame can take the return command a second
    // time. After OK the panel's pointer is null and `frame` must not be used any more.
    host().AnswerMessage("Exit From Instrument", IdCancel);
    host().Command(frame, CmInstrumentReturn);
    EXPECT_TRUE(panel.InstrumentOpen);
    host().AnswerMessage("Exit From Instrument", IdOk);
    host().Command(frame, CmInstrumentReturn);
    EXPECT_FALSE(panel.InstrumentOpen);
    EXPECT_EQ(panel.InstrumentFrame, nullptr);
    EXPECT_TRUE(TelescopeButtonsEnabled(*main.TelescopeControl, true));
    EXPECT_TRUE(panel.Button(BnTakeReading).Enabled);
    // The window is destroyed and the pending work of the host processed while `main`, a local
    // object, still exists.
    main.Destroy();
    host().ProcessPending();
}

}  // namespace
}  // namespace scenarios
