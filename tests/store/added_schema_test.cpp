// What the program adds to a SQLite value database (month key index, kept NVPROCAVG sums) and
// the statements that use it: they must give what the described statements give, whoever wrote
// the rows.
#include "common/regional.h"
#include "qstring_printer.h"
#include "store/database.h"
#include "store/month_counts.h"
#include "store/sql_texts.h"
#include "store/sqlite_connection.h"
#include "store/value_database.h"
#include "test_database.h"

#include <QRegularExpression>
#include <algorithm>
#include <gtest/gtest.h>
#include <sqlite3.h>

namespace sql = store::sql;

namespace {

// Every row of a result, all fields, in the result's order.
QStringList allRows(store::Connection& connection, const QString& statement)
{
    QStringList rows;
    const auto r = connection.query(statement);
    for (; !r->eof(); r->next()) {
        QStringList fields;
        for (int c = 0; c < r->columns().size(); ++c)
            fields << (r->fieldIsNull(c) ? QStringLiteral("<NULL>") : r->field(c));
        rows << fields.join(QLatin1Char('|'));
    }
    return rows;
}

QString queryPlan(store::Connection& connection, const QString& statement)
{
    QStringList details;
    const auto r = connection.query(QStringLiteral("EXPLAIN QUERY PLAN ") + statement);
    for (; !r->eof(); r->next())
        details << r->field(QStringLiteral("detail"));
    return details.join(QLatin1Char('\n'));
}

Reading row(const char* name, const char* nv, const char* date)
{
    return Reading{QString::fromUtf8(name), QString::fromUtf8(nv), QString::fromUtf8(date)};
}

} // namespace

// Readings around a turn of the year, some written late with an older date, some with dates in
// other forms or none at all: the indexed months statement returns exactly the described one's
// rows, in the same order, for every year and month asked.
TEST(StoreMonthsStatement, GivesTheDescribedRowsAcrossTheTurnOfTheYear)
{
    TestDatabase db;
    db.insert({row("A", "1", "15.11.2025"), row("A", "2", "30.11.2025"), row("B", "3", "1.12.2025"),
               row("A", "4", "1.12.2025"), row("A", "5", "31.12.2025"), row("A", "6", " 2.1.2026\r\n"),
               row("A", "7", "15.01.2026"), row("A", "8", "kein Datum"), row("A", "9", "31.02.2026"),
               row("A", "10", "01.02.2026"), row("A", "11", "28.02.2026"), row("B", "12", "10.01.2026"),
               row("A", "13", "10.01.2026\t"), row("A", "14", "7.1.2026x"), row("A", "15", "05.03.2026"),
               row("A", "16", "20.12.2025"), row("A", "17", "3.11.2025"), row("A", "18", "\n1.1.2026"),
               row("A", "19", "01.01.2026 x")});
    db.exec(QStringLiteral("INSERT INTO \"10Stocks\" (Name1, NV, Date1) VALUES ('A', '20', NULL)"));
    auto connection = store::SqliteConnection::open(db.databaseFile());
    ASSERT_TRUE(connection->speaksSqlite());

    const std::pair<const char*, int> periods[] = {{"2026", 1},  {"2026", 2}, {"2026", 3},  {"2025", 12},
                                                   {"2025", 11}, {"2025", 1}, {"2026", 12}, {"2026", 14},
                                                   {"2026", -3}, {"2027", 1}, {"02026", 2}};
    int nonEmpty = 0;
    for (const auto& [year, month] : periods) {
        const QString y = QString::fromUtf8(year);
        const QStringList described =
            allRows(*connection, sql::predictionMonths(QStringLiteral("A"), y, month));
        const QString indexedText =
            store::predictionMonthsStatement(*connection, QStringLiteral("A"), y, month);
        EXPECT_NE(indexedText, sql::predictionMonths(QStringLiteral("A"), y, month));
        EXPECT_EQ(allRows(*connection, indexedText), described) << year << "/" << month;
        // only the newest rows, when that is all a caller reads
        for (const int newest : {1, 4})
            EXPECT_EQ(allRows(*connection, store::predictionMonthsStatement(*connection, QStringLiteral("A"),
                                                                            y, month, newest)),
                      described.mid(0, newest))
                << year << "/" << month << " newest " << newest;
        nonEmpty += described.isEmpty() ? 0 : 1;
    }
    EXPECT_GE(nonEmpty, 6); // the fixture reaches into most periods

    // The late reading of December 2025 comes in ID order, after the January rows.
    const QStringList december =
        allRows(*connection, store::predictionMonthsStatement(*connection, QStringLiteral("A"),
                                                              QStringLiteral("2025"), 12));
    ASSERT_EQ(december.size(), 6);
    EXPECT_TRUE(december.first().startsWith(QStringLiteral("A|45,20|200,00|17|")));
    EXPECT_TRUE(december[1].startsWith(QStringLiteral("A|45,20|200,00|16|")));

    // and it reads the stock's months through the index, newest first without sorting
    const QString plan =
        queryPlan(*connection, store::predictionMonthsStatement(*connection, QStringLiteral("A"),
                                                                QStringLiteral("2026"), 2));
    // each month's lowest ID is one look-up in the month index
    EXPECT_TRUE(plan.contains(QStringLiteral("10Stocks_Name1_Month (Name1=? AND <expr>=?)")))
        << plan.toStdString();
    EXPECT_TRUE(plan.contains(QStringLiteral("10Stocks_Name1_ID (Name1=? AND ID>?)"))) << plan.toStdString();
    EXPECT_FALSE(plan.contains(QStringLiteral("TEMP B-TREE"))) << plan.toStdString();
}

