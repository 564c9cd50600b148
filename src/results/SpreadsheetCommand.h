#pragma once

#include <string>

namespace results {

// "Sp&Readsheet": starts the configured program as it stands (no shell, nothing added), unless the
// one started before (`instance`, 0 for none) still runs. A failed start is told with its code.
void SpreadsheetCommand(const std::string& commandLine, long& instance);

}  // namespace results
