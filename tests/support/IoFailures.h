#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>

#include "platform/Host.h"
#include "platform/MessageBox.h"
#include "platform/scripted/ScriptedHost.h"

namespace test_support {

// A file that opens but fails at its first read.
inline constexpr const char* UnreadableFile = "/proc/self/mem";

// Runs `read` on the scripted host and expects the run-time error report naming the file, then the
// program's end.
inline void ExpectReadFailureEndsProgram(const std::function<void()>& read) {
    if (!std::filesystem::exists(UnreadableFile)) GTEST_SKIP() << "needs " << UnreadableFile;
    platform::scripted::ScriptedHost host;
    host.AnswerMessage("Run-time Error", platform::IdOk);
    try {
        read();
        ADD_FAILURE() << "a failed read must end the program";
    } catch (const platform::scripted::ProgramExit& exit) {
        EXPECT_EQ(exit.Code, platform::IoErrorExitCode);
    }
    ASSERT_EQ(host.Messages().size(), 1u);
    EXPECT_EQ(host.Messages()[0].Caption, "Run-time Error");
    EXPECT_NE(host.Messages()[0].Text.find(UnreadableFile), std::string::npos) << host.Messages()[0].Text;
}

}  // namespace test_support
