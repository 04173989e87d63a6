#pragma once
// Value databases for the benchmarks, made from sql/schema.sql with the rows the collector would
// have written (texts in the program's forms) and kept in a cache folder between runs:
// $OBSERVE_BENCH_DIR, else the user's cache folder (observe-bench). A database is made again
// when the schema or the layout changes. Rows go in through one prepared statement in one
// transaction; the kept NVPROCAVG sums are then counted once, as the program does.

#include <QDate>
#include <QString>
#include <vector>

namespace bench {

// Readings on consecutive weekdays: perDay readings a day, stepSeconds apart from start.
struct Span {
    QDate lastDay; // the span ends here (a weekday) and reaches back `days` weekdays
    int days = 0;
    int perDay = 0;
    int startSeconds = 9 * 3600; // seconds after midnight of the first reading
    int stepSeconds = 60;
};

struct Layout {
    QString name;            // part of the cache folder's name
    int stocks = 10;         // named stockName(0..stocks-1), written one after the other per moment
    std::vector<Span> spans; // oldest first
    bool hits = true;        // about every 20th reading reaches its price to sell; none when false
    long long rows() const;
};

struct Database {
    QString file; // histline.db
    QString dsn;  // HistLine.dsn beside it (Driver=SQLite3)
};

QString stockName(int index);

// The database of the layout, made when the cache has none for this schema and layout.
Database database(const Layout& layout);

// The databases of the start-up and the reading cycle: about totalRows rows of ten stocks as a
// year of use makes them, up to Friday, 11 December 2026. The recent months grow with the
// database: at 62,000 rows each stock has 510 readings in November and December (17 a weekday),
// at 2,500,000 rows 19,800 (660 a weekday, one every 45 s); the rest are older readings on the
// weekdays back from 30 October 2026, none before 2025.
// hits: false gives readings that reach no target (the hits statement then reads every row).
Layout cycleLayout(long long totalRows, bool hits = true);
// cycleLayout's database, made once per process.
const Database& cycleDatabase(long long totalRows, bool hits = true);

} // namespace bench
