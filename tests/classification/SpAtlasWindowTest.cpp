#include "classification/SpAtlasWindow.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "options/ExerciseOptions.h"
#include "platform/MessageBox.h"
#include "platform/Resources.h"
#include "platform/scripted/ScriptedHost.h"
#include "support/TemporaryDirectory.h"

namespace classification {
namespace {

using platform::Color;
using platform::CursorKind;
using platform::Point;
using platform::Rect;
using platform::scripted::ProgramExit;
using platform::scripted::ScriptedHost;

const Color Cyan = platform::Rgb(0, 255, 255);

// Counts the redraws the atlas asks for and the cursor shown while it does.
class RecordingOwner : public AtlasOwner {
public:
    explicit RecordingOwner(ScriptedHost& host) : host_(host) {}
    void Redraw() override {
        ++Redraws;
        CursorDuringRedraw = host_.Cursor();
    }
    int Redraws = 0;
    CursorKind CursorDuringRedraw = CursorKind::Arrow;

private:
    ScriptedHost& host_;
};

// Standards over 3900-4500 Angstroms, three samples each.
const char* const FlatHalf = "3900 0.5\r\n4200 0.5\r\n4500 0.5\r\n";
const char* const Sloped = "3900 0.25\r\n4200 0.5\r\n4500 0.75\r\n";

// An atlas in a directory of its own: the data directory holds the atlas file and its spectra.
class AtlasFixture : public ::testing::Test {
protected:
    AtlasFixture() : owner(host) { options.DataDirectory = directory.Path().string() + "/"; }

    void WriteFile(const std::string& name, const std::string& text) {
        directory.Write(name, std::vector<std::uint8_t>(text.begin(), text.end()));
    }
    std::string AtlasPath() const { return options.DataDirectory + "TEST.ATL"; }

    // Constructs, creates and shows the window, as the classification window does.
    std::unique_ptr<SpAtlasWindow> Open() {
        EXPECT_LE(AtlasPath().size(), FilePathLength) << "the temporary directory is too deep for a data path";
        auto window = std::make_unique<SpAtlasWindow>(nullptr, owner, "Test Atlas", 3900.0L, 4500.0L,
                                                      AtlasPath(), options);
        window->Create();
        window->Show();
        host.ProcessPending();
        return window;
    }

    // An atlas of `count` flat standards named S1, S2, ...
    std::unique_ptr<SpAtlasWindow> OpenFlatAtlas(int count) {
        WriteFile("FLAT.SPC", FlatHalf);
        std::string atlas;
        for (int i = 1; i <= count; ++i) atlas += "'S" + std::to_string(i) + "' 0 'FLAT.SPC'\r\n";
        WriteFile("TEST.ATL", atlas);
        return Open();
    }

