#pragma once

#include <string>
#include <string_view>

#include "results/ResultsSet.h"

namespace accounting {
class LoginRecord;
}

namespace app {
struct ExerciseOptions;
}

namespace results {

// The data directory, the student's file stem and ".CTX" (or another extension, for files beside it).
std::string ResultsFileName(const app::ExerciseOptions& options, const accounting::LoginRecord& login,
                            std::string_view extension = ".CTX");

// "Object", magnitude, "Spectrum", "Remarks" separated by tabs; no escaping, the magnitude cut to 6 characters.
std::string RecordLine(const ClassificationRecord& record);
// A line after the heading line read back field by field up to the next quote or tab; a line of
// any shape gives a record (a blank one an empty record with no magnitude).
ClassificationRecord ParseRecordLine(std::string_view line);

// Writes the whole set with its header, or (append) adds its records to the end of the file,
// through a temporary file that replaces the old one only once it is complete. A failed save
// leaves the old file as it was. Sets SavedMark on success; returns a result code.
int WriteResultsFile(ResultsSet& results, const std::string& name, bool append);

// Adds the records after the heading line, in the file's order, before those already in the set.
// Nothing is loaded from a file that cannot be opened or has no heading line.
void ReadResultsFile(ResultsSet& results, const std::string& name);

}  // namespace results
