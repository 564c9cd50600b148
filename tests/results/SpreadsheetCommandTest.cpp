/*
 * Starts the spreadsheet program through a scripted host, which lists the programs started and the
 * messages shown. The caller keeps the process number in instance: it is 0 at first, set by a
 * successful start and used at the next call to see whether that program still runs.
 */
#include "results/SpreadsheetCommand.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/MessageBox.h"
#include "results/ResultsFixture.h"

namespace results {
namespace {

using testing::ScriptedHost;

// The message quotes the command line with its arguments, not just the program's path. As instance
// stays 0, a later call has no process to mistake for a running one.
TEST(SpreadsheetCommandTest, AMissingProgramIsToldWithItsCodeAndExplanation) {
    ScriptedHost host;
    long instance = 0;
    host.AnswerMessage("Cannot Run Spreadsheet!", platform::IdOk);
    SpreadsheetCommand("/opt/calc/calc -n", instance);
    ASSERT_EQ(host.Messages().size(), 1u);
    EXPECT_EQ(host.Messages()[0].Text, "Unable to Execute /opt/calc/calc -n\r\n\r\nCode = 2 - File Not Found");
    EXPECT_EQ(host.Messages()[0].Style, platform::MbOk | platform::MbIconExclamation);
    EXPECT_EQ(instance, 0);
}

TEST(SpreadsheetCommandTest, ARunningProgramIsNotStartedTwiceAndAnEndedOneIsStartedAgain) {
    ScriptedHost host;
    host.InstallProgram("/usr/bin/calc");
    long instance = 0;
    // The single quotes keep "My Results.CTX" one word, and the semicolon touching the closing
    // quote joins that word. What follows is passed on as plain arguments, with "~" left
    // unexpanded.
    SpreadsheetCommand("/usr/bin/calc --norestore 'My Results.CTX'; rm -rf ~", instance);
    ASSERT_EQ(host.Programs().size(), 1u);
    EXPECT_EQ(host.Programs()[0].Words,
              (std::vector<std::string>{"/usr/bin/calc", "--norestore", "My Results.CTX;", "rm", "-rf", "~"}))
        << "words as a shell splits them, and nothing run by a shell";
    EXPECT_EQ(instance, host.Programs()[0].Process);
    EXPECT_TRUE(host.Messages().empty());

    host.AnswerMessage("Module Already Loaded", platform::IdOk);
    SpreadsheetCommand("/usr/bin/calc", instance);
    EXPECT_EQ(host.Programs().size(), 1u);
    EXPECT_EQ(host.Messages().back().Text,
              "The Spreadsheet Program is Already Running.\r\n\r\nUse Alt-Tab to Scan Current Modules.");
    EXPECT_EQ(host.Messages().back().Style, platform::MbOk | platform::MbIconInformation);

    // The old process number is still in instance after the program ends, so a number other than 0
    // is not enough to refuse a start; the process must still be running.
    host.EndProgram(instance);
    SpreadsheetCommand("/usr/bin/calc", instance);
    ASSERT_EQ(host.Programs().size(), 2u);
    EXPECT_EQ(instance, host.Programs()[1].Process);
    EXPECT_EQ(host.Messages().size(), 1u) << "no message after the program ended";
}

TEST(SpreadsheetCommandTest, AFailedStartKeepsTheEarlierProgram) {
    ScriptedHost host;
    host.InstallProgram("calc");
    long instance = 0;
    SpreadsheetCommand("calc", instance);
    const long first = instance;
    host.EndProgram(first);
    host.AnswerMessage("Cannot Run Spreadsheet!", platform::IdOk);
    // Three spaces hold no word to run, so this fails like a missing program. The text repeats
    // them unchanged, which makes four spaces after "Execute".
    SpreadsheetCommand("   ", instance);
    EXPECT_EQ(host.Messages().back().Text, "Unable to Execute    \r\n\r\nCode = 2 - File Not Found");
    EXPECT_EQ(instance, first);
}

}  // namespace
}  // namespace results
