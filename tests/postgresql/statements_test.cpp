// Every statement of the program on the PostgreSQL server through unixODBC and psqlodbc gives
// the rows that the embedded engine gives on the same readings.
#include "common/regional.h"
#include "lists/hits_list.h"
#include "pg_database.h"
#include "store/odbc_connection.h"
#include "store/price_import.h"
#include "store/sql_texts.h"
#include "store/value_database.h"
#include "test_database.h"

#include <QDate>
#include <QFile>
#include <QRegularExpression>
#include <algorithm>
#include <cmath>
#include <gtest/gtest.h>
#include <optional>

namespace {

struct Rows {
    QStringList columns;
    std::vector<QStringList> rows;
};

Rows rowsOf(store::Connection& connection, const QString& sql)
{
    Rows out;
    const auto result = connection.query(sql);
    out.columns = result->columns();
    for (result->first(); !result->eof(); result->next()) {
        QStringList row;
        for (int c = 0; c < out.columns.size(); ++c) {
            const QString f = result->field(c);
            row << (f.isNull() ? QStringLiteral("<NULL>") : f);
        }
        out.rows.push_back(row);
    }
    return out;
}

std::string shown(const Rows& r)
{
    std::string s = r.columns.join(QLatin1Char('|')).toStdString() + "\n";
    for (const QStringList& row : r.rows)
        s += row.join(QLatin1Char('|')).toStdString() + "\n";
    return s;
}

const QString kNames[] = {QStringLiteral("O'Reilly"), QStringLiteral("Müller & Söhne"),
                          QStringLiteral("Straße \"AG\""), QStringLiteral("BASF"), QStringLiteral("basf")};
// Numbers as pages and users may leave them: garbage, blanks, a point, a thousands separator.
const QString kNumbers[] = {QStringLiteral("12,50"),
                            QStringLiteral("abc"),
                            QString(),
                            QStringLiteral(" 7,5 "),
                            QStringLiteral("12.5"),
                            QStringLiteral("1.234,5"),
                            QStringLiteral(",5"),
                            QStringLiteral("-3"),
                            QStringLiteral("1e5"),
                            QStringLiteral("\u00a08,25"),
                            QStringLiteral("100,"),
                            QStringLiteral("+0,0"),
                            QStringLiteral("99999999999999999999,99")};
// Dates across the turn of the year, in both forms, and texts that are no date.
const QString kDates[] = {
    QStringLiteral("30.12.2025"), QStringLiteral("31.12.2025"),  QStringLiteral("1.1.2026"),
    QStringLiteral("01.01.2026"), QStringLiteral("02.01.2026"),  QStringLiteral("29.02.2025"),
    QStringLiteral("garbage"),    QStringLiteral(" 15.1.2026 "), QStringLiteral("15.11.2025"),
    QStringLiteral("31.12.2024"), QStringLiteral("29.02.2024"),  QStringLiteral("1.13.2025"),
    QStringLiteral("3.2.2026"),   QStringLiteral("2026-01-02")};
const QString kLimits[] = {QStringLiteral("10,00"), QStringLiteral("200,00"), QStringLiteral("x"),
                           QStringLiteral("12,5"), QStringLiteral("")};

class PgStatements : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(pg_.ready()) << pg_.error().toStdString();
        sqlite_ = store::openDsn(lite_.dsnPath());
        postgres_ = store::openDsn(pg_.dsnPath());
        ASSERT_TRUE(sqlite_->speaksSqlite());
        ASSERT_FALSE(postgres_->speaksSqlite());
        auto* odbc = dynamic_cast<store::OdbcConnection*>(postgres_.get());
        ASSERT_NE(odbc, nullptr);
        ASSERT_EQ(odbc->dbms(), store::dialect::Dbms::PostgreSql);
        // The collector's insert, in one order on both engines, so that the IDs agree too.
        for (int i = 0; i < 230; ++i) {
            const QString insert = store::sql::insertReading(
                kNames[i % std::size(kNames)], kLimits[i % 3], kLimits[i % std::size(kLimits)],
                kNumbers[i % std::size(kNumbers)], kLimits[(i / 2) % std::size(kLimits)], QString::number(i),
                kDates[(i / 3) % std::size(kDates)],
                QStringLiteral("10:%1:00").arg(i % 60, 2, 10, QLatin1Char('0')),
                kNumbers[(i + 5) % std::size(kNumbers)]);
            sqlite_->execute(insert);
            postgres_->execute(insert);
        }
    }

    void expectSame(const QString& sql, bool anyOrder = false)
    {
        Rows lite = rowsOf(*sqlite_, sql);
        Rows pg = rowsOf(*postgres_, sql);
        if (anyOrder) {
            std::sort(lite.rows.begin(), lite.rows.end());
            std::sort(pg.rows.begin(), pg.rows.end());
        }
        EXPECT_EQ(shown(pg), shown(lite)) << sql.toStdString();
    }

    TestDatabase lite_;
    PgDatabase pg_;
    std::unique_ptr<store::Connection> sqlite_;
    std::unique_ptr<store::Connection> postgres_;
};

