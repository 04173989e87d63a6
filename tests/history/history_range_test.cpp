// The six ranges of the history window on a real SQLite database whose readings span a year
// boundary and the first day of a month, and the load of a range with its capacity.
#include "history/capped_rows_model.h"
#include "history/history_range.h"
#include "history/history_series.h"
#include "store/database.h"
#include "store/result_table_model.h"
#include "test_database.h"

#include <QtGlobal>
#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

const QString kStock = QStringLiteral("L'Oreal");

// One reading of L'Oreal per date, NV 1..9 from the oldest; SAP on the same days.
class RangeDatabase : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        db = new TestDatabase;
        const char* const dates[] = {"15.11.2025", "31.12.2025", "01.01.2026", "15.02.2026", "31.08.2026",
                                     "15.09.2026", "30.11.2026", "01.12.2026", "02.12.2026"};
        std::vector<Reading> rows;
        int nv = 0;
        for (const char* date : dates) {
            ++nv;
            rows.push_back({kStock, QString::number(nv), QString::fromLatin1(date)});
            rows.push_back({QStringLiteral("SAP"), QStringLiteral("100"), QString::fromLatin1(date)});
        }
        db->insert(rows);
    }
    static void TearDownTestSuite()
    {
        delete db;
        db = nullptr;
    }

    // NV of every record of the set's result, record 1 first.
    static std::vector<int> loadedValues(store::ConnectionSet& set, int recCount)
    {
        std::vector<int> values;
        store::Result* result = set.result();
        if (!result)
            return values;
        result->first();
        for (int i = 1; i <= recCount && !result->eof(); ++i, result->next())
            values.push_back(result->field(QStringLiteral("NV")).toInt());
        return values;
    }

    static TestDatabase* db;
};
TestDatabase* RangeDatabase::db = nullptr;

struct RangeCase {
    std::string name;
    int index;
    const char* labelDatum2; // the day the window was shown
    QDate clockToday;        // the day of the load
    std::vector<int> expected;
};

void PrintTo(const RangeCase& c, std::ostream* os)
{
    *os << c.name;
}

class HistoryRanges : public RangeDatabase, public ::testing::WithParamInterface<RangeCase> {};

TEST_P(HistoryRanges, LoadTheReadingsOfTheRangeNewestFirst)
{
    const RangeCase& c = GetParam();
    store::DsnConnectionFactory factory(db->dsnPath());
    store::ConnectionSet set(factory);
    const history::RangePeriod period =
        history::rangePeriod(QString::fromLatin1(c.labelDatum2), c.clockToday);
    const int recCount = history::loadRange(set, history::rangeQuery(c.index, kStock, period), 200000);
    EXPECT_EQ(recCount, static_cast<int>(c.expected.size()));
    EXPECT_EQ(loadedValues(set, recCount), c.expected);
}

INSTANTIATE_TEST_SUITE_P(
    Table, HistoryRanges,
    ::testing::Values(
        RangeCase{"All", history::RangeAll, "02.12.2026", QDate(2026, 12, 2), {9, 8, 7, 6, 5, 4, 3, 2, 1}},
        RangeCase{
            "ThisYear", history::RangeThisYear, "02.12.2026", QDate(2026, 12, 2), {9, 8, 7, 6, 5, 4, 3}},
        // 12 - MONTH(Date1) <= 3: September to December of this year only.
        RangeCase{"ThreeMonthsInDecember",
                  history::RangeThreeMonths,
                  "02.12.2026",
                  QDate(2026, 12, 2),
                  {9, 8, 7, 6}},
        // 12 - MONTH(Date1) < 2: November and December.
        RangeCase{"OneMonthInDecember", history::RangeOneMonth, "02.12.2026", QDate(2026, 12, 2), {9, 8, 7}},
        // 3 - MONTH(Date1) <= 3 holds for every month of the year.
        RangeCase{"ThreeMonthsInMarch",
                  history::RangeThreeMonths,
                  "15.03.2026",
                  QDate(2026, 3, 15),
                  {9, 8, 7, 6, 5, 4, 3}},
        RangeCase{
            "OneMonthInMarch", history::RangeOneMonth, "15.03.2026", QDate(2026, 3, 15), {9, 8, 7, 6, 5, 4}},
        // January: the whole new year, nothing of December before the boundary.
        RangeCase{"OneMonthInJanuary",
                  history::RangeOneMonth,
                  "10.01.2026",
                  QDate(2026, 1, 10),
                  {9, 8, 7, 6, 5, 4, 3}},
        // -1D on the first of a month is the last day of the month before...
        RangeCase{
            "YesterdayOnTheFirstOfAMonth", history::RangeYesterday, "01.12.2026", QDate(2026, 12, 1), {7}},
        // ...and on New Year's Day the last day of the year before.
        RangeCase{"YesterdayOnNewYearsDay", history::RangeYesterday, "01.01.2026", QDate(2026, 1, 1), {2}},
        RangeCase{"Today", history::RangeToday, "01.12.2026", QDate(2026, 12, 1), {8}},
        // Shown on 30.11., loaded on 01.12.: -1D takes the clock, the other ranges the label.
        RangeCase{"YesterdayFollowsTheClock", history::RangeYesterday, "30.11.2026", QDate(2026, 12, 1), {7}},
        RangeCase{"TodayFollowsTheLabel", history::RangeToday, "30.11.2026", QDate(2026, 12, 1), {7}},
        RangeCase{
            "OneMonthFollowsTheLabel", history::RangeOneMonth, "30.11.2026", QDate(2026, 12, 1), {9, 8, 7}},
        RangeCase{"NoReadingThatDay", history::RangeToday, "16.09.2026", QDate(2026, 9, 16), {}}),
    [](const auto& info) { return info.param.name; });

