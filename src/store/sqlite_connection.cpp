/*
 * Opens a SQLite database file as a Connection and runs the program's statements on it. open
 * checks that the file exists, opens it read-write without per-call locking, registers CDbl, YEAR
 * and MONTH, tries WAL mode and then completes the added schema. The handle is held in a
 * shared_ptr so that each SqliteRowSource made by query keeps it alive while its rows are read.
 * query prepares only one rewritten statement for reading, while execute and run step every
 * statement of a text to its end. begin, commit and rollback are plain statement texts sent
 * through run.
 */
#include "store/sqlite_connection.h"

#include "common/logging.h"
#include "store/added_schema.h"
#include "store/sql_dialect.h"
#include "store/sqlite_functions.h"
#include "store/sqlite_row_source.h"

#include <QFileInfo>
#include <sqlite3.h>

namespace store {

namespace {

[[noreturn]] void fail(sqlite3* db, const char* what)
{
    // sqlite3_errmsg needs a handle; a null db means SQLite could not allocate one, which is
    // reported as out of memory.
    throw DatabaseError(std::string(what) + ": " + (db ? sqlite3_errmsg(db) : "out of memory"));
}

} // namespace

std::unique_ptr<SqliteConnection> SqliteConnection::open(const QString& file)
{
    if (!QFileInfo(file).isFile())
        throw DatabaseError("database file not found: " + file.toStdString());
    sqlite3* raw = nullptr;
    // A connection is used by one thread at a time (each window and each companion call opens
    // its own), so SQLite need not lock it for every call; reading a row costs a few such calls
    // per column.
    const int rc = sqlite3_open_v2(file.toUtf8().constData(), &raw,
                                   SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOMUTEX, nullptr);
    // The handle is owned before rc is checked, so when fail throws, the deleter still closes
    // whatever sqlite3_open_v2 allocated.
    std::shared_ptr<sqlite3> db(raw, [](sqlite3* d) { sqlite3_close_v2(d); });
    if (rc != SQLITE_OK)
        fail(raw, "cannot open the database");
    // With extended result codes on, SQLite's error codes carry the finer reason instead of only
    // the primary code.
    sqlite3_extended_result_codes(raw, 1);
    sqlite3_busy_timeout(raw, kBusyTimeoutMs);
    // The functions are registered before the connection object exists, so every statement it
    // runs, the schema completion included, can call them.
    if (sqlitefn::registerFunctions(raw) != SQLITE_OK)
        fail(raw, "cannot register CDbl, YEAR, MONTH");
    std::unique_ptr<SqliteConnection> connection(new SqliteConnection(std::move(db)));
    try {
        connection->run(QStringLiteral("PRAGMA journal_mode=WAL"));
    } catch (const DatabaseError& e) {
        // A read-only or broken file: the first statement will tell.
        qCWarning(lcStore) << "WAL mode not set:" << file << e.what();
    }
    completeAddedSchema(*connection, file);
    return connection;
}

SqliteConnection::SqliteConnection(std::shared_ptr<sqlite3> db) : db_(std::move(db)) {}

std::unique_ptr<Result> SqliteConnection::query(const QString& sql)
{
    // Only the first statement of the text is prepared; tail is not looked at, so any text after
    // that statement is not run.
    const QByteArray text = dialect::toSqlite(sql).toUtf8();
    sqlite3_stmt* statement = nullptr;
    const char* tail = nullptr;
    if (sqlite3_prepare_v2(db_.get(), text.constData(), int(text.size()), &statement, &tail) != SQLITE_OK)
        fail(db_.get(), "cannot prepare the statement");
    // A text of only blanks or a comment prepares successfully to a null statement.
    if (!statement)
        throw DatabaseError("empty statement");
    // The row source takes the statement, finalizing it when destroyed, and a share of db_.
    auto source = std::make_unique<SqliteRowSource>(db_, statement);
    return std::make_unique<Result>(std::move(source));
}

void SqliteConnection::execute(const QString& sql)
{
    run(dialect::toSqlite(sql));
}

void SqliteConnection::run(const QString& sqliteSql)
{
    const QByteArray text = sqliteSql.toUtf8();
    const char* next = text.constData();
    const char* end = next + text.size();
    // Each pass prepares the statement that starts at next, and tail moves next past it; "A; B"
    // runs A, then B.
    while (next < end) {
        sqlite3_stmt* statement = nullptr;
        const char* tail = nullptr;
        if (sqlite3_prepare_v2(db_.get(), next, int(end - next), &statement, &tail) != SQLITE_OK)
            fail(db_.get(), "cannot prepare the statement");
        next = tail;
        if (!statement)
            continue; // blanks or a comment
        int rc;
        // Rows a statement returns are stepped through and dropped; only success matters here.
        while ((rc = sqlite3_step(statement)) == SQLITE_ROW) {
        }
        if (rc != SQLITE_DONE) {
            // The message is copied before finalize, so the error reported is the one left by this
            // step.
            const std::string message = sqlite3_errmsg(db_.get());
            sqlite3_finalize(statement);
            throw DatabaseError("statement failed: " + message);
        }
        sqlite3_finalize(statement);
    }
}

void SqliteConnection::begin()
{
    run(QStringLiteral("BEGIN IMMEDIATE"));
}

void SqliteConnection::commit()
{
    run(QStringLiteral("COMMIT"));
}

void SqliteConnection::rollback()
{
    // A nonzero autocommit means no transaction is open, where a ROLLBACK statement would only
    // fail.
    if (sqlite3_get_autocommit(db_.get()))
        return; // no transaction open (SQLite may have rolled back by itself)
    run(QStringLiteral("ROLLBACK"));
}

} // namespace store
