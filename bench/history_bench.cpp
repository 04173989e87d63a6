// Speed of the history window's load on a generated database:
//  - "Check" with "all" on a stock with 200,000 readings: the statement through the window's
//    connection set with its 200,000-record capacity, the grid model over the result, the
//    history's arrays with the NV/AVG and specific-values data and the trend, and the points of
//    the NV series; against a bare sqlite3 step loop that reads every column's text of the same
//    statement;
//  - the NV chart: 200,000 points set, the axes fitted and one replot, offscreen.
// The ratio is printed at the end. HISTORY_BENCH_ROWS=20000 makes the stock's history smaller.

#include "common/chart_points.h"
#include "common/regional.h"
#include "common/ui/chart.h"
#include "common/ui/controls.h"
#include "common/window_data.h"
#include "history/capped_rows_model.h"
#include "history/history_range.h"
#include "history/history_series.h"
#include "store/database.h"
#include "store/result_table_model.h"
#include "store/sql_dialect.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <cstdio>
#include <map>
#include <memory>
#include <random>
#include <sqlite3.h>

namespace {

int rows()
{
    const QByteArray s = qgetenv("HISTORY_BENCH_ROWS");
    const int v = s.isEmpty() ? kValueCapacity : s.toInt();
    return v > 0 ? std::min(v, kValueCapacity) : kValueCapacity;
}

const QString kStock = QStringLiteral("BASF");

// Two stocks with rows() readings each, interleaved as the collector writes them, in the
// program's text forms.
class BenchDatabase {
public:
    BenchDatabase()
    {
        const QString file = QDir(dir_.path()).filePath(QStringLiteral("histline.db"));
        QFile schema(QStringLiteral(OBSERVE_SCHEMA_FILE));
        schema.open(QIODevice::ReadOnly);
        sqlite3* db = nullptr;
        sqlite3_open(file.toUtf8().constData(), &db);
        sqlite3_exec(db, schema.readAll().constData(), nullptr, nullptr, nullptr);
        sqlite3_exec(db, "PRAGMA journal_mode=WAL; BEGIN", nullptr, nullptr, nullptr);
        sqlite3_stmt* st = nullptr;
        sqlite3_prepare_v2(
            db,
            "INSERT INTO \"10Stocks\" (Name1, OAP, P2S, NV, P2B, OSNUM, Date1, Time1, NVPROCAVG) "
            "VALUES (?, '45,20', '120,00', ?, '80,00', '100', ?, ?, ?)",
            -1, &st, nullptr);
        std::mt19937 random(7);
        std::normal_distribution<double> step(0, 0.3);
        double price[2] = {100, 50};
        const QDate start(2025, 1, 2);
        for (int k = 0; k < rows(); ++k) {
            const QByteArray date = regional::dateText(start.addDays(k / 300)).toUtf8();
            const QByteArray time = regional::timeText(QTime(9, 0).addSecs(100 * (k % 300))).toUtf8();
            for (int s = 0; s < 2; ++s) {
                price[s] = std::max(5.0, price[s] + step(random));
                const QByteArray nv = regional::twoDecimals(price[s]).toUtf8();
                const QByteArray avg = regional::twoDecimals(100 + step(random) * 10).toUtf8();
                sqlite3_bind_text(st, 1, s == 0 ? "BASF" : "SAP", -1, SQLITE_STATIC);
                sqlite3_bind_text(st, 2, nv.constData(), -1, SQLITE_TRANSIENT);
                sqlite3_bind_text(st, 3, date.constData(), -1, SQLITE_TRANSIENT);
                sqlite3_bind_text(st, 4, time.constData(), -1, SQLITE_TRANSIENT);
                sqlite3_bind_text(st, 5, avg.constData(), -1, SQLITE_TRANSIENT);
                sqlite3_step(st);
                sqlite3_reset(st);
            }
        }
        sqlite3_finalize(st);
        sqlite3_exec(db, "COMMIT; PRAGMA wal_checkpoint(TRUNCATE)", nullptr, nullptr, nullptr);
        sqlite3_close(db);
        QFile dsnFile(dsn());
        dsnFile.open(QIODevice::WriteOnly);
        dsnFile.write("[ODBC]\nDriver=SQLite3\nDatabase=histline.db\n");
        file_ = file;
    }
    QString dsn() const { return QDir(dir_.path()).filePath(QStringLiteral("HistLine.dsn")); }
    QString file() const { return file_; }

private:
    QTemporaryDir dir_;
    QString file_;
};

BenchDatabase& database()
{
    static std::unique_ptr<BenchDatabase> made;
    if (!made) {
        std::fprintf(stderr, "making %d rows...\n", 2 * rows());
        made = std::make_unique<BenchDatabase>();
    }
    return *made;
}

QString allQuery()
{
    return history::rangeQuery(history::RangeAll, kStock,
                               history::rangePeriod(QStringLiteral("02.12.2026"), QDate(2026, 12, 2)));
}

// Check with "all" without the widgets: what the window computes between the click and the draw.
void BM_CheckAll(benchmark::State& state)
{
    BenchDatabase& db = database();
    store::DsnConnectionFactory factory(db.dsn());
    store::ConnectionSet set(factory);
    store::ResultTableModel source;
    history::CappedRowsModel grid;
    grid.setSourceModel(&source);
    auto shared = std::make_unique<SharedWindowData>();
    int recCount = 0;
    for (auto _ : state) {
        source.setResult(nullptr);
        recCount = history::loadRange(set, allQuery(), kValueCapacity);
        grid.setRowLimit(recCount);
        source.setResult(set.result());
        const history::SeriesOutcome outcome = history::fillSeries(set.result(), recCount, 600, 0, *shared);
        const ChartPoints points = newestFirstPoints(shared->history.HistNV, recCount);
        benchmark::DoNotOptimize(outcome.trendValue);
        benchmark::DoNotOptimize(points.x.data());
    }
    state.counters["records"] = recCount;
}

// The parts of Check: the statement into the result (up to the capacity) ...
void BM_CheckAllStatementOnly(benchmark::State& state)
{
    BenchDatabase& db = database();
    store::DsnConnectionFactory factory(db.dsn());
    store::ConnectionSet set(factory);
    for (auto _ : state)
        benchmark::DoNotOptimize(history::loadRange(set, allQuery(), kValueCapacity));
}

// ... and the arrays, data and trend from a loaded result.
void BM_CheckAllSeriesOnly(benchmark::State& state)
{
    BenchDatabase& db = database();
    store::DsnConnectionFactory factory(db.dsn());
    store::ConnectionSet set(factory);
    const int recCount = history::loadRange(set, allQuery(), kValueCapacity);
    auto shared = std::make_unique<SharedWindowData>();
    for (auto _ : state)
        benchmark::DoNotOptimize(history::fillSeries(set.result(), recCount, 600, 0, *shared).trendValue);
}

// The same statement with the bare C API: step and read the nine texts.
void BM_CheckAllBareStepLoop(benchmark::State& state)
{
    BenchDatabase& db = database();
    sqlite3* raw = nullptr;
    sqlite3_open_v2(db.file().toUtf8().constData(), &raw, SQLITE_OPEN_READONLY, nullptr);
    const QByteArray text = store::dialect::toSqlite(allQuery()).toUtf8();
    int count = 0;
    for (auto _ : state) {
        sqlite3_stmt* st = nullptr;
        sqlite3_prepare_v2(raw, text.constData(), -1, &st, nullptr);
        std::size_t bytes = 0;
        count = 0;
        while (sqlite3_step(st) == SQLITE_ROW) {
            ++count;
            for (int c = 0; c < 9; ++c) {
                benchmark::DoNotOptimize(sqlite3_column_text(st, c));
                bytes += static_cast<std::size_t>(sqlite3_column_bytes(st, c));
            }
        }
        sqlite3_finalize(st);
        benchmark::DoNotOptimize(bytes);
    }
    sqlite3_close(raw);
    state.counters["records"] = count;
}

// The NV chart of the history window: 200,000 points with their marks, axes fitted, one replot.
void BM_ChartFillAndReplot(benchmark::State& state)
{
    std::vector<double> values = valueArray();
    std::mt19937 random(3);
    std::normal_distribution<double> step(0, 0.3);
    double price = 100;
    for (int i = 1; i <= kValueCapacity; ++i)
        values[static_cast<std::size_t>(i)] = price = std::max(5.0, price + step(random));
    QCustomPlot plot;
    plot.resize(477, 322);
    ui::setupChart(&plot);
    QCPGraph* series = ui::addSeries(&plot, QStringLiteral("NV"), QPen(ui::kNavy, 2), false);
    series->setScatterStyle(QCPScatterStyle(QCPScatterStyle::ssDisc, Qt::red, Qt::red, 3));
    plot.show();
    for (auto _ : state) {
        series->data()->clear();
        const ChartPoints points = newestFirstPoints(values, kValueCapacity);
        series->setData(points.x, points.y, true);
        ui::limitPointMarks(series);
        ui::fitAxes(&plot);
        plot.replot(QCustomPlot::rpImmediateRefresh);
    }
    state.counters["points"] = series->data()->size();
}

BENCHMARK(BM_CheckAll)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CheckAllBareStepLoop)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CheckAllStatementOnly)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CheckAllSeriesOnly)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ChartFillAndReplot)->Unit(benchmark::kMillisecond);

