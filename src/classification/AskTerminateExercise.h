#pragma once

#include <string_view>

namespace classification {

// The classification's answer to a file it cannot read: firstLine, the path and the result code,
// then "Terminate Exercise?". Yes ends the program at once; No returns, and the caller carries on
// without the file.
void AskTerminateExercise(std::string_view firstLine, std::string_view path, int ioResult);

}  // namespace classification
