#include "help/Reminder.h"

#include <gtest/gtest.h>

#include "support/IoFailures.h"

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "support/TemporaryDirectory.h"
#include "platform/Host.h"
#include "platform/MessageBox.h"
#include "platform/scripted/ScriptedHost.h"

namespace help {
namespace {

using test_support::TemporaryDirectory;
using platform::scripted::ScriptedHost;

const std::string Caption = "** Exercise Finished? **";
constexpr unsigned QuitStyle = platform::MbOkCancel | platform::MbIconStop;
const std::string Closing = "Select \"OK\" to Quit Exercise, \"Cancel\" to Continue.";

std::vector<std::uint8_t> Bytes(const std::string& text) { return {text.begin(), text.end()}; }

TEST(ReminderTest, MessageText) {
    struct Case {
        std::string file;
        std::string expected;
        const char* source;
    };
    const std::string line300(300, 'b');
    std::string lines1012;  // four lines of 251 characters with their ends
    for (int i = 0; i < 4; ++i) lines1012 += std::string(251, 'd') + "\r\n";
    const std::vector<Case> cases = {
        {"Save your results.\r\nHand in the printout.\r\n",
         "Save your results.\r\nHand in the printout.\r\n\r\n" + Closing, "each line then CR LF, an empty line"},
        {"LF ends\nand no end at all", "LF ends\r\nand no end at all\r\n\r\n" + Closing, "LF and a last line without end"},
        {"first\r\n\r\nthird\r\n", "first\r\n\r\nthird\r\n\r\n" + Closing, "empty line kept"},
        {"", "\r\n" + Closing, "empty file"},
        {line300 + "\r\n", std::string(255, 'b') + "\r\n\r\n" + Closing, "lines are read up to 255 characters"},
        {lines1012 + "123456789\r\n", lines1012 + "123456789\r\n", "exactly 1023 characters: no closing line"},
        {lines1012 + "1234567890\r\n", lines1012 + "1234567890\r", "the last line end is cut"},
        {lines1012, lines1012 + "\r\n" + Closing.substr(0, 9), "only the start of the closing line fits"},
    };
    ASSERT_FALSE(cases.empty());
    for (const Case& c : cases) {
        SCOPED_TRACE(c.source);
        ScriptedHost host;
        TemporaryDirectory dir;
        const auto path = dir.Write("Reminder.spc", Bytes(c.file));
        host.AnswerMessage(Caption, platform::IdCancel);
        EXPECT_EQ(ShowReminder(path.string(), Caption, QuitStyle), platform::IdCancel);
        ASSERT_EQ(host.Messages().size(), 1u);
        EXPECT_EQ(host.Messages()[0].Text, c.expected);
        EXPECT_EQ(host.Messages()[0].Style, QuitStyle);
    }
}

TEST(ReminderTest, MissingFileShowsNothing) {
    ScriptedHost host;
    TemporaryDirectory dir;
    EXPECT_EQ(ShowReminder((dir.Path() / "Reminder.spc").string(), Caption, QuitStyle), ReminderFileNotOpened);
    EXPECT_EQ(ReminderFileNotOpened, 3);
    EXPECT_TRUE(host.Messages().empty());
}

TEST(ReminderTest, ReadFailureEndsTheProgram) {
    test_support::ExpectReadFailureEndsProgram([] { ShowReminder(test_support::UnreadableFile, Caption, QuitStyle); });
}

}  // namespace
}  // namespace help
