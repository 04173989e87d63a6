#pragma once
// CDbl, YEAR and MONTH as SQLite functions (any letter case), with the program's regional rules:
// CDbl("12,5") = 12.5, YEAR("07.03.2026") = 2026, MONTH("7.3.2026") = 3; a text that is no
// number or date gives NULL, and so does NULL. Compiled into the store and, as a loadable
// extension, into histline_sqlext.

struct sqlite3;

namespace store::sqlitefn {

// Registers the functions on a connection; returns SQLITE_OK or the SQLite error code.
int registerFunctions(sqlite3* db);

} // namespace store::sqlitefn
