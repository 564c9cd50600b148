#pragma once

#include <string>
#include <string_view>

namespace options {

// The data directory as the instructor typed it, ready to have file names put after it: a path
// that ends in ":", "\" or "/" is kept, any other gets a "\" (within the 80 characters the
// options keep). An empty path stays empty: the current directory.
std::string WithDirectorySeparator(std::string_view typed);

// Why a typed data directory cannot be kept: one that needs its final "\" but fills the 80
// characters already would lose the separator, and every file name would run into its last
// component. Empty when it can be kept.
std::string DirectoryRefusal(std::string_view typed);

// The data directory as the dialog shows it: without the backslash that ends it.
std::string ShownDirectory(std::string_view stored);

}  // namespace options
