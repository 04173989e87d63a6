#pragma once
// The prediction of one stock from the value database: the line through its newest readings of
// this and the previous month, carried ahead by the count of this month's readings.

#include "kestrel/line_projection.h"

#include <QString>

namespace store {
class Connection;
}

namespace kestrel {

// Reads the pre-check's months statement of name, year and month newest first and projects the
// line through the newest `step` readings (projectReadings). Where the database keeps month
// counts (SQLite), only the newest readings are read and the month's count is the kept one;
// elsewhere every row of the months is read and counted. The answer is the same either way.
// year: four digits. Throws store::DatabaseError.
Projection predictStored(store::Connection& db, const QString& name, const QString& year, int month,
                         int step);

} // namespace kestrel