TEST_F(PgStatements, EveryReadingStatementGivesTheEmbeddedEnginesRows)
{
    namespace sql = store::sql;
    expectSame(sql::probeMain());
    expectSame(sql::probe());
    expectSame(sql::hits(), true); // no ORDER BY: the rows in any order
    int rowsSeen = 0;
    for (const QString& name : kNames) {
        expectSame(sql::newestValue(name));
        expectSame(sql::newestStamp(name));
        expectSame(sql::thousandValues(name));
        expectSame(sql::nvProcAvgRows(name), true);
        for (const auto& [year, month] :
             {std::pair{"2026", 1}, std::pair{"2025", 12}, std::pair{"2026", 2}, std::pair{"2024", 2}}) {
            expectSame(sql::predictionMonths(name, QString::fromLatin1(year), month));
            // The pre-check's statement as each engine gets it (the indexed form on SQLite).
            const Rows lite = rowsOf(
                *sqlite_, store::predictionMonthsStatement(*sqlite_, name, QString::fromLatin1(year), month));
            const Rows pg =
                rowsOf(*postgres_,
                       store::predictionMonthsStatement(*postgres_, name, QString::fromLatin1(year), month));
            EXPECT_EQ(shown(pg), shown(lite)) << name.toStdString() << " " << year << "/" << month;
            for (int range = 0; range < 6; ++range) {
                const QString q =
                    sql::historyQuery(range, name, QString::fromLatin1(year), month,
                                      QStringLiteral("31.12.2025"), QStringLiteral("01.01.2026"));
                expectSame(q);
                rowsSeen += int(rowsOf(*postgres_, q).rows.size());
            }
        }
        // The NVPROCAVG rule: the kept sums on SQLite, the rows read on the server.
        for (const double nv : {10.0, 0.0, 1234.5})
            EXPECT_EQ(store::nvProcAvgText(*postgres_, name, nv), store::nvProcAvgText(*sqlite_, name, nv))
                << name.toStdString();
    }
    EXPECT_GT(rowsSeen, 200) << "the fixture reaches the ranges";
    EXPECT_GT(rowsOf(*postgres_, sql::hits()).rows.size(), 10u);
    EXPECT_EQ(store::nvProcAvgText(*postgres_, QStringLiteral("nobody"), 5), QStringLiteral("0,00"));
}

