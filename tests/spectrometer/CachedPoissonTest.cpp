#include "spectrometer/CachedPoisson.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <numbers>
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

// A draw of the rejection method built on the edge of what the double look at a trial can
// settle: the mean is chosen, to the last bit, so that the first trial after the seed lands within
// rounding of a whole count or its acceptance within rounding of its bound.
struct EdgeCase {
    long double Mean;
    std::uint32_t Seed;
};

// The first trial after `seed`, as PoissonDeviate forms it: the tangent and the second uniform.
struct FirstTrial {
    long double Tangent;
    long double Uniform;
};

FirstTrial FirstTrialAfter(std::uint32_t seed) {
    foundation::RandomGenerator rng;
    rng.SetSeed(seed);
    const long double angle = std::numbers::pi_v<long double> * rng.Random();
    return {sinl(angle) / cosl(angle), rng.Random()};
}

foundation::PoissonState StateFor(long double mean) {
    foundation::PoissonState state;
    foundation::PrepareRejection(mean, state);
    return state;
}

// The trial's count before truncation and its acceptance bound, as PoissonDeviate works them out.
long double Count(long double mean, long double tangent) { return StateFor(mean).SqrtTwoMean * tangent + mean; }

long double Bound(long double mean, long double tangent) {
    const foundation::PoissonState state = StateFor(mean);
    const long double count = truncl(Count(mean, tangent));
    const long double e = count * state.LogMean - foundation::LogGamma(count + 1.0L) - state.G;
    return 0.9L * (1.0L + tangent * tangent) * expl(e);
}

// Near 200 photons, for trials near the peak, which are mostly accepted.
constexpr long double EdgeMean = 200.0L;

// The means on either side of the one where the trial's count reaches `whole`: one bit apart, the
// count just below the whole number and just on it.
std::vector<long double> MeansAroundCount(long double tangent, long double whole) {
    const long double root = -tangent + sqrtl(tangent * tangent + 2.0L * whole);
    long double mean = root * root / 2.0L;
    while (Count(mean, tangent) >= whole) mean = nextafterl(mean, 0.0L);
    while (Count(mean, tangent) < whole) mean = nextafterl(mean, HUGE_VALL);
    return {nextafterl(mean, 0.0L), mean};
}

std::vector<EdgeCase> CountEdges() {
    std::vector<EdgeCase> cases;
    for (std::uint32_t seed = 1; cases.size() < 64; ++seed) {
        const long double tangent = FirstTrialAfter(seed).Tangent;
        if (!(fabsl(tangent) < 1.0L)) continue;
        const long double whole = nearbyintl(EdgeMean + sqrtl(2.0L * EdgeMean) * tangent);
        for (const long double mean : MeansAroundCount(tangent, whole)) cases.push_back({mean, seed});
    }
    return cases;
}

// Between the means at which the count becomes `whole` and `whole` + 1, the two one bit apart at
// which the bound passes the uniform, if it does there.
std::vector<long double> MeansAroundBound(const FirstTrial& trial, long double whole) {
    long double low = MeansAroundCount(trial.Tangent, whole)[1];
    long double high = MeansAroundCount(trial.Tangent, whole + 1.0L)[0];
    const bool lowAccepts = !(trial.Uniform > Bound(low, trial.Tangent));
    if (lowAccepts == !(trial.Uniform > Bound(high, trial.Tangent))) return {};
    for (;;) {
        const long double middle = low + (high - low) / 2.0L;
        if (middle == low || middle == high) return {low, high};
        (!(trial.Uniform > Bound(middle, trial.Tangent)) == lowAccepts ? low : high) = middle;
    }
}

std::vector<EdgeCase> AcceptanceEdges() {
    std::vector<EdgeCase> cases;
    for (std::uint32_t seed = 1; cases.size() < 32; ++seed) {
        const FirstTrial trial = FirstTrialAfter(seed);
        if (!(fabsl(trial.Tangent) < 1.0L)) continue;
        // At small means the bound sweeps widely as the mean moves the count's fraction.
        for (long double whole = 14.0L; whole < 60.0L; whole += 1.0L) {
            for (const long double mean : MeansAroundBound(trial, whole)) cases.push_back({mean, seed});
        }
    }
    return cases;
}

// How many of the cases give other deviates than PoissonDeviate, or other uniform draws, within
// their first few draws.
int Disagreements(const std::vector<EdgeCase>& cases, double errorMargin) {
    int disagreements = 0;
    for (const EdgeCase& c : cases) {
        foundation::RandomGenerator referenceRng;
        foundation::RandomGenerator rng;
        referenceRng.SetSeed(c.Seed);
        rng.SetSeed(c.Seed);
        foundation::PoissonState referenceState;
        foundation::PoissonState state;
        CachedPoisson deviates(errorMargin);
        for (int draw = 0; draw < 3; ++draw) {
            const long double expected = foundation::PoissonDeviate(c.Mean, referenceState, referenceRng);
            if (deviates.Deviate(c.Mean, state, rng) != expected || rng.Seed() != referenceRng.Seed()) {
                ++disagreements;
                break;
            }
        }
    }
    return disagreements;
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

TEST(CachedPoissonTest, SameDeviatesOnTheEdgeOfRounding) {
    const std::vector<EdgeCase> counts = CountEdges();
    const std::vector<EdgeCase> acceptances = AcceptanceEdges();
    ASSERT_FALSE(counts.empty());
    ASSERT_FALSE(acceptances.empty());
    EXPECT_EQ(Disagreements(counts, CachedPoisson::DefaultErrorMargin), 0)
        << "counts within rounding of a whole number";
    EXPECT_EQ(Disagreements(acceptances, CachedPoisson::DefaultErrorMargin), 0)
        << "acceptances within rounding of their bound";
    // The cases are sharp: trusting the double arithmetic without a margin goes wrong on them.
    EXPECT_GT(Disagreements(counts, 0.0), 0);
    EXPECT_GT(Disagreements(acceptances, 0.0), 0);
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
