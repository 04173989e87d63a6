// The history window's commands through its buttons: SpeVa, Hist., NV/AVG, 1W/1M and the
// Fibonacci levels, with the companions answering through check.ini.

#include "history_window_fixture.h"

#include "common/ui/chart.h"
#include "common/ui/controls.h"
#include "exchange/exchange_file.h"

#include <QApplication>
#include <QLabel>
#include <QTest>
#include <QTimer>

namespace {

using Points = std::vector<std::pair<double, double>>;

class HistoryCommands : public HistoryWindowFixture {
protected:
    // 20 readings of BASF today, NV 100; the oldest has NVPROCAVG 110, the others 100.
    void twentyReadings()
    {
        std::vector<Reading> rows;
        for (int i = 0; i < 20; ++i)
            rows.push_back({QStringLiteral("BASF"), QStringLiteral("100"), QStringLiteral("02.12.2026"),
                            QStringLiteral("10:00:00"), QStringLiteral("200,00"), QStringLiteral("50,00"),
                            i == 0 ? QStringLiteral("110") : QStringLiteral("100")});
        database.insert(rows);
    }
};

TEST_F(HistoryCommands, SpeVaAsksThePredictionAndShowsTheSpecificValues)
{
    twentyReadings();
    companions.result1 = QStringLiteral("101,20");
    start();
    openHistory(1);
    store::exchange::deleteFile();
    check(5);
    ASSERT_TRUE(form2->ButtonSpeVa->isEnabled());
    clickButton(form2->ButtonSpeVa);

    // 600 + 50 >= 20 records: the step fell to 50 before the request was written.
    EXPECT_EQ(form2->TrackBar1->value(), 50);
    ASSERT_EQ(companions.predictions.size(), 1u);
    const HistoryCompanions::Request& asked = companions.predictions[0];
    EXPECT_EQ(asked.name1, QStringLiteral("BASF"));
    EXPECT_EQ(asked.trb1, QStringLiteral("50"));
    EXPECT_EQ(asked.store1, QStringLiteral("1"));
    EXPECT_EQ(companions.names, std::vector<QString>{QStringLiteral("BASF")});
    EXPECT_EQ(checkIniKeys(), (QStringList{QStringLiteral("Name1=BASF"), QStringLiteral("Mon1=12"),
                                           QStringLiteral("Jah1=2026"), QStringLiteral("TRB1=50"),
                                           QStringLiteral("Store1=1"), QStringLiteral("Result1=101,20")}));

    ASSERT_TRUE(form7->isVisible());
    EXPECT_TRUE(form7->isWindow());
    EXPECT_EQ(windowData().specific.ValueCount, 20);
    // The oldest record's band (90 / 110) and the trend over all 20 values of 100.
    EXPECT_EQ(
        form7->LabelTrend->text(),
        QStringLiteral("Trend2AVG: 90,00    Diff.: 10,00     P(50): Between 100,00 and (1Mon.) 101,20"));
    EXPECT_EQ(form7->ChartValues7LineSeries1->data()->size(), 20);
    EXPECT_EQ(form7->ChartValues7LineSeries2->data()->at(0)->value, 90);
    EXPECT_EQ(form2->LabelP->text(), QString());
    EXPECT_EQ(form2->LabelDS->text(), QStringLiteral("DS: 20"));
    // SpeVa zeroed HistChrono after its trend.
    EXPECT_EQ(windowData().history.HistChrono[1], 0);

    // The busy guard gave the buttons back their states.
    EXPECT_TRUE(form2->ButtonSpeVa->isEnabled());
    EXPECT_TRUE(form2->ButtonClose->isEnabled());
    EXPECT_TRUE(form2->BitBtnPlus->isEnabled());
    EXPECT_FALSE(form2->ButtonFibo[1]->isEnabled());

    // Showing the window again without a new SpeVa appends the answer once more.
    form7->closeWindow();
    form7->showOwn();
    EXPECT_TRUE(form7->LabelTrend->text().endsWith(QStringLiteral(" and (1Mon.) 101,20 and (1Mon.) 101,20")));
    // A new SpeVa composes the text afresh.
    form7->closeWindow();
    clickButton(form2->ButtonSpeVa);
    EXPECT_EQ(form7->LabelTrend->text().count(QStringLiteral("(1Mon.)")), 1);
}

TEST_F(HistoryCommands, SpeVaLowersATooLargeStepBeforeWritingIt)
{
    insertToday(QStringLiteral("BASF"), 1000);
    start();
    openHistory(1);
    check(5);
    QTest::keyClick(form2->TrackBar1, Qt::Key_End);
    ASSERT_EQ(form2->TrackBar1->value(), 50000);
    clickButton(form2->ButtonSpeVa);
    EXPECT_EQ(store::exchange::readKey(QStringLiteral("TRB1"), {}), QStringLiteral("495"));
    EXPECT_EQ(form2->LabelStep->text(), QStringLiteral("495"));
}

TEST_F(HistoryCommands, TheWindowKeepsPaintingAndHoldsItsButtonsWhileAPredictionRuns)
{
    twentyReadings();
    companions.callMs = 400;
    start();
    openHistory(1);
    check(5);

    int ticks = 0;
    bool everEnabled = false;
    QTimer sampler;
    QObject::connect(&sampler, &QTimer::timeout, [&] {
        ++ticks;
        everEnabled = everEnabled || form2->ButtonClose->isEnabled() || form2->ButtonCheck->isEnabled() ||
                      form2->ButtonSpeVa->isEnabled() || form2->BitBtnPlus->isEnabled();
    });
    sampler.start(20);
    clickButton(form2->ButtonSpeVa);
    sampler.stop();
    EXPECT_GE(ticks, 5); // the event loop ran during the 400 ms call
    EXPECT_FALSE(everEnabled);
    EXPECT_EQ(companions.predictions.size(), 1u);
    EXPECT_TRUE(form2->ButtonSpeVa->isEnabled());
}

// check.ini and the companions have one user at a time: a tick of the main window's timer during
// SpeVa waits until the command has ended (its pause included), and its cycle runs then.
TEST_F(HistoryCommands, ATickDuringACompanionCallWaitsAndTheCycleRunsAfterTheCommand)
{
    twentyReadings();
    companions.callMs = 400;
    start();
    openHistory(1);
    check(5);

    bool closedDuringCommand = false;
    QTimer watcher;
    QObject::connect(&watcher, &QTimer::timeout, [&] { closedDuringCommand |= !form2->isVisible(); });
    watcher.start(10);
    form1->Timer1->start(30);
    clickButton(form2->ButtonSpeVa);
    watcher.stop();

    EXPECT_FALSE(closedDuringCommand);
    ASSERT_FALSE(companions.predictions.empty());
    // The companion found SpeVa's request, not the pre-check's of a cycle.
    EXPECT_EQ(companions.predictions[0].trb1, QStringLiteral("50"));
    EXPECT_EQ(companions.predictions[0].store1, QStringLiteral("1"));
    EXPECT_EQ(companions.names, std::vector<QString>{QStringLiteral("BASF")});

    // The waiting cycle runs once the command has ended: its pre-check asks for every stock.
    EXPECT_TRUE(QTest::qWaitFor([&] { return companions.names.size() > 1; }, 20000));
    form1->Timer1->stop();
}

// Hist. shows the 1000 values of the history window's own stock, not of the last F7.
TEST_F(HistoryCommands, HistShowsTheWindowsOwnStockAfterF7OnAnother)
{
    insertToday(QStringLiteral("BASF"), 12, 100);
    insertToday(QStringLiteral("SAP"), 3, 500);
    start();
    QTest::mouseClick(form1->EditName[2], Qt::LeftButton);
    QTest::keyClick(form1, Qt::Key_F7);
    ASSERT_EQ(form8->windowTitle(), QStringLiteral("1000 Values of SAP"));
    form8->closeWindow();

    openHistory(1);
    check(5);
    clickButton(form2->ButtonSpeVa1);
    EXPECT_TRUE(form8->isVisible());
    EXPECT_EQ(form8->windowTitle(), QStringLiteral("1000 Values of BASF"));
    EXPECT_EQ(form8->findChild<QTableView*>(QStringLiteral("DBGrid8"))->model()->rowCount(), 12);
}

TEST_F(HistoryCommands, WeekMonthShowsTheCompanionsAnswerOrZero)
{
    insertToday(QStringLiteral("BASF"), 1001);
    start();
    openHistory(1);
    check(5);
    ASSERT_TRUE(form2->Button1W1M->isEnabled());

    clickButton(form2->Button1W1M);
    EXPECT_EQ(dialogs.messages, QStringList{QStringLiteral("0")});

    companions.result2 = QStringLiteral("BASF | 1W: +0,41 % | 1M: +2,10 %");
    clickButton(form2->Button1W1M);
    EXPECT_EQ(dialogs.messages.last(), QStringLiteral("BASF | 1W: +0,41 % | 1M: +2,10 %"));
    EXPECT_EQ(form2->Result2Text, QStringLiteral("BASF | 1W: +0,41 % | 1M: +2,10 %"));
    ASSERT_EQ(companions.weekMonth.size(), 2u);
    EXPECT_EQ(companions.weekMonth[1].name1, QStringLiteral("BASF"));
    EXPECT_EQ(companions.weekMonth[1].trb1, QStringLiteral("600"));
    EXPECT_TRUE(form2->Button1W1M->isEnabled());
}

// Watches the wait sign (LabelWait and the busy cursor) while a command runs: every 20 ms, and
// when the command shows its window.
class WaitSignWatch final : public QObject {
public:
    explicit WaitSignWatch(QLabel* label) : label_(label)
    {
        QObject::connect(&sampler_, &QTimer::timeout, this, [this] { look(); });
        sampler_.start(20);
        qApp->installEventFilter(this);
    }
    ~WaitSignWatch() override { qApp->removeEventFilter(this); }
    bool seen = false;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Show && watched->isWidgetType() &&
            static_cast<QWidget*>(watched)->isWindow())
            look();
        return false;
    }

