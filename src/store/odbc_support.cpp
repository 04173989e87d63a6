/*
 * Wraps the ODBC calls the store uses. Texts cross as UTF-16 through the wide functions on Windows
 * and as UTF-8 through the narrow ones elsewhere. check() turns any return other than SQL_SUCCESS
 * or SQL_SUCCESS_WITH_INFO into a DatabaseError whose message joins the handle's diagnostic
 * records, and describeColumn() and columnText() report through it. Handles releases the
 * connection and environment handles in reverse order.
 */
#include "store/odbc_support.h"

#include "store/database.h"

#include <QByteArray>

namespace store::odbc {

#ifdef _WIN32
// wide() and fromWide() reinterpret QString's UTF-16 storage as SQLWCHAR, which is only sound when
// both units have the same size.
static_assert(sizeof(SQLWCHAR) == sizeof(char16_t), "the ODBC wide API must be UTF-16");
#endif

namespace {

#ifdef _WIN32
SQLWCHAR* wide(const QString& text)
{
    // Points at the QString's own terminated UTF-16 data, so SQL_NTS finds the end; the text must
    // outlive the call that uses the pointer.
    return reinterpret_cast<SQLWCHAR*>(
        const_cast<char16_t*>(reinterpret_cast<const char16_t*>(text.utf16())));
}
QString fromWide(const SQLWCHAR* text, qsizetype length = -1)
{
    return QString::fromUtf16(reinterpret_cast<const char16_t*>(text), length);
}
#else
SQLCHAR* narrow(QByteArray& utf8)
{
    return reinterpret_cast<SQLCHAR*>(utf8.data());
}
QString fromNarrow(const SQLCHAR* text, qsizetype length = -1)
{
    return QString::fromUtf8(reinterpret_cast<const char*>(text), length);
}
#endif

} // namespace

Handles::~Handles()
{
    // Disconnects before freeing the connection handle, and frees that before the environment it
    // came from.
    if (dbc != SQL_NULL_HDBC) {
        if (connected)
            SQLDisconnect(dbc);
        SQLFreeHandle(SQL_HANDLE_DBC, dbc);
    }
    if (env != SQL_NULL_HENV)
        SQLFreeHandle(SQL_HANDLE_ENV, env);
}

bool succeeded(SQLRETURN rc)
{
    return rc == SQL_SUCCESS || rc == SQL_SUCCESS_WITH_INFO;
}

QString diagnostics(SQLSMALLINT handleType, SQLHANDLE handle)
{
    QString text;
    // Reads at most five records; the loop ends at the first call that does not succeed, which is
    // also how running out of records shows.
    for (SQLSMALLINT record = 1; record <= 5; ++record) {
        SQLINTEGER nativeError = 0;
        SQLSMALLINT length = 0;
#ifdef _WIN32
        SQLWCHAR state[6] = {};
        SQLWCHAR message[1024] = {};
        const SQLRETURN rc = SQLGetDiagRecW(handleType, handle, record, state, &nativeError, message,
                                            SQLSMALLINT(sizeof message / sizeof message[0]), &length);
        const QString one = fromWide(state, 5) + QLatin1Char(' ') + fromWide(message);
#else
        SQLCHAR state[6] = {};
        SQLCHAR message[1024] = {};
        const SQLRETURN rc = SQLGetDiagRec(handleType, handle, record, state, &nativeError, message,
                                           SQLSMALLINT(sizeof message), &length);
        const QString one = fromNarrow(state, 5) + QLatin1Char(' ') + fromNarrow(message);
#endif
        if (!succeeded(rc))
            break;
        if (!text.isEmpty())
            text += QStringLiteral("; ");
        text += one;
    }
    return text.isEmpty() ? QStringLiteral("no diagnostics") : text;
}

void check(SQLRETURN rc, SQLSMALLINT handleType, SQLHANDLE handle, const char* what)
{
    if (succeeded(rc))
        return;
    // The message reads as the call's name, a colon, then the records joined by "; ".
    throw DatabaseError(std::string(what) + ": " + diagnostics(handleType, handle).toStdString());
}

QString dbmsName(SQLHDBC dbc)
{
    SQLSMALLINT length = 0;
#ifdef _WIN32
    SQLWCHAR buffer[128] = {};
    // The buffer length is given in bytes, as SQLGetInfo takes it for string values; a failed call
    // gives an empty name.
    if (!succeeded(SQLGetInfoW(dbc, SQL_DBMS_NAME, buffer, SQLSMALLINT(sizeof buffer), &length)))
        return QString();
    return fromWide(buffer);
#else
    SQLCHAR buffer[128] = {};
    if (!succeeded(SQLGetInfo(dbc, SQL_DBMS_NAME, buffer, SQLSMALLINT(sizeof buffer), &length)))
        return QString();
    return fromNarrow(buffer);
#endif
}

SQLRETURN driverConnect(SQLHDBC dbc, const QString& connectionString)
{
    SQLSMALLINT outLength = 0;
#ifdef _WIN32
    SQLWCHAR out[1024];
    // No dialog is ever shown (SQL_DRIVER_NOPROMPT), and the completed connection string the
    // driver writes to out is not used.
    return SQLDriverConnectW(dbc, nullptr, wide(connectionString), SQL_NTS, out,
                             SQLSMALLINT(sizeof out / sizeof out[0]), &outLength, SQL_DRIVER_NOPROMPT);
#else
    QByteArray in = connectionString.toUtf8();
    SQLCHAR out[1024];
    return SQLDriverConnect(dbc, nullptr, narrow(in), SQL_NTS, out, SQLSMALLINT(sizeof out), &outLength,
                            SQL_DRIVER_NOPROMPT);
#endif
}

SQLRETURN execDirect(SQLHSTMT statement, const QString& sql)
{
#ifdef _WIN32
    return SQLExecDirectW(statement, wide(sql), SQL_NTS);
#else
    QByteArray text = sql.toUtf8();
    return SQLExecDirect(statement, narrow(text), SQLINTEGER(text.size()));
#endif
}

void describeColumn(SQLHSTMT statement, SQLUSMALLINT column, QString& name, SQLSMALLINT& type)
{
    SQLSMALLINT nameLength = 0;
    SQLULEN size = 0;
    SQLSMALLINT digits = 0;
    SQLSMALLINT nullable = 0;
#ifdef _WIN32
    SQLWCHAR buffer[256] = {};
    // The wide call takes the name buffer's size in characters, the narrow one below in bytes.
    check(SQLDescribeColW(statement, column, buffer, SQLSMALLINT(sizeof buffer / sizeof buffer[0]),
                          &nameLength, &type, &size, &digits, &nullable),
          SQL_HANDLE_STMT, statement, "SQLDescribeCol");
    name = fromWide(buffer);
#else
    SQLCHAR buffer[512] = {};
    check(SQLDescribeCol(statement, column, buffer, SQLSMALLINT(sizeof buffer), &nameLength, &type, &size,
                         &digits, &nullable),
          SQL_HANDLE_STMT, statement, "SQLDescribeCol");
    name = fromNarrow(buffer);
#endif
}

QString columnText(SQLHSTMT statement, SQLUSMALLINT column)
{
    // Each piece but the last fills the buffer up to its terminator.
#ifdef _WIN32
    using Unit = SQLWCHAR;
    constexpr SQLSMALLINT kType = SQL_C_WCHAR;
    QString text = QString::fromUtf16(u"", 0); // empty text, unlike SQL NULL
#else
    using Unit = SQLCHAR;
    constexpr SQLSMALLINT kType = SQL_C_CHAR;
    QByteArray text(""); // collected whole: a piece may end inside a UTF-8 sequence
#endif
    constexpr SQLLEN kUnits = 512;
    Unit buffer[kUnits];
    for (;;) {
        SQLLEN indicator = 0;
        // Each call returns the next piece of the column; indicator holds the bytes still left
        // before this piece, or SQL_NO_TOTAL when the driver cannot tell.
        const SQLRETURN rc = SQLGetData(statement, column, kType, buffer, sizeof buffer, &indicator);
        if (rc == SQL_NO_DATA)
            break;
        check(rc, SQL_HANDLE_STMT, statement, "SQLGetData");
        if (indicator == SQL_NULL_DATA)
            return QString();
        SQLLEN units = kUnits - 1;
        // A truncated piece holds kUnits - 1 units, and a smaller remainder is taken from
        // indicator. For a 700-byte narrow text, the first call gives indicator 700, so 511 bytes
        // are taken; the second gives 189, so 189 bytes are taken, and SQL_SUCCESS ends the loop.
        if (indicator != SQL_NO_TOTAL && indicator / SQLLEN(sizeof(Unit)) < units)
            units = indicator / SQLLEN(sizeof(Unit));
#ifdef _WIN32
        text += fromWide(buffer, units);
#else
        text.append(reinterpret_cast<const char*>(buffer), units);
#endif
        if (rc == SQL_SUCCESS)
            break;
    }
#ifdef _WIN32
    return text;
#else
    return QString::fromUtf8(text);
#endif
}

} // namespace store::odbc
