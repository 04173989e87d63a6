// The values-with-hits list at 1,000,000 listed rows (every reading of ten stocks with a P2S of
// "0"), on a generated database in the temp folder:
//  - opening: the statement, the first grid batch and the "more than one row" rule;
//  - scrolling: one batch of rows fetched by the grid at the end of what it shows;
//  - the export: the whole list to the hits file, with the longest time between two breaths
//    (the moments the window can paint) and the memory that the fetched rows keep.
// VIEWS_BENCH_ROWS sets another number of rows.

#include "common/regional.h"
#include "lists/hits_export.h"
#include "lists/hits_list.h"
#include "store/database.h"
#include "store/result_table_model.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <algorithm>
#include <benchmark/benchmark.h>
#include <fstream>
#include <sqlite3.h>
#include <string>

namespace {

int listedRows()
{
    const int rows = qEnvironmentVariableIntValue("VIEWS_BENCH_ROWS");
    return rows > 0 ? rows : 1'000'000;
}

// Resident memory of this process in kB (VmRSS).
long residentKb()
{
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line)) {
        if (line.rfind("VmRSS:", 0) == 0)
            return std::stol(line.substr(6));
    }
    return 0;
}

class HitsDatabase {
public:
    explicit HitsDatabase(int rows)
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
            "VALUES (?, '45,20', '0', ?, '40,00', '100', ?, ?, '100,00')",
            -1, &st, nullptr);
        for (int k = 0; k < rows; ++k) {
            const QByteArray name = "Stock " + QByteArray::number(k % 10);
            const QByteArray nv = regional::twoDecimals(50.0 + (k % 997) / 10.0).toUtf8();
            const QByteArray date = regional::dateText(QDate(2025, 1, 2).addDays(k / 1500)).toUtf8();
            const QByteArray time = regional::timeText(QTime(9, 0).addSecs(20 * (k % 1500))).toUtf8();
            sqlite3_bind_text(st, 1, name.constData(), -1, SQLITE_TRANSIENT);
            sqlite3_bind_text(st, 2, nv.constData(), -1, SQLITE_TRANSIENT);
            sqlite3_bind_text(st, 3, date.constData(), -1, SQLITE_TRANSIENT);
            sqlite3_bind_text(st, 4, time.constData(), -1, SQLITE_TRANSIENT);
            sqlite3_step(st);
            sqlite3_reset(st);
        }
        sqlite3_finalize(st);
        sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr);
        sqlite3_close(db);
        QFile dsn(QDir(dir_.path()).filePath(QStringLiteral("HistLine.dsn")));
        dsn.open(QIODevice::WriteOnly);
        dsn.write("[ODBC]\nDriver=SQLite3\nDatabase=histline.db\n");
    }

    QString dsnPath() const { return QDir(dir_.path()).filePath(QStringLiteral("HistLine.dsn")); }
    QString hitsFile() const { return QDir(dir_.path()).filePath(QStringLiteral("hits.txt")); }

private:
    QTemporaryDir dir_;
};

HitsDatabase& database()
{
    static HitsDatabase db(listedRows());
    return db;
}

// What the window does when it is shown: the list, the grid's first batch, the Down rule.
void BM_OpenHitsList(benchmark::State& state)
{
    store::DsnConnectionFactory factory(database().dsnPath());
    store::ConnectionSet set(factory);
    for (auto _ : state) {
        store::ResultTableModel model;
        const std::shared_ptr<store::Result> hits = store::openHitsList(set);
        model.setResult(hits.get());
        model.fetchMore({});
        benchmark::DoNotOptimize(store::holdsMoreThanOneRow(*hits));
        model.setResult(nullptr);
    }
}
BENCHMARK(BM_OpenHitsList)->Unit(benchmark::kMillisecond);

// One batch of the grid's lazy fetching, taken deep inside the list.
void BM_ScrollHitsList(benchmark::State& state)
{
    store::DsnConnectionFactory factory(database().dsnPath());
    store::ConnectionSet set(factory);
    std::shared_ptr<store::Result> hits = store::openHitsList(set);
    store::ResultTableModel model;
    model.setResult(hits.get());
    for (auto _ : state) {
        if (!model.canFetchMore({})) {
            state.PauseTiming();
            model.setResult(nullptr);
            hits = store::openHitsList(set);
            model.setResult(hits.get());
            state.ResumeTiming();
        }
        model.fetchMore({});
    }
    state.counters["rows_per_batch"] = 256;
    model.setResult(nullptr);
}
BENCHMARK(BM_ScrollHitsList)->Unit(benchmark::kMicrosecond);

// Down: every listed row to the hits file; the rows stay fetched for the grid.
void BM_ExportHitsFile(benchmark::State& state)
{
    store::DsnConnectionFactory factory(database().dsnPath());
    store::ConnectionSet set(factory);
    double longestGapMs = 0;
    double keptMb = 0;
    for (auto _ : state) {
        state.PauseTiming();
        const long before = residentKb();
        std::shared_ptr<store::Result> hits = store::openHitsList(set);
        state.ResumeTiming();
        QElapsedTimer sinceBreath;
        sinceBreath.start();
        const bool written = store::writeHitsFile(*hits, database().hitsFile(), [&] {
            longestGapMs = std::max(longestGapMs, double(sinceBreath.nsecsElapsed()) / 1e6);
            sinceBreath.restart();
        });
        longestGapMs = std::max(longestGapMs, double(sinceBreath.nsecsElapsed()) / 1e6);
        state.PauseTiming();
        if (!written || hits->recordCount() != listedRows())
            state.SkipWithError("the export did not write every row");
        keptMb = std::max(keptMb, double(residentKb() - before) / 1024.0);
        hits.reset();
        state.ResumeTiming();
    }
    state.counters["rows"] = listedRows();
    state.counters["longest_gap_ms"] = longestGapMs;
    state.counters["rows_kept_MB"] = keptMb;
}
BENCHMARK(BM_ExportHitsFile)->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace

BENCHMARK_MAIN();
