#pragma once

#include "ConsoleHost.h"

namespace fuzz {

// The program asked to end, as the input/output error report does after its message. For a fuzz
// target that is an ordinary outcome of a bad file, not a fault.
struct ProgramEnded {
    int Code = 0;
};

// The console host of orve-data, silent, whose end of the program unwinds to the harness with
// ProgramEnded instead of ending the fuzzer's process.
class FuzzHost final : public orvedata::ConsoleHost {
public:
    FuzzHost();
    [[noreturn]] void ExitProgram(int code) override;
};

}  // namespace fuzz