    ScriptedHost host;
    test_support::TemporaryDirectory directory;
    app::ExerciseOptions options;
    RecordingOwner owner;
};

bool AnyPixel(const platform::Canvas& canvas, const Rect& area, Color colour) {
    for (int y = area.Top; y < area.Bottom; ++y) {
        for (int x = area.Left; x < area.Right; ++x) {
            if (canvas.GetPixel(x, y) == colour) return true;
        }
    }
    return false;
}

// The first column, from the left, with a pixel of `colour` in the area; -1 for none.
int LeftmostColumn(const platform::Canvas& canvas, const Rect& area, Color colour) {
    for (int x = area.Left; x < area.Right; ++x) {
        for (int y = area.Top; y < area.Bottom; ++y) {
            if (canvas.GetPixel(x, y) == colour) return x;
        }
    }
    return -1;
}

TEST_F(AtlasFixture, WindowTakesItsPlaceSizeAndIcon) {
    auto window = OpenFlatAtlas(3);
    EXPECT_EQ(window->Attr.Client, Rect::FromSize(360, 80, 270, 400));
    EXPECT_EQ(window->Attr.ClassName, "SpAtlasWindow");
    EXPECT_NE(window->Attr.Style & platform::StyleVScroll, 0u);
    EXPECT_NE(window->Attr.Style & platform::StyleDoubleClicks, 0u);
    const platform::IconImage& icon = platform::IconResource(window->Attr.IconName);
    EXPECT_EQ(icon.Width, 32);
    EXPECT_EQ(icon.Height, 32);
    EXPECT_EQ(window->Title(), "Test Atlas");
}

TEST_F(AtlasFixture, ThreeStandardsAreLoadedAndPainted) {
    WriteFile("FLAT.SPC", FlatHalf);
    WriteFile("SLOPED.SPC", Sloped);
    WriteFile("TEST.ATL", "'B0 V' 0 'FLAT.SPC'\r\n'A0 V' 0 'SLOPED.SPC'\r\n'G2 V' 0 'FLAT.SPC'\r\n");
    auto window = Open();

    EXPECT_TRUE(window->FileOpened);
    EXPECT_EQ(window->Count, 3);
    EXPECT_EQ(window->Current, 1);
    EXPECT_EQ(window->AngstromsPerColumn, 2.4L) << "600 Angstroms over 250 columns";
    EXPECT_EQ(window->StandardName(1), "B0 V");
    EXPECT_EQ(window->StandardName(2), "A0 V");
    EXPECT_EQ(window->StandardName(3), "G2 V");
    ASSERT_NE(window->Standard(2), nullptr);
    EXPECT_TRUE(window->Standard(2)->Loaded);
    EXPECT_EQ(window->Standard(0), nullptr) << "standards are numbered from 1";
    EXPECT_EQ(window->Standard(21), nullptr);
    EXPECT_EQ(window->StandardName(21), "");
    ASSERT_NE(window->GetScroller(), nullptr);
    EXPECT_EQ(window->GetScroller()->YUnit, 100);
    EXPECT_EQ(window->GetScroller()->YRange, 0) << "three standards fit: the range 3 - 4 stops at 0";

    const platform::Canvas& canvas = window->OwnCanvas();
    struct Case {
        Point at;
        Color expected;
        const char* source;
    };
    const std::vector<Case> cases = {
        {{10, 0}, platform::Black, "the line along the top"},
        {{10, 10}, Cyan, "the current standard's row is highlighted"},
        {{268, 10}, Cyan, "the highlight's last column is 268"},
        {{269, 10}, platform::White, "column 269 stays white"},
        {{10, 100}, platform::Black, "the line under row 1"},
        {{10, 150}, platform::White, "row 2 is not current"},
        {{10, 300}, platform::Black, "the line under row 3"},
        {{10, 350}, platform::White, "nothing below the last row but the background"},
        {{100, 50}, platform::Black, "flat 0.5 in row 1: 40 pixels above the base 90"},
        {{100, 49}, Cyan, "just above the flat trace"},
        {{100, 51}, Cyan, "just below the flat trace"},
        {{126, 150}, platform::Black, "column 126 is 4200 A, where the sloped standard is 0.5: base 190 - 40"},
        {{126, 149}, platform::White, "above the sloped trace at 4200 A"},
        {{1, 170}, platform::Black, "column 1 is 3900 A, 0.25: base 190 - 20"},
        {{100, 250}, platform::Black, "flat 0.5 in row 3: base 290 - 40"},
    };
    ASSERT_FALSE(cases.empty());
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.source) + " at (" + std::to_string(c.at.X) + ", " + std::to_string(c.at.Y) + ")");
        EXPECT_EQ(canvas.GetPixel(c.at.X, c.at.Y), c.expected);
    }
    // Names start 60 pixels left of the outer width: 270 + the 16-pixel scroll bar - 60 = 226.
    const int nameStart = LeftmostColumn(canvas, Rect{0, 180, 270, 200}, platform::Black);
    EXPECT_GE(nameStart, 226);
    EXPECT_LT(nameStart, 236);
}

TEST_F(AtlasFixture, AHugeSampleDrawsASpikeOffTheTopOfTheCanvas) {
    // 0.5 every Angstrom but 1e30 at 4200 A, which is column 126: the trace climbs from column 125
    // far beyond the top and comes down again into column 127.
    std::string spike;
    for (int w = 3900; w <= 4500; ++w) spike += std::to_string(w) + (w == 4200 ? " 1e30\r\n" : " 0.5\r\n");
    WriteFile("SPIKE.SPC", spike);
    WriteFile("TEST.ATL", "'Spike' 0 'SPIKE.SPC'\r\n");
    auto window = Open();
    ASSERT_NE(window->Standard(1), nullptr);

    const platform::Canvas& canvas = window->OwnCanvas();
    for (int y = 1; y < 50; ++y) {
        SCOPED_TRACE("row " + std::to_string(y));
        EXPECT_EQ(canvas.GetPixel(125, y), platform::Black) << "up from the flat trace at row 50";
        EXPECT_EQ(canvas.GetPixel(126, y), Cyan) << "the spike's top lies far off the canvas";
        EXPECT_EQ(canvas.GetPixel(127, y), platform::Black) << "and back down";
    }
    EXPECT_EQ(canvas.GetPixel(100, 50), platform::Black) << "the flat part at 0.5";
}

