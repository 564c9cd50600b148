#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <vector>

#include <sys/types.h>
#include <sys/wait.h>
#include <unistd.h>

namespace test_support {

// Runs `program` in `count` child processes that all start at the same moment (each is given its
// index) and returns their exit codes in index order; -1 for a child that did not exit normally.
// A child that throws exits with 99.
inline std::vector<int> RunAtOnce(int count, const std::function<int(int index)>& program) {
    int gate[2];
    if (::pipe(gate) != 0) {
        ADD_FAILURE() << "pipe failed";
        return {};
    }
    std::vector<pid_t> children;
    for (int index = 0; index < count; ++index) {
        const pid_t child = ::fork();
        if (child < 0) {
            ADD_FAILURE() << "fork failed";
            break;
        }
        if (child == 0) {
            ::close(gate[1]);
            char none;
            (void)!::read(gate[0], &none, 1);  // returns when the parent closes the gate
            int code = 99;
            try {
                code = program(index);
            } catch (...) {
            }
            std::_Exit(code);  // never back into the test runner
        }
        children.push_back(child);
    }
    ::close(gate[0]);
    ::close(gate[1]);
    std::vector<int> codes;
    for (pid_t child : children) {
        int status = 0;
        ::waitpid(child, &status, 0);
        codes.push_back(WIFEXITED(status) ? WEXITSTATUS(status) : -1);
    }
    return codes;
}

}  // namespace test_support
