#pragma once

#include <string>
#include <vector>

#include "foundation/Calendar.h"
#include "results/ResultsSet.h"

namespace platform {
class Window;
}

namespace results {

// The results report in fixed columns: date, time and table, the students, the title, the column
// headings and one line per record, with long remarks wrapped below at their column.
std::vector<std::string> ResultsReport(ResultsSet& results, const foundation::CalendarDate& now);

// "&Print": the report on the default printer. The results count as printed only when the whole
// report reached the printer (or its file, on a machine without one, whose name is told).
void PrintCommand(platform::Window* owner, ResultsSet& results);

}  // namespace results
