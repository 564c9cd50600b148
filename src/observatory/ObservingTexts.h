#pragma once

#include <string>

#include "foundation/Calendar.h"

namespace observatory {

// "-12h 34m 56s ": sign, hours right-aligned in 4 characters, whole seconds.
std::string RightAscensionText(long double ra);
// "  45d 07' 30\" ".
std::string DeclinationText(long double dec);
// "Local Time: " and the time of day to the minute, " 9:05  ".
std::string LocalTimeText(const foundation::ClockTime& time);

}  // namespace observatory
