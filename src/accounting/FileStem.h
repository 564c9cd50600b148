#pragma once

#include <string>
#include <string_view>

namespace accounting {

// The stem of the results file name from the first student's name: the first letter and the last
// word ("John Smith" -> "JSmith", at most 7 characters), or a single word's first 8 characters; only
// when the students answered Yes to finishing the login. Characters that do not belong in a file
// name or cannot be carried in the program's quoted lists (quotes, apostrophes) are dropped, and
// "NOLOG" stands in when nothing usable is left.
std::string MakeFileStem(std::string_view name1, bool answeredYes);

}  // namespace accounting
