// The reading cycle's newest-value statement and the hits statement on a PostgreSQL server
// through unixODBC and psqlodbc, against the embedded engine, on the same 1,000,000 readings
// (five stocks of 200,000; the database of the store benchmark's hits). The server is a
// throw-away one on 127.0.0.1 (scripts/pg-test-server), loaded with the embedded database's rows
// and stopped at the end. Times are wall-clock: on the server most of the work is in another
// process. STORE_BENCH_SCALE=0.1 makes the database ten times smaller.

#include "bench_database.h"
#include "store/database.h"
#include "store/sql_texts.h"

#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <cstdio>
#include <map>
#include <memory>
#include <string>

namespace {

double scale()
{
    const QByteArray s = qgetenv("STORE_BENCH_SCALE");
    const double v = s.isEmpty() ? 1.0 : s.toDouble();
    return v > 0 ? v : 1.0;
}

const bench::Database& embedded()
{
    static const bench::Database db = [] {
        bench::Layout layout;
        layout.name = QStringLiteral("history");
        layout.stocks = 5;
        const int rows = std::max(1, int(200000 * scale()));
        layout.spans.push_back({QDate(2026, 12, 11), (rows + 159) / 160, 160, 9 * 3600, 180});
        return bench::database(layout);
    }();
    return db;
}

bool run(const QString& program, const QStringList& arguments)
{
    QProcess p;
    p.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    p.start(program, arguments);
    const bool ok = p.waitForFinished(-1) && p.exitStatus() == QProcess::NormalExit && p.exitCode() == 0;
    if (!ok)
        std::fprintf(stderr, "%s failed\n", qPrintable(program));
    return ok;
}

// The server with the embedded database's rows; stopped when the program ends.
class Server {
public:
    Server()
    {
        state_ = dir_.filePath(QStringLiteral("state"));
        started_ = run(QStringLiteral(OBSERVE_PG_TEST_SERVER), {QStringLiteral("start"), state_});
        if (!started_)
            return;
        QFile f(state_ + QStringLiteral("/conninfo"));
        if (!f.open(QIODevice::ReadOnly))
            return;
        const QString server =
            QString::fromUtf8(f.readAll()).trimmed().remove(QStringLiteral("dbname=postgres"));
        const QString conninfo = server + QStringLiteral(" dbname=observe_bench");
        const QString columns =
            QStringLiteral("ID, Name1, OAP, P2S, NV, P2B, OSNUM, Date1, Time1, NVPROCAVG");
        ready_ =
            run(QStringLiteral("psql"),
                {server + QStringLiteral(" dbname=postgres"), QStringLiteral("-X"), QStringLiteral("-q"),
                 QStringLiteral("-c"), QStringLiteral("CREATE DATABASE observe_bench")}) &&
            run(QStringLiteral(OBSERVE_CREATE_DB), {QStringLiteral("--postgresql"), conninfo, dir_.path()}) &&
            run(QStringLiteral("bash"),
                {QStringLiteral("-o"), QStringLiteral("pipefail"), QStringLiteral("-c"),
                 QStringLiteral("sqlite3 -csv \"$1\" 'SELECT %1 FROM \"10Stocks\" ORDER BY ID' | "
                                "psql \"$2\" -X -q -c '\\copy \"10Stocks\" (%1) FROM STDIN CSV' && "
                                "psql \"$2\" -X -q -c 'VACUUM ANALYZE \"10Stocks\"'")
                     .arg(columns),
                 QStringLiteral("load"), embedded().file, conninfo});
    }
    ~Server()
    {
        if (started_)
            run(QStringLiteral(OBSERVE_PG_TEST_SERVER), {QStringLiteral("stop"), state_});
    }
    bool ready() const { return ready_; }
    QString dsn() const { return dir_.filePath(QStringLiteral("HistLine.dsn")); }

private:
    QTemporaryDir dir_;
    QString state_;
    bool started_ = false;
    bool ready_ = false;
};

Server* server = nullptr;

QString dsnOf(int engine)
{
    return engine == 0 ? embedded().dsn : server->dsn();
}

// The reading cycle's statement for one stock, with the connection it opens before it.
void BM_NewestValue(benchmark::State& state)
{
    if (state.range(0) == 1 && !server->ready()) {
        state.SkipWithError("no PostgreSQL server");
        return;
    }
    const QString dsn = dsnOf(int(state.range(0)));
    const QString statement = store::sql::newestValue(bench::stockName(3));
    for (auto _ : state) {
        auto connection = store::openDsn(dsn);
        auto r = connection->query(statement);
        benchmark::DoNotOptimize(r->field(1));
    }
}

// The same statement on a connection that stays open: what the statement itself costs.
void BM_NewestValueOpen(benchmark::State& state)
{
    if (state.range(0) == 1 && !server->ready()) {
        state.SkipWithError("no PostgreSQL server");
        return;
    }
    auto connection = store::openDsn(dsnOf(int(state.range(0))));
    const QString statement = store::sql::newestValue(bench::stockName(3));
    for (auto _ : state) {
        auto r = connection->query(statement);
        benchmark::DoNotOptimize(r->field(1));
    }
}

// The hits statement, every row fetched, on an open connection.
void BM_Hits(benchmark::State& state)
{
    if (state.range(0) == 1 && !server->ready()) {
        state.SkipWithError("no PostgreSQL server");
        return;
    }
    auto connection = store::openDsn(dsnOf(int(state.range(0))));
    int found = 0;
    for (auto _ : state) {
        auto r = connection->query(store::sql::hits());
        r->last();
        found = r->recordCount();
    }
    state.counters["hits"] = found;
}

BENCHMARK(BM_NewestValue)
    ->ArgName("postgresql")
    ->Arg(0)
    ->Arg(1)
    ->UseRealTime()
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_NewestValueOpen)
    ->ArgName("postgresql")
    ->Arg(0)
    ->Arg(1)
    ->UseRealTime()
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Hits)->ArgName("postgresql")->Arg(0)->Arg(1)->UseRealTime()->Unit(benchmark::kMillisecond);

class RatioReporter final : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override
    {
        for (const Run& run : runs) {
            if (run.run_type == Run::RT_Aggregate && run.aggregate_name == "median")
                times[run.run_name.str()] = run.GetAdjustedRealTime();
            else if (run.run_type == Run::RT_Iteration && !times.count(run.run_name.str()))
                times[run.run_name.str()] = run.GetAdjustedRealTime();
        }
        ConsoleReporter::ReportRuns(runs);
    }
    void ratio(const char* what, const std::string& a, const std::string& b) const
    {
        const auto x = times.find(a);
        const auto y = times.find(b);
        if (x != times.end() && y != times.end() && y->second > 0)
            std::printf("%-52s %7.2f\n", what, x->second / y->second);
    }
    std::map<std::string, double> times;
};

} // namespace

int main(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    embedded(); // made (or found in the cache) before the server loads it
    Server s;
    server = &s;
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    std::printf("\nratios (wall-clock, PostgreSQL / embedded):\n");
    reporter.ratio("newest value of a stock, with its connection", "BM_NewestValue/postgresql:1/real_time",
                   "BM_NewestValue/postgresql:0/real_time");
    reporter.ratio("newest value of a stock, on an open connection",
                   "BM_NewestValueOpen/postgresql:1/real_time", "BM_NewestValueOpen/postgresql:0/real_time");
    reporter.ratio("hits on 1,000,000 rows, every row fetched", "BM_Hits/postgresql:1/real_time",
                   "BM_Hits/postgresql:0/real_time");
    benchmark::Shutdown();
    return 0;
}