// The archive's look-up says "something to move" exactly when the described DELETE would move
// a row, for dates in every form and rows written late or without a name.
TEST(StoreArchiveCheck, AgreesWithTheDescribedConditionForEveryDateForm)
{
    const char* dates[] = {"31.12.2024",
                           "1.1.2024",
                           " 15.06.2024\r\n",
                           "29.02.2024",
                           "01.01.0001",
                           "01.01.2025",
                           "31.12.2025",
                           "29.02.2023",
                           "31.02.2024",
                           "01.13.2024",
                           "kein Datum",
                           "",
                           "2024",
                           "1.1.2024\t\t\t\t",
                           "1.1.2024x",
                           "\xc2\xa0"
                           "1.1.2024",
                           "01.01.0000",
                           "12,5",
                           "31.12.99999"};
    TestDatabase db;
    db.insert({row("A", "1", "07.03.2026"), row("B", "2", "08.03.2026")});
    auto connection = store::SqliteConnection::open(db.databaseFile());
    db.exec(QStringLiteral("PRAGMA synchronous = OFF")); // many small writes; nothing to keep
    for (const char* date : dates) {
        for (const bool named : {true, false}) {
            // One row with the date, written after newer ones, with a name or without.
            db.exec(QStringLiteral("DELETE FROM \"10Stocks\" WHERE NV = '3'"));
            db.exec(
                QStringLiteral("INSERT INTO \"10Stocks\" (Name1, NV, Date1) VALUES (%1, '3', '%2')")
                    .arg(named ? QStringLiteral("'A'") : QStringLiteral("NULL"), QString::fromUtf8(date)));
            for (const int year : {2024, 2025}) {
                const bool described =
                    !connection
                         ->query(QStringLiteral("SELECT 1 FROM 10Stocks WHERE Year(Date1) <= %1").arg(year))
                         ->isEmpty();
                const bool looked = !connection->query(sql::archiveCheck(year))->isEmpty();
                EXPECT_EQ(looked, described)
                    << "[" << date << "] " << (named ? "named" : "no name") << " " << year;
            }
        }
    }
}

