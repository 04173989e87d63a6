// Speed of the database layer on generated databases:
//  - the newest-value statement for 10 stocks on 2,500,000 rows against 25,000 rows (the
//    (Name1, ID) index keeps it nearly flat);
//  - the hits statement with CDbl on 1,000,000 rows against the same condition in SQLite's own
//    CAST and REPLACE;
//  - a history statement of 200,000 rows copied into memory through Result, against a bare
//    sqlite3 step loop.
// The ratios are printed at the end. STORE_BENCH_SCALE=0.1 makes every table ten times smaller.

#include "common/regional.h"
#include "store/database.h"
#include "store/sql_dialect.h"
#include "store/sql_texts.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <cstdio>
#include <map>
#include <memory>
#include <random>
#include <sqlite3.h>
#include <string>

namespace {

double scale()
{
    const QByteArray s = qgetenv("STORE_BENCH_SCALE");
    const double v = s.isEmpty() ? 1.0 : s.toDouble();
    return v > 0 ? v : 1.0;
}

QString stockName(int i)
{
    return QStringLiteral("Stock %1").arg(i);
}

// A database of `stocks` stocks with `perStock` readings each, interleaved as the collector
// writes them; about 5% of the readings are hits.
class BenchDatabase {
public:
    BenchDatabase(int stocks, int perStock)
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
            "VALUES (?, '45,20', ?, ?, ?, '100', ?, ?, '100,00')",
            -1, &st, nullptr);
        std::mt19937 random(42);
        std::normal_distribution<double> step(0, 0.4);
        std::vector<double> price(size_t(stocks), 100.0);
        std::vector<QByteArray> names;
        for (int s = 0; s < stocks; ++s)
            names.push_back(stockName(s).toUtf8());
        const QDate start(2024, 1, 2);
        for (int k = 0; k < perStock; ++k) {
            const QDate day = start.addDays(k / 150);
            const QByteArray date = regional::dateText(day).toUtf8();
            const QByteArray time = regional::timeText(QTime(9, 0).addSecs(180 * (k % 150))).toUtf8();
            for (int s = 0; s < stocks; ++s) {
                double& p = price[size_t(s)];
                p = std::max(5.0, p + step(random));
                const QByteArray nv = regional::twoDecimals(p).toUtf8();
                const QByteArray p2s = regional::twoDecimals(p * 1.0 + 1.0).toUtf8();
                // every 20th reading reaches the sell price
                const QByteArray p2sUsed = (k + s) % 20 == 0 ? regional::twoDecimals(p - 1).toUtf8() : p2s;
                const QByteArray p2b = regional::twoDecimals(p - 2.0).toUtf8();
                sqlite3_bind_text(st, 1, names[size_t(s)].constData(), -1, SQLITE_STATIC);
                sqlite3_bind_text(st, 2, p2sUsed.constData(), -1, SQLITE_TRANSIENT);
                sqlite3_bind_text(st, 3, nv.constData(), -1, SQLITE_TRANSIENT);
                sqlite3_bind_text(st, 4, p2b.constData(), -1, SQLITE_TRANSIENT);
                sqlite3_bind_text(st, 5, date.constData(), -1, SQLITE_TRANSIENT);
                sqlite3_bind_text(st, 6, time.constData(), -1, SQLITE_TRANSIENT);
                sqlite3_step(st);
                sqlite3_reset(st);
            }
        }
        sqlite3_finalize(st);
        sqlite3_exec(db, "COMMIT; PRAGMA wal_checkpoint(TRUNCATE)", nullptr, nullptr, nullptr);
        sqlite3_close(db);
        QFile dsn(QDir(dir_.path()).filePath(QStringLiteral("HistLine.dsn")));
        dsn.open(QIODevice::WriteOnly);
        dsn.write("[ODBC]\nDriver=SQLite3\nDatabase=histline.db\n");
        file_ = file;
    }
    QString dsn() const { return QDir(dir_.path()).filePath(QStringLiteral("HistLine.dsn")); }
    QString file() const { return file_; }

