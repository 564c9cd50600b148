#include "spectrometer/CachedPoisson.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "foundation/Poisson.h"
#include "foundation/RandomGenerator.h"

namespace spectrometer {
namespace {

// Draws `count` deviates of each mean from PoissonDeviate and from CachedPoisson with the same seed
// and expects the same value from the same uniform draws every time.
void ExpectSameDeviates(long double mean, std::uint32_t seed, double errorMargin, int count) {
    foundation::RandomGenerator referenceRng;
    foundation::RandomGenerator rng;
    referenceRng.SetSeed(seed);
    rng.SetSeed(seed);
    foundation::PoissonState referenceState;
    foundation::PoissonState state;
    CachedPoisson deviates(errorMargin);
    for (int i = 0; i < count; ++i) {
        const long double expected = foundation::PoissonDeviate(mean, referenceState, referenceRng);
        const long double actual = deviates.Deviate(mean, state, rng);
        ASSERT_EQ(actual, expected) << "mean " << mean << ", seed " << seed << ", margin " << errorMargin
                                    << ", draw " << i;
        ASSERT_EQ(rng.Seed(), referenceRng.Seed()) << "uniform draws differ: mean " << mean << ", seed " << seed
                                                   << ", margin " << errorMargin << ", draw " << i;
    }
}

TEST(CachedPoissonTest, SameDeviatesAsPoissonDeviate) {
    struct Case {
        long double mean;
        const char* why;
    };
    const std::vector<Case> cases = {
        {0.0L, "no photons at all: one draw each"},
        {0.005L, "the default sky of a channel"},
        {11.999L, "just below the switch to rejection"},
        {12.0L, "exactly 12 uses rejection"},
        {50.0L, "a star at the base magnitude"},
        {937.25L, "a bright star"},
        {70000.0L, "counts above the remembered ln(k!)"},
    };
    // The default margin takes the double path almost always; the wide ones send a good share of the
    // counts and some dozens of the acceptances down the exact path.
    const std::vector<double> margins = {CachedPoisson::DefaultErrorMargin, 1.0e12, 1.0e13};
    ASSERT_FALSE(cases.empty());
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        for (const double margin : margins) {
            for (const std::uint32_t seed : {1u, 0x9E3779B9u}) ExpectSameDeviates(c.mean, seed, margin, 4000);
        }
    }
}

TEST(CachedPoissonTest, KeepsEveryMeanApart) {
    // Means drawn in turn, each with a state of its own, give what PoissonDeviate gives on one state
    // that starts over at every change of mean.
    const std::vector<long double> means = {50.0L, 0.005L, 12.0L, 3.5L, 50.0L, 200.0L};
    foundation::RandomGenerator referenceRng;
    foundation::RandomGenerator rng;
    referenceRng.SetSeed(20260101u);
    rng.SetSeed(20260101u);
    foundation::PoissonState referenceState;
    std::vector<foundation::PoissonState> states(means.size());
    CachedPoisson deviates;
    for (int round = 0; round < 2000; ++round) {
        for (std::size_t m = 0; m < means.size(); ++m) {
            const long double expected = foundation::PoissonDeviate(means[m], referenceState, referenceRng);
            ASSERT_EQ(deviates.Deviate(means[m], states[m], rng), expected) << "round " << round << ", mean " << means[m];
            ASSERT_EQ(rng.Seed(), referenceRng.Seed()) << "round " << round << ", mean " << means[m];
        }
    }
}

}  // namespace
}  // namespace spectrometer
