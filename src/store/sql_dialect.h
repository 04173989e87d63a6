#pragma once
// The program's SQL dialect on SQLite: "TOP n" becomes "LIMIT n" at the end of its SELECT and
// identifiers that begin with a digit (10Stocks) are quoted. String literals, quoted identifiers
// and comments are never touched, also not a comment between TOP and n. A text with a string
// literal or quoted identifier that is not closed is returned unchanged, for the engine to
// report. The functions CDbl, YEAR and MONTH are in sqlite_functions.h.

#include <QString>

namespace store::dialect {

QString toSqlite(const QString& sql);

// True for a DSN driver value that names a SQLite ODBC driver (by name or library path).
bool isSqliteOdbcDriver(const QString& driver);

} // namespace store::dialect