TEST_F(PgStatements, TheArchiveMovesTheSameRowsInOneTransaction)
{
    store::DsnConnectionFactory liteFactory(lite_.dsnPath());
    store::DsnConnectionFactory pgFactory(pg_.dsnPath());
    store::ConnectionSet liteSet(liteFactory);
    store::ConnectionSet pgSet(pgFactory);
    ASSERT_TRUE(store::DBexists(pgSet));
    ASSERT_TRUE(store::probeOtherWindow(pgSet));
    store::AlteKopierenUndLoeschen(liteSet, true, QDate(2027, 1, 5)); // up to 2025
    store::AlteKopierenUndLoeschen(pgSet, true, QDate(2027, 1, 5));
    expectSame(
        QStringLiteral("SELECT Name1, OAP, P2S, NV, P2B, OSNUM, Date1, Time1, NVPROCAVG FROM HistStocks"),
        true);
    expectSame(store::sql::probe());
    EXPECT_FALSE(rowsOf(*postgres_, QStringLiteral("SELECT Name1 FROM HistStocks")).rows.empty());

    // A statement that fails inside the move leaves both tables as they were.
    const auto before = rowsOf(*postgres_, store::sql::probe()).rows.size();
    postgres_->begin();
    postgres_->execute(store::sql::archiveInsert(2026));
    EXPECT_THROW(postgres_->execute(QStringLiteral("DELETE FROM NoSuchTable")), store::DatabaseError);
    postgres_->rollback();
    EXPECT_EQ(rowsOf(*postgres_, store::sql::probe()).rows.size(), before);
    EXPECT_EQ(rowsOf(*postgres_, QStringLiteral("SELECT Name1 FROM HistStocks")).rows.size(),
              rowsOf(*sqlite_, QStringLiteral("SELECT Name1 FROM HistStocks")).rows.size());
}

// The hits window's list: the same readings in the server's order, read on after the window's
// next statement has replaced the connection of its set.
TEST_F(PgStatements, TheHitsListHoldsTheSameReadingsAndOutlivesItsConnection)
{
    const auto listed = [](const QString& dsn) {
        store::DsnConnectionFactory factory(dsn);
        store::ConnectionSet set(factory);
        const std::shared_ptr<store::Result> hits = store::openHitsList(set);
        set.openDatabase(store::sql::probe());
        std::vector<QString> rows;
        for (hits->first(); !hits->eof(); hits->next())
            rows.push_back(hits->field(QStringLiteral("OSNUM")) + QLatin1Char('|') +
                           hits->field(QStringLiteral("NV")));
        hits->last();
        EXPECT_EQ(hits->recordCount(), int(rows.size()));
        return rows;
    };
    std::vector<QString> lite = listed(lite_.dsnPath());
    std::vector<QString> pg = listed(pg_.dsnPath());
    EXPECT_GT(pg.size(), 10u);
    std::sort(lite.begin(), lite.end());
    std::sort(pg.begin(), pg.end());
    EXPECT_EQ(pg, lite);
}

// The server's functions against the embedded engine's, one text at a time.
TEST_F(PgStatements, FunctionsReadTextsLikeTheEmbeddedEngine)
{
    const QString texts[] = {
        QStringLiteral("12,5"), QStringLiteral(" -0,25\t"), QStringLiteral("5,"), QStringLiteral(",5"),
        QStringLiteral(","), QStringLiteral("1,2,3"), QStringLiteral("12.5"),
        QStringLiteral("\u3000 42 \u2003"), QStringLiteral("\ufeff7"), QStringLiteral("+"),
        QStringLiteral("0x10"), QStringLiteral("1 000"), QStringLiteral("07.03.2026"),
        QStringLiteral("7.3.2026"), QStringLiteral("31.4.2026"), QStringLiteral("29.2.2000"),
        QStringLiteral("29.2.1900"), QStringLiteral("1.1.0000"), QStringLiteral("\t01.12.2025\n"),
        QStringLiteral("01.12.25"), QStringLiteral("001.1.2026"), QStringLiteral("1.1.2026x"), QString(),
        // the short way and its edges: lengths around 300, beyond a double
        QStringLiteral("-0,00"), QStringLiteral("0005,10"), QString(300, QLatin1Char('7')),
        QString(301, QLatin1Char('7')), QString(400, QLatin1Char('9')) + QStringLiteral(",5"),
        QStringLiteral("0,") + QString(330, QLatin1Char('0')) + QStringLiteral("1")};
    for (const QString& t : texts) {
        const QString sql =
            QStringLiteral("SELECT CDbl(%1) AS NV, YEAR(%1) AS Date1, MONTH(%1) AS Time1 FROM 10Stocks "
                           "WHERE ID = 1")
                .arg(t.isNull() ? QStringLiteral("NULL") : regional::sqlLiteral(t));
        // The engines print a double with different digits (15 against 17): the values are
        // compared as numbers, NULL against NULL.
        const Rows lite = rowsOf(*sqlite_, sql);
        const Rows pg = rowsOf(*postgres_, sql);
        ASSERT_EQ(pg.rows.size(), 1u);
        ASSERT_EQ(lite.rows.size(), 1u);
        const auto number = [](QString text) -> std::optional<double> {
            bool ok = false;
            const double v =
                text.replace(QLatin1Char(','), QLatin1Char('.')).toDouble(&ok); // C form, any exponent
            return ok ? std::optional<double>(v) : std::nullopt;
        };
        const auto a = number(pg.rows[0][0]);
        const auto b = number(lite.rows[0][0]);
        EXPECT_EQ(a.has_value(), b.has_value()) << sql.toStdString() << ": " << pg.rows[0][0].toStdString();
        if (a && b) {
            EXPECT_LE(std::abs(*a - *b), 1e-13 * std::abs(*b)) << sql.toStdString();
        }
        EXPECT_EQ(pg.rows[0].mid(1), lite.rows[0].mid(1)) << sql.toStdString();
    }
}

} // namespace

