#include "common/step_trend.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

namespace {

// A 1-based array of the given capacity (index 0 unused, one spare element) holding values
// from index 1 on.
std::vector<double> series(const std::vector<double>& values, std::size_t capacity)
{
    std::vector<double> a(capacity + 2, 0.0);
    for (std::size_t i = 0; i < values.size(); ++i)
        a[i + 1] = values[i];
    return a;
}

struct StepTrendCase {
    std::string name;
    std::vector<double> values; // values[1..]
    int n;
    int w;
    double expected;
};

void PrintTo(const StepTrendCase& c, std::ostream* os)
{
    *os << c.name;
}

class StepTrendTable : public ::testing::TestWithParam<StepTrendCase> {};

TEST_P(StepTrendTable, GivesTheDescribedValue)
{
    const auto& c = GetParam();
    EXPECT_DOUBLE_EQ(StepTrend(series(c.values, 100), c.n, c.w), c.expected);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, StepTrendTable,
    ::testing::Values(
        // w + 1 < n: w + 1 terms ending at the element after the newest (0 here):
        // avg = (90 + 95 + 100 + 0) / 3 = 95; last 100 > 95: p = R(-5) = -5, avg = 95 + 5 = 100.
        StepTrendCase{"StepSmallerThanCount", {80, 85, 90, 95, 100}, 5, 3, 100},
        // avg = (97.6 + 100 + 0) / 2 = 98.8; p = R(-1.2) = -1 -> 99.8, short of the newest.
        StepTrendCase{"PullByWholePercents", {50, 96, 97.6, 100}, 4, 2, (97.6 + 100) / 2 + 1},
        // avg = (301 + 100 + 0) / 2 = 200.5 above last 100: p = R(100.5) = 100 (half to even)
        // -> 200.5 - 100 = 100.5.
        StepTrendCase{"AverageAboveNewest", {0, 300, 301, 100}, 4, 2, 100.5},
        // w = 0 with w + 1 < n divides by zero: 0.
        StepTrendCase{"StepZeroFails", {100, 97.2, 100, 101, 102, 103}, 6, 0, 0},
        // n < w: avg = (values[2] + ... + values[n + 1]) / n = (102 + 104 + 0) / 3 = 68.67;
        // last 104: p = R(-33.97) = -34 -> avg = 68.666.. + 35.36 = 104.0266..; then last < avg:
        // p = R(0.0256) = 0 -> unchanged.
        StepTrendCase{"CountBelowStep", {100, 102, 104}, 3, 600, 206.0 / 3.0 + 34 * 104 / 100.0},
        // w = n - 1 and w = n: avg stays 0 and the result is the newest value.
        StepTrendCase{"StepIsCountMinusOne", {100, 102, 104}, 3, 2, 104},
        StepTrendCase{"StepIsCount", {100, 102, 104}, 3, 3, 104},
        // Negative step (the pre-check's H for few readings): empty sum, the newest value.
        StepTrendCase{"NegativeStep", {100, 102, 104, 103, 101}, 5, -10, 101},
        StepTrendCase{"NoReadings", {}, 0, 600, 0}, StepTrendCase{"NegativeCount", {100}, -1, 3, 0},
        // A newest value of 0 divides by zero: 0.
        StepTrendCase{"NewestZero", {100, 102, 104, 0}, 4, 2, 0},
        StepTrendCase{"NewestZeroBelowStep", {100, 102, 0}, 3, 600, 0},
        StepTrendCase{"NewestZeroAverageZero", {100, 0}, 2, 2, 0}),
    [](const auto& info) { return info.param.name; });

TEST(StepTrend, PullEndsWithinHalfAPercentOfTheNewest)
{
    // avg = (10 + 20.3 + 0) / 3 = 10.1 below last 20.3: p = R(-50.25) = -50 -> 10.1 + 10.15.
    const auto values = series({5, 10, 20.3}, 10);
    const double trend = StepTrend(values, 3, 600);
    EXPECT_DOUBLE_EQ(trend, (10 + 20.3) / 3 + 50 * 20.3 / 100);
    EXPECT_LE(std::abs(trend - 20.3), 20.3 * 0.005);
}

TEST(StepTrend, ReadsTheElementAfterTheNewestWhenItHoldsAValue)
{
    // Left over from a longer range: it takes part in the sum.
    auto values = series({100, 100, 100, 100}, 10);
    values[5] = 94; // avg = (100 + 100 + 94) / 2 = 147 -> pulled: p = R(47) = 47 -> 100.
    EXPECT_DOUBLE_EQ(StepTrend(values, 4, 2), 100);
    values[5] = 0; // avg = 200 / 2 = 100 = last: unchanged.
    EXPECT_DOUBLE_EQ(StepTrend(values, 4, 2), 100);
}

TEST(StepTrend, AtTheCapacityTheReadPastTheEndContributesZero)
{
    // Capacity 4: the spare element (index 5) is never taken as a value.
    auto values = series({100, 100, 100, 100}, 4);
    values[5] = 1e6;
    // avg = (100 + 100 + 0) / 2 = 100 = last.
    EXPECT_DOUBLE_EQ(StepTrend(values, 4, 2), 100);
    // n < w: (100 + 100 + 100 + 0) / 4 = 75 -> pulled: p = R(-25) = -25 -> 100.
    EXPECT_DOUBLE_EQ(StepTrend(values, 4, 600), 100);
}

TEST(StepTrend, NeverReadsOutsideTheArray)
{
    const auto values = series({100, 100, 100, 100}, 4);
    EXPECT_DOUBLE_EQ(StepTrend(values, 5, 2), 0); // count beyond the capacity
    EXPECT_DOUBLE_EQ(StepTrend(values, 2000000, 3), 0);
    EXPECT_DOUBLE_EQ(StepTrend(std::vector<double>{}, 1, 1), 0);
    EXPECT_DOUBLE_EQ(StepTrend(std::vector<double>{7.0}, 1, 1), 0);
    // A huge negative step gives an empty sum, not a read before the array.
    EXPECT_DOUBLE_EQ(StepTrend(values, 4, -2000000000), 100);
    EXPECT_DOUBLE_EQ(StepTrend(values, 4, 2000000000), 100);
}

TEST(StepTrend, NotFiniteValuesGiveZero)
{
    const auto values = series({100, std::numeric_limits<double>::infinity(), 100, 100}, 10);
    EXPECT_DOUBLE_EQ(StepTrend(values, 4, 600), 0);
    const auto huge = series({1e300, 1e300, 1e300, 1e-300}, 10);
    EXPECT_DOUBLE_EQ(StepTrend(huge, 4, 2), 0);
}

} // namespace
