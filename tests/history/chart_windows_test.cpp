// TForm6 (NV/AVG and N2N-1) and TForm7 (specific values) draw the arrays the history window
// filled, as they are at each showing.

#include "history_window_fixture.h"

#include "common/ui/controls.h"
#include "exchange/exchange_file.h"

#include <QTest>

namespace {

using Points = std::vector<std::pair<double, double>>;

// Each test starts with the windows already created by start(). The forms read the arrays that
// nvAvg() and specific() return at each showOwn(), so a test fills the arrays first and then shows
// the window.
class ChartWindows : public HistoryWindowFixture {
protected:
    void SetUp() override
    {
        HistoryWindowFixture::SetUp();
        start();
    }
    NvAvgArrays& nvAvg() { return windowData().nvAvg; }
    SpecificArrays& specific() { return windowData().specific; }
};

TEST_F(ChartWindows, NvAvgWindowIsAWindowOfItsOwnWithTwoChartsAndLegends)
{
    form6->showOwn();
    EXPECT_TRUE(form6->isWindow());
    EXPECT_EQ(form6->windowTitle(), QStringLiteral("Show NV/AVG and (N2N-1)-Diff"));
    EXPECT_EQ(form6->ChartValues6LineSeries1->name(), QStringLiteral("NV/AVG"));
    EXPECT_EQ(form6->ChartValues6aLineSeries1->name(), QStringLiteral("__N2N-1"));
    EXPECT_EQ(form6->ChartValues6LineSeries1->pen().width(), 2);
    for (QCustomPlot* chart : {form6->ChartValues6, form6->ChartValues6a}) {
        // Legends stay hidden while no line is drawn.
        EXPECT_FALSE(chart->legend->visible()); // nothing drawn, nothing to list
        EXPECT_TRUE(chart->yAxis->visible());
        EXPECT_TRUE(chart->xAxis->visible());
        EXPECT_FALSE(chart->xAxis->label().isEmpty());
        EXPECT_FALSE(chart->yAxis->label().isEmpty());
    }
    // Sizeable: the charts follow the window.
    const int before = form6->ChartValues6->height();
    // The extra 200 pixels reach the chart only after the layout has handled the resize event.
    form6->resize(form6->width(), form6->height() + 200);
    QCoreApplication::processEvents();
    EXPECT_GT(form6->ChartValues6->height(), before);
    EXPECT_TRUE(form6->ChartValues6LineSeries1->data()->isEmpty()); // ValueCount 0
    EXPECT_TRUE(form6->ChartValues6aLineSeries1->data()->isEmpty());
}

TEST_F(ChartWindows, NvAvgDrawsOldestFirstAndSkipsZeros)
{
    // The arrays are indexed from 1. ValueCount 3 takes elements 1 to 3, drawn newest element
    // first (3 at x 1, then 2, then 1). Zeros are skipped and x counts only drawn points, so 98
    // and 105 land at 1 and 2.
    nvAvg().NvAvgSeries[1] = 105;
    nvAvg().NvAvgSeries[2] = 0;
    nvAvg().NvAvgSeries[3] = 98;
    for (int i = 2; i <= 5; ++i)
        nvAvg().DiffSeries[static_cast<std::size_t>(i)] = i == 4 ? 0 : i * 1.5;
    nvAvg().ValueCount = 3;
    form6->showOwn();
    // The differences work the same way: element 3 gives 4.5 and element 2 gives 3, while element
    // 1 is 0 and is skipped.
    EXPECT_EQ(points(form6->ChartValues6LineSeries1), (Points{{1, 98}, {2, 105}}));
    EXPECT_EQ(points(form6->ChartValues6aLineSeries1), (Points{{1, 4.5}, {2, 3}}));

    // Five records: element 1 was never written and one difference is exactly 0.
    form6->closeWindow();
    // With count 5: element 5 is 7.5, element 4 is 0 and skipped, then 4.5 and 3, and element 1 is
    // 0 and skipped, giving x 1 to 3.
    nvAvg().ValueCount = 5;
    form6->showOwn();
    EXPECT_EQ(points(form6->ChartValues6aLineSeries1), (Points{{1, 7.5}, {2, 4.5}, {3, 3}}));
}

TEST_F(ChartWindows, NvAvgWithACountBeyondTheArraysDrawsThemWhole)
{
    // All ones, so no point is skipped and the point count equals the number of elements read.
    std::fill(nvAvg().NvAvgSeries.begin(), nvAvg().NvAvgSeries.end(), 1.0);
    // A count past the arrays is cut to kValueCapacity points.
    nvAvg().ValueCount = kValueCapacity + 1000;
    form6->showOwn();
    EXPECT_EQ(form6->ChartValues6LineSeries1->data()->size(), kValueCapacity);
}

TEST_F(ChartWindows, SpecHistOpensTheThousandValuesAndCloseHidesTheWindow)
{
    form6->showOwn();
    // SpecHist opens form8 and stays enabled afterwards.
    QTest::mouseClick(form6->ButtonH1, Qt::LeftButton);
    EXPECT_TRUE(form8->isVisible());
    EXPECT_TRUE(form6->ButtonH1->isEnabled());
    QTest::mouseClick(form6->ButtonClose, Qt::LeftButton);
    EXPECT_FALSE(form6->isVisible());
    // Closing hides the window and disables its Close button.
    EXPECT_FALSE(form6->ButtonClose->isEnabled());
    form6->showOwn(); // every showing enables them again
    EXPECT_TRUE(form6->ButtonClose->isEnabled());
}

TEST_F(ChartWindows, SpecificValuesDrawTheBandOfARecord)
{
    // NV 100 with NVPROCAVG 110 in record 1; record 2 has NV 0 and draws in no line.
    specific().SeriesA[1] = 100;
    specific().SeriesB[1] = 90;
    specific().SeriesC[1] = 110;
    // Record 2 is part of the count, but its zeros are skipped in every line, so each line holds
    // only record 1.
    specific().ValueCount = 2;
    form7->showOwn();
    EXPECT_TRUE(form7->isWindow());
    EXPECT_EQ(form7->windowTitle(), QStringLiteral("Specific Values"));
    EXPECT_EQ(points(form7->ChartValues7LineSeries1), (Points{{1, 100}}));
    EXPECT_EQ(points(form7->ChartValues7LineSeries2), (Points{{1, 90}}));
    EXPECT_EQ(points(form7->ChartValues7LineSeries3), (Points{{1, 110}}));
    // The NV line is navy and 2 pixels wide; the other two lines are told apart by colour only.
    EXPECT_EQ(form7->ChartValues7LineSeries1->pen(), QPen(ui::kNavy, 2));
    EXPECT_EQ(form7->ChartValues7LineSeries2->pen().color(), ui::kMaroon);
    EXPECT_EQ(form7->ChartValues7LineSeries3->pen().color(), ui::kGreen);
    // The legend shows once any line is drawn.
    EXPECT_TRUE(form7->ChartValues7->legend->visible()); // three lines
    EXPECT_TRUE(form7->ChartValues7->xAxis->visible());
    EXPECT_TRUE(form7->LabelTrend->font().bold());
    EXPECT_EQ(form7->LabelTrend->palette().color(QPalette::WindowText), ui::kMaroon);
}

TEST_F(ChartWindows, EveryShowingAppendsThePredictionsAnswer)
{
    specific().setTrendText(QStringLiteral("Trend2AVG: 90,00    Diff.: 10,00     P(600): Between 98,50"));
    form7->showOwn(); // no check.ini
    EXPECT_TRUE(form7->ChartValues7LineSeries1->data()->isEmpty());
    // Without check.ini, Result1 reads as "0", which is appended after " and (1Mon.) ".
    EXPECT_EQ(form7->LabelTrend->text(),
              QStringLiteral("Trend2AVG: 90,00    Diff.: 10,00     P(600): Between 98,50 and (1Mon.) 0"));

    // This is the value the next showing appends.
    store::exchange::writeKey(QStringLiteral("Result1"), QStringLiteral("101,20"));
    form7->closeWindow();
    EXPECT_FALSE(form7->ButtonClose->isEnabled());
    form7->showOwn();
    // Each showing appends to the label's current text, so the earlier " and (1Mon.) 0" stays and
    // a second suffix follows it.
    EXPECT_EQ(form7->LabelTrend->text(),
              QStringLiteral("Trend2AVG: 90,00    Diff.: 10,00     P(600): Between "
                             "98,50 and (1Mon.) 0 and (1Mon.) 101,20"));
    EXPECT_TRUE(form7->ButtonClose->isEnabled());

    // The history window's next text shows at once, also in the open window.
    specific().setTrendText(QString());
    // A new trend text replaces the label at once, including the suffixes, even while the window
    // is open.
    EXPECT_TRUE(form7->LabelTrend->text().isEmpty());
}

TEST_F(ChartWindows, TheMainWindowsRowClickClosesBothChartWindows)
{
    form6->showOwn();
    form7->showOwn();
    // A click on a name row in the main window hides both chart windows.
    QTest::mouseClick(form1->EditName[1], Qt::LeftButton);
    EXPECT_FALSE(form6->isVisible());
    EXPECT_FALSE(form7->isVisible());
}

} // namespace