private:
    void look()
    {
        const QCursor* cursor = QApplication::overrideCursor();
        seen = seen || (label_->isVisible() && cursor && cursor->shape() == Qt::WaitCursor);
    }
    QLabel* label_;
    QTimer sampler_;
};

TEST_F(HistoryCommands, LongCommandsShowTheWaitSignUntilTheyEnd)
{
    insertToday(QStringLiteral("BASF"), 1001);
    companions.callMs = 200;
    start();
    openHistory(1);
    check(5);
    for (QPushButton* button : {form2->ButtonSpeVa, form2->Button1W1M, form2->ButtonNVAVG}) {
        ASSERT_TRUE(button->isEnabled()) << button->text().toStdString();
        {
            const WaitSignWatch watch(form2->LabelWait);
            clickButton(button);
            EXPECT_TRUE(watch.seen) << button->text().toStdString();
        }
        EXPECT_FALSE(form2->LabelWait->isVisible()) << button->text().toStdString();
        EXPECT_EQ(QApplication::overrideCursor(), nullptr) << button->text().toStdString();
        form6->closeWindow();
        form7->closeWindow();
    }
    // The charts' captions name the stock.
    clickButton(form2->ButtonNVAVG);
    EXPECT_EQ(form6->windowTitle(), QStringLiteral("Show NV/AVG and (N2N-1)-Diff - BASF"));
    EXPECT_EQ(ui::chartCaption(form6->ChartValues6), QStringLiteral("NV/AVG - BASF"));
    EXPECT_FALSE(form6->ChartValues6->xAxis->label().isEmpty());
    EXPECT_TRUE(form6->ChartValues6->xAxis->visible());
    clickButton(form2->ButtonSpeVa);
    EXPECT_EQ(form7->windowTitle(), QStringLiteral("Specific Values - BASF"));
    // The legend lists the lines that hold points (a line of zeros draws none).
    int withPoints = 0;
    for (const QCPGraph* line :
         {form7->ChartValues7LineSeries1, form7->ChartValues7LineSeries2, form7->ChartValues7LineSeries3})
        withPoints += line->data()->isEmpty() ? 0 : 1;
    EXPECT_GE(withPoints, 2);
    EXPECT_TRUE(form7->ChartValues7->legend->visible());
    EXPECT_EQ(form7->ChartValues7->legend->itemCount(), withPoints);
    EXPECT_FALSE(form7->ChartValues7->xAxis->label().isEmpty());
}

