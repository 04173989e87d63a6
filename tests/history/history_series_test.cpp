// What a load turns into: the history's arrays, the NV/AVG and specific-values series, the trend
// value and the trend text; and the points drawn from such arrays.
#include "common/chart_points.h"
#include "history/history_series.h"
#include "rows_source.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>

namespace {

class HistorySeries : public ::testing::Test {
protected:
    // Fills with the rows (newest first) as a load of recCount records does.
    history::SeriesOutcome fill(std::vector<HistoryRow> rows, int step = 600, double ownAvgPrice = 0)
    {
        const int count = static_cast<int>(rows.size());
        result = historyResult(std::move(rows));
        return history::fillSeries(result.get(), count, step, ownAvgPrice, *data);
    }
    std::unique_ptr<SharedWindowData> data = std::make_unique<SharedWindowData>();
    std::unique_ptr<store::Result> result;
};

TEST_F(HistorySeries, NvAndNvProcAvgGiveTheBandAndTheTrendText)
{
    const history::SeriesOutcome out = fill({{QStringLiteral("100"), QStringLiteral("110")}});
    EXPECT_EQ(data->history.HistNV[1], 100);
    EXPECT_EQ(data->nvAvg.NvAvgSeries[1], 110);
    EXPECT_EQ(data->specific.SeriesA[1], 100);
    EXPECT_EQ(data->specific.SeriesB[1], 90);
    EXPECT_EQ(data->specific.SeriesC[1], 110);
    EXPECT_EQ(data->nvAvg.ValueCount, 1);
    ASSERT_TRUE(out.hasRecordText);
    EXPECT_EQ(out.recordText, QStringLiteral("Trend2AVG: 90,00    Diff.: 10,00"));
    // One value: the average of the values after it (0) is pulled all the way to it.
    EXPECT_EQ(out.trendValue, 100);
    EXPECT_EQ(history::trendLabel(QStringLiteral("old"), out, 600),
              QStringLiteral("Trend2AVG: 90,00    Diff.: 10,00     P(600): Between 100,00"));
    EXPECT_EQ(result->recordNo(), 1);
}

TEST_F(HistorySeries, NeighbourDifferenceUsesTheOwnAveragePriceWhenKnown)
{
    fill({{QStringLiteral("104")}, {QStringLiteral("100")}}, 600, 50);
    EXPECT_EQ(data->nvAvg.DiffSeries[2], 8); // (100 - 104) x (-100) / 50
    EXPECT_EQ(data->nvAvg.DiffSeries[1], 0); // never written
    fill({{QStringLiteral("104")}, {QStringLiteral("100")}}, 600, 0);
    EXPECT_EQ(data->nvAvg.DiffSeries[2], 4); // (100 - 104) x (-100) / 100
}

TEST_F(HistorySeries, TextsThatAreNoNumberLeaveTheirElementsAsTheyWere)
{
    for (std::vector<double>* values :
         {&data->history.HistNV, &data->nvAvg.NvAvgSeries, &data->nvAvg.DiffSeries, &data->specific.SeriesA,
          &data->specific.SeriesB, &data->specific.SeriesC})
        std::fill(values->begin(), values->end(), -7.0);
    const history::SeriesOutcome out = fill({{QStringLiteral("50"), QStringLiteral("x")},
                                             {QStringLiteral("12.5"), QStringLiteral("100")},
                                             {QStringLiteral("0"), QStringLiteral("100")}});
    // Record 1: NVPROCAVG is no number: NV is taken, the band is not.
    EXPECT_EQ(data->history.HistNV[1], 50);
    EXPECT_EQ(data->specific.SeriesA[1], 50);
    EXPECT_EQ(data->nvAvg.NvAvgSeries[1], -7);
    EXPECT_EQ(data->specific.SeriesB[1], -7);
    EXPECT_EQ(data->specific.SeriesC[1], -7);
    // Record 2: "12.5" is no German number: NV and everything from it stay.
    EXPECT_EQ(data->history.HistNV[2], -7);
    EXPECT_EQ(data->specific.SeriesA[2], -7);
    EXPECT_EQ(data->nvAvg.NvAvgSeries[2], 100);
    EXPECT_EQ(data->nvAvg.DiffSeries[2], (-7.0 - 50) * -100 / -7.0);
    // Record 3: NV 0 with no own average price divides by zero: the difference stays.
    EXPECT_EQ(data->history.HistNV[3], 0);
    EXPECT_EQ(data->nvAvg.DiffSeries[3], -7);
    EXPECT_EQ(out.recordText, QStringLiteral("Trend2AVG: 0,00    Diff.: 0,00"));
}

TEST_F(HistorySeries, WithoutAResultEveryFieldReadsAsZero)
{
    const history::SeriesOutcome out = history::fillSeries(nullptr, 2, 600, 0, *data);
    EXPECT_EQ(data->history.HistNV[1], 0);
    EXPECT_EQ(data->specific.SeriesB[2], 0);
    EXPECT_EQ(out.recordText, QStringLiteral("Trend2AVG: 0,00    Diff.: 0,00"));
    EXPECT_EQ(out.trendValue, 0); // a newest value of 0 makes StepTrend fail
}

TEST_F(HistorySeries, HistChronoRunsOldestFirstAndTheTrendReadsOneElementPastIt)
{
    std::vector<HistoryRow> rows;
    for (int nv = 120; nv >= 101; --nv)
        rows.push_back({QString::number(nv)});
    const history::SeriesOutcome fresh = fill(rows);
    EXPECT_EQ(data->history.HistChrono[1], 101);
    EXPECT_EQ(data->history.HistChrono[20], 120);
    // 20 records, step 600: avg = (102 + ... + 120 + HistChrono[21] = 0) / 20 = 105.45, pulled by
    // R(-12.125) = -12 percent of 120 up to 119.85.
    EXPECT_DOUBLE_EQ(fresh.trendValue, 119.85);

    // A longer range loaded before left 500 at HistChrono[21]: (2109 + 500) / 20 = 130.45, pulled
    // down by R(8.71) = 9 percent of 120.
    data->history.HistChrono[21] = 500;
    EXPECT_DOUBLE_EQ(fill(rows).trendValue, 130.45 - 10.8);
}

TEST_F(HistorySeries, NoRecordsAppendTheTrendPartToThePreviousText)
{
    const history::SeriesOutcome out = history::fillSeries(nullptr, 0, 300, 0, *data);
    EXPECT_FALSE(out.hasRecordText);
    EXPECT_EQ(history::trendLabel(QStringLiteral("Trend2AVG: 1,00    Diff.: 2,00"), out, 300),
              QStringLiteral("Trend2AVG: 1,00    Diff.: 2,00     P(300): Between 0,00"));
    EXPECT_EQ(data->nvAvg.ValueCount, 0);
}

TEST_F(HistorySeries, ACountBeyondTheArraysTouchesNothingOutsideThem)
{
    const history::SeriesOutcome out = history::fillSeries(nullptr, kValueCapacity + 5, 600, 0, *data);
    EXPECT_EQ(data->nvAvg.ValueCount, kValueCapacity);
    EXPECT_EQ(out.trendValue, 0);
    EXPECT_EQ(data->history.HistNV.size(), static_cast<std::size_t>(kValueCapacity) + 2);
}

TEST(ChartPoints, ZeroValuesLeaveNoPointAndTakeNoX)
{
    std::vector<double> values(10 + 2, 0.0);
    values[1] = 5; // newest
    values[2] = 0;
    values[3] = 3;
    values[4] = 0; // oldest
    const ChartPoints p = newestFirstPoints(values, 4);
    EXPECT_EQ(p.x, (QList<double>{1, 2}));
    EXPECT_EQ(p.y, (QList<double>{3, 5}));
}

TEST(ChartPoints, ReadsNothingPastTheArrayAndDrawsValuesThatAreNoNumber)
{
    std::vector<double> values(3 + 2, 1.0);
    values[2] = std::numeric_limits<double>::quiet_NaN();
    const ChartPoints p = newestFirstPoints(values, 1000);
    ASSERT_EQ(p.x, (QList<double>{1, 2, 3}));
    EXPECT_TRUE(std::isnan(p.y[1]));
    EXPECT_TRUE(newestFirstPoints(values, -3).x.isEmpty());
    EXPECT_TRUE(newestFirstPoints({}, 3).x.isEmpty());
}

} // namespace
