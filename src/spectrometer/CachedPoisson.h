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
// - the tangent of the Lorentzian, whose extended sine and cosine take most of the time, is first
//   taken in double precision with a bound on its error; the extended tangent is worked out only
//   when that bound leaves the count or the acceptance in doubt.
// Every value that decides a draw comes from the same expression as in PoissonDeviate.
class CachedPoisson {
public:
    // Each bound is widened by this factor over the worst error the arithmetic can make; a larger
    // value only sends more trials down the exact path.
    static constexpr long double DefaultErrorMargin = 40.0L;

    explicit CachedPoisson(long double errorMargin = DefaultErrorMargin) : errorMargin_(errorMargin) {}

    // The deviate PoissonDeviate(mean, state, rng) gives; state should belong to this mean alone.
    long double Deviate(long double mean, foundation::PoissonState& state, foundation::RandomGenerator& rng);

private:
    // A trial's tangent: exact, or within Error of Value.
    struct Tangent {
        long double Value = 0.0L;
        long double Error = 0.0L;
        bool Exact = false;
    };

    long double Rejection(long double mean, const foundation::PoissonState& state,
                          foundation::RandomGenerator& rng);
    Tangent ApproximateTangent(long double angle) const;
    // sinl(angle) / cosl(angle), as PoissonDeviate forms it.
    static Tangent ExactTangent(long double angle);
    // The whole count of a trial, or -1 when PoissonDeviate would draw the angle again.
    long double TrialCount(long double angle, Tangent& y, long double mean,
                           const foundation::PoissonState& state) const;
    // Whether the uniform u accepts the trial whose log ratio to the envelope's peak is e.
    bool Accepts(long double u, long double angle, Tangent& y, long double e) const;

    // LogGamma(k + 1) for whole k >= 0.
    long double LogFactorial(long double k);

    long double errorMargin_;
    // ln(k!) by k; NaN where not yet asked for.
    std::vector<long double> logFactorials_;
};

}  // namespace spectrometer
