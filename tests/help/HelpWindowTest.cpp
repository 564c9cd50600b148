#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "help/HelpTestFiles.h"
#include "help/HelpWindow.h"
#include "platform/MessageBox.h"
#include "platform/scripted/ScriptedHost.h"
#include "resources/HelpCommandIds.h"

namespace help::test {
namespace {

using platform::scripted::DialogDriver;
using platform::scripted::ScriptedHost;
using namespace resources::help;

constexpr platform::Color Red = platform::Rgb(255, 0, 0);

// Two topics; the longest line of the file is in the one not shown.
const std::string TwoTopics =
    "* Stars *\r\n"
    "A star shines.\r\n"
    "Stars are suns.\r\n"
    "Some stars vary.\r\n"
    "* Galaxies *\r\n"
    "A galaxy holds a hundred thousand million stars and a great deal of gas and dust\r\n";

class HelpWindowTest : public ::testing::Test {
protected:
    // Help files are named as they stand, from the current directory, and cut to 79 characters.
    HelpWindowTest() : previous_(std::filesystem::current_path()) {
        std::filesystem::current_path(directory.Path());
        owner.Create();
    }
    ~HelpWindowTest() override { std::filesystem::current_path(previous_); }

    HelpWindow& Open(const std::string& title, bool topicMode = false, bool smallFont = true) {
        WriteTextFile(directory, "T.HLP", TwoTopics);
        HelpWindow* w = OpenHelpWindow(owner, title, "T.HLP", topicMode, smallFont);
        EXPECT_TRUE(w->FileOpened);
        w->Show();
        host.ProcessPending();
        return *w;
    }

    // A topic of a hundred lines, "line 0" to "line 99".
    HelpWindow& OpenLong() {
        std::string text = "*Long*\r\n";
        for (int i = 0; i < 100; ++i) text += "line " + std::to_string(i) + "\r\n";
        WriteTextFile(directory, "L.HLP", text);
        HelpWindow& w = *OpenHelpWindow(owner, "Long", "L.HLP", false, true);
        w.Show();
        host.ProcessPending();
        return w;
    }

    // Runs Find with the text typed and the button pressed; returns what the field showed first.
    std::string Find(HelpWindow& w, const std::string& text, int button) {
        std::string shown;
        host.ScriptDialog("HELP_SEARCH", [&](DialogDriver& d) {
            shown = d.Text(IdSearchText);
            d.Type(IdSearchText, text);
            d.Press(button);
        });
        host.Command(w, CmFind);
        return shown;
    }

    bool RowHasRed(HelpWindow& w, int line) {
        const platform::Scroller* s = w.GetScroller();
        const int top = 10 + line * w.LineHeight - s->YPos * s->YUnit;
        for (int y = top; y < top + w.LineHeight - 5; ++y) {
            for (int x = 0; x < w.Attr.Client.Width(); ++x) {
                if (w.OwnCanvas().GetPixel(x, y) == Red) return true;
            }
        }
        return false;
    }

