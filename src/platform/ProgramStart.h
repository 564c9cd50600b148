#pragma once

#include <string_view>

namespace platform {

// The codes a failed program start reports, numbered as the messages that explain them.
inline constexpr long StartOutOfMemory = 0;
inline constexpr long StartFileNotFound = 2;
inline constexpr long StartPathNotFound = 3;
inline constexpr long StartUnknownType = 14;  // a file the system cannot run
inline constexpr long StartRefused = 31;      // any other reason
// A started program's number is above every code.
inline constexpr long FirstProgramNumber = 33;

// The code of a start that failed with `err` (an errno value) for the program `path`.
long StartCodeFromErrno(int err, std::string_view path);

}  // namespace platform