TEST(HistoryRangePeriod, TakesYearAndMonthFromTheLabel)
{
    const history::RangePeriod p = history::rangePeriod(QStringLiteral("01.03.2026"), QDate(2026, 3, 1));
    EXPECT_EQ(p.year, QStringLiteral("2026"));
    EXPECT_EQ(p.month, 3);
    EXPECT_EQ(p.yesterday, QStringLiteral("28.02.2026"));
    EXPECT_EQ(p.today, QStringLiteral("01.03.2026"));
    // A month that is no number is taken as 12.
    EXPECT_EQ(history::rangePeriod(QStringLiteral("01.xx.2026"), QDate(2026, 3, 1)).month, 12);
}

// Capture of the history's warnings.
QStringList* capturedWarnings = nullptr;
void captureWarnings(QtMsgType type, const QMessageLogContext& context, const QString& text)
{
    if (capturedWarnings && type == QtWarningMsg &&
        QLatin1String(context.category) == QLatin1String("observe.history"))
        *capturedWarnings << text;
}

class HistoryRangeCapacity : public RangeDatabase {
protected:
    void SetUp() override
    {
        capturedWarnings = &warnings;
        previous = qInstallMessageHandler(captureWarnings);
    }
    void TearDown() override
    {
        qInstallMessageHandler(previous);
        capturedWarnings = nullptr;
    }
    QStringList warnings;
    QtMessageHandler previous = nullptr;
};

TEST_F(HistoryRangeCapacity, KeepsTheNewestRecordsLogsTheRestAndTheGridShowsNoMore)
{
    store::DsnConnectionFactory factory(db->dsnPath());
    store::ConnectionSet set(factory);
    const history::RangePeriod period =
        history::rangePeriod(QStringLiteral("02.12.2026"), QDate(2026, 12, 2));
    int total = -1;
    const int recCount =
        history::loadRange(set, history::rangeQuery(history::RangeAll, kStock, period), 4, &total);
    EXPECT_EQ(recCount, 4);
    EXPECT_EQ(total, 9); // the whole range, counted
    EXPECT_EQ(history::recordCountText(recCount, total), QStringLiteral("DS: 4 (newest of 9)"));
    EXPECT_EQ(loadedValues(set, recCount), (std::vector<int>{9, 8, 7, 6}));
    ASSERT_EQ(warnings.size(), 1);
    EXPECT_TRUE(warnings[0].contains(QStringLiteral("newest 4"))) << warnings[0].toStdString();
    // The rows past the capacity were counted, but only one of them is kept.
    EXPECT_EQ(set.result()->recordCount(), 5);

    store::ResultTableModel source;
    source.setResult(set.result());
    history::CappedRowsModel grid;
    grid.setSourceModel(&source);
    grid.setRowLimit(recCount);
    EXPECT_EQ(grid.rowCount(), 4);
    EXPECT_FALSE(grid.canFetchMore({}));
    grid.fetchMore({});
    EXPECT_EQ(set.result()->recordCount(), 5);
    EXPECT_EQ(grid.data(grid.index(3, 3)).toString(), QStringLiteral("6"));
}

TEST_F(HistoryRangeCapacity, ARangeThatFitsExactlyIsLoadedWithoutWarning)
{
    store::DsnConnectionFactory factory(db->dsnPath());
    store::ConnectionSet set(factory);
    const history::RangePeriod period =
        history::rangePeriod(QStringLiteral("02.12.2026"), QDate(2026, 12, 2));
    int total = -1;
    EXPECT_EQ(history::loadRange(set, history::rangeQuery(history::RangeAll, kStock, period), 9, &total), 9);
    EXPECT_EQ(total, 9);
    EXPECT_EQ(history::recordCountText(9, total), QStringLiteral("DS: 9"));
    EXPECT_TRUE(warnings.isEmpty());
}

TEST_F(HistoryRangeCapacity, AFailingStatementLoadsNothing)
{
    store::DsnConnectionFactory factory(db->dsnPath());
    store::ConnectionSet set(factory);
    EXPECT_EQ(history::loadRange(set, QStringLiteral("SELECT NV FROM NoSuchTable"), 200000), 0);
    EXPECT_EQ(warnings.size(), 1);
    store::DsnConnectionFactory missing(db->folder() + QStringLiteral("/missing.dsn"));
    store::ConnectionSet noDatabase(missing);
    EXPECT_EQ(history::loadRange(noDatabase, history::rangeQuery(history::RangeAll, kStock, {}), 200000), 0);
    // A year that is no number never reaches the database.
    history::RangePeriod badYear;
    badYear.year = QStringLiteral("20x6");
    EXPECT_THROW(history::rangeQuery(history::RangeThisYear, kStock, badYear), store::DatabaseError);
}

} // namespace