TEST_F(HistoryCommands, HistAndNvAvgOpenTheirWindows)
{
    std::vector<Reading> rows;
    for (int i = 1; i <= 12; ++i)
        rows.push_back({QStringLiteral("BASF"), QString::number(100 + i), QStringLiteral("02.12.2026"),
                        QStringLiteral("10:00:00"), QStringLiteral("200,00"), QStringLiteral("50,00"),
                        QString::number(90 + i)});
    database.insert(rows);
    start();
    openHistory(1);
    check(5);
    form2->LabelP->setText(QStringLiteral("old"));

    clickButton(form2->ButtonSpeVa1);
    EXPECT_TRUE(form8->isVisible());
    EXPECT_TRUE(form2->LabelP->text().isEmpty());
    EXPECT_EQ(form2->TrackBar1->value(), 50); // the step fitted to 12 records

    clickButton(form2->ButtonNVAVG);
    ASSERT_TRUE(form6->isVisible());
    EXPECT_TRUE(form6->isWindow());
    EXPECT_EQ(windowData().nvAvg.ValueCount, 12);
    const Points upper = points(form6->ChartValues6LineSeries1);
    ASSERT_EQ(upper.size(), 12u);
    EXPECT_EQ(upper.front(), std::make_pair(1.0, 91.0));
    EXPECT_EQ(upper.back(), std::make_pair(12.0, 102.0));
    // 11 differences; element 1 is never written. OwnAvgPrice of BASF is 20: (101 - 102) x (-100) / 20.
    const Points lower = points(form6->ChartValues6aLineSeries1);
    ASSERT_EQ(lower.size(), 11u);
    EXPECT_EQ(lower.back().second, 5);
}

