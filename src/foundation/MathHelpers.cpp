#include "foundation/MathHelpers.h"

#include <cmath>
#include <numbers>

namespace foundation {

long double Power(long double base, long double exponent) {
    if (base == 0.0L) return exponent == 0.0L ? 1.0L : 0.0L;
    return expl(exponent * logl(fabsl(base)));
}

std::int16_t Sign(long double x) { return x >= 0.0L ? 1 : -1; }

long double DegToRad(long double x) { return x * std::numbers::pi_v<long double> / 180.0L; }

long double RadToDeg(long double x) { return x * 180.0L / std::numbers::pi_v<long double>; }

}  // namespace foundation
