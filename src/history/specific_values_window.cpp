/*
 * TForm7 draws three arrays from the shared specific data as line charts and shows the trend text
 * that the history window composes. The constructor builds the chart and the label. It also
 * registers a callback in the shared data, so each later text change reaches the label, and the
 * destructor removes that callback again. Each non-spontaneous show runs FormShow. FormShow titles
 * the window after the stock, clears and refills the chart, then reads Result1 from the exchange
 * file and appends it to the trend text, which fires that callback.
 */
#include "history/specific_values_window.h"

#include "common/chart_points.h"
#include "common/guard.h"
#include "common/logging.h"
#include "common/ui/chart.h"
#include "common/ui/controls.h"
#include "exchange/exchange_file.h"

#include <QCoreApplication>
#include <QLabel>
#include <QPushButton>
#include <QShowEvent>

TForm7::TForm7(const WindowContext& context)
    : SecondaryWindow(context, QStringLiteral("TForm7"), QStringLiteral("Specific Values"), QSize(800, 400),
                      QPoint(8, 8))
{
    ChartValues7 = new QCustomPlot(client());
    ChartValues7->setObjectName(QStringLiteral("ChartValues7"));
    ChartValues7->setGeometry(8, 40, 784, 308);
    ui::setupChart(ChartValues7);
    ui::setAxisTitles(ChartValues7, QStringLiteral("reading (oldest = 1)"), QStringLiteral("price"));
    ChartValues7->xAxis2->setVisible(false);

    // These three arrays run in parallel: index i picks the pen, the member pointer that receives
    // the graph, and the legend title of the same series.
    const QPen pens[] = {QPen(ui::kNavy, 2), QPen(ui::kMaroon, 1), QPen(ui::kGreen, 1)};
    QCPGraph** series[] = {&ChartValues7LineSeries1, &ChartValues7LineSeries2, &ChartValues7LineSeries3};
    const char* const titles[] = {"NV", "Trend2AVG", "NV x NV/AVG"};
    for (int i = 0; i < 3; ++i) {
        QCPGraph* graph = ui::addSeries(ChartValues7, QString::fromLatin1(titles[i]), pens[i], false);
        graph->setObjectName(QStringLiteral("ChartValues7LineSeries%1").arg(i + 1));
        // Every point of all three series gets the same small red disc, whatever the colour of its
        // line.
        graph->setScatterStyle(QCPScatterStyle(QCPScatterStyle::ssDisc, Qt::red, Qt::red, 2));
        *series[i] = graph;
    }

    LabelTrend = ui::makeLabel(client(), QStringLiteral("LabelTrend"), QString(), 8, 354, 784);
    LabelTrend->resize(784, 40);
    LabelTrend->setWordWrap(true);
    LabelTrend->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    ui::setTextColour(LabelTrend, QPalette::WindowText, ui::kMaroon);
    ui::setBold(LabelTrend);
    ui::showCutTextAsTooltip(LabelTrend);

    // The history window composes the text; the label shows it whenever it changes.
    data().specific.trendTextChanged = [this] {
        LabelTrend->setText(data().specific.TrendText);
        // The repaint paints the new text at once instead of waiting for the next pass of the
        // event loop.
        LabelTrend->repaint();
    };
    // The callback fires only on changes, so the text that is current at construction is shown
    // here.
    LabelTrend->setText(data().specific.TrendText);
}

TForm7::~TForm7()
{
    data().specific.trendTextChanged = nullptr;
}

void TForm7::showEvent(QShowEvent* event)
{
    SecondaryWindow::showEvent(event);
    // Show events sent by the system, such as restoring a minimised window, do not reload the
    // chart.
    if (!event->spontaneous())
        FormShow();
}

void TForm7::FormShow()
{
    // The caption names the stock the lines belong to.
    const QString stock = data().specific.StockName;
    setWindowTitle(QStringLiteral("Specific Values") +
                   (stock.isEmpty() ? QString() : QStringLiteral(" - ") + stock));
    ui::setChartTitle(ChartValues7, stock, QStringLiteral("SpecificValues"), windowTitle());
    ButtonClose->setEnabled(true);
    ChartLeeren();
    ChartFuellen();
    // The "0" is passed as the fallback that readKey is given.
    const QString answer = store::exchange::readKey(QStringLiteral("Result1"), QStringLiteral("0"));
    // setTrendText goes through the shared data, so the registered callback updates LabelTrend.
    data().specific.setTrendText(data().specific.TrendText + QStringLiteral(" and (1Mon.) ") + answer);
    qCDebug(lcAdmin).noquote() << QStringLiteral("specific values: %1 readings, trend: %2")
                                      .arg(data().specific.ValueCount)
                                      .arg(data().specific.TrendText);
}

void TForm7::ChartLeeren()
{
    for (QCPGraph* series : {ChartValues7LineSeries1, ChartValues7LineSeries2, ChartValues7LineSeries3})
        series->data()->clear();
    // With the series empty, the ranges are reset so that the axes do not keep the previous
    // stock's scale.
    ui::resetRanges(ChartValues7);
    ChartValues7->replot();
}

void TForm7::ChartFuellen()
{
    const SpecificArrays& arrays = data().specific;
    const std::pair<const std::vector<double>*, QCPGraph*> pairs[] = {
        {&arrays.SeriesA, ChartValues7LineSeries1},
        {&arrays.SeriesB, ChartValues7LineSeries2},
        {&arrays.SeriesC, ChartValues7LineSeries3}};
    bool any = false;
    for (const auto& [values, series] : pairs) {
        const ChartPoints points = newestFirstPoints(*values, arrays.ValueCount);
        series->setData(points.x, points.y, true);
        ui::limitPointMarks(series, 80); // three lines close together: few marks keep their colours apart
        // Here any records whether at least one series got a point. With all three empty, the axes
        // are reset rather than fitted to nothing.
        any = any || !points.x.isEmpty();
    }
    if (any)
        ui::fitAxes(ChartValues7);
    else
        ui::resetRanges(ChartValues7);
    ChartValues7->replot();
    // Pending events run after the replot so the new chart paints now; a failure there is only
    // logged.
    ignoringFailure(lcAdmin(), "specific values: processing pending events",
                    [] { QCoreApplication::processEvents(); });
}

void TForm7::ButtonCloseClick()
{
    // FormShow enables the button again at the next showing.
    ButtonClose->setEnabled(false);
    SecondaryWindow::ButtonCloseClick();
}
