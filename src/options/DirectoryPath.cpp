/*
 * Converts the data directory between its typed, stored and shown forms; DirectoryRefusal has to
 * be asked before WithDirectorySeparator, which cuts an over-long path without a word, and both go
 * by NeedsSeparator so that they agree.
 */
#include "options/DirectoryPath.h"

#include <string>

#include "options/ExerciseOptions.h"
#include "foundation/FixedText.h"

namespace options {

namespace {

bool NeedsSeparator(std::string_view typed) {
    return !typed.empty() && !typed.ends_with(':') && !typed.ends_with('\\') && !typed.ends_with('/');
}

}  // namespace

std::string WithDirectorySeparator(std::string_view typed) {
    if (!NeedsSeparator(typed)) return std::string(typed);
    return foundation::CutText(std::string(typed) + "\\", app::PathSize - 1);
}

std::string DirectoryRefusal(std::string_view typed) {
    constexpr std::size_t Kept = app::PathSize - 1;
    // A path of 79 characters still has room for its backslash, one of 80 has not.
    if (!NeedsSeparator(typed) || typed.size() < Kept) return {};
    return "Directory Path: at most " + std::to_string(Kept - 1) + " characters, so that its final \\ fits in the " +
           std::to_string(Kept) + " the options keep.";
}

std::string ShownDirectory(std::string_view stored) {
    if (stored.ends_with('\\')) stored.remove_suffix(1);
    return std::string(stored);
}

}  // namespace options
