#pragma once
// The embedded engine for Driver=SQLite3: the database file in-process through the SQLite
// library, in WAL mode with a busy timeout, with the program's dialect and functions.
// A connection and its results belong to one thread at a time (SQLite's multi-thread mode).

#include "store/database.h"

#include <memory>

struct sqlite3;

namespace store {

class SqliteConnection final : public Connection {
public:
    static constexpr int kBusyTimeoutMs = 5000;

    // Opens an existing database file (never creates one) and adds what the program adds to a
    // value database when it is missing (completeAddedSchema). Throws DatabaseError.
    static std::unique_ptr<SqliteConnection> open(const QString& file);

    // Statements are rewritten by dialect::toSqlite before they run.
    std::unique_ptr<Result> query(const QString& sql) override;
    void execute(const QString& sql) override;
    // BEGIN IMMEDIATE: a writer that reads first (the NVPROCAVG rule) cannot lose its
    // snapshot to another writer half-way.
    void begin() override;
    void commit() override;
    void rollback() override;
    bool speaksSqlite() const override { return true; }

private:
    explicit SqliteConnection(std::shared_ptr<sqlite3> db);
    void run(const QString& sqliteSql);
    std::shared_ptr<sqlite3> db_;
};

} // namespace store
