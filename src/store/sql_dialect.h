#pragma once
// The program's SQL dialect on SQLite: "TOP n" becomes "LIMIT n" at the end of its SELECT and
// identifiers that begin with a digit (10Stocks) are quoted. String literals, quoted identifiers
// and comments are never touched, also not a comment between TOP and n. A text with a string
// literal or quoted identifier that is not closed is returned unchanged, for the engine to
// report. The functions CDbl, YEAR and MONTH are in sqlite_functions.h.

#include <QString>

namespace store::dialect {

QString toSqlite(const QString& sql);

// The database engine behind a connection, as far as the program speaks its dialect.
enum class Dbms { Unknown, Sqlite, PostgreSql };

// The engine of a DBMS name as an ODBC driver reports it (SQLGetInfo SQL_DBMS_NAME):
// "SQLite", "PostgreSQL"; any other name is Unknown.
Dbms dbmsFromName(const QString& dbmsName);

// The statement for the engine: SQLite and PostgreSQL get the TOP and identifier rewrite of
// toSqlite; an unknown engine gets the text unchanged.
QString forDbms(Dbms dbms, const QString& sql);

// PostgreSQL folds unquoted names to lower case, so its result columns are "name1", "nv".
// The program's own column names get their spelling back ("name1" -> "Name1"); other names
// stay as they are.
QString describedColumnName(const QString& name);

// True for a DSN driver value that names a SQLite ODBC driver (by name or library path).
bool isSqliteOdbcDriver(const QString& driver);

} // namespace store::dialect
