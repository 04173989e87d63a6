// Speed and memory of the database work, on generated databases (bench_database.h), each
// measure side by side with its reference in one run; the ratios are printed at the end.
//
//  - start-up (probe and archive look-up) and the reading cycle's own work (the collector's
//    rows, the newest values, the pre-check and kestrel, without the pauses), on 2,500,000 rows
//    against 62,000 rows, as a year of use makes them differ: the small database holds 510
//    readings per stock in November and December (17 a weekday), the large one 19,800 (660 a
//    weekday, one every 45 s); both hold older readings since January 2025 (12 a weekday in the
//    small one, 512 in the large one). Today is Friday, 11 December 2026: the pre-check reads
//    November and December, and the archive finds nothing older than 2025.
//  - the hits statement with CDbl against SQLite's own CAST(REPLACE(...)), on 1,000,000 rows;
//  - the history statement of 200,000 rows into memory (kept rows, NV read into an array)
//    against a bare sqlite3_step loop that reads every column's text;
//  - the peak memory (VmHWM) that holding those 200,000 rows adds.
// STORE_BENCH_SCALE=0.1 makes the hits and history databases ten times smaller.

#include "bench_database.h"
#include "kestrel/stored_prediction.h"
#include "observation/prediction_export.h"
#include "store/database.h"
#include "store/sql_dialect.h"
#include "store/sql_texts.h"
#include "store/value_database.h"

#include <QFile>
#include <algorithm>
#include <benchmark/benchmark.h>
#include <cstdio>
#include <fstream>
#include <malloc.h>
#include <map>
#include <memory>
#include <sqlite3.h>
#include <string>

