/*
 * Builds the benchmark value databases on disk and keeps them in a cache folder between runs.
 * database() names the folder from a SHA-1 of the schema text plus a description of the layout. If
 * the folder already holds the file and its "complete" marker, it reuses them. Otherwise it
 * empties the folder, writeRows fills "10Stocks", countKeptSums counts the kept sums, and the DSN
 * file and the marker are written last. The Text helpers format each reading into a fixed buffer,
 * so no string is allocated per row. cycleDatabase keeps each database it builds in a static map
 * for the rest of the process.
 */
#include "bench_database.h"

#include "store/database.h"
#include "store/sqlite_connection.h"
#include "store/value_database.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QStandardPaths>
#include <algorithm>
#include <charconv>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <map>
#include <random>
#include <sqlite3.h>
#include <stdexcept>
#include <string>

namespace bench {

namespace {

void check(int rc, sqlite3* db, const char* what)
{
    // SQLITE_DONE and SQLITE_ROW also pass, so step results can go through check too; any other
    // code throws with the connection's message.
    if (rc != SQLITE_OK && rc != SQLITE_DONE && rc != SQLITE_ROW)
        throw std::runtime_error(std::string(what) + ": " + sqlite3_errmsg(db));
}

QDate previousWeekday(QDate day)
{
    // The do-while always moves at least one day and skips day numbers 6 and 7 (Saturday, Sunday);
    // from a Monday it returns the Friday before.
    do
        day = day.addDays(-1);
    while (day.dayOfWeek() > 5);
    return day;
}

QDate nextWeekday(QDate day)
{
    do
        day = day.addDays(1);
    while (day.dayOfWeek() > 5);
    return day;
}

QDate firstDay(const Span& span)
{
    QDate day = span.lastDay;
    // Counts back days-1 weekdays from lastDay; e.g. Friday 11.12.2026 with days 5 gives Monday
    // 7.12.2026. With days <= 1 the loop does not run and lastDay itself comes back.
    for (int i = 1; i < span.days; ++i)
        day = previousWeekday(day);
    return day;
}

// Texts in the program's forms without a QString per row.
struct Text {
    char data[32];
    int size = 0;
    // Writes value left-padded with zeros to width; digits(7, 2) gives "07", and a value longer
    // than width is not cut.
    void digits(long long value, int width)
    {
        char buffer[24];
        const auto end = std::to_chars(buffer, buffer + sizeof buffer, value).ptr;
        for (int pad = width - int(end - buffer); pad > 0; --pad)
            data[size++] = '0';
        for (const char* p = buffer; p < end; ++p)
            data[size++] = *p;
    }
    void put(char c) { data[size++] = c; }
};

Text money(double value)
{
    Text t;
    // Rounds to whole cents before splitting; 99.5 gives 9950 and then "99,50".
    long long cents = std::llround(value * 100);
    // The sign is written separately so that cents % 100 is never negative; -0.5 gives "-0,50".
    if (cents < 0) {
        t.put('-');
        cents = -cents;
    }
    t.digits(cents / 100, 1);
    t.put(',');
    t.digits(cents % 100, 2);
    return t;
}

Text dateText(const QDate& day)
{
    Text t;
    // Writes dd.mm.yyyy, e.g. "11.12.2026".
    t.digits(day.day(), 2);
    t.put('.');
    t.digits(day.month(), 2);
    t.put('.');
    t.digits(day.year(), 4);
    return t;
}

Text timeText(int seconds)
{
    Text t;
    // Writes hh:mm:ss; 30600 seconds gives "08:30:00".
    t.digits(seconds / 3600, 2);
    t.put(':');
    t.digits(seconds / 60 % 60, 2);
    t.put(':');
    t.digits(seconds % 60, 2);
    return t;
}

QByteArray schemaText()
{
    // The same text is also hashed by database(), so editing the schema file leads to a new cache
    // folder.
    QFile schema(QStringLiteral(OBSERVE_SCHEMA_FILE));
    if (!schema.open(QIODevice::ReadOnly))
        throw std::runtime_error("schema file missing: " OBSERVE_SCHEMA_FILE);
    return schema.readAll();
}

QString cacheFolder()
{
    // A non-empty OBSERVE_BENCH_DIR wins; otherwise the generic cache location is used, or the
    // temp folder if that is empty.
    const QByteArray configured = qgetenv("OBSERVE_BENCH_DIR");
    if (!configured.isEmpty())
        return QString::fromLocal8Bit(configured);
    QString base = QStandardPaths::writableLocation(QStandardPaths::GenericCacheLocation);
    if (base.isEmpty())
        base = QDir::tempPath();
    return QDir(base).filePath(QStringLiteral("observe-bench"));
}

// The rows, oldest first, as the collector writes them: one reading of every stock per moment.
void writeRows(const QString& file, const Layout& layout)
{
    sqlite3* db = nullptr;
    check(sqlite3_open(file.toUtf8().constData(), &db), db, "open");
    // The whole script runs in one exec and creates the indexes and triggers that are dropped
    // next.
    check(sqlite3_exec(db, schemaText().constData(), nullptr, nullptr, nullptr), db, "schema");
    // Indexes and triggers are made again, from their own texts, once the rows are in: sorting
    // once is faster than keeping them row by row. Nothing needs a journal while the file is new.
    std::vector<std::string> later;
    // drops and later are filled in the same rowid order, so the objects are created again in the
    // order the schema made them.
    std::vector<std::string> drops;
    {
        sqlite3_stmt* st = nullptr;
        check(
            sqlite3_prepare_v2(db,
                               "SELECT type, name, sql FROM sqlite_master WHERE type IN ('index', 'trigger') "
                               "AND sql IS NOT NULL ORDER BY rowid",
                               -1, &st, nullptr),
            db, "schema objects");
        while (sqlite3_step(st) == SQLITE_ROW) {
            const auto text = [st](int c) {
                return std::string(reinterpret_cast<const char*>(sqlite3_column_text(st, c)));
            };
            drops.push_back("DROP " + text(0) + " \"" + text(1) + "\"");
            later.push_back(text(2));
        }
        sqlite3_finalize(st);
    }
    for (const std::string& drop : drops)
        check(sqlite3_exec(db, drop.c_str(), nullptr, nullptr, nullptr), db, "drop");
    // A negative cache_size is in KiB, so this is 256 MiB. With no journal and no syncing, all
    // inserts go into one transaction.
    check(sqlite3_exec(db,
                       "PRAGMA journal_mode=OFF; PRAGMA synchronous=OFF; PRAGMA cache_size=-262144; BEGIN",
                       nullptr, nullptr, nullptr),
          db, "begin");
    sqlite3_stmt* st = nullptr;
    // OAP, OSNUM and NVPROCAVG are fixed literals; only six values are bound per row.
    check(sqlite3_prepare_v2(
              db,
              "INSERT INTO \"10Stocks\" (Name1, OAP, P2S, NV, P2B, OSNUM, Date1, Time1, NVPROCAVG) "
              "VALUES (?, '45,20', ?, ?, ?, '100', ?, ?, '100,00')",
              -1, &st, nullptr),
          db, "prepare");
    // The fixed seed makes the same layout always give the same rows, which the cache folder's
    // name relies on.
    std::mt19937 random(42);
    std::normal_distribution<double> step(0, 0.2);
    std::vector<double> price(size_t(layout.stocks), 100.0);
    std::vector<QByteArray> names;
    for (int s = 0; s < layout.stocks; ++s)
        names.push_back(stockName(s).toUtf8());
    long long k = 0;
    for (const Span& span : layout.spans) {
        QDate day = firstDay(span);
        for (int d = 0; d < span.days; ++d, day = nextWeekday(day)) {
            const Text date = dateText(day);
            for (int r = 0; r < span.perDay; ++r) {
                const Text time = timeText(span.startSeconds + r * span.stepSeconds);
                for (int s = 0; s < layout.stocks; ++s, ++k) {
                    double& p = price[size_t(s)];
                    // Random walk with standard deviation 0.2, never below 5.
                    p = std::max(5.0, p + step(random));
                    // about every 20th reading reaches its sell price, the rest lies between
                    const Text p2s = money(layout.hits && k % 20 == 0 ? p - 1 : p + 1);
                    const Text nv = money(p);
                    const Text p2b = money(p - 2);
                    // With SQLITE_STATIC, SQLite reads these buffers without copying them. names
                    // lasts for the whole load, and each Text lives through its step.
                    sqlite3_bind_text(st, 1, names[size_t(s)].constData(), int(names[size_t(s)].size()),
                                      SQLITE_STATIC);
                    sqlite3_bind_text(st, 2, p2s.data, p2s.size, SQLITE_STATIC);
                    sqlite3_bind_text(st, 3, nv.data, nv.size, SQLITE_STATIC);
                    sqlite3_bind_text(st, 4, p2b.data, p2b.size, SQLITE_STATIC);
                    sqlite3_bind_text(st, 5, date.data, date.size, SQLITE_STATIC);
                    sqlite3_bind_text(st, 6, time.data, time.size, SQLITE_STATIC);
                    check(sqlite3_step(st), db, "insert");
                    // reset keeps the bindings; every parameter is bound again for the next row.
                    sqlite3_reset(st);
                }
            }
        }
    }
    sqlite3_finalize(st);
    check(sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr), db, "commit");
    // Runs after the commit, so each index or trigger is built once over all rows.
    for (const std::string& create : later)
        check(sqlite3_exec(db, create.c_str(), nullptr, nullptr, nullptr), db, "index or trigger");
    // WAL is switched on only after the journal-free load.
    check(sqlite3_exec(db, "PRAGMA journal_mode=WAL", nullptr, nullptr, nullptr), db, "WAL");
    sqlite3_close(db);
}

// The program counts each stock's sums once; afterwards a reading reads only the rows added since.
void countKeptSums(const QString& file, int stocks)
{
    auto connection = store::SqliteConnection::open(file);
    connection->begin();
    // fillKeptSums' return value must equal the number of stocks, or the build fails before the
    // marker is written.
    if (store::fillKeptSums(*connection) != stocks)
        throw std::runtime_error("kept sums of every stock expected");
    connection->commit();
    // TRUNCATE folds the WAL into the main file and empties it, so the cached database starts with
    // no pending log.
    connection->execute(QStringLiteral("PRAGMA wal_checkpoint(TRUNCATE)"));
}

} // namespace

