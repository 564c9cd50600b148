#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "help/HelpTestFiles.h"
#include "help/TopicListDialog.h"
#include "platform/MessageBox.h"
#include "platform/scripted/ScriptedHost.h"
#include "resources/HelpCommandIds.h"

namespace help::test {
namespace {

using platform::scripted::DialogDriver;
using platform::scripted::ScriptedHost;
using namespace resources::help;

class TopicListDialogTest : public ::testing::Test {
protected:
    TopicListDialogTest() {
        list = LoadHelpTopicList(WriteTextFile(directory, "T.LST",
                                               "'Stars' 'begin'\r\n'Giant Stars' 'a.hlp'\r\n'Dwarf Stars' 'b.hlp'\r\n"
                                               "'' 'end'\r\n'Galaxies' 'c.hlp'\r\n"));
    }

    // Searches with the text and button; returns the selection after it.
    int Search(DialogDriver& d, const std::string& text, int button) {
        host.ScriptDialog("HELP_SEARCH", [=](DialogDriver& f) {
            f.Type(IdSearchText, text);
            f.Press(button);
        });
        d.Press(IdSearch);
        return d.Target().Control(IdTopicList).Selection;
    }

    ScriptedHost host;
    test_support::TemporaryDirectory directory;
    std::unique_ptr<HelpTopicList> list;
};

TEST_F(TopicListDialogTest, SearchFindsNamesInOrderAndAFirstFindNextFindsNothing) {
    ASSERT_TRUE(list->Loaded);
    std::uint16_t index = 3;
    std::vector<int> selections;
    host.AnswerMessage("No Match", platform::IdOk);
    host.ScriptDialog("HELP_LIST", [&](DialogDriver& d) {
        EXPECT_EQ(d.Target().Control(IdTopicList).Items.size(), 4u);
        selections.push_back(d.Target().Control(IdTopicList).Selection);
        // The cursor is on the last entry after the set-up.
        selections.push_back(Search(d, "stars", IdFindNext));
        selections.push_back(Search(d, "STARS", platform::IdOk));
        selections.push_back(Search(d, "stars", IdFindNext));
        d.Press(platform::IdOk);
    });
    TopicListDialog dialog(nullptr, *list, index);
    dialog.Execute();
    EXPECT_EQ(selections, (std::vector<int>{3, 3, 0, 1}));
    EXPECT_EQ(host.Messages().size(), 1u);
    EXPECT_EQ(host.Messages()[0].Text, "\"stars\" Not Found");
    EXPECT_TRUE(dialog.Accepted);
    EXPECT_EQ(index, 1) << "the choice goes to the caller";
    EXPECT_EQ(dialog.SearchText, "stars");
}

// A caller's index past the list's end selects nothing: OK then has no topic to give, and cancels.
TEST_F(TopicListDialogTest, CancelAndOkWithoutASelectionKeepTheCallersIndexAndADoubleClickActsAsOk) {
    struct Case {
        const char* what;
        std::uint16_t index;  // the caller's at the start
        std::function<void(DialogDriver&)> script;
        bool accepted;
        std::uint16_t chosen;  // the caller's index at the end
    };
    const std::vector<Case> cases = {
        {"cancel", 2,
         [](DialogDriver& d) {
             d.Select(IdTopicList, 1);
             d.Press(platform::IdCancel);
         },
         false, 2},
        {"ok with nothing selected", 9,
         [](DialogDriver& d) {
             EXPECT_EQ(d.Target().Control(IdTopicList).Selection, -1);
             d.Press(platform::IdOk);
         },
         false, 9},
        {"double click", 0,
         [](DialogDriver& d) {
             d.Select(IdTopicList, 3);
             d.DoubleClick(IdTopicList);
         },
         true, 3},
    };
    ASSERT_FALSE(cases.empty());
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::uint16_t index = c.index;
        host.ScriptDialog("HELP_LIST", c.script);
        TopicListDialog dialog(nullptr, *list, index);
        dialog.Execute();
        EXPECT_EQ(dialog.Accepted, c.accepted);
        EXPECT_EQ(index, c.chosen);
    }
    EXPECT_TRUE(host.Messages().empty());
}

TEST_F(TopicListDialogTest, OkOnAHeadingInAnyCaseKeepsTheListOpen) {
    struct Case {
        std::string keyword;
        bool heading;
    };
    const std::vector<Case> cases = {
        {"begin", true}, {"BEGIN", true}, {"BeGiN", true}, {"beginner", false}, {"begin.hlp", false},
    };
    ASSERT_FALSE(cases.empty());
    for (const Case& c : cases) {
        SCOPED_TRACE("the first entry's file is '" + c.keyword + "'");
        const auto keyed =
            LoadHelpTopicList(WriteTextFile(directory, "K.LST", "'Heading' '" + c.keyword + "'\r\n'Topic' 't.hlp'\r\n"));
        const std::size_t messages = host.Messages().size();
        if (c.heading) host.AnswerMessage("Topic Heading", platform::IdOk);
        bool stayedOpen = false;
        host.ScriptDialog("HELP_LIST", [&](DialogDriver& d) {
            d.Select(IdTopicList, 0);
            d.Press(platform::IdOk);
            stayedOpen = !d.Target().Ended();
            if (stayedOpen) {
                d.Select(IdTopicList, 1);
                d.Press(platform::IdOk);
            }
        });
        std::uint16_t index = 5;
        TopicListDialog dialog(nullptr, *keyed, index);
        dialog.Execute();
        EXPECT_EQ(stayedOpen, c.heading);
        EXPECT_EQ(host.Messages().size() - messages, c.heading ? 1u : 0u);
        EXPECT_TRUE(dialog.Accepted);
        EXPECT_EQ(index, c.heading ? 1 : 0) << "the topic under the heading, or the entry itself";
    }
}

}  // namespace
}  // namespace help::test
