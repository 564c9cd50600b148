#include "foundation/Integrator.h"

#include <cmath>

namespace foundation {

void Integrator::Init(long double tolerance, std::uint16_t maxIterations) {
    Tolerance = tolerance;
    MaxIterations = maxIterations;
}

long double Integrator::Integrate(long double a, long double b) { return Simpson(a, b); }

void Integrator::Trapezoid(long double a, long double b, long double& s, std::uint32_t n) {
    if (n == 1) {
        s = 0.5L * (b - a) * (F(a) + F(b));
        Points = 1;
        return;
    }
    const std::uint64_t m = Points;
    const long double d = (b - a) / static_cast<long double>(m);
    long double x = a + 0.5L * d;
    long double sum = 0.0L;
    for (std::uint64_t i = 0; i < m; ++i) {
        sum += F(x);
        x += d;
    }
    s = 0.5L * (s + (b - a) * sum / static_cast<long double>(m));
    Points = 2 * Points;
}

long double Integrator::Simpson(long double a, long double b) {
    // The first estimate is compared with a huge stand-in and can never pass; the second is then
    // compared with that inflated first one, so with a tolerance below 1 convergence shows at step 3
    // at the earliest.
    long double previousTrapezoid = -1.0e30L;
    long double previousEstimate = -1.0e30L;
    long double estimate = 0.0L;
    long double st = 0.0L;
    bool converged = false;
    std::uint32_t j = 1;  // wider than MaxIterations, so "j > MaxIterations" always comes
    do {
        Trapezoid(a, b, st, j);
        estimate = (4.0L * st - previousTrapezoid) / 3.0L;
        const long double change = fabsl(estimate - previousEstimate);
        converged = Tolerance * fabsl(previousEstimate) > change;
        ErrorEstimate = change;
        previousEstimate = estimate;
        previousTrapezoid = st;
        ++j;
    } while (!converged && j <= MaxIterations);
    Converged = converged;
    return estimate;
}

}  // namespace foundation