    std::filesystem::path previous_;
    ScriptedHost host;
    test_support::TemporaryDirectory directory;
    platform::Window owner{nullptr, "owner"};
};

TEST_F(HelpWindowTest, TheFirstPaintLoadsTheTopicAndSizesTheWindowToTheWholeFile) {
    HelpWindow& w = Open("    Stars");
    EXPECT_EQ(w.Title(), "Stars") << "leading blanks go";
    EXPECT_EQ(w.TopicName, "stars");
    ASSERT_TRUE(w.Lines && w.Lines->Loaded);
    EXPECT_EQ(w.Lines->Lines.Count(), 3);
    auto measure = host.CreateMemoryCanvas(10, 10);
    measure->SelectFont(platform::Font::Variable);
    const int widest = measure->TextWidth("A galaxy holds a hundred thousand million stars and a great deal of gas and dust");
    EXPECT_EQ(w.TextWidth, widest + 55) << "the widest line of the file, not of the topic";
    EXPECT_EQ(w.Attr.Client, platform::Rect::FromSize(100, 40, widest + 55, 440));
    EXPECT_EQ(w.LineHeight, measure->TextHeight() + 5);
    EXPECT_EQ(w.TextHeight, 3 * w.LineHeight);
    EXPECT_FALSE(w.GetMenu()->IsCommandAvailable(CmTopics)) << "opened without a topic list";
    EXPECT_TRUE(w.GetMenu()->IsCommandAvailable(CmFind));
    // The text is drawn from (20, 10), a line every LineHeight.
    bool inked = false;
    for (int x = 20; x < 60 && !inked; ++x) inked = w.OwnCanvas().GetPixel(x, 10 + w.LineHeight + 4) != platform::White;
    EXPECT_TRUE(inked) << "the second line";
}

TEST_F(HelpWindowTest, FromATopicListTheTopicsCommandStaysAvailable) {
    HelpWindow& w = Open("Stars", true);
    EXPECT_TRUE(w.GetMenu()->IsCommandAvailable(CmTopics));
}

TEST_F(HelpWindowTest, AMissingTopicIsToldAndTheWindowCloses) {
    host.AnswerMessage("Help Not Found", platform::IdOk);
    const int beeps = host.BeepCount();
    Open("Comets");
    ASSERT_EQ(host.Messages().size(), 1u);
    EXPECT_EQ(host.Messages()[0].Text, "Unable To Locate Topic\r\n\"comets\"\r\nIn File T.HLP");
    EXPECT_EQ(host.Messages()[0].Style, platform::MbIconExclamation);
    EXPECT_EQ(host.BeepCount(), beeps + 1);
    EXPECT_EQ(HelpWindowCount(owner), 0);
}

TEST_F(HelpWindowTest, FindWalksThroughTheMatchesAndShowsTheFoundLineInRed) {
    HelpWindow& w = Open("Stars");
    EXPECT_EQ(Find(w, "STAR", platform::IdOk), "");
    EXPECT_EQ(w.FoundLine, 0);
    EXPECT_EQ(w.SearchText, "star") << "kept in lower case";
    EXPECT_TRUE(RowHasRed(w, 0));
    EXPECT_FALSE(RowHasRed(w, 1));
    EXPECT_EQ(Find(w, "star", IdFindNext), "star") << "the field shows the last text";
    EXPECT_EQ(w.FoundLine, 1);
    EXPECT_TRUE(RowHasRed(w, 1));
    EXPECT_FALSE(RowHasRed(w, 0));
    Find(w, "star", IdFindNext);
    EXPECT_EQ(w.FoundLine, 2);
    // After the last match: "Not Found", and the red line stays.
    host.AnswerMessage("No Match", platform::IdOk);
    const int beeps = host.BeepCount();
    Find(w, "star", IdFindNext);
    EXPECT_EQ(host.BeepCount(), beeps + 1);
    ASSERT_FALSE(host.Messages().empty());
    EXPECT_EQ(host.Messages().back().Text, "\"star\" Not Found");
    EXPECT_EQ(host.Messages().back().Style, platform::MbOk);
    EXPECT_EQ(w.FoundLine, 2);
    EXPECT_TRUE(RowHasRed(w, 2));
    // From the top again.
    Find(w, "suns", platform::IdOk);
    EXPECT_EQ(w.FoundLine, 1);
}

TEST_F(HelpWindowTest, AnEmptySearchOrCancelDoesNothing) {
    HelpWindow& w = Open("Stars");
    Find(w, "", platform::IdOk);
    EXPECT_EQ(w.FoundLine, -1);
    Find(w, "shines", platform::IdCancel);
    EXPECT_EQ(w.FoundLine, -1);
    EXPECT_TRUE(host.Messages().empty());
    EXPECT_TRUE(host.AllScriptsUsed());
}

TEST_F(HelpWindowTest, AFoundLineIsScrolledIntoViewAndResizingSetsTheRanges) {
    HelpWindow& w = OpenLong();
    const platform::Scroller* s = w.GetScroller();
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(s->YUnit, w.LineHeight / 2);
    EXPECT_EQ(s->YRange, (100 * w.LineHeight - 440 + 40) / s->YUnit);
    Find(w, "line 99", platform::IdOk);
    EXPECT_EQ(s->YPos, s->YRange) << "the last line: scrolled to the end";
    Find(w, "line 33", platform::IdOk);
    EXPECT_EQ(s->YPos, static_cast<int>(std::lrint(33.0 / 99 * s->YRange)));
    EXPECT_TRUE(RowHasRed(w, 33));
    host.Resize(w, w.Attr.Client.Width(), 240);
    EXPECT_EQ(w.OwnCanvas().Height(), 240);
    EXPECT_EQ(s->YRange, (100 * w.LineHeight - 240 + 40) / s->YUnit);
}

TEST_F(HelpWindowTest, AScreenReaderGetsTheWholeTopicWhereTheViewShowsPartOfIt) {
    HelpWindow& w = OpenLong();
    const std::string& all = w.AccessibleText();
    EXPECT_EQ(all.substr(0, 7), "line 0\n");
    EXPECT_NE(all.find("line 99\n"), std::string::npos);
}

TEST_F(HelpWindowTest, CloseAndSeveralWindowsAtOnce) {
    HelpWindow& first = Open("Stars");
    HelpWindow& second = Open("Galaxies");
    EXPECT_EQ(HelpWindowCount(owner), 2);
    EXPECT_TRUE(first.IsVisible());
    EXPECT_TRUE(second.IsVisible());
    host.Command(first, CmClose);
    EXPECT_EQ(HelpWindowCount(owner), 1);
    EXPECT_TRUE(second.IsVisible());
    host.WindowManagerClose(second);
    EXPECT_EQ(HelpWindowCount(owner), 0) << "closed from its title bar too";
}

TEST_F(HelpWindowTest, AMissingFileOpensNothing) {
    HelpWindow* w = OpenHelpWindow(owner, "Stars", "NONE.HLP", false, true);
    EXPECT_FALSE(w->FileOpened);
}

}  // namespace
}  // namespace help::test
