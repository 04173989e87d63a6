#pragma once
// The start-up probe, the archiving of old readings and the NVPROCAVG rule.

#include "store/database.h"

#include <QDate>
#include <QString>

namespace store {

// Probe with one window's connection set: OpenDatabase with the given text; any failure gives
// false and is logged, never shown. The set is disconnected afterwards (failures ignored).
bool probeDatabase(ConnectionSet& set, const QString& sql);

// The main window's probe: probeDatabase with "select * from 10Stocks". Sets nothing else.
bool DBexists(ConnectionSet& set);

// The probe of the other windows (DBExists2, DBExists3, DBexists8): "SELECT * FROM 10Stocks".
bool probeOtherWindow(ConnectionSet& set);

// Moves the rows of 10Stocks dated two or more calendar years before today into HistStocks.
// On SQLite the month key index first tells whether any row is that old; when none is, nothing
// more happens. Copy and delete run in one transaction: either both happen or neither does.
// Nothing happens unless dbAvailable. Failures are logged and ignored; the connection is left open.
// An invalid today counts as 01.01.2020.
void AlteKopierenUndLoeschen(ConnectionSet& set, bool dbAvailable, const QDate& today);

// The year limit of the archive for today (the year of today minus 2; 2018 for an invalid date).
int archiveYearLimit(const QDate& today);

// NVPROCAVG for a new reading of the stock: newNv * 100 / mean of the NV of the stock's rows
// stored so far, with two decimals ("101,37"). "0,00" while the stock has fewer than two rows,
// when the rows cannot be read, or when their mean is 0. A stored NV that is no number counts as 0.
// On SQLite the sums are kept in the table NvSums and only the rows added since the last call
// are read; the result is the same as reading every row. Call it inside the writer's
// transaction (as the collector does), so that the kept sums and the rows move together.
QString nvProcAvgText(Connection& connection, const QString& name, double newNv);

// Counts the kept NVPROCAVG sums (table NvSums, SQLite only) of every stock that has none, in
// one pass over the table; the sums equal what nvProcAvgText would count for each stock.
// Returns the number of stocks counted. Throws DatabaseError. Runs inside the caller's transaction.
int fillKeptSums(Connection& connection);

// The pre-check's and kestrel's months statement for the connection's engine: on SQLite the
// indexed form (sql::predictionMonthsIndexed), elsewhere the described text; same rows either way.
// newest > 0: only the newest rows are needed; SQLite is told so (LIMIT), any other engine gets the
// described text and the caller stops reading (rows are fetched as they are read).
QString predictionMonthsStatement(const Connection& connection, const QString& name, const QString& year,
                                  int month, int newest = 0);

} // namespace store
