#pragma once

#include <map>
#include <string>

#include <sys/types.h>

#include "platform/ProgramStart.h"

namespace platform::qt {

// Programs started for the user, without a shell: the command line is split into words and the
// first is looked up on the PATH. Each gets a number above the error codes, so that a small
// process id is never taken for an error.
class SpawnedPrograms {
public:
    long Start(const std::string& commandLine);
    // False once the program has ended (it is then reaped).
    bool Running(long process);

private:
    std::map<long, pid_t> started_;
    long next_ = FirstProgramNumber;
};

}  // namespace platform::qt
