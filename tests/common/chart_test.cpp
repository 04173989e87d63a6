// Every chart of the program can be explored: zoom and pan along X, a double click back to the
// whole range, the drawn points as text and a tooltip per point.

#include "common/ui/chart.h"

#include <QApplication>
#include <QImage>
#include <QTemporaryDir>
#include <QTest>
#include <QWheelEvent>
#include <gtest/gtest.h>
#include <vector>

namespace {

// A 600x300 plot with a 20-point "Values" series on y = 10 + 0.5x (10.5 at reading 1, 20 at
// reading 20) and a two-point "Line" from (1,10) to (20,20). Only Values is added with the last
// addSeries argument set to true.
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
        // Waiting until the window is exposed and replotting lays out the axes, which coordToPixel
        // and the mouse events below depend on.
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&plot));
        plot.replot();
    }

    // Maps a data point to widget pixels through the current axis ranges. After a zoom or pan, the
    // same data point gives other pixels.
    QPoint pixelOf(double key, double value) const
    {
        return QPoint(qRound(plot.xAxis->coordToPixel(key)), qRound(plot.yAxis->coordToPixel(value)));
    }

    // Sends a vertical wheel event synchronously at a widget point. A delta of 120 is one wheel
    // notch in Qt's angle units; a positive value means forward.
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

    // One notch forward over reading 10 must narrow X around that reading, leaving Y and the
    // mirrored top axis in step.
    wheel(pixelOf(10, 15), 120);
    const QCPRange zoomed = plot.xAxis->range();
    EXPECT_LT(zoomed.size(), whole.size());
    EXPECT_TRUE(zoomed.contains(10));
    EXPECT_EQ(plot.yAxis->range(), valuesRange); // only X zooms
    EXPECT_EQ(plot.xAxis2->range(), zoomed);

    const QPoint from = pixelOf(10, 15);
    QTest::mousePress(&plot, Qt::LeftButton, Qt::NoModifier, from);
    // The move carries the held left button in its buttons flags, so the plot treats it as a drag
    // between press and release.
    QMouseEvent move(QEvent::MouseMove, QPointF(from + QPoint(100, 40)),
                     plot.mapToGlobal(QPointF(from + QPoint(100, 40))), Qt::NoButton, Qt::LeftButton,
                     Qt::NoModifier);
    QApplication::sendEvent(&plot, &move);
    QTest::mouseRelease(&plot, Qt::LeftButton, Qt::NoModifier, from + QPoint(100, 40));
    const QCPRange panned = plot.xAxis->range();
    // The drag is 100 px right and 40 px down. X shifts to lower readings with its size kept,
    // while Y stays put despite the vertical part.
    EXPECT_LT(panned.lower, zoomed.lower); // dragged right: earlier readings come into view
    EXPECT_NEAR(panned.size(), zoomed.size(), 1e-9);
    EXPECT_EQ(plot.yAxis->range(), valuesRange);

    QTest::mouseDClick(&plot, Qt::LeftButton, Qt::NoModifier, pixelOf(10, 15));
    EXPECT_EQ(plot.xAxis->range(), whole);
}

TEST_F(ExplorableChart, CopyValuesGivesTheDrawnPointsByReading)
{
    // One header plus one row per reading 1..20 gives 21 lines. Values use a decimal comma and two
    // decimals, e.g. 10 + 1 * 0.5 = "10,50". Line has points only at readings 1 and 20, so its
    // column is empty at reading 2.
    const QStringList lines = ui::chartValuesText(&plot).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    ASSERT_EQ(lines.size(), 21);
    EXPECT_EQ(lines[0], QStringLiteral("Reading\tValues\tLine"));
    EXPECT_EQ(lines[1], QStringLiteral("1\t10,50\t10,00"));
    EXPECT_EQ(lines[2], QStringLiteral("2\t11,00\t"));
    EXPECT_EQ(lines[20], QStringLiteral("20\t20,00\t20,00"));
}

