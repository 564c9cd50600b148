#pragma once

#include <cstdint>
#include <vector>

namespace foundation {

// Function values on an equally spaced grid X0, X0 + Step, ..., X1, read back by three-point
// (quadratic) interpolation. Spectra read from files derive from it and call Init again to rebuild.
class TabulatedFunction {
public:
    virtual ~TabulatedFunction() = default;

    // N + 1 zero values on [x0, x1]. With n = 0 the table is one point and Step is 0.
    void Init(long double x0, long double x1, std::uint16_t n);

    // The interpolated value at x; ok = false and 0.0 outside [X0, X1] (NaN included) and for a
    // table that was never filled.
    // Within 1e-5 of a step of a grid point the stored value is returned as it is. A table with
    // Step 0 (one point, or X0 = X1) is the single value Values[0]; a two-point table is the straight
    // line through its points.
    long double Value(long double x, bool& ok) const;

    std::vector<long double> Values;  // N + 1 entries, at grid points 0 .. N
    long double X0 = 0.0L;
    long double X1 = 0.0L;
    std::uint16_t N = 0;
    long double Step = 0.0L;
};

}  // namespace foundation
