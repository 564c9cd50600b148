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
    std::uint32_t TickMs() const override { return static_cast<std::uint32_t>(elapsedMs_); }

    // Local date and time of day (hundredths of a second kept).
    void Set(int year, int month, int day, int hour, int minute, int second, int hundredths = 0);
    void AdvanceMs(std::int64_t ms);
    std::int64_t ElapsedMs() const { return elapsedMs_; }

private:
    std::chrono::sys_time<std::chrono::milliseconds> now_;
    std::int64_t elapsedMs_ = 0;
};

}  // namespace platform::scripted
