#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace foundation {

// An angle or an hour value split into whole units, minutes and seconds.
struct Sexagesimal {
    std::int16_t Whole = 0;     // always >= 0; the sign is in Sign
    std::int16_t Minutes = 0;   // 0 .. 59
    long double Seconds = 0.0L; // 0 <= Seconds < 60
    std::int8_t Sign = 1;       // +1 or -1
};

Sexagesimal ToSexagesimal(long double x);
long double FromSexagesimal(const Sexagesimal& s);

// Sign or blank and whole units right-aligned in 4 characters, sep1, two-digit minutes, sep2,
// seconds with `decimals` decimals and two digits before the point, sep3. Whole units wrap at 360.
std::string FormatDMS(long double x, int decimals, std::string_view sep1, std::string_view sep2,
                      std::string_view sep3);

// As FormatDMS, with the seconds folded into the minutes as their fraction.
std::string FormatDM(long double x, int decimals, std::string_view sep1, std::string_view sep2);

}  // namespace foundation