long long Layout::rows() const
{
    long long n = 0;
    for (const Span& s : spans)
        n += static_cast<long long>(s.days) * s.perDay * stocks;
    return n;
}

QString stockName(int index)
{
    return QStringLiteral("Stock %1").arg(index);
}

Database database(const Layout& layout)
{
    // The folder's name changes with the schema and the layout, so a stale database is never used.
    QCryptographicHash hash(QCryptographicHash::Sha1);
    hash.addData(schemaText());
    // The "v2" tag, the stock count, the hits flag and every span go into the hash, so any change
    // to them makes a new folder.
    QString description =
        QStringLiteral("v2 %1").arg(layout.stocks) + (layout.hits ? QString() : QStringLiteral(" no hits"));
    for (const Span& s : layout.spans)
        description += QStringLiteral(" %1/%2/%3/%4/%5")
                           .arg(s.lastDay.toString(Qt::ISODate))
                           .arg(s.days)
                           .arg(s.perDay)
                           .arg(s.startSeconds)
                           .arg(s.stepSeconds);
    hash.addData(description.toUtf8());
    const QString folder =
        QDir(cacheFolder())
            .filePath(layout.name + QLatin1Char('-') + QString::fromLatin1(hash.result().toHex().left(12)));
    Database made{QDir(folder).filePath(QStringLiteral("histline.db")),
                  QDir(folder).filePath(QStringLiteral("HistLine.dsn"))};
    const QString complete = QDir(folder).filePath(QStringLiteral("complete"));
    // The marker is written only after everything else, so an interrupted build has no marker and
    // is made again on the next call.
    if (QFile::exists(complete) && QFile::exists(made.file))
        return made;

    // Clears whatever an earlier, unfinished build left behind.
    QDir(folder).removeRecursively();
    if (!QDir().mkpath(folder))
        throw std::runtime_error("cannot make " + folder.toStdString());
    std::fprintf(stderr, "making %lld rows in %s ...\n", layout.rows(), qPrintable(folder));
    const auto start = std::chrono::steady_clock::now();
    writeRows(made.file, layout);
    const auto written = std::chrono::steady_clock::now();
    countKeptSums(made.file, layout.stocks);
    const auto counted = std::chrono::steady_clock::now();
    std::fprintf(stderr, "  rows written in %.1f s, kept sums counted in %.1f s\n",
                 std::chrono::duration<double>(written - start).count(),
                 std::chrono::duration<double>(counted - written).count());
    QFile dsn(made.dsn);
    if (!dsn.open(QIODevice::WriteOnly))
        throw std::runtime_error("cannot write " + made.dsn.toStdString());
    // The DSN names histline.db by relative path, beside the DSN file.
    dsn.write("[ODBC]\nDriver=SQLite3\nDatabase=histline.db\n");
    dsn.close();
    QFile marker(complete);
    // An empty file; opening it for writing creates it.
    marker.open(QIODevice::WriteOnly);
    return made;
}