TEST_F(AtlasFixture, SelectRepaintsScrollsAndRedrawsTheOwner) {
    auto window = OpenFlatAtlas(8);
    ASSERT_EQ(window->GetScroller()->YRange, 4);
    struct Step {
        int select;
        int expectedTop;
        const char* source;
    };
    const std::vector<Step> steps = {
        {2, 0, "down from 1 to 2: top row 2 - 2 = 0"},
        {5, 3, "down to 5: the new standard is second from the top"},
        {4, 1, "up to 4: the new standard is third from the top"},
        {8, 4, "down to 8: the top row 6 is limited by the range 4"},
        {1, 0, "up to 1: -2 is limited to 0"},
    };
    ASSERT_FALSE(steps.empty());
    int redraws = 0;
    for (const Step& s : steps) {
        SCOPED_TRACE(s.source);
        window->Select(s.select);
        host.ProcessPending();
        ++redraws;
        EXPECT_EQ(window->Current, s.select);
        EXPECT_EQ(window->GetScroller()->YPos, s.expectedTop);
        EXPECT_EQ(owner.Redraws, redraws);
        EXPECT_EQ(owner.CursorDuringRedraw, CursorKind::Hourglass);
        EXPECT_EQ(host.Cursor(), CursorKind::Arrow);
        // The current row, in the scrolled canvas.
        const int rowTop = (s.select - 1 - s.expectedTop) * 100;
        EXPECT_EQ(window->OwnCanvas().GetPixel(10, rowTop + 10), Cyan);
    }
    EXPECT_EQ(host.BeepCount(), 0);
}

TEST_F(AtlasFixture, SelectPaintsAtOnceWithoutWaitingForARepaint) {
    auto window = OpenFlatAtlas(3);
    window->Select(2);  // no ProcessPending: only the direct painting can have happened
    EXPECT_EQ(window->OwnCanvas().GetPixel(10, 120), Cyan);
    EXPECT_EQ(window->OwnCanvas().GetPixel(10, 10), platform::White);
}

TEST_F(AtlasFixture, SelectOutOfRangeBeepsAndChangesNothing) {
    auto window = OpenFlatAtlas(3);
    struct Case {
        int select;
        int beeps;
        const char* source;
    };
    const std::vector<Case> cases = {
        {0, 1, "Up at the first standard"},
        {4, 1, "Down at the last standard"},
        {-1, 1, "a negative number"},
        {1, 0, "the current standard: nothing at all"},
    };
    ASSERT_FALSE(cases.empty());
    for (const Case& c : cases) {
        SCOPED_TRACE(c.source);
        const int beepsBefore = host.BeepCount();
        window->Select(c.select);
        EXPECT_EQ(host.BeepCount() - beepsBefore, c.beeps);
        EXPECT_EQ(window->Current, 1);
        EXPECT_EQ(owner.Redraws, 0);
    }
}

TEST_F(AtlasFixture, DoubleClickSelectsTheRowUnderTheMouse) {
    auto window = OpenFlatAtlas(8);
    host.Scroll(*window, 0, 2);  // rows 3 to 6 on screen
    using Action = ScriptedHost::MouseAction;
    host.Mouse(*window, Action::DoubleClick, platform::MouseButton::Left, {50, 150});
    EXPECT_EQ(window->Current, 4) << "y 150 is the second row on screen, below the two scrolled away";
    EXPECT_EQ(window->GetScroller()->YPos, 2) << "the clicked row is visible already";
    EXPECT_EQ(owner.Redraws, 1);

    host.Mouse(*window, Action::DoubleClick, platform::MouseButton::Right, {50, 250});
    EXPECT_EQ(window->Current, 4) << "only the left button selects";

    // Double-clicking the current row changes nothing, and the next step scrolls again.
    host.Mouse(*window, Action::DoubleClick, platform::MouseButton::Left, {50, 150});
    EXPECT_TRUE(window->ScrollOnSelect);
    window->Select(5);
    EXPECT_EQ(window->GetScroller()->YPos, 3) << "down to 5 leaves it second from the top";
}

TEST_F(AtlasFixture, TwentyOneLinesGiveTwentyStandards) {
    auto window = OpenFlatAtlas(21);
    EXPECT_EQ(window->Count, 20);
    EXPECT_EQ(window->StandardName(20), "S20");
    EXPECT_NE(window->Standard(20), nullptr);
    EXPECT_EQ(window->GetScroller()->YRange, 16);
    window->Select(21);
    EXPECT_EQ(window->Current, 1);
    EXPECT_EQ(host.BeepCount(), 1);
}

TEST_F(AtlasFixture, AnEmptyAtlasFileHasNoStandards) {
    WriteFile("TEST.ATL", "");
    auto window = Open();
    EXPECT_TRUE(window->FileOpened);
    EXPECT_EQ(window->Count, 0);
    EXPECT_EQ(window->Current, 0) << "no current standard in an empty atlas";
    EXPECT_EQ(window->GetScroller(), nullptr);
}

