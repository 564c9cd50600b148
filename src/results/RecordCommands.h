#pragma once

#include <string>

#include "results/ResultsSet.h"

namespace platform {
class Window;
}

namespace results {

// "&Record": edits the record of the unknown (found by its name) or offers a new one with the
// unknown's magnitude (NoMagnitude when none is loaded).
void RecordCommand(platform::Window* parent, ResultsSet& results, const std::string& unknownName,
                   float unknownMagnitude);

// "Re&View": the list of records, then the edit or deletion chosen there.
void ReviewCommand(platform::Window* parent, ResultsSet& results);

// "&Back": true when the student confirms leaving; a warning with a beep when the results were
// neither saved nor printed.
bool ConfirmBack(const ResultsSet& results);

}  // namespace results
