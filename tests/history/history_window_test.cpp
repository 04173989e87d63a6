// The history window opened the user's way (row click, F5): showing, loading a range, the grid,
// the chart, the step and closing.

#include "history_window_fixture.h"

#include "common/ui/controls.h"
#include "exchange/exchange_file.h"

#include "fake_companions.h"

#include <QCoreApplication>
#include <QFile>
#include <QHeaderView>
#include <QTest>
#include <QThread>

namespace {

// Adds readers for the grid and the buttons to the fixture.
class HistoryWindow : public HistoryWindowFixture {
protected:
    QString cell(int row, int column) const
    {
        const QAbstractItemModel* model = form2->DBGrid2->model();
        // Reads the display text, so numbers compare in the form the grid shows, such as "12,25".
        return model->data(model->index(row, column)).toString();
    }
    // Enabled states of the buttons, by name.
    QStringList enabledButtons() const
    {
        QStringList names;
        // findChildren searches all descendants, so buttons inside group boxes count as well.
        for (const QPushButton* button : form2->findChildren<QPushButton*>()) {
            if (button->isEnabled())
                names << button->objectName();
        }
        // Sorting lets the expected lists be written alphabetically, whatever order the buttons
        // were created in.
        names.sort();
        return names;
    }
};

TEST_F(HistoryWindow, F5ShowsTheSelectedStocksDayInsideTheMainWindow)
{
    // Newest first: 12,25; 0; 11,00; 10,50. Yesterday's reading is not today's range.
    database.insert({{QStringLiteral("BASF"), QStringLiteral("9,00"), QStringLiteral("01.12.2026")},
                     {QStringLiteral("BASF"), QStringLiteral("10,50"), QStringLiteral("02.12.2026")},
                     {QStringLiteral("BASF"), QStringLiteral("11,00"), QStringLiteral("02.12.2026")},
                     {QStringLiteral("BASF"), QStringLiteral("0"), QStringLiteral("02.12.2026")},
                     {QStringLiteral("BASF"), QStringLiteral("12,25"), QStringLiteral("02.12.2026")},
                     {QStringLiteral("SAP"), QStringLiteral("99,00"), QStringLiteral("02.12.2026")}});
    // Four BASF readings fall on the clock's day; the zero reading is one of them.
    start();
    openHistory(1);

    ASSERT_TRUE(form2->isVisible());
    EXPECT_EQ(form2->parentWidget(), form1);
    EXPECT_EQ(form2->captionStrip()->text(), QStringLiteral("Show Hist. Data - BASF"));
    // The height adds the caption strip's height to 456, since the window sits inside the main
    // window with a strip of its own.
    EXPECT_EQ(form2->size(), QSize(961, 456 + form2->captionStrip()->height()));
    EXPECT_TRUE(form2->IsShown);
    EXPECT_TRUE(form2->DBOk);
    EXPECT_EQ(control<QLabel>(QStringLiteral("LabelDatum2"))->text(), QStringLiteral("02.12.2026"));
    // DS counts the zero reading as well: four records, though the chart gets only three points.
    EXPECT_EQ(control<QLabel>(QStringLiteral("LabelDS"))->text(), QStringLiteral("DS: 4"));
    EXPECT_EQ(control<QLabel>(QStringLiteral("LabelStep"))->text(), QStringLiteral("600"));
    EXPECT_EQ(control<QSlider>(QStringLiteral("TrackBar1"))->value(), 600);
    EXPECT_TRUE(control<QLabel>(QStringLiteral("LabelWait"))->isHidden());
    EXPECT_TRUE(control<QLabel>(QStringLiteral("LabelP"))->text().isEmpty());
    EXPECT_EQ(form2->RG2ItemIndex(), 5);
    EXPECT_TRUE(control<QGroupBox>(QStringLiteral("RG2"))->isEnabled());
    // Before any Check only these four are enabled; every analysis button stays off.
    EXPECT_EQ(enabledButtons(), (QStringList{QStringLiteral("BitBtnPlus"), QStringLiteral("ButtonCheck"),
                                             QStringLiteral("ButtonClose"), QStringLiteral("ButtonClose1")}));

    // The grid lists the nine columns of the records, newest first.
    QTableView* grid = control<QTableView>(QStringLiteral("DBGrid2"));
    ASSERT_EQ(grid->model()->rowCount(), 4);
    ASSERT_EQ(grid->model()->columnCount(), 9);
    EXPECT_EQ(grid->model()->headerData(3, Qt::Horizontal).toString(), QStringLiteral("NV"));
    EXPECT_EQ(cell(0, 3), QStringLiteral("12,25"));
    EXPECT_EQ(cell(3, 3), QStringLiteral("10,50"));
    for (int column = 0; column < 9; ++column)
        EXPECT_GE(grid->horizontalHeader()->sectionSize(column), 100);
    EXPECT_TRUE(grid->editTriggers() == QAbstractItemView::NoEditTriggers);

    // The chart runs from the oldest reading at X = 1; the zero reading leaves no point.
    EXPECT_EQ(points(form2->ChartValues2LineSeries1),
              (std::vector<std::pair<double, double>>{{1, 10.5}, {2, 11}, {3, 12.25}}));
    // Both arrays start at index 1: HistNV[1] is the newest reading, HistChrono[1] the oldest.
    EXPECT_EQ(windowData().history.HistNV[1], 12.25);
    EXPECT_EQ(windowData().history.HistChrono[1], 10.5);
    // ValueCount includes the zero reading.
    EXPECT_EQ(windowData().nvAvg.ValueCount, 4);
    EXPECT_TRUE(windowData().specific.TrendText.startsWith(QStringLiteral("Trend2AVG: ")));
    EXPECT_TRUE(windowData().specific.TrendText.contains(QStringLiteral("     P(600): Between ")));
}

TEST_F(HistoryWindow, AStockWithoutReadingsTodayShowsNothingToAnalyse)
{
    // Only BASF has readings, so the SAP row opened below has nothing to show.
    insertToday(QStringLiteral("BASF"), 20);
    start();
    openHistory(2);
    EXPECT_EQ(form2->StockName, QStringLiteral("SAP"));
    EXPECT_EQ(control<QLabel>(QStringLiteral("LabelDS"))->text(), QStringLiteral("DS: 0"));
    EXPECT_EQ(form2->RecCount, 0);
    EXPECT_TRUE(form2->ChartValues2LineSeries1->data()->isEmpty());
    EXPECT_FALSE(form2->ButtonNVAVG->isEnabled());
    EXPECT_EQ(form2->DBGrid2->model()->rowCount(), 0);
    // Init2 emptied the trend text; the empty load appended its trend part.
    EXPECT_EQ(windowData().specific.TrendText, QStringLiteral("     P(600): Between 0,00"));
}

TEST_F(HistoryWindow, WithoutADatabaseNothingLoadsButCheckStillWritesTheRequest)
{
    // The connection file lies in a folder that does not exist, so no connection can be made.
    store::DsnConnectionFactory missing(dir.filePath(QStringLiteral("missing/HistLine.dsn")));
    factory = &missing;
    start();
    openHistory(1);
    EXPECT_FALSE(form2->DBOk);
    EXPECT_TRUE(control<QLabel>(QStringLiteral("LabelDS"))->text().isEmpty());

    // Removing the exchange file first means the keys compared below are only those that Check
    // writes.
    store::exchange::deleteFile();
    check(0);
    EXPECT_EQ(form2->RecCount, 0);
    EXPECT_FALSE(form2->ButtonSpeVa->isEnabled());
    EXPECT_FALSE(form2->Button1W1M->isEnabled());
    // Even with nothing loaded, Check writes the request: the stock, the clock's month and year,
    // and the step.
    EXPECT_EQ(checkIniKeys(), (QStringList{QStringLiteral("Name1=BASF"), QStringLiteral("Mon1=12"),
                                           QStringLiteral("Jah1=2026"), QStringLiteral("TRB1=600")}));
}

// The database goes away between two showings: the next stock's window shows nothing of the
// last one (no old chart under the new caption), says why in its own area, and Check keeps it so.
TEST_F(HistoryWindow, AMissingDatabaseLeavesNothingOfTheLastStock)
{
    insertToday(QStringLiteral("BASF"), 20);
    start();
    openHistory(1);
    ASSERT_EQ(form2->RecCount, 20);
    ASSERT_FALSE(form2->ChartValues2LineSeries1->data()->isEmpty());
    const auto* notice = control<QLabel>(QStringLiteral("LabelDatabase"));
    EXPECT_FALSE(notice->isVisible());
    // Closed before the database file is renamed, so the next showing has to reconnect.
    form2->closeWindow();

    ASSERT_TRUE(QFile::rename(database.databaseFile(), database.databaseFile() + QStringLiteral(".away")));
    openHistory(2);
    EXPECT_EQ(form2->windowTitle(), QStringLiteral("Show Hist. Data - SAP"));
    EXPECT_FALSE(form2->DBOk);
    // Checked once after showing and again after Check, so Check cannot bring back the last
    // stock's rows or chart either.
    const auto expectEmpty = [&](const char* step) {
        EXPECT_EQ(form2->RecCount, 0) << step;
        EXPECT_TRUE(form2->ChartValues2LineSeries1->data()->isEmpty()) << step;
        EXPECT_EQ(form2->DBGrid2->model()->rowCount(), 0) << step;
        EXPECT_TRUE(notice->isVisible()) << step;
        EXPECT_TRUE(notice->text().startsWith(QStringLiteral("Database not available")))
            << notice->text().toStdString();
        EXPECT_FALSE(form2->ButtonNVAVG->isEnabled()) << step;
    };
    expectEmpty("shown");
    check(0);
    expectEmpty("after Check");
    // The missing database is reported in the window's own label and through no dialog.
    EXPECT_TRUE(dialogs.messages.isEmpty());
}

// Check reads its range off the window thread: meanwhile the wait sign shows and the window
// thread answers; a reading cycle waits (the window runs a command).
TEST_F(HistoryWindow, CheckReadsWhileTheWindowShowsTheWaitSign)
{
    insertToday(QStringLiteral("BASF"), 30);
    start();
    openHistory(1);
    bool offWindowThread = false;
    bool signShown = false;
    // onOpen runs as Check's read opens its connection; the wait sign is sampled on the window
    // thread at that moment.
    connections.onOpen = [&] {
        offWindowThread = QThread::currentThread() != QCoreApplication::instance()->thread();
        onWindowThread([&] {
            signShown = form2->LabelWait->isVisible() && form2->commandRunning() &&
                        form2->LabelWait->text() == QStringLiteral("Please, wait...");
        });
    };
    check(0);
    // Cleared so that later connections do not run a lambda bound by reference to this test's
    // locals.
    connections.onOpen = nullptr;
    EXPECT_TRUE(offWindowThread);
    EXPECT_TRUE(signShown);
    EXPECT_FALSE(form2->LabelWait->isVisible());
    EXPECT_EQ(form2->RecCount, 30);
    EXPECT_EQ(points(form2->ChartValues2LineSeries1).size(), 30u);
}

TEST_F(HistoryWindow, CheckAllLoadsEveryReadingAndEnablesWhatTheCountAllows)
{
    // An old reading outside today's range: Check with item 0 loads it too, giving 1001 records,
    // and as the oldest it becomes the first chart point, 50.
    database.insert({{QStringLiteral("BASF"), QStringLiteral("50,00"), QStringLiteral("30.12.2025")}});
    insertToday(QStringLiteral("BASF"), 1000);
    start();
    openHistory(1);
    ASSERT_EQ(form2->RecCount, 1000);

    // While the range loads, the window shows that it works and holds its buttons.
    bool waitShown = false;
    bool buttonsHeld = false;
    // Sampled as the range's connection opens, which is while the load is running.
    connections.onOpen = [&] {
        waitShown = form2->LabelWait->isVisible();
        buttonsHeld = !form2->ButtonCheck->isEnabled() && !form2->ButtonClose->isEnabled() &&
                      !form2->RG2->isEnabled() && !form2->BitBtnPlus->isEnabled();
    };
    store::exchange::deleteFile();
    check(0);
    EXPECT_TRUE(waitShown);
    EXPECT_TRUE(buttonsHeld);
    EXPECT_TRUE(form2->LabelWait->isHidden());

    EXPECT_EQ(form2->RecCount, 1001);
    EXPECT_EQ(form2->LabelDS->text(), QStringLiteral("DS: 1001"));
    EXPECT_EQ(form2->DBGrid2->model()->rowCount(), 1001);
    EXPECT_EQ(form2->ChartValues2LineSeries1->data()->size(), 1001);
    EXPECT_EQ(form2->ChartValues2LineSeries1->data()->at(0)->value, 50);
    // With 1001 records every analysis button is enabled, the Fibonacci and week/month buttons
    // among them.
    EXPECT_EQ(enabledButtons(), (QStringList{QStringLiteral("BitBtnPlus"), QStringLiteral("Button1W1M"),
                                             QStringLiteral("ButtonCheck"), QStringLiteral("ButtonClose"),
                                             QStringLiteral("ButtonClose1"), QStringLiteral("ButtonFibo1"),
                                             QStringLiteral("ButtonFibo2"), QStringLiteral("ButtonFibo3"),
                                             QStringLiteral("ButtonNVAVG"), QStringLiteral("ButtonSpeVa"),
                                             QStringLiteral("ButtonSpeVa1")}));
    // One week is allowed with this count, one month is not.
    EXPECT_TRUE(form2->Allow1W);
    EXPECT_FALSE(form2->Allow1M);
    EXPECT_EQ(checkIniKeys(), (QStringList{QStringLiteral("Name1=BASF"), QStringLiteral("Mon1=12"),
                                           QStringLiteral("Jah1=2026"), QStringLiteral("TRB1=600")}));

    // The step is compared at Check only: moving it later leaves the Fibonacci buttons alone.
    QTest::keyClick(form2->TrackBar1, Qt::Key_End);
    EXPECT_EQ(form2->LabelStep->text(), QStringLiteral("50000"));
    // The Fibonacci button stays enabled because the step is checked against the records only when
    // Check runs.
    EXPECT_TRUE(form2->ButtonFibo[1]->isEnabled());
}

TEST_F(HistoryWindow, ElevenReadingsAllowTheAnalysisButNotTheLevelsWithStep600)
{
    insertToday(QStringLiteral("BASF"), 11);
    start();
    openHistory(1);
    // Item 5 is the range the window opens with.
    check(5);
    EXPECT_TRUE(form2->ButtonNVAVG->isEnabled());
    EXPECT_TRUE(form2->ButtonSpeVa->isEnabled());
    EXPECT_TRUE(form2->ButtonSpeVa1->isEnabled());
    // Eleven readings enable NV/AVG and the specific values, but not the Fibonacci levels with
    // step 600.
    EXPECT_FALSE(form2->ButtonFibo[1]->isEnabled());
    EXPECT_FALSE(form2->Button1W1M->isEnabled());
}

TEST_F(HistoryWindow, PlusRoundsTheStepBelowTheRecordCount)
{
    insertToday(QStringLiteral("BASF"), 900);
    start();
    openHistory(1);
    // Setting the value directly also updates the step label.
    form2->TrackBar1->setValue(951);
    EXPECT_EQ(form2->LabelStep->text(), QStringLiteral("951"));
    // hundredsStep: R(9.51) x 100 = 1000 is more than the 900 records, so the step becomes R(9) x
    // 100 - 100 = 800.
    clickButton(form2->BitBtnPlus);
    EXPECT_EQ(form2->TrackBar1->value(), 800);
    EXPECT_EQ(form2->LabelStep->text(), QStringLiteral("800"));
    EXPECT_EQ(form2->BitBtnPlus->toolTip(), QStringLiteral("100-Steps"));
}

TEST_F(HistoryWindow, CloseDeletesCheckIniAndEveryShowingStartsAfresh)
{
    insertToday(QStringLiteral("BASF"), 700);
    start();
    openHistory(1);
    check(0);
    // The step is moved away from 600 so that the reopened window is seen to reset it.
    form2->TrackBar1->setValue(1234);
    ASSERT_TRUE(checkIniExists());

    clickButton(form2->ButtonClose1);
    EXPECT_FALSE(form2->isVisible());
    EXPECT_FALSE(form2->IsShown);
    // Closing removes the check.ini that Check wrote.
    EXPECT_FALSE(checkIniExists());
    EXPECT_TRUE(form2->LabelStep->text().isEmpty());
    EXPECT_TRUE(enabledButtons().isEmpty());

    // L'Oreal has no readings, so this showing holds no records.
    openHistory(3);
    EXPECT_TRUE(form2->IsShown);
    EXPECT_EQ(form2->captionStrip()->text(), QStringLiteral("Show Hist. Data - L'Oreal"));
    EXPECT_EQ(form2->TrackBar1->value(), 600);
    EXPECT_EQ(form2->RG2ItemIndex(), 5);
    EXPECT_EQ(form2->LabelDS->text(), QStringLiteral("DS: 0"));

    // A row click closes the history window through its close operation.
    QTest::mouseClick(form1->EditName[2], Qt::LeftButton);
    EXPECT_FALSE(form2->isVisible());
    EXPECT_FALSE(form2->IsShown);
}

TEST_F(HistoryWindow, MoreThan200000ReadingsLoadTheNewest200000)
{
    database.insertMany(QStringLiteral("BASF"), kValueCapacity + 3); // NV 1..200003, the newest last
    start();
    openHistory(1);
    check(0);
    // The load stops at kValueCapacity records, the newest ones.
    EXPECT_EQ(form2->RecCount, kValueCapacity);
    // The cut is visible as a cut.
    EXPECT_EQ(form2->LabelDS->text(), QStringLiteral("DS: 200000 (newest of 200003)"));
    EXPECT_EQ(form2->DBGrid2->model()->rowCount(), kValueCapacity);
    // Nothing is left to fetch, so the grid holds exactly the loaded rows.
    EXPECT_FALSE(form2->DBGrid2->model()->canFetchMore({}));
    const HistoryArrays& h = windowData().history;
    // The newest is NV 200003; the oldest kept is 200003 - 200000 + 1 = 4, found at HistNV[200000]
    // and at HistChrono[1].
    EXPECT_EQ(h.HistNV[1], kValueCapacity + 3);
    EXPECT_EQ(h.HistNV[static_cast<std::size_t>(kValueCapacity)], 4);
    EXPECT_EQ(h.HistChrono[1], 4);
    // The element after the last chronological value stays 0; the trend reads that element.
    EXPECT_EQ(h.HistChrono[static_cast<std::size_t>(kValueCapacity) + 1], 0);
    EXPECT_EQ(form2->ChartValues2LineSeries1->data()->size(), kValueCapacity);
    // Unlike the 1001-record case, this count allows one month.
    EXPECT_TRUE(form2->Allow1M);

    // The grid scrolls to its end without reading past the loaded records.
    form2->DBGrid2->scrollToBottom();
    // Scrolling to the end fetches no rows beyond those loaded.
    EXPECT_EQ(form2->DBGrid2->model()->rowCount(), kValueCapacity);
}

} // namespace
