#include "foundation/RandomGenerator.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using foundation::RandomGenerator;

// Expected seeds and draws worked out by hand from seed = seed * 134775813 + 1 (mod 2^32).
TEST(RandomGenerator, FollowsTheLinearCongruentialRuleFromSeedZero) {
    struct Step { std::uint32_t seed; long double real; };
    const std::vector<Step> steps = {
        {1u, 2147483649.0L / 4294967296.0L},
        {134775814u, (134775814.0L + 2147483648.0L) / 4294967296.0L},
        {3698175007u, (3698175007.0L - 4294967296.0L + 2147483648.0L) / 4294967296.0L},
        {870078620u, (870078620.0L + 2147483648.0L) / 4294967296.0L},
    };
    RandomGenerator rng;
    EXPECT_EQ(rng.Seed(), 0u);
    for (const Step& s : steps) {
        const long double r = rng.Random();
        EXPECT_EQ(rng.Seed(), s.seed);
        EXPECT_EQ(r, s.real) << "after seed " << s.seed;
        EXPECT_GE(r, 0.0L);
        EXPECT_LT(r, 1.0L);
    }
}

TEST(RandomGenerator, IntegerDrawsScaleTheSeedIntoRange) {
    struct Case { std::uint32_t n; std::vector<std::uint32_t> draws; };
    const std::vector<Case> cases = {
        {10, {0, 0, 8, 2}},
        {600, {0, 18, 516, 121}},
        {0, {0, 0, 0, 0}},
    };
    for (const Case& c : cases) {
        RandomGenerator rng;
        for (std::uint32_t expected : c.draws) EXPECT_EQ(rng.Random(c.n), expected) << "n = " << c.n;
    }
}

TEST(RandomGenerator, RealDrawsSpanZeroToJustBelowOne) {
    // Seeds chosen so that the new seed is 0x7FFFFFFF (largest signed) and 0x80000000 (smallest).
    struct Case { std::uint32_t before; long double real; };
    const std::vector<Case> cases = {
        {3445665382u, 1.0L - 1.0L / 4294967296.0L},
        {2796574515u, 0.0L},
    };
    for (const Case& c : cases) {
        RandomGenerator rng;
        rng.SetSeed(c.before);
        EXPECT_EQ(rng.Random(), c.real) << "seed before " << c.before;
    }
}

TEST(RandomGenerator, SeedPacksTheTimeOfDay) {
    foundation::ClockReading now;
    now.Hour = 13;
    now.Minute = 45;
    now.Second = 7;
    now.Hundredths = 99;
    RandomGenerator rng;
    rng.SeedFromTime(now);
    EXPECT_EQ(rng.Seed(), (13u << 24) | (45u << 16) | (7u << 8) | 99u);
}

}  // namespace
