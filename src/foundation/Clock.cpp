#include "foundation/Clock.h"

#include <chrono>
#include <ctime>

namespace foundation {

ClockReading SystemClock::Now() const {
    using namespace std::chrono;
    const auto now = system_clock::now();
    const std::time_t seconds = system_clock::to_time_t(now);
    const auto hundredths = duration_cast<milliseconds>(now.time_since_epoch()).count() % 1000 / 10;
    const std::tm local = *std::localtime(&seconds);
    ClockReading r;
    r.Year = static_cast<std::int16_t>(local.tm_year + 1900);
    r.Month = static_cast<std::uint8_t>(local.tm_mon + 1);
    r.Day = static_cast<std::uint8_t>(local.tm_mday);
    r.Hour = static_cast<std::uint8_t>(local.tm_hour);
    r.Minute = static_cast<std::uint8_t>(local.tm_min);
    // A leap second shows as 59 so that the seconds field stays below 60.
    r.Second = static_cast<std::uint8_t>(local.tm_sec > 59 ? 59 : local.tm_sec);
    r.Hundredths = static_cast<std::uint8_t>(hundredths);
    return r;
}

std::uint32_t SystemClock::TickMs() const {
    using namespace std::chrono;
    return static_cast<std::uint32_t>(
        duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count());
}

}  // namespace foundation
