#pragma once

#include "foundation/Clock.h"

namespace test_support {

// A clock that always reads the same moment.
class FixedClock final : public foundation::Clock {
public:
    explicit FixedClock(foundation::ClockReading reading) : reading_(reading) {}
    foundation::ClockReading Now() const override { return reading_; }
    std::uint32_t TickMs() const override { return 0; }

private:
    foundation::ClockReading reading_;
};

}  // namespace test_support
