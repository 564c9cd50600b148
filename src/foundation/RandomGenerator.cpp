#include "foundation/RandomGenerator.h"

namespace foundation {

std::uint32_t RandomGenerator::Advance() {
    seed_ = seed_ * 134775813u + 1u;  // unsigned arithmetic wraps modulo 2^32
    return seed_;
}

long double RandomGenerator::Random() {
    const auto asSigned = static_cast<std::int32_t>(Advance());
    return (static_cast<long double>(asSigned) + 2147483648.0L) / 4294967296.0L;
}

std::uint32_t RandomGenerator::Random(std::uint32_t n) {
    const std::uint64_t product = static_cast<std::uint64_t>(Advance()) * n;
    return static_cast<std::uint32_t>(product >> 32);
}

void RandomGenerator::SeedFromTime(const ClockReading& now) {
    seed_ = (static_cast<std::uint32_t>(now.Hour) << 24) | (static_cast<std::uint32_t>(now.Minute) << 16) |
            (static_cast<std::uint32_t>(now.Second) << 8) | now.Hundredths;
}

}  // namespace foundation
