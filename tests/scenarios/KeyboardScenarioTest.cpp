// The whole exercise by the keyboard alone: menus by their mnemonics, buttons by Tab and Space,
// the telescope by the arrow keys, the plots by the probe keys; dialogs as they are.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <string>

#include "classification/SpClassificationWindow.h"
#include "classification/SpTblWindow.h"
#include "observatory/InstrumentPanel.h"
#include "resources/MeasureResources.h"
#include "resources/ResultsDialogs.h"
#include "scenarios/ObservingScenario.h"

namespace scenarios {
namespace {

using namespace observing;
using platform::IdYes;
using platform::Key;

class Keyboard : public ObservingScenario {
protected:
    void CopyWholeExercise() {
        for (const auto& entry : std::filesystem::directory_iterator(std::filesystem::path(BundledFile("JSpec.spi")).parent_path())) {
            if (entry.is_regular_file()) CopyBundled({entry.path().filename().c_str()});
        }
    }

    // Holds the key until the pointing has passed the target on one axis or lies within `within`
    // of it; a student watching the view does the same. Returns the key presses it took.
    int HoldTowards(app::ExerciseMainWindow& main, Key key, bool rightAscension, long double target,
                    long double within) {
        observatory::TelescopeControl& control = *main.TelescopeControl;
        const auto error = [&] { return (rightAscension ? control.RA : control.Dec) - target; };
        const long double start = error();
        if (std::fabs(start) < within) return 0;
        host().KeyDown(main, key);
        for (int tick = 0; tick < 200000; ++tick) {
            host().Advance(10);
            const long double now = error();
            if (std::fabs(now) < within || (now > 0) != (start > 0)) break;
        }
        host().KeyUp(main, key);
        return 1;
    }

