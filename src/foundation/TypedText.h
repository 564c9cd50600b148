#pragma once

#include <string>
#include <string_view>

namespace foundation {

// What a student typed or pasted, without the control characters that would break the lines of
// the files it goes into (a name with a line break would write lines of its own into the log, a
// tab would split a results line): a run of them between other characters becomes one blank, a
// run at either end goes.
std::string WithoutControlCharacters(std::string_view typed);

}  // namespace foundation
