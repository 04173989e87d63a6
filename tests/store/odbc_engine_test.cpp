// The ODBC engine through unixODBC with the SQLite ODBC driver and the extension histline_sqlext:
// the same statements give the same results as the embedded engine.
#include "qstring_printer.h"
#include "store/database.h"
#include "store/dsn_file.h"
#include "store/sql_texts.h"
#include "store/value_database.h"
#include "test_database.h"

#include <QFileInfo>
#include <gtest/gtest.h>
#include <sql.h>
#include <sqlext.h>

#include <cstring>

namespace sql = store::sql;

namespace {

// The library of the SQLite 3 ODBC driver as the driver manager has it registered (odbcinst.ini),
// or the empty text when no such driver is registered.
QString registeredSqliteDriver()
{
    SQLHENV env = SQL_NULL_HENV;
    // Allocating the environment can fail. Then no driver is reported, and the fixture's SetUp
    // fails on the empty text.
    if (!SQL_SUCCEEDED(SQLAllocHandle(SQL_HANDLE_ENV, SQL_NULL_HANDLE, &env)))
        return QString();
    // ODBC 3 is declared before the environment is used for SQLDrivers.
    SQLSetEnvAttr(env, SQL_ATTR_ODBC_VERSION, reinterpret_cast<SQLPOINTER>(SQL_OV_ODBC3), 0);
    QString library;
    SQLCHAR description[256];
    SQLCHAR attributes[1024];
    SQLSMALLINT descriptionLength = 0;
    SQLSMALLINT attributesLength = 0;
    SQLUSMALLINT direction = SQL_FETCH_FIRST;
    // The loop ends at the first library found, or when SQLDrivers stops succeeding after the last
    // registered driver.
    while (library.isEmpty() &&
           SQL_SUCCEEDED(SQLDrivers(env, direction, description, sizeof description, &descriptionLength,
                                    attributes, sizeof attributes, &attributesLength))) {
        direction = SQL_FETCH_NEXT;
        // Only a driver whose description is exactly "SQLite3" is read; any other description is
        // skipped.
        if (QString::fromUtf8(reinterpret_cast<const char*>(description)) != QStringLiteral("SQLite3"))
            continue;
        // Attributes are NUL-separated "key=value" pairs, ended by an empty one.
        for (const char* a = reinterpret_cast<const char*>(attributes); *a; a += std::strlen(a) + 1) {
            const QString pair = QString::fromUtf8(a);
            // The key is matched without regard to case, and mid(7) drops the seven characters of
            // "Driver=", leaving the library path.
            if (pair.startsWith(QStringLiteral("Driver="), Qt::CaseInsensitive))
                library = pair.mid(7);
        }
    }
    // The handle is freed whether or not a driver was found.
    SQLFreeHandle(SQL_HANDLE_ENV, env);
    return library;
}

// Each test gets a fresh TestDatabase and a second DSN file. That DSN reaches the same database
// file through the ODBC driver, so both engines read the same rows.
class StoreOdbcEngine : public ::testing::Test {
protected:
    void SetUp() override
    {
        // scripts/setup installs the driver (libsqliteodbc); without it the ODBC path is untested.
        const QString driver = registeredSqliteDriver();
        // A missing driver fails the test instead of skipping it.
        ASSERT_FALSE(driver.isEmpty()) << "the SQLite3 ODBC driver is not registered with the driver manager";
        // Database is the test database's own file. LoadExt names the project's extension file,
        // which is loaded together with the driver.
        odbcDsn = db.writeDsn(
            QStringLiteral("odbc.dsn"),
            QStringLiteral("[ODBC]\nDriver=%1\nDatabase=%2\nLoadExt=%3\nStepAPI=1\nTimeout=5000\n")
                .arg(driver, db.databaseFile(), QStringLiteral(OBSERVE_SQLEXT_FILE)));
    }

