#include "foundation/Poisson.h"

#include <gtest/gtest.h>

#include "support/FixedClock.h"

#include <cmath>
#include <cstddef>
#include <iostream>
#include <sstream>
#include <string>
#include <vector>

namespace foundation {
namespace {

// Sends std::cerr to a string for the lifetime of the object.
class CerrCapture {
public:
    CerrCapture() : old_(std::cerr.rdbuf(text_.rdbuf())) {}
    ~CerrCapture() { std::cerr.rdbuf(old_); }
    CerrCapture(const CerrCapture&) = delete;
    CerrCapture& operator=(const CerrCapture&) = delete;
    std::string Text() const { return text_.str(); }

private:
    std::ostringstream text_;
    std::streambuf* old_;
};

TEST(PoissonTest, InitForgetsTheMeanAndSeeds) {
    const test_support::FixedClock clock({2026, 3, 4, 13, 14, 15, 16});
    struct Case {
        std::uint32_t seed;
        std::uint32_t expectedSeed;
        const char* source;
    };
    const std::vector<Case> cases = {
        {12345u, 12345u, "a nonzero seed is used as it is"},
        {0xFFFFFFFFu, 0xFFFFFFFFu, "all 32 bits are kept"},
        {0u, 0x0D0E0F10u, "seed 0: the time of day 13:14:15.16, a byte each"},
    };
    ASSERT_FALSE(cases.empty());
    for (const auto& c : cases) {
        PoissonState state;
        state.OldMean = 5.0L;
        RandomGenerator rng;
        rng.SetSeed(99u);
        InitPoisson(c.seed, state, rng, clock);
        EXPECT_EQ(state.OldMean, -1.0L) << c.source;
        EXPECT_EQ(rng.Seed(), c.expectedSeed) << c.source;
    }
}

TEST(PoissonTest, MeanZeroAlwaysGivesZeroFromOneDraw) {
    PoissonState state;
    RandomGenerator rng;
    RandomGenerator reference;
    rng.SetSeed(777u);
    reference.SetSeed(777u);
    for (int i = 0; i < 1000; ++i) {
        ASSERT_EQ(PoissonDeviate(0.0L, state, rng), 0.0L) << "draw " << i;
        reference.Random();
        ASSERT_EQ(rng.Seed(), reference.Seed()) << "draw " << i;
    }
}

TEST(PoissonTest, SmallMeansCountUniformDraws) {
    // Below 12 a result k uses exactly k + 1 uniform draws.
    PoissonState state;
    RandomGenerator rng;
    RandomGenerator reference;
    rng.SetSeed(4242u);
    reference.SetSeed(4242u);
    for (int i = 0; i < 200; ++i) {
        const long double k = PoissonDeviate(4.0L, state, rng);
        for (long double used = 0.0L; used <= k; used += 1.0L) reference.Random();
        ASSERT_EQ(rng.Seed(), reference.Seed()) << "draw " << i << " gave " << k;
    }
}

struct Moments {
    long double mean = 0.0L;
    long double variance = 0.0L;
    bool wholeAndNonNegative = true;
};

// Sample moments of count draws for each of the means, drawn in turn from one generator and state.
std::vector<Moments> SampleMoments(const std::vector<long double>& means, int count, std::uint32_t seed) {
    PoissonState state;
    RandomGenerator rng;
    rng.SetSeed(seed);
    std::vector<long double> sum(means.size(), 0.0L);
    std::vector<long double> sumSquares(means.size(), 0.0L);
    std::vector<Moments> result(means.size());
    for (int i = 0; i < count; ++i) {
        for (std::size_t m = 0; m < means.size(); ++m) {
            const long double k = PoissonDeviate(means[m], state, rng);
            if (k < 0.0L || k != std::floor(k)) result[m].wholeAndNonNegative = false;
            sum[m] += k;
            sumSquares[m] += k * k;
        }
    }
    for (std::size_t m = 0; m < means.size(); ++m) {
        result[m].mean = sum[m] / count;
        result[m].variance = (sumSquares[m] - sum[m] * sum[m] / count) / (count - 1);
    }
    return result;
}

TEST(PoissonTest, DrawsHaveThePoissonMeanAndVariance) {
    // 20000 draws per mean; the bounds are about five standard errors: sqrt(mean / n) for the
    // sample mean and sqrt((mean + 2 mean^2) / n) for the sample variance.
    struct Case {
        std::vector<long double> means;
        const char* source;
    };
    const std::vector<Case> cases = {
        {{3.5L}, "the direct method"},
        {{12.0L}, "rejection from 12 up"},
        {{100.0L}, "rejection, a large mean"},
        {{5.0L, 30.0L}, "alternating means: the state follows each change"},
    };
    ASSERT_FALSE(cases.empty());
    constexpr int count = 20000;
    for (const auto& c : cases) {
        const std::vector<Moments> moments = SampleMoments(c.means, count, 20260304u);
        for (std::size_t m = 0; m < c.means.size(); ++m) {
            const double mean = static_cast<double>(c.means[m]);
            SCOPED_TRACE(testing::Message() << "mean " << mean << " (" << c.source << ")");
            EXPECT_TRUE(moments[m].wholeAndNonNegative);
            EXPECT_NEAR(static_cast<double>(moments[m].mean), mean, 5.0 * std::sqrt(mean / count));
            EXPECT_NEAR(static_cast<double>(moments[m].variance), mean,
                        5.0 * std::sqrt((mean + 2.0 * mean * mean) / count));
        }
    }
}

TEST(PoissonTest, LogGammaMatchesTheLibrary) {
    // The series is good to about 2e-10; std::lgamma in double is far better than that.
    const std::vector<long double> xs = {1.0L, 2.0L, 0.5L, 1.5L, 3.0L, 7.25L, 13.0L, 101.0L, 1000.5L, 1.0e5L};
    ASSERT_FALSE(xs.empty());
    for (const long double x : xs) {
        const double expected = std::lgamma(static_cast<double>(x));
        EXPECT_NEAR(static_cast<double>(LogGamma(x)), expected, 1e-9 * std::fmax(1.0, std::fabs(expected)))
            << "x = " << x;
    }
}

TEST(PoissonTest, LogGammaReportsWhereTheSeriesFails) {
    struct Case {
        long double x;
        const char* message;
        const char* source;
    };
    const std::vector<Case> cases = {
        {-5.0L, "Temp is Zero!\n", "x - 1 + 5.5 <= 0"},
        {-0.5L, "Ln argument is Zero!\n", "Gamma(-0.5) < 0: the series sum is negative"},
    };
    ASSERT_FALSE(cases.empty());
    for (const auto& c : cases) {
        CerrCapture capture;
        const long double result = LogGamma(c.x);
        EXPECT_EQ(result, 0.0L) << "x = " << c.x << " (" << c.source << ")";
        EXPECT_EQ(capture.Text(), c.message) << "x = " << c.x << " (" << c.source << ")";
    }
    CerrCapture quiet;
    LogGamma(5.0L);
    EXPECT_EQ(quiet.Text(), "");
}

}  // namespace
}  // namespace foundation
