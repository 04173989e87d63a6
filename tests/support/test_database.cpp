/*
 * Builds a throwaway SQLite database from the schema file in a temporary folder and writes a file
 * DSN beside it. One raw sqlite3 handle stays open for the object's whole life and is closed in
 * the destructor. Checked calls that fail throw std::runtime_error with SQLite's error text.
 */
#include "test_database.h"

#include <QDir>
#include <QFile>
#include <sqlite3.h>
#include <stdexcept>

namespace {
void ok(int rc, sqlite3* db, const char* what)
{
    // SQLITE_DONE and SQLITE_ROW count as success too, so the same check serves sqlite3_step as
    // well as open, exec and prepare.
    if (rc != SQLITE_OK && rc != SQLITE_DONE && rc != SQLITE_ROW)
        throw std::runtime_error(std::string(what) + ": " + sqlite3_errmsg(db));
}
} // namespace

TestDatabase::TestDatabase()
{
    if (!dir_.isValid())
        throw std::runtime_error("no temporary folder");
    QFile schema(QStringLiteral(OBSERVE_SCHEMA_FILE));
    if (!schema.open(QIODevice::ReadOnly))
        throw std::runtime_error("schema file missing");
    ok(sqlite3_open(databaseFile().toUtf8().constData(), &db_), db_, "open");
    ok(sqlite3_exec(db_, schema.readAll().constData(), nullptr, nullptr, nullptr), db_, "schema");
    QFile dsn(dsnPath());
    dsn.open(QIODevice::WriteOnly);
    dsn.write("[ODBC]\nDriver=SQLite3\nDatabase=histline.db\n");
}

TestDatabase::~TestDatabase()
{
    sqlite3_close(db_);
}

QString TestDatabase::databaseFile() const
{
    return QDir(dir_.path()).filePath(QStringLiteral("histline.db"));
}

QString TestDatabase::dsnPath() const
{
    return QDir(dir_.path()).filePath(QStringLiteral("HistLine.dsn"));
}

QString TestDatabase::writeDsn(const QString& name, const QString& body) const
{
    const QString path = QDir(dir_.path()).filePath(name);
    QFile f(path);
    f.open(QIODevice::WriteOnly | QIODevice::Truncate);
    f.write(body.toUtf8());
    return path;
}

void TestDatabase::insert(const std::vector<Reading>& readings)
{
    // All readings go in one transaction through one prepared statement that is reset after each
    // row. OAP and OSNUM are fixed literals in the SQL; the other seven columns come from the
    // Reading in bind order.
    ok(sqlite3_exec(db_, "BEGIN", nullptr, nullptr, nullptr), db_, "begin");
    sqlite3_stmt* st = nullptr;
    ok(sqlite3_prepare_v2(
           db_,
           "INSERT INTO \"10Stocks\" (Name1, OAP, P2S, NV, P2B, OSNUM, Date1, Time1, NVPROCAVG) "
           "VALUES (?, '45,20', ?, ?, ?, '10', ?, ?, ?)",
           -1, &st, nullptr),
       db_, "prepare");
    for (const Reading& r : readings) {
        const QByteArray v[] = {r.name.toUtf8(), r.p2s.toUtf8(),  r.nv.toUtf8(),       r.p2b.toUtf8(),
                                r.date.toUtf8(), r.time.toUtf8(), r.nvProcAvg.toUtf8()};
        // SQLITE_TRANSIENT makes SQLite copy each text, so the byte arrays in v may go away when
        // the loop moves on.
        for (int i = 0; i < 7; ++i)
            sqlite3_bind_text(st, i + 1, v[i].constData(), int(v[i].size()), SQLITE_TRANSIENT);
        ok(sqlite3_step(st), db_, "insert");
        sqlite3_reset(st);
    }
    sqlite3_finalize(st);
    ok(sqlite3_exec(db_, "COMMIT", nullptr, nullptr, nullptr), db_, "commit");
}

void TestDatabase::insertMany(const QString& name, int n)
{
    std::vector<Reading> rows;
    rows.reserve(size_t(n));
    // insertMany("BASF", 3) gives three rows with NV 1, 2 and 3, all on the same fixed date, and
    // Reading's defaults for time, P2S, P2B and NVProcAvg.
    for (int i = 1; i <= n; ++i)
        rows.push_back({name, QString::number(i), QStringLiteral("15.01.2026")});
    insert(rows);
}

void TestDatabase::exec(const QString& sql)
{
    ok(sqlite3_exec(db_, sql.toUtf8().constData(), nullptr, nullptr, nullptr), db_, "exec");
}

int TestDatabase::count(const QString& table) const
{
    sqlite3_stmt* st = nullptr;
    // The double quotes let a name that starts with a digit, such as 10Stocks, be used as a table
    // name. COUNT(*) yields one row, so one step suffices, and an empty table gives 0.
    const QByteArray sql = "SELECT COUNT(*) FROM \"" + table.toUtf8() + "\"";
    ok(sqlite3_prepare_v2(db_, sql.constData(), -1, &st, nullptr), db_, "count");
    sqlite3_step(st);
    const int n = sqlite3_column_int(st, 0);
    sqlite3_finalize(st);
    return n;
}

std::vector<QString> TestDatabase::column(const QString& table, const QString& column) const
{
    sqlite3_stmt* st = nullptr;
    // The column text is inserted unquoted, so it may be any expression; rows come back in rowid
    // order.
    const QByteArray sql = "SELECT " + column.toUtf8() + " FROM \"" + table.toUtf8() + "\" ORDER BY rowid";
    ok(sqlite3_prepare_v2(db_, sql.constData(), -1, &st, nullptr), db_, "column");
    std::vector<QString> out;
    while (sqlite3_step(st) == SQLITE_ROW)
        out.push_back(QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(st, 0))));
    sqlite3_finalize(st);
    return out;
}
