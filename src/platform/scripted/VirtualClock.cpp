#include "platform/scripted/VirtualClock.h"

namespace platform::scripted {

using namespace std::chrono;

VirtualClock::VirtualClock() { Set(2026, 12, 21, 9, 0, 0); }

void VirtualClock::Set(int year, int month, int day, int hour, int minute, int second, int hundredths) {
    const sys_days date = year_month_day{std::chrono::year{year}, std::chrono::month{static_cast<unsigned>(month)},
                                         std::chrono::day{static_cast<unsigned>(day)}};
    now_ = date + hours{hour} + minutes{minute} + seconds{second} + milliseconds{hundredths * 10};
}

void VirtualClock::Advance(microseconds by) {
    now_ += by;
    elapsed_ += by;
}

foundation::ClockReading VirtualClock::Now() const {
    const sys_days date = floor<days>(now_);
    const year_month_day ymd{date};
    const hh_mm_ss<microseconds> time{now_ - date};
    foundation::ClockReading r;
    r.Year = static_cast<std::int16_t>(static_cast<int>(ymd.year()));
    r.Month = static_cast<std::uint8_t>(static_cast<unsigned>(ymd.month()));
    r.Day = static_cast<std::uint8_t>(static_cast<unsigned>(ymd.day()));
    r.Hour = static_cast<std::uint8_t>(time.hours().count());
    r.Minute = static_cast<std::uint8_t>(time.minutes().count());
    r.Second = static_cast<std::uint8_t>(time.seconds().count());
    r.Hundredths = static_cast<std::uint8_t>(time.subseconds().count() / 10000);
    return r;
}

}  // namespace platform::scripted