namespace {

const QDate kToday(2026, 12, 11);

double scale()
{
    const QByteArray s = qgetenv("STORE_BENCH_SCALE");
    const double v = s.isEmpty() ? 1.0 : s.toDouble();
    return v > 0 ? v : 1.0;
}

// ---- the two databases of the start-up and the reading cycle ----

void BM_StartUp(benchmark::State& state)
{
    const bench::Database& db = bench::cycleDatabase(state.range(0));
    store::DsnConnectionFactory factory(db.dsn);
    store::ConnectionSet set(factory);
    for (auto _ : state) {
        const bool available = store::DBexists(set);
        store::AlteKopierenUndLoeschen(set, available, kToday);
        benchmark::DoNotOptimize(available);
    }
    state.counters["rows"] = double(bench::cycleLayout(state.range(0)).rows());
}

// The reading cycle's own work apart from its pauses: the collector's ten rows (NVPROCAVG and
// insert, rolled back so that the database stays as it is), the newest value of each stock, the
// pre-check (its rows, the reversed values and the trend) and kestrel's prediction for each stock.
void BM_ReadingCycle(benchmark::State& state)
{
    const bench::Database& db = bench::cycleDatabase(state.range(0));
    store::DsnConnectionFactory factory(db.dsn);
    store::ConnectionSet set(factory);
    std::vector<double> predValues(prediction::kPredCapacity + 2);
    std::vector<double> predValuesRev(prediction::kPredCapacity + 2);
    const prediction::PredictionPeriod period{QStringLiteral("2026"), 12};
    long long readRows = 0;
    for (auto _ : state) {
        readRows = 0;
        {
            auto collector = store::openDsn(db.dsn);
            collector->begin();
            for (int s = 0; s < 10; ++s) {
                const QString name = bench::stockName(s);
                const QString avg = store::nvProcAvgText(*collector, name, 100.5 + s);
                collector->execute(store::sql::insertReading(
                    name, QStringLiteral("45,20"), QStringLiteral("101,00"), QStringLiteral("100,50"),
                    QStringLiteral("98,00"), QStringLiteral("100"), QStringLiteral("11.12.2026"),
                    QStringLiteral("17:30:00"), avg));
            }
            collector->rollback();
        }
        for (int s = 0; s < 10; ++s) {
            const QString name = bench::stockName(s);
            store::Result& newest = set.openDatabase(store::sql::newestValue(name));
            newest.last();
            benchmark::DoNotOptimize(newest.field(QStringLiteral("NV")));

            prediction::clearPredValues(predValues);
            const int n = prediction::loadPredValues(set, name, period, predValues);
            prediction::reverseValues(predValues, n, predValuesRev);
            benchmark::DoNotOptimize(prediction::preCheckText(prediction::computePreCheck(predValuesRev, n)));
            readRows += n;

            auto kestrel = store::openDsn(db.dsn);
            const kestrel::Projection p =
                kestrel::predictStored(*kestrel, name, period.year, period.month, 600);
            readRows += p.used;
            benchmark::DoNotOptimize(p.result1);
        }
    }
    state.counters["rows"] = double(bench::cycleLayout(state.range(0)).rows());
    state.counters["read"] = double(readRows);
}

// ---- hits and history: five stocks of 200,000 readings ----

int historyRows()
{
    return std::max(1, int(200000 * scale()));
}

const bench::Database& historyDatabase()
{
    static const bench::Database db = [] {
        bench::Layout layout;
        layout.name = QStringLiteral("history");
        layout.stocks = 5;
        const int days = (historyRows() + 159) / 160;
        layout.spans.push_back({QDate(2026, 12, 11), days, 160, 9 * 3600, 180});
        return bench::database(layout);
    }();
    return db;
}

void hits(benchmark::State& state, const QString& statement)
{
    auto connection = store::openDsn(historyDatabase().dsn);
    int found = 0;
    for (auto _ : state) {
        auto r = connection->query(statement);
        r->last();
        found = r->recordCount();
    }
    state.counters["hits"] = found;
}

void BM_HitsCDbl(benchmark::State& state)
{
    hits(state, store::sql::hits());
}

void BM_HitsSqliteCast(benchmark::State& state)
{
    hits(state,
         QStringLiteral(
             "SELECT Name1, OAP, P2S, NV, P2B, OSNUM, Date1, Time1 FROM 10Stocks WHERE "
             "( ((CAST(REPLACE(NV, ',', '.') AS REAL) - CAST(REPLACE(P2S, ',', '.') AS REAL)) >= 0) "
             "OR ((CAST(REPLACE(NV, ',', '.') AS REAL) - CAST(REPLACE(P2B, ',', '.') AS REAL)) <= 0) )"));
}

QString historyStatement()
{
    return store::sql::historyQuery(0, bench::stockName(2), QStringLiteral("2026"), 12, {}, {});
}

// The history window's "all" range of one stock: every row kept for the grid, every NV read
// into the value array.
void BM_HistoryIntoMemory(benchmark::State& state)
{
    store::DsnConnectionFactory factory(historyDatabase().dsn);
    store::ConnectionSet set(factory);
    std::vector<double> values(size_t(historyRows()) + 2);
    for (auto _ : state) {
        store::Result& r = set.openDatabase(historyStatement());
        r.last();
        const int n = std::min(r.recordCount(), historyRows());
        const int nv = r.columnIndex(QStringLiteral("NV"));
        for (int q = 1; q <= n; ++q)
            values[size_t(q)] = r.fetchedRow(q - 1).number(nv).value_or(0);
        benchmark::DoNotOptimize(values.data());
    }
    state.counters["rows"] = historyRows();
}

// The same statement with the bare C API: step and read the text of every column.
void BM_HistoryBareStepLoop(benchmark::State& state)
{
    sqlite3* raw = nullptr;
    // the flags of the program's own connections
    sqlite3_open_v2(historyDatabase().file.toUtf8().constData(), &raw,
                    SQLITE_OPEN_READONLY | SQLITE_OPEN_NOMUTEX, nullptr);
    const QByteArray text = store::dialect::toSqlite(historyStatement()).toUtf8();
    for (auto _ : state) {
        sqlite3_stmt* st = nullptr;
        sqlite3_prepare_v2(raw, text.constData(), -1, &st, nullptr);
        size_t bytes = 0;
        while (sqlite3_step(st) == SQLITE_ROW) {
            for (int c = 0; c < 9; ++c) {
                benchmark::DoNotOptimize(sqlite3_column_text(st, c));
                bytes += size_t(sqlite3_column_bytes(st, c));
            }
        }
        sqlite3_finalize(st);
        benchmark::DoNotOptimize(bytes);
    }
    sqlite3_close(raw);
}

// ---- memory ----

long long peakKilobytes()
{
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line)) {
        if (line.rfind("VmHWM:", 0) == 0)
            return std::stoll(line.substr(6));
    }
    return -1;
}

// Sets the peak back to what the process holds now (Linux 4.0 and later), after handing freed
// memory back, so that rows cannot land in pages the process holds already.
bool resetPeak()
{
    malloc_trim(0);
    std::ofstream clear("/proc/self/clear_refs");
    clear << "5";
    clear.flush();
    return bool(clear);
}

double holdGrowthMegabytes = -1;

