/*
 * Opens help texts and topic lists from the main window, the classification window and help
 * windows, and checks which windows result, what they show and which messages appear. Scripts and
 * message answers are queued first, then a command runs the dialogs to their end, so results can
 * be read as soon as it returns. HelpWindows then collects the open help windows by walking down
 * from a given root. The tests also cover searching, headings that cannot be chosen, and lists or
 * texts that are absent.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "help/HelpWindow.h"
#include "resources/ClassifyCommandIds.h"
#include "resources/CommandIds.h"
#include "resources/HelpCommandIds.h"
#include "scenarios/ClassificationScenario.h"

namespace scenarios {
namespace {

using platform::IdCancel;
using platform::IdOk;
using platform::scripted::DialogDriver;
namespace cls = resources::classify;
namespace hlp = resources::help;

// Adds what the help tests share to the classification fixture: the help files, a way to find open
// help windows and a script that picks a topic.
class Help : public Classification {
protected:
    // Kept apart from starting the run so that a test can leave the help files out or add them
    // later. NewRun empties the directory, so the copies must be made again after it.
    void CopyHelp() {
        CopyBundled({"ORVEHelp.hlp", "SpecHlp.lst", "ClassHlp.lst", "Start.hlp", "Classify.hlp", "Measure.hlp",
                     "Scope.hlp"});
    }

    // The help windows of the run, in the order they were opened.
    std::vector<help::HelpWindow*> HelpWindows(platform::Window& root) {
        // A window is listed before the help windows below it. The pointers are not owned, so the
        // list has to be fetched again after a command that may close or replace a window.
        std::vector<help::HelpWindow*> windows;
        for (const auto& child : root.Children()) {
            // A closed window can still be among its parent's children. Skipping it also skips
            // everything below it; otherwise closed help windows would be counted as open.
            if (child->Destroyed()) continue;
            if (auto* w = dynamic_cast<help::HelpWindow*>(child.get())) windows.push_back(w);
            for (help::HelpWindow* w : HelpWindows(*child)) windows.push_back(w);
        }
        return windows;
    }

    // Chooses the entry with this display name (indented as listed) from the topic list.
    void ChooseTopic(const std::string& displayName) {
        // Only queues the choice; the command that opens the list must follow. The name is
        // captured by value because the script runs after this method has returned. If no entry
        // matches, the selection stays as it was and OK is still pressed.
        host().ScriptDialog("HELP_LIST", [displayName](DialogDriver& d) {
            const auto& items = d.Target().Control(hlp::IdTopicList).Items;
            for (std::size_t i = 0; i < items.size(); ++i) {
                if (items[i] == displayName) d.Select(hlp::IdTopicList, static_cast<int>(i));
            }
            d.Press(IdOk);
        });
    }
};

TEST_F(Help, OnHelpAndUserHelpOpenTheirFilesOrSayThereIsNone) {
    CopyHelp();
    auto& main = StartFreeRun();
    host().Command(main, resources::CmOnHelp);
    auto windows = HelpWindows(main);
    ASSERT_EQ(windows.size(), 1u);
    EXPECT_EQ(windows[0]->Title(), "Help - On Help");
    EXPECT_TRUE(windows[0]->IsVisible());
    EXPECT_EQ(*windows[0]->Lines->Lines.GoTo(0), "Using Help");
    // This window was opened for a fixed text and not from a topic list, so "Topics..." is not
    // offered in it.
    EXPECT_FALSE(windows[0]->GetMenu()->IsCommandAvailable(hlp::CmTopics));

    host().AnswerMessage("User Help", IdOk);
    host().Command(main, resources::CmUserHelp);
    EXPECT_EQ(LastMessage("User Help"), "No User Help Available for this Exercise");
    EXPECT_EQ(HelpWindows(main).size(), 1u) << "no window for the missing user help";

    // Ends the first program, so main and the window pointers are not used beyond this point. The
    // help files are left out this time, and only the user's own help text is written.
    NewRun();
    CopySpineData();
    WriteFile("Mine.hlp", "Our own notes.\r\n");
    WriteOptions([](app::ExerciseOptions& o) {
        o.LoginRequired = false;
        o.UserHelpFile = "Mine.hlp";
    });
    auto& again = Start();
    host().AnswerMessage("On Help", IdOk);
    host().Command(again, resources::CmOnHelp);
    EXPECT_EQ(LastMessage("On Help"), "No Help Available") << "ORVEHelp.hlp is not there";
    host().Command(again, resources::CmUserHelp);
    ASSERT_EQ(HelpWindows(again).size(), 1u);
    EXPECT_EQ(HelpWindows(again)[0]->Title(), "Help - User Help");
    EXPECT_TRUE(host().AllScriptsUsed()) << host().UnusedScripts();
}

TEST_F(Help, TheTopicListOpensTopicsAndRemembersTheLastOne) {
    CopyHelp();
    auto& main = StartFreeRun();
    ChooseTopic("    Logging In");
    host().Command(main, resources::CmHelpTopics);
    auto windows = HelpWindows(main);
    ASSERT_EQ(windows.size(), 1u);
    EXPECT_EQ(windows[0]->Title(), "Logging In");
    EXPECT_TRUE(windows[0]->Lines->Loaded);
    EXPECT_TRUE(windows[0]->GetMenu()->IsCommandAvailable(hlp::CmTopics));

    // A group heading cannot be chosen; the list opens on the last topic chosen.
    int opensAt = -1;
    // The selection is read before the script changes it. Capturing opensAt by reference works
    // because the dialog runs within the command below, while the variable still exists.
    host().ScriptDialog("HELP_LIST", [&opensAt](DialogDriver& d) {
        opensAt = d.Target().Control(hlp::IdTopicList).Selection;
        d.Select(hlp::IdTopicList, 0);
        d.Press(IdOk);
        EXPECT_FALSE(d.Target().Ended()) << "a heading keeps the list open";
        // The refused heading leaves the list open, so the script has to cancel it for the command
        // to return.
        d.Press(IdCancel);
    });
    host().AnswerMessage("Topic Heading", IdOk);
    host().Command(main, resources::CmHelpTopics);
    // The entries count from 0 with the headings included, so "Logging In" sits at index 2.
    EXPECT_EQ(opensAt, 2);
    EXPECT_EQ(LastMessage("Topic Heading"), "Select Sub-Topic Under\r\n\"-Getting Started-\"");
    EXPECT_EQ(HelpWindows(main).size(), 1u);
    EXPECT_TRUE(host().AllScriptsUsed()) << host().UnusedScripts();
}

TEST_F(Help, TheTopicListSearchesItsNames) {
    CopyHelp();
    auto& main = StartFreeRun();
    std::vector<int> found;
    // Each press of Search opens the next queued search dialog: the first finds a match, the
    // second goes on from it, and the third finds nothing and brings the "No Match" message.
    // Positions are recorded only after the first two.
    host().ScriptDialog("HELP_LIST", [&found](DialogDriver& d) {
        d.Press(hlp::IdSearch);
        found.push_back(d.Target().Control(hlp::IdTopicList).Selection);
        d.Press(hlp::IdSearch);
        found.push_back(d.Target().Control(hlp::IdTopicList).Selection);
        d.Press(hlp::IdSearch);
        d.Press(IdCancel);
    });
    host().ScriptDialog("HELP_SEARCH", [](DialogDriver& d) {
        d.Type(hlp::IdSearchText, "TELESCOPE");
        d.Press(IdOk);
    });
    host().ScriptDialog("HELP_SEARCH", [](DialogDriver& d) {
        // The text typed before comes back in lower case, which shows that the search is kept
        // without regard to capitals.
        EXPECT_EQ(d.Text(hlp::IdSearchText), "telescope");
        d.Press(hlp::IdFindNext);
    });
    host().ScriptDialog("HELP_SEARCH", [](DialogDriver& d) {
        d.Type(hlp::IdSearchText, "no such topic");
        d.Press(IdOk);
    });
    host().AnswerMessage("No Match", IdOk);
    host().Command(main, resources::CmHelpTopics);
    ASSERT_EQ(found.size(), 2u);
    ASSERT_GE(found[0], 0);
    EXPECT_GT(found[1], found[0]) << "find next goes on from the match";
    EXPECT_EQ(LastMessage("No Match"), "\"no such topic\" Not Found");
    EXPECT_TRUE(host().AllScriptsUsed()) << host().UnusedScripts();
}

TEST_F(Help, TopicsFromAHelpWindowReplaceItWhenAnotherIsOpen) {
    CopyHelp();
    auto& main = StartFreeRun();
    ChooseTopic("    Logging In");
    host().Command(main, resources::CmHelpTopics);
    ChooseTopic("    The Dome");
    host().Command(main, resources::CmHelpTopics);
    auto windows = HelpWindows(main);
    ASSERT_EQ(windows.size(), 2u) << "two help windows at once";
    EXPECT_TRUE(windows[0]->IsVisible());
    EXPECT_TRUE(windows[1]->IsVisible());

    // "Topics..." in the first one and a new topic: it is replaced.
    ChooseTopic("    Tracking");
    // The command goes to "Logging In", the first window. It closes and the new topic is added at
    // the end, so "The Dome" moves to the front of the list.
    host().Command(*windows[0], hlp::CmTopics);
    windows = HelpWindows(main);
    ASSERT_EQ(windows.size(), 2u);
    EXPECT_EQ(windows[0]->Title(), "The Dome");
    EXPECT_EQ(windows[1]->Title(), "Tracking");

    // Cancelling the list keeps the window, with another open too, and with none.
    host().ScriptDialog("HELP_LIST", [](DialogDriver& d) { d.Press(IdCancel); });
    host().Command(*windows[0], hlp::CmTopics);
    EXPECT_EQ(HelpWindows(main).size(), 2u);
    // Closing "The Dome" leaves "Tracking" as the only help window, which is the second case of
    // cancelling.
    host().Command(*windows[0], hlp::CmClose);
    host().ScriptDialog("HELP_LIST", [](DialogDriver& d) { d.Press(IdCancel); });
    host().Command(*HelpWindows(main)[0], hlp::CmTopics);
    EXPECT_EQ(HelpWindows(main).size(), 1u);
    EXPECT_TRUE(host().AllScriptsUsed()) << host().UnusedScripts();
}

TEST_F(Help, TheClassificationWindowHasItsOwnTopicList) {
    CopyHelp();
    auto& main = StartFreeRun();
    auto& window = OpenClassification(main);
    ChooseTopic("    Measure Equivalent Widths");
    host().Command(window, cls::CmHelp);
    auto windows = HelpWindows(window);
    ASSERT_EQ(windows.size(), 1u);
    // The help window belongs to the classification window, which is why the search for it starts
    // there and not at the main window.
    EXPECT_EQ(windows[0]->Parent(), &window);
    EXPECT_EQ(*windows[0]->Lines->Lines.GoTo(0),
              "The equivalent width tells how much light a line takes out of the");

    // Its help window asks it, not the main window, for the list again.
    host().ScriptDialog("HELP_LIST", [](DialogDriver& d) {
        EXPECT_EQ(d.Target().Control(hlp::IdTopicList).Items[0], "-Comparing Spectra-");
        d.Press(IdCancel);
    });
    host().Command(*windows[0], hlp::CmTopics);

    // A topic whose file is missing: a beep and "No Help Available".
    WriteFile("ClassHlp.lst", "'Gone' 'GONE.HLP'\r\n");
    // The list read earlier is kept in HelpList, so it is dropped here to make the next command
    // read the rewritten file.
    window.HelpList.reset();
    host().ScriptDialog("HELP_LIST", [](DialogDriver& d) { d.Press(IdOk); });
    host().AnswerMessage("Gone", IdOk);
    // Beeps are counted over the whole run, so the count is taken just before the command and
    // compared with one more.
    const int beeps = host().BeepCount();
    host().Command(window, cls::CmHelp);
    EXPECT_EQ(LastMessage("Gone"), "No Help Available");
    EXPECT_EQ(host().BeepCount(), beeps + 1);
    EXPECT_TRUE(host().AllScriptsUsed()) << host().UnusedScripts();
}

TEST_F(Help, AMissingTopicListIsToldAndTriedAgain) {
    auto& main = StartFreeRun();
    host().AnswerMessage("File Error", IdOk);
    host().Command(main, resources::CmHelpTopics);
    EXPECT_EQ(LastMessage("File Error"), "Cannot Access Help List\r\nSpecHlp.lst\r\n\r\nIOResult = 2: No such file or directory");
    // A failed read leaves no list behind, so the next command tries the file again and succeeds
    // once the help files are there.
    EXPECT_EQ(main.HelpList, nullptr);
    CopyHelp();
    host().ScriptDialog("HELP_LIST", [](DialogDriver& d) { d.Press(IdCancel); });
    host().Command(main, resources::CmHelpTopics);
    EXPECT_NE(main.HelpList, nullptr);
    EXPECT_TRUE(host().AllScriptsUsed()) << host().UnusedScripts();
}

TEST_F(Help, FindInAHelpWindowFindsNextAndSaysWhenThereIsNoMore) {
    CopyHelp();
    auto& main = StartFreeRun();
    host().Command(main, resources::CmOnHelp);
    help::HelpWindow& w = *HelpWindows(main)[0];
    // Queues one search and runs it at once. The text and button are copied into the script, so a
    // temporary string can be passed.
    const auto find = [this, &w](const std::string& text, int button) {
        host().ScriptDialog("HELP_SEARCH", [=](DialogDriver& d) {
            d.Type(hlp::IdSearchText, text);
            d.Press(button);
        });
        host().Command(w, hlp::CmFind);
    };
    find("help window", IdOk);
    // A copy of the line number, because the next search changes FoundLine.
    const int first = w.FoundLine;
    ASSERT_GE(first, 0);
    find("help window", hlp::IdFindNext);
    EXPECT_GT(w.FoundLine, first);
    host().AnswerMessage("No Match", IdOk);
    find("zebra", IdOk);
    EXPECT_EQ(LastMessage("No Match"), "\"zebra\" Not Found");
    // The failed search does not reset FoundLine, so it still holds the second match.
    EXPECT_GT(w.FoundLine, first) << "the red line stays";
    EXPECT_TRUE(host().AllScriptsUsed()) << host().UnusedScripts();
}

}  // namespace
}  // namespace scenarios
