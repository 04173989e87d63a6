/*
 * Shows two charts from the shared NV/AVG data that the history window fills: NV in percent of the
 * average, and the (N2N-1) difference, each drawn from its first ValueCount values. Every
 * non-spontaneous showing retitles both charts with the stock name from data().nvAvg, then empties
 * and redraws them, so each showing reflects the arrays as they are at that moment. ButtonH1 opens
 * the ThousandValues window for the same stock. Close disables both buttons before the base closes
 * the window.
 */
#include "history/nvavg_window.h"

#include "common/chart_points.h"
#include "common/guard.h"
#include "common/logging.h"
#include "common/ui/chart.h"
#include "common/ui/controls.h"

#include <QCoreApplication>
#include <QHBoxLayout>
#include <QPushButton>
#include <QShowEvent>
#include <QVBoxLayout>

namespace {

// A chart of the window: legend and both axes with their titles.
QCPGraph* makeChart(QWidget* parent, const QString& name, const QString& title, const QString& valueTitle,
                    QCustomPlot*& chart)
{
    // The chart is returned through the reference, so the caller gets both the chart and its
    // series. The top axis is hidden.
    chart = new QCustomPlot(parent);
    chart->setObjectName(name);
    ui::setupChart(chart);
    ui::setAxisTitles(chart, QStringLiteral("reading (oldest = 1)"), valueTitle);
    chart->xAxis2->setVisible(false);
    ui::showLegend(chart);
    QCPGraph* series = ui::addSeries(chart, title, QPen(ui::kNavy, 2), false);
    series->setObjectName(name + QStringLiteral("LineSeries1"));
    series->setScatterStyle(QCPScatterStyle(QCPScatterStyle::ssDisc, Qt::red, Qt::red, 3));
    return series;
}

// When no point results, the ranges are reset instead of fitted, which leaves a blank chart with
// default axes.
void draw(QCPGraph* series, const std::vector<double>& values, int count)
{
    const ChartPoints points = newestFirstPoints(values, count);
    series->setData(points.x, points.y, true);
    ui::limitPointMarks(series);
    if (points.x.isEmpty())
        ui::resetRanges(series->parentPlot());
    else
        ui::fitAxes(series->parentPlot());
    series->parentPlot()->replot();
}

} // namespace

TForm6::TForm6(const WindowContext& context)
    : SecondaryWindow(context, QStringLiteral("TForm6"), QStringLiteral("Show NV/AVG and (N2N-1)-Diff"),
                      QSize(800, 450), QPoint(8, 8), Frame::Sizeable)
{
    ChartValues6LineSeries1 = makeChart(client(), QStringLiteral("ChartValues6"), QStringLiteral("NV/AVG"),
                                        QStringLiteral("NV in % of the average"), ChartValues6);
    ChartValues6aLineSeries1 = makeChart(client(), QStringLiteral("ChartValues6a"), QStringLiteral("__N2N-1"),
                                         QStringLiteral("difference (N2N-1)"), ChartValues6a);
    ButtonH1 =
        ui::makeButton(client(), QStringLiteral("ButtonH1"), QStringLiteral("Spec. Hist."), {0, 0, 90, 25});

    // The charts share the height that the user gives the window; the buttons stay below them.
    auto* layout = new QVBoxLayout(client());
    layout->setContentsMargins(8, 8, 8, 8);
    // Both charts take stretch factor 1, so any extra height is split equally between them.
    layout->addWidget(ChartValues6, 1);
    layout->addWidget(ChartValues6a, 1);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(ButtonH1);
    // The stretch keeps ButtonH1 at the left of the row and pushes ButtonClose to the right end.
    buttons->addStretch(1);
    // Fixed sizes keep the layout from stretching the buttons.
    ButtonClose->setFixedSize(75, 25);
    ButtonH1->setFixedSize(90, 25);
    buttons->addWidget(ButtonClose);
    layout->addLayout(buttons);

    connect(ButtonH1, &QPushButton::clicked, this, &TForm6::ButtonH1Click);
}

TForm6::~TForm6() = default;

void TForm6::showEvent(QShowEvent* event)
{
    SecondaryWindow::showEvent(event);
    if (!event->spontaneous())
        FormShow();
}

void TForm6::FormShow()
{
    // The caption names the stock the charts belong to.
    const QString stock = data().nvAvg.StockName;
    // With no stock name, the caption and the chart titles carry no " - " suffix.
    const QString ofStock = stock.isEmpty() ? QString() : QStringLiteral(" - ") + stock;
    setWindowTitle(QStringLiteral("Show NV/AVG and (N2N-1)-Diff") + ofStock);
    ui::setChartTitle(ChartValues6, stock, QStringLiteral("NV-AVG"), QStringLiteral("NV/AVG") + ofStock);
    ui::setChartTitle(ChartValues6a, stock, QStringLiteral("N2N-1"),
                      QStringLiteral("N2N-1 difference") + ofStock);
    ButtonClose->setEnabled(true);
    ButtonH1->setEnabled(true);
    // The charts are emptied before they are refilled, so nothing of an earlier showing stays.
    ChartLeeren();
    ChartFuellen();
}

void TForm6::ChartLeeren()
{
    for (QCPGraph* series : {ChartValues6LineSeries1, ChartValues6aLineSeries1}) {
        series->data()->clear();
        ui::resetRanges(series->parentPlot());
        series->parentPlot()->replot();
    }
}

void TForm6::ChartFuellen()
{
    const NvAvgArrays& arrays = data().nvAvg;
    draw(ChartValues6LineSeries1, arrays.NvAvgSeries, arrays.ValueCount);
    draw(ChartValues6aLineSeries1, arrays.DiffSeries, arrays.ValueCount);
    ignoringFailure(lcAdmin(), "NV/AVG: processing pending events",
                    [] { QCoreApplication::processEvents(); });
}

void TForm6::ButtonH1Click()
{
    // Both buttons are off while the ThousandValues window is being opened and are enabled again
    // after showWindow returns.
    ButtonClose->setEnabled(false);
    ButtonH1->setEnabled(false);
    opener().setStockName(WindowId::ThousandValues, data().nvAvg.StockName);
    opener().showWindow(WindowId::ThousandValues);
    ButtonClose->setEnabled(true);
    ButtonH1->setEnabled(true);
}

void TForm6::ButtonCloseClick()
{
    ButtonClose->setEnabled(false);
    ButtonH1->setEnabled(false);
    SecondaryWindow::ButtonCloseClick();
}
