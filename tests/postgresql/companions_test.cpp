// The companions on the PostgreSQL server: the collector (also two at once), kestrel and tundra,
// each loaded from its own folder with HistLine.dsn naming the server.
#include "bramble/collector.h"
#include "companion_folder_fixture.h"
#include "page_server.h"
#include "pg_database.h"
#include "store/sql_texts.h"

#include <QDate>
#include <QFile>
#include <QUrl>
#include <gtest/gtest.h>
#include <map>
#include <thread>

namespace {

// The companion's folder with the server's DSN in place of the embedded one.
void useServer(const CompanionFolder& folder, const PgDatabase& pg)
{
    QFile dsn(pg.dsnPath());
    ASSERT_TRUE(dsn.open(QIODevice::ReadOnly));
    folder.writeFile(QStringLiteral("HistLine.dsn"), dsn.readAll());
}

void addReading(store::Connection& c, const QString& name, const QString& nv, const QString& date)
{
    c.execute(store::sql::insertReading(name, QStringLiteral("1,00"), QStringLiteral("2,00"), nv,
                                        QStringLiteral("0,50"), QStringLiteral("1"), date,
                                        QStringLiteral("10:00:00"), QStringLiteral("0,00")));
}

QString keyOf(const CompanionFolder& folder, const char* key)
{
    QFile f(folder.filePath(QStringLiteral("check.ini")));
    if (!f.open(QIODevice::ReadOnly))
        return QStringLiteral("<no check.ini>");
    for (const QByteArray& line : f.readAll().split('\n')) {
        const qsizetype eq = line.indexOf('=');
        if (eq > 0 && line.left(eq).trimmed() == key)
            return QString::fromUtf8(line.mid(eq + 1)).trimmed();
    }
    return QStringLiteral("<no %1>").arg(QString::fromLatin1(key));
}

TEST(PgCompanions, TwoCollectorsAtOnceStoreEveryRowOnce)
{
    PgDatabase pg;
    ASSERT_TRUE(pg.ready()) << pg.error().toStdString();
    CompanionFolder folder(QStringLiteral(BRAMBLE_LIBRARY));
    {
        const auto c = pg.open();
        addReading(*c, QStringLiteral("Müller's"), QStringLiteral("10,00"), QStringLiteral("01.03.2026"));
        addReading(*c, QStringLiteral("Müller's"), QStringLiteral("n/a"), QStringLiteral("02.03.2026"));
        addReading(*c, QStringLiteral("Müller's"), QStringLiteral("20,00"), QStringLiteral("03.03.2026"));
    }
    // Two collectors with the same ten stocks; each names its rows by OSNUM (1k and 2k).
    const QString names[] = {QStringLiteral("Müller's"), QStringLiteral("B"), QStringLiteral("C"),
                             QStringLiteral("D"),        QStringLiteral("E"), QStringLiteral("F"),
                             QStringLiteral("G"),        QStringLiteral("H"), QStringLiteral("I"),
                             QStringLiteral("J")};
    for (int collector = 1; collector <= 2; ++collector) {
        QByteArray config = "[0]\nSuch=Aktueller Kurs:\nPosStart=15\nPosLength=12\n";
        for (int k = 1; k <= 10; ++k) {
            const QString page = QStringLiteral("p%1.html").arg(k);
            folder.writeFile(page, PageServer::quotePage(QByteArray::number(k) + ",00"));
            const QByteArray n = QByteArray::number(k);
            config += "[" + n + "]\nUrl" + n + "=" +
                      QUrl::fromLocalFile(folder.filePath(page)).toString().toUtf8() + "\nName" + n + "=" +
                      names[k - 1].toUtf8() + "\nKP" + n + "=1,00\nGewVKP" + n + "=2,00\nUKP" + n +
                      "=0,50\nNum" + n + "=" + QByteArray::number(collector * 1000 + k) + "\n";
        }
        folder.writeFile(QStringLiteral("config%1.ini").arg(collector), config);
    }
    constexpr int kRuns = 8;
    std::int32_t stored[2] = {0, 0};
    const auto run = [&](int collector) {
        for (int r = 0; r < kRuns; ++r)
            stored[collector - 1] +=
                bramble::collect(folder.filePath(QStringLiteral("config%1.ini").arg(collector)), pg.dsnPath(),
                                 bramble::DownloadLimits{});
    };
    std::thread first(run, 1);
    std::thread second(run, 2);
    first.join();
    second.join();
    EXPECT_EQ(stored[0], 10 * kRuns);
    EXPECT_EQ(stored[1], 10 * kRuns);

    std::map<QString, int> perStockAndCollector;
    for (const QStringList& r : pg.psql(QStringLiteral("SELECT name1, osnum, nv, nvprocavg FROM \"10Stocks\" "
                                                       "WHERE osnum <> '1' ORDER BY id")))
        ++perStockAndCollector[r[0] + QLatin1Char('/') + r[1]];
    ASSERT_EQ(perStockAndCollector.size(), 20u);
    for (const auto& [key, count] : perStockAndCollector)
        EXPECT_EQ(count, kRuns) << key.toStdString();
    EXPECT_EQ(pg.psql(QStringLiteral("SELECT count(DISTINCT id) FROM \"10Stocks\""))[0][0],
              QString::number(3 + 2 * 10 * kRuns));

    // The first stored reading of Müller's (1,00) against the three before it: mean of 10, 0 and 20.
    const auto firstNew = pg.psql(QStringLiteral("SELECT nv, nvprocavg FROM \"10Stocks\" WHERE name1 = "
                                                 "'Müller''s' AND osnum <> '1' ORDER BY id LIMIT 1"));
    ASSERT_EQ(firstNew.size(), 1u);
    EXPECT_EQ(firstNew[0][0], QStringLiteral("1,00"));
    EXPECT_EQ(firstNew[0][1], QStringLiteral("10,00"));
}

TEST(PgCompanions, KestrelAndTundraReadTheServersReadings)
{
    PgDatabase pg;
    ASSERT_TRUE(pg.ready()) << pg.error().toStdString();
    const QString k = QStringLiteral("Kurs AG");
    {
        const auto c = pg.open();
        // Kestrel: 10, 10, 10, 13, 14, 15 of February and March: slope 8/7, 3 March readings ahead.
        addReading(*c, k, QStringLiteral("99,00"), QStringLiteral("15.03.2025"));
        addReading(*c, k, QStringLiteral("1,00"), QStringLiteral("15.01.2026"));
        addReading(*c, k, QStringLiteral("10,00"), QStringLiteral("26.02.2026"));
        addReading(*c, QStringLiteral("Kurs AG2"), QStringLiteral("500,00"), QStringLiteral("27.02.2026"));
        addReading(*c, k, QStringLiteral("10,00"), QStringLiteral("27.02.2026"));
        addReading(*c, k, QStringLiteral("10,00"), QStringLiteral("28.02.2026"));
        addReading(*c, k, QStringLiteral("13,00"), QStringLiteral("2.3.2026"));
        addReading(*c, k, QStringLiteral("14,00"), QStringLiteral("18.03.2026"));
        addReading(*c, k, QStringLiteral("n/a"), QStringLiteral("19.03.2026"));
        addReading(*c, k, QStringLiteral("15,00"), QStringLiteral("20.03.2026"));
    }
    {
        CompanionFolder folder(QStringLiteral(KESTREL_LIBRARY));
        useServer(folder, pg);
        folder.writeFile(QStringLiteral("check.ini"),
                         "[Name]\nName1=Kurs AG\nMon1=3\nJah1=2026\nTRB1=600\nStore1=0\nResult1=77,00\n");
        EXPECT_EQ(folder.call("ShowApp"), 6);
        EXPECT_EQ(keyOf(folder, "Result1"), QStringLiteral("18,29"));
    }
    {
        const QDate today = QDate::currentDate();
        const auto day = [&](int back) {
            return today.addDays(-back).toString(QStringLiteral("dd.MM.yyyy"));
        };
        const QString t = QStringLiteral("Tundra O'Neil");
        const auto c = pg.open();
        addReading(*c, t, QStringLiteral("50,00"), day(40));
        addReading(*c, t, QStringLiteral("80,00"), day(29));
        addReading(*c, t, QStringLiteral("120,00"), day(8));
        addReading(*c, t, QStringLiteral("100,00"), day(6));
        addReading(*c, t, QStringLiteral("n/a"), day(4));
        addReading(*c, t, QStringLiteral("95,00"), day(2));
        addReading(*c, t, QStringLiteral("110,00"), day(0));
        CompanionFolder folder(QStringLiteral(TUNDRA_LIBRARY));
        useServer(folder, pg);
        folder.writeFile(QStringLiteral("check.ini"), "[Name]\nName1=Tundra O'Neil\nResult2=old answer\n");
        EXPECT_EQ(folder.call("ShowApp3"), 5);
        EXPECT_EQ(keyOf(folder, "Result2"),
                  QStringLiteral("Tundra O'Neil | 1W: 100,00 -> 110,00 (+10,00 %), low 95,00, high 110,00"
                                 " | 1M: 80,00 -> 110,00 (+37,50 %), low 80,00, high 120,00"));
    }
}

} // namespace
