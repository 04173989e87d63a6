#pragma once
// The program's SQL dialect on SQLite: "TOP n" becomes "LIMIT n" at the end of its SELECT and
// identifiers that begin with a digit (10Stocks) are quoted. String literals, quoted identifiers
// and comments are never touched. The functions CDbl, YEAR and MONTH are in sqlite_functions.h.

#include <QString>

namespace store::dialect {

QString toSqlite(const QString& sql);

// True for a DSN driver value that names a SQLite ODBC driver (by name or library path).
bool isSqliteOdbcDriver(const QString& driver);

} // namespace store::dialect
