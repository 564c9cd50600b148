/*
 * Plays classification runs from the main window down: choosing spectra and an atlas, then
 * minimising, restoring and closing the windows involved. A run copies its files, starts the
 * program, logs in or goes without, and sends commands to the windows. Dialog and message answers
 * are queued before the command that brings them up, and the checks after the command see its
 * finished result.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "classification/SpClassificationWindow.h"
#include "resources/ClassifyCommandIds.h"
#include "resources/CommandIds.h"
#include "scenarios/ClassificationScenario.h"

namespace scenarios {
namespace {

using platform::IdNo;
using platform::IdOk;
using platform::IdYes;
using platform::scripted::DialogDriver;
namespace cls = resources::classify;

TEST_F(Classification, ClassifySpectraCreatesTheWindowOnceAndShowsItAgain) {
    CopyStarFields();
    auto& main = StartFreeRun();
    // An empty file is enough to bring up the question about saved classifications. Without login
    // the run uses the stem Demo, and the file must be there before the window opens.
    WriteFile("Demo.CTX", "");
    host().AnswerMessage("Saved Classifications Found", IdNo);
    auto& window = OpenClassification(main);

    EXPECT_TRUE(main.LoggedIn) << "the exercise starts with the command";
    EXPECT_EQ(window.Title(), "Classify Spectra");
    EXPECT_TRUE(window.IsVisible());
    EXPECT_EQ(host().Cursor(), platform::CursorKind::Arrow);
    EXPECT_EQ(window.RangeStart, 3900);
    EXPECT_EQ(window.RangeEnd, 4500);
    EXPECT_EQ(host().PaintCount(window), 1);

    host().Command(main, resources::CmTakeSpectra);
    EXPECT_TRUE(window.IsMinimized()) << "taking spectra puts the classification away";

    host().Command(main, resources::CmClassifySpectra);
    // Comparing addresses shows that the second command brought back the same window instead of
    // making another.
    EXPECT_EQ(main.Classification, &window) << "created once";
    EXPECT_FALSE(window.IsMinimized());
    EXPECT_EQ(host().PaintCount(window), 2) << "restored and repainted";
    EXPECT_EQ(MessageCount("Saved Classifications Found"), 1) << "asked at the first opening only";
    EXPECT_EQ(main.Children().size(), 4u)
        << "the classification window, the telescope control, the instrument panel and the sky view";
}

TEST_F(Classification, AStudentComparesAProgramSpectrumWithTheMainSequenceStandards) {
    CopySpineData();
    CopyMainSequenceAtlas();
    WriteFile("Classify.lst", "'Unknown 1' 'G2V.SPC'\r\n'Unknown 2' 'K0V.SPC'\r\n");
    ScriptLogin("John Smith");
    auto& main = Start();
    host().Command(main, resources::CmLogIn);
    auto& window = OpenClassification(main);
    EXPECT_EQ(window.ResultsFileName, "JSmith.CTX");

    // OK without touching the list takes its first entry, 'Unknown 1' with G2V.SPC. CmNextOnList
    // further down then moves on to K0V.SPC.
    host().ScriptDialog("SPECTRA_SELECT", [](DialogDriver& d) { d.Press(IdOk); });
    host().Command(window, cls::CmProgramList);
    EXPECT_EQ(window.UnknownName, "G2 V") << "the file's header names it";
    host().ScriptDialog("ATLAS_SELECT", [](DialogDriver& d) { d.Press(IdOk); });
    host().Command(window, cls::CmAtlas);
    ASSERT_NE(window.AtlasWindow, nullptr);
    EXPECT_EQ(window.AtlasWindow->Title(), "Main Sequence Standards");
    EXPECT_EQ(window.AtlasWindow->Count, 20);

    // Each band of the trace display holds a trace somewhere in its upper part.
    const auto traced = [&](int top, int bottom) {
        for (int y = top; y < bottom; ++y) {
            if (window.OwnCanvas().GetPixel(300, y) == platform::Black) return true;
        }
        return false;
    };
    EXPECT_TRUE(traced(12, 134));
    EXPECT_TRUE(traced(137, 259));
    EXPECT_TRUE(traced(262, 384));

    host().Command(window, cls::CmNextOnList);
    EXPECT_EQ(window.UnknownName, "K0 V");
    host().Command(window, cls::CmPhoto);
    // Equal red, green and blue mean a shade of grey, as the photo view should show, and the level
    // above 100 tells it from a black or nearly black spot.
    const platform::Color photo = window.OwnCanvas().GetPixel(300, 200);
    EXPECT_EQ(photo.Red, photo.Green);
    EXPECT_EQ(photo.Red, photo.Blue);
    EXPECT_GT(photo.Red, 100) << "a bright part of a K0 V spectrum";
    EXPECT_TRUE(host().AllScriptsUsed()) << host().UnusedScripts();
}

TEST_F(Classification, AStudentSeesOnlyTheirOwnSavedSpectra) {
    CopySpineData();
    // Both files hold the same spectrum, so only the names tell the owners apart: JSMIT agrees
    // with the first five letters of John Smith's stem JSmith, MDOE does not.
    for (const char* name : {"JSMIT001.CSP", "MDOE0001.CSP"}) {
        fs::copy_file(BundledFile("A0V.SPC"), name);
    }
    ScriptLogin("John Smith");
    auto& main = Start();
    host().Command(main, resources::CmLogIn);
    auto& window = OpenClassification(main);
    std::vector<std::string> listed;
    host().ScriptDialog("SPECTRA_SELECT", [&](DialogDriver& d) {
        // The items are copied while the dialog is open and compared after the command has
        // returned.
        listed = d.Target().Control(101).Items;
        d.Press(IdOk);
    });
    host().Command(window, cls::CmSavedSpectra);
    EXPECT_EQ(listed, std::vector<std::string>{"JSMIT001.CSP"});
    EXPECT_EQ(window.UnknownName, "A0 V");
    // No file whose name starts with USRLIST may remain in the working directory once the choice
    // is made.
    for (const auto& entry : std::filesystem::directory_iterator(std::filesystem::current_path())) {
        EXPECT_FALSE(entry.path().filename().string().starts_with("USRLIST")) << entry.path();
    }
}

TEST_F(Classification, WithoutTheAtlasListTheWindowClosesAndOpensAnew) {
    auto& main = StartFreeRun();
    auto& window = OpenClassification(main);
    // This run copied no atlas files, so the atlas command ends in the error box, and the answer
    // No closes the classification window.
    host().AnswerMessage("File Error", IdNo);
    host().Command(window, cls::CmAtlas);
    // The window went away during the command, so the reference to it must not be used any more;
    // the checks go through the main window.
    EXPECT_EQ(main.Classification, nullptr) << "the window cleared the main window's reference";
    EXPECT_TRUE(main.Children().empty());

    auto& again = OpenClassification(main);
    EXPECT_TRUE(again.IsVisible());
}

// The window manager's close button and Alt+F4 on every window of a classification run: none of them
// may be closed from outside, and the run goes on with all of them.
TEST_F(Classification, NoWindowOfTheRunClosesFromItsTitleBar) {
    CopySpineData();
    CopyMainSequenceAtlas();
    ScriptLogin("John Smith");
    auto& main = Start();
    host().Command(main, resources::CmLogIn);
    auto& window = OpenClassification(main);
    host().ScriptDialog("ATLAS_SELECT", [](DialogDriver& d) { d.Press(IdOk); });
    host().Command(window, cls::CmAtlas);
    ASSERT_NE(window.AtlasWindow, nullptr);
    classification::SpAtlasWindow& atlas = *window.AtlasWindow;

    host().WindowManagerClose(atlas);
    // A fatal check, because the lines below go on using the atlas and must not touch a destroyed
    // window.
    ASSERT_FALSE(atlas.Destroyed()) << "the atlas window has no system menu";
    // The click shows that the atlas still answers to the classification window's buttons after
    // the attempt to close it.
    host().Click(window, cls::BnDown);
    EXPECT_EQ(atlas.Current, 2);

    host().WindowManagerClose(window);
    ASSERT_FALSE(window.Destroyed()) << "its Close is grayed";
    EXPECT_EQ(main.Classification, &window);

    host().WindowManagerClose(main);
    EXPECT_FALSE(main.Destroyed()) << "the exercise ends through Quit";
    // Besides the window itself, the message loop must still be running, or the run would be over
    // with its windows intact.
    EXPECT_FALSE(host().LoopEnded());
    EXPECT_TRUE(host().AllScriptsUsed()) << host().UnusedScripts();
}

TEST_F(Classification, TheAtlasWindowGoesAndComesBackWithTheClassificationWindow) {
    CopyStarFields();
    CopyMainSequenceAtlas();
    auto& main = StartFreeRun();
    auto& window = OpenClassification(main);
    host().ScriptDialog("ATLAS_SELECT", [](DialogDriver& d) { d.Press(IdOk); });
    host().Command(window, cls::CmAtlas);
    ASSERT_NE(window.AtlasWindow, nullptr);
    classification::SpAtlasWindow& atlas = *window.AtlasWindow;
    ASSERT_TRUE(atlas.IsVisible());

    // The atlas is hidden in three ways in turn: by a program command, by minimising the
    // classification window, and by minimising the main window.
    host().Command(main, resources::CmTakeSpectra);
    EXPECT_FALSE(atlas.IsVisible()) << "hidden while the classification window is minimised";
    host().Command(main, resources::CmClassifySpectra);
    EXPECT_TRUE(atlas.IsVisible());

    // The same result without a program command shows that the atlas follows the state of the
    // window, not the command that changed it.
    host().WindowManagerMinimize(window);
    EXPECT_FALSE(atlas.IsVisible());
    host().Restore(window);
    EXPECT_TRUE(atlas.IsVisible());

    // Hiding passes down two steps here, from the main window to the classification window and on
    // to the atlas, and restoring the main window alone has to bring both back.
    host().WindowManagerMinimize(main);
    EXPECT_FALSE(window.IsVisible()) << "the classification window is the main window's";
    EXPECT_FALSE(atlas.IsVisible());
    host().Restore(main);
    EXPECT_TRUE(window.IsVisible());
    EXPECT_TRUE(atlas.IsVisible());
}

}  // namespace
}  // namespace scenarios
