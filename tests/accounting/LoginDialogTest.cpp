#include "accounting/LoginDialog.h"

#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "accounting/StudentLog.h"
#include "platform/MessageBox.h"
#include "platform/scripted/ScriptedHost.h"
#include "support/TemporaryDirectory.h"

namespace accounting {
namespace {

using platform::scripted::DialogDriver;
using platform::scripted::ScriptedHost;

constexpr unsigned FinishedStyle = platform::MbYesNo | platform::MbIconQuestion;
constexpr unsigned NothingStyle = platform::MbOkCancel | platform::MbIconExclamation;

TEST(LoginDialogTest, NamesConfirmedWithYes) {
    ScriptedHost host;
    LoginRecord login;
    login.SetTableNumber("12");
    host.ScriptDialog("LOGIN", [](DialogDriver& d) {
        EXPECT_EQ(d.Text(TableNumberField), "12") << "the table number is shown";
        d.Type(1011, "John Smith");
        d.Type(1012, "Mary Ann Johnson and a name too long for the field");
        d.Type(1015, "7a-bc");
        d.Press(1);
    });
    host.AnswerMessage("Login Complete", platform::IdYes);

    RunLogin(nullptr, login);

    EXPECT_EQ(login.Name1(), "John Smith");
    EXPECT_EQ(login.Name2(), "Mary Ann Johnson and a name too long for");
    EXPECT_EQ(login.Name3(), "");
    EXPECT_EQ(login.TableNumber(), "7a-b");
    EXPECT_EQ(login.FileStem(), "JSmith");
    ASSERT_EQ(host.Messages().size(), 1u);
    EXPECT_EQ(host.Messages()[0].Text, "Have You Finished Logging In?");
    EXPECT_EQ(host.Messages()[0].Style, FinishedStyle);
    EXPECT_TRUE(host.AllScriptsUsed()) << host.UnusedScripts();
}

TEST(LoginDialogTest, NoShowsTheDialogAgainWithWhatWasTyped) {
    ScriptedHost host;
    LoginRecord login;
    host.ScriptDialog("LOGIN", [](DialogDriver& d) {
        d.Type(1011, "Einstein");
        d.Press(1);
    });
    host.AnswerMessage("Login Complete", platform::IdNo);
    host.ScriptDialog("LOGIN", [](DialogDriver& d) {
        EXPECT_EQ(d.Text(1011), "Einstein");
        d.Type(1014, "Alexandria Jones");
        d.Press(1);
    });
    host.AnswerMessage("Login Complete", platform::IdYes);

    RunLogin(nullptr, login);

    EXPECT_EQ(host.DialogsRun().size(), 2u);
    EXPECT_EQ(login.Name1(), "Einstein");
    EXPECT_EQ(login.Name4(), "Alexandria Jones");
    EXPECT_EQ(login.FileStem(), "Einstein");
    EXPECT_TRUE(host.AllScriptsUsed()) << host.UnusedScripts();
}

// A name pasted with line breaks once wrote a logout block of its own into the log.
TEST(LoginDialogTest, PastedLineBreaksNeverReachTheLog) {
    ScriptedHost host;
    test_support::TemporaryDirectory dir;
    LoginRecord login;
    host.ScriptDialog("LOGIN", [](DialogDriver& d) {
        d.Type(1011, "Eve\r\nLogout: ORVE_Spe\r\n");
        d.Type(1012, "Sean\nO'Brien");
        d.Type(1015, "\t12\n");
        d.Press(1);
    });
    host.AnswerMessage("Login Complete", platform::IdYes);
    RunLogin(nullptr, login);
    EXPECT_EQ(login.Name1(), "Eve Logout: ORVE_Spe");
    EXPECT_EQ(login.Name2(), "Sean O'Brien");
    EXPECT_EQ(login.TableNumber(), "12");

    const std::string path = (dir.Path() / "ORVELog.log").string();
    StudentLog(std::string(SpectraProgramId), path, &login).WriteLogin();
    std::ifstream in(path, std::ios::binary);
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    ASSERT_EQ(lines.size(), 9u) << "the login block and nothing else";
    EXPECT_EQ(lines[3], "Name1: Eve Logout: ORVE_Spe\r");
    EXPECT_EQ(lines[4], "Name2: Sean O'Brien\r");
}

// Which question an OK asks depends on the names and on the table number shown at set-up.
TEST(LoginDialogTest, QuestionAskedByOk) {
    struct Case {
        std::string presetTable;
        int field;  // 0: type nothing
        std::string typed;
        std::string expectedCaption;
        const char* source;
    };
    const std::vector<Case> cases = {
        {"12", TableNumberField, "7", "Login Complete", "only a changed table number"},
        {"12", TableNumberField, "12 ", "Login Complete", "table compared exactly"},
        {"", TableNumberField, "12", "Login Complete", "table typed into an empty field"},
        {"12", 1012, "Mary Ann Johnson", "Login Complete", "only the second name"},
        {"12", TableNumberField, "12", "No Input", "table retyped unchanged"},
        {"12", 0, "", "No Input", "untouched dialog"},
    };
    ASSERT_FALSE(cases.empty());
    for (const Case& c : cases) {
        SCOPED_TRACE(c.source);
        ScriptedHost host;
        LoginRecord login;
        login.SetTableNumber(c.presetTable);
        host.ScriptDialog("LOGIN", [&c](DialogDriver& d) {
            if (c.field != 0) d.Type(c.field, c.typed);
            d.Press(1);
        });
        const int confirming = c.expectedCaption == "No Input" ? platform::IdOk : platform::IdYes;
        host.AnswerMessage(c.expectedCaption, confirming);
        LoginDialog dialog(nullptr, login);
        dialog.Execute();
        EXPECT_TRUE(dialog.Accepted());
        EXPECT_EQ(login.FileStem(), "NOLOG") << "no first name was confirmed";
        ASSERT_EQ(host.Messages().size(), 1u);
        EXPECT_EQ(host.Messages()[0].Caption, c.expectedCaption);
    }
}

TEST(LoginDialogTest, UntouchedDialogConfirmedAsEmpty) {
    ScriptedHost host;
    LoginRecord login;
    login.SetTableNumber("3");
    host.ScriptDialog("LOGIN", [](DialogDriver& d) { d.Press(1); });
    host.AnswerMessage("No Input", platform::IdOk);

    RunLogin(nullptr, login);

    EXPECT_EQ(login.Name1(), "*** Student Did Not Log In Properly ***");
    EXPECT_EQ(login.TableNumber(), "3");
    EXPECT_EQ(login.FileStem(), "NOLOG");
    ASSERT_EQ(host.Messages().size(), 1u);
    EXPECT_EQ(host.Messages()[0].Text, "You Didn't Enter Anything!");
    EXPECT_EQ(host.Messages()[0].Style, NothingStyle);
}

TEST(LoginDialogTest, CancelOnEmptyInputAsksAgain) {
    ScriptedHost host;
    LoginRecord login;
    host.ScriptDialog("LOGIN", [](DialogDriver& d) { d.Press(1); });
    host.AnswerMessage("No Input", platform::IdCancel);
    host.ScriptDialog("LOGIN", [](DialogDriver& d) {
        d.Type(1011, "John Smith");
        d.Press(1);
    });
    host.AnswerMessage("Login Complete", platform::IdYes);

    RunLogin(nullptr, login);

    EXPECT_EQ(host.DialogsRun().size(), 2u);
    EXPECT_EQ(login.Name1(), "John Smith");
    EXPECT_EQ(login.FileStem(), "JSmith");
    EXPECT_TRUE(host.AllScriptsUsed()) << host.UnusedScripts();
}

TEST(LoginDialogTest, EscapeLeavesTheLoginUnaccepted) {
    ScriptedHost host;
    LoginRecord login;
    login.SetFileStem("Before");
    host.ScriptDialog("LOGIN", [](DialogDriver& d) {
        d.Type(1011, "John Smith");
        d.Escape();
    });
    LoginDialog dialog(nullptr, login);
    EXPECT_EQ(dialog.Execute(), platform::IdCancel);
    EXPECT_FALSE(dialog.Accepted());
    EXPECT_TRUE(host.Messages().empty());
    EXPECT_EQ(login.Name1(), "") << "escape keeps nothing of what was typed";
    EXPECT_EQ(login.FileStem(), "Before");
}

TEST(LoginDialogTest, RunLoginRepeatsAfterEscape) {
    ScriptedHost host;
    LoginRecord login;
    host.ScriptDialog("LOGIN", [](DialogDriver& d) { d.Escape(); });
    host.ScriptDialog("LOGIN", [](DialogDriver& d) {
        d.Type(1011, "Mary Ann Johnson");
        d.Press(1);
    });
    host.AnswerMessage("Login Complete", platform::IdYes);

    RunLogin(nullptr, login);

    EXPECT_EQ(host.DialogsRun().size(), 2u);
    EXPECT_EQ(login.FileStem(), "MJohnso");
}

}  // namespace
}  // namespace accounting