namespace {

// The rule's mean as a reader of every row computes it: the stock's NV in ID order, a text that
// is no number (or NULL) counting 0.
struct RuleSums {
    long long readings = 0;
    double total = 0;
};

RuleSums ruleSums(const TestDatabase& db, const QString& name)
{
    RuleSums sums;
    sqlite3* raw = nullptr;
    sqlite3_open_v2(db.databaseFile().toUtf8().constData(), &raw, SQLITE_OPEN_READONLY, nullptr);
    sqlite3_stmt* st = nullptr;
    sqlite3_prepare_v2(raw, "SELECT NV FROM \"10Stocks\" WHERE Name1 = ? ORDER BY ID", -1, &st, nullptr);
    const QByteArray n = name.toUtf8();
    sqlite3_bind_text(st, 1, n.constData(), int(n.size()), SQLITE_TRANSIENT);
    while (sqlite3_step(st) == SQLITE_ROW) {
        const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(st, 0));
        ++sums.readings;
        if (text)
            sums.total += regional::toDoubleUtf8(std::string_view(text, size_t(sqlite3_column_bytes(st, 0))))
                              .value_or(0);
    }
    sqlite3_finalize(st);
    sqlite3_close(raw);
    return sums;
}

QString ruleText(const TestDatabase& db, const QString& name, double newNv)
{
    const RuleSums s = ruleSums(db, name);
    if (s.readings <= 1 || s.total == 0)
        return QStringLiteral("0,00");
    return regional::twoDecimals(newNv * 100 / (s.total / double(s.readings)));
}

// The collector's step for one stock: the mean inside the writer's transaction.
QString collectorMean(const TestDatabase& db, const QString& name, double newNv)
{
    auto connection = store::openDsn(db.dsnPath());
    connection->begin();
    const QString text = store::nvProcAvgText(*connection, name, newNv);
    connection->commit();
    return text;
}

} // namespace

// Rows written by a program that knows nothing of CDbl or the kept sums (inserted, deleted,
// changed, with texts that are no number) are counted as the rule counts them, and that writer
// can still write.
TEST(StoreKeptNvSums, FollowForeignWritersAndTextsThatAreNoNumber)
{
    TestDatabase db;
    const QString name = QStringLiteral("Pete's");
    const auto foreignInsert = [&](const char* nv) {
        db.exec(
            QStringLiteral("INSERT INTO \"10Stocks\" (Name1, NV, Date1) VALUES ('Pete''s', %1, '07.03.2026')")
                .arg(QString::fromUtf8(nv)));
    };
    for (const char* nv : {"'100'", "'12,5'", "'1.234,5'", "'abc'", "''", "' 3 '", "NULL",
                           "'\xc2\xa0"
                           "7,25'",
                           "'-4,5'", "'0,1'", "'0,2'"})
        foreignInsert(nv);
    db.insert({row("Other", "1000", "07.03.2026")});

    const double newValues[] = {101.37, 0.3, 250};
    const auto expectRule = [&](const char* step) {
        for (const double v : newValues)
            EXPECT_EQ(collectorMean(db, name, v), ruleText(db, name, v)) << step << " " << v;
    };
    expectRule("first count");
    for (const char* nv : {"'0,7'", "'12,5 EUR'", "'33,3'"})
        foreignInsert(nv);
    expectRule("foreign inserts");
    db.exec(QStringLiteral("DELETE FROM \"10Stocks\" WHERE NV = '100'"));
    expectRule("foreign delete of a counted row");
    db.exec(QStringLiteral("UPDATE \"10Stocks\" SET NV = '55,5' WHERE NV = 'abc'"));
    expectRule("foreign change of a counted NV");
    db.exec(QStringLiteral("INSERT INTO \"10Stocks\" (ID, Name1, NV) VALUES (1, 'Pete''s', '1000')"));
    expectRule("foreign insert below the counted IDs");
    db.exec(QStringLiteral("UPDATE \"10Stocks\" SET Name1 = 'Pete''s' WHERE Name1 = 'Other'"));
    expectRule("foreign rename into the stock");

    // The program's own reading, rolled back: the kept sums go back with it.
    {
        auto connection = store::openDsn(db.dsnPath());
        connection->begin();
        const QString pct = store::nvProcAvgText(*connection, name, 77);
        connection->execute(sql::insertReading(
            name, QStringLiteral("0"), QStringLiteral("0"), QStringLiteral("77,00"), QStringLiteral("0"),
            QStringLiteral("0"), QStringLiteral("07.03.2026"), QStringLiteral("10:00:00"), pct));
        EXPECT_EQ(
            store::nvProcAvgText(*connection, name, 77),
            regional::twoDecimals(
                77 * 100 / ((ruleSums(db, name).total + 77) / double(ruleSums(db, name).readings + 1))));
        connection->rollback();
    }
    expectRule("after a rollback");

    // The sums are kept: the stock's row counts every row and ends at the newest ID.
    const auto kept = db.column(QStringLiteral("NvSums"), QStringLiteral("Readings || '/' || LastID"));
    ASSERT_EQ(kept.size(), 1u);
    EXPECT_EQ(kept[0], QStringLiteral("%1/%2")
                           .arg(ruleSums(db, name).readings)
                           .arg(db.column(QStringLiteral("10Stocks"), QStringLiteral("MAX(ID)"))[0]));
}

