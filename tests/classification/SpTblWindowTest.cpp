#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "classification/ClassificationWindowFixture.h"
#include "classification/SpTblWindow.h"
#include "help/HelpWindow.h"

namespace classification::testing {
namespace {

using platform::Key;
using platform::MouseButton;
using Action = ScriptedHost::MouseAction;

constexpr platform::Color Cyan = platform::Rgb(0, 255, 255);

class LineTableTest : public ClassificationWindowTest {
protected:
    // Five lines, the middle two from the hydrogen series; only H gamma has an information file.
    void WriteLineList() {
        WriteText("SpecLns.lnl",
                  "3933.66 'Ca II K' ''\r\n"
                  "4101.74 'H delta' ''\r\n"
                  "4340.47 'H gamma' 'HGAMMA.INF'\r\n"
                  "  4383.55 'Fe I' 'NOFILE.INF'\r\n"
                  "4471.48 'He I' ''\r\n");
        WriteText("HGAMMA.INF", "H gamma, the third line of the Balmer series.\r\n");
    }

    SpTblWindow& OpenTable() {
        host.Command(*window, CmLineTable);
        EXPECT_NE(window->LineTableWindow, nullptr);
        return *window->LineTableWindow;
    }

    void Drag(int x) {
        host.Mouse(*window, Action::Down, MouseButton::Left, Point{x, 200});
        host.Mouse(*window, Action::Move, MouseButton::Left, Point{x + 1, 200});
    }

    // Columns of the table's canvas with the marker pen's red on row boundary y.
    bool RuleAt(SpTblWindow& table, int y) { return table.OwnCanvas().GetPixel(5, y) == Red; }
};

TEST_F(LineTableTest, NearestLineBoxesMatchesAndRulesBetweenLines) {
    options.DataDirectory = directory.Path().string() + "/";
    WriteLineList();
    Open();
    SpTblWindow& table = OpenTable();
    ASSERT_EQ(table.Count, 5);
    // Halfway between the lines as the table holds them, in single precision.
    const long double Midway = (static_cast<long double>(4101.74F) + static_cast<long double>(4340.47F)) / 2;
    struct Case {
        long double x;
        int row;
        std::uint8_t kind;
        const char* why;
    };
    const std::vector<Case> cases = {
        {4102.5L, 2, MarkBoxed, "0.76 from H delta"},
        {4200.0L, 2, MarkBelowRow, "98.26 above H delta, nearer than the 140.47 to H gamma"},
        {4300.0L, 3, MarkAboveRow, "40.47 below H gamma"},
        {4101.74L, 2, MarkBoxed, "on the line"},
        {Midway - 0.001L, 2, MarkBelowRow, "just nearer H delta"},
        {Midway, 3, MarkAboveRow, "halfway: a tie goes to the upper line"},
        {4500.0L, 5, MarkBelowRow, "above the last line"},
        {4472.0L, 5, MarkBoxed, "above the last line, within 2"},
        {3900.0L, 1, MarkAboveRow, "below the first line"},
        {3932.0L, 1, MarkBoxed, "below the first line, within 2"},
    };
    ASSERT_FALSE(cases.empty());
    // Each search starts from the row of the one before, in both directions.
    for (int pass = 0; pass < 2; ++pass) {
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(c.why) + " at " + std::to_string(static_cast<double>(c.x)));
            const LineMark mark = table.NearestLine(c.x);
            EXPECT_EQ(mark.Row, c.row);
            EXPECT_EQ(mark.Kind, c.kind);
            table.SelectRow(mark);
            EXPECT_EQ(table.CurrentRow, c.row);
        }
    }
}

TEST_F(LineTableTest, RowsShowWavelengthAndLabelAndAtMost200LinesAreRead) {
    std::string list;
    for (int i = 0; i < 250; ++i) list += std::to_string(3900 + 2 * i) + ".5 'Line " + std::to_string(i + 1) + "' ''\r\n";
    WriteText("SpecLns.lnl", list);
    Open();
    SpTblWindow& table = OpenTable();
    EXPECT_EQ(table.Count, 200);
    ASSERT_EQ(table.Rows.size(), 200u);
    EXPECT_EQ(table.Rows[0].RowText, "3900.50   Line 1");
    EXPECT_EQ(table.Rows[199].RowText, "4298.50   Line 200");
    EXPECT_EQ(table.Wavelengths[199], 4298.5F);
    EXPECT_EQ(table.GetScroller()->YRange, 190) << "ten rows in view";
    EXPECT_TRUE(table.IsVisible());
    EXPECT_EQ(table.Title(), "Spectral Line Identification");
    EXPECT_EQ(table.Attr.Client, Rect::FromSize(120, 150, 360, 200));
}

