#pragma once
// Handles, text calls and diagnostics of the ODBC driver manager's C API.
// Texts cross the API as UTF-16 through the wide calls on Windows, and as UTF-8 through the
// narrow calls elsewhere: the convention of unixODBC drivers, which does not depend on the
// process's locale (the driver manager's own wide/narrow conversion does).

#include <QString>

#ifdef _WIN32
#include <windows.h>
#endif
#include <sql.h>
#include <sqlext.h>

namespace store::odbc {

// The environment and connection handles of one connection; disconnects and frees on destruction.
struct Handles {
    SQLHENV env = SQL_NULL_HENV;
    SQLHDBC dbc = SQL_NULL_HDBC;
    bool connected = false;
    Handles() = default;
    ~Handles();
    Handles(const Handles&) = delete;
    Handles& operator=(const Handles&) = delete;
};

bool succeeded(SQLRETURN rc);

// The diagnostic records of a handle as one text.
QString diagnostics(SQLSMALLINT handleType, SQLHANDLE handle);

// Throws DatabaseError with the diagnostics when rc is an error.
void check(SQLRETURN rc, SQLSMALLINT handleType, SQLHANDLE handle, const char* what);

// The DBMS name the driver reports for a connection (SQL_DBMS_NAME); empty when it reports none.
QString dbmsName(SQLHDBC dbc);

SQLRETURN driverConnect(SQLHDBC dbc, const QString& connectionString);
SQLRETURN execDirect(SQLHSTMT statement, const QString& sql);
// Name and SQL type of a result column (1-based). Throws DatabaseError.
void describeColumn(SQLHSTMT statement, SQLUSMALLINT column, QString& name, SQLSMALLINT& type);
// The text of a column of the fetched row, read in pieces; SQL NULL gives a null QString.
// Throws DatabaseError.
QString columnText(SQLHSTMT statement, SQLUSMALLINT column);

} // namespace store::odbc
