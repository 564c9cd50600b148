#include "results/RecordCommands.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/MessageBox.h"
#include "resources/ResultsDialogs.h"
#include "results/ResultsFixture.h"
#include "results/ReviewDialog.h"

namespace results {
namespace {

using namespace resources;
using testing::DialogDriver;
using testing::ResultsTest;

class RecordCommandsTest : public ResultsTest {
protected:
    // The student types these fields (null: leaves it) and presses OK; what the dialog showed is kept.
    void ScriptRecord(const char* object, const char* magnitude, const char* type, const char* remarks) {
        host.ScriptDialog("SP_CLASS", [=, this](DialogDriver& d) {
            shown = {d.Text(RecordObjectField), d.Text(RecordMagnitudeField), d.Text(RecordTypeField),
                     d.Text(RecordRemarksField)};
            if (object != nullptr) d.Type(RecordObjectField, object);
            if (magnitude != nullptr) d.Type(RecordMagnitudeField, magnitude);
            if (type != nullptr) d.Type(RecordTypeField, type);
            if (remarks != nullptr) d.Type(RecordRemarksField, remarks);
            d.Press(platform::IdOk);
        });
    }
    std::vector<std::string> shown;
};

TEST_F(RecordCommandsTest, ANewRecordOffersTheUnknownAndKeepsWhatWasTyped) {
    ScriptRecord(nullptr, nullptr, "A0 V", "strong Balmer lines");
    RecordCommand(nullptr, set, "Vega", 0.03f);
    EXPECT_EQ(shown, (std::vector<std::string>{"Vega", "0.03", "", ""}));
    ASSERT_EQ(set.Count(), 1);
    EXPECT_EQ(All()[0], MakeRecord("Vega", 0.03f, "A0 V", "strong Balmer lines"));
    EXPECT_FALSE(set.SavedMark);

    const std::string remark = std::string(89, 'r') + "st";
    ScriptRecord("An object name too long", "12.3 ", "K5 III giant star", remark.c_str());
    RecordCommand(nullptr, set, "Other", NoMagnitude);
    EXPECT_EQ(shown[1], "") << "no magnitude shows an empty field";
    EXPECT_EQ(All()[1], MakeRecord("An object na", NoMagnitude, "K5 III giant", std::string(89, 'r') + "s"))
        << "every field keeps its limit and a trailing blank makes no magnitude";
    EXPECT_TRUE(host.AllScriptsUsed()) << host.UnusedScripts();
}

TEST_F(RecordCommandsTest, RecordingTheSameObjectAgainEditsItsRecordInPlace) {
    Add("Vega B", 0.50f, "A1");
    Add("Sirius", -1.46f, "A1 V");
    ScriptRecord("Vega", "99.00", nullptr, nullptr);
    RecordCommand(nullptr, set, "Vega", 0.03f);
    EXPECT_EQ(shown, (std::vector<std::string>{"Vega B", "0.50", "A1", ""}))
        << "the found record, not the spectrum's magnitude";
    const std::vector<ClassificationRecord> all = All();
    ASSERT_EQ(all.size(), 2u) << "no duplicate";
    EXPECT_EQ(all[0], MakeRecord("Vega", NoMagnitude, "A1", "")) << "stored under the edited name at its place";

    host.ScriptDialog("SP_CLASS", [](DialogDriver& d) {
        d.Type(RecordTypeField, "changed");
        d.Press(platform::IdCancel);
    });
    set.SavedMark = true;
    RecordCommand(nullptr, set, "", NoMagnitude);
    EXPECT_EQ(All(), all) << "cancel changes nothing";
    EXPECT_TRUE(set.SavedMark);
}

TEST_F(RecordCommandsTest, ReviewListsEveryRecordAndEditsOrDeletesTheSelectedOne) {
    host.AnswerMessage("No Results Recorded", platform::IdOk);
    ReviewCommand(nullptr, set);
    ASSERT_EQ(host.Messages().size(), 1u);
    EXPECT_EQ(host.Messages()[0].Text, "Nothing To Review!");
    EXPECT_EQ(host.Messages()[0].Style, platform::MbOk | platform::MbIconExclamation);

    Add("Vega", 0.03f, "A0 V", "strong Balmer lines");
    Add("Nameless", NoMagnitude, "K2 III");
    Add("Rigel", 0.13f, "B8 Ia");
    std::vector<std::string> lines;
    host.ScriptDialog("CLASS_REVIEW", [&lines](DialogDriver& d) {
        lines = d.Target().Control(ReviewList).Items;
        EXPECT_EQ(d.Target().ListSelection(ReviewList), 0);
        d.Select(ReviewList, 1);
        d.Press(ReviewEditButton);
    });
    ScriptRecord(nullptr, "4.2", nullptr, "edited");
    ReviewCommand(nullptr, set);
    EXPECT_EQ(lines, (std::vector<std::string>{"Vega | 0.03 | A0 V | strong Balmer lines", "Nameless | No Mag | K2 III | ",
                                               "Rigel | 0.13 | B8 Ia | "}));
    EXPECT_EQ(All()[1], MakeRecord("Nameless", 4.2f, "K2 III", "edited"));

    const auto deleteLine = [this](int line, int answer) {
        host.ScriptDialog("CLASS_REVIEW", [line](DialogDriver& d) {
            d.Select(ReviewList, line);
            d.Press(ReviewDeleteButton);
        });
        host.AnswerMessage("Data Will Be Lost!", answer);
        ReviewCommand(nullptr, set);
    };
    set.SavedMark = true;
    deleteLine(2, platform::IdCancel);
    EXPECT_EQ(set.Count(), 3);
    EXPECT_EQ(host.Messages().back().Text, "Selected Item Will Be Deleted From List");
    EXPECT_EQ(host.Messages().back().Style, platform::MbOkCancel | platform::MbIconExclamation);
    deleteLine(0, platform::IdOk);
    EXPECT_EQ(All()[0].ObjectName, "Nameless");
    EXPECT_TRUE(set.SavedMark) << "a deletion leaves the marks";
    deleteLine(0, platform::IdOk);
    deleteLine(0, platform::IdOk);
    EXPECT_TRUE(set.IsEmpty());
    host.AnswerMessage("No Results Recorded", platform::IdOk);
    ReviewCommand(nullptr, set);
    EXPECT_EQ(host.Messages().back().Text, "Nothing To Review!");
    EXPECT_TRUE(host.AllScriptsUsed()) << host.UnusedScripts();
}

TEST_F(RecordCommandsTest, EditWithNoLineSelectedDoesNothing) {
    Add("Vega", 0.03f, "A0 V");
    host.ScriptDialog("CLASS_REVIEW", [](DialogDriver& d) {
        d.Select(ReviewList, -1);
        d.Press(ReviewEditButton);
    });
    ReviewCommand(nullptr, set);
    EXPECT_EQ(set.Count(), 1);
    EXPECT_TRUE(host.AllScriptsUsed()) << "no record dialog was run";
}

TEST_F(RecordCommandsTest, BackWarnsWithABeepOnlyWhenTheResultsWereNeitherSavedNorPrinted) {
    const std::string question = "Leave Classification Window Now?";
    const std::string warning =
        "You Must Return to the Classification\r\nWindow To Print/Save Your Results.\r\n\r\n" + question;
    struct Case {
        bool saved;
        bool printed;
        bool warns;
    };
    const std::vector<Case> cases = {{true, true, false}, {true, false, false}, {false, true, false}, {false, false, true}};
    ASSERT_FALSE(cases.empty());
    for (const Case& c : cases) {
        set.SavedMark = c.saved;
        set.PrintedMark = c.printed;
        const int beeps = host.BeepCount();
        host.AnswerMessage("Returning to Main Window", platform::IdNo);
        EXPECT_FALSE(ConfirmBack(set));
        EXPECT_EQ(host.Messages().back().Text, c.warns ? warning : question) << c.saved << c.printed;
        EXPECT_EQ(host.BeepCount() - beeps, c.warns ? 1 : 0);
        EXPECT_EQ(host.Messages().back().Style, platform::MbYesNo | platform::MbIconQuestion);
    }
    host.AnswerMessage("Returning to Main Window", platform::IdYes);
    EXPECT_TRUE(ConfirmBack(set));
}

}  // namespace
}  // namespace results
