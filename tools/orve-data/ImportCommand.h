#pragma once

#include <ostream>
#include <string>
#include <vector>

#include "Arguments.h"

namespace orvedata {

// The .CSP names for spectra of the files `sources`, one each, in their order: the first 5
// characters of `prefix` (as the exercise lists a student's saved spectra by them), then the
// letters and digits of the source's name in capitals, 8 characters in all; a name taken by an
// earlier source ends in a number instead.
std::vector<std::string> ImportedFileNames(const std::vector<std::string>& sources, const std::string& prefix);

int RunImport(const ImportCommand& command, std::ostream& out, std::ostream& err);

}  // namespace orvedata
