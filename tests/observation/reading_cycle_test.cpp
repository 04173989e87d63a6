// The reading cycle on a real SQLite value database with a fake collector: what the value
// cells show, what the histories record, and how the cycle ends whatever fails inside it.

#include "observation_fixture.h"
#include "test_database.h"

#include <QCoreApplication>
#include <QFile>
#include <QTableWidget>
#include <QTest>
#include <QThread>
#include <stdexcept>

namespace {

// The value database of the test, which can be made to fail after the start-up probe.
class SwitchableDatabase final : public store::ConnectionFactory {
public:
    explicit SwitchableDatabase(const QString& dsnPath) : inner_(dsnPath) {}
    std::unique_ptr<store::Connection> open() override
    {
        ++opens;
        if (failing)
            throw store::DatabaseError("the database went away");
        return inner_.open();
    }
    bool failing = false;
    int opens = 0;

private:
    store::DsnConnectionFactory inner_;
};

const QColor kHitGreen(0, 128, 0);

class MainWindowReadingCycle : public ObservationFixture {
protected:
    void SetUp() override
    {
        ObservationFixture::SetUp();
        connections = &db;
    }

    void cycle() { press(Qt::Key_F12); }
    QString value(int n) const { return form1->EditKurs[n]->text(); }
    const observation::StockSlot& slot(int n) const { return form1->Slots[n]; }

