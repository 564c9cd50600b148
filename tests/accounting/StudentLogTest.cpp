#include "accounting/StudentLog.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

#include "support/TemporaryDirectory.h"
#include "support/WorkingDirectory.h"
#include "platform/Host.h"
#include "platform/MessageBox.h"
#include "platform/scripted/ScriptedHost.h"

namespace accounting {
namespace {

using test_support::TemporaryDirectory;
using test_support::WorkingDirectory;
using platform::scripted::ScriptedHost;

constexpr std::int64_t Hour = 3'600'000;
constexpr std::int64_t Day = 24 * Hour;
// 1:23:45.67
constexpr std::int64_t Session = Hour + 23 * 60'000 + 45'670;

std::string ReadAll(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

std::vector<std::string> Lines(const std::string& bytes) {
    std::vector<std::string> lines;
    std::size_t start = 0;
    for (std::size_t end = bytes.find("\r\n"); end != std::string::npos; end = bytes.find("\r\n", start)) {
        lines.push_back(bytes.substr(start, end - start));
        start = end + 2;
    }
    EXPECT_EQ(start, bytes.size()) << "the file ends with a complete CR LF line";
    return lines;
}

LoginRecord TwoStudents() {
    LoginRecord login;
    login.SetName(1, "John Smith");
    login.SetName(2, "Mary Ann Johnson");
    login.SetTableNumber("7");
    return login;
}

TEST(StudentLogTest, LoginAndLogoutBlocks) {
    ScriptedHost host;
    TemporaryDirectory dir;
    const auto path = dir.Path() / "ORVELog.log";
    const LoginRecord login = TwoStudents();
    host.Time().Set(2026, 12, 21, 9, 5, 9, 37);
    StudentLog log(std::string(SpectraProgramId), path.string(), &login);
    host.Time().AdvanceMs(Session);

    log.WriteLogin();
    log.WriteLogout();

    EXPECT_EQ(ReadAll(path),
              "Login: ORVE_Spe\r\n"
              "Date: 12-21-2026\r\n"
              "Time:  9:05:09.37\r\n"
              "Name1: John Smith\r\n"
              "Name2: Mary Ann Johnson\r\n"
              "Name3: \r\n"
              "Name4: \r\n"
              "Table: 7\r\n"
              "EndLogin: ORVE_Spe\r\n"
              "Logout: ORVE_Spe\r\n"
              "Date: 12-21-2026\r\n"
              "Time: 10:28:55.04\r\n"
              "Name1: John Smith\r\n"
              "Name2: Mary Ann Johnson\r\n"
              "Name3: \r\n"
              "Name4: \r\n"
              "Table: 7\r\n"
              "Elapsed Time:  1:23:45.67\r\n"
              "EndLogout: ORVE_Spe\r\n");
    EXPECT_TRUE(host.Messages().empty());
}

TEST(StudentLogTest, LogoutDateTimeAndElapsedTime) {
    struct Case {
        int start[7];  // year, month, day, hour, minute, second, hundredths
        std::int64_t elapsedMs;
        std::string date;
        std::string time;
        std::string elapsed;
        const char* source;
    };
    const std::vector<Case> cases = {
        {{2026, 12, 21, 14, 5, 9, 37}, Session, "12-21-2026", "15:28:55.04", " 1:23:45.67", "under a day"},
        {{2026, 12, 31, 23, 50, 0, 0}, 20 * 60'000 + 30'500, "01-01-2027", " 0:10:30.50", " 0:20:30.50",
         "over midnight: next date, no days part"},
        {{2026, 12, 21, 14, 5, 9, 37}, Day, "12-22-2026", "14:05:09.37", "1Days,  0:00:00.00",
         "exactly one day is not lost to rounding"},
        {{2026, 12, 21, 14, 5, 9, 37}, 2 * Day + Session, "12-23-2026", "15:28:55.04", "2Days,  1:23:45.67",
         "two days"},
        {{2026, 2, 27, 8, 0, 0, 0}, 10 * Day + 12 * Hour, "03-09-2026", "20:00:00.00", "10Days, 12:00:00.00",
         "over a month end"},
    };
    ASSERT_FALSE(cases.empty());
    for (const Case& c : cases) {
        SCOPED_TRACE(c.source);
        ScriptedHost host;
        TemporaryDirectory dir;
        const auto path = dir.Path() / "ORVELog.log";
        const LoginRecord login = TwoStudents();
        host.Time().Set(c.start[0], c.start[1], c.start[2], c.start[3], c.start[4], c.start[5], c.start[6]);
        StudentLog log("ORVE_Spe", path.string(), &login);
        host.Time().AdvanceMs(c.elapsedMs);
        log.WriteLogout();
        const std::vector<std::string> lines = Lines(ReadAll(path));
        ASSERT_EQ(lines.size(), 10u);
        EXPECT_EQ(lines[1], "Date: " + c.date);
        EXPECT_EQ(lines[2], "Time: " + c.time);
        EXPECT_EQ(lines[8], "Elapsed Time: " + c.elapsed);
    }
}

TEST(StudentLogTest, RunsAppendToTheSameFile) {
    ScriptedHost host;
    TemporaryDirectory dir;
    const auto path = dir.Path() / "ORVELog.log";
    const LoginRecord login = TwoStudents();
    StudentLog first("ORVE_Spe", path.string(), &login);
    first.WriteLogin();  // this run ends without quitting: no logout block
    const std::string firstRun = ReadAll(path);
    StudentLog second("ORVE_Spe", path.string(), &login);
    second.WriteLogin();
    second.WriteLogout();

    const std::string all = ReadAll(path);
    ASSERT_EQ(all.substr(0, firstRun.size()), firstRun);
    std::vector<std::string> keys;
    for (const std::string& line : Lines(all)) keys.push_back(line.substr(0, line.find(": ") + 2));
    const std::vector<std::string> expected = {
        "Login: ", "Date: ", "Time: ", "Name1: ", "Name2: ", "Name3: ", "Name4: ", "Table: ", "EndLogin: ",
        "Login: ", "Date: ", "Time: ", "Name1: ", "Name2: ", "Name3: ", "Name4: ", "Table: ", "EndLogin: ",
        "Logout: ", "Date: ", "Time: ", "Name1: ", "Name2: ", "Name3: ", "Name4: ", "Table: ", "Elapsed Time: ",
        "EndLogout: "};
    EXPECT_EQ(keys, expected);
}

// A log that cannot be written is told once, at the first block, with its path and the reason;
// the run goes on (nothing ends the program), and the logout block is not told again.
TEST(StudentLogTest, UnwritableLogIsToldOnceAndTheRunGoesOn) {
    TemporaryDirectory dir;
    const std::string missingFolder = (dir.Path() / "no such folder" / "ORVELog.log").string();
    const std::string readOnly = (dir.Path() / "ReadOnly.log").string();
    struct Case {
        const char* what;
        std::string path;
        std::string reason;
        bool skip;
    };
    const std::vector<Case> cases = {
        {"a missing folder", missingFolder, "IOResult = 3: No such file or directory", false},
        {"a file the account may not write", readOnly, "IOResult = 5: Permission denied", ::geteuid() == 0},
        {"a full disk", "/dev/full", "IOResult = 28: No space left on device",
         !std::filesystem::exists("/dev/full")},
    };
    int ran = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        if (c.skip) continue;  // root may write any file; /dev/full is not everywhere
        if (c.path == readOnly) {
            dir.Write("ReadOnly.log", {});
            std::filesystem::permissions(readOnly, std::filesystem::perms::owner_read);
        }
        ScriptedHost host;
        host.AnswerMessage("Log File", platform::IdOk);
        const LoginRecord login = TwoStudents();
        StudentLog log("ORVE_Spe", c.path, &login);
        log.WriteLogin();
        log.WriteLogout();
        ASSERT_EQ(host.Messages().size(), 1u);
        const std::string& text = host.Messages()[0].Text;
        EXPECT_EQ(text, "The log file " + c.path + " cannot be written:\r\n" + c.reason +
                            "\r\n\r\nYour session is not recorded; your work goes on.\r\nPlease tell your instructor.");
        EXPECT_EQ(host.Messages()[0].Style, platform::MbOk | platform::MbIconExclamation);
        ++ran;
    }
    EXPECT_GT(ran, 0);
    EXPECT_FALSE(std::filesystem::exists(dir.Path() / "no such folder"));
}

TEST(StudentLogTest, NothingWrittenWithoutLogNameOrLogin) {
    ScriptedHost host;
    TemporaryDirectory dir;
    const LoginRecord login = TwoStudents();
    {
        WorkingDirectory here(dir.Path());
        StudentLog unnamed("ORVE_Spe", "", &login);
        unnamed.WriteLogin();
        unnamed.WriteLogout();
    }
    const auto path = dir.Path() / "ORVELog.log";
    StudentLog anonymous("ORVE_Spe", path.string(), nullptr);
    anonymous.WriteLogin();
    anonymous.WriteLogout();
    EXPECT_TRUE(std::filesystem::is_empty(dir.Path()));
    EXPECT_TRUE(host.Messages().empty());
}


}  // namespace
}  // namespace accounting
