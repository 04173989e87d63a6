// The collector library as the program calls it: loaded from its own folder, config.ini in
// the working folder, pages from a server on 127.0.0.1.
#include "bramble/collector.h"
#include "companion_folder_fixture.h"
#include "log_capture.h"
#include "page_server.h"

#include <QDate>
#include <QRegularExpression>
#include <QUrl>
#include <gtest/gtest.h>

namespace {

// One configured stock: the name it is stored under and the page address that is read for it.
struct Slot {
    QString name;
    QString url;
};

// Builds a config.ini with the search settings in section 0 and one section per slot. The fixed
// numbers carry the slot number k, so each stored row shows which slot it came from; for example,
// slot 3 gets KP3=10,3, GewVKP3=20,3, UKP3=5,3 and Num3=13.
QByteArray configText(const std::vector<Slot>& slots)
{
    QByteArray text = "[0]\nSuch=Aktueller Kurs:\nPosStart=15\nPosLength=12\n";
    int n = 0;
    for (const Slot& s : slots) {
        const QByteArray k = QByteArray::number(++n);
        text += "[" + k + "]\nUrl" + k + "=" + s.url.toUtf8() + "\nName" + k + "=" + s.name.toUtf8() +
                "\nKP" + k + "=10," + k + "\nGewVKP" + k + "=20," + k + "\nUKP" + k + "=5," + k + "\nNum" +
                k + "=1" + k + "\nSpec" + k + "=no spec.\n";
    }
    return text;
}

TEST(Bramble, StoresEveryPageThatGivesAPriceInOneCallWithTheSlowPageTimedOut)
{
    PageServer server;
    // A port of 0 means the server did not start, and no page could be fetched.
    ASSERT_NE(server.port(), 0);
    CompanionFolder folder(QStringLiteral(BRAMBLE_LIBRARY));
    // Gamma's page is read from a local file instead of from the server.
    folder.writeFile(QStringLiteral("gamma.html"), PageServer::quotePage("45,2"));

    // Readings stored before: the mean rule counts the rows of the same name only.
    folder.addReading(QStringLiteral("Alpha"), QStringLiteral("10,00"), QStringLiteral("01.03.2026"));
    folder.addReading(QStringLiteral("Alpha"), QStringLiteral("20,00"), QStringLiteral("02.03.2026"));
    // A name that starts with Alpha; its large value must not enter Alpha's mean.
    folder.addReading(QStringLiteral("Alphabet"), QStringLiteral("1000,00"), QStringLiteral("02.03.2026"));
    folder.addReading(QStringLiteral("Beta"), QStringLiteral("50,00"), QStringLiteral("02.03.2026"));
    folder.addReading(QStringLiteral("Delta"), QStringLiteral("12,00"), QStringLiteral("01.03.2026"));
    // A reading that is no number counts as 0 in Delta's mean.
    folder.addReading(QStringLiteral("Delta"), QStringLiteral("n/a"), QStringLiteral("02.03.2026"));
    folder.addReading(QStringLiteral("Delta"), QStringLiteral("18,00"), QStringLiteral("03.03.2026"));
    folder.addReading(QStringLiteral("O'Reilly"), QStringLiteral("5,00"), QStringLiteral("01.03.2026"));
    folder.addReading(QStringLiteral("O'Reilly"), QStringLiteral("10,00"), QStringLiteral("02.03.2026"));
    // The number of rows already present; the rows this call adds are later picked by an ID above
    // it.
    const int before = int(folder.rows(QStringLiteral("SELECT ID FROM \"10Stocks\"")).size());

    // Every answer comes a little late, and one page never answers: the call runs with short
    // limits so that the silent page times out (how long the call takes is the benchmarks' matter).
    const auto page = [&](const char* path) {
        // Each page address asks the server to delay its answer.
        return server.url(QString::fromUtf8(path) + QStringLiteral("?delay=200"));
    };
    // Ten slots: Slow, Missing and NoSuch give no price, and the other seven do.
    const std::vector<Slot> slots = {
        {QStringLiteral("Alpha"), page("/page/30,00")},
        {QStringLiteral("Beta"), page("/page/1.234,56")},
        {QStringLiteral("Slow"), server.url(QStringLiteral("/slow"))},
        {QStringLiteral("Gamma"),
         QUrl::fromLocalFile(folder.filePath(QStringLiteral("gamma.html"))).toString()},
        {QStringLiteral("Missing"), page("/missing")},
        {QStringLiteral("Delta"), server.url(QStringLiteral("/redirect?to=") +
                                             QString::fromUtf8(QUrl::toPercentEncoding(page("/page/25"))))},
        {QStringLiteral("NoSuch"), page("/nosuch")},
        {QStringLiteral("O'Reilly"), page("/page/7,5")},
        {QStringLiteral("Epsilon"), page("/page/99,99")},
        {QStringLiteral("Zeta"), page("/page/0,50")},
    };
    folder.writeFile(QStringLiteral("config.ini"), configText(slots));

    // The date is taken before and after the call, so a call that runs across midnight still
    // matches one of them.
    const QDate dayBefore = QDate::currentDate();
    LogCapture log;
    bramble::DownloadLimits limits;
    // Short limits, so the Slow page runs into its timeout.
    limits.connectTimeoutMs = 1000;
    limits.transferTimeoutMs = 1500;
    const std::int32_t stored = bramble::collect(folder.filePath(QStringLiteral("config.ini")),
                                                 folder.filePath(QStringLiteral("HistLine.dsn")), limits);
    const QDate dayAfter = QDate::currentDate();

    // Seven stored rows: the ten slots minus the three failing ones.
    EXPECT_EQ(stored, 7);

    struct Expected {
        int slot;
        const char* nv;
        const char* nvProcAvg;
    };
    // Slots 3, 5 and 7 are missing, because those are the failing pages. Alpha's 30 against a mean
    // of 15 gives 200,00, and Delta's 25 against a mean of 10 gives 250,00.
    const Expected expected[] = {
        {1, "30,00", "200,00"}, // mean of 10 and 20 is 15
        {2, "1234,56", "0,00"}, // one earlier row only
        {4, "45,20", "0,00"},   // no earlier row; a file:// page
        {6, "25,00", "250,00"}, // mean of 12, "n/a" (0) and 18 is 10; reached through a redirect
        {8, "7,50", "100,00"},  // a name with a quote
        {9, "99,99", "0,00"},   {10, "0,50", "0,00"},
    };
    const auto rows = folder.rows(QStringLiteral("SELECT Name1, OAP, P2S, NV, P2B, OSNUM, Date1, Time1, "
                                                 "NVPROCAVG FROM \"10Stocks\" WHERE ID > %1 ORDER BY ID")
                                      .arg(before));
    ASSERT_EQ(rows.size(), std::size(expected));
    static const QRegularExpression timeForm(QStringLiteral("^\\d\\d:\\d\\d:\\d\\d$"));
    for (size_t i = 0; i < rows.size(); ++i) {
        const QStringList& r = rows[i];
        const Expected& e = expected[i];
        const QString k = QString::number(e.slot);
        // Slot numbers start at 1, so slot k is slots[k - 1].
        EXPECT_EQ(r[0], slots[size_t(e.slot - 1)].name);
        EXPECT_EQ(r[1], QStringLiteral("10,") + k) << "OAP = KP";
        EXPECT_EQ(r[2], QStringLiteral("20,") + k) << "P2S = GewVKP";
        EXPECT_EQ(r[3].toStdString(), e.nv);
        EXPECT_EQ(r[4], QStringLiteral("5,") + k) << "P2B = UKP";
        EXPECT_EQ(r[5], QStringLiteral("1") + k) << "OSNUM = Num";
        EXPECT_TRUE(r[6] == dayBefore.toString(QStringLiteral("dd.MM.yyyy")) ||
                    r[6] == dayAfter.toString(QStringLiteral("dd.MM.yyyy")))
            << r[6].toStdString();
        EXPECT_TRUE(timeForm.match(r[7]).hasMatch()) << r[7].toStdString();
        EXPECT_EQ(r[8].toStdString(), e.nvProcAvg) << r[0].toStdString();
        // Every row carries the same date and time as the first, since the call stamps all of its
        // rows with one moment.
        EXPECT_EQ(rows[i][6] + rows[i][7], rows[0][6] + rows[0][7]) << "one moment for the whole call";
    }

    // The three failing pages: no row, one log line each with the stock and the reason.
    for (const char* failing : {"Slow", "Missing", "NoSuch"})
        EXPECT_TRUE(folder
                        .rows(QStringLiteral("SELECT ID FROM \"10Stocks\" WHERE Name1 = '%1'")
                                  .arg(QString::fromUtf8(failing)))
                        .empty());
    // Exactly one log line names the Slow stock together with a timeout.
    EXPECT_EQ(log.matching({QStringLiteral("Slow"), QStringLiteral("timeout")}).size(), 1)
        << log.messages().join(QLatin1Char('\n')).toStdString();
    EXPECT_EQ(log.matching({QStringLiteral("Missing"), QStringLiteral("HTTP error 404")}).size(), 1);
    EXPECT_EQ(log.matching({QStringLiteral("NoSuch"), QStringLiteral("Such not found")}).size(), 1);
    // Each of the three failing pages logs "no value for" once.
    EXPECT_EQ(log.matching({QStringLiteral("no value for")}).size(), 3);
}

// Settings and database faults: the call returns, stores nothing wrong and says why.
TEST(Bramble, HandlesMissingAndBrokenSettingsAndAMissingDatabase)
{
    CompanionFolder folder(QStringLiteral(BRAMBLE_LIBRARY));
    folder.writeFile(QStringLiteral("p.html"), PageServer::quotePage("12,34"));
    const QString pageUrl = QUrl::fromLocalFile(folder.filePath(QStringLiteral("p.html"))).toString();
    // A valid section 0 that the cases below extend; slot1 gives only an address and a name, with
    // no numbers.
    const QByteArray good = "[0]\nSuch=Aktueller Kurs:\nPosStart=15\nPosLength=12\n";
    const QByteArray slot1 = "[1]\nUrl1=" + pageUrl.toUtf8() + "\nName1=One\n";

    struct Case {
        const char* label;
        QByteArray config; // empty: no config.ini at all
        bool removeDsn;
        std::int32_t result;
        int rows;
        const char* logged;
    };
    const Case cases[] = {
        {"no config.ini", {}, false, 0, 0, "config.ini"},
        {"PosStart no number", "[0]\nSuch=Aktueller Kurs:\nPosStart=abc\nPosLength=12\n" + slot1, false, 0, 0,
         "PosStart"},
        {"Such empty", "[0]\nSuch=\nPosStart=15\nPosLength=12\n" + slot1, false, 0, 0, "Such"},
        {"address without a name", good + "[1]\nUrl1=" + pageUrl.toUtf8() + "\nName1=./.\n", false, 0, 0,
         "no name"},
        {"slot without address", good + "[1]\nUrl1=./.\nName1=One\n", false, 0, 0, nullptr},
        {"empty address", good + "[1]\nUrl1=\nName1=One\n", false, 0, 0, "no page address"},
        {"no HistLine.dsn", good + slot1, true, -1, 0, "not stored"},
        {"defaults for missing numbers", good + slot1, false, 1, 1, nullptr},
    };
    for (const Case& c : cases) {
        // Each case starts with an empty table and without a config.ini.
        folder.execute(QStringLiteral("DELETE FROM \"10Stocks\""));
        QFile::remove(folder.filePath(QStringLiteral("config.ini")));
        if (!c.config.isEmpty())
            folder.writeFile(QStringLiteral("config.ini"), c.config);
        // The data source file is moved away only for its case and moved back right after the
        // call, so later cases find the database again.
        if (c.removeDsn)
            QFile::rename(folder.filePath(QStringLiteral("HistLine.dsn")),
                          folder.filePath(QStringLiteral("away.dsn")));
        LogCapture log;
        // -1 is the result when the readings could not be stored; 0 is returned when the settings
        // stop the call before anything is stored.
        EXPECT_EQ(folder.call("ShowApp1"), c.result) << c.label;
        if (c.removeDsn)
            QFile::rename(folder.filePath(QStringLiteral("away.dsn")),
                          folder.filePath(QStringLiteral("HistLine.dsn")));
        const auto rows = folder.rows(QStringLiteral("SELECT OAP, P2S, NV, P2B, OSNUM FROM \"10Stocks\""));
        EXPECT_EQ(int(rows.size()), c.rows) << c.label;
        if (c.logged) {
            EXPECT_FALSE(log.matching({QString::fromUtf8(c.logged)}).isEmpty())
                << c.label << ": " << log.messages().join(QLatin1Char('\n')).toStdString();
        }
        if (c.rows == 1) {
            // OAP, P2S, P2B and OSNUM default to "0" when the slot gives no numbers, and NV holds
            // the price from the page.
            EXPECT_EQ(rows[0], (QStringList{QStringLiteral("0"), QStringLiteral("0"), QStringLiteral("12,34"),
                                            QStringLiteral("0"), QStringLiteral("0")}));
        }
    }
}

} // namespace

