/*
 * Drives the classification window on the scripted host and checks where its atlas window opens
 * and how the atlas, the line table and a help text scroll. The fixture copies the data files and
 * starts a free run; a test then sends commands, drags, keys and wheel notches through the host
 * and reads the result from the windows' own fields. Dialog answers are queued before the command
 * that opens the dialog. Scroll positions build on one another within a test, so the order of the
 * inputs matters.
 */
#include <gtest/gtest.h>

#include <string>

#include "classification/SpTblWindow.h"
#include "help/HelpWindow.h"
#include "resources/ClassifyCommandIds.h"
#include "scenarios/ClassificationScenario.h"

namespace scenarios {
namespace {

using platform::IdOk;
using platform::Key;
using platform::MouseButton;
using platform::Point;
using platform::Rect;
using platform::scripted::DialogDriver;
using Action = platform::scripted::ScriptedHost::MouseAction;
namespace cls = resources::classify;

class ClassificationWindows : public Classification {
protected:
    // The data files are in place before the run starts. Atlas2.lst lists the same atlas file
    // under two titles, so a test can switch to another entry without needing a second atlas.
    classification::SpClassificationWindow& Open() {
        CopyMainSequenceAtlas();
        CopyBundled({"GIANTS.ATL", "SpecLns.lnl", "HGamma.inf", "CaIIK.inf"});
        WriteFile("Atlas2.lst", "'Main Sequence Standards' 'MAINSEQ.ATL'\r\n'Main Sequence Again' 'MAINSEQ.ATL'\r\n");
        return OpenClassification(StartFreeRun());
    }
    // The dialog opens and closes inside Command, so AtlasWindow can be checked right after it. A
    // failed ASSERT leaves only this helper, not the test that called it.
    void ChooseAtlas(classification::SpClassificationWindow& window, int index) {
        host().ScriptDialog("ATLAS_SELECT", [index](DialogDriver& d) {
            d.Select(101, index);
            d.Press(IdOk);
        });
        host().Command(window, cls::CmAtlas);
        ASSERT_NE(window.AtlasWindow, nullptr);
    }
};

// The comparisons are strict, so rectangles that only share an edge do not overlap: an atlas whose
// Left equals the frame's Right passes.
bool Overlaps(const Rect& a, const Rect& b) {
    return a.Left < b.Right && b.Left < a.Right && a.Top < b.Bottom && b.Top < a.Bottom;
}

TEST_F(ClassificationWindows, TheAtlasOpensBesideTheWindowAndKeepsTheStudentsPlace) {
    auto& window = Open();
    ChooseAtlas(window, 0);
    const Rect frame = window.FrameOnScreen();
    const Rect atlas = window.AtlasWindow->FrameOnScreen();
    EXPECT_EQ(atlas.Left, frame.Right) << "right of the classification window";
    EXPECT_EQ(atlas.Top, frame.Top);
    EXPECT_FALSE(Overlaps(atlas, frame));

    host().Drag(*window.AtlasWindow, Point{700, 300});
    ChooseAtlas(window, 1);
    EXPECT_EQ(window.AtlasWindow->Title(), "Main Sequence Again") << "a new atlas window";
    EXPECT_EQ(window.AtlasWindow->Attr.Client.Left, 700) << "where the student put the last one";
    EXPECT_EQ(window.AtlasWindow->Attr.Client.Top, 300);
    ChooseAtlas(window, 1);
    EXPECT_EQ(window.AtlasWindow->Attr.Client.Left, 700) << "the same atlas shown again stays";

    // On a screen of 640 x 480 it goes over the plots, where it hides none of the buttons.
    NewRun();
    // NewRun has destroyed the first program and its host, so the earlier window reference is dead
    // from here on. The screen size belongs to the new host and is set before the windows open on
    // it.
    host().SetScreenArea(Rect{0, 0, 640, 480});
    auto& small = Open();
    ChooseAtlas(small, 0);
    const Rect over = small.AtlasWindow->FrameOnScreen();
    const Point client = small.ClientOnScreen();
    for (int id : {cls::BnUp, cls::BnDown, cls::BnIn, cls::BnOut, cls::BnPanLeft, cls::BnPanRight, cls::BnReset,
                   cls::BnDifference}) {
        // Button bounds are relative to the client area, while the atlas frame is in screen
        // coordinates. Adding the client origin brings both into one system: Left 10 with client.X
        // 4 becomes 14.
        Rect button = small.Button(id).Bounds;
        button = Rect{button.Left + client.X, button.Top + client.Y, button.Right + client.X, button.Bottom + client.Y};
        EXPECT_FALSE(Overlaps(over, button)) << "button " << id;
    }
    EXPECT_LE(over.Right, 640);
    EXPECT_LE(over.Bottom, 480);
}

TEST_F(ClassificationWindows, TheAtlasAndTheLineTableScrollByKeysAndWheel) {
    auto& window = Open();
    ChooseAtlas(window, 0);
    classification::SpAtlasWindow& atlas = *window.AtlasWindow;
    EXPECT_EQ(atlas.GetScroller()->YPos, 0);
    host().Wheel(atlas, -1);
    EXPECT_EQ(atlas.GetScroller()->YPos, 1) << "one standard a notch";
    host().Press(atlas, Key::PageDown);
    EXPECT_EQ(atlas.GetScroller()->YPos, 4) << "a page is three of the four standards shown";
    host().Press(atlas, Key::End);
    EXPECT_EQ(atlas.GetScroller()->YPos, 16);
    EXPECT_EQ(atlas.Current, 1) << "scrolling chooses no standard";

    host().Command(window, cls::CmLineTable);
    ASSERT_NE(window.LineTableWindow, nullptr);
    classification::SpTblWindow& table = *window.LineTableWindow;
    // The table goes from 0 to 9 by a page, then to 12 by a notch. Twelve rows are then above the
    // view and CurrentRow counts from 1, so the first Down marks row 13.
    host().Press(table, Key::PageDown);
    EXPECT_EQ(table.GetScroller()->YPos, 9) << "ten rows shown, nine a page";
    host().Wheel(table, -1);
    EXPECT_EQ(table.GetScroller()->YPos, 12) << "three rows a notch";
    EXPECT_EQ(table.CurrentRow, 0) << "no row chosen by scrolling";
    host().Press(table, Key::Down);
    EXPECT_EQ(table.CurrentRow, 13) << "Down still marks the top row in view";
    host().Press(table, Key::Down);
    EXPECT_EQ(table.CurrentRow, 14);
    host().Press(table, Key::Home);
    EXPECT_EQ(table.GetScroller()->YPos, 0);
    EXPECT_EQ(table.CurrentRow, 14);

    // A help text scrolls the same way.
    std::string text = "*** Long Topic ***\r\n";
    for (int i = 1; i <= 100; ++i) text += "Line " + std::to_string(i) + " of a long help text.\r\n";
    WriteFile("LONG.HLP", text);
    help::HelpWindow* info = help::OpenHelpWindow(window, "Long Topic", "LONG.HLP", false, false);
    ASSERT_TRUE(info->FileOpened);
    info->Show();
    host().ProcessPending();
    ASSERT_TRUE(info->Lines && info->Lines->Loaded);
    ASSERT_GT(info->GetScroller()->YRange, 10) << "a text longer than its window";
    host().Press(*info, Key::Down);
    EXPECT_EQ(info->GetScroller()->YPos, 1);
    host().Wheel(*info, -1);
    // Down has already moved the text to 1, and two lines of two units each add 4, so the notch
    // must reach at least 5.
    EXPECT_GE(info->GetScroller()->YPos, 1 + 4) << "a notch is a few lines, of two units each";
    host().Press(*info, Key::End);
    EXPECT_EQ(info->GetScroller()->YPos, info->GetScroller()->YRange);
    host().Press(*info, Key::PageUp);
    EXPECT_EQ(info->GetScroller()->YPos, info->GetScroller()->YRange - info->PageUnits());
    EXPECT_TRUE(host().AllScriptsUsed()) << host().UnusedScripts();
}

}  // namespace
}  // namespace scenarios
