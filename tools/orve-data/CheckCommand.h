#pragma once

#include <ostream>

#include "Arguments.h"

namespace orvedata {

// Reads every file that the options of the exercise directory name, as the program running in that
// directory reads them, and writes each problem to `out` as FILE:LINE: what is wrong (line 0 for
// the file as a whole), then a summary. Returns 1 when there was a problem, else 0. A loader that
// ends the program on a failed read ends the check through the current host.
int RunCheck(const CheckCommand& command, std::ostream& out);

}  // namespace orvedata
