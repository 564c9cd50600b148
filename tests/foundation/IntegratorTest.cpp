#include "foundation/Integrator.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <functional>
#include <vector>

namespace foundation {
namespace {

// An integrand from a plain function that counts its calls.
class CountingIntegrand final : public Integrator {
public:
    explicit CountingIntegrand(std::function<long double(long double)> f) : f_(std::move(f)) {}
    long double F(long double x) const override {
        ++Calls;
        return f_(x);
    }
    mutable std::uint64_t Calls = 0;

private:
    std::function<long double(long double)> f_;
};

TEST(IntegratorTest, ConvergesOrRunsOutOfSteps) {
    struct Case {
        const char* name;
        std::function<long double(long double)> f;
        long double a;
        long double b;
        long double tolerance;
        std::uint16_t maxIterations;
        long double expected;  // the exact integral
        bool converged;
        int steps;  // step k takes 2 calls for k = 1 and 2^(k - 2) after, and leaves Points = 2^(k - 1)
    };
    const std::vector<Case> cases = {
        {"3x + 2 on [1, 4]: 28.5, exact from step 2, so converged at step 3",
         [](long double x) { return 3.0L * x + 2.0L; }, 1.0L, 4.0L, 1.0e-4L, 20, 28.5L, true, 3},
        {"the same line from 4 to 1: -28.5", [](long double x) { return 3.0L * x + 2.0L; }, 4.0L, 1.0L,
         1.0e-4L, 20, -28.5L, true, 3},
        {"x^3 - 2x + 1 on [0, 2]: 2, Simpson is exact for cubics",
         [](long double x) { return x * x * x - 2.0L * x + 1.0L; }, 0.0L, 2.0L, 1.0e-4L, 20, 2.0L, true, 3},
        {"0 everywhere: 0 > 0 never holds, all 20 steps run", [](long double) { return 0.0L; }, 0.0L, 1.0L,
         1.0e-4L, 20, 0.0L, false, 20},
        {"a single step: the inflated first estimate, not converged", [](long double) { return 0.0L; }, 0.0L,
         1.0L, 1.0e-4L, 1, 1.0e30L / 3.0L, false, 1},
    };
    ASSERT_FALSE(cases.empty());
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        CountingIntegrand integrand(c.f);
        integrand.Init(c.tolerance, c.maxIterations);
        // Twice over: a second integration starts afresh.
        for (int run = 0; run < 2; ++run) {
            integrand.Calls = 0;
            const long double result = integrand.Integrate(c.a, c.b);
            EXPECT_NEAR(static_cast<double>(result), static_cast<double>(c.expected),
                        1e-15 * std::fmax(1.0, std::fabs(static_cast<double>(c.expected))));
            EXPECT_EQ(integrand.Converged, c.converged);
            EXPECT_EQ(integrand.Points, std::uint64_t{1} << (c.steps - 1));
            EXPECT_EQ(integrand.Calls, (std::uint64_t{1} << (c.steps - 1)) + 1);
        }
    }
}

TEST(IntegratorTest, ToleranceIsRelativeToThePreviousEstimate) {
    // x^4 on [0, 1] by Simpson's rule, worked by hand: 2 intervals give 5/24, 4 intervals 77/384,
    // so after step 3 the error estimate is 3/384 = 1/128 against a previous estimate of 5/24.
    struct Case {
        long double tolerance;
        bool converged;
        const char* source;
    };
    const std::vector<Case> cases = {
        {0.05L, true, "0.05 * 5/24 = 0.0104 > 1/128"},
        {0.03L, false, "0.03 * 5/24 = 0.00625 < 1/128"},
    };
    ASSERT_FALSE(cases.empty());
    for (const auto& c : cases) {
        SCOPED_TRACE(c.source);
        CountingIntegrand integrand([](long double x) { return x * x * x * x; });
        integrand.Init(c.tolerance, 3);
        const long double result = integrand.Integrate(0.0L, 1.0L);
        EXPECT_NEAR(static_cast<double>(result), 77.0 / 384.0, 1e-17);
        EXPECT_NEAR(static_cast<double>(integrand.ErrorEstimate), 1.0 / 128.0, 1e-17);
        EXPECT_EQ(integrand.Converged, c.converged);
    }
}

TEST(IntegratorTest, ApproachesASlowIntegralWithoutConverging) {
    // sqrt(x) on [0, 1] is 2/3, but the infinite slope at 0 keeps Simpson's rule from settling fast.
    CountingIntegrand integrand([](long double x) { return sqrtl(x); });
    integrand.Init(1.0e-12L, 8);
    const long double result = integrand.Integrate(0.0L, 1.0L);
    EXPECT_FALSE(integrand.Converged);
    EXPECT_NEAR(static_cast<double>(result), 2.0 / 3.0, 1e-3);
    EXPECT_GT(integrand.ErrorEstimate, 1.0e-12L * fabsl(result));
    EXPECT_EQ(integrand.Points, 128u);
}

}  // namespace
}  // namespace foundation
