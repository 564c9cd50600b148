#pragma once

#include <ostream>

#include "Arguments.h"

namespace orvedata {

// Each command writes its findings to `out` and its complaints to `err`, and returns the exit code:
// 0 done, 1 a file that cannot be read or written.
int RunSpectrum(const SpectrumCommand& command, std::ostream& out, std::ostream& err);
int RunSimulate(const SimulateCommand& command, std::ostream& out, std::ostream& err);

}  // namespace orvedata
