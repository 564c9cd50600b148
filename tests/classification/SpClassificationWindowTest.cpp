#include "classification/SpClassificationWindow.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "classification/ClassificationWindowFixture.h"

namespace classification::testing {
namespace {

using platform::IdNo;
using platform::IdYes;

TEST_F(ClassificationWindowTest, OpensWithItsButtonsTheFullViewAndNoWayToClose) {
    SpClassificationWindow& w = Open();
    struct Expected {
        int id;
        std::string text;
        Rect bounds;
        bool enabled;
    };
    const std::vector<Expected> buttons = {
        {BnUp, "Up", Rect::FromSize(550, 40, 65, 25), true},
        {BnDown, "Down", Rect::FromSize(550, 70, 65, 25), true},
        {BnIn, "In", Rect::FromSize(550, 140, 65, 25), true},
        {BnOut, "Out", Rect::FromSize(550, 170, 65, 25), false},
        {BnPanLeft, "<-", Rect::FromSize(535, 200, 45, 25), false},
        {BnPanRight, "->", Rect::FromSize(585, 200, 45, 25), false},
        {BnReset, "Reset", Rect::FromSize(550, 230, 65, 25), true},
        {BnDifference, "Difference", Rect::FromSize(535, 300, 95, 25), true},
    };
    ASSERT_EQ(w.Buttons().size(), buttons.size());
    for (const Expected& e : buttons) {
        SCOPED_TRACE(e.text);
        const platform::PushButton& b = w.Button(e.id);
        EXPECT_EQ(b.Text, e.text);
        EXPECT_EQ(b.Bounds, e.bounds);
        EXPECT_EQ(b.Enabled, e.enabled);
    }
    EXPECT_EQ(w.Attr.Client, Rect::FromSize(0, 0, 633, 436));
    EXPECT_EQ(w.Attr.MenuName, "SPCL_MENU");
    EXPECT_TRUE(w.SystemCloseGrayed());
    EXPECT_TRUE(w.Ready);
    EXPECT_EQ(w.ViewStart, 3900.0L);
    EXPECT_EQ(w.ViewEnd, 4500.0L);
    EXPECT_EQ(w.AngstromsPerPixel, 1.2L);
    EXPECT_EQ(w.ZoomFactor, 1);
    EXPECT_EQ(w.PanFactor, 0.2L);
    // The lamp is off: white inside a black ring, on the light gray of the window.
    EXPECT_EQ(Pixel(583, 335), platform::White);
    EXPECT_EQ(Pixel(578, 335), platform::Black);
    EXPECT_EQ(Pixel(575, 335), platform::LightGray);
    EXPECT_TRUE(host.Messages().empty());
}

TEST_F(ClassificationWindowTest, WithoutTheDifferenceOptionThereIsNoButtonNorLamp) {
    SpClassificationWindow& w = Open(false);
    EXPECT_EQ(w.Buttons().size(), 7u);
    EXPECT_THROW(w.Button(BnDifference), platform::ResourceError);
    EXPECT_FALSE(w.DifferenceLamp.has_value());
    EXPECT_EQ(Pixel(583, 335), platform::LightGray);
    for (int command : {CmPhoto, CmCombined, CmTrace}) host.Command(w, command);
    EXPECT_EQ(w.DisplayMode, TraceMode);
}

TEST_F(ClassificationWindowTest, DisplaysWithoutAPaletteGrayThePhotoCommands) {
    struct Case {
        int paletteEntries;
        bool photos;
    };
    const std::vector<Case> cases = {{16, false}, {0, false}, {17, true}, {20, true}};
    ASSERT_FALSE(cases.empty());
    for (const Case& c : cases) {
        SCOPED_TRACE("palette entries " + std::to_string(c.paletteEntries));
        host.SetPaletteEntries(c.paletteEntries);
        SpClassificationWindow& w = Open();
        const platform::Menu& menu = *w.GetMenu();
        EXPECT_EQ(menu.IsCommandAvailable(CmPhoto), c.photos);
        EXPECT_EQ(menu.IsCommandAvailable(CmCombined), c.photos);
        EXPECT_TRUE(menu.IsCommandAvailable(CmTrace));
        w.Destroy();
        host.ProcessPending();
    }
    // The trace display works without the palette.
    SpClassificationWindow& w = Open();
    LoadFlatUnknown(0.5);
    host.Command(w, CmTrace);
    EXPECT_EQ(Pixel(100, MiddleBaseline - 50), platform::Black);
}

TEST_F(ClassificationWindowTest, LineTableAndSpreadsheetCommandsFollowTheOptions) {
    struct Case {
        bool lineTable;
        std::string spreadsheet;
    };
    const std::vector<Case> cases = {{true, ""}, {false, "soffice --calc"}};
    ASSERT_FALSE(cases.empty());
    for (const Case& c : cases) {
        SCOPED_TRACE("spreadsheet \"" + c.spreadsheet + "\"");
        options.SpreadsheetProgram = c.spreadsheet;
        SpClassificationWindow& w = Open(true, c.lineTable);
        EXPECT_EQ(w.GetMenu()->IsCommandAvailable(CmLineTable), c.lineTable);
        EXPECT_EQ(w.GetMenu()->IsCommandAvailable(CmSpreadsheet), !c.spreadsheet.empty());
        w.Destroy();
        host.ProcessPending();
    }
}

TEST_F(ClassificationWindowTest, EarlierResultsAreAskedAboutOnlyWhenTheFileExists) {
    SpClassificationWindow& first = Open();
    EXPECT_EQ(first.ResultsFileName, options.DataDirectory + "JSmith.CTX");
    EXPECT_FALSE(first.ResultsFileExisted);
    EXPECT_TRUE(host.Messages().empty());
    first.Destroy();
    host.ProcessPending();

    WriteText("jsmith.ctx", "");  // found without regard to case
    host.AnswerMessage("Saved Classifications Found", IdYes);
    host.AnswerMessage("Load Classifications", platform::IdCancel);
    SpClassificationWindow& second = Open();
    ASSERT_EQ(host.Messages().size(), 2u);
    EXPECT_EQ(host.Messages()[0].Text, "Do You Want to Review/Edit Earlier Classifications\r\nSaved In " +
                                           options.DataDirectory + "JSmith.CTX?");
    EXPECT_EQ(host.Messages()[0].Style, platform::MbYesNo | platform::MbIconQuestion);
    EXPECT_TRUE(second.ResultsFileExisted);
    EXPECT_FALSE(second.ResultsLoaded) << "the loading was cancelled";
    EXPECT_TRUE(second.Results.IsEmpty());
}

TEST_F(ClassificationWindowTest, DisplayModesCheckTheirEntryAndAllowMeasuringOnlyOnTraces) {
    SpClassificationWindow& w = Open();
    struct Case {
        int command;
        std::uint8_t mode;
        bool trace;
    };
    const std::vector<Case> cases = {{CmPhoto, PhotoMode, false}, {CmCombined, CombinedMode, false},
                                     {CmTrace, TraceMode, true}};
    ASSERT_FALSE(cases.empty());
    for (const Case& c : cases) {
        SCOPED_TRACE("command " + std::to_string(c.command));
        // A marked line with the cursor on column 100.
        w.CursorX = 100;
        w.LineMarked = true;
        w.MarkedBand = TopBaseline;
        w.LeftMarkX = 80;
        host.Command(w, c.command);
        EXPECT_EQ(w.DisplayMode, c.mode);
        for (int command : {CmTrace, CmPhoto, CmCombined}) {
            EXPECT_EQ(w.GetMenu()->FindCommand(command)->Checked, command == c.command) << command;
        }
        EXPECT_EQ(w.GetMenu()->IsCommandAvailable(CmEquivalentWidth), c.trace);
        EXPECT_EQ(w.Button(BnDifference).Enabled, c.trace);
        EXPECT_EQ(w.LineMarked, c.trace) << "photos clear the marks, traces keep them";
        EXPECT_EQ(w.LeftMarkX, c.trace ? 80 : 0);
        if (!c.trace) {
            EXPECT_EQ(w.LineWavelength, 4020.0L) << "the line moves to the cursor";
        }
    }
}

TEST_F(ClassificationWindowTest, PaintingShowsTheCaptionsAndEmptyReadouts) {
    SpClassificationWindow& w = Open();
    w.OwnCanvas().FillRect(Rect{0, 0, 633, 436}, platform::BlackBrush);
    host.Expose(w);
    EXPECT_EQ(Pixel(632, 435), platform::LightGray);
    EXPECT_TRUE(ShowsText(Rect{220, 410, 290, 430}, Point{220, 410}, ""));
    EXPECT_TRUE(ShowsText(Rect{385, 410, 435, 430}, Point{385, 410}, ""));
    EXPECT_TRUE(ShowsText(Rect{530, 410, 600, 430}, Point{530, 410}, ""));
    EXPECT_TRUE(AreaHas(Rect{540, 20, 600, 40}, platform::Black)) << "\"Standards\"";
    EXPECT_TRUE(AreaHas(Rect{13, 410, 80, 430}, platform::Black)) << "\"Angstroms\"";
    EXPECT_EQ(Pixel(300, 200), platform::White) << "the empty plots";
}

TEST_F(ClassificationWindowTest, DestructionClearsTheOwnersReference) {
    SpClassificationWindow& w = Open();
    ASSERT_EQ(slot, &w);
    w.Destroy();
    EXPECT_EQ(slot, nullptr);
    host.ProcessPending();
    EXPECT_TRUE(main.Children().empty());
}

}  // namespace
}  // namespace classification::testing
