#include "foundation/MathHelpers.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <numbers>

namespace foundation {

long double Power(long double base, long double exponent) {
    if (base == 0.0L) return exponent == 0.0L ? 1.0L : 0.0L;
    return expl(exponent * logl(fabsl(base)));
}

std::int16_t Sign(long double x) { return x >= 0.0L ? 1 : -1; }

long double DegToRad(long double x) { return x * std::numbers::pi_v<long double> / 180.0L; }

long double RadToDeg(long double x) { return x * 180.0L / std::numbers::pi_v<long double>; }

long double Median(std::vector<long double> values) {
    const std::size_t n = values.size();
    if (n == 0) return 0.0L;
    const auto middle = values.begin() + static_cast<std::ptrdiff_t>(n / 2);
    std::nth_element(values.begin(), middle, values.end());
    const long double upper = *middle;
    if (n % 2 == 1) return upper;
    return (*std::max_element(values.begin(), middle) + upper) / 2;
}

}  // namespace foundation