// The peak that running the history statement and holding its 200,000 rows (all nine columns,
// ready for the grid) adds to what the process held before.
void BM_HoldHistoryResult(benchmark::State& state)
{
    store::DsnConnectionFactory factory(historyDatabase().dsn);
    store::ConnectionSet set(factory);
    set.openDatabase(historyStatement()).last(); // the connection, its cache and the file mapping warm
    for (auto _ : state) {
        set.disconnect();
        store::Connection& connection = set.connect();
        if (!resetPeak()) {
            state.SkipWithError("the peak memory cannot be reset (/proc/self/clear_refs)");
            return;
        }
        const long long before = peakKilobytes();
        auto result = connection.query(historyStatement());
        result->last();
        const long long after = peakKilobytes();
        benchmark::DoNotOptimize(result->recordCount());
        holdGrowthMegabytes = std::max(holdGrowthMegabytes, double(after - before) / 1024.0);
        state.counters["rows"] = result->recordCount();
    }
    state.counters["VmHWM_MB"] = holdGrowthMegabytes;
}

BENCHMARK(BM_StartUp)->Arg(62000)->Arg(2500000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_ReadingCycle)->Arg(62000)->Arg(2500000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_HitsCDbl)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_HitsSqliteCast)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_HistoryIntoMemory)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_HistoryBareStepLoop)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_HoldHistoryResult)->Iterations(1)->Unit(benchmark::kMillisecond);

// Keeps the median CPU time per iteration of every benchmark, for the ratios (CPU time, since
// the machine may be shared; the median of interleaved repetitions, so that a busy moment of
// the machine falls on both sides of a ratio alike).
class RatioReporter final : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override
    {
        for (const Run& run : runs) {
            if (run.run_type == Run::RT_Aggregate && run.aggregate_name == "median")
                times[run.run_name.str()] = run.GetAdjustedCPUTime();
            else if (run.run_type == Run::RT_Iteration && !times.count(run.run_name.str()))
                times[run.run_name.str()] = run.GetAdjustedCPUTime(); // a run without repetitions
        }
        ConsoleReporter::ReportRuns(runs);
    }
    void ratio(const char* what, const std::string& a, const std::string& b, double target) const
    {
        const auto x = times.find(a);
        const auto y = times.find(b);
        if (x == times.end() || y == times.end() || y->second <= 0)
            return;
        const double r = x->second / y->second;
        std::printf("%-62s %6.2f  (target <= %.1f)%s\n", what, r, target, r <= target ? "" : "  MISSED");
    }
    std::map<std::string, double> times;
};

} // namespace

int main(int argc, char** argv)
{
    // Five repetitions of each benchmark in random order unless the command line says otherwise.
    std::vector<char*> args(argv, argv + argc);
    std::string repetitions = "--benchmark_repetitions=5";
    std::string interleaving = "--benchmark_enable_random_interleaving=true";
    std::string aggregates = "--benchmark_report_aggregates_only=true";
    for (std::string* flag : {&repetitions, &interleaving, &aggregates}) {
        const std::string name = flag->substr(0, flag->find('='));
        if (std::none_of(args.begin() + 1, args.end(),
                         [&](const char* a) { return std::string(a).rfind(name, 0) == 0; }))
            args.push_back(flag->data());
    }
    int count = int(args.size());
    args.push_back(nullptr);
    benchmark::Initialize(&count, args.data());
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    std::printf("\nratios (median CPU time / median CPU time):\n");
    reporter.ratio("start-up (probe, archive look-up), 2,500,000 / 62,000 rows", "BM_StartUp/2500000",
                   "BM_StartUp/62000", 1.5);
    reporter.ratio("reading cycle's own work, 2,500,000 / 62,000 rows", "BM_ReadingCycle/2500000",
                   "BM_ReadingCycle/62000", 1.3);
    reporter.ratio("hits, CDbl / CAST(REPLACE) (1,000,000 rows)", "BM_HitsCDbl", "BM_HitsSqliteCast", 1.0);
    reporter.ratio("history 200,000 rows, into memory / bare step loop", "BM_HistoryIntoMemory",
                   "BM_HistoryBareStepLoop", 1.4);
    if (holdGrowthMegabytes >= 0)
        std::printf("%-62s %6.1f MB  (target <= 40)%s\n", "holding 200,000 history rows: VmHWM grows by",
                    holdGrowthMegabytes, holdGrowthMegabytes <= 40 ? "" : "  MISSED");
    benchmark::Shutdown();
    return 0;
}
