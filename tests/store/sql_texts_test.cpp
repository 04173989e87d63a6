// The SQL texts, character for character (spacing included).
#include "qstring_printer.h"
#include "store/database.h"
#include "store/sql_texts.h"

#include <gtest/gtest.h>

namespace sql = store::sql;

namespace {

// what labels a failing case, built holds the builder's output and expected holds the exact text,
// spacing included.
struct TextCase {
    const char* what;
    QString built;
    const char* expected;
};

} // namespace

// Each builder's output must match its expected text exactly.
TEST(StoreSqlTexts, EveryTextAsWritten)
{
    // The apostrophe shows that names are escaped by doubling the quote, so Pete's becomes
    // 'Pete''s' inside every statement.
    const QString n = QStringLiteral("Pete's");
    const QString y = QStringLiteral("2026");
    // historyQuery's first argument picks the range. 0 means all rows, so the year and dates are
    // ignored. 1 means this year, 2 means three months (difference <= 3) and 3 means one month
    // (difference < 2). 4 takes the first date and 5 the second. For example, with month 12 and
    // range 3, 12 - MONTH(Date1) < 2 keeps November and December of the year. The texts keep TOP
    // and bare 10Stocks; the dialect rewrite changes them later.
    const TextCase cases[] = {
        {"probe main window", sql::probeMain(), "select * from 10Stocks"},
        {"probe other windows", sql::probe(), "SELECT * FROM 10Stocks"},
        {"newest value", sql::newestValue(n),
         "SELECT TOP 1 Name1, NV FROM 10Stocks WHERE Name1 = 'Pete''s' ORDER BY ID DESC"},
        {"prediction months", sql::predictionMonths(n, y, 3),
         "SELECT Name1, OAP, P2S, NV, P2B, OSNUM, Date1, Time1, NVPROCAVG FROM 10Stocks WHERE "
         "((Name1='Pete''s') "
         "and (YEAR(Date1)=2026) and (3 - MONTH(Date1) < 2)) ORDER BY ID DESC"},
        {"history all",
         sql::historyQuery(0, n, y, 3, QStringLiteral("06.03.2026"), QStringLiteral("07.03.2026")),
         "SELECT Name1, OAP, P2S, NV, P2B, OSNUM, Date1, Time1, NVPROCAVG FROM 10Stocks WHERE "
         "(Name1='Pete''s') "
         "ORDER BY ID DESC"},
        {"history this year", sql::historyQuery(1, n, y, 3, QString(), QString()),
         "SELECT Name1, OAP, P2S, NV, P2B, OSNUM, Date1, Time1, NVPROCAVG FROM 10Stocks WHERE "
         "((Name1='Pete''s') "
         "and (YEAR(Date1)=2026)) ORDER BY ID DESC"},
        {"history 3M", sql::historyQuery(2, n, y, 3, QString(), QString()),
         "SELECT Name1, OAP, P2S, NV, P2B, OSNUM, Date1, Time1, NVPROCAVG FROM 10Stocks WHERE "
         "((Name1='Pete''s') "
         "and (YEAR(Date1)=2026) and (3 - MONTH(Date1) <= 3)) ORDER BY ID DESC"},
        {"history 1M", sql::historyQuery(3, n, y, 12, QString(), QString()),
         "SELECT Name1, OAP, P2S, NV, P2B, OSNUM, Date1, Time1, NVPROCAVG FROM 10Stocks WHERE "
         "((Name1='Pete''s') "
         "and (YEAR(Date1)=2026) and (12 - MONTH(Date1) < 2)) ORDER BY ID DESC"},
        {"history -1D",
         sql::historyQuery(4, n, y, 3, QStringLiteral("06.03.2026"), QStringLiteral("07.03.2026")),
         "SELECT Name1, OAP, P2S, NV, P2B, OSNUM, Date1, Time1, NVPROCAVG FROM 10Stocks WHERE "
         "((Name1='Pete''s') "
         "and (Date1='06.03.2026')) ORDER BY ID DESC"},
        {"history today",
         sql::historyQuery(5, n, y, 3, QStringLiteral("06.03.2026"), QStringLiteral("07.03.2026")),
         "SELECT Name1, OAP, P2S, NV, P2B, OSNUM, Date1, Time1, NVPROCAVG FROM 10Stocks WHERE "
         "((Name1='Pete''s') "
         "and (Date1='07.03.2026')) ORDER BY ID DESC"},
        {"hits", sql::hits(),
         "SELECT Name1, OAP, P2S, NV, P2B, OSNUM, Date1, Time1 FROM 10Stocks WHERE ( ((CDbl(NV) - CDbl(P2S)) "
         ">= 0) "
         "OR ((CDbl(NV) - CDbl(P2B)) <= 0) )"},
        {"1000 values", sql::thousandValues(n),
         "SELECT TOP 1000 Name1, OAP, P2S, NV, P2B, OSNUM, Date1, Time1, NVPROCAVG FROM 10Stocks WHERE "
         "(Name1='Pete''s') ORDER BY ID DESC"},
        {"archive copy", sql::archiveInsert(2024),
         "INSERT INTO HistStocks (Name1, OAP, P2S, NV, P2B, OSNUM, Date1, Time1, NVPROCAVG) SELECT Name1, "
         "OAP, P2S, "
         "NV, P2B, OSNUM, Date1, Time1, NVPROCAVG FROM 10Stocks WHERE Year(Date1) <= 2024"},
        {"archive delete", sql::archiveDelete(2024), "DELETE FROM 10Stocks WHERE Year(Date1) <= 2024"},
        {"NVPROCAVG rows", sql::nvProcAvgRows(n),
         "SELECT Name1, OAP, P2S, NV, P2B, OSNUM, Date1, Time1, NVPROCAVG FROM 10Stocks WHERE Name1 = "
         "'Pete''s'"},
        {"insert reading",
         sql::insertReading(n, QStringLiteral("45,20"), QStringLiteral("200,00"), QStringLiteral("123,45"),
                            QStringLiteral("50,00"), QStringLiteral("10"), QStringLiteral("07.03.2026"),
                            QStringLiteral("09:03:12"), QStringLiteral("101,37")),
         "INSERT INTO 10Stocks (Name1, OAP, P2S, NV, P2B, OSNUM, Date1, Time1, NVPROCAVG) VALUES ('Pete''s', "
         "'45,20', '200,00', '123,45', '50,00', '10', '07.03.2026', '09:03:12', '101,37')"},
    };
    // Streaming c.what names the failing text.
    for (const TextCase& c : cases)
        EXPECT_EQ(c.built, QString::fromUtf8(c.expected)) << c.what;
}

