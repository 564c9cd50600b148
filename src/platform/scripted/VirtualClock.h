#pragma once

#include <chrono>
#include <cstdint>

#include "foundation/Clock.h"

namespace platform::scripted {

// A clock that moves only when the test moves it.
class VirtualClock final : public foundation::Clock {
public:
    VirtualClock();

    foundation::ClockReading Now() const override;
    std::uint32_t TickMs() const override { return static_cast<std::uint32_t>(ElapsedMs()); }

    // Local date and time of day (hundredths of a second kept).
    void Set(int year, int month, int day, int hour, int minute, int second, int hundredths = 0);
    void AdvanceMs(std::int64_t ms) { Advance(std::chrono::milliseconds(ms)); }
    // Microseconds kept, for timers whose period is a system tick of 54.925 ms.
    void Advance(std::chrono::microseconds by);
    std::chrono::microseconds Elapsed() const { return elapsed_; }
    std::int64_t ElapsedMs() const { return std::chrono::floor<std::chrono::milliseconds>(elapsed_).count(); }

private:
    std::chrono::sys_time<std::chrono::microseconds> now_;
    std::chrono::microseconds elapsed_{0};
};

}  // namespace platform::scripted
