#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "classification/SpTblWindow.h"
#include "resources/ClassifyCommandIds.h"
#include "resources/CommandIds.h"
#include "scenarios/ClassificationScenario.h"

namespace scenarios {
namespace {

using platform::Color;
using platform::IdOk;
using platform::IdYes;
using platform::MouseButton;
using platform::Point;
using platform::Rect;
using platform::scripted::DialogDriver;
using Action = platform::scripted::ScriptedHost::MouseAction;
namespace cls = resources::classify;

constexpr Color Red = platform::Rgb(255, 0, 0);
// The three readout boxes below the plots: wavelength, intensity and band.
const std::vector<Rect> ReadoutBoxes = {Rect{220, 410, 290, 430}, Rect{385, 410, 435, 430}, Rect{530, 410, 600, 430}};

class PlotsAndReadouts : public Classification {
protected:
    classification::SpClassificationWindow& OpenWithGiants() {
        CopyBundled({"Atlas2.lst", "GIANTS.ATL", "UNK01.CSP", "UNK02.CSP", "Classify.lst", "SpecLns.lnl"});
        for (const char* type : {"B0", "B5", "A0", "A5", "F0", "F5", "G0", "G5", "G8", "K0", "K1", "K2", "K3", "K4",
                                 "K5", "M0", "M2", "M3", "M4", "M5"}) {
            CopyBundled({(std::string(type) + "III.SPC").c_str()});
        }
        return OpenClassification(StartFreeRun());
    }

    void ChooseGiants(classification::SpClassificationWindow& window) {
        host().ScriptDialog("ATLAS_SELECT", [](DialogDriver& d) {
            d.Select(101, 1);
            d.Press(IdOk);
        });
        host().Command(window, cls::CmAtlas);
        ASSERT_NE(window.AtlasWindow, nullptr);
        ASSERT_EQ(window.AtlasWindow->StandardName(window.AtlasWindow->Current), "B0 III");
    }

    void LoadFirstUnknown(classification::SpClassificationWindow& window) {
        host().ScriptDialog("SPECTRA_SELECT", [](DialogDriver& d) { d.Press(IdOk); });
        host().Command(window, cls::CmProgramList);
        ASSERT_NE(window.Unknown, nullptr);
    }

    static bool AreaHas(classification::SpClassificationWindow& window, const Rect& area, Color colour) {
        for (int y = area.Top; y < area.Bottom; ++y) {
            for (int x = area.Left; x < area.Right; ++x) {
                if (window.OwnCanvas().GetPixel(x, y) == colour) return true;
            }
        }
        return false;
    }

    // True when every readout box is empty (white).
    static bool ReadoutsCleared(classification::SpClassificationWindow& window) {
        for (const Rect& box : ReadoutBoxes) {
            for (int y = box.Top; y < box.Bottom; ++y) {
                for (int x = box.Left; x < box.Right; ++x) {
                    if (window.OwnCanvas().GetPixel(x, y) != platform::White) return false;
                }
            }
        }
        return true;
    }

    // A drag over the unknown's band that leaves its values in the readouts.
    void ReadOff(classification::SpClassificationWindow& window, Point at) {
        host().Mouse(window, Action::Down, MouseButton::Left, at);
        host().Mouse(window, Action::Up, MouseButton::Left, at);
        ASSERT_FALSE(ReadoutsCleared(window)) << "the release leaves the last values";
    }
};

// The K2 III unknown lies far below the B0 III standard at the blue end: their difference passes
// 1.0 there, which is above the bottom band's top from the zero line at 335.
TEST_F(PlotsAndReadouts, TheDifferenceCurveStaysInItsBand) {
    auto& window = OpenWithGiants();
    ChooseGiants(window);
    LoadFirstUnknown(window);
    host().Click(window, cls::BnDifference);
    ASSERT_TRUE(window.DifferenceOn);

    EXPECT_TRUE(AreaHas(window, Rect{31, 261, 530, 385}, Red)) << "the curve is drawn in the bottom band";
    EXPECT_FALSE(AreaHas(window, Rect{31, 11, 530, 260}, Red)) << "and nowhere above it";
    // The separator above the bottom band stays black where the curve runs off the band.
    for (int x = 31; x < 530; ++x) ASSERT_EQ(window.OwnCanvas().GetPixel(x, 260), platform::Black) << "x = " << x;
}

TEST_F(PlotsAndReadouts, EveryTraceStaysInItsBand) {
    // Standards and unknown rise from 0.5 to 1.5 over the range: past 1.25 they leave their bands.
    std::string ramp;
    for (int w = 3900; w <= 4500; w += 10) {
        ramp += std::to_string(w) + ".00 " + std::to_string(0.5 + (w - 3900) / 600.0) + "\r\n";
    }
    WriteFile("RAMP.SPC", ramp);
    WriteFile("RAMP.ATL", "'Ramp' 0 'RAMP.SPC'\r\n'Ramp Again' 0 'RAMP.SPC'\r\n");
    WriteFile("Atlas2.lst", "'Ramps' 'RAMP.ATL'\r\n");
    auto& window = OpenClassification(StartFreeRun());
    host().ScriptDialog("ATLAS_SELECT", [](DialogDriver& d) { d.Press(IdOk); });
    host().Command(window, cls::CmAtlas);
    window.LoadUnknown("RAMP.SPC", "Ramp");
    host().ProcessPending();

    const auto blackRows = [&](int x, int top, int bottom) {
        std::vector<int> rows;
        for (int y = top; y < bottom; ++y) {
            if (window.OwnCanvas().GetPixel(x, y) == platform::Black) rows.push_back(y);
        }
        return rows;
    };
    // At 4224 Angstroms (x = 300) the ramp is at 1.04: each band shows it 104 pixels up.
    EXPECT_EQ(blackRows(300, 136, 260), std::vector<int>{156});
    EXPECT_EQ(blackRows(300, 261, 385), std::vector<int>{281});
    // At 4452 (x = 490) it is at 1.42: off every band, and drawn in none, below the captions.
    EXPECT_EQ(blackRows(490, 30, 135), std::vector<int>{}) << "the unknown stays out of the top band";
    EXPECT_EQ(blackRows(490, 155, 260), std::vector<int>{}) << "the bottom standard out of the middle band";
    EXPECT_EQ(blackRows(490, 286, 385), std::vector<int>{});
}

TEST_F(PlotsAndReadouts, TheDifferenceIsRefusedUntilAStandardAndAnUnknownAreShown) {
    auto& window = OpenWithGiants();
    struct Case {
        const char* Step;
        std::vector<std::string> Named;
        std::vector<std::string> NotNamed;
    };
    const std::vector<Case> cases = {
        {"nothing loaded", {"Atlas of Standard Spectra", "Unknown Spectrum"}, {}},
        {"an atlas", {"Unknown Spectrum"}, {"Atlas of Standard Spectra"}},
    };
    int ran = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Step);
        if (ran == 1) ChooseGiants(window);
        host().AnswerMessage("Nothing to Compare", IdOk);
        const int beeps = host().BeepCount();
        host().Click(window, cls::BnDifference);
        EXPECT_FALSE(window.DifferenceOn);
        EXPECT_NE(window.OwnCanvas().GetPixel(583, 335), Red) << "the lamp stays off";
        EXPECT_EQ(host().BeepCount(), beeps + 1);
        const std::string text = LastMessage("Nothing to Compare");
        for (const std::string& named : c.Named) EXPECT_NE(text.find(named), std::string::npos) << text;
        for (const std::string& other : c.NotNamed) EXPECT_EQ(text.find(other), std::string::npos) << text;
        ++ran;
    }
    ASSERT_EQ(ran, 2);

