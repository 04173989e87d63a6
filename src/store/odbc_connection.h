#pragma once
// Every driver other than the embedded one: the ODBC driver manager's C API, connected with
// the DSN's keys as connection string.

#include "store/database.h"

#include <memory>

namespace store {

namespace odbc {
struct Handles;
}

class OdbcConnection final : public Connection {
public:
    // sqliteDialect: the driver is a SQLite ODBC driver, so statements get the TOP and
    // identifier rewrite (its functions come from the extension named by LoadExt).
    // Throws DatabaseError.
    OdbcConnection(const QString& connectionString, bool sqliteDialect);
    ~OdbcConnection() override;

    std::unique_ptr<Result> query(const QString& sql) override;
    void execute(const QString& sql) override;
    void begin() override;
    void commit() override;
    void rollback() override;
    // A SQLite ODBC driver: SQLite's functions and the program's additions may be used.
    bool speaksSqlite() const override { return sqliteDialect_; }

private:
    QString prepared(const QString& sql) const;
    void endTransaction(short completion);
    std::shared_ptr<odbc::Handles> handles_;
    bool sqliteDialect_;
    bool inTransaction_ = false;
};

} // namespace store
