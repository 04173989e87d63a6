#include "observation/intraday_chart.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using prediction::blockLines;
using prediction::fillIntraday;

constexpr std::size_t kCapacity = 20;

// The day of one slot: readings from index 1 on, time texts "09:00:0i".
struct Day {
    std::vector<double> values = std::vector<double>(kCapacity + 2, 0.0);
    std::vector<QString> times = std::vector<QString>(kCapacity + 2);
    std::vector<double> chartData = std::vector<double>(kCapacity + 2, 0.0);
    int n = 0;

    explicit Day(const std::vector<double>& readings)
    {
        for (const double r : readings) {
            ++n;
            values[static_cast<std::size_t>(n)] = r;
            times[static_cast<std::size_t>(n)] = QStringLiteral("09:%1:00").arg(n, 2, 10, QLatin1Char('0'));
        }
    }
};

TEST(IntradayChart, FiveReadingsDrawNoComparisonLine)
{
    Day day({10, 11.5, 12, 13, 14.25});
    const auto chart = fillIntraday(day.values, day.times, day.n, 14.25, day.chartData);

    EXPECT_EQ(chart.readings, (std::vector<double>{10, 11.5, 12, 13, 14.25}));
    EXPECT_TRUE(chart.comparison.empty());
    ASSERT_EQ(chart.rows.size(), 5u);
    EXPECT_EQ(chart.rows[0].time, QStringLiteral("09:01:00"));
    EXPECT_EQ(chart.rows[1].value, QStringLiteral("11,50"));
    EXPECT_EQ(chart.rows[4].value, QStringLiteral("14,25"));
    for (const auto& row : chart.rows)
        EXPECT_EQ(row.lastPositive, QStringLiteral("14,25"));
    EXPECT_EQ(std::vector<double>(day.chartData.begin() + 1, day.chartData.begin() + 7),
              (std::vector<double>{10, 11.5, 12, 13, 14.25, 0}));
}

TEST(IntradayChart, SixReadingsDrawTheComparisonLineFromTheFirstValue)
{
    // Slope (V[n - 3] - V[1]) / (n - 1) = (12.5 - 10) / 5 = 0.5; the newest readings do not count.
    Day day({10, 11, 12.5, 20, 30, 40});
    const auto chart = fillIntraday(day.values, day.times, day.n, 40, day.chartData);

    EXPECT_EQ(chart.comparison, (std::vector<double>{10, 10.5, 11, 11.5, 12, 12.5}));
    EXPECT_EQ(chart.readings.size(), 6u);
}

TEST(IntradayChart, ComparisonLineEndsAtTheLastPositivePair)
{
    // The newest pair has V[4] = -1 (a failed read): the line is the one of i = 6, six points
    // for seven readings, slope (V[3] - V[1]) / 5.
    Day day({10, 10, 7.5, -1, 9, 9, 9});
    const auto chart = fillIntraday(day.values, day.times, day.n, 9, day.chartData);

    EXPECT_EQ(chart.comparison, (std::vector<double>{10, 9.5, 9, 8.5, 8, 7.5}));
}

TEST(IntradayChart, ComparisonLineOfTheFourthReadingIsTheLastThatCounts)
{
    // Every reading after the first failed (-1): only i = 4, whose pair is V[1] with itself, is
    // positive; the line is flat at V[1] over four readings.
    Day day({10, -1, -1, -1, -1, -1});
    const auto chart = fillIntraday(day.values, day.times, day.n, 10, day.chartData);
    EXPECT_EQ(chart.comparison, (std::vector<double>{10, 10, 10, 10}));
}

TEST(IntradayChart, ComparisonLineFalling)
{
    Day day({20, 19, 18, 17, 16, 15, 14, 13, 12});
    const auto chart = fillIntraday(day.values, day.times, day.n, 12, day.chartData);

    // (V[6] - V[1]) / 8 = -0.625, nine points down from 20.
    ASSERT_EQ(chart.comparison.size(), 9u);
    double expected = 20;
    for (const double y : chart.comparison) {
        EXPECT_DOUBLE_EQ(y, expected);
        expected -= 0.625;
    }
}