    LoadFirstUnknown(window);
    host().Click(window, cls::BnDifference);
    EXPECT_TRUE(window.DifferenceOn) << "with both shown it goes on";
    host().Click(window, cls::BnDifference);
    EXPECT_FALSE(window.DifferenceOn) << "and off again without a question";
    EXPECT_EQ(MessageCount("Nothing to Compare"), 2);
    EXPECT_TRUE(host().AllScriptsUsed()) << host().UnusedScripts();
}

TEST_F(PlotsAndReadouts, TheReadoutsAreClearedWhenWhatTheyToldOfChanges) {
    auto& window = OpenWithGiants();
    ChooseGiants(window);
    LoadFirstUnknown(window);
    host().Command(window, cls::CmLineTable);
    ASSERT_NE(window.LineTableWindow, nullptr);
    classification::SpTblWindow& table = *window.LineTableWindow;
    const Point middle{300, 200};

    struct Change {
        const char* What;
        std::function<void()> Do;
    };
    const std::vector<Change> changes = {
        {"a new unknown", [&] { host().Command(window, cls::CmNextOnList); }},
        {"the cursor line moved from the line table",
         [&] { host().Mouse(table, Action::DoubleClick, MouseButton::Left, Point{50, 25}); }},
        {"the next standard", [&] { host().Click(window, cls::BnDown); }},
        {"another display", [&] { host().Command(window, cls::CmCombined); }},
        {"the view reset", [&] { host().Click(window, cls::BnReset); }},
    };
    int ran = 0;
    for (const Change& change : changes) {
        SCOPED_TRACE(change.What);
        ReadOff(window, middle);
        change.Do();
        EXPECT_TRUE(ReadoutsCleared(window));
        ++ran;
    }
    ASSERT_EQ(ran, 5);

    // A left double click chooses the line under the readout: the values still tell of it.
    host().Command(window, cls::CmTrace);
    ReadOff(window, middle);
    host().Mouse(window, Action::DoubleClick, MouseButton::Left, middle);
    EXPECT_FALSE(ReadoutsCleared(window));
}

// The student minimised the main window and came back to the classification window with Alt+Tab:
// "Back" must still leave a window of the program on the screen, and that is the main window.
TEST_F(PlotsAndReadouts, BackAlwaysLeavesTheMainWindowShownAndActive) {
    auto& main = StartFreeRun();
    auto& window = OpenClassification(main);

    host().WindowManagerMinimize(main);
    ASSERT_FALSE(window.IsVisible()) << "hidden with its owner";
    host().Restore(window);
    ASSERT_TRUE(main.IsMinimized());

    host().AnswerMessage("Returning to Main Window", IdYes);
    host().Command(window, cls::CmBack);
    EXPECT_TRUE(window.IsMinimized());
    EXPECT_TRUE(main.IsVisible());
    EXPECT_FALSE(main.IsMinimized());
    EXPECT_EQ(host().ActiveWindow(), &main);

    // From the ordinary state too.
    host().Command(main, resources::CmClassifySpectra);
    EXPECT_FALSE(window.IsMinimized());
    host().AnswerMessage("Returning to Main Window", IdYes);
    host().Command(window, cls::CmBack);
    EXPECT_TRUE(window.IsMinimized());
    EXPECT_EQ(host().ActiveWindow(), &main);
    EXPECT_TRUE(host().AllScriptsUsed()) << host().UnusedScripts();
}

}  // namespace
}  // namespace scenarios