// historyRange puts a range condition after historyPrefix. The prefix ends in "WHERE ", so the
// condition follows directly.
TEST(StoreSqlTexts, RangeConditionsFollowThePrefix)
{
    EXPECT_EQ(sql::historyRange(sql::rangeAll(QStringLiteral("BASF"))),
              sql::historyPrefix() + QStringLiteral("(Name1='BASF') ORDER BY ID DESC"));
    EXPECT_EQ(sql::historyPrefix(),
              QStringLiteral(
                  "SELECT Name1, OAP, P2S, NV, P2B, OSNUM, Date1, Time1, NVPROCAVG FROM 10Stocks WHERE "));
}

// Years go in unquoted: anything but digits must not reach the statement.
TEST(StoreSqlTexts, YearThatIsNoNumberIsRefused)
{
    // Each of these years throws from both predictionMonths and rangeThisYear: empty, a space
    // inside, extra SQL, and letters.
    for (const char* year : {"", "20 6", "2026) or (1=1", "abcd"}) {
        EXPECT_THROW(sql::predictionMonths(QStringLiteral("BASF"), QString::fromUtf8(year), 3),
                     store::DatabaseError)
            << year;
        EXPECT_THROW(sql::rangeThisYear(QStringLiteral("BASF"), QString::fromUtf8(year)),
                     store::DatabaseError)
            << year;
    }
    // Range index 6 lies outside 0 to 5 and throws instead of building a condition.
    EXPECT_THROW(sql::rangeCondition(6, QStringLiteral("BASF"), QStringLiteral("2026"), 3, {}, {}),
                 store::DatabaseError);
}
