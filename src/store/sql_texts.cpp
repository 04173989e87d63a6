/*
 * Builds every SQL statement the program sends as a QString by concatenation, with no connection
 * or state of its own. Names, dates and stored values pass through lit; years pass through
 * yearDigits; months, keys and IDs pass through QString::number. The general texts keep the
 * program's dialect (TOP, YEAR, CDbl, an unquoted 10Stocks). The SQLite-only part describes the
 * cache tables, month-key index and triggers, and the statements that read and refill those
 * caches. predictionMonthsIndexed and historyRange build on the text of predictionMonths and
 * historyPrefix, so changing those texts changes what they produce.
 */
#include "store/sql_texts.h"

#include "common/regional.h"
#include "store/database.h"

#include <algorithm>

namespace store::sql {

namespace {

QString lit(const QString& text)
{
    return regional::sqlLiteral(text);
}

// A year goes into the text unquoted, so it must be digits and nothing else.
QString yearDigits(const QString& year)
{
    // An empty text would leave "YEAR(Date1)=" with nothing after it, so it is rejected before any
    // digit check.
    if (year.isEmpty())
        throw DatabaseError("year text is empty");
    for (const QChar c : year) {
        // Only ASCII '0'..'9' pass. "2026" is returned as it is; "2026 " or " 2026" throws on the
        // blank; digits from other scripts throw even though QChar::isDigit would accept them.
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            throw DatabaseError("year text is no number: " + year.toStdString());
    }
    return year;
}

// archiveInsert names this list on both sides and insertReading fills it by position, so its order
// pairs columns with values.
const QString kNineColumns = QStringLiteral("Name1, OAP, P2S, NV, P2B, OSNUM, Date1, Time1, NVPROCAVG");

} // namespace

QString probeMain()
{
    // 10Stocks begins with a digit, so these probes depend on the dialect rewrite quoting it for
    // SQLite.
    return QStringLiteral("select * from 10Stocks");
}

QString probe()
{
    return QStringLiteral("SELECT * FROM 10Stocks");
}

QString newestValue(const QString& name)
{
    // With the rewrite this ends "... ORDER BY ID DESC LIMIT 1": the single row with the highest
    // ID of that name.
    return QStringLiteral("SELECT TOP 1 Name1, NV FROM 10Stocks WHERE Name1 = ") + lit(name) +
           QStringLiteral(" ORDER BY ID DESC");
}

QString newestStamp(const QString& name)
{
    return QStringLiteral("SELECT TOP 1 ID, Date1, Time1 FROM 10Stocks WHERE Name1 = ") + lit(name) +
           QStringLiteral(" ORDER BY ID DESC");
}

QString predictionMonths(const QString& name, const QString& year, int month)
{
    // The month test keeps every month from month - 1 upward. With month 3, MONTH 2 gives 1, MONTH
    // 3 gives 0 and MONTH 7 gives -4, all below 2; only MONTH 1 gives 2 and is left out.
    return QStringLiteral("SELECT ") + kNineColumns + QStringLiteral(" FROM 10Stocks WHERE ((Name1=") +
           lit(name) + QStringLiteral(") and (YEAR(Date1)=") + yearDigits(year) + QStringLiteral(") and (") +
           QString::number(month) + QStringLiteral(" - MONTH(Date1) < 2)) ORDER BY ID DESC");
}

QString historyPrefix()
{
    return QStringLiteral("SELECT ") + kNineColumns + QStringLiteral(" FROM 10Stocks WHERE ");
}

QString historyRange(const QString& condition)
{
    return historyPrefix() + condition;
}

QString rangeAll(const QString& name)
{
    return QStringLiteral("(Name1=") + lit(name) + QStringLiteral(") ORDER BY ID DESC");
}

QString rangeThisYear(const QString& name, const QString& year)
{
    return QStringLiteral("((Name1=") + lit(name) + QStringLiteral(") and (YEAR(Date1)=") + yearDigits(year) +
           QStringLiteral(")) ORDER BY ID DESC");
}

QString rangeThreeMonths(const QString& name, const QString& year, int month)
{
    // With month 6 the test keeps months 3 to 12 of the year (6 - 3 = 3 passes, 6 - 2 = 4 does
    // not).
    return QStringLiteral("((Name1=") + lit(name) + QStringLiteral(") and (YEAR(Date1)=") + yearDigits(year) +
           QStringLiteral(") and (") + QString::number(month) +
           QStringLiteral(" - MONTH(Date1) <= 3)) ORDER BY ID DESC");
}

QString rangeOneMonth(const QString& name, const QString& year, int month)
{
    return QStringLiteral("((Name1=") + lit(name) + QStringLiteral(") and (YEAR(Date1)=") + yearDigits(year) +
           QStringLiteral(") and (") + QString::number(month) +
           QStringLiteral(" - MONTH(Date1) < 2)) ORDER BY ID DESC");
}

QString rangeDay(const QString& name, const QString& dateText)
{
    return QStringLiteral("((Name1=") + lit(name) + QStringLiteral(") and (Date1=") + lit(dateText) +
           QStringLiteral(")) ORDER BY ID DESC");
}

QString rangeCondition(int index, const QString& name, const QString& year, int month,
                       const QString& yesterday, const QString& today)
{
    // Indexes 4 and 5 both use rangeDay; only the date text differs.
    switch (index) {
    case 0:
        return rangeAll(name);
    case 1:
        return rangeThisYear(name, year);
    case 2:
        return rangeThreeMonths(name, year, month);
    case 3:
        return rangeOneMonth(name, year, month);
    case 4:
        return rangeDay(name, yesterday);
    case 5:
        return rangeDay(name, today);
    default:
        break;
    }
    // Reached only for an index outside 0..5, since every case returns.
    throw DatabaseError("no history range " + std::to_string(index));
}

QString historyQuery(int index, const QString& name, const QString& year, int month, const QString& yesterday,
                     const QString& today)
{
    return historyRange(rangeCondition(index, name, year, month, yesterday, today));
}

QString hits()
{
    // A row matches when NV is at or above P2S, or at or below P2B, each value read through CDbl.
    return QStringLiteral("SELECT Name1, OAP, P2S, NV, P2B, OSNUM, Date1, Time1 FROM 10Stocks WHERE "
                          "( ((CDbl(NV) - CDbl(P2S)) >= 0) OR ((CDbl(NV) - CDbl(P2B)) <= 0) )");
}

QString unorderedRowsNewestFirst()
{
    return QStringLiteral("PRAGMA reverse_unordered_selects = ON");
}

QString thousandValues(const QString& name)
{
    // TOP 1000 becomes LIMIT 1000 after the ORDER BY, so the 1000 highest IDs are kept.
    return QStringLiteral("SELECT TOP 1000 ") + kNineColumns +
           QStringLiteral(" FROM 10Stocks WHERE (Name1=") + lit(name) + QStringLiteral(") ORDER BY ID DESC");
}

QString archiveInsert(int year)
{
    // archiveDelete uses the same Year(Date1) <= year test, so with the same year the delete
    // removes the rows this statement copied, as long as no row is written between the two.
    return QStringLiteral("INSERT INTO HistStocks (") + kNineColumns + QStringLiteral(") SELECT ") +
           kNineColumns + QStringLiteral(" FROM 10Stocks WHERE Year(Date1) <= ") + QString::number(year);
}

QString archiveDelete(int year)
{
    return QStringLiteral("DELETE FROM 10Stocks WHERE Year(Date1) <= ") + QString::number(year);
}

QString nvProcAvgRows(const QString& name)
{
    return QStringLiteral("SELECT ") + kNineColumns + QStringLiteral(" FROM 10Stocks WHERE Name1 = ") +
           lit(name);
}

// ---- SQLite only ----

namespace {

// The year: the last four characters of Date1 without the blanks after it; the month: the digits
// after the first dot. Exactly the date's year and month whenever YEAR/MONTH read a date.
const char* const kMonthKey =
    "(CAST(substr(rtrim(Date1, char(9, 10, 11, 12, 13, 32)), -4) AS INTEGER) * 100 + "
    "CAST(substr(Date1, instr(Date1, '.') + 1) AS INTEGER))";

// The lowest ID of the stock's rows whose month key lies in [from, to] (months of one year):
// one look-up per month in the index on (Name1, month key), whose entries of one month are in ID
// order, so that none of the months' other entries is read.
QString firstIdOfMonths(const QString& literalName, long long from, long long to)
{
    // ID >= NULL is never true, so an empty month range selects no row instead of every row.
    if (from > to)
        return QStringLiteral("(NULL)"); // no month: no row
    QString months;
    // One sub-select per month key; from 202602 to 202612 gives 11 of them, joined with UNION ALL.
    // A month without rows gives NULL.
    for (long long key = from; key <= to; ++key) {
        if (!months.isEmpty())
            months += QStringLiteral(" UNION ALL ");
        months += QStringLiteral("SELECT (SELECT MIN(ID) FROM 10Stocks WHERE Name1 = ") + literalName +
                  QStringLiteral(" AND ") + QLatin1String(kMonthKey) + QStringLiteral(" = ") +
                  QString::number(key) + QStringLiteral(") AS First");
    }
    // MIN skips the NULL months; when every month is empty the bound is NULL and no row qualifies.
    return QStringLiteral("(SELECT MIN(First) FROM (") + months + QStringLiteral("))");
}

} // namespace

QString monthKey()
{
    return QLatin1String(kMonthKey);
}

const std::vector<SchemaObject>& addedSchema()
{
    // Built once on the first call. The month index uses the same kMonthKey text as the queries,
    // since SQLite uses an index on an expression only for a matching expression.
    static const std::vector<SchemaObject> objects{
        {"10Stocks_Name1_ID", "index",
         QStringLiteral("CREATE INDEX \"10Stocks_Name1_ID\" ON \"10Stocks\" (Name1, ID)")},
        {"10Stocks_Name1_Month", "index",
         QStringLiteral("CREATE INDEX \"10Stocks_Name1_Month\" ON \"10Stocks\" (Name1, ") + monthKey() +
             QLatin1Char(')')},
        {"NvSums", "table",
         QStringLiteral("CREATE TABLE NvSums (\n"
                        "  Name1 TEXT PRIMARY KEY,\n"
                        "  Readings INTEGER NOT NULL,\n"
                        "  Total TEXT NOT NULL,\n"
                        "  LastID INTEGER NOT NULL\n"
                        ")")},
        {"10Stocks_NvSums_Insert", "trigger",
         QStringLiteral("CREATE TRIGGER \"10Stocks_NvSums_Insert\" AFTER INSERT ON \"10Stocks\"\n"
                        "BEGIN DELETE FROM NvSums WHERE Name1 = NEW.Name1 AND LastID >= NEW.ID; END")},
        {"10Stocks_NvSums_Delete", "trigger",
         QStringLiteral("CREATE TRIGGER \"10Stocks_NvSums_Delete\" AFTER DELETE ON \"10Stocks\"\n"
                        "BEGIN DELETE FROM NvSums WHERE Name1 = OLD.Name1 AND LastID >= OLD.ID; END")},
        {"10Stocks_NvSums_Update", "trigger",
         QStringLiteral(
             "CREATE TRIGGER \"10Stocks_NvSums_Update\" AFTER UPDATE OF ID, Name1, NV ON \"10Stocks\"\n"
             "BEGIN DELETE FROM NvSums WHERE Name1 IN (OLD.Name1, NEW.Name1); END")},
        {"MonthCounts", "table",
         QStringLiteral("CREATE TABLE MonthCounts (\n"
                        "  Name1 TEXT NOT NULL,\n"
                        "  MonthKey INTEGER NOT NULL,\n"
                        "  Readings INTEGER NOT NULL,\n"
                        "  LastID INTEGER NOT NULL,\n"
                        "  PRIMARY KEY (Name1, MonthKey)\n"
                        ")")},
        {"10Stocks_MonthCounts_Insert", "trigger",
         QStringLiteral("CREATE TRIGGER \"10Stocks_MonthCounts_Insert\" AFTER INSERT ON \"10Stocks\"\n"
                        "BEGIN DELETE FROM MonthCounts WHERE Name1 = NEW.Name1 AND LastID >= NEW.ID; END")},
        {"10Stocks_MonthCounts_Delete", "trigger",
         QStringLiteral("CREATE TRIGGER \"10Stocks_MonthCounts_Delete\" AFTER DELETE ON \"10Stocks\"\n"
                        "BEGIN DELETE FROM MonthCounts WHERE Name1 = OLD.Name1 AND LastID >= OLD.ID; END")},
        {"10Stocks_MonthCounts_Update", "trigger",
         QStringLiteral(
             "CREATE TRIGGER \"10Stocks_MonthCounts_Update\" AFTER UPDATE OF ID, Name1, NV, Date1 ON "
             "\"10Stocks\"\n"
             "BEGIN DELETE FROM MonthCounts WHERE Name1 IN (OLD.Name1, NEW.Name1); END")},
    };
    return objects;
}

QString existingSchemaNames()
{
    // 10Stocks leads the list, then each added object in the order of addedSchema; the query
    // returns only the names present in sqlite_master.
    QString names = QStringLiteral("'10Stocks'");
    for (const SchemaObject& o : addedSchema())
        names += QStringLiteral(", '") + QLatin1String(o.name) + QLatin1Char('\'');
    return QStringLiteral("SELECT name FROM sqlite_master WHERE name IN (") + names + QLatin1Char(')');
}

QString predictionMonthsIndexed(const QString& name, const QString& year, int month, int newest)
{
    // Called first so that a year that is not digits throws before any parsing below.
    const QString described = predictionMonths(name, year, month); // checks the year's digits
    const QString limit = newest > 0 ? QStringLiteral(" LIMIT ") + QString::number(newest) : QString();
    bool ok = false;
    // At most nine digits keeps y * 100 + 12 well inside long long; a longer year falls back to
    // the plain text plus limit.
    const long long y = year.size() <= 9 ? year.toLongLong(&ok) : 0;
    if (!ok)
        return described + limit;
    // YEAR(Date1) = y and month - MONTH(Date1) < 2, that is a month from month - 1 to 12.
    const long long from = y * 100 + std::max(1, month - 1);
    const long long to = y * 100 + 12;
    const QString tail = QStringLiteral(" ORDER BY ID DESC");
    // predictionMonths always ends with " ORDER BY ID DESC", so cutting that many characters
    // leaves the WHERE open for the ID bound; the ORDER BY goes back on and LIMIT follows it.
    return described.left(described.size() - tail.size()) + QStringLiteral(" and (ID >= ") +
           firstIdOfMonths(lit(name), from, to) + QLatin1Char(')') + tail + limit;
}

QString archiveCheck(int year)
{
    // The cast keeps year * 100 in long long. Both the key range and Year(Date1) are tested, since
    // the key alone can be wrong for texts that are not dates.
    const QString months = QLatin1String(kMonthKey) + QStringLiteral(" BETWEEN 101 AND ") +
                           QString::number(static_cast<long long>(year) * 100 + 12) +
                           QStringLiteral(" AND Year(Date1) <= ") + QString::number(year);
    // Each stock's name is found with the index (the next name after the last one), then the
    // stock's old months; rows without a name are looked at on their own.
    return QStringLiteral("WITH RECURSIVE names(n) AS ("
                          "SELECT (SELECT MIN(Name1) FROM 10Stocks) "
                          "UNION ALL "
                          "SELECT (SELECT MIN(Name1) FROM 10Stocks WHERE Name1 > names.n) FROM names "
                          "WHERE names.n IS NOT NULL) "
                          "SELECT 1 AS Old FROM names WHERE names.n IS NOT NULL AND EXISTS "
                          "(SELECT 1 FROM 10Stocks WHERE Name1 = names.n AND ") +
           months + QStringLiteral(") UNION ALL SELECT 1 FROM 10Stocks WHERE Name1 IS NULL AND ") + months +
           QStringLiteral(" LIMIT 1");
}

QString nvSumsRow(const QString& name)
{
    return QStringLiteral("SELECT Readings, Total, LastID FROM NvSums WHERE Name1 = ") + lit(name);
}

QString nvSumsRows(const QString& name, std::optional<long long> lastId)
{
    QString text = QStringLiteral("SELECT ID, NV FROM 10Stocks WHERE Name1 = ") + lit(name);
    // Without lastId every row of the stock is read; with it, only the rows the kept sums do not
    // yet cover.
    if (lastId)
        text += QStringLiteral(" AND ID > ") + QString::number(*lastId);
    return text + QStringLiteral(" ORDER BY ID");
}

QString nvSumsMissingRows()
{
    // typeof excludes NULL and non-text names. The IS NOT NULL inside NOT IN matters, since a NULL
    // in that list would make NOT IN match nothing.
    return QStringLiteral("SELECT ID, Name1, NV FROM 10Stocks WHERE typeof(Name1) = 'text' AND "
                          "Name1 NOT IN (SELECT Name1 FROM NvSums WHERE Name1 IS NOT NULL) ORDER BY ID");
}

QString nvSumsStore(const QString& name, long long rows, const QString& total, long long lastId)
{
    // Name1 is NvSums' primary key, so this replaces the stock's earlier row.
    return QStringLiteral("INSERT OR REPLACE INTO NvSums (Name1, Readings, Total, LastID) VALUES (") +
           lit(name) + QStringLiteral(", ") + QString::number(rows) + QStringLiteral(", ") + lit(total) +
           QStringLiteral(", ") + QString::number(lastId) + QLatin1Char(')');
}

QString monthCountRow(const QString& name, long long key)
{
    return QStringLiteral("SELECT Readings, LastID FROM MonthCounts WHERE Name1 = ") + lit(name) +
           QStringLiteral(" AND MonthKey = ") + QString::number(key);
}

QString monthRows(const QString& name, long long key)
{
    return QStringLiteral("SELECT ID, NV, Date1 FROM 10Stocks WHERE Name1 = ") + lit(name) +
           QStringLiteral(" AND ") + QLatin1String(kMonthKey) + QStringLiteral(" = ") + QString::number(key);
}

QString rowsAfter(const QString& name, long long lastId)
{
    return QStringLiteral("SELECT ID, NV, Date1 FROM 10Stocks WHERE Name1 = ") + lit(name) +
           QStringLiteral(" AND ID > ") + QString::number(lastId) + QStringLiteral(" ORDER BY ID");
}

QString highestId()
{
    return QStringLiteral("SELECT MAX(ID) FROM 10Stocks");
}

QString monthCountStore(const QString& name, long long key, long long readings, long long lastId)
{
    // Replaces any row with the same (Name1, MonthKey) primary key.
    return QStringLiteral("INSERT OR REPLACE INTO MonthCounts (Name1, MonthKey, Readings, LastID) VALUES (") +
           lit(name) + QStringLiteral(", ") + QString::number(key) + QStringLiteral(", ") +
           QString::number(readings) + QStringLiteral(", ") + QString::number(lastId) + QLatin1Char(')');
}

QString insertReading(const QString& name, const QString& oap, const QString& p2s, const QString& nv,
                      const QString& p2b, const QString& osnum, const QString& date1, const QString& time1,
                      const QString& nvProcAvg)
{
    // Same order as kNineColumns. Every value, numbers included, goes in as a quoted text literal.
    const QString values[] = {name, oap, p2s, nv, p2b, osnum, date1, time1, nvProcAvg};
    QString text = QStringLiteral("INSERT INTO 10Stocks (") + kNineColumns + QStringLiteral(") VALUES (");
    bool firstValue = true;
    for (const QString& v : values) {
        if (!firstValue)
            text += QStringLiteral(", ");
        text += lit(v);
        firstValue = false;
    }
    return text + QLatin1Char(')');
}

QString storedDates(const QString& name)
{
    // UNION also drops dates that appear more than once, within one table or across both.
    return QStringLiteral("SELECT Date1 FROM 10Stocks WHERE Name1 = ") + lit(name) +
           QStringLiteral(" UNION SELECT Date1 FROM HistStocks WHERE Name1 = ") + lit(name);
}

} // namespace store::sql
