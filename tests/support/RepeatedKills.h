#pragma once

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <functional>
#include <random>
#include <thread>

#include <signal.h>
#include <sys/types.h>
#include <sys/wait.h>
#include <unistd.h>

namespace test_support {

// Starts a child process that runs `save` over and over (it is given the round, 0, 1, 2, ...)
// and kills it with SIGKILL at a random moment, `kills` times; `check` then looks at what was
// left on the disk. The moments come from a fixed seed, so that a failure repeats.
inline void KillDuringSaves(int kills, const std::function<void(long round)>& save,
                            const std::function<void(int kill)>& check) {
    std::mt19937 moments(20261222);
    std::uniform_int_distribution<int> delayMicroseconds(0, 4000);
    for (int kill = 0; kill < kills; ++kill) {
        const pid_t child = ::fork();
        ASSERT_GE(child, 0) << "fork failed";
        if (child == 0) {
            try {
                for (long round = 0;; ++round) save(round);
            } catch (...) {
            }
            std::_Exit(1);  // never back into the test runner
        }
        std::this_thread::sleep_for(std::chrono::microseconds(delayMicroseconds(moments)));
        ::kill(child, SIGKILL);
        int status = 0;
        ASSERT_EQ(::waitpid(child, &status, 0), child);
        ASSERT_TRUE(WIFSIGNALED(status)) << "the saving child ended by itself, status " << status;
        SCOPED_TRACE("after kill " + std::to_string(kill + 1));
        check(kill);
        if (::testing::Test::HasFailure()) return;
    }
}

}  // namespace test_support
