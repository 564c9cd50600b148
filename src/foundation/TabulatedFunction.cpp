#include "foundation/TabulatedFunction.h"

#include <cmath>
#include <cstddef>

namespace foundation {

void TabulatedFunction::Init(long double x0, long double x1, std::uint16_t n) {
    X0 = x0;
    X1 = x1;
    N = n;
    // A single point has no interval; 0 keeps Value away from dividing by it.
    Step = n == 0 ? 0.0L : (x1 - x0) / n;
    Values.assign(static_cast<std::size_t>(n) + 1, 0.0L);
}

long double TabulatedFunction::Value(long double x, bool& ok) const {
    // Written as "inside" so that a NaN counts as outside rather than becoming an index. A table
    // never filled has no values, whatever its bounds say.
    ok = !Values.empty() && x >= X0 && x <= X1;
    if (!ok) return 0.0L;
    if (Step == 0.0L) return Values[0];

    // x >= X0 keeps t >= 0, and x <= X1 keeps t within a few rounding units of N, so k is 0 .. N.
    long double t = (x - X0) / Step;
    // lrint rounds as nearbyint does (current mode: to nearest, halves to even) and gives the index at
    // once; nearbyintl saves and restores the whole x87 environment and the cast to an integer switches
    // the control word twice, which together took three times as long as all the rest of this routine.
    long k = std::lrint(t);
    // Unless the step is no fair share of the span: a span beyond the extended range makes it
    // infinite (t = inf / inf, and lrint of a NaN is the most negative long), and a span of a few
    // subnormal units loses most of it to rounding. Such a table is read at an end, never beyond.
    if (static_cast<unsigned long>(k) > N) {
        t = k > 0 ? N : 0.0L;
        k = k > 0 ? N : 0;
    }
    long double p = t - static_cast<long double>(k);
    auto i = static_cast<std::size_t>(k);
    if (fabsl(p) <= 1.0e-5L) return Values[i];
    if (N == 1) return Values[0] + t * (Values[1] - Values[0]);

    // Keep the three points inside the table.
    if (i == 0) {
        i = 1;
        p -= 1.0L;
    } else if (i == N) {
        i = N - 1u;
        p += 1.0L;
    }
    const long double y0 = Values[i];
    const long double d1 = y0 - Values[i - 1];
    const long double d2 = Values[i + 1] - y0;
    return y0 + p * (d1 + d2 + p * (d2 - d1)) / 2.0L;
}

}  // namespace foundation
