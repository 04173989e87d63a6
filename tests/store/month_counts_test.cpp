// The kept count of a stock's readings in one month: always the count that reading every row
// gives (a date of the month, an NV that is a number), whoever wrote, changed or deleted rows.
#include "qstring_printer.h"
#include "store/database.h"
#include "store/month_counts.h"
#include "store/sqlite_connection.h"
#include "test_database.h"

#include <gtest/gtest.h>

namespace {

// What reading every row of the stock gives, through the program's own YEAR, MONTH and CDbl.
long long everyRow(store::Connection& connection, const QString& name, int year, int month)
{
    const auto r = connection.query(
        QStringLiteral("SELECT COUNT(*) FROM \"10Stocks\" WHERE Name1 = '%1' AND YEAR(Date1) = %2 AND "
                       "MONTH(Date1) = %3 AND CDbl(NV) IS NOT NULL")
            .arg(name)
            .arg(year)
            .arg(month));
    return r->field(0).toLongLong();
}

Reading row(const char* name, const char* nv, const char* date)
{
    return Reading{QString::fromUtf8(name), QString::fromUtf8(nv), QString::fromUtf8(date)};
}

} // namespace

TEST(StoreMonthCounts, FollowEveryWriterAndTextsThatAreNoDateOrNumber)
{
    TestDatabase db;
    db.insert({row("A", "1", "15.02.2026"), row("A", "2", "01.03.2026"), row("A", "n/a", "02.03.2026"),
               row("A", "3", " 2.3.2026\r\n"), row("A", "4", "2.3.2026x"), row("A", "5", "31.02.2026"),
               row("A", "6", "kein Datum"), row("A", "", "03.03.2026"), row("A", "12,5 EUR", "03.03.2026"),
               row("B", "7", "03.03.2026"), row("A", "8", "31.03.2026"), row("A", "9", "01.04.2026"),
               row("A", "10", "03.03.2025")});
    db.exec(QStringLiteral("INSERT INTO \"10Stocks\" (Name1, NV, Date1) VALUES ('A', '11', NULL), "
                           "('A', NULL, '04.03.2026')"));
    auto connection = store::SqliteConnection::open(db.databaseFile());

    const std::pair<int, int> months[] = {{2026, 3}, {2026, 2}, {2026, 4}, {2025, 3}, {2026, 5}};
    const auto expectEveryRow = [&](const char* step) {
        for (const auto& [year, month] : months) {
            for (const char* name : {"A", "B"}) {
                const QString n = QString::fromLatin1(name);
                EXPECT_EQ(store::monthReadings(*connection, n, year, month),
                          everyRow(*connection, n, year, month))
                    << step << ": " << name << " " << month << "/" << year;
            }
        }
    };
    expectEveryRow("first count");
    ASSERT_GT(db.count(QStringLiteral("MonthCounts")), 0);
    EXPECT_EQ(store::monthReadings(*connection, QStringLiteral("A"), 2026, 3), 3); // NV 2, 3 (" 2.3.") and 8

    db.insert({row("A", "12", "05.03.2026"), row("A", "x", "05.03.2026"), row("B", "13", "05.03.2026")});
    expectEveryRow("rows after the counted ones");
    db.exec(QStringLiteral("DELETE FROM \"10Stocks\" WHERE NV = '2'"));
    expectEveryRow("a counted row deleted");
    db.exec(QStringLiteral("UPDATE \"10Stocks\" SET Date1 = '06.03.2026' WHERE NV = '1'"));
    expectEveryRow("a counted row's date changed");
    db.exec(QStringLiteral("UPDATE \"10Stocks\" SET NV = '14' WHERE NV = 'n/a'"));
    expectEveryRow("a counted row's NV changed");
    db.exec(QStringLiteral(
        "INSERT INTO \"10Stocks\" (ID, Name1, NV, Date1) VALUES (2, 'A', '15', '07.03.2026')"));
    expectEveryRow("a row written below the counted IDs");
    db.exec(QStringLiteral("UPDATE \"10Stocks\" SET Name1 = 'A' WHERE Name1 = 'B'"));
    expectEveryRow("a stock renamed into another");

    // The program's own count, rolled back with a write: the kept count goes back with it.
    connection->begin();
    connection->execute(
        QStringLiteral("INSERT INTO \"10Stocks\" (Name1, NV, Date1) VALUES ('A', '16', '08.03.2026')"));
    EXPECT_EQ(store::monthReadings(*connection, QStringLiteral("A"), 2026, 3),
              everyRow(*connection, QStringLiteral("A"), 2026, 3));
    connection->rollback();
    expectEveryRow("after a rollback");
}

// A database the program may not write to: the count is still right, just not kept.
TEST(StoreMonthCounts, CountWithoutKeepingWhereNothingCanBeWritten)
{
    TestDatabase db;
    db.insert({row("A", "1", "01.03.2026"), row("A", "2", "02.03.2026"), row("A", "3", "28.02.2026")});
    auto connection = store::SqliteConnection::open(db.databaseFile());
    connection->execute(QStringLiteral("PRAGMA query_only = ON"));
    EXPECT_EQ(store::monthReadings(*connection, QStringLiteral("A"), 2026, 3), 2);
    EXPECT_EQ(store::monthReadings(*connection, QStringLiteral("A"), 2026, 2), 1);
    EXPECT_EQ(db.count(QStringLiteral("MonthCounts")), 0);
}