TEST_F(LineTableTest, AMissingListIsToldAndTheExerciseGoesOnAndTriesAgain) {
    Open();
    host.AnswerMessage("Line Table Error", platform::IdOk);
    host.Command(*window, CmLineTable);
    ASSERT_EQ(host.Messages().size(), 1u);
    EXPECT_EQ(host.Messages()[0].Text, "Cannot Access Spectral Line List\r\n" + options.DataDirectory +
                                           "SpecLns.lnl\r\nIOResult := 2: No such file or directory\r\n\r\nExercise Will Continue.");
    EXPECT_EQ(host.Messages()[0].Style, platform::MbIconInformation);
    EXPECT_EQ(window->LineTableWindow, nullptr) << "the table closed itself at its first paint";
    EXPECT_TRUE(window->IsVisible());

    WriteLineList();
    host.Command(*window, CmLineTable);
    ASSERT_NE(window->LineTableWindow, nullptr);
    EXPECT_EQ(window->LineTableWindow->Count, 5);
    EXPECT_TRUE(host.AllScriptsUsed());
}

TEST_F(LineTableTest, DraggingOverThePlotsMarksTheNearestLine) {
    WriteLineList();
    Open();
    SpTblWindow& table = OpenTable();
    // Column offset 168 of 3900-4500 is 4101.6: H delta, boxed.
    Drag(30 + 167);
    EXPECT_EQ(table.CurrentRow, 2);
    EXPECT_EQ(table.MarkerKind, MarkBoxed);
    EXPECT_TRUE(RuleAt(table, 20));
    EXPECT_TRUE(RuleAt(table, 40));
    EXPECT_FALSE(RuleAt(table, 60));
    // 4200.0: a rule under H delta only.
    host.Mouse(*window, Action::Move, MouseButton::Left, Point{30 + 250, 200});
    EXPECT_EQ(table.CurrentRow, 2);
    EXPECT_EQ(table.MarkerKind, MarkBelowRow);
    EXPECT_FALSE(RuleAt(table, 20));
    EXPECT_TRUE(RuleAt(table, 40));
    // Released at 4300.0: over H gamma.
    host.Mouse(*window, Action::Up, MouseButton::Left, Point{30 + 333, 200});
    EXPECT_EQ(table.CurrentRow, 3);
    EXPECT_EQ(table.MarkerKind, MarkAboveRow);
    EXPECT_TRUE(RuleAt(table, 40));
    EXPECT_FALSE(RuleAt(table, 60));
}

TEST_F(LineTableTest, ADoubleClickOnARowPutsTheCursorLineOnItsLine) {
    WriteLineList();
    Open();
    SpTblWindow& table = OpenTable();
    host.Click(*window, BnIn);
    host.Mouse(table, Action::DoubleClick, MouseButton::Left, Point{100, 45});
    EXPECT_EQ(table.CurrentRow, 3);
    EXPECT_EQ(table.MarkerKind, MarkHighlight);
    EXPECT_EQ(table.OwnCanvas().GetPixel(5, 50), Cyan);
    EXPECT_EQ(window->ZoomCenter, static_cast<long double>(4340.47F)) << "the view is centred on the line";
    EXPECT_EQ(window->ViewStart, 4190.0L);
    // (4340.47 - 4190) / 0.6 = 250.8
    EXPECT_EQ(window->CursorX, 251);
    EXPECT_EQ(window->LineX, 251);
    EXPECT_EQ(RowsOf(30 + 251, 10, 385, Red).size(), 375u);
    // Below the last row: a beep and nothing else.
    const int beeps = host.BeepCount();
    host.Mouse(table, Action::DoubleClick, MouseButton::Left, Point{100, 150});
    EXPECT_EQ(host.BeepCount(), beeps + 1);
    EXPECT_EQ(table.CurrentRow, 3);
}