// A database made before the additions gets them when first opened, with the texts of
// sql/schema.sql; kept sums that may have missed changes (no triggers) are dropped.
TEST(StoreAddedSchema, OlderDatabasesGetItWhenFirstOpened)
{
    TestDatabase reference;
    store::SqliteConnection::open(reference.databaseFile()); // nothing to add
    const auto schemaOf = [](TestDatabase& db) {
        const auto rows = db.column(QStringLiteral("sqlite_master"), QStringLiteral("name || ': ' || sql"));
        QStringList out;
        for (const QString& r : rows)
            out << QString(r).replace(QRegularExpression(QStringLiteral("\\s+")), QStringLiteral(" "));
        out.sort();
        return out;
    };
    const QStringList expected = schemaOf(reference);
    EXPECT_EQ(expected.filter(QStringLiteral("NvSums")).size(), 4)
        << expected.join(QLatin1Char('\n')).toStdString();

    TestDatabase old;
    old.exec(QStringLiteral(
        "DROP INDEX \"10Stocks_Name1_Month\"; DROP TRIGGER \"10Stocks_NvSums_Insert\"; "
        "DROP TRIGGER \"10Stocks_NvSums_Delete\"; DROP TRIGGER \"10Stocks_NvSums_Update\"; "
        "DROP INDEX \"10Stocks_Name1_ID\"; DROP TRIGGER \"10Stocks_MonthCounts_Insert\"; "
        "DROP TRIGGER \"10Stocks_MonthCounts_Delete\"; DROP TRIGGER \"10Stocks_MonthCounts_Update\""));
    // kept sums from an earlier run; rows changed while no trigger watched
    old.exec(QStringLiteral("INSERT INTO NvSums VALUES ('A', 2, '300', 2)"));
    old.exec(QStringLiteral("INSERT INTO MonthCounts VALUES ('A', 202603, 2, 2)"));
    old.insert({row("A", "100", "07.03.2026"), row("A", "200", "07.03.2026"), row("A", "600", "07.03.2026")});
    old.exec(QStringLiteral("DELETE FROM \"10Stocks\" WHERE NV = '100'"));

    EXPECT_EQ(collectorMean(old, QStringLiteral("A"), 400), QStringLiteral("100,00")); // (200 + 600) / 2
    EXPECT_EQ(schemaOf(old), expected);
    {
        auto connection = store::SqliteConnection::open(old.databaseFile());
        EXPECT_EQ(store::monthReadings(*connection, QStringLiteral("A"), 2026, 3), 2); // 200 and 600
    }
    // a database without the table 10Stocks is left alone
    TestDatabase empty;
    empty.exec(QStringLiteral("DROP TABLE \"10Stocks\"; DROP TABLE NvSums; DROP TABLE MonthCounts"));
    store::SqliteConnection::open(empty.databaseFile());
    const auto left = empty.column(QStringLiteral("sqlite_master"), QStringLiteral("name"));
    for (const sql::SchemaObject& o : sql::addedSchema())
        EXPECT_EQ(std::count(left.begin(), left.end(), QLatin1String(o.name)), 0) << o.name;
}
