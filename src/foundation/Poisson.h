#pragma once

#include <cstdint>

#include "foundation/Clock.h"
#include "foundation/RandomGenerator.h"

namespace foundation {

// What PoissonDeviate keeps between calls, worked out again only when the mean changes.
struct PoissonState {
    long double OldMean = -1.0L;
    long double SqrtTwoMean = 0.0L;
    long double LogMean = 0.0L;
    long double G = 0.0L;
};

// Forgets the last mean and seeds rng: from the time of day when seed is 0, else with seed.
void InitPoisson(std::uint32_t seed, PoissonState& state, RandomGenerator& rng, const Clock& clock);

// A Poisson-distributed whole number of the given mean: counting uniform draws below a mean of 12,
// rejection against a Lorentzian from 12 up. Uniform reals come from rng.Random().
long double PoissonDeviate(long double mean, PoissonState& state, RandomGenerator& rng);

// The two halves of PoissonDeviate, for a generator that draws the large means its own way.
inline constexpr long double PoissonRejectionFrom = 12.0L;
// The direct method for means below PoissonRejectionFrom.
long double PoissonDirect(long double mean, PoissonState& state, RandomGenerator& rng);
// Works out the rejection method's constants for a new mean.
void PrepareRejection(long double mean, PoissonState& state);

// ln Gamma(x) by the Lanczos series, for x > 0. Where the series breaks down (x <= -4.5, or a
// non-positive series sum, which happens only for some x < 0) it writes "Temp is Zero!" or
// "Ln argument is Zero!" as a line to std::cerr and returns 0.0; neither occurs for x >= 1.
long double LogGamma(long double x);

}  // namespace foundation
