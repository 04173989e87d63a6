// Every chart of the program can be explored: zoom and pan along X, a double click back to the
// whole range, the drawn points as text and a tooltip per point.

#include "common/ui/chart.h"

#include <QApplication>
#include <QTest>
#include <QWheelEvent>
#include <gtest/gtest.h>

namespace {

class ExplorableChart : public ::testing::Test {
protected:
    void SetUp() override
    {
        plot.resize(600, 300);
        ui::setupChart(&plot);
        values = ui::addSeries(&plot, QStringLiteral("Values"), QPen(Qt::red), true);
        line = ui::addSeries(&plot, QStringLiteral("Line"), QPen(Qt::blue), false);
        for (int x = 1; x <= 20; ++x)
            values->addData(x, 10 + x * 0.5);
        line->addData(1, 10);
        line->addData(20, 20);
        ui::fitAxes(&plot);
        plot.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&plot));
        plot.replot();
    }

    QPoint pixelOf(double key, double value) const
    {
        return QPoint(qRound(plot.xAxis->coordToPixel(key)), qRound(plot.yAxis->coordToPixel(value)));
    }

    void wheel(const QPoint& at, int delta)
    {
        QWheelEvent event(at, plot.mapToGlobal(at), QPoint(), QPoint(0, delta), Qt::NoButton, Qt::NoModifier,
                          Qt::NoScrollPhase, false);
        QApplication::sendEvent(&plot, &event);
    }

    QCustomPlot plot;
    QCPGraph* values = nullptr;
    QCPGraph* line = nullptr;
};

TEST_F(ExplorableChart, WheelZoomsDragPansAndDoubleClickShowsTheWholeRangeAgain)
{
    const QCPRange whole = plot.xAxis->range();
    const QCPRange valuesRange = plot.yAxis->range();

    wheel(pixelOf(10, 15), 120);
    const QCPRange zoomed = plot.xAxis->range();
    EXPECT_LT(zoomed.size(), whole.size());
    EXPECT_TRUE(zoomed.contains(10));
    EXPECT_EQ(plot.yAxis->range(), valuesRange); // only X zooms
    EXPECT_EQ(plot.xAxis2->range(), zoomed);

    const QPoint from = pixelOf(10, 15);
    QTest::mousePress(&plot, Qt::LeftButton, Qt::NoModifier, from);
    QMouseEvent move(QEvent::MouseMove, QPointF(from + QPoint(100, 40)),
                     plot.mapToGlobal(QPointF(from + QPoint(100, 40))), Qt::NoButton, Qt::LeftButton,
                     Qt::NoModifier);
    QApplication::sendEvent(&plot, &move);
    QTest::mouseRelease(&plot, Qt::LeftButton, Qt::NoModifier, from + QPoint(100, 40));
    const QCPRange panned = plot.xAxis->range();
    EXPECT_LT(panned.lower, zoomed.lower); // dragged right: earlier readings come into view
    EXPECT_NEAR(panned.size(), zoomed.size(), 1e-9);
    EXPECT_EQ(plot.yAxis->range(), valuesRange);

    QTest::mouseDClick(&plot, Qt::LeftButton, Qt::NoModifier, pixelOf(10, 15));
    EXPECT_EQ(plot.xAxis->range(), whole);
}

TEST_F(ExplorableChart, CopyValuesGivesTheDrawnPointsByReading)
{
    const QStringList lines = ui::chartValuesText(&plot).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    ASSERT_EQ(lines.size(), 21);
    EXPECT_EQ(lines[0], QStringLiteral("Reading\tValues\tLine"));
    EXPECT_EQ(lines[1], QStringLiteral("1\t10,50\t10,00"));
    EXPECT_EQ(lines[2], QStringLiteral("2\t11,00\t"));
    EXPECT_EQ(lines[20], QStringLiteral("20\t20,00\t20,00"));
}

TEST_F(ExplorableChart, APointsTooltipNamesItsReadingValueAndWhatTheChartKnows)
{
    EXPECT_EQ(ui::pointTooltip(&plot, pixelOf(4, 12) + QPoint(2, -2)),
              QStringLiteral("Values: reading 4, 12,00"));
    EXPECT_EQ(ui::pointTooltip(&plot, pixelOf(4, 18)), QString()); // nowhere near a point

    ui::setPointDescription(
        &plot, [](double key) { return QStringLiteral("09:%1:00").arg(int(key), 2, 10, QLatin1Char('0')); });
    EXPECT_EQ(ui::pointTooltip(&plot, pixelOf(7, 13.5)),
              QStringLiteral("Values: reading 7, 13,50 (09:07:00)"));
}

TEST_F(ExplorableChart, SavesAsPng)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("chart.png"));
    ASSERT_TRUE(ui::saveChartPng(&plot, path));
    EXPECT_EQ(QImage(path).size(), plot.size());
    EXPECT_FALSE(ui::saveChartPng(&plot, dir.filePath(QStringLiteral("no/such/folder/chart.png"))));
}

TEST(ChartAxes, TickLabelsHaveADecimalCommaAndNoPointOfALongSeriesSitsOnTheFrame)
{
    QCustomPlot plot;
    plot.resize(600, 300);
    ui::setupChart(&plot);
    plot.replot();
    const QList<QString> labels = plot.yAxis->tickVectorLabels();
    EXPECT_TRUE(labels.contains(QStringLiteral("0,2"))) << labels.join(QLatin1Char(' ')).toStdString();

    QCPGraph* values = ui::addSeries(&plot, QStringLiteral("Values"), QPen(Qt::red), true);
    for (int x = 1; x <= 1000; ++x)
        values->addData(x, 100 + x % 7);
    ui::fitAxes(&plot);
    plot.replot();
    const QRect frame = plot.axisRect()->rect();
    EXPECT_GE(plot.xAxis->coordToPixel(1) - frame.left(), 3.0);
    EXPECT_GE(frame.right() - plot.xAxis->coordToPixel(1000), 3.0);
}

} // namespace
