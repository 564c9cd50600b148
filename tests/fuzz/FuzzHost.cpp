#include "FuzzHost.h"

#include <ostream>

namespace fuzz {
namespace {

// A stream without a buffer drops whatever is written to it.
std::ostream& Discard() {
    static std::ostream sink(nullptr);
    return sink;
}

}  // namespace

FuzzHost::FuzzHost() : ConsoleHost(Discard(), Discard()) {}

void FuzzHost::ExitProgram(int code) { throw ProgramEnded{code}; }

}  // namespace fuzz