    TestDatabase testDatabase;
    SwitchableDatabase db{testDatabase.dsnPath()};
};

TEST_F(MainWindowReadingCycle, ShowsAndRecordsTheNewestValueOfEveryStockWithItsTime)
{
    testDatabase.insert({{QStringLiteral("BASF"), QStringLiteral("44,00"), QStringLiteral("09.03.2026")},
                         {QStringLiteral("SAP"), QStringLiteral("151,25"), QStringLiteral("09.03.2026")},
                         // Newest by insertion, whatever the date and time texts say.
                         {QStringLiteral("BASF"), QStringLiteral("45,20"), QStringLiteral("01.01.2025"),
                          QStringLiteral("08:00:00")}});
    writeConfig(kThreeStocks);
    start();
    ASSERT_TRUE(form1->DBAvailable);
    clock.set(QDateTime(QDate(2026, 3, 9), QTime(10, 3, 12)));

    cycle();

    EXPECT_EQ(form1->ReadCount, 1);
    EXPECT_EQ(value(1), QStringLiteral("45,20"));
    EXPECT_EQ(value(2), QStringLiteral("151,25"));
    EXPECT_DOUBLE_EQ(slot(1).ValueHistory[1], 45.2);
    EXPECT_EQ(slot(1).TimeHistory[1], QStringLiteral("10:03:12"));
    EXPECT_DOUBLE_EQ(slot(1).LastPositive, 45.2);
    EXPECT_DOUBLE_EQ(slot(2).ValueHistory[1], 151.25);
    // RWE has no row: an empty cell, 0 recorded, no last positive value.
    EXPECT_EQ(value(3), QString());
    EXPECT_DOUBLE_EQ(slot(3).ValueHistory[1], 0.0);
    EXPECT_EQ(slot(3).TimeHistory[1], QStringLiteral("10:03:12"));
    EXPECT_DOUBLE_EQ(slot(3).LastPositive, 0.0);
    // Unused slots are neither read nor recorded.
    EXPECT_EQ(value(4), QStringLiteral("0"));
    EXPECT_EQ(slot(4).TimeHistory[1], QString());
    // The evaluation ran on the new values: BASF 45,20 against P2S 60 and P2B 40.
    EXPECT_EQ(form1->EditDiff[1]->text(), QStringLiteral("14,80"));
    EXPECT_EQ(form1->EditDiff[11]->text(), QStringLiteral("-5,20"));
    EXPECT_FALSE(form1->ReadingActive);
    EXPECT_TRUE(form1->ButtonClose->isEnabled());
    EXPECT_FALSE(form1->LabelRead->isVisible());
    EXPECT_TRUE(form1->Timer1->isActive());
}

// At start each stock's newest stored value is shown, stale with its time, and is no hit until
// the first cycle reads and evaluates it.
TEST_F(MainWindowReadingCycle, AtStartTheLastStoredValuesAreShownStaleAndNotEvaluated)
{
    testDatabase.insert({{QStringLiteral("SAP"), QStringLiteral("151,25"), QStringLiteral("06.03.2026"),
                          QStringLiteral("17:30:00")},
                         // Above BASF's P2S of 60: a hit once it is evaluated.
                         {QStringLiteral("BASF"), QStringLiteral("61,00"), QStringLiteral("09.03.2026"),
                          QStringLiteral("09:55:00")}});
    writeConfig(kThreeStocks);
    start();
    ASSERT_TRUE(form1->DBAvailable);

    EXPECT_EQ(companions.collections, 0);
    EXPECT_EQ(value(1), QStringLiteral("61,00"));
    EXPECT_EQ(value(2), QStringLiteral("151,25"));
    EXPECT_EQ(value(3), QStringLiteral("0")); // no stored value
    EXPECT_TRUE(slot(1).Stale);
    EXPECT_TRUE(form1->EditKurs[1]->font().italic());
    EXPECT_EQ(form1->EditKurs[1]->toolTip(),
              QStringLiteral("last stored price of 09:55:00, not evaluated before the first reading"));
    EXPECT_EQ(
        form1->EditKurs[2]->toolTip(),
        QStringLiteral("last stored price of 17:30:00 (06.03.2026), not evaluated before the first reading"));
    EXPECT_FALSE(form1->EditKurs[3]->font().italic());
    // No hit: no tone, no notification, no green cell; F2 evaluates the differences, still no hit.
    press(Qt::Key_F2);
    EXPECT_EQ(form1->EditDiff[1]->text(), QStringLiteral("-1,00"));
    EXPECT_TRUE(tone.played.empty());
    EXPECT_TRUE(notifier.sent.empty());
    EXPECT_NE(form1->EditDiff[1]->palette().color(QPalette::Text), kHitGreen);

    // The first cycle reads and evaluates as always.
    cycle();
    EXPECT_EQ(value(1), QStringLiteral("61,00"));
    EXPECT_EQ(tone.played.size(), 1u);
    EXPECT_EQ(form1->EditDiff[1]->palette().color(QPalette::Text), kHitGreen);
}

TEST_F(MainWindowReadingCycle, AZeroReadingIsRecordedButKeepsTheLastPositiveValue)
{
    testDatabase.insert({{QStringLiteral("BASF"), QStringLiteral("45,20"), QStringLiteral("09.03.2026")}});
    writeConfig(kThreeStocks);
    start();
    cycle();
    // What the cycle recorded, seen when BASF's turn in the pre-check comes (the chart filling
    // that follows puts the last positive value into the gap, and the grid shows the reading).
    QStringList recorded;
    companions.onPredict = [&](const QString& name) {
        const QTableWidgetItem* newest = form1->StringGrid1->item(form1->ReadCount - 1, 1);
        if (name == QLatin1String("BASF"))
            recorded << (newest ? newest->text() : QStringLiteral("(no row)"));
    };
    testDatabase.insert({{QStringLiteral("BASF"), QStringLiteral("0,00"), QStringLiteral("09.03.2026")}});
    cycle();
    testDatabase.insert(
        {{QStringLiteral("BASF"), QStringLiteral("kein Kurs"), QStringLiteral("09.03.2026")}});
    cycle();

    EXPECT_EQ(form1->ReadCount, 3);
    EXPECT_EQ(value(1), QStringLiteral("kein Kurs"));
    EXPECT_EQ(recorded, (QStringList{QStringLiteral("0,00"), QStringLiteral("0,00")}));
    EXPECT_DOUBLE_EQ(slot(1).ValueHistory[1], 45.2);
    EXPECT_DOUBLE_EQ(slot(1).LastPositive, 45.2);
}

int lineCount(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return 0;
    return static_cast<int>(file.readAll().count('\n'));
}

// The database goes away between two cycles and comes back: a failed read is not a price. The
// cells keep their last values, marked stale; nothing of the failed cycle becomes a hit, a tone, a
// notification, a chart point or an observation-file line; the gains stay those of the last
// values; the next cycle after the database is back reads normally.
TEST_F(MainWindowReadingCycle, ADatabaseGoneMidRunMakesNoPriceAndIsReadAgainWhenBack)
{
    testDatabase.insert({{QStringLiteral("BASF"), QStringLiteral("45,20"), QStringLiteral("09.03.2026")},
                         {QStringLiteral("SAP"), QStringLiteral("150,00"), QStringLiteral("09.03.2026")}});
    const QString observeFile = dir.filePath(QStringLiteral("observe.csv"));
    writeConfig("[0]\nFile=" + observeFile.toUtf8() +
                "\n[1]\nUrl1=file:///q/basf.html\nName1=BASF\nKP1=20\nGewVKP1=40\nUKP1=0\nNum1=50\n"
                "[2]\nUrl2=file:///q/sap.html\nName2=SAP\nKP2=100\nGewVKP2=200\nUKP2=100\nNum2=10\n");
    start();
    cycle();
    ASSERT_EQ(value(1), QStringLiteral("45,20"));
    ASSERT_TRUE(slot(1).HitP2S); // 45,20 is above the sell target 40
    const std::size_t tones = tone.played.size();
    const std::size_t notices = notifier.sent.size();
    const QString gain = form1->LabelSucc[1]->text();
    const QString total = form1->LabelSum1->text();
    ASSERT_EQ(lineCount(observeFile), 2);

    db.failing = true;
    cycle();

    EXPECT_EQ(value(1), QStringLiteral("45,20"));
    EXPECT_EQ(value(2), QStringLiteral("150,00"));
    for (int n = 1; n <= 2; ++n) {
        EXPECT_TRUE(slot(n).Stale) << n;
        EXPECT_TRUE(slot(n).ValueTip.contains(QStringLiteral("Database not available"))) << n;
        EXPECT_EQ(form1->EditKurs[n]->toolTip(), slot(n).ValueTip);
        EXPECT_EQ(slot(n).Recorded, 1) << n; // no chart point
        EXPECT_FALSE(slot(n).HitP2S || slot(n).HitP2B) << n;
    }
    EXPECT_EQ(tone.played.size(), tones);
    EXPECT_EQ(notifier.sent.size(), notices);
    EXPECT_EQ(lineCount(observeFile), 2);
    EXPECT_EQ(form1->LabelSucc[1]->text(), gain);
    EXPECT_EQ(form1->LabelSum1->text(), total);
    EXPECT_TRUE(form1->LabelStatus->text().startsWith(QStringLiteral("Database not available")))
        << form1->LabelStatus->text().toStdString();
    EXPECT_FALSE(form1->DBAvailable);

    db.failing = false;
    testDatabase.insert({{QStringLiteral("BASF"), QStringLiteral("46,00"), QStringLiteral("09.03.2026")}});
    cycle();

    EXPECT_EQ(value(1), QStringLiteral("46,00"));
    EXPECT_FALSE(slot(1).Stale);
    EXPECT_EQ(slot(1).Recorded, 2);
    EXPECT_DOUBLE_EQ(slot(1).ValueHistory[2], 46.0);
    // SAP's newest row is the one of the first cycle: shown, but no new point.
    EXPECT_EQ(value(2), QStringLiteral("150,00"));
    EXPECT_EQ(slot(2).Recorded, 1);
    EXPECT_TRUE(slot(1).HitP2S);
    EXPECT_EQ(tone.played.size(), tones + 1);
    EXPECT_EQ(lineCount(observeFile), 4);
    EXPECT_FALSE(form1->LabelStatus->text().startsWith(QStringLiteral("Database")));
    EXPECT_TRUE(form1->DBAvailable);
}

TEST_F(MainWindowReadingCycle, ACycleWithTheDatabaseGoneClosesTheWindowsAsEveryCycle)
{
    // Every slot set, so that every read of the cycle fails: the windows close all the same and
    // show nothing of before the failure.
    QByteArray config;
    for (int n = 1; n <= 10; ++n) {
        const QByteArray i = QByteArray::number(n);
        config += "[" + i + "]\nUrl" + i + "=file:///q/s" + i + ".html\nName" + i + "=S" + i + "\nKP" + i +
                  "=20\nGewVKP" + i + "=40\nUKP" + i + "=0\nNum" + i + "=1\n";
    }
    writeConfig(config);
    start();
    form3->show();
    ASSERT_TRUE(form3->isVisible());

    db.failing = true;
    cycle();

    EXPECT_FALSE(form3->isVisible());
    EXPECT_TRUE(form1->LabelStatus->text().startsWith(QStringLiteral("Database not available")));
}

TEST_F(MainWindowReadingCycle, WithoutADatabaseNothingIsReadAndNothingIsAHit)
{
    connections = &database; // HistLine.dsn missing
    writeConfig(kThreeStocks);
    start();
    ASSERT_FALSE(form1->DBAvailable);

    cycle();

    for (int n = 1; n <= 10; ++n)
        EXPECT_EQ(value(n), QStringLiteral("0")) << n;
    EXPECT_EQ(slot(1).Recorded, 0);
    EXPECT_TRUE(slot(1).Stale);
    EXPECT_TRUE(tone.played.empty());
    EXPECT_EQ(companions.collections, 1);
    EXPECT_TRUE(form1->LabelStatus->text().startsWith(QStringLiteral("Database not available")));
}

TEST_F(MainWindowReadingCycle, ANamedSlotWithoutAddressRecordsNoOtherStocksValue)
{
    testDatabase.insert({{QStringLiteral("RWE"), QStringLiteral("31,07"), QStringLiteral("09.03.2026")},
                         {QStringLiteral("EON"), QStringLiteral("11,11"), QStringLiteral("09.03.2026")}});
    writeConfig(kThreeStocks + "[4]\nName4=EON\n");
    start();

    cycle();

    EXPECT_EQ(value(3), QStringLiteral("31,07"));
    EXPECT_EQ(value(4), QStringLiteral("0"));
    EXPECT_DOUBLE_EQ(slot(4).ValueHistory[1], 0.0);
    EXPECT_EQ(slot(4).TimeHistory[1], QStringLiteral("10:00:00"));
    EXPECT_DOUBLE_EQ(slot(4).LastPositive, 0.0);
}

TEST_F(MainWindowReadingCycle, ACollectorErrorEndsTheProgramAfterTheCycleCompletes)
{
    testDatabase.insert({{QStringLiteral("BASF"), QStringLiteral("45,20"), QStringLiteral("09.03.2026")}});
    writeConfig(kThreeStocks);
    start();
    writeFile(QStringLiteral("check.ini"), "[Name]\nResult1=1\n");
    companions.onCollect = [] { throw store::CompanionError("ShowApp1 missing"); };

    cycle();

    EXPECT_EQ(dialogs.messages, QStringList{QStringLiteral("Coll-Fehler")});
    // The cycle went on: values read, evaluation done, closing steps run.
    EXPECT_EQ(value(1), QStringLiteral("45,20"));
    EXPECT_EQ(form1->EditDiff[1]->text(), QStringLiteral("14,80"));
    EXPECT_FALSE(form1->ReadingActive);
    EXPECT_TRUE(form1->ButtonClose->isEnabled());
    EXPECT_TRUE(form1->TerminationRequested);
    EXPECT_TRUE(programEnds());
}

TEST_F(MainWindowReadingCycle, ACycleStartedAfterTenPastSixReadsEverySlotThenEnds)
{
    testDatabase.insert({{QStringLiteral("RWE"), QStringLiteral("31,07"), QStringLiteral("09.03.2026")}});
    writeConfig(kThreeStocks);
    start();
    setTime(18, 10);
    cycle();
    EXPECT_FALSE(form1->TerminationRequested);
    EXPECT_NE(form1->ODBCConnection1.connection(), nullptr); // the last value query's connection

    setTime(18, 11);
    writeFile(QStringLiteral("check.ini"), "[Name]\nResult1=1\n");
    const int predictionsBefore = companions.predictions;
    cycle();

    EXPECT_EQ(value(3), QStringLiteral("31,07"));              // the last configured slot was read
    EXPECT_EQ(companions.predictions - predictionsBefore, 10); // every slot reached the pre-check
    EXPECT_TRUE(dialogs.messages.isEmpty());
    EXPECT_FALSE(fileExists(QStringLiteral("check.ini")));
    EXPECT_EQ(form1->ODBCConnection1.connection(), nullptr); // closed before the end
    EXPECT_TRUE(form1->TerminationRequested);
    EXPECT_TRUE(programEnds());
}

TEST_F(MainWindowReadingCycle, ATimerTickRestartsTheTimerForAFullIntervalAfterItsCycle)
{
    writeConfig(kThreeStocks);
    start();
    // A short interval that has partly run down when the tick comes.
    form1->Timer1->setTimerType(Qt::PreciseTimer);
    form1->Timer1->start(5000);
    QTest::qWait(1000);
    ASSERT_LT(form1->Timer1->remainingTime(), 4500);
    bool runningDuringTheCycle = true;
    companions.onCollect = [this, &runningDuringTheCycle] {
        onWindowThread([this, &runningDuringTheCycle] { runningDuringTheCycle = form1->Timer1->isActive(); });
    };
    form1->Timer1Timer(); // what the timer's tick runs
    EXPECT_EQ(companions.collections, 1);
    EXPECT_FALSE(runningDuringTheCycle);
    EXPECT_TRUE(form1->Timer1->isActive());
    EXPECT_GT(form1->Timer1->remainingTime(), 4500);
}

TEST_F(MainWindowReadingCycle, TheWindowKeepsPaintingWhileTheCollectorWorks)
{
    writeConfig(kThreeStocks);
    start();
    int ticks = 0;
    QTimer painter;
    QObject::connect(&painter, &QTimer::timeout, [&ticks] { ++ticks; });
    painter.start(50);
    int ticksWhenCollectorBegan = -1;
    companions.onCollect = [&] {
        onWindowThread([&] { ticksWhenCollectorBegan = ticks; });
        QThread::msleep(1000); // a slow page server
    };
    cycle();
    EXPECT_EQ(companions.collections, 1);
    EXPECT_GE(ticks - ticksWhenCollectorBegan, 5) << "the event loop stood still while the collector worked";
    EXPECT_FALSE(form1->ReadingActive);
}

TEST_F(MainWindowReadingCycle, StartUpMovesReadingsOfTwoYearsBackIntoTheArchive)
{
    // The fixture's clock says 09.03.2026: readings of 2024 and before are two calendar years back.
    testDatabase.insert({{QStringLiteral("BASF"), QStringLiteral("30,00"), QStringLiteral("30.12.2024")},
                         {QStringLiteral("BASF"), QStringLiteral("31,00"), QStringLiteral("02.01.2025")},
                         {QStringLiteral("BASF"), QStringLiteral("32,00"), QStringLiteral("09.03.2026")}});
    writeConfig(kThreeStocks);
    start();
    EXPECT_EQ(testDatabase.count(QStringLiteral("HistStocks")), 1);
    EXPECT_EQ(testDatabase.count(QStringLiteral("10Stocks")), 2);
    EXPECT_EQ(testDatabase.column(QStringLiteral("HistStocks"), QStringLiteral("NV")),
              std::vector<QString>{QStringLiteral("30,00")});
}

TEST_F(MainWindowReadingCycle, AValueWithoutANewRowIsMarkedStaleUntilANewRowComes)
{
    testDatabase.insert({{QStringLiteral("RWE"), QStringLiteral("31,07"), QStringLiteral("09.03.2026"),
                          QStringLiteral("09:03:12")},
                         {QStringLiteral("SAP"), QStringLiteral("150,00"), QStringLiteral("06.03.2026"),
                          QStringLiteral("17:30:00")}});
    writeConfig(kThreeStocks);
    start();
    setTime(10, 3);
    // The collector stores BASF and SAP; RWE's page gave no price.
    companions.onCollect = [this] {
        testDatabase.insert({{QStringLiteral("BASF"), QStringLiteral("44,00"), QStringLiteral("09.03.2026"),
                              QStringLiteral("10:03:00")},
                             {QStringLiteral("SAP"), QStringLiteral("151,00"), QStringLiteral("09.03.2026"),
                              QStringLiteral("10:03:01")}});
    };
    cycle();

    QLineEdit* rwe = form1->EditKurs[3];
    EXPECT_EQ(rwe->text(), QStringLiteral("31,07"));
    EXPECT_TRUE(rwe->font().italic());
    EXPECT_NE(rwe->palette().color(QPalette::Text), form1->EditKurs[1]->palette().color(QPalette::Text));
    EXPECT_EQ(rwe->toolTip(), QStringLiteral("no new price since 09:03:12"));
    for (int n : {1, 2}) {
        EXPECT_FALSE(form1->EditKurs[n]->font().italic()) << n;
        EXPECT_FALSE(form1->Slots[n].Stale) << n;
    }
    EXPECT_EQ(form1->EditKurs[2]->toolTip(), QStringLiteral("price of 10:03:01"));
    EXPECT_EQ(form1->LabelStatus->text(), QStringLiteral("10:03 - 2 of 3 stocks read; no new price: RWE"));

    // Next cycle: RWE gets a new row, SAP does not (its newest row is of an earlier cycle now,
    // a day that is not today shows its date).
    setTime(10, 6);
    companions.onCollect = [this] {
        testDatabase.insert({{QStringLiteral("RWE"), QStringLiteral("31,50"), QStringLiteral("09.03.2026"),
                              QStringLiteral("10:06:00")},
                             {QStringLiteral("BASF"), QStringLiteral("44,10"), QStringLiteral("09.03.2026"),
                              QStringLiteral("10:06:00")}});
    };
    cycle();
    EXPECT_FALSE(rwe->font().italic());
    EXPECT_EQ(rwe->toolTip(), QStringLiteral("price of 10:06:00"));
    EXPECT_TRUE(form1->EditKurs[2]->font().italic());
    EXPECT_EQ(form1->EditKurs[2]->toolTip(), QStringLiteral("no new price since 10:03:01"));
    EXPECT_EQ(form1->LabelStatus->text(), QStringLiteral("10:06 - 2 of 3 stocks read; no new price: SAP"));
}

TEST_F(MainWindowReadingCycle, AStockWhoseNewestRowIsOfAnotherDayShowsThatDay)
{
    testDatabase.insert({{QStringLiteral("BASF"), QStringLiteral("44,00"), QStringLiteral("06.03.2026"),
                          QStringLiteral("17:30:00")}});
    writeConfig(kThreeStocks);
    start();
    cycle();
    EXPECT_EQ(form1->EditKurs[1]->toolTip(), QStringLiteral("no new price since 06.03.2026 17:30:00"));
    EXPECT_EQ(form1->EditKurs[2]->toolTip(), QStringLiteral("no price stored yet"));
    EXPECT_EQ(form1->LabelStatus->text(),
              QStringLiteral("10:00 - 0 of 3 stocks read; no new price: BASF, SAP, RWE"));
}

TEST_F(MainWindowReadingCycle, AnUnusableDatabaseIsNamedInTheStatusLineFromTheStart)
{
    writeFile(QStringLiteral("HistLine.dsn"), "[ODBC]\nDriver=SQLite3\nDatabase=histline.db\n");
    store::DsnConnectionFactory program(dir.filePath(QStringLiteral("HistLine.dsn")));
    connections = &program;
    writeConfig(kThreeStocks);
    start();
    EXPECT_FALSE(form1->DBAvailable);
    EXPECT_EQ(form1->LabelStatus->text(),
              QStringLiteral("Database not available: HistLine.dsn names histline.db, which does not exist"));
    EXPECT_TRUE(dialogs.messages.isEmpty());
    cycle(); // no cycle overwrites it while the database is missing
    EXPECT_EQ(form1->LabelStatus->text(),
              QStringLiteral("Database not available: HistLine.dsn names histline.db, which does not exist"));
}

TEST_F(MainWindowReadingCycle, AFailingCollectorIsNamedInTheStatusLine)
{
    writeConfig(kThreeStocks);
    start();
    setTime(10, 3);
    companions.onCollect = [] { throw store::CompanionError("the collector's library has no ShowApp1"); };
    cycle();
    EXPECT_EQ(form1->LabelStatus->text(),
              QStringLiteral("Collector failed: no prices were read in the cycle of 10:03"));
    EXPECT_EQ(dialogs.messages, QStringList{QStringLiteral("Coll-Fehler")});
}

TEST_F(MainWindowReadingCycle, TheClosingStepsRunWhenTheEvaluationFails)
{
    testDatabase.insert({{QStringLiteral("BASF"), QStringLiteral("99,00"), QStringLiteral("09.03.2026")}});
    writeConfig(kThreeStocks); // 99 is above BASF's P2S of 60: a hit, whose tone fails
    start();
    tone.onPlay = [] { throw std::runtime_error("no sound device"); };

    cycle();

    EXPECT_FALSE(form1->ReadingActive);
    EXPECT_TRUE(form1->ButtonClose->isEnabled());
    EXPECT_FALSE(form1->LabelRead->isVisible());
    EXPECT_TRUE(form1->Timer1->isActive());
    EXPECT_EQ(value(1), QStringLiteral("99,00"));
}

} // namespace
