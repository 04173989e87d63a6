// How long the window thread is blocked at most while a command reads the 2,500,000-row database
// of store_bench (bench_database.h): F12 (a reading cycle of ten stocks with the pre-check and
// kestrel in place, no collector), F5 followed by Check with "all", F6 (values with hits) and F7
// (1000 values), on a database whose readings reach no target (F6's statement reads every row
// and finds nothing). A 1 ms timer on the window thread notes the longest gap between its ticks; a
// tick that cannot come is a moment in which the window could not paint or take input either.
// Pauses (the pre-check's 500 ms each) let the timer run and so count as no block.
// WINDOW_BENCH_ROWS=62000 runs it on the small database.

#include "app/window_set.h"
#include "bench_database.h"
#include "common/clock.h"
#include "common/paths.h"
#include "common/services.h"
#include "exchange/companions.h"
#include "history/history_range.h"
#include "history/history_window.h"
#include "kestrel/stored_prediction.h"
#include "lists/thousand_values_window.h"
#include "lists/values_with_hits_window.h"
#include "observation/observation_window.h"
#include "store/database.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <QTimer>
#include <benchmark/benchmark.h>
#include <cstdio>
#include <map>

namespace {

const QDateTime kNow(QDate(2026, 12, 11), QTime(10, 0));

long long databaseRows()
{
    const QByteArray s = qgetenv("WINDOW_BENCH_ROWS");
    return s.isEmpty() ? 2500000 : std::max(1000LL, s.toLongLong());
}

struct QuietDialogs final : Dialogs {
    void message(const QString&) override {}
    bool confirm(const QString&, const QString&) override { return true; }
};
struct QuietTone final : Tone {
    void play(int, int) override {}
};
struct NoProcesses final : ProcessStarter {
    bool startDetached(const QString&, const QStringList&) override { return true; }
    bool openDocument(const QString&) override { return true; }
};
struct QuietNotifier final : Notifier {
    void notify(const QString&, const QString&) override {}
};

// No collector (the database keeps its rows); kestrel's prediction in place, as the library
// does it on the window thread, apart from reading check.ini.
class BenchCompanions final : public store::Companions {
public:
    explicit BenchCompanions(QString dsn) : dsn_(std::move(dsn)) {}
    void CallShowApp(const QString& name) override
    {
        auto db = store::openDsn(dsn_);
        benchmark::DoNotOptimize(kestrel::predictStored(*db, name, QStringLiteral("2026"), 12, 600).result1);
    }
    void CallShowApp1(const QString&) override {}
    void CallShowApp3(const QString&) override {}

private:
    QString dsn_;
};

// The longest gap between two ticks of a 1 ms timer on the window thread.
class BlockWatch {
public:
    BlockWatch()
    {
        timer_.setTimerType(Qt::PreciseTimer);
        timer_.setInterval(1);
        QObject::connect(&timer_, &QTimer::timeout, [this] { tick(); });
    }
    void start()
    {
        longest_ = 0;
        clock_.start();
        timer_.start();
    }
    double stop()
    {
        tick();
        timer_.stop();
        return double(longest_) / 1e6;
    }

private:
    void tick()
    {
        longest_ = std::max(longest_, clock_.nsecsElapsed());
        clock_.restart();
    }
    QTimer timer_;
    QElapsedTimer clock_;
    qint64 longest_ = 0;
};

// The program's windows on the cycle database, ten stocks configured, today 11 December 2026.
struct Program {
    Program()
        : db(bench::cycleDatabase(databaseRows(), false)), factory(db.dsn),
          companions(db.dsn), services{clock, dialogs, tone, processes, factory, companions, notifier}
    {
        QByteArray config = "[0]\nSuch=Kurs:\nPosStart=15\nPosLength=12\n";
        for (int s = 1; s <= 10; ++s) {
            const QByteArray n = QByteArray::number(s);
            config += "[" + n + "]\nUrl" + n + "=file:///quotes/" + n + ".html\nName" + n + "=" +
                      bench::stockName(s - 1).toUtf8() + "\nKP" + n + "=90\nGewVKP" + n + "=101\nUKP" + n +
                      "=98\nNum" + n + "=10\n";
        }
        QFile file(QDir(folder.path()).filePath(QStringLiteral("config.ini")));
        file.open(QIODevice::WriteOnly);
        file.write(config);
        file.close();
        QDir::setCurrent(folder.path());
        paths::setProgramFolder(folder.path());
        setAppClock(&clock);
        windows = std::make_unique<WindowSet>(services);
        form1 = &windows->create();
        form1->show();
        QCoreApplication::processEvents();
    }
    ~Program()
    {
        windows.reset();
        setAppClock(nullptr);
        paths::setProgramFolder(QString());
    }