TEST_F(LineTableTest, TheTableStaysPutForADoubleClickAndFollowsThePointerAfterwards) {
    std::string list;
    for (int i = 0; i < 30; ++i) list += std::to_string(3900 + 20 * i) + ".00 'Line' ''\r\n";
    WriteText("SpecLns.lnl", list);
    Open();
    SpTblWindow& table = OpenTable();
    host.Scroll(table, 0, 10);
    // Rows 11 to 20 are in view; the third of them is chosen, twice.
    for (int i = 0; i < 2; ++i) {
        host.Mouse(table, Action::DoubleClick, MouseButton::Left, Point{100, 45});
        EXPECT_EQ(table.CurrentRow, 13);
        EXPECT_EQ(table.GetScroller()->YPos, 10) << "the chosen row stays where it was";
    }
    // Dragging to 4380: row 25 is scrolled to five rows below the top.
    host.Mouse(*window, Action::Down, MouseButton::Left, Point{30 + 400, 200});
    EXPECT_EQ(table.CurrentRow, 25);
    EXPECT_EQ(table.GetScroller()->YPos, 20);
    host.Mouse(*window, Action::Up, MouseButton::Left, Point{30 + 400, 200});
}

TEST_F(LineTableTest, ARightDoubleClickOpensTheLinesInformationOrSaysThereIsNone) {
    WriteLineList();
    const auto previous = std::filesystem::current_path();
    // Information files are named as they stand, so from the current directory.
    std::filesystem::current_path(directory.Path());
    Open();
    SpTblWindow& table = OpenTable();
    host.Mouse(table, Action::DoubleClick, MouseButton::Right, Point{100, 45});
    ASSERT_EQ(table.Children().size(), 1u);
    auto* help = dynamic_cast<help::HelpWindow*>(table.Children()[0].get());
    ASSERT_NE(help, nullptr);
    EXPECT_TRUE(help->IsVisible());
    EXPECT_EQ(help->Title(), "4340.47   H gamma");
    ASSERT_TRUE(help->Lines && help->Lines->Loaded);
    EXPECT_EQ(*help->Lines->Lines.GoTo(0), "H gamma, the third line of the Balmer series.");
    EXPECT_EQ(window->CursorX, 367) << "the cursor line moved too: (4340.47 - 3900) / 1.2 = 367.1";

    struct Case {
        int y;
        const char* caption;
    };
    for (const Case& c : {Case{5, "3933.66   Ca II K"}, Case{65, "4383.55   Fe I"}}) {
        SCOPED_TRACE(c.caption);
        const int beeps = host.BeepCount();
        host.AnswerMessage(c.caption, platform::IdOk);
        host.Mouse(table, Action::DoubleClick, MouseButton::Right, Point{100, c.y});
        EXPECT_EQ(host.BeepCount(), beeps + 1);
        ASSERT_FALSE(host.Messages().empty());
        EXPECT_EQ(host.Messages().back().Text, "No Information Available For This Spectral Line");
        EXPECT_EQ(host.Messages().back().Style, platform::MbIconInformation);
    }
    EXPECT_EQ(help::HelpWindowCount(*window), 1) << "no window is left for a missing file";
    std::filesystem::current_path(previous);
}

TEST_F(LineTableTest, ArrowKeysMoveTheSelectionAndReturnChoosesIt) {
    WriteLineList();
    Open();
    SpTblWindow& table = OpenTable();
    host.Press(table, Key::Down);
    EXPECT_EQ(table.CurrentRow, 1);
    host.Press(table, Key::Down);
    host.Press(table, Key::Down);
    host.Press(table, Key::Up);
    EXPECT_EQ(table.CurrentRow, 2);
    EXPECT_EQ(table.MarkerKind, MarkHighlight);
    EXPECT_EQ(window->CursorX, 0) << "moving the selection leaves the plots alone";
    host.Press(table, Key::Return);
    EXPECT_EQ(window->CursorX, 168);
    EXPECT_EQ(window->LineWavelength, 168 * 1.2L + 3900);
    for (int i = 0; i < 8; ++i) host.Press(table, Key::Down);
    EXPECT_EQ(table.CurrentRow, 5) << "the last row stops it";
}

TEST_F(LineTableTest, ClosingTheTableClearsTheWindowsReference) {
    WriteLineList();
    Open();
    SpTblWindow& table = OpenTable();
    // From its title bar, as the student closes it.
    host.WindowManagerClose(table);
    EXPECT_EQ(window->LineTableWindow, nullptr);
    host.Command(*window, CmLineTable);
    EXPECT_NE(window->LineTableWindow, nullptr);
}

TEST_F(LineTableTest, TheCommandIsGrayedWithoutTheLineTableOption) {
    Open(true, false);
    EXPECT_FALSE(window->GetMenu()->IsCommandAvailable(CmLineTable));
}

}  // namespace
}  // namespace classification::testing