TEST_F(AtlasFixture, MissingAtlasAnsweredNoLeavesItEmpty) {
    host.AnswerMessage("File Error", platform::IdNo);
    auto window = Open();
    ASSERT_EQ(host.Messages().size(), 1u);
    EXPECT_EQ(host.Messages()[0].Text,
              "Cannot Access Atlas File\r\n" + AtlasPath() + "\r\nIOResult = 2: No such file or directory\r\n\r\nTerminate Exercise?");
    EXPECT_EQ(host.BeepCount(), 1) << "the failure is announced with a beep";
    EXPECT_FALSE(window->FileOpened);
    EXPECT_EQ(window->Count, 0);
    EXPECT_EQ(window->Current, 0);
    EXPECT_EQ(window->GetScroller(), nullptr);
    EXPECT_FALSE(AnyPixel(window->OwnCanvas(), Rect{0, 0, 270, 400}, platform::Black)) << "nothing is drawn";
    window->Select(1);
    EXPECT_EQ(host.BeepCount(), 2) << "there is nothing to select";
}

TEST_F(AtlasFixture, MissingAtlasAnsweredYesEndsTheProgram) {
    host.AnswerMessage("File Error", platform::IdYes);
    try {
        SpAtlasWindow window(nullptr, owner, "Test Atlas", 3900.0L, 4500.0L, AtlasPath(), options);
        FAIL() << "the program went on";
    } catch (const ProgramExit& exit) {
        EXPECT_EQ(exit.Code, platform::ExitFileError);
    }
}

TEST_F(AtlasFixture, StandardsThatCannotBeReadAreNotDrawn) {
    WriteFile("FLAT.SPC", FlatHalf);
    WriteFile("TEST.ATL", "'B0 V' 0 'FLAT.SPC'\r\n'B5 V' 0 'MISSING.SPC'\r\n'K0 V' 1 'FLAT.SPC'\r\n");
    host.AnswerMessage("File Error", platform::IdNo);
    host.AnswerMessage("File Error", platform::IdNo);
    auto window = Open();

    ASSERT_EQ(host.Messages().size(), 2u);
    EXPECT_EQ(host.Messages()[0].Text, "Cannot Access Spectrum File\r\n" + options.DataDirectory +
                                           "MISSING.SPC\r\nIOResult = 2: No such file or directory\r\n\r\nTerminate Exercise?");
    EXPECT_EQ(host.Messages()[1].Text, "Cannot Access Spectrum File\r\n" + options.DataDirectory +
                                           "\r\nIOResult = 5: Permission denied\r\n\r\nTerminate Exercise?")
        << "a nonzero flag names no file: the data directory itself is what cannot be read";
    EXPECT_EQ(window->Count, 3);
    EXPECT_NE(window->Standard(1), nullptr);
    EXPECT_EQ(window->Standard(2), nullptr);
    EXPECT_EQ(window->Standard(3), nullptr);
    EXPECT_EQ(window->StandardName(2), "B5 V") << "the name is kept for a missing standard";

    const platform::Canvas& canvas = window->OwnCanvas();
    EXPECT_EQ(canvas.GetPixel(100, 50), platform::Black) << "the first standard is drawn";
    for (int row = 2; row <= 3; ++row) {
        // Left of the names, between the lines, a missing standard leaves its row empty.
        EXPECT_FALSE(AnyPixel(canvas, Rect{0, row * 100 - 99, 220, row * 100}, platform::Black)) << "row " << row;
    }
}

TEST_F(AtlasFixture, LinesThatNameNoSpectrumFileAreToldOnceAndLeftOut) {
    WriteFile("FLAT.SPC", FlatHalf);
    WriteFile("TEST.ATL", "'B0 V' 0 'FLAT.SPC'\r\ngarbled\r\n'A0 V' 0 'FLAT.SPC'\r\n'K0 V' 0\r\n");
    host.AnswerMessage("Atlas File", platform::IdOk);
    auto window = Open();

    ASSERT_EQ(host.Messages().size(), 1u) << "told once, at the first such line, and no offer to end the exercise";
    EXPECT_EQ(host.Messages()[0].Text, "Line 2 of the atlas file " + AtlasPath() +
                                           " names no spectrum file ('name' 0 'file').\r\n\r\n"
                                           "The atlas is shown without that standard.");
    EXPECT_EQ(window->Count, 4);
    EXPECT_NE(window->Standard(1), nullptr);
    EXPECT_EQ(window->Standard(2), nullptr);
    EXPECT_NE(window->Standard(3), nullptr) << "the standards after it are read";
    EXPECT_EQ(window->Standard(4), nullptr);
    EXPECT_EQ(window->StandardName(4), "K0 V");
}

}  // namespace
}  // namespace classification
