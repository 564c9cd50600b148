#include "spectrometer/CachedPoisson.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <limits>
#include <numbers>

namespace spectrometer {
namespace {

// Far above any count a channel gains in one step; rarer, larger k are worked out each time.
constexpr long double LogFactorialLimit = 65536.0L;

// A double's relative rounding, twice over; also half a double's unit in the last place at the
// angles drawn, [0, pi).
constexpr double DoubleError = 0x1p-52;

// Nearer than this to its pole the slope of the tangent changes too fast for the simple bound.
constexpr double LargestApproximateTangent = 0x1p20;
// Counts from here on are not all whole doubles.
constexpr double LargestApproximateCount = 0x1p52;

// One trial of the rejection method: its whole count (-1 when negative: the angle is drawn again)
// and its tangent, either exact or within Error of Approximate.
struct Trial {
    long double Count = -1.0L;
    bool Exact = false;
    long double Tangent = 0.0L;
    double Approximate = 0.0;
    double Error = 0.0;
};

// The trial as PoissonDeviate forms it: sinl / cosl, scaled and shifted, truncated.
Trial ExactTrial(long double angle, long double mean, const foundation::PoissonState& state) {
    Trial trial;
    trial.Exact = true;
    trial.Tangent = sinl(angle) / cosl(angle);
    const long double em = state.SqrtTwoMean * trial.Tangent + mean;
    if (em >= 0.0L) trial.Count = truncl(em);
    return trial;
}

// The trial from the double tangent where its bounds settle the count, else the exact trial.
Trial LookAtTrial(long double angle, long double mean, const foundation::PoissonState& state, double margin) {
    const double y = std::tan(static_cast<double>(angle));
    if (!(std::fabs(y) <= LargestApproximateTangent)) return ExactTrial(angle, mean, state);
    Trial trial;
    trial.Approximate = y;
    // The angle's rounding to double times the slope 1 + y^2, plus the double tangent's own error.
    trial.Error = margin * DoubleError * (1.0 + y * y + std::fabs(y));
    const auto scale = static_cast<double>(state.SqrtTwoMean);
    const auto centre = static_cast<double>(mean);
    const double count = scale * y + centre;
    // The tangent's error through the scale, and the roundings of scale, centre, product and sum.
    const double slack = scale * trial.Error + margin * DoubleError * (scale * std::fabs(y) + centre);
    const double low = count - slack;
    const double high = count + slack;
    if (high < 0.0) return trial;
    if (!(low >= 0.0 && high < LargestApproximateCount)) return ExactTrial(angle, mean, state);
    const auto whole = static_cast<double>(static_cast<std::int64_t>(low));
    if (!(high < whole + 1.0)) return ExactTrial(angle, mean, state);
    trial.Count = whole;
    return trial;
}

// Whether the uniform u accepts the trial whose log ratio to the envelope's peak is e.
bool Accepts(long double u, long double angle, const Trial& trial, long double e, double margin) {
    // Far below the envelope the ratio is 0, and so is the acceptance bound, whatever the tangent.
    if (e < -30.0L) return !(u > 0.0L);
    long double tangent = trial.Tangent;
    if (!trial.Exact) {
        const auto exponent = static_cast<double>(e);
        const double r = std::exp(exponent);
        // e's rounding to double, exp's own error, and the roundings of the products.
        const double relative = margin * DoubleError * (2.0 + std::fabs(exponent));
        const double low = trial.Approximate - trial.Error;
        const double high = trial.Approximate + trial.Error;
        const double largestSquare = std::max(low * low, high * high);
        const double smallestSquare = low <= 0.0 && high >= 0.0 ? 0.0 : std::min(low * low, high * high);
        const auto uniform = static_cast<double>(u);  // exact: a multiple of 2^-32
        if (uniform > 0.9 * (1.0 + largestSquare) * r * (1.0 + relative)) return false;
        if (uniform < 0.9 * (1.0 + smallestSquare) * r * (1.0 - relative)) return true;
        tangent = sinl(angle) / cosl(angle);
    }
    const long double r = expl(e);
    const long double t = 0.9L * (1.0L + tangent * tangent) * r;
    return !(u > t);
}

}  // namespace

long double CachedPoisson::Deviate(long double mean, foundation::PoissonState& state,
                                   foundation::RandomGenerator& rng) {
    if (mean < foundation::PoissonRejectionFrom) return foundation::PoissonDirect(mean, state, rng);
    foundation::PrepareRejection(mean, state);
    return Rejection(mean, state, rng);
}

long double CachedPoisson::Rejection(long double mean, const foundation::PoissonState& state,
                                     foundation::RandomGenerator& rng) {
    for (;;) {
        long double angle = 0.0L;
        Trial trial;
        do {
            angle = std::numbers::pi_v<long double> * rng.Random();
            trial = LookAtTrial(angle, mean, state, errorMargin_);
        } while (trial.Count < 0.0L);
        const long double e = trial.Count * state.LogMean - LogFactorial(trial.Count) - state.G;
        if (Accepts(rng.Random(), angle, trial, e, errorMargin_)) return trial.Count;
    }
}

long double CachedPoisson::LogFactorial(long double k) {
    if (!(k < LogFactorialLimit)) return foundation::LogGamma(k + 1.0L);
    // Whole and small, so exact through a double, which converts to an index far more quickly.
    const auto index = static_cast<std::size_t>(static_cast<std::int64_t>(static_cast<double>(k)));
    if (index >= logFactorials_.size()) {
        logFactorials_.resize(index + 1, std::numeric_limits<long double>::quiet_NaN());
    }
    long double& value = logFactorials_[index];
    if (std::isnan(value)) value = foundation::LogGamma(k + 1.0L);
    return value;
}

}  // namespace spectrometer
