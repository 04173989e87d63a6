/*
 * Connects to a database through the ODBC driver manager and runs statements on it. The
 * constructor allocates the environment and connection handles into shared Handles and picks the
 * engine's dialect. query and execute each allocate a statement handle, rewrite the SQL for that
 * dialect and run it. query then hands the handle, together with the shared Handles, to an
 * OdbcRowSource wrapped in a Result. begin, commit and rollback switch autocommit off and on
 * around SQLEndTran, and the destructor rolls back an open transaction.
 */
#include "store/odbc_connection.h"

#include "common/logging.h"
#include "store/odbc_row_source.h"
#include "store/odbc_support.h"
#include "store/sql_dialect.h"

namespace store {

using odbc::check;

namespace {

// A statement handle that is freed unless it is handed on.
class StatementHandle {
public:
    explicit StatementHandle(SQLHDBC dbc)
    {
        // If check throws, the constructor never completes and the destructor does not run, so
        // nothing is freed here.
        check(SQLAllocHandle(SQL_HANDLE_STMT, dbc, &handle_), SQL_HANDLE_DBC, dbc, "SQLAllocHandle(STMT)");
    }
    ~StatementHandle()
    {
        if (handle_ != SQL_NULL_HSTMT)
            SQLFreeHandle(SQL_HANDLE_STMT, handle_);
    }
    StatementHandle(const StatementHandle&) = delete;
    StatementHandle& operator=(const StatementHandle&) = delete;
    SQLHSTMT get() const { return handle_; }
    // After release, the destructor frees nothing; whoever receives the handle owns it.
    SQLHSTMT release()
    {
        SQLHSTMT h = handle_;
        handle_ = SQL_NULL_HSTMT;
        return h;
    }

private:
    SQLHSTMT handle_ = SQL_NULL_HSTMT;
};

void executeDirect(SQLHSTMT statement, const QString& sql)
{
    const SQLRETURN rc = odbc::execDirect(statement, sql);
    if (rc == SQL_NO_DATA) // a searched UPDATE or DELETE without rows
        return;
    check(rc, SQL_HANDLE_STMT, statement, "SQLExecDirect");
}

} // namespace

OdbcConnection::OdbcConnection(const QString& connectionString, bool sqliteDriver)
    : handles_(std::make_shared<odbc::Handles>())
{
    odbc::Handles& h = *handles_;
    // There is no environment handle yet to ask for diagnostics, so this failure throws a fixed
    // text instead of going through check.
    if (!odbc::succeeded(SQLAllocHandle(SQL_HANDLE_ENV, SQL_NULL_HANDLE, &h.env)))
        throw DatabaseError("the ODBC driver manager cannot allocate an environment");
    // ODBC 3 behaviour must be declared on the environment before any connection handle is
    // allocated from it.
    check(SQLSetEnvAttr(h.env, SQL_ATTR_ODBC_VERSION, reinterpret_cast<SQLPOINTER>(SQL_OV_ODBC3), 0),
          SQL_HANDLE_ENV, h.env, "SQLSetEnvAttr");
    check(SQLAllocHandle(SQL_HANDLE_DBC, h.env, &h.dbc), SQL_HANDLE_ENV, h.env, "SQLAllocHandle(DBC)");
    // The login timeout is in seconds. Its result is not checked, so a driver without this
    // attribute still connects.
    SQLSetConnectAttr(h.dbc, SQL_ATTR_LOGIN_TIMEOUT, reinterpret_cast<SQLPOINTER>(SQLULEN(15)), 0);
    check(odbc::driverConnect(h.dbc, connectionString), SQL_HANDLE_DBC, h.dbc, "SQLDriverConnect");
    h.connected = true;
    // A DSN that names the SQLite driver gets the SQLite dialect without asking; for any other
    // driver, the DBMS name the driver reports picks the dialect.
    dbms_ = sqliteDriver ? dialect::Dbms::Sqlite : dialect::dbmsFromName(odbc::dbmsName(h.dbc));
}

OdbcConnection::~OdbcConnection()
{
    // A destructor must not throw, so a failed rollback is only logged.
    if (inTransaction_) {
        try {
            rollback();
        } catch (const std::exception& e) {
            qCWarning(lcStore) << "rollback on close failed:" << e.what();
        }
    }
}

QString OdbcConnection::prepared(const QString& sql) const
{
    return dialect::forDbms(dbms_, sql);
}

std::unique_ptr<Result> OdbcConnection::query(const QString& sql)
{
    StatementHandle statement(handles_->dbc);
    // The handle goes to the row source only after the statement ran; if executeDirect throws,
    // StatementHandle frees it.
    executeDirect(statement.get(), prepared(sql));
    auto source =
        std::make_unique<OdbcRowSource>(handles_, statement.release(), dbms_ == dialect::Dbms::PostgreSql);
    return std::make_unique<Result>(std::move(source));
}

void OdbcConnection::execute(const QString& sql)
{
    StatementHandle statement(handles_->dbc);
    // The statement handle is freed as soon as this function returns.
    executeDirect(statement.get(), prepared(sql));
}

void OdbcConnection::begin()
{
    // With autocommit off, ODBC starts a transaction implicitly with the next statement.
    check(SQLSetConnectAttr(handles_->dbc, SQL_ATTR_AUTOCOMMIT,
                            reinterpret_cast<SQLPOINTER>(SQLULEN(SQL_AUTOCOMMIT_OFF)), 0),
          SQL_HANDLE_DBC, handles_->dbc, "begin transaction");
    inTransaction_ = true;
}

void OdbcConnection::endTransaction(short completion)
{
    // Without begin, commit and rollback do nothing, so cleanup paths may call rollback whether or
    // not a transaction is open.
    if (!inTransaction_)
        return;
    // A failed commit leaves the transaction open, so that the caller can still roll it back.
    check(SQLEndTran(SQL_HANDLE_DBC, handles_->dbc, completion), SQL_HANDLE_DBC, handles_->dbc,
          completion == SQL_COMMIT ? "commit" : "rollback");
    // The flag is cleared before autocommit is switched back on, so if that switch throws, later
    // calls do not try to end the finished transaction again.
    inTransaction_ = false;
    check(SQLSetConnectAttr(handles_->dbc, SQL_ATTR_AUTOCOMMIT,
                            reinterpret_cast<SQLPOINTER>(SQLULEN(SQL_AUTOCOMMIT_ON)), 0),
          SQL_HANDLE_DBC, handles_->dbc, "autocommit on");
}

void OdbcConnection::commit()
{
    endTransaction(SQL_COMMIT);
}

void OdbcConnection::rollback()
{
    endTransaction(SQL_ROLLBACK);
}

} // namespace store