TEST_F(ExplorableChart, APointsTooltipNamesItsReadingValueAndWhatTheChartKnows)
{
    // At reading 4 the value is 10 + 4 * 0.5 = 12. A spot 2 px off still finds it, while (4,18)
    // lies far from both series and gives an empty tooltip.
    EXPECT_EQ(ui::pointTooltip(&plot, pixelOf(4, 12) + QPoint(2, -2)),
              QStringLiteral("Values: reading 4, 12,00"));
    EXPECT_EQ(ui::pointTooltip(&plot, pixelOf(4, 18)), QString()); // nowhere near a point

    // The description function's text is appended in parentheses: key 7 gives "09:07:00", and the
    // value is 10 + 7 * 0.5 = 13,50.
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
    // A missing folder is not created; the save reports failure instead.
    EXPECT_FALSE(ui::saveChartPng(&plot, dir.filePath(QStringLiteral("no/such/folder/chart.png"))));
}

TEST_F(ExplorableChart, ASavedPictureCarriesTheCaptionAsItsTitle)
{
    ui::setChartTitle(&plot, QStringLiteral("BASF"), QStringLiteral("NV-AVG"),
                      QStringLiteral("NV/AVG - BASF"));
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("chart.png"));
    ASSERT_TRUE(ui::saveChartPng(&plot, path));
    const QImage saved(path);
    EXPECT_EQ(saved.text(QStringLiteral("Title")), QStringLiteral("NV/AVG - BASF"));
    // The title is drawn above the chart: a band of its own, with dark text in it.
    EXPECT_EQ(saved.width(), plot.width());
    // The saved picture is taller than the widget by the title band. Finding any pixel darker than
    // mid-grey (qGray below 128) in that band shows that text was drawn there.
    const int band = saved.height() - plot.height();
    ASSERT_GT(band, 0);
    bool text = false;
    for (int y = 0; y < band && !text; ++y) {
        for (int x = 0; x < saved.width() && !text; ++x)
            text = qGray(saved.pixel(x, y)) < 128;
    }
    EXPECT_TRUE(text);
    // The third argument of setChartTitle is the caption: it becomes the PNG's Title text and the
    // widget's accessible name.
    EXPECT_EQ(plot.accessibleName(), QStringLiteral("NV/AVG - BASF"));
}

TEST(ChartFileName, NamesStockChartAndDate)
{
    const QDate day(2026, 3, 9);
    EXPECT_EQ(ui::chartFileName(QStringLiteral("BASF"), QStringLiteral("NV-AVG"), day),
              QStringLiteral("BASF-NV-AVG-2026-03-09.png"));
    EXPECT_EQ(ui::chartFileName(QStringLiteral(" Dt. Telekom "), QStringLiteral("History"), day),
              QStringLiteral("Dt. Telekom-History-2026-03-09.png"));
    // Characters that file systems refuse, a folder separator first of all.
    EXPECT_EQ(ui::chartFileName(QStringLiteral("A/B:C*D?\\"), QStringLiteral("Intraday"), day),
              QStringLiteral("A_B_C_D__-Intraday-2026-03-09.png"));
    EXPECT_EQ(ui::chartFileName(QString(), QStringLiteral("Intraday"), day),
              QStringLiteral("Intraday-2026-03-09.png"));
    EXPECT_FALSE(ui::chartFolder().isEmpty());
}

TEST_F(ExplorableChart, TheLegendListsTheLinesThatHoldPoints)
{
    plot.replot();
    // The legend lists only series that hold points, and is hidden once none does.
    ASSERT_TRUE(plot.legend->visible()); // two lines
    EXPECT_EQ(plot.legend->itemCount(), 2);
    line->data()->clear();
    plot.replot();
    EXPECT_EQ(plot.legend->itemCount(), 1);
    EXPECT_TRUE(plot.legend->hasItemWithPlottable(values));
    values->data()->clear();
    plot.replot();
    EXPECT_FALSE(plot.legend->visible()); // nothing to list
}

