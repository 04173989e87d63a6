#pragma once
// Every driver other than the embedded one: the ODBC driver manager's C API, connected with
// the DSN's keys as connection string.

#include "store/database.h"
#include "store/sql_dialect.h"

#include <memory>

namespace store {

namespace odbc {
struct Handles;
}

class OdbcConnection final : public Connection {
public:
    // The engine is learnt from the connection (SQL_DBMS_NAME): SQLite and PostgreSQL get the
    // TOP and identifier rewrite, any other engine the texts unchanged. sqliteDriver: the DSN
    // names a SQLite ODBC driver, which counts as SQLite whatever name it reports (its
    // functions come from the extension named by LoadExt). Throws DatabaseError.
    OdbcConnection(const QString& connectionString, bool sqliteDriver);
    ~OdbcConnection() override;

    std::unique_ptr<Result> query(const QString& sql) override;
    void execute(const QString& sql) override;
    void begin() override;
    void commit() override;
    void rollback() override;
    // A SQLite ODBC driver: SQLite's functions and the program's additions may be used.
    bool speaksSqlite() const override { return dbms_ == dialect::Dbms::Sqlite; }
    dialect::Dbms dbms() const { return dbms_; }

private:
    QString prepared(const QString& sql) const;
    void endTransaction(short completion);
    std::shared_ptr<odbc::Handles> handles_;
    dialect::Dbms dbms_ = dialect::Dbms::Unknown;
    bool inTransaction_ = false;
};

} // namespace store