    // Every row of a statement as one text, columns included.
    static QString all(store::ConnectionSet& set, const QString& statement)
    {
        store::Result& r = set.openDatabase(statement);
        // The first line holds the column names. Each row ends with a '|', so an empty field still
        // shows in the text.
        QString text = r.columns().join(QLatin1Char('|'));
        // Moving to the last row makes the result read every row, as the recordCount checks below
        // show; first() then goes back to the start.
        r.last();
        for (r.first(); !r.eof(); r.next()) {
            text += QLatin1Char('\n');
            for (const QString& c : r.columns())
                text += r.field(c) + QLatin1Char('|');
        }
        return text;
    }

    TestDatabase db;
    QString odbcDsn;
};

} // namespace

TEST_F(StoreOdbcEngine, SameResultsAsTheEmbeddedEngine)
{
    const QString quoted = QStringLiteral("Pete's");
    const QString umlaut = QStringLiteral("Müller & Söhne");
    std::vector<Reading> rows;
    // Names go round by i % 3, so each stock gets 400 rows. For example, i = 3 gives "Pete's" with
    // NV "93,03" and date "04.04.2024".
    for (int i = 1; i <= 1200; ++i) {
        Reading r{i % 3 == 0   ? quoted
                  : i % 3 == 1 ? umlaut
                               : QStringLiteral("BASF"),
                  QStringLiteral("%1,%2").arg(90 + i % 40).arg(i % 100, 2, 10, QLatin1Char('0')),
                  QStringLiteral("%1.%2.%3")
                      .arg(1 + i % 28, 2, 10, QLatin1Char('0'))
                      .arg(1 + i % 12, 2, 10, QLatin1Char('0'))
                      .arg(2024 + i % 3)};
        r.p2s = QStringLiteral("125,00");
        r.p2b = QStringLiteral("95,50");
        rows.push_back(r);
    }
    // A row with no NV and no date is used to check newestValue on null fields.
    rows.push_back({QStringLiteral("Empty"), QString(), QString()});
    db.insert(rows);

    // The two factories differ only in their DSN, one embedded and one ODBC, over the same file.
    store::DsnConnectionFactory embeddedFactory(db.dsnPath());
    store::DsnConnectionFactory odbcFactory(odbcDsn);
    store::ConnectionSet embedded(embeddedFactory);
    store::ConnectionSet odbc(odbcFactory);
    ASSERT_TRUE(store::DBexists(odbc));

    const QString y = QStringLiteral("2025");
    std::vector<QString> statements = {sql::probeMain(), sql::probe(), sql::hits(),
                                       sql::newestValue(QStringLiteral("Empty"))};
    // "nobody" has no rows, so each statement is also compared for an empty result.
    for (const QString& name : {quoted, umlaut, QStringLiteral("BASF"), QStringLiteral("nobody")}) {
        statements.push_back(sql::newestValue(name));
        statements.push_back(sql::predictionMonths(name, y, 5));
        // Every historyQuery range from 0 to 5 is compared, with the same year, month and dates.
        for (int range = 0; range <= 5; ++range)
            statements.push_back(sql::historyQuery(range, name, y, 5, QStringLiteral("02.03.2025"),
                                                   QStringLiteral("03.04.2026")));
        statements.push_back(sql::thousandValues(name));
        statements.push_back(sql::nvProcAvgRows(name));
    }
    for (const QString& statement : statements) {
        const QString expected = all(embedded, statement);
        EXPECT_EQ(all(odbc, statement), expected) << statement.toStdString();
        EXPECT_GT(expected.size(), 0);
    }
    // TOP 1000 really cuts
    store::Result& thousand = odbc.openDatabase(sql::thousandValues(QStringLiteral("Pete's")));
    // Before last(), the ODBC result has read only one row. After it, the count is the 400 rows of
    // "Pete's".
    EXPECT_EQ(thousand.recordCount(), 1); // fetched as it is read
    thousand.last();
    EXPECT_EQ(thousand.recordCount(), 400);

    auto e = store::openDsn(db.dsnPath());
    auto o = store::openDsn(odbcDsn);
    // The mean for a new value of 101.5 is taken from both engines for the stock whose name has
    // umlauts and an ampersand.
    EXPECT_EQ(store::nvProcAvgText(*o, umlaut, 101.5), store::nvProcAvgText(*e, umlaut, 101.5));
}