namespace {

// The main window's status line: nothing to say for the server's store; a store that is gone is
// named in words, and the password of the DSN never shows.
TEST(PgProbe, AMissingDatabaseIsNamedWithoutThePassword)
{
    PgDatabase pg;
    ASSERT_TRUE(pg.ready()) << pg.error().toStdString();
    EXPECT_EQ(store::databaseProblem(pg.dsnPath()), QString());

    QFile dsn(pg.dsnPath());
    ASSERT_TRUE(dsn.open(QIODevice::ReadOnly));
    QString text = QString::fromUtf8(dsn.readAll());
    dsn.close();
    text.replace(QRegularExpression(QStringLiteral("Database=[^\n]*")),
                 QStringLiteral("Database=observe_gone"));
    text += QStringLiteral("Password=Geheim-42\n");
    const QString gone = pg.folder() + QStringLiteral("/gone.dsn");
    QFile out(gone);
    ASSERT_TRUE(out.open(QIODevice::WriteOnly));
    out.write(text.toUtf8());
    out.close();
    const QString problem = store::databaseProblem(gone);
    EXPECT_TRUE(problem.startsWith(QStringLiteral("Database not available: "))) << problem.toStdString();
    EXPECT_TRUE(problem.contains(QStringLiteral("observe_gone"))) << problem.toStdString();
    EXPECT_FALSE(problem.contains(QStringLiteral("Geheim"))) << problem.toStdString();
}

} // namespace

// Past prices imported on the server: the same rows, skips and report as on the embedded engine.
TEST(PgImport, PastPricesLikeTheEmbeddedEngine)
{
    PgDatabase pg;
    ASSERT_TRUE(pg.ready()) << pg.error().toStdString();
    TestDatabase lite;
    const store::PriceFile file = store::parsePriceFile(
        "Datum;Kurs\n2024-01-04;73\n02.01.2024;70\n2024-01-03;71,5\n03.01.2024;72\n", QDate(2026, 3, 9));
    ASSERT_TRUE(file.error.isEmpty());
    const auto imported = [&](store::Connection& connection) {
        connection.execute(store::sql::insertReading(
            QStringLiteral("BASF"), QStringLiteral("45,20"), QStringLiteral("80"), QStringLiteral("70,00"),
            QStringLiteral("60"), QStringLiteral("10"), QStringLiteral("02.01.2024"),
            QStringLiteral("10:00:00"), QStringLiteral("0,00")));
        const QString report = store::importReport(
            QStringLiteral("BASF"), store::importPrices(connection, QStringLiteral("BASF"), file.prices));
        return std::make_pair(
            report, rowsOf(connection, QStringLiteral("SELECT Name1, OAP, P2S, NV, P2B, OSNUM, "
                                                      "Date1, Time1, NVPROCAVG FROM 10Stocks ORDER BY ID"))
                        .rows);
    };
    const auto onServer = imported(*pg.open());
    const auto embedded = imported(*store::openDsn(lite.dsnPath()));
    EXPECT_EQ(onServer.first.toStdString(), embedded.first.toStdString());
    EXPECT_EQ(onServer.second, embedded.second);
    EXPECT_EQ(embedded.second.size(), 3u);
}
