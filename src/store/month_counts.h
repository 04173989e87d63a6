#pragma once
// How many readings one stock has in one month, as the prediction counts them: rows whose Date1
// is a date of that month and whose NV is a number. On SQLite the count is kept in the table
// MonthCounts up to an ID, so that asking again reads only the rows stored since (stored again
// once a hundred have come).

#include <QString>
#include <string_view>

namespace store {

class Connection;

// Whether a row with these NV and Date1 texts is a reading of year/month.
bool isMonthReading(std::string_view nv, std::string_view date, int year, int month);

// The count of the stock's readings in year/month. On a connection that speaksSqlite() the kept
// count (MonthCounts) plus the rows stored after it; a stock without a kept count reads its rows
// of that month once through the month index. The new count is stored in the same transaction
// as it was read; when it cannot be stored (a read-only file) it is still returned. Throws
// DatabaseError when the rows cannot be read, and on any other engine (it has no MonthCounts).
long long monthReadings(Connection& connection, const QString& name, int year, int month);

} // namespace store