Layout cycleLayout(long long totalRows, bool hits)
{
    Layout layout;
    layout.stocks = 10;
    layout.hits = hits;
    const bool large = totalRows > 1000000;
    layout.name = (large ? QStringLiteral("cycle-large-2") : QStringLiteral("cycle-small-2")) +
                  (hits ? QString() : QStringLiteral("-nohits"));
    // November and December: 30 weekdays up to today
    const Span recent = large ? Span{QDate(2026, 12, 11), 30, 660, 8 * 3600 + 1800, 45}
                              : Span{QDate(2026, 12, 11), 30, 17, 9 * 3600, 1800};
    // Small case: the recent span has 30 × 17 × 10 = 5,100 rows, so 62,000 leaves 56,900 older
    // rows.
    const long long older = totalRows - recent.days * recent.perDay * layout.stocks;
    // the older readings on the weekdays before November, back to 2025
    const int perDay = large ? 512 : 12;
    // Rounds up: (56,900 + 119) / 120 gives 475 days, i.e. 57,000 rows, 62,100 in total. For the
    // large case, 2,302,000 older rows over 5,120 per day gives 450 days.
    const int days = int((older + perDay * layout.stocks - 1) / (perDay * layout.stocks));
    // The older span is added first because spans are written oldest first, so row ids follow
    // time.
    layout.spans.push_back({QDate(2026, 10, 30), days, perDay, 8 * 3600 + 1800, large ? 60 : 2400});
    layout.spans.push_back(recent);
    return layout;
}

const Database& cycleDatabase(long long totalRows, bool hits)
{
    // A std::map keeps references to its entries valid as new keys are added, so returned
    // references stay usable for the process.
    static std::map<std::pair<long long, bool>, Database> made;
    const std::pair key{totalRows, hits};
    auto found = made.find(key);
    if (found == made.end())
        found = made.emplace(key, database(cycleLayout(totalRows, hits))).first;
    return found->second;
}

} // namespace bench
