#pragma once

#include <cstdint>

namespace foundation {

// Integrates the integrand F of a derived type by the extended trapezoidal rule, each halving of the
// spacing turned into a Simpson estimate, until two estimates in a row agree to Tolerance.
class Integrator {
public:
    virtual ~Integrator() = default;

    virtual long double F(long double x) const = 0;

    void Init(long double tolerance, std::uint16_t maxIterations);
    // The last Simpson estimate; Converged and ErrorEstimate tell how it ended.
    long double Integrate(long double a, long double b);

    bool Converged = false;
    long double ErrorEstimate = 0.0L;  // |last estimate - the one before|
    std::uint16_t MaxIterations = 0;   // at least one step is always taken
    long double Tolerance = 0.0L;      // relative to the previous estimate
    // New points of the next trapezoid step: 2^(k - 1) after step k, so 2^19 after 20 steps.
    // 16 bits would wrap after step 17; 64 bits cannot wrap in any run that could finish.
    std::uint64_t Points = 0;

protected:
    long double Simpson(long double a, long double b);
    // Step n of the trapezoid refinement; s holds the previous step's sum and receives the new one.
    void Trapezoid(long double a, long double b, long double& s, std::uint32_t n);
};

}  // namespace foundation