class RatioReporter final : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override
    {
        for (const Run& run : runs)
            times[run.benchmark_name()] = run.GetAdjustedCPUTime(); // the machine may be shared
        ConsoleReporter::ReportRuns(runs);
    }
    void ratio(const char* what, const std::string& a, const std::string& b) const
    {
        const auto x = times.find(a);
        const auto y = times.find(b);
        if (x == times.end() || y == times.end() || y->second <= 0)
            return;
        std::printf("%-62s %8.2f\n", what, x->second / y->second);
    }
    std::map<std::string, double> times;
};

} // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    benchmark::Initialize(&argc, argv);
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    std::printf("\nratios (CPU time / CPU time):\n");
    reporter.ratio("Check all (200,000 records) / bare step loop", "BM_CheckAll", "BM_CheckAllBareStepLoop");
    reporter.ratio("  of it the statement into the result / bare step loop", "BM_CheckAllStatementOnly",
                   "BM_CheckAllBareStepLoop");
    reporter.ratio("  of it the arrays, data and trend / bare step loop", "BM_CheckAllSeriesOnly",
                   "BM_CheckAllBareStepLoop");
    reporter.ratio("chart fill + replot (200,000 points) / bare step loop", "BM_ChartFillAndReplot",
                   "BM_CheckAllBareStepLoop");
    benchmark::Shutdown();
    return 0;
}
