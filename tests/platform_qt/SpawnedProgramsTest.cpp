#include "platform/qt/SpawnedPrograms.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "platform/ProgramStart.h"
#include "support/TemporaryDirectory.h"

namespace platform::qt {
namespace {

namespace fs = std::filesystem;

// Waits (up to a generous limit) for a started program to end; false if it never did.
bool Ends(SpawnedPrograms& programs, long process) {
    for (int i = 0; i < 500; ++i) {
        if (!programs.Running(process)) return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return false;
}

TEST(SpawnedProgramsTest, AProgramRunsUntilItEndsAndIsNumberedAboveTheErrorCodes) {
    SpawnedPrograms programs;
    const long process = programs.Start("sleep 0.3");
    ASSERT_GE(process, FirstProgramNumber);
    EXPECT_TRUE(programs.Running(process));
    EXPECT_TRUE(Ends(programs, process));
    EXPECT_FALSE(programs.Running(process)) << "and stays ended";
    EXPECT_GT(programs.Start("true"), process) << "numbers are not used again";
}

TEST(SpawnedProgramsTest, ACommandLineIsSplitIntoWordsAndNeverRunByAShell) {
    test_support::TemporaryDirectory directory;
    const std::string d = directory.Path().string();
    SpawnedPrograms programs;
    const long process = programs.Start("touch '" + d + "/a b' " + d + "/x;touch " + d + "/y$(id)");
    ASSERT_GE(process, FirstProgramNumber);
    ASSERT_TRUE(Ends(programs, process));
    EXPECT_TRUE(fs::exists(directory.Path() / "a b"));
    EXPECT_TRUE(fs::exists(directory.Path() / "x;touch")) << "the semicolon is part of a word";
    EXPECT_TRUE(fs::exists(directory.Path() / "y$(id)")) << "nothing is substituted";
    EXPECT_FALSE(fs::exists(directory.Path() / "x"));
}

TEST(SpawnedProgramsTest, AStartThatFailsGivesTheCodeOfItsReason) {
    test_support::TemporaryDirectory directory;
    const fs::path plain = directory.Path() / "plain";
    const fs::path junk = directory.Path() / "junk";
    std::ofstream(plain) << "not a program\n";
    std::ofstream(junk) << "\x01\x02\x03 not a program either\n";
    fs::permissions(junk, fs::perms::owner_all);
    struct Case {
        std::string line;
        long code;
    };
    const std::vector<Case> cases = {
        {"no-such-program-of-ours --calc", StartFileNotFound},
        {(directory.Path() / "missing").string(), StartFileNotFound},
        {(directory.Path() / "nowhere" / "calc").string(), StartPathNotFound},
        {junk.string(), StartUnknownType},
        {"", StartFileNotFound},
        {"  ", StartFileNotFound},
    };
    ASSERT_FALSE(cases.empty());
    SpawnedPrograms programs;
    for (const Case& c : cases) EXPECT_EQ(programs.Start(c.line), c.code) << "[" << c.line << "]";
    EXPECT_EQ(programs.Start(plain.string()), StartRefused) << "not executable, even for root";
}

}  // namespace
}  // namespace platform::qt