    // Arrow keys until the star is within `ra` hours and `dec` degrees of the pointing.
    void Centre(app::ExerciseMainWindow& main, const observatory::StarRecord& star, long double ra, long double dec) {
        for (int round = 0; round < 6; ++round) {
            const observatory::TelescopeControl& control = *main.TelescopeControl;
            int presses = 0;
            // Right ascension grows to the east, on the left of the view.
            presses += HoldTowards(main, control.RA < star.RA ? Key::Left : Key::Right, true, star.RA, ra);
            presses += HoldTowards(main, control.Dec < star.Dec ? Key::Up : Key::Down, false, star.Dec, dec);
            if (presses == 0) return;
        }
    }
};

TEST_F(Keyboard, TheWholeRoadByKeysAlone) {
    CopyWholeExercise();
    WriteOptions([](app::ExerciseOptions& o) { o.LoginRequired = true; });
    ScriptLogin("Kim Keys", "7");
    auto& main = Start();
    host().MenuKeys(main, "L");
    ASSERT_TRUE(main.GetMenu()->IsCommandAvailable(resources::CmTakeSpectra)) << "logged in";

    // The observatory; the dome by Tab and Space, tracking by its letter.
    host().MenuKeys(main, "RT");
    ASSERT_NE(main.TelescopeControl, nullptr);
    observatory::TelescopeControl& control = *main.TelescopeControl;
    EXPECT_EQ(&host().FocusedWindow(main), &control) << "the keyboard starts at the telescope";
    host().Advance(6000);
    for (int i = 0; i < 20 && host().FocusedButton(main) != "Dome"; ++i) host().Tab(main);
    ASSERT_EQ(host().FocusedButton(main), "Dome");
    host().Space(main);
    host().AdvanceTicks(DomeTicks);
    ASSERT_EQ(control.DomeState, observatory::Dome::Open);
    host().Type(main, "t");
    ASSERT_TRUE(control.Tracking);

    // A field from the menu by its mnemonic, the Pleiades from the list.
    host().ScriptDialog("FIELD_SELECT", [](DialogDriver& d) {
        d.Select(IdFieldList, 2);
        d.Press(IdOk);
    });
    host().MenuKeys(main, "F");
    host().Advance(60000);
    ASSERT_EQ(control.Motion, observatory::MotionState::None) << "the slew ended";

    // Alcyone into the slit: near it in the finder at the fastest rate, then the instrument view
    // at the slowest.
    const observatory::StarRecord star = Star(main, "Alcyone");
    ASSERT_GT(std::fabs(control.RA - star.RA), 2 * observatory::SlitHalfWidthRA) << "the field centre is off the star";
    const std::string before = main.SkyView->AccessibleText();
    EXPECT_NE(before.find("Nearest star: Alcyone"), std::string::npos) << before;
    while (control.RateFactor * main.SkyView->SlewStep != 16) host().Type(main, "s");
    Centre(main, star, 0.002L, 0.03L);
    host().Type(main, "m");
    ASSERT_FALSE(control.FinderView);
    while (control.RateFactor * main.SkyView->SlewStep != 1) host().Type(main, "s");
    Centre(main, star, observatory::SlitHalfWidthRA / 2, observatory::SlitHalfHeightDec / 2);
    EXPECT_NE(host().AccessibleTexts(*main.SkyView).size(), 0u);
    EXPECT_NE(main.SkyView->AccessibleText().find("In the slit: Alcyone"), std::string::npos)
        << main.SkyView->AccessibleText();

    // The reading, counted, saved and left by the spectrometer's menu.
    host().Type(main, "r");
    ASSERT_NE(Panel(main).Spectrometer, nullptr);
    SpectrometerWindow& spectrometer = *Panel(main).Spectrometer;
    EXPECT_TRUE(Panel(main).SlitFactor > 0) << "the star was in the slit";
    host().MenuKeys(spectrometer, "C");
    host().AdvanceTicks(1);
    host().MenuKeys(spectrometer, "S");
    EXPECT_GE(host().AccessibleTexts(spectrometer).size(), 2u) << "the reading's text follows the count";
    EXPECT_NE(spectrometer.AccessibleText().find("Object: Alcyone. Photon Count: "), std::string::npos)
        << spectrometer.AccessibleText();
    ScriptSave("1");
    host().MenuKeys(spectrometer, "A");
    host().AnswerMessage("Exit From Spectrometer", IdOk);
    host().MenuKeys(spectrometer, "R");
    EXPECT_EQ(Panel(main).Spectrometer, nullptr);

    // Classification: the saved reading, the main-sequence atlas, the line table.
    host().MenuKeys(main, "RC");
    auto& window = static_cast<classification::SpClassificationWindow&>(*main.Classification);
    host().ScriptDialog("SPECTRA_SELECT", [](DialogDriver& d) { d.Press(IdOk); });
    host().MenuKeys(window, "LSS");
    EXPECT_EQ(window.UnknownName, "Alcyone");
    host().ScriptDialog("ATLAS_SELECT", [](DialogDriver& d) {
        d.Select(101, 0);
        d.Press(IdOk);
    });
    host().MenuKeys(window, "LA");
    ASSERT_NE(window.AtlasWindow, nullptr);
    host().MenuKeys(window, "LT");
    ASSERT_NE(window.LineTableWindow, nullptr);

    // A width of H gamma by the probe: the line, then the continuum on both sides.
    const int line = (4340 - 3900) * 5 / 6;
    host().Type(window, ".");
    while (window.KeyColumn < line) host().Type(window, window.KeyColumn + 10 <= line ? ">" : ".");
    while (window.KeyColumn > line) host().Type(window, ",");
    host().Type(window, "l");
    EXPECT_EQ(window.CursorX, line);
    host().Type(window, "<<<");
    host().Type(window, "c");
    host().Type(window, ">>>>>>");
    host().Type(window, "c");
    EXPECT_TRUE(window.LineMarked);
    EXPECT_EQ(window.LeftMarkX, line - 30);
    EXPECT_EQ(window.RightMarkX, line + 30);
    const std::string marked = window.AccessibleText();
    for (const char* part : {"Unknown: Alcyone.", "Standard above: ", "Continuum marks: left at 4303.20 Angstroms",
                             "right at 4375.20 Angstroms", "Center band.", "Nearest line: "}) {
        EXPECT_NE(marked.find(part), std::string::npos) << part << " in " << marked;
    }
    EXPECT_NE(window.LineTableWindow->AccessibleText().find("Selected line: "), std::string::npos);
    host().KeyStroke(window, Key::PageDown);
    EXPECT_NE(window.AccessibleText(), marked) << "a new standard";
    std::string width;
    host().ScriptDialog("EQ_WDTH", [&width](DialogDriver& d) {
        width = d.Text(resources::width::IdWidth);
        d.Press(IdOk);
    });
    host().MenuKeys(window, "ME");
    EXPECT_GT(std::stod(width), 1.0) << "Balmer lines are strong in a B star";

    // Recorded, saved, printed, back and quit.
    host().ScriptDialog("SP_CLASS", [](DialogDriver& d) {
        d.Type(resources::RecordTypeField, "B7 III");
        d.Press(IdOk);
    });
    // "&Record" shares its letter with "Sp&Readsheet": R highlights it, Return chooses it.
    host().MenuKeys(window, "RR\r");
    host().AnswerMessage("Saving Classifications", IdOk);
    host().MenuKeys(window, "RS");
    host().MenuKeys(window, "RP");
    EXPECT_TRUE(host().PrinterLog().Ended);
    host().AnswerMessage("Returning to Main Window", IdYes);
    host().MenuKeys(window, "B");
    host().AnswerMessage("** Exercise Finished? **", IdOk);
    host().MenuKeys(main, "Q");
    EXPECT_TRUE(host().LoopEnded());
    EXPECT_TRUE(host().AllScriptsUsed()) << host().UnusedScripts();
}

}  // namespace
}  // namespace scenarios