    const bench::Database& db;
    QTemporaryDir folder;
    FixedClock clock{kNow};
    QuietDialogs dialogs;
    QuietTone tone;
    NoProcesses processes;
    QuietNotifier notifier;
    store::DsnConnectionFactory factory;
    BenchCompanions companions;
    Services services;
    std::unique_ptr<WindowSet> windows;
    TForm1* form1 = nullptr;
};

// Made at the first measure, gone before the application.
std::unique_ptr<Program> made;

Program& program()
{
    if (!made)
        made = std::make_unique<Program>();
    return *made;
}

std::map<std::string, double> longest; // ms, the worst of all iterations

void closeSecondaries(Program& p);

// Each iteration starts with the secondary windows closed (not measured), then measures command.
template <typename Command> void measure(benchmark::State& state, const char* name, Command&& command)
{
    Program& p = program();
    BlockWatch watch;
    double worst = 0;
    for (auto _ : state) {
        state.PauseTiming();
        closeSecondaries(p);
        state.ResumeTiming();
        watch.start();
        command(p);
        worst = std::max(worst, watch.stop());
    }
    longest[name] = std::max(longest[name], worst);
    state.counters["longest_block_ms"] = worst;
}

void closeSecondaries(Program& p)
{
    for (SecondaryWindow* w : {static_cast<SecondaryWindow*>(p.windows->form2.get()),
                               static_cast<SecondaryWindow*>(p.windows->form3.get()),
                               static_cast<SecondaryWindow*>(p.windows->form8.get())})
        if (w->isVisible())
            w->closeWindow();
    QCoreApplication::processEvents();
}

void BM_F12(benchmark::State& state)
{
    measure(state, "F12", [](Program& p) { p.form1->FormKeyDown(Qt::Key_F12); });
}

void BM_F5CheckAll(benchmark::State& state)
{
    measure(state, "F5 + Check all", [](Program& p) {
        p.form1->EditNameClick(3);
        p.form1->FormKeyDown(Qt::Key_F5);
        TForm2& history = *p.windows->form2;
        history.setRG2ItemIndex(history::RangeAll);
        history.ButtonCheckClick();
        benchmark::DoNotOptimize(history.RecCount);
    });
}

void BM_F6(benchmark::State& state)
{
    measure(state, "F6", [](Program& p) {
        p.form1->EditNameClick(2);
        p.form1->FormKeyDown(Qt::Key_F6);
    });
}

void BM_F7(benchmark::State& state)
{
    measure(state, "F7", [](Program& p) {
        p.form1->EditNameClick(4);
        p.form1->FormKeyDown(Qt::Key_F7);
        benchmark::DoNotOptimize(p.windows->form8->Loaded.LoadedCount);
    });
}

BENCHMARK(BM_F12)->Iterations(3)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_F5CheckAll)->Iterations(3)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_F6)->Iterations(3)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_F7)->Iterations(3)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    made.reset();
    std::printf("\nlongest block of the window thread (%lld rows):\n", databaseRows());
    for (const auto& [name, ms] : longest)
        std::printf("%-40s %8.1f ms  (target <= 100)%s\n", name.c_str(), ms, ms <= 100 ? "" : "  MISSED");
    benchmark::Shutdown();
    return 0;
}
