#include "foundation/TabulatedFunction.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstddef>
#include <limits>
#include <vector>

namespace foundation {
namespace {

// Values 3, -1, 7, 2, 10 at x = 10, 11, 12, 13, 14: uneven on purpose, so that every choice of the
// three interpolation points gives a different answer.
TabulatedFunction UnevenTable() {
    TabulatedFunction f;
    f.Init(10.0L, 14.0L, 4);
    f.Values = {3.0L, -1.0L, 7.0L, 2.0L, 10.0L};
    return f;
}

TEST(TabulatedFunctionTest, InitMakesAZeroTableAndCanRebuildIt) {
    TabulatedFunction f;
    f.Init(3900.0L, 4500.0L, 500);
    EXPECT_EQ(f.X0, 3900.0L);
    EXPECT_EQ(f.X1, 4500.0L);
    EXPECT_EQ(f.N, 500);
    EXPECT_EQ(f.Step, 1.2L);
    ASSERT_EQ(f.Values.size(), 501u);
    for (const long double v : f.Values) EXPECT_EQ(v, 0.0L);

    // A spectrum loaded again rebuilds its table in place.
    f.Values[7] = 5.0L;
    f.Init(1.0L, 2.0L, 2);
    EXPECT_EQ(f.Step, 0.5L);
    EXPECT_EQ(f.Values, std::vector<long double>(3, 0.0L));
}

TEST(TabulatedFunctionTest, InterpolatesThroughTheRightThreePoints) {
    struct Case {
        long double x;
        long double expected;
        const char* source;
    };
    // Expected values from the Lagrange quadratic through the named points, worked by hand.
    const std::vector<Case> cases = {
        {10.0L, 3.0L, "X0 gives the first value"},
        {11.0L, -1.0L, "grid point 1"},
        {12.0L, 7.0L, "grid point 2"},
        {13.0L, 2.0L, "grid point 3"},
        {14.0L, 10.0L, "X1 gives the last value"},
        {12.000005L, 7.0L, "within 1e-5 of a step of a grid point: the stored value"},
        {11.999995L, 7.0L, "within 1e-5 of a step, from below"},
        {10.5L, -0.5L, "between the first two points: points 0, 1, 2"},
        {13.5L, 4.375L, "between the last two points: points 2, 3, 4"},
        {11.5L, 4.625L, "t = 1.5 rounds to 2: points 1, 2, 3"},
        {12.5L, 6.125L, "t = 2.5 rounds to even 2: points 1, 2, 3 (not 2, 3, 4: 2.875)"},
        {10.25L, 0.875L, "first interval, quarter way: points 0, 1, 2"},
        {13.75L, 6.78125L, "last interval, three quarters: points 2, 3, 4"},
    };
    ASSERT_FALSE(cases.empty());
    const TabulatedFunction f = UnevenTable();
    for (const auto& c : cases) {
        bool ok = false;
        EXPECT_EQ(f.Value(c.x, ok), c.expected) << "x = " << c.x << " (" << c.source << ")";
        EXPECT_TRUE(ok) << "x = " << c.x;
    }
}

TEST(TabulatedFunctionTest, JustOffAGridPointIsInterpolated) {
    const TabulatedFunction f = UnevenTable();
    bool ok = false;
    const long double v = f.Value(12.00002L, ok);
    EXPECT_TRUE(ok);
    EXPECT_NE(v, 7.0L);
    EXPECT_NEAR(static_cast<double>(v), 7.0, 1e-3);
}

TEST(TabulatedFunctionTest, OutsideTheTableIsZeroAndNotOk) {
    const std::vector<long double> outside = {9.999999L, 14.000001L, -1.0e30L, 1.0e30L,
                                              std::numeric_limits<long double>::quiet_NaN(),
                                              std::numeric_limits<long double>::infinity()};
    ASSERT_FALSE(outside.empty());
    const TabulatedFunction f = UnevenTable();
    for (const long double x : outside) {
        bool ok = true;
        EXPECT_EQ(f.Value(x, ok), 0.0L) << "x = " << x;
        EXPECT_FALSE(ok) << "x = " << x;
    }
}

TEST(TabulatedFunctionTest, ReproducesAParabolaAnywhereInside) {
    // y = 2 + 0.01 (x - 4150) - 3e-5 (x - 4150)^2 on the 501-point grid of a typical spectrum.
    const auto parabola = [](long double x) {
        const long double u = x - 4150.0L;
        return 2.0L + 0.01L * u - 3.0e-5L * u * u;
    };
    TabulatedFunction f;
    f.Init(3900.0L, 4500.0L, 500);
    for (std::size_t k = 0; k < f.Values.size(); ++k) f.Values[k] = parabola(f.X0 + k * f.Step);

    const std::vector<long double> xs = {3900.1L, 3900.6L, 3901.1L, 3950.3L, 4150.0L, 4233.77L,
                                         4498.9L, 4499.4L, 4499.99L, 4500.0L};
    ASSERT_FALSE(xs.empty());
    for (const long double x : xs) {
        bool ok = false;
        const long double v = f.Value(x, ok);
        EXPECT_TRUE(ok) << "x = " << x;
        EXPECT_NEAR(static_cast<double>(v), static_cast<double>(parabola(x)), 1e-13) << "x = " << x;
    }
}

TEST(TabulatedFunctionTest, EndsStayInsideTheTableForInexactSteps) {
    struct Case {
        long double x0;
        long double x1;
        std::uint16_t n;
    };
    // Ranges whose Step is not exact in binary, so that (X1 - X0) / Step may land just above N.
    const std::vector<Case> cases = {
        {0.1L, 0.7L, 3},          {3900.123L, 4500.987L, 499}, {-1.0e-3L, 1.0e-3L, 7},
        {1.0e6L + 0.1L, 1.0e6L + 0.3L, 65535}, {0.0L, 1.0L, 3}, {-7.3L, 11.9L, 113},
    };
    ASSERT_FALSE(cases.empty());
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "Init(" << c.x0 << ", " << c.x1 << ", " << c.n << ")");
        TabulatedFunction f;
        f.Init(c.x0, c.x1, c.n);
        for (std::size_t k = 0; k < f.Values.size(); ++k) f.Values[k] = static_cast<long double>(k);
        bool ok = false;
        EXPECT_EQ(f.Value(c.x1, ok), static_cast<long double>(c.n));
        EXPECT_TRUE(ok);
        EXPECT_EQ(f.Value(c.x0, ok), 0.0L);
        EXPECT_TRUE(ok);
        // Values equal to the index lie on a line, which the interpolation reproduces.
        const long double justInside = std::nextafter(c.x1, c.x0);
        EXPECT_NEAR(static_cast<double>(f.Value(justInside, ok)), static_cast<double>(c.n), 1e-6);
        EXPECT_TRUE(ok);
    }
}

