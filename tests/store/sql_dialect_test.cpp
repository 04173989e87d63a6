// The SQLite dialect rewrite: TOP n -> LIMIT n, identifiers that begin with a digit quoted,
// literals, quoted names and comments untouched.
#include "qstring_printer.h"
#include "store/sql_dialect.h"

#include <gtest/gtest.h>

using store::dialect::toSqlite;

// Each case runs toSqlite and expects the exact output. TOP n is taken out and LIMIT n is appended
// at the end of the SELECT that held it: before a trailing semicolon or line comment, and inside
// the parentheses of a subquery. Names that begin with a digit get double quotes, while numbers
// such as 10, 1e5 or 0x1F stay bare. Text inside literals, quoted names and comments is never
// touched, and a literal or name left open returns the whole input unchanged.
TEST(StoreSqlDialect, RewriteTable)
{
    // One rewrite pair, both UTF-8 texts; in doubles as the failure label.
    struct Case {
        const char* in;
        const char* out;
    };
    // In the "a"10Stocks"b" case the rewrite adds spaces, because "a""10Stocks" would read as one
    // quoted name with an escaped quote. Beside a single-quoted literal or a bracketed name no
    // space is added.
    const Case cases[] = {
        {"select * from 10Stocks", "select * from \"10Stocks\""},
        {"SELECT TOP 1 Name1, NV FROM 10Stocks WHERE Name1 = 'BASF' ORDER BY ID DESC",
         "SELECT Name1, NV FROM \"10Stocks\" WHERE Name1 = 'BASF' ORDER BY ID DESC LIMIT 1"},
        {"SELECT TOP 1000 Name1 FROM 10Stocks WHERE (Name1='X') ORDER BY ID DESC",
         "SELECT Name1 FROM \"10Stocks\" WHERE (Name1='X') ORDER BY ID DESC LIMIT 1000"},
        {"select top 5 * from 10Stocks;", "select * from \"10Stocks\" LIMIT 5;"},
        {"SELECT DISTINCT TOP 2 Name1 FROM 10Stocks", "SELECT DISTINCT Name1 FROM \"10Stocks\" LIMIT 2"},
        // LIMIT belongs to the SELECT that had TOP, inside its parentheses
        {"SELECT * FROM (SELECT TOP 3 NV FROM 10Stocks ORDER BY ID DESC) ORDER BY NV",
         "SELECT * FROM (SELECT NV FROM \"10Stocks\" ORDER BY ID DESC LIMIT 3) ORDER BY NV"},
        // literals and quoted names untouched
        {"SELECT * FROM 10Stocks WHERE Name1 = 'SELECT TOP 1 10Stocks'",
         "SELECT * FROM \"10Stocks\" WHERE Name1 = 'SELECT TOP 1 10Stocks'"},
        {"SELECT * FROM 10Stocks WHERE Name1 = 'Pete''s 10Stocks TOP 3'",
         "SELECT * FROM \"10Stocks\" WHERE Name1 = 'Pete''s 10Stocks TOP 3'"},
        {"SELECT * FROM \"10Stocks\"", "SELECT * FROM \"10Stocks\""},
        {"SELECT * FROM [10Stocks]", "SELECT * FROM [10Stocks]"},
        // a name made quoted stays apart from a quoted name right beside it
        {"SELECT \"a\"10Stocks\"b\"", "SELECT \"a\" \"10Stocks\" \"b\""},
        {"SELECT 'a'10Stocks[b]", "SELECT 'a'\"10Stocks\"[b]"},
        // numbers stay numbers
        {"SELECT 10, 1.5, 1e5, 2E-3, 0x1F FROM HistStocks",
         "SELECT 10, 1.5, 1e5, 2E-3, 0x1F FROM HistStocks"},
        {"DELETE FROM 10Stocks WHERE Year(Date1) <= 2024",
         "DELETE FROM \"10Stocks\" WHERE Year(Date1) <= 2024"},
        // a trailing comment does not swallow the LIMIT
        {"SELECT TOP 1 NV FROM 10Stocks -- newest\n", "SELECT NV FROM \"10Stocks\" LIMIT 1 -- newest\n"},
        {"SELECT NV /* TOP 1 10Stocks */ FROM HistStocks", "SELECT NV /* TOP 1 10Stocks */ FROM HistStocks"},
        // comments between the words of TOP n stay where they are
        {"SELECT TOP /* newest */ 1 NV FROM HistStocks", "SELECT /* newest */ NV FROM HistStocks LIMIT 1"},
        {"SELECT TOP -- newest\n 1 NV FROM HistStocks", "SELECT -- newest\n NV FROM HistStocks LIMIT 1"},
        {"SELECT /* a */ DISTINCT /* b */ TOP 2/* c */Name1 FROM t",
         "SELECT /* a */ DISTINCT /* b */ /* c */Name1 FROM t LIMIT 2"},
        // a literal or quoted name that is not closed: unchanged, the engine reports it
        {"SELECT TOP 1'", "SELECT TOP 1'"},
        {"SELECT TOP 1 NV FROM 10Stocks WHERE Name1 = 'BASF",
         "SELECT TOP 1 NV FROM 10Stocks WHERE Name1 = 'BASF"},
        {"SELECT TOP 1 NV FROM \"10Stocks", "SELECT TOP 1 NV FROM \"10Stocks"},
        {"SELECT TOP 1 NV FROM [10Stocks", "SELECT TOP 1 NV FROM [10Stocks"},
        {"SELECT TOP 1 NV FROM `10Stocks", "SELECT TOP 1 NV FROM `10Stocks"},
        {"SELECT TOP 1 NV FROM t WHERE a = 'x''", "SELECT TOP 1 NV FROM t WHERE a = 'x''"},
        // quotes inside comments open nothing
        {"SELECT TOP 1 NV FROM 10Stocks -- Pete's\n", "SELECT NV FROM \"10Stocks\" LIMIT 1 -- Pete's\n"},
        {"SELECT TOP 1 NV /* \" [ ` */ FROM t", "SELECT NV /* \" [ ` */ FROM t LIMIT 1"},
        // a column named Top is no TOP clause
        {"SELECT Top FROM t", "SELECT Top FROM t"},
        {"", ""},
    };
    // Streaming c.in names the failing case in the test output.
    for (const Case& c : cases)
        EXPECT_EQ(toSqlite(QString::fromUtf8(c.in)), QString::fromUtf8(c.out)) << c.in;
}

