#include "foundation/Poisson.h"

#include <array>
#include <cmath>
#include <iostream>
#include <numbers>

namespace foundation {

void InitPoisson(std::uint32_t seed, PoissonState& state, RandomGenerator& rng, const Clock& clock) {
    state.OldMean = -1.0L;
    if (seed != 0) {
        rng.SetSeed(seed);
    } else {
        rng.SeedFromTime(clock.Now());
    }
}

long double PoissonDirect(long double mean, PoissonState& state, RandomGenerator& rng) {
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

void PrepareRejection(long double mean, PoissonState& state) {
    if (mean == state.OldMean) return;
    state.OldMean = mean;
    state.SqrtTwoMean = sqrtl(2.0L * mean);
    state.LogMean = logl(mean);
    state.G = mean * state.LogMean - LogGamma(mean + 1.0L);
}

long double PoissonDeviate(long double mean, PoissonState& state, RandomGenerator& rng) {
    if (mean < PoissonRejectionFrom) return PoissonDirect(mean, state, rng);
    PrepareRejection(mean, state);
    long double em = 0.0L;
    long double t = 0.0L;
    do {
        long double y = 0.0L;
        do {
            const long double angle = std::numbers::pi_v<long double> * rng.Random();
            y = sinl(angle) / cosl(angle);
            em = state.SqrtTwoMean * y + mean;
        } while (em < 0.0L);
        em = truncl(em);
        const long double e = em * state.LogMean - LogGamma(em + 1.0L) - state.G;
        const long double r = e < -30.0L ? 0.0L : expl(e);
        t = 0.9L * (1.0L + y * y) * r;
    } while (rng.Random() > t);
    return em;
}

long double LogGamma(long double x) {
    static constexpr std::array<long double, 6> c = {76.18009173L,   -86.50532033L,    24.01409822L,
                                                     -1.231739516L,  0.00120858003L,   -5.36382e-6L};
    long double z = x - 1.0L;
    long double tmp = z + 5.5L;
    if (tmp <= 0.0L) {
        std::cerr << "Temp is Zero!\n";
        return 0.0L;
    }
    tmp = (z + 0.5L) * logl(tmp) - tmp;
    long double ser = 1.0L;
    for (const long double cj : c) {
        z += 1.0L;
        ser += cj / z;
    }
    const long double scaled = 2.50662827465L * ser;
    if (scaled <= 0.0L) {
        std::cerr << "Ln argument is Zero!\n";
        return 0.0L;
    }
    return logl(scaled) + tmp;
}

}  // namespace foundation
