#pragma once
// Every SQL text the program sends, built in one place. Names and dates are inserted as SQL
// string literals (single quotes, inner quotes doubled); years and months as bare digits.
// The texts use the program's dialect (TOP n, CDbl, YEAR, MONTH, 10Stocks); the engine makes
// SQLite accept them (see sql_dialect.h).

#include <QString>
#include <optional>
#include <vector>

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

// ---- SQLite only: what the program adds to a value database, and the statements using it ----
//
// The month key of a row: year * 100 + month of Date1 for every text that YEAR and MONTH read
// as a date (202603 for "07.03.2026" and "7.3.2026"), in SQLite's own functions so that any
// writer can keep an index on it. Other texts give some number, so every statement that uses
// the key keeps its YEAR/MONTH condition as well.
QString monthKey();
// The objects added to the described schema, by name, and the statement that makes each one
// (the same texts as in sql/schema.sql). Triggers name "NvSums" in plain SQL only, so that a
// writer without the program's functions (the sqlite3 shell, the SQLite ODBC driver without
// LoadExt) can still insert, and the kept sums learn about its rows.
struct SchemaObject {
    const char* name;
    const char* type; // "table", "index", "trigger"
    QString create;
};
const std::vector<SchemaObject>& addedSchema();
// The names of the schema's objects that exist, among 10Stocks and the added ones.
QString existingSchemaNames();

// predictionMonths with a bound on ID that the index on (Name1, month key) finds with one look-up
// per month: the same rows in the same order, read newest first through the index on (Name1, ID)
// from this and the previous month only. newest > 0 keeps the newest rows only (LIMIT newest).
QString predictionMonthsIndexed(const QString& name, const QString& year, int month, int newest = 0);

// One row (column "Old") when 10Stocks holds a row that archiveDelete(year) would move, no
// row otherwise; it looks at the month key index of each stock instead of every row.
QString archiveCheck(int year);

// The kept NVPROCAVG sums of one stock: Readings, Total, LastID.
QString nvSumsRow(const QString& name);
// ID and NV of the stock's rows after lastId (every row when lastId is empty), ID ascending.
QString nvSumsRows(const QString& name, std::optional<long long> lastId);
// ID, Name1 and NV of every row whose stock has no kept sums (names that are text), ID ascending.
QString nvSumsMissingRows();
// Stores the sums of one stock; total is a decimal text with a point, read back exactly.
QString nvSumsStore(const QString& name, long long rows, const QString& total, long long lastId);

// The kept count of one stock's readings in one month (key = year * 100 + month): Readings, LastID.
QString monthCountRow(const QString& name, long long key);
// ID, NV and Date1 of the stock's rows whose month key is key (the rows a month count reads).
QString monthRows(const QString& name, long long key);
// ID, NV and Date1 of the stock's rows after lastId, ID ascending.
QString rowsAfter(const QString& name, long long lastId);
// The highest ID of 10Stocks (NULL when it is empty).
QString highestId();
// Stores the count of one stock's month, counted up to lastId.
QString monthCountStore(const QString& name, long long key, long long readings, long long lastId);

// One reading as the collector stores it; every value is inserted as a text literal.
QString insertReading(const QString& name, const QString& oap, const QString& p2s, const QString& nv,
                      const QString& p2b, const QString& osnum, const QString& date1, const QString& time1,
                      const QString& nvProcAvg);

// Date1 of every row of the stock, live and archived (the import skips the dates present).
QString storedDates(const QString& name);

} // namespace store::sql
