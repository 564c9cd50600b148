#pragma once

#include <vector>

#include "foundation/Poisson.h"
#include "foundation/RandomGenerator.h"

namespace spectrometer {

// foundation::PoissonDeviate for callers that draw from many means in turn, each of which stays the
// same for a long while. It gives the same deviates from the same seed, bit for bit, with the same
// uniform draws in the same order:
// - every mean keeps a PoissonState of its own, so what the deviate works out for a new mean is
//   worked out once;
// - ln(k!) of whole k is remembered;
// - a trial of the rejection method is first looked at in double precision, with a bound on the
//   error of every value; the extended tangent, whose sine and cosine take most of the time, is
//   worked out only when a bound leaves the count or the acceptance in doubt.
// Every value that decides a draw in the end comes from the same expression as in PoissonDeviate.
class CachedPoisson {
public:
    // Every error bound is this many times the worst error the double arithmetic can make; a larger
    // value only sends more trials down the exact path.
    static constexpr double DefaultErrorMargin = 40.0;

    explicit CachedPoisson(double errorMargin = DefaultErrorMargin) : errorMargin_(errorMargin) {}

    // The deviate PoissonDeviate(mean, state, rng) gives; state should belong to this mean alone.
    long double Deviate(long double mean, foundation::PoissonState& state, foundation::RandomGenerator& rng);

private:
    long double Rejection(long double mean, const foundation::PoissonState& state,
                          foundation::RandomGenerator& rng);
    // LogGamma(k + 1) for whole k >= 0.
    long double LogFactorial(long double k);

    double errorMargin_;
    // ln(k!) by k; NaN where not yet asked for.
    std::vector<long double> logFactorials_;
};

}  // namespace spectrometer
