#include "observatory/ObservingTexts.h"

#include "foundation/Sexagesimal.h"

namespace observatory {

std::string RightAscensionText(long double ra) { return foundation::FormatDMS(ra, 0, "h ", "m ", "s "); }

std::string DeclinationText(long double dec) { return foundation::FormatDMS(dec, 0, "d ", "' ", "\" "); }

std::string LocalTimeText(const foundation::ClockTime& time) {
    return "Local Time: " + foundation::FormatClockTime(time, 0, ":", "  ");
}

}  // namespace observatory
