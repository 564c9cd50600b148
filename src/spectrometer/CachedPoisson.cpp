#include "spectrometer/CachedPoisson.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <limits>
#include <numbers>

namespace spectrometer {
namespace {

// Far above any count a channel gains in one step; rarer, larger k are worked out each time.
constexpr long double LogFactorialLimit = 65536.0L;

// Half a double's unit in the last place at the angles drawn, [0, pi), and a double's relative
// rounding; two extended roundings of a result.
constexpr long double DoubleError = 0x1p-52L;
constexpr long double ExtendedError = 0x1p-62L;

// Nearer than this to its pole the slope of the tangent changes too fast for the simple bound.
constexpr double LargestApproximateTangent = 0x1p20;

}  // namespace

long double CachedPoisson::Deviate(long double mean, foundation::PoissonState& state,
                                   foundation::RandomGenerator& rng) {
    if (mean < 12.0L) {
        if (mean != state.OldMean) {
            state.OldMean = mean;
            state.G = expl(-mean);
        }
        long double em = -1.0L;
        long double t = 1.0L;
        do {
            em += 1.0L;
            t *= rng.Random();
        } while (t > state.G);
        return em;
    }

    if (mean != state.OldMean) {
        state.OldMean = mean;
        state.SqrtTwoMean = sqrtl(2.0L * mean);
        state.LogMean = logl(mean);
        state.G = mean * state.LogMean - foundation::LogGamma(mean + 1.0L);
    }
    return Rejection(mean, state, rng);
}

long double CachedPoisson::Rejection(long double mean, const foundation::PoissonState& state,
                                     foundation::RandomGenerator& rng) {
    for (;;) {
        long double angle = 0.0L;
        Tangent y;
        long double em = 0.0L;
        do {
            angle = std::numbers::pi_v<long double> * rng.Random();
            y = ApproximateTangent(angle);
            em = TrialCount(angle, y, mean, state);
        } while (em < 0.0L);
        const long double e = em * state.LogMean - LogFactorial(em) - state.G;
        if (Accepts(rng.Random(), angle, y, e)) return em;
    }
}

CachedPoisson::Tangent CachedPoisson::ApproximateTangent(long double angle) const {
    const double approx = std::tan(static_cast<double>(angle));
    if (!(std::fabs(approx) <= LargestApproximateTangent)) return ExactTangent(angle);
    const long double y = approx;
    // The angle's rounding to double times the slope 1 + y^2, plus the double tangent's own error.
    return {y, errorMargin_ * DoubleError * (1.0L + y * y + fabsl(y)), false};
}

CachedPoisson::Tangent CachedPoisson::ExactTangent(long double angle) {
    return {sinl(angle) / cosl(angle), 0.0L, true};
}

long double CachedPoisson::TrialCount(long double angle, Tangent& y, long double mean,
                                      const foundation::PoissonState& state) const {
    if (!y.Exact) {
        const long double slack =
            errorMargin_ * ExtendedError * (state.SqrtTwoMean * (fabsl(y.Value) + y.Error) + mean);
        const long double low = state.SqrtTwoMean * (y.Value - y.Error) + mean - slack;
        const long double high = state.SqrtTwoMean * (y.Value + y.Error) + mean + slack;
        if (high < 0.0L) return -1.0L;
        if (low >= 0.0L && truncl(low) == truncl(high)) return truncl(low);
        y = ExactTangent(angle);
    }
    const long double em = state.SqrtTwoMean * y.Value + mean;
    return em < 0.0L ? -1.0L : truncl(em);
}

bool CachedPoisson::Accepts(long double u, long double angle, Tangent& y, long double e) const {
    // Far below the envelope the ratio is 0, and so is the acceptance bound, whatever the tangent.
    if (e < -30.0L) return !(u > 0.0L);
    if (!y.Exact) {
        const long double r = std::exp(static_cast<double>(e));
        // e's rounding to double, exp's own error, and the extended products.
        const long double relative = errorMargin_ * DoubleError * (2.0L + fabsl(e));
        const long double low = y.Value - y.Error;
        const long double high = y.Value + y.Error;
        const long double largestSquare = std::max(low * low, high * high);
        const long double smallestSquare = low <= 0.0L && high >= 0.0L ? 0.0L : std::min(low * low, high * high);
        if (u > 0.9L * (1.0L + largestSquare) * r * (1.0L + relative)) return false;
        if (u < 0.9L * (1.0L + smallestSquare) * r * (1.0L - relative)) return true;
        y = ExactTangent(angle);
    }
    const long double r = expl(e);
    const long double t = 0.9L * (1.0L + y.Value * y.Value) * r;
    return !(u > t);
}

long double CachedPoisson::LogFactorial(long double k) {
    if (k >= LogFactorialLimit) return foundation::LogGamma(k + 1.0L);
    const auto index = static_cast<std::size_t>(k);
    if (index >= logFactorials_.size()) {
        logFactorials_.resize(index + 1, std::numeric_limits<long double>::quiet_NaN());
    }
    long double& value = logFactorials_[index];
    if (std::isnan(value)) value = foundation::LogGamma(k + 1.0L);
    return value;
}

}  // namespace spectrometer
