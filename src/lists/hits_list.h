#pragma once
// The readings that reached a target, as the values-with-hits window lists them.

#include "store/database.h"

#include <memory>

namespace store {

// Runs the hits statement on a fresh connection of the set and returns its result, fetched as it
// is read (opening it fetches the first row only). Rows come newest first by ID where the engine
// can run a statement without ORDER BY backwards (SQLite, also through its ODBC driver); any
// other engine lists them in its own order. The result keeps the connection alive; it is shared
// so that an export still running keeps it while the window lists a newer one.
// Throws DatabaseError when the connection or the statement fails.
std::shared_ptr<Result> openHitsList(ConnectionSet& set);

// True when the result holds more than one row; fetches at most up to the second row.
// A failing fetch counts as no further row.
bool holdsMoreThanOneRow(Result& result);

} // namespace store