// A driver is recognised both from a library path and from a braced driver name; other drivers are
// refused.
TEST(StoreSqlDialect, SqliteOdbcDriverNames)
{
    EXPECT_TRUE(store::dialect::isSqliteOdbcDriver(
        QStringLiteral("/usr/lib/x86_64-linux-gnu/odbc/libsqlite3odbc.so")));
    EXPECT_TRUE(store::dialect::isSqliteOdbcDriver(QStringLiteral("{SQLite3 ODBC Driver}")));
    EXPECT_FALSE(store::dialect::isSqliteOdbcDriver(QStringLiteral("{SQL Server}")));
    EXPECT_FALSE(store::dialect::isSqliteOdbcDriver(QStringLiteral("PostgreSQL Unicode")));
}

// dbmsFromName ignores letter case and surrounding spaces, so " postgresql " still gives
// PostgreSql. Any name it does not know, including the empty one, gives Unknown.
TEST(StoreSqlDialect, EngineFromDbmsName)
{
    using store::dialect::Dbms;
    struct Case {
        const char* name;
        Dbms dbms;
    };
    // SQL Server and Access count as Unknown here, so their texts would pass through forDbms
    // unchanged.
    const Case cases[] = {{"SQLite", Dbms::Sqlite},           {"PostgreSQL", Dbms::PostgreSql},
                          {" postgresql ", Dbms::PostgreSql}, {"Microsoft SQL Server", Dbms::Unknown},
                          {"ACCESS", Dbms::Unknown},          {"", Dbms::Unknown}};
    for (const Case& c : cases)
        EXPECT_EQ(store::dialect::dbmsFromName(QString::fromUtf8(c.name)), c.dbms) << c.name;
}

// SQLite and PostgreSQL get the same rewrite from forDbms, quoted 10Stocks and LIMIT included.
// Unknown keeps the text exactly as described.
TEST(StoreSqlDialect, TextsPerEngine)
{
    using store::dialect::Dbms;
    using store::dialect::forDbms;
    const QString described =
        QStringLiteral("SELECT TOP 1 Name1, NV FROM 10Stocks WHERE Name1 = 'A' ORDER BY ID DESC");
    const QString rewritten =
        QStringLiteral("SELECT Name1, NV FROM \"10Stocks\" WHERE Name1 = 'A' ORDER BY ID DESC LIMIT 1");
    EXPECT_EQ(forDbms(Dbms::Sqlite, described), rewritten);
    EXPECT_EQ(forDbms(Dbms::PostgreSql, described), rewritten);
    EXPECT_EQ(forDbms(Dbms::Unknown, described), described);
}

// Folded lowercase names get back the spelling the program uses, such as date1 to Date1 and id to
// ID. Names it does not know come back as given, and a prefix such as "name" does not match Name1.
TEST(StoreSqlDialect, FoldedColumnNamesGetTheirSpellingBack)
{
    using store::dialect::describedColumnName;
    EXPECT_EQ(describedColumnName(QStringLiteral("name1")), QStringLiteral("Name1"));
    EXPECT_EQ(describedColumnName(QStringLiteral("nvprocavg")), QStringLiteral("NVPROCAVG"));
    EXPECT_EQ(describedColumnName(QStringLiteral("id")), QStringLiteral("ID"));
    EXPECT_EQ(describedColumnName(QStringLiteral("date1")), QStringLiteral("Date1"));
    EXPECT_EQ(describedColumnName(QStringLiteral("other")), QStringLiteral("other"));
    EXPECT_EQ(describedColumnName(QStringLiteral("name")), QStringLiteral("name"));
}
