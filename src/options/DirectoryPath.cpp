#include "options/DirectoryPath.h"

#include "options/ExerciseOptions.h"
#include "foundation/FixedText.h"

namespace options {

std::string WithDirectorySeparator(std::string_view typed) {
    if (typed.empty() || typed.ends_with(':') || typed.ends_with('\\') || typed.ends_with('/')) {
        return std::string(typed);
    }
    return foundation::CutText(std::string(typed) + "\\", app::PathSize - 1);
}

std::string ShownDirectory(std::string_view stored) {
    if (stored.ends_with('\\')) stored.remove_suffix(1);
    return std::string(stored);
}

}  // namespace options