TEST_F(ExplorableChart, ALineCarriesItsLevelAndLastValueAtItsRightEnd)
{
    ui::setLineEndLabel(line, QStringLiteral("high 150 %"));
    plot.replot();
    // Returns the first text item on the plot; this test sets a single label, so that is the
    // line's label.
    const auto labelOf = [this]() -> QCPItemText* {
        for (int i = 0; i < plot.itemCount(); ++i) {
            if (auto* text = qobject_cast<QCPItemText*>(plot.item(i)))
                return text;
        }
        return nullptr;
    };
    QCPItemText* label = labelOf();
    ASSERT_NE(label, nullptr);
    EXPECT_TRUE(label->visible());
    // Label text is the level, a colon and the last value with two decimals; it is anchored at the
    // last point (20,20).
    EXPECT_EQ(label->text(), QStringLiteral("high 150 %: 20,00"));
    EXPECT_EQ(label->position->coords(), QPointF(20, 20));
    line->data()->clear();
    line->addData(3, 12.346);
    plot.replot();
    // 12.346 rounds to "12,35". The same item is updated, so the plot still holds one item.
    EXPECT_EQ(label->text(), QStringLiteral("high 150 %: 12,35")); // follows the line, one label
    EXPECT_EQ(plot.itemCount(), 1);
    line->data()->clear();
    plot.replot();
    // A line without points hides its label rather than removing it.
    EXPECT_FALSE(label->visible());
}

TEST_F(ExplorableChart, TheLabelsOfTwoLinesCloseTogetherDoNotCoverEachOther)
{
    QCPGraph* low = ui::addSeries(&plot, QStringLiteral("Low"), QPen(Qt::darkGreen), false);
    low->addData(1, 10);
    // The ends at 19.8 and 20 are only a few pixels apart, so the labels have to be moved apart to
    // keep their rectangles from intersecting.
    low->addData(20, 19.8); // a few pixels under the other line's end at 20
    ui::setLineEndLabel(line, QStringLiteral("high 150 %"));
    ui::setLineEndLabel(low, QStringLiteral("low 50 %"));
    plot.replot();
    std::vector<QRectF> rects;
    for (int i = 0; i < plot.itemCount(); ++i) {
        if (auto* text = qobject_cast<QCPItemText*>(plot.item(i)))
            rects.emplace_back(text->topLeft->pixelPosition(), text->bottomRight->pixelPosition());
    }
    ASSERT_EQ(rects.size(), 2U);
    EXPECT_FALSE(rects[0].intersects(rects[1])) << rects[0].top() << " " << rects[1].top();
}

TEST(ChartAxes, AxisTitlesShowTheBottomAxis)
{
    QCustomPlot plot;
    ui::setupChart(&plot);
    // A hidden bottom axis must come back once setAxisTitles gives it a title.
    plot.xAxis->setVisible(false);
    ui::setAxisTitles(&plot, QStringLiteral("reading (oldest = 1)"), QStringLiteral("price"));
    EXPECT_TRUE(plot.xAxis->visible());
    EXPECT_TRUE(plot.xAxis->tickLabels());
    EXPECT_EQ(plot.xAxis->label(), QStringLiteral("reading (oldest = 1)"));
    EXPECT_EQ(plot.yAxis->label(), QStringLiteral("price"));
}

TEST(ChartAxes, TickLabelsHaveADecimalCommaAndNoPointOfALongSeriesSitsOnTheFrame)
{
    QCustomPlot plot;
    plot.resize(600, 300);
    ui::setupChart(&plot);
    plot.replot();
    const QList<QString> labels = plot.yAxis->tickVectorLabels();
    // With no data the Y ticks still include a fraction, written with a decimal comma.
    EXPECT_TRUE(labels.contains(QStringLiteral("0,2"))) << labels.join(QLatin1Char(' ')).toStdString();

    QCPGraph* values = ui::addSeries(&plot, QStringLiteral("Values"), QPen(Qt::red), true);
    for (int x = 1; x <= 1000; ++x)
        values->addData(x, 100 + x % 7);
    ui::fitAxes(&plot);
    plot.replot();
    const QRect frame = plot.axisRect()->rect();
    // After fitting 1000 readings, the first and last lie at least 3 px inside the axis rectangle,
    // so no point is drawn on the frame.
    EXPECT_GE(plot.xAxis->coordToPixel(1) - frame.left(), 3.0);
    EXPECT_GE(frame.right() - plot.xAxis->coordToPixel(1000), 3.0);
}

} // namespace