namespace {

// All rows of a call go in one transaction: one insert that fails takes the others back.
TEST(Bramble, AFailingInsertStoresNoRowOfTheCall)
{
    CompanionFolder folder(QStringLiteral(BRAMBLE_LIBRARY));
    folder.writeFile(QStringLiteral("p.html"), PageServer::quotePage("12,34"));
    const QByteArray url = QUrl::fromLocalFile(folder.filePath(QStringLiteral("p.html"))).toString().toUtf8();
    folder.writeFile(QStringLiteral("config.ini"), "[0]\nSuch=Aktueller Kurs:\nPosStart=15\nPosLength=12\n"
                                                   "[1]\nUrl1=" +
                                                       url +
                                                       "\nName1=First\n"
                                                       "[2]\nUrl2=" +
                                                       url +
                                                       "\nName2=Refused\n"
                                                       "[3]\nUrl3=" +
                                                       url + "\nName3=Third\n");
    // The trigger aborts the insert for the second of the three slots only.
    folder.execute(
        QStringLiteral("CREATE TRIGGER refuse BEFORE INSERT ON \"10Stocks\" WHEN NEW.Name1 = 'Refused' "
                       "BEGIN SELECT RAISE(ABORT, 'injected failure'); END"));
    LogCapture log;
    // The call reports failure, and the first slot's row is gone too, since all the inserts belong
    // to one transaction.
    EXPECT_EQ(folder.call("ShowApp1"), -1);
    EXPECT_TRUE(folder.rows(QStringLiteral("SELECT ID FROM \"10Stocks\"")).empty());
    // One log line gives the count of unstored readings and the trigger's message.
    EXPECT_EQ(
        log.matching({QStringLiteral("3 readings not stored"), QStringLiteral("injected failure")}).size(), 1)
        << log.messages().join(QLatin1Char('\n')).toStdString();

    // With the trigger dropped, the same settings store all three rows.
    folder.execute(QStringLiteral("DROP TRIGGER refuse"));
    EXPECT_EQ(folder.call("ShowApp1"), 3);
    EXPECT_EQ(folder.rows(QStringLiteral("SELECT ID FROM \"10Stocks\"")).size(), 3u);
}

} // namespace