TEST(IntradayChart, GapTakesTheLastPositiveValueAndKeepsIt)
{
    Day day({10, 0, 12, 15});
    auto first = fillIntraday(day.values, day.times, day.n, 15, day.chartData);

    // Listed as read, drawn at LastPositive, and the day's history now holds LastPositive.
    EXPECT_EQ(first.rows[1].value, QStringLiteral("0,00"));
    EXPECT_EQ(first.listed, (std::vector<double>{10, 0, 12, 15}));
    EXPECT_EQ(first.readings, (std::vector<double>{10, 15, 12, 15}));
    EXPECT_EQ(day.values[2], 15);
    EXPECT_EQ(day.chartData[2], 15);

    // The next filling lists the filled value.
    day.chartData.assign(day.chartData.size(), 0.0);
    auto second = fillIntraday(day.values, day.times, day.n, 15, day.chartData);
    EXPECT_EQ(second.rows[1].value, QStringLiteral("15,00"));
    EXPECT_EQ(second.readings, first.readings);
}

TEST(IntradayChart, GapFillingFeedsTheComparisonLine)
{
    // V[1] is a gap: the line starts at LastPositive.
    Day day({0, 11, 12, 13, 14, 15});
    const auto chart = fillIntraday(day.values, day.times, day.n, 16, day.chartData);
    ASSERT_FALSE(chart.comparison.empty());
    EXPECT_EQ(chart.comparison.front(), 16);
    EXPECT_NEAR(chart.comparison.back(), 12, 1e-9); // 16 + 5 x (12 - 16) / 5
}

TEST(IntradayChart, NoReadingsGiveNothing)
{
    Day day({});
    const auto chart = fillIntraday(day.values, day.times, 0, 0, day.chartData);
    EXPECT_TRUE(chart.rows.empty());
    EXPECT_TRUE(chart.readings.empty());
    EXPECT_TRUE(chart.comparison.empty());
}

TEST(IntradayChart, CountBeyondTheArraysStaysInside)
{
    std::vector<double> values{0, 1, 2, 3}; // indexes 1..3
    std::vector<QString> times{QString(), QStringLiteral("a")};
    std::vector<double> chartData(3, 0.0); // indexes 1..2
    const auto chart = fillIntraday(values, times, 10000, 3, chartData);
    EXPECT_EQ(chart.readings, (std::vector<double>{1, 2}));
    ASSERT_EQ(chart.rows.size(), 2u);
    EXPECT_EQ(chart.rows[1].time, QString()); // no time text for it
}

TEST(BlockLines, SixReadingsDrawNothing)
{
    Day day({1, 2, 3, 4, 5, 6});
    fillIntraday(day.values, day.times, day.n, 6, day.chartData);
    const auto lines = blockLines(day.chartData, day.n);
    EXPECT_TRUE(lines.maxima.empty());
    EXPECT_TRUE(lines.minima.empty());
}

TEST(BlockLines, TwelveReadingsDrawRunningMaximaAndMinimaPerBlock)
{
    Day day({5, 7, 6, 9, 4, 8, /* block 2 */ 3, 2, 4, 1, 6, 5});
    fillIntraday(day.values, day.times, day.n, 5, day.chartData);
    const auto lines = blockLines(day.chartData, day.n);

    EXPECT_EQ(lines.maxima, (std::vector<double>{5, 7, 7, 9, 9, 9, 3, 3, 4, 4, 6, 6}));
    EXPECT_EQ(lines.minima, (std::vector<double>{5, 5, 5, 5, 4, 4, 3, 2, 2, 1, 1, 1}));
}

TEST(BlockLines, ReadingsAfterTheLastCompleteBlockGetNoPoint)
{
    Day day({1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17});
    fillIntraday(day.values, day.times, day.n, 17, day.chartData);
    const auto lines = blockLines(day.chartData, day.n);
    EXPECT_EQ(lines.maxima.size(), 12u);
    EXPECT_EQ(lines.minima.size(), 12u);
    // A count beyond the array is cut to it.
    EXPECT_EQ(blockLines(day.chartData, 1000000).maxima.size(), 18u);
}

} // namespace