TEST(TabulatedFunctionTest, ANeverFilledTableIsEmptyEverywhere) {
    // The state of a spectrum whose file did not open: no values, both bounds 0.
    const TabulatedFunction f;
    for (const long double x : {0.0L, -0.0L, 1.0L, std::numeric_limits<long double>::quiet_NaN()}) {
        bool ok = true;
        EXPECT_EQ(f.Value(x, ok), 0.0L) << "x = " << x;
        EXPECT_FALSE(ok) << "x = " << x;
    }
}

TEST(TabulatedFunctionTest, TablesOfFewerThanThreePoints) {
    struct Case {
        long double x0;
        long double x1;
        std::uint16_t n;
        std::vector<long double> values;
        long double x;
        bool ok;
        long double expected;
        const char* source;
    };
    const std::vector<Case> cases = {
        {5.0L, 5.0L, 0, {4.0L}, 5.0L, true, 4.0L, "one point: its value at the point"},
        {5.0L, 5.0L, 0, {4.0L}, 5.5L, false, 0.0L, "one point: outside elsewhere"},
        {5.0L, 7.0L, 0, {4.0L}, 6.3L, true, 4.0L, "no interval but X0 < X1: the single value throughout"},
        {5.0L, 7.0L, 0, {4.0L}, 7.0L, true, 4.0L, "no interval, at X1"},
        {5.0L, 5.0L, 3, {4.0L, 8.0L, 9.0L, 1.0L}, 5.0L, true, 4.0L, "X0 = X1: all points coincide, the first"},
        {0.0L, 2.0L, 1, {1.0L, 5.0L}, 0.0L, true, 1.0L, "two points: the first"},
        {0.0L, 2.0L, 1, {1.0L, 5.0L}, 0.5L, true, 2.0L, "two points: the line, a quarter way"},
        {0.0L, 2.0L, 1, {1.0L, 5.0L}, 1.0L, true, 3.0L, "two points: the line, half way"},
        {0.0L, 2.0L, 1, {1.0L, 5.0L}, 1.5L, true, 4.0L, "two points: the line, three quarters"},
        {0.0L, 2.0L, 1, {1.0L, 5.0L}, 2.0L, true, 5.0L, "two points: the second"},
        {0.0L, 2.0L, 1, {1.0L, 5.0L}, 2.5L, false, 0.0L, "two points: outside"},
    };
    ASSERT_FALSE(cases.empty());
    for (const auto& c : cases) {
        TabulatedFunction f;
        f.Init(c.x0, c.x1, c.n);
        ASSERT_EQ(f.Values.size(), c.values.size());
        f.Values = c.values;
        bool ok = !c.ok;
        EXPECT_EQ(f.Value(c.x, ok), c.expected)
            << "Init(" << c.x0 << ", " << c.x1 << ", " << c.n << "), x = " << c.x << " (" << c.source << ")";
        EXPECT_EQ(ok, c.ok) << "x = " << c.x << " (" << c.source << ")";
    }
}

TEST(TabulatedFunctionTest, AStepThatIsNoShareOfTheSpanStaysOnTheTable) {
    struct Case {
        long double x0;
        long double x1;
        std::uint16_t n;
        const char* source;
    };
    constexpr long double smallest = std::numeric_limits<long double>::denorm_min();
    const long double lowest = std::numeric_limits<long double>::min() * 1.5L;
    const std::vector<Case> cases = {
        {-1.0e4932L, 1.0e4932L, 2, "the span is beyond the extended range: the step is infinite"},
        {-1.0e4932L, 1.0e4932L, 600, "the same with a spectrum's number of intervals"},
        {lowest, lowest + 7 * smallest, 5, "seven subnormal units in five steps: the step rounds to one unit"},
    };
    ASSERT_FALSE(cases.empty());
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.source << ": Init(" << c.x0 << ", " << c.x1 << ", " << c.n << ")");
        TabulatedFunction f;
        f.Init(c.x0, c.x1, c.n);
        f.Values.assign(f.Values.size(), 1.0L);
        // Every value of the table is 1: whatever three points are taken, the value is 1.
        for (const long double x : {c.x0, c.x1, c.x0 / 2 + c.x1 / 2, std::nextafter(c.x1, c.x0)}) {
            bool ok = false;
            EXPECT_EQ(f.Value(x, ok), 1.0L) << "x = " << x;
            EXPECT_TRUE(ok) << "x = " << x;
        }
    }
}

}  // namespace
}  // namespace foundation
