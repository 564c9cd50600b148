#pragma once

#include <cstdint>

#include "foundation/Clock.h"

namespace foundation {

// The program's one pseudo-random generator: a 32-bit linear congruential rule, so that a given
// seed always gives the same sequence of draws.
class RandomGenerator {
public:
    // Uniform real in [0, 1).
    long double Random();
    // Uniform integer in 0 .. n - 1; 0 for n = 0.
    std::uint32_t Random(std::uint32_t n);

    std::uint32_t Seed() const { return seed_; }
    void SetSeed(std::uint32_t seed) { seed_ = seed; }
    // Hours, minutes, seconds and hundredths of the time of day, a byte each, high to low.
    void SeedFromTime(const ClockReading& now);

private:
    std::uint32_t Advance();

    std::uint32_t seed_ = 0;
};

}  // namespace foundation