private:
    QTemporaryDir dir_;
    QString file_;
};

// Databases are made once, on first use.
BenchDatabase& database(int stocks, int perStock)
{
    static std::map<std::pair<int, int>, std::unique_ptr<BenchDatabase>> made;
    auto& slot = made[{stocks, perStock}];
    if (!slot) {
        std::fprintf(stderr, "making %d rows...\n", stocks * perStock);
        slot = std::make_unique<BenchDatabase>(stocks, perStock);
    }
    return *slot;
}

int rows(double n)
{
    return std::max(1, int(n * scale()));
}

// The reading cycle: for each of 10 stocks the connection recipe and the newest-value statement.
void BM_NewestValue10Stocks(benchmark::State& state)
{
    BenchDatabase& db = database(10, rows(double(state.range(0)) / 10));
    store::DsnConnectionFactory factory(db.dsn());
    store::ConnectionSet set(factory);
    for (auto _ : state) {
        for (int s = 0; s < 10; ++s) {
            store::Result& r = set.openDatabase(store::sql::newestValue(stockName(s)));
            r.last();
            benchmark::DoNotOptimize(r.field(QStringLiteral("NV")));
        }
    }
    state.counters["rows"] = double(rows(double(state.range(0)) / 10)) * 10;
}

// All readings that reached a target, read to the last row.
void hits(benchmark::State& state, const QString& statement)
{
    BenchDatabase& db = database(5, rows(200000));
    auto connection = store::openDsn(db.dsn());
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

// The history window's "all" range of one stock with 200,000 readings: into a Result, every
// row fetched and every NV read as a number, as the history window does.
void BM_HistoryIntoMemory(benchmark::State& state)
{
    BenchDatabase& db = database(5, rows(200000));
    store::DsnConnectionFactory factory(db.dsn());
    store::ConnectionSet set(factory);
    std::vector<double> values(size_t(rows(200000)) + 2);
    for (auto _ : state) {
        store::Result& r =
            set.openDatabase(store::sql::historyQuery(0, stockName(2), QStringLiteral("2026"), 1, {}, {}));
        r.last();
        const int n = r.recordCount();
        r.first();
        for (int q = 1; q <= n && !r.eof(); ++q, r.next())
            values[size_t(q)] = regional::toDoubleOr(r.field(QStringLiteral("NV")), 0);
        benchmark::DoNotOptimize(values.data());
    }
    state.counters["rows"] = rows(200000);
}

// The same statement with the bare C API: step and touch the nine texts.
void BM_HistoryBareStepLoop(benchmark::State& state)
{
    BenchDatabase& db = database(5, rows(200000));
    sqlite3* raw = nullptr;
    sqlite3_open_v2(db.file().toUtf8().constData(), &raw, SQLITE_OPEN_READONLY, nullptr);
    const QByteArray text =
        store::dialect::toSqlite(store::sql::historyQuery(0, stockName(2), QStringLiteral("2026"), 1, {}, {}))
            .toUtf8();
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

BENCHMARK(BM_NewestValue10Stocks)->Arg(25000)->Arg(2500000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_HitsCDbl)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_HitsSqliteCast)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_HistoryIntoMemory)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_HistoryBareStepLoop)->Unit(benchmark::kMillisecond);

// Keeps the time per iteration of every run, for the ratios.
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
        std::printf("%-58s %8.2f\n", what, x->second / y->second);
    }
    std::map<std::string, double> times;
};

} // namespace

int main(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    std::printf("\nratios (CPU time / CPU time):\n");
    reporter.ratio("newest value, 2,500,000 rows / 25,000 rows", "BM_NewestValue10Stocks/2500000",
                   "BM_NewestValue10Stocks/25000");
    reporter.ratio("hits, CDbl / CAST(REPLACE) (1,000,000 rows)", "BM_HitsCDbl", "BM_HitsSqliteCast");
    reporter.ratio("history 200,000 rows, into memory / bare step loop", "BM_HistoryIntoMemory",
                   "BM_HistoryBareStepLoop");
    benchmark::Shutdown();
    return 0;
}
