#pragma once
// Every SQL text the program sends, built in one place. Names and dates are inserted as SQL
// string literals (single quotes, inner quotes doubled); years and months as bare digits.
// The texts use the program's dialect (TOP n, CDbl, YEAR, MONTH, 10Stocks); the engine makes
// SQLite accept them (see sql_dialect.h).

#include <QString>

namespace store::sql {

// Probe of the main window.
QString probeMain(); // "select * from 10Stocks"
// Probe of every other window.
QString probe(); // "SELECT * FROM 10Stocks"

// Newest value of one stock (reading cycle).
QString newestValue(const QString& name);
// The newest row's ID, date and time of one stock: whether the collector stored a new price.
QString newestStamp(const QString& name);

// This and the previous month of the given year, newest first (pre-check of the prediction).
// year is a text of digits ("2026"); any other text throws DatabaseError, since it is inserted unquoted.
QString predictionMonths(const QString& name, const QString& year, int month);

// History ranges: the prefix "SELECT Name1, ... FROM 10Stocks WHERE " followed by a condition.
QString historyPrefix();
QString historyRange(const QString& condition);

// The six range conditions of the history window, by radio index 0..5
// (all, this year, 3M, 1M, -1D, today). year: digits only (else DatabaseError).
QString rangeAll(const QString& name);
QString rangeThisYear(const QString& name, const QString& year);
QString rangeThreeMonths(const QString& name, const QString& year, int month);
QString rangeOneMonth(const QString& name, const QString& year, int month);
QString rangeDay(const QString& name, const QString& dateText); // -1D (yesterday) and today
// Condition for radio index 0..5; yesterday is used for 4, today for 5.
// An index outside 0..5 throws DatabaseError.
QString rangeCondition(int index, const QString& name, const QString& year, int month,
                       const QString& yesterday, const QString& today);
// historyRange(rangeCondition(...))
QString historyQuery(int index, const QString& name, const QString& year, int month, const QString& yesterday,
                     const QString& today);

// Readings that reached a target (hits window). The text has no ORDER BY.
QString hits();
// SQLite only: a statement without ORDER BY returns its rows in reverse order, so that a scan of
// 10Stocks runs from the highest ID down (the hits window lists the newest reading first).
// Other engines reject the text; callers ignore that and keep the engine's own order.
QString unorderedRowsNewestFirst();

// The newest 1000 readings of one stock (1000-values window).
QString thousandValues(const QString& name);

// Archiving at start-up: rows of year <= year move from 10Stocks to HistStocks.
QString archiveInsert(int year);
QString archiveDelete(int year);

// Every row of one stock, for the NVPROCAVG mean rule.
QString nvProcAvgRows(const QString& name);

// One reading as the collector stores it; every value is inserted as a text literal.
QString insertReading(const QString& name, const QString& oap, const QString& p2s, const QString& nv,
                      const QString& p2b, const QString& osnum, const QString& date1, const QString& time1,
                      const QString& nvProcAvg);

} // namespace store::sql
