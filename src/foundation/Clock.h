#pragma once

#include <cstdint>

namespace foundation {

// What the system clock says now, in the pieces the program asks for.
struct ClockReading {
    std::int16_t Year = 0;
    std::uint8_t Month = 1;
    std::uint8_t Day = 1;
    std::uint8_t Hour = 0;
    std::uint8_t Minute = 0;
    std::uint8_t Second = 0;
    std::uint8_t Hundredths = 0;
};

// Every read of the date, the time of day and the millisecond tick goes through one of these,
// so that tests and the scripted host can set the time.
class Clock {
public:
    virtual ~Clock() = default;
    virtual ClockReading Now() const = 0;
    // Milliseconds since some fixed moment; only differences are meaningful.
    virtual std::uint32_t TickMs() const = 0;
};

// The computer's own local time.
class SystemClock final : public Clock {
public:
    ClockReading Now() const override;
    std::uint32_t TickMs() const override;
};

}  // namespace foundation