// 700 readings: B = the 50th newest = 110, A = the 650th newest = 100, the rest 105.
class FibonacciWindow : public HistoryWindowFixture {
protected:
    void SetUp() override
    {
        HistoryWindowFixture::SetUp();
        std::vector<Reading> rows;
        for (int k = 1; k <= 700; ++k) {
            const int record = 701 - k; // record 1 = the newest
            const char* nv = record == 50 ? "110" : record == 650 ? "100" : "105";
            rows.push_back({QStringLiteral("BASF"), QString::fromLatin1(nv), QStringLiteral("02.12.2026")});
        }
        database.insert(rows);
        start();
        openHistory(1);
        check(5);
        ASSERT_TRUE(form2->ButtonFibo[1]->isEnabled());
    }
    std::pair<double, double> levels() const
    {
        const Points high = points(form2->ChartValues2LineSeries2);
        const Points low = points(form2->ChartValues2LineSeries3);
        if (high.size() != 700 || low.size() != 700 || high.front().first != 1 || high.back().first != 700)
            return {-1, -1};
        return {low.front().second, high.front().second};
    }
    bool levelsCleared() const
    {
        return form2->ChartValues2LineSeries2->data()->isEmpty() &&
               form2->ChartValues2LineSeries3->data()->isEmpty();
    }
};

TEST_F(FibonacciWindow, EachButtonDrawsItsPairAndTheSecondPressClearsIt)
{
    clickButton(form2->ButtonFibo[1]);
    EXPECT_EQ(levels(), std::make_pair(105.0, 125.0));
    // Each line carries its level and value at its right end.
    QStringList ends;
    for (int i = 0; i < form2->ChartValues2->itemCount(); ++i) {
        if (auto* text = qobject_cast<QCPItemText*>(form2->ChartValues2->item(i)); text && text->visible())
            ends << text->text();
    }
    ends.sort();
    EXPECT_EQ(ends, (QStringList{QStringLiteral("high 150 %: 125,00"), QStringLiteral("low 50 %: 105,00")}));
    EXPECT_EQ(form2->ChartValues2LineSeries2->pen().color(), ui::kGreen);
    EXPECT_EQ(form2->ChartValues2LineSeries3->pen().color(), ui::kMaroon);

    clickButton(form2->ButtonFibo[2]);
    EXPECT_DOUBLE_EQ(levels().first, 103.8);
    EXPECT_DOUBLE_EQ(levels().second, 126.2);

    clickButton(form2->ButtonFibo[2]);
    EXPECT_TRUE(levelsCleared());

    clickButton(form2->ButtonFibo[3]);
    EXPECT_EQ(levels(), std::make_pair(100.0, 130.0));
    EXPECT_TRUE(form2->ButtonFibo[1]->isEnabled()); // the busy guard gave the states back
}

TEST_F(FibonacciWindow, AReloadEmptiesTheLevelsButKeepsTheToggles)
{
    clickButton(form2->ButtonFibo[1]);
    check(5);
    EXPECT_TRUE(levelsCleared());
    clickButton(form2->ButtonFibo[1]); // the toggle still says "clear"
    EXPECT_TRUE(levelsCleared());
    clickButton(form2->ButtonFibo[1]);
    EXPECT_EQ(levels(), std::make_pair(105.0, 125.0));
}

TEST_F(FibonacciWindow, AStepThatDoesNotFitIsLoweredAndNothingIsDrawn)
{
    form2->TrackBar1->setValue(660); // 660 + 50 >= 700
    clickButton(form2->ButtonFibo[1]);
    EXPECT_TRUE(levelsCleared());
    EXPECT_EQ(form2->TrackBar1->value(), 345); // R((R(70) x 10 - 10) x 0.5)
    EXPECT_TRUE(form2->Toggles.DrawF1);
    clickButton(form2->ButtonFibo[1]);
    EXPECT_FALSE(levelsCleared());
}

} // namespace