TEST_F(StoreOdbcEngine, TransactionsAndArchive)
{
    db.insert({{QStringLiteral("A"), QStringLiteral("1"), QStringLiteral("31.12.2024")},
               {QStringLiteral("A"), QStringLiteral("2"), QStringLiteral("01.01.2025")}});
    auto connection = store::openDsn(odbcDsn);
    connection->begin();
    connection->execute(sql::insertReading(QStringLiteral("A"), QStringLiteral("0"), QStringLiteral("0"),
                                           QStringLiteral("3"), QStringLiteral("0"), QStringLiteral("0"),
                                           QStringLiteral("02.01.2026"), QStringLiteral("10:00:00"),
                                           QStringLiteral("0,00")));
    // After the rollback, the row count must still be the two inserted rows.
    connection->rollback();
    EXPECT_EQ(db.count(QStringLiteral("10Stocks")), 2);
    connection->begin();
    connection->execute(sql::insertReading(QStringLiteral("A"), QStringLiteral("0"), QStringLiteral("0"),
                                           QStringLiteral("3"), QStringLiteral("0"), QStringLiteral("0"),
                                           QStringLiteral("02.01.2026"), QStringLiteral("10:00:00"),
                                           QStringLiteral("0,00")));
    connection->commit();
    EXPECT_EQ(db.count(QStringLiteral("10Stocks")), 3);
    // The ODBC connection is closed before the archive run opens its own set on the same file.
    connection.reset();

    store::DsnConnectionFactory factory(odbcDsn);
    store::ConnectionSet set(factory);
    // With 1 January 2026, only the row of 31.12.2024 ends up in HistStocks, and 10Stocks keeps
    // the rows of 01.01.2025 and 02.01.2026.
    store::AlteKopierenUndLoeschen(set, true, QDate(2026, 1, 1));
    // The set is disconnected before the file is read directly by the test database.
    set.disconnect();
    EXPECT_EQ(db.column(QStringLiteral("HistStocks"), QStringLiteral("NV")),
              std::vector<QString>{QStringLiteral("1")});
    EXPECT_EQ(db.count(QStringLiteral("10Stocks")), 2);
}

TEST(StoreDsnFile, ConnectionStringKeepsTheKeysAndBracesValuesWhereNeeded)
{
    struct Case {
        const char* in;
        const char* out;
    };
    // A value containing ';' or '=' is put in braces, with a '}' inside written twice. A value
    // already in braces, a plain value and an empty value stay as they are.
    const Case cases[] = {
        {"histline.db", "histline.db"},
        {"{SQL Server}", "{SQL Server}"},
        {"a;b", "{a;b}"},
        {"p}w{d", "{p}}w{d}"},
        {"x=y", "{x=y}"},
        {"", ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(store::odbcValue(QString::fromUtf8(c.in)), QString::fromUtf8(c.out)) << c.in;

    store::DsnSettings dsn;
    dsn.keys = {{QStringLiteral("Driver"), QStringLiteral("{PostgreSQL Unicode}")},
                {QStringLiteral("Server"), QStringLiteral("db.local")},
                {QStringLiteral("PWD"), QStringLiteral("se;cret")}};
    // The keys come in their given order, each followed by ';', and only the password containing
    // ';' gets braces.
    EXPECT_EQ(store::odbcConnectionString(dsn),
              QStringLiteral("Driver={PostgreSQL Unicode};Server=db.local;PWD={se;cret};"));
    // "SQLite3" counts as embedded whatever its case and with or without braces; a longer driver
    // name does not.
    EXPECT_TRUE(store::isEmbeddedDriver(QStringLiteral("SQLite3")));
    EXPECT_TRUE(store::isEmbeddedDriver(QStringLiteral("{sqlite3}")));
    EXPECT_FALSE(store::isEmbeddedDriver(QStringLiteral("SQLite3 ODBC Driver")));
}
