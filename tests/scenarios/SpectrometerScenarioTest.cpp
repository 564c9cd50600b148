/*
 * Plays a student's spectrometer work against a scripted host and checks what the windows, menus,
 * files and message boxes show. A test gets the telescope pointed at a star or beside it, takes a
 * reading from the telescope panel, lets the host's clock run so that the counting timer steps,
 * then saves or returns. Answers to dialogs and message boxes are queued before the command that
 * raises them, because the command runs through its questions before it comes back. The panel, the
 * spectrometer window and the Classify command share state: an open reading locks the telescope,
 * and unsaved counts keep classification grayed. Tests that loop over cases mostly start a new run
 * for each, so nothing carries over.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "classification/SpClassificationWindow.h"
#include "foundation/NumberText.h"
#include "resources/ClassifyCommandIds.h"
#include "scenarios/ObservingScenario.h"

namespace scenarios {
namespace {

using namespace observing;
using platform::IdCancel;
using platform::IdNo;
using platform::IdYes;

// Adds nothing to the shared scenario; the name groups these tests and gives them the helpers for
// pointing, reading, counting and saving.
class Spectrometer : public ObservingScenario {};

// One long session in the order a student would follow: a sky reading thrown away, a star reading
// counted, inspected, resumed and saved, then the saved file opened for classification. Later
// steps rest on earlier ones; the classification finds Alcyone because the sky reading was not
// saved.
TEST_F(Spectrometer, FromTakeSpectraToTheClassificationOfTheSavedReading) {
    auto& main = Observe();
    auto& control = *main.TelescopeControl;
    auto& panel = Panel(main);
    EXPECT_EQ(panel.Attr.Client, platform::Rect::FromSize(475, 0, 160, 436));
    EXPECT_FALSE(panel.Button(BnTakeReading).Enabled) << "the finder view has no slit";
    const observatory::StarRecord alcyone = Star(main, "Alcyone");

    // Beside the slit by 0.0003 hours: the star is found, but only the sky is read.
    PointAt(main, alcyone.RA + 0.0003L, alcyone.Dec);
    // The reading button is enabled in the instrument view only, so a pointing made in the finder
    // must be followed by this switch before a reading can be taken.
    InstrumentView(main);
    ASSERT_TRUE(panel.Button(BnTakeReading).Enabled);
    // 0.0003 hours is just past the slit's limit of 0.00028, so the panel still names Alcyone as
    // its target while the slit factor is 0 and the reading is marked as having no star. The
    // target alone therefore does not say what is being counted.
    SpectrometerWindow* beside = &TakeReading(main);
    ASSERT_TRUE(panel.Target.has_value());
    EXPECT_EQ(panel.Target->Name, "Alcyone");
    EXPECT_EQ(panel.SlitFactor, 0.0L);
    EXPECT_TRUE(beside->Reading.NoStar);
    EXPECT_TRUE(TelescopeButtonsEnabled(control, false)) << "the telescope stays put while it reads";
    EXPECT_FALSE(panel.Button(BnTakeReading).Enabled);
    EXPECT_TRUE(panel.ReadyLamp.On());
    EXPECT_FALSE(ClassifyAvailable(main));
    Count(*beside, 20);
    EXPECT_TRUE(ShowsText(*beside, {PlotLeft, PlotBase + 30}, "Reading Sky"));
    EXPECT_EQ(beside->Reading.TotalStar, 0);
    EXPECT_GT(beside->Reading.TotalSky, 0);
    // Unsaved counts make Return ask this question. Answering No drops them and closes the window,
    // so the reference to it must not be used after the command; the checks that follow go through
    // the panel.
    host().AnswerMessage("Spectrum Not Saved!", IdNo);
    host().Command(*beside, CmSpectrometerReturn);
    EXPECT_EQ(panel.Spectrometer, nullptr);
    EXPECT_TRUE(TelescopeButtonsEnabled(control, true));
    EXPECT_TRUE(panel.Button(BnTakeReading).Enabled);
    EXPECT_FALSE(panel.ReadyLamp.On());

    // In the slit.
    PointAt(main, alcyone.RA, alcyone.Dec);
    auto& window = TakeReading(main);
    EXPECT_EQ(panel.SlitFactor, 1.0L);
    EXPECT_EQ(window.Title(), "Reticon Spectrometer Reading");
    EXPECT_EQ(window.Attr.Client, platform::Rect::FromSize(0, 20, 640, 440));
    EXPECT_EQ(window.Attr.ClassName, "SpectrumWindow");
    EXPECT_FALSE(window.GetMenu()->IsCommandAvailable(CmStopCount));
    EXPECT_FALSE(window.GetMenu()->IsCommandAvailable(CmSave));

    host().Command(window, CmStartCount);
    EXPECT_TRUE(window.GetMenu()->IsCommandAvailable(CmStopCount));
    EXPECT_FALSE(window.GetMenu()->IsCommandAvailable(CmStartCount));
    EXPECT_FALSE(window.GetMenu()->IsCommandAvailable(CmSave)) << "nothing is saved while it counts";
    EXPECT_FALSE(window.GetMenu()->IsCommandAvailable(CmSpectrometerReturn));
    host().AdvanceTicks(1);
    EXPECT_GT(window.Reading.TotalStar, 0);
    EXPECT_TRUE(ShowsText(window, {PlotLeft, PlotBase + 30}, "Object: Alcyone"));
    // The magnitude is the star file's, whatever the bundled data holds.
    EXPECT_TRUE(ShowsText(window, {PlotLeft, PlotBase + 50},
                          "Apparent Magnitude (V): " + foundation::RealToText(alcyone.VMag, 2)));
    EXPECT_TRUE(ShowsText(window, {PlotLeft, PlotBase + 90}, "Integration (Seconds): 0.1")) << "54 ms";
    // The brightest channel stands 200 pixels above the base line.
    int brightest = 0;
    // Channel i is drawn at PlotLeft + i, so the index found here is also the horizontal offset of
    // the pixel to test. With equal maxima the last one wins, which does no harm, as they all
    // stand at the full height.
    for (int i = 0; i < spectrometer::ChannelCount; ++i) {
        if (window.Reading.Channels[i].Count == window.Reading.MaxCount) brightest = i;
    }
    EXPECT_EQ(window.OwnCanvas().GetPixel(PlotLeft + brightest, PlotBase - 200), platform::Black);
    host().Command(window, CmStopCount);
    EXPECT_TRUE(window.HasStoppedData);
    EXPECT_TRUE(window.GetMenu()->IsCommandAvailable(CmSave));
    EXPECT_TRUE(ShowsText(window, {PlotLeft, PlotBase + 90}, "Integration (Seconds): 0.1"));

    // The readout at both ends of the plot, the crosshair while the button is down.
    MouseAt(window, ScriptedHost::MouseAction::Down, {PlotLeft, PlotBase - 100});
    EXPECT_EQ(host().Cursor(), platform::CursorKind::Crosshair);
    EXPECT_TRUE(ShowsText(window, {PlotLeft + 390, PlotBase + 50}, "WaveLength:   3900"));
    EXPECT_TRUE(ShowsText(window, {PlotLeft + 390, PlotBase + 70}, "Intensity: 0.500"));
    MouseAt(window, ScriptedHost::MouseAction::Move, {PlotLeft + 600, PlotBase});
    EXPECT_TRUE(ShowsText(window, {PlotLeft + 390, PlotBase + 50}, "WaveLength:   4500"));
    EXPECT_TRUE(ShowsText(window, {PlotLeft + 390, PlotBase + 70}, "Intensity: 0.000"));
    MouseAt(window, ScriptedHost::MouseAction::Move, {PlotLeft + 601, PlotBase});
    EXPECT_TRUE(AreaIsWhite(window, {PlotLeft + 390, PlotBase + 30, 640, PlotBase + 90})) << "off the plot";
    // The release is read out too, at its own position: 3900 + 300 = 4200 and 200 / 200 = 1.000.
    // The preceding move had blanked the readout, so these texts can only come from the release.
    MouseAt(window, ScriptedHost::MouseAction::Up, {PlotLeft + 300, PlotBase - 200});
    EXPECT_EQ(host().Cursor(), platform::CursorKind::Arrow);
    EXPECT_TRUE(ShowsText(window, {PlotLeft + 390, PlotBase + 50}, "WaveLength:   4200"));
    EXPECT_TRUE(ShowsText(window, {PlotLeft + 390, PlotBase + 70}, "Intensity: 1.000"));

    // Resume: the counts grow from where they were.
    const std::int64_t before = window.Reading.Total;
    Count(window, 10);
    EXPECT_GT(window.Reading.Total, before);

    const platform::Window* idOwner = nullptr;
    // The script runs inside the Save command below, so the local variable it captures by
    // reference is still alive then. It notes the dialog's parent before pressing OK, while the
    // dialog still exists.
    host().ScriptDialog("STARID_DLG", [&idOwner](DialogDriver& d) {
        idOwner = d.Target().Parent();
        d.Type(101, "7");
        d.Press(IdOk);
    });
    host().AnswerMessage("File Name", IdOk);
    host().Command(window, CmSave);
    EXPECT_EQ(idOwner, &window) << "the question stands over the spectrometer";
    ASSERT_TRUE(Exists("Demo007.CSP"));
    const std::string saved = ReadFile("Demo007.CSP");
    // The header line holds the quoted name and the magnitude with three decimals, where the
    // window shows two.
    EXPECT_EQ(saved.substr(0, saved.find("\r\n")), "'Alcyone' " + foundation::RealToText(alcyone.VMag, 3));
    EXPECT_FALSE(window.UnsavedCounts);
    EXPECT_TRUE(ClassifyAvailable(main)) << "a saved reading can be classified";

    // With the counts saved, Return asks for a plain confirmation instead of warning about losing
    // them.
    host().AnswerMessage("Exit From Spectrometer", IdOk);
    host().Command(window, CmSpectrometerReturn);
    EXPECT_EQ(panel.Spectrometer, nullptr);
    EXPECT_EQ(panel.InstrumentFrame, nullptr);
    EXPECT_FALSE(panel.InstrumentOpen);
    EXPECT_TRUE(TelescopeButtonsEnabled(control, true));
    EXPECT_TRUE(ClassifyAvailable(main));

    host().Command(main, resources::CmClassifySpectra);
    // The selection dialog opens on the saved-spectra command, not with the classification window,
    // so scripting it after that window is open is early enough.
    host().ScriptDialog("SPECTRA_SELECT", [](DialogDriver& d) { d.Press(IdOk); });
    auto& classification = static_cast<classification::SpClassificationWindow&>(*main.Classification);
    host().Command(classification, resources::classify::CmSavedSpectra);
    EXPECT_EQ(classification.UnknownName, "Alcyone");
    EXPECT_TRUE(host().AllScriptsUsed()) << host().UnusedScripts();
}

// The slit takes a star within 0.00028 hours and 0.0064 degrees of the pointing, and only then,
// however much of its light falls into it; and only a star that lights it.
TEST_F(Spectrometer, TheSlitTakesOnlyAStarCentredInIt) {
    // The setup is spelled out because two extra stars must be appended to the copied field file
    // before the program starts and reads it.
    CopySpineData();
    CopyStarFields();
    CopySpectralLibrary();
    // A star bright enough to light the slit from beside it, and a hidden one that lights nothing,
    // in the start field.
    {
        // Appending keeps the bundled stars, and binary mode keeps the written line ends as they
        // are. The enclosing block closes the stream, so the rows are on disk before the start.
        std::ofstream field("PLEIADES.STR", std::ios::app | std::ios::binary);
        // The two stars are 1.3 degrees apart in declination, so neither gets in the way when the
        // other is pointed at. Their rows differ in the last number before the spectrum code: 0
        // for the visible star, 1 for the hidden one.
        field << "'Beacon' 3.700000 23.300000 -1.50 0.0 0.0 0.0 0.0 0 0 0 0 31700 'B7'\r\n"
                 "'Unseen' 3.700000 24.600000 3.00 0.0 0.0 0.0 0.0 0 0 0 1 31701 'B7'\r\n";
    }
    WriteOptions([](app::ExerciseOptions& o) { o.LoginRequired = false; });
    auto& main = Start();
    host().Command(main, resources::CmTakeSpectra);
    host().Advance(5000);
    OpenDomeAndTrack(main);
    // An offset from the star in hours and degrees, whether light then reaches the slit, and the
    // slit factor expected. The factor is exactly 0 or 1 here, so comparing it for equality is
    // sound.
    struct Case {
        const char* star;
        long double dRA;
        long double dDec;
        bool lit;
        long double slitFactor;
    };
    // Each pair brackets one limit with the other axis at zero: 0.00027 and 0.00029 around 0.00028
    // hours, 0.0063 and 0.0065 around 0.0064 degrees. In the two outer cases the slit is lit and
    // the factor is still 0, which shows that light alone does not count as a hit.
    const std::vector<Case> cases = {
        {"Beacon", 0.00027L, 0.0L, true, 1.0L}, {"Beacon", 0.00029L, 0.0L, true, 0.0L},
        {"Beacon", 0.0L, 0.0063L, true, 1.0L},  {"Beacon", 0.0L, 0.0065L, true, 0.0L},
        {"Unseen", 0.0L, 0.0L, false, 0.0L},    // centred, but the slit stays dark
    };
    // An emptied table would let the loop pass without checking anything.
    ASSERT_FALSE(cases.empty());
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.star) + ", RA + " + std::to_string(static_cast<double>(c.dRA)) + " h, Dec + " +
                     std::to_string(static_cast<double>(c.dDec)) + " d");
        const observatory::StarRecord star = Star(main, c.star);
        PointAt(main, star.RA + c.dRA, star.Dec + c.dDec);
        InstrumentView(main);
        // Checked before the reading is taken, so that a wrong slit factor further down cannot be
        // blamed on a star that was brighter or darker than the case assumes.
        ASSERT_EQ(main.SkyView->SlitBrightness() > 0, c.lit) << "the star lights the slit";
        auto& window = TakeReading(main);
        ASSERT_TRUE(Panel(main).Target.has_value());
        EXPECT_EQ(Panel(main).Target->Name, c.star);
        EXPECT_EQ(Panel(main).SlitFactor, c.slitFactor);
        EXPECT_EQ(window.Reading.NoStar, c.slitFactor == 0.0L);
        // Returning is part of the loop: an open reading locks the telescope, and the next case
        // has to point it again. Nothing was counted, so the plain confirmation is what appears.
        host().AnswerMessage("Exit From Spectrometer", IdOk);
        host().Command(window, CmSpectrometerReturn);
    }
}

// Unlike a pointing just beside a star, this one leaves the panel without any target, and the
// reading must cope with having no star record at all.
TEST_F(Spectrometer, WithNoStarNearThePointingTheSkyIsRead) {
    auto& main = Observe();
    // Far south of every bundled field.
    constexpr long double ra = 3.79L;
    constexpr long double dec = -80.0L;
    PointAt(main, ra, dec);
    InstrumentView(main);
    // Makes sure the premise holds for the bundled data: no star within the search distance of
    // 1.0. If a field were added there, the test would stop here instead of failing in a confusing
    // way later.
    ASSERT_EQ(main.SkyView->Stars.NearestStar(ra, dec, 1.0L), nullptr);
    auto& window = TakeReading(main);
    EXPECT_FALSE(Panel(main).Target.has_value());
    EXPECT_TRUE(window.Reading.NoStar);
    Count(window, 20);
    EXPECT_TRUE(ShowsText(window, {PlotLeft, PlotBase + 30}, "Reading Sky"));
    EXPECT_EQ(window.Reading.TotalStar, 0);
    EXPECT_GT(window.Reading.TotalSky, 0);
    ScriptSave("1");
    host().Command(window, CmSave);
    // A file without an object starts straight with the first data row, whose first column is the
    // wavelength 3900.00.
    EXPECT_EQ(ReadFile("Demo001.CSP").substr(0, 8), "3900.00 ") << "no object, no header line";
}

// Without a spectrum for the star nothing opens and the telescope is the student's again; why is
// told once, with the index and what is wrong with it.
TEST_F(Spectrometer, AStarWithoutASpectrumOpensNothingAndGivesTheTelescopeBack) {
    // A way to spoil the spectra index, and the part of the message that must name the trouble.
    struct Case {
        const char* what;
        std::function<void()> index;
        std::string why;
    };
    const std::vector<Case> cases = {
        // Every bundled star's code lies above the only code of this index.
        {"a code past the last", [this] { WriteFile("JSpec.spi", "10 'A0V.SPC'\r\n"); },
         "has no spectrum for the star's code "},
        {"an empty index", [this] { WriteFile("JSpec.spi", ""); }, "holds no spectra."},
    };
    int ran = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        NewRun();
        CopySpineData();
        CopyStarFields();
        WriteOptions([](app::ExerciseOptions& o) { o.LoginRequired = false; });
        // The index must be replaced before the start, so that the program never sees a good one.
        c.index();
        auto& main = Start();
        host().Command(main, resources::CmTakeSpectra);
        host().Advance(5000);
        OpenDomeAndTrack(main);
        AimAt(main, "Alcyone");
        for (int attempt = 0; attempt < 2; ++attempt) {
            // Only the first attempt has an answer queued. A second box would find none and fail
            // the test, in addition to the count checked after the loop.
            if (attempt == 0) host().AnswerMessage("Spectra Index", IdOk);
            // The button is clicked directly because no spectrometer window is expected.
            host().Click(Panel(main), BnTakeReading);
            EXPECT_EQ(Panel(main).Spectrometer, nullptr);
            EXPECT_FALSE(Panel(main).InstrumentOpen);
            EXPECT_TRUE(TelescopeButtonsEnabled(*main.TelescopeControl, true));
            EXPECT_TRUE(Panel(main).Button(BnTakeReading).Enabled);
            EXPECT_TRUE(ClassifyAvailable(main));
        }
        EXPECT_EQ(MessageCount("Spectra Index"), 1) << "told once";
        const std::string told = LastMessage("Spectra Index");
        // Searching backwards from position 0 makes this a test of the beginning only. In the
        // first case the star's code follows the expected words, so the middle of the message is
        // left open and its end is checked separately.
        EXPECT_EQ(told.rfind("The spectra index JSpec.spi " + c.why, 0), 0u) << told;
        EXPECT_TRUE(told.ends_with("\r\n\r\nNo reading can be taken of this star.")) << told;
        EXPECT_TRUE(host().AllScriptsUsed()) << host().UnusedScripts();
        ++ran;
    }
    // Shows that the cases were all run through to their last check.
    EXPECT_EQ(ran, static_cast<int>(cases.size()));
}

// A library spectrum that cannot be read is told once; the spectrometer opens all the same and
// counts the sky.
TEST_F(Spectrometer, AnUnreadableLibrarySpectrumIsToldAndTheSkyIsCounted) {
    auto& main = Observe();
    const observatory::StarRecord star = AimAt(main, "Alcyone");
    // The star's code leads through the panel's index to the name of the library file, so the test
    // spoils the very file the reading will want, whatever the bundled data calls it.
    const auto entry = spectrometer::FindSpectrum(Panel(main).Index, star.SpectrumCode);
    ASSERT_TRUE(entry.has_value());
    // Removed after the start, with the index left as it is: the lookup still succeeds and only
    // reading the file fails. That is what separates this case from a star without a spectrum,
    // where no window opens.
    fs::remove(entry->FileName);
    host().AnswerMessage("Library Spectrum", IdOk);
    auto& window = TakeReading(main);
    EXPECT_EQ(LastMessage("Library Spectrum"), "The library spectrum " + entry->FileName +
                                                   " cannot be read:\r\nIOResult = 2: No such file or directory"
                                                   "\r\n\r\nThe reading counts the sky only.");
    host().AnswerMessage("Exit From Spectrometer", IdOk);
    host().Command(window, CmSpectrometerReturn);
    // No answer is queued for this second reading, so a repeated warning would fail here as an
    // unexpected box.
    TakeReading(main);
    EXPECT_EQ(MessageCount("Library Spectrum"), 1) << "told once";
    EXPECT_TRUE(host().AllScriptsUsed()) << host().UnusedScripts();
}

// Counting steps at the pace of the system clock: TimerWaitMs below one tick (54.925 ms) gives a
// step every tick, longer waits keep their length; the time shown is the time counted.
TEST_F(Spectrometer, CountingStepsAtThePlatformsPace) {
    struct Case {
        int timerWaitMs;
        int stepsIn10s;
    };
    // 10000 ms / 54.925 ms is 182.07, hence 182 steps for waits of 0 and 1. A wait of 100 ms must
    // give 100 steps; rounded up to two whole ticks, 109.85 ms, it would give only 91.
    const Case cases[] = {{0, 182}, {1, 182}, {100, 100}, {1000, 10}};
    for (const Case& c : cases) {
        SCOPED_TRACE("TimerWaitMs " + std::to_string(c.timerWaitMs));
        NewRun();
        auto& main = Observe([&](app::ExerciseOptions& o) {
            o.TimerWaitMs = static_cast<std::int16_t>(c.timerWaitMs);
            o.BasePhotonCount = 1;  // far from the S/N limit after 182 steps
        });
        auto& window = ReadAlcyone(main);
        host().Command(window, CmStartCount);
        host().Advance(10000);
        EXPECT_EQ(host().TimerTicks(window, SpectrometerWindow::StepTimer), c.stepsIn10s);
        host().Command(window, CmStopCount);
        // The display follows the steps taken: 182 steps of 54.925 ms are 9.996 s, which rounds to
        // 10.0, and the two longer waits reach 10 s exactly.
        EXPECT_TRUE(ShowsText(window, {PlotLeft, PlotBase + 90}, "Integration (Seconds): 10.0"));
    }
}

// The limit has to hold in three places: the running count stops by itself, the menu offers no
// resume, and a direct call to start counting is refused without touching the saved state.
TEST_F(Spectrometer, TheSignalToNoiseLimitStopsTheCount) {
    // A bright star and many photons a step reach the limit within a few hundred steps.
    auto& main = Observe([](app::ExerciseOptions& o) { o.BasePhotonCount = 5000; });
    auto& window = ReadAlcyone(main);
    host().AnswerMessage("S/N Exceeds 1000!", IdOk);
    host().Command(window, CmStartCount);
    host().Advance(2000);
    ASSERT_EQ(MessageCount("S/N Exceeds 1000!"), 1);
    EXPECT_EQ(LastMessage("S/N Exceeds 1000!"),
              "To Conserve Telescopic Resources,\r\nFurther Integration of This Spectrum\r\nIs Not Allowed!");
    EXPECT_TRUE(window.HasStoppedData);
    EXPECT_GT(window.Reading.CountingSignalToNoise(), 1000.0L);
    const std::int64_t total = window.Reading.Total;
    // Time goes on after the stop; a step timer left running would raise the total.
    host().Advance(1000);
    EXPECT_EQ(window.Reading.Total, total) << "the count has stopped";

    // No further integration: Start/Resume stays grayed, and a saved reading stays saved.
    platform::Menu& menu = *window.GetMenu();
    EXPECT_FALSE(menu.IsCommandAvailable(CmStartCount));
    EXPECT_FALSE(menu.IsCommandAvailable(CmStopCount));
    EXPECT_TRUE(menu.IsCommandAvailable(CmSave));
    EXPECT_TRUE(menu.IsCommandAvailable(CmSpectrometerReturn));
    ScriptSave("4");
    host().Command(window, CmSave);
    ASSERT_FALSE(window.UnsavedCounts);
    const std::string saved = ReadFile("Demo004.CSP");
    // Called directly because the menu command is grayed and would not get through. The refusal
    // must therefore sit in the method itself, before it marks the counts as unsaved.
    window.StartCount();  // as a stray accelerator would
    host().Advance(1000);
    EXPECT_EQ(window.Reading.Total, total) << "no step ran";
    EXPECT_FALSE(window.UnsavedCounts) << "the saved mark stands";
    EXPECT_TRUE(ClassifyAvailable(main));
    EXPECT_FALSE(menu.IsCommandAvailable(CmStartCount));
    EXPECT_EQ(MessageCount("S/N Exceeds 1000!"), 1);
    // Only the plain confirmation is queued. Had the refused start marked the counts unsaved,
    // Return would raise the warning instead and find no answer.
    host().AnswerMessage("Exit From Spectrometer", IdOk);
    host().Command(window, CmSpectrometerReturn);
    EXPECT_EQ(Panel(main).Spectrometer, nullptr) << "returned without being asked to save again";
    EXPECT_EQ(ReadFile("Demo004.CSP"), saved);
}

// Follows the lines under the plot through counting, a repaint during the count, a stop and a
// repaint after it, with the magnitude switched off. The magnitude's strip must stay blank
// throughout, and the object line above it must survive both repaints.
TEST_F(Spectrometer, TheTextsFollowTheMagnitudeOptionAndComeBackWithARepaint) {
    auto& main = Observe([](app::ExerciseOptions& o) { o.ShowMagnitudes = false; });
    auto& window = ReadAlcyone(main);
    // The strip of the magnitude line alone, between the object line at 30 below the base and the
    // count lines from 70 on.
    const platform::Rect magnitudeLine{PlotLeft, PlotBase + 50, 400, PlotBase + 65};
    host().Command(window, CmStartCount);
    host().AdvanceTicks(1);
    EXPECT_TRUE(AreaIsWhite(window, magnitudeLine)) << "no magnitude while counting";
    // A repaint while counting keeps the object's line; the count lines come with the next step.
    host().Expose(window);
    EXPECT_TRUE(ShowsText(window, {PlotLeft, PlotBase + 30}, "Object: Alcyone"));
    EXPECT_TRUE(AreaIsWhite(window, magnitudeLine));
    EXPECT_TRUE(AreaIsWhite(window, {PlotLeft, PlotBase + 70, 400, PlotBase + 105}));
    host().AdvanceTicks(1);
    EXPECT_FALSE(AreaIsWhite(window, {PlotLeft, PlotBase + 70, 400, PlotBase + 105}));
    host().Command(window, CmStopCount);
    host().Expose(window);
    EXPECT_TRUE(ShowsText(window, {PlotLeft, PlotBase + 30}, "Object: Alcyone"));
    EXPECT_TRUE(AreaIsWhite(window, magnitudeLine)) << "nor after a stop";
    EXPECT_TRUE(ShowsText(window, {PlotLeft + 265, PlotBase + 25}, "Angstroms"));
    EXPECT_TRUE(ShowsText(window, {PlotLeft - 17, PlotBase + 5}, "3900"));
    // A label starts 17 pixels left of its mark, which would put the last one at offset 583; it is
    // drawn 10 further left, at 573.
    EXPECT_TRUE(ShowsText(window, {PlotLeft - 17 + 600 - 10, PlotBase + 5}, "4500")) << "the last label moves left";
    // After the stop the plot is a line: no gap between neighbouring channels' points.
    for (int i = 1; i < spectrometer::ChannelCount; ++i) {
        // Looks for the first neighbours at least two pixels apart in height, since closer ones
        // have no row between them. Separate points would leave the row halfway white. For heights
        // 300 and 310 that is row 305, and the line may cross it in either of the two columns, so
        // both are accepted.
        const int y0 = window.Reading.Channels[i - 1].PlotY;
        const int y1 = window.Reading.Channels[i].PlotY;
        if (std::abs(y1 - y0) < 2) continue;
        const int x = PlotLeft + i - 1;
        const int y = (y0 + y1) / 2;
        const platform::Canvas& dc = window.OwnCanvas();
        EXPECT_TRUE(dc.GetPixel(x, y) == platform::Black || dc.GetPixel(x + 1, y) == platform::Black) << "channel " << i;
        break;
    }
}

// Restoring the window while counting: every line of what is being read comes back at once, with
// the magnitude caption that counting shows.
TEST_F(Spectrometer, ARepaintWhileCountingKeepsTheObjectLines) {
    // The second line of the star case is only a beginning; the magnitude is added from the star
    // record when the case runs.
    struct Case {
        const char* name;
        long double dRA;  // off Alcyone
        std::vector<std::string> lines;
    };
    const std::vector<Case> cases = {
        {"in the slit", 0.0L, {"Object: Alcyone", "Apparent Magnitude (V): "}},
        {"beside it", 0.0003L, {"Reading Sky"}},
    };
    ASSERT_FALSE(cases.empty());
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        NewRun();
        auto& main = Observe();
        const observatory::StarRecord alcyone = Star(main, "Alcyone");
        PointAt(main, alcyone.RA + c.dRA, alcyone.Dec);
        InstrumentView(main);
        auto& window = TakeReading(main);
        host().Command(window, CmStartCount);
        host().AdvanceTicks(3);
        // Minimizing and restoring forces a repaint, and the clock is not advanced before the
        // checks, so the lines must come from painting and not from the next counting step.
        host().WindowManagerMinimize(window);
        host().Restore(window);
        std::vector<std::string> lines = c.lines;
        if (lines.size() > 1) lines[1] += foundation::RealToText(alcyone.VMag, 2);
        for (std::size_t i = 0; i < lines.size(); ++i) {
            // Lines stand 20 pixels apart, the first at 30 below the base and the second at 50.
            EXPECT_TRUE(ShowsText(window, {PlotLeft, PlotBase + 30 + 20 * static_cast<int>(i)}, lines[i])) << lines[i];
        }
        host().Command(window, CmStopCount);
    }
}

// Sky counts taken beside a star are saved as sky, not under the star's name, and load back so.
TEST_F(Spectrometer, ASkyReadingBesideAStarIsSavedWithoutItsName) {
    auto& main = Observe();
    const observatory::StarRecord alcyone = Star(main, "Alcyone");
    PointAt(main, alcyone.RA + 0.0003L, alcyone.Dec);
    InstrumentView(main);
    auto& window = TakeReading(main);
    ASSERT_EQ(Panel(main).Target->Name, "Alcyone") << "the nearest star is the target";
    ASSERT_TRUE(window.Reading.NoStar);
    Count(window, 5);
    ScriptSave("3");
    host().Command(window, CmSave);
    EXPECT_EQ(ReadFile("Demo003.CSP").substr(0, 8), "3900.00 ") << "no header line";
    // Loading the file back shows that a missing header is read as an empty name and the
    // no-magnitude mark, and that the first data row is not swallowed as a header: the number of
    // values still equals the number of channels.
    const spectrometer::Spectrum loaded = spectrometer::LoadSpectrum("Demo003.CSP");
    ASSERT_TRUE(loaded.Loaded);
    EXPECT_EQ(loaded.Name, "");
    EXPECT_EQ(loaded.Magnitude, spectrometer::NoMagnitude);
    EXPECT_EQ(loaded.Values.size(), static_cast<std::size_t>(spectrometer::ChannelCount));
}

// A counting step reaches the screen as one update of what it changed: the points that moved and
// the count lines, not the whole window.
TEST_F(Spectrometer, AStepUpdatesOnlyWhatItDrew) {
    auto& main = Observe();
    auto& window = ReadAlcyone(main);
    host().Command(window, CmStartCount);
    // A few steps are taken first, so the comparison starts from a window already showing a plot
    // and count lines.
    host().AdvanceTicks(5);
    platform::Canvas& dc = window.OwnCanvas();
    const int updates = host().Updates(window).Count;
    for (int step = 0; step < 10; ++step) {
        SCOPED_TRACE("step " + std::to_string(step));
        auto before = host().CreateMemoryCanvas(dc.Width(), dc.Height());
        // A copy of the canvas before the step, to be compared pixel by pixel with the canvas
        // after it.
        before->CopyFrom(dc, platform::Rect{0, 0, dc.Width(), dc.Height()}, 0, 0);
        host().AdvanceTicks(1);
        const auto shown = host().Updates(window);
        ASSERT_EQ(shown.Count, updates + step + 1) << "one update a step";
        std::int64_t area = 0;
        // Overlapping rectangles are counted twice, which can only make the limit of half the
        // canvas harder to meet.
        for (const platform::Rect& r : shown.Last) area += std::int64_t{r.Width()} * r.Height();
        EXPECT_LT(area, std::int64_t{dc.Width()} * dc.Height() / 2);
        int changed = 0;
        for (int y = 0; y < dc.Height(); ++y) {
            for (int x = 0; x < dc.Width(); ++x) {
                if (before->GetPixel(x, y) == dc.GetPixel(x, y)) continue;
                ++changed;
                bool covered = false;
                for (const platform::Rect& r : shown.Last) covered = covered || r.Contains({x, y});
                // Any pixel that changed must lie in a rectangle passed to the screen, or the old
                // picture would remain visible there. The assertion ends the test at the first
                // miss rather than reporting thousands of pixels.
                ASSERT_TRUE(covered) << "pixel " << x << "," << y;
            }
        }
        // Without a change the coverage check above would have had nothing to test.
        EXPECT_GT(changed, 0);
    }
    host().Command(window, CmStopCount);
}

// The plot can be read out only once a count has been stopped; until then a press starts no
// tracking, leaves the arrow cursor and writes no readout.
TEST_F(Spectrometer, TheMouseReadsNothingBeforeTheFirstStop) {
    auto& main = Observe();
    auto& window = ReadAlcyone(main);
    host().Command(window, CmStartCount);
    host().AdvanceTicks(1);
    MouseAt(window, ScriptedHost::MouseAction::Down, {PlotLeft + 100, PlotBase - 50});
    EXPECT_FALSE(window.Tracking);
    EXPECT_EQ(host().Cursor(), platform::CursorKind::Arrow);
    EXPECT_TRUE(AreaIsWhite(window, {PlotLeft + 390, PlotBase + 50, 640, PlotBase + 85}));
}

// Every answer to the questions of Return: which close the window, which keep it with its counts.
TEST_F(Spectrometer, ReturnAsksAsTheCountsRequire) {
    // The answers are a function because they must be queued on the run of their own case, after
    // it has been set up. Closing and writing are separate expectations: No closes without a file,
    // and a cancelled save does neither.
    struct Case {
        const char* name;
        int steps;          // counted before Return; 0 counts nothing
        bool savedFirst;
        std::function<void()> answers;
        bool closes;
        bool written;
    };
    const std::vector<Case> cases = {
        {"nothing counted, OK", 0, false, [this] { host().AnswerMessage("Exit From Spectrometer", IdOk); },
         true, false},
        {"nothing counted, Cancel", 0, false,
         [this] { host().AnswerMessage("Exit From Spectrometer", IdCancel); }, false, false},
        {"unsaved, Cancel", 5, false, [this] { host().AnswerMessage("Spectrum Not Saved!", IdCancel); },
         false, false},
        {"unsaved, No", 5, false, [this] { host().AnswerMessage("Spectrum Not Saved!", IdNo); }, true,
         false},
        {"unsaved, Yes and saved", 5, false,
         [this] {
             // The order matters: the warning comes first, and only a Yes leads on to the
             // questions of the save.
             host().AnswerMessage("Spectrum Not Saved!", IdYes);
             ScriptSave("9");
         },
         true, true},
        {"unsaved, Yes, ID cancelled", 5, false,
         [this] {
             host().AnswerMessage("Spectrum Not Saved!", IdYes);
             host().ScriptDialog("STARID_DLG", [](DialogDriver& d) { d.Press(IdCancel); });
         },
         false, false},
        {"unsaved, Yes, file name cancelled", 5, false,
         [this] {
             host().AnswerMessage("Spectrum Not Saved!", IdYes);
             host().ScriptDialog("STARID_DLG", [](DialogDriver& d) { d.Press(IdOk); });
             host().AnswerMessage("File Name", IdCancel);
         },
         false, false},
        {"saved, OK", 5, true, [this] { host().AnswerMessage("Exit From Spectrometer", IdOk); }, true,
         true},
    };
    ASSERT_FALSE(cases.empty());
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        NewRun();
        auto& main = Observe();
        auto& window = ReadAlcyone(main);
        if (c.steps > 0) Count(window, c.steps);
        if (c.savedFirst) {
            ScriptSave("9");
            host().Command(window, CmSave);
        }
        // Counted as a difference, so beeps made before Return do not disturb the check.
        const int beeps = host().BeepCount();
        c.answers();
        host().Command(window, CmSpectrometerReturn);
        EXPECT_EQ(host().BeepCount() - beeps, c.steps > 0 && !c.savedFirst ? 1 : 0) << "a beep before the warning";
        EXPECT_EQ(Panel(main).Spectrometer == nullptr, c.closes);
        EXPECT_EQ(Exists("Demo009.CSP"), c.written);
        // Classify comes back when the window closes, even if the counts were thrown away, or
        // earlier when they were saved. Only an open window with unsaved counts, or with nothing
        // counted, keeps it grayed.
        EXPECT_EQ(ClassifyAvailable(main), c.closes || c.savedFirst);
        if (!c.closes) {
            // The window is looked at only in this branch; in the other it has been closed and the
            // reference no longer stands for anything.
            EXPECT_EQ(window.Reading.Total > 0, c.steps > 0) << "the counts are kept";
            EXPECT_TRUE(TelescopeButtonsEnabled(*main.TelescopeControl, false));
        } else {
            EXPECT_TRUE(TelescopeButtonsEnabled(*main.TelescopeControl, true));
        }
        EXPECT_TRUE(host().AllScriptsUsed()) << host().UnusedScripts();
    }
}

// A reading that cannot be written is told, stays unsaved and keeps its window and counts, through
// Save and through Return's "Yes" alike; once the way is clear it saves.
TEST_F(Spectrometer, AReadingThatCannotBeWrittenStaysInItsWindow) {
    auto& main = Observe();
    auto& window = ReadAlcyone(main);
    Count(window, 5);
    const auto total = window.Reading.Total;
    fs::create_directory("Demo009.CSP");  // in the file's place: it cannot be written, even by root
    ScriptSave("9");
    host().AnswerMessage("Spectrum Not Written", IdOk);
    host().Command(window, CmSave);
    EXPECT_TRUE(window.UnsavedCounts);
    EXPECT_FALSE(ClassifyAvailable(main)) << "nothing saved to classify";
    // Only the beginning is compared, since the system's own wording follows the error number.
    EXPECT_EQ(LastMessage("Spectrum Not Written").rfind("Demo009.CSP Could Not Be Written.\r\nIOResult = 5: ", 0), 0u)
        << LastMessage("Spectrum Not Written");

    // The same failure by way of Return: the warning, the two questions of the save, then the
    // report. A failed save must cancel the closing, or the counts would be lost although the
    // student asked to keep them.
    host().AnswerMessage("Spectrum Not Saved!", IdYes);
    ScriptSave("9");
    host().AnswerMessage("Spectrum Not Written", IdOk);
    host().Command(window, CmSpectrometerReturn);
    ASSERT_EQ(Panel(main).Spectrometer, &window) << "the window stays when its save fails";
    EXPECT_EQ(window.Reading.Total, total) << "with its counts";

    // The directory is empty, so it can be removed like a file, and the same name can then be
    // written.
    fs::remove("Demo009.CSP");
    ScriptSave("9");
    host().Command(window, CmSave);
    EXPECT_FALSE(window.UnsavedCounts);
    EXPECT_TRUE(ClassifyAvailable(main));
    EXPECT_TRUE(fs::is_regular_file("Demo009.CSP"));
    EXPECT_TRUE(host().AllScriptsUsed()) << host().UnusedScripts();
}

// Saving applies to the counts as they were then. Resuming marks them unsaved at once, without
// waiting for the first step, because the clock is not advanced here.
TEST_F(Spectrometer, ANewCountAfterASaveGraysClassifyAgain) {
    auto& main = Observe();
    auto& window = ReadAlcyone(main);
    Count(window, 5);
    ScriptSave("2");
    host().Command(window, CmSave);
    EXPECT_TRUE(ClassifyAvailable(main));
    host().Command(window, CmStartCount);
    EXPECT_FALSE(ClassifyAvailable(main)) << "the counts are unsaved again";
    EXPECT_TRUE(window.UnsavedCounts);
}

// Whatever destroys the window, the panels come back with it.
TEST_F(Spectrometer, DestroyingTheWindowGivesBackThePanels) {
    auto& main = Observe();
    auto& window = ReadAlcyone(main);
    host().Command(window, CmStartCount);
    host().AdvanceTicks(1);
    // Goes round Return and its questions: unsaved counts are dropped without a box, so giving
    // back the telescope has to hang on the window's end and not on the Return command.
    window.Destroy();
    host().ProcessPending();
    EXPECT_EQ(Panel(main).Spectrometer, nullptr);
    EXPECT_TRUE(TelescopeButtonsEnabled(*main.TelescopeControl, true));
    EXPECT_TRUE(Panel(main).Button(BnTakeReading).Enabled);
    EXPECT_TRUE(ClassifyAvailable(main));
    host().AdvanceTicks(2);  // no step timer outlives the window
}

// The mouse reads the plot from its base line up to 240 pixels above it, past the brightest channel's
// 200, over every channel; anywhere else the readout is blank.
TEST_F(Spectrometer, TheReadoutCoversTheChannelsUpTo240PixelsAboveTheBase) {
    auto& main = Observe();
    auto& window = ReadAlcyone(main);
    Count(window, 20);
    struct Case {
        Point at;
        const char* intensity;  // nullptr: off the plot
    };
    // Heights are divided by 200, so 240 gives 1.200 and 201 gives 1.005; values above 1 are valid
    // readings. The cases lie on both sides of the upper, lower and left edges, and on the last
    // column at offset 600.
    const std::vector<Case> cases = {
        {{PlotLeft + 100, PlotBase - 240}, "Intensity: 1.200"},
        {{PlotLeft + 100, PlotBase - 241}, nullptr},
        {{PlotLeft + 100, PlotBase - 201}, "Intensity: 1.005"},
        {{PlotLeft + 100, PlotBase}, "Intensity: 0.000"},
        {{PlotLeft + 100, PlotBase + 1}, nullptr},
        {{PlotLeft, PlotBase - 240}, "Intensity: 1.200"},
        {{PlotLeft - 1, PlotBase - 100}, nullptr},
        {{PlotLeft + 600, PlotBase - 240}, "Intensity: 1.200"},
    };
    ASSERT_FALSE(cases.empty());
    // Moves are read out only while the button is down, so one press holds the tracking for all
    // cases and the release comes after the loop. Leaving the plot blanks the text but does not
    // end the tracking.
    MouseAt(window, ScriptedHost::MouseAction::Down, {PlotLeft + 300, PlotBase - 100});
    for (const Case& c : cases) {
        SCOPED_TRACE("at " + std::to_string(c.at.X - PlotLeft) + " right of the plot's corner, " +
                     std::to_string(PlotBase - c.at.Y) + " above its base");
        MouseAt(window, ScriptedHost::MouseAction::Move, c.at);
        if (c.intensity == nullptr) {
            EXPECT_TRUE(AreaIsWhite(window, {PlotLeft + 390, PlotBase + 30, 640, PlotBase + 90}));
        } else {
            EXPECT_TRUE(ShowsText(window, {PlotLeft + 390, PlotBase + 70}, c.intensity));
        }
    }
    MouseAt(window, ScriptedHost::MouseAction::Up, {PlotLeft + 300, PlotBase - 100});
}

// A reading may be taken while the telescope still slews; the slew's end leaves the telescope alone.
TEST_F(Spectrometer, ASlewEndingDuringAReadingLeavesTheTelescopeControlsToTheReading) {
    auto& main = Observe();
    auto& control = *main.TelescopeControl;
    const observatory::StarRecord alcyone = AimAt(main, "Alcyone");
    // A new slew is started so that the reading opens while the telescope is still moving; the
    // assertion on the motion guards that premise.
    control.SlewTo(alcyone.RA + 0.001L, alcyone.Dec);
    ASSERT_EQ(control.Motion, observatory::MotionState::Slewing);
    auto& window = TakeReading(main);
    host().Advance(3000);  // a slew near the field's centre takes about 2 s
    EXPECT_FALSE(control.Moving) << "the slew has ended";
    // The end of a slew would normally give the buttons back. With a reading open that must wait
    // until Return, otherwise the telescope could be moved away under the spectrometer.
    EXPECT_TRUE(TelescopeButtonsEnabled(control, false)) << "the telescope stays put while it reads";
    EXPECT_FALSE(Panel(main).Button(BnTakeReading).Enabled);

    host().AnswerMessage("Exit From Spectrometer", IdOk);
    host().Command(window, CmSpectrometerReturn);
    EXPECT_TRUE(TelescopeButtonsEnabled(control, true));
    EXPECT_TRUE(Panel(main).Button(BnTakeReading).Enabled);
}

// Quits in the middle of a count, with the step timer running and counts unsaved. Only the
// program's own closing question is queued, so a warning from the spectrometer would fail the
// test; the message loop must then end.
TEST_F(Spectrometer, QuittingWithTheSpectrometerOpenEndsCleanly) {
    auto& main = Observe([](app::ExerciseOptions& o) { o.ReminderFile.clear(); });
    auto& window = ReadAlcyone(main);
    host().Command(window, CmStartCount);
    host().AdvanceTicks(1);
    host().AnswerMessage("** Exercise Finished? **", IdYes);
    host().Command(main, resources::CmQuit);
    EXPECT_TRUE(host().LoopEnded());
}

}  // namespace
}  // namespace scenarios
