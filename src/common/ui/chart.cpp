#include "common/ui/chart.h"

namespace ui {

void setupChart(QCustomPlot* plot)
{
    auto ticker = QSharedPointer<QCPAxisTickerFixed>::create();
    ticker->setTickStep(1.0);
    ticker->setScaleStrategy(QCPAxisTickerFixed::ssMultiples);
    plot->xAxis->setTicker(ticker);
    plot->xAxis2->setVisible(true);
    plot->xAxis2->setTickLabels(false);
    plot->yAxis2->setVisible(true);
    plot->yAxis2->setTickLabels(false);
    plot->legend->setVisible(false);
    resetRanges(plot);
}

QCPGraph* addSeries(QCustomPlot* plot, const QString& name, const QPen& pen, bool points)
{
    QCPGraph* graph = plot->addGraph();
    graph->setName(name);
    graph->setPen(pen);
    if (points)
        graph->setScatterStyle(QCPScatterStyle(QCPScatterStyle::ssDisc, 4));
    return graph;
}

void fitAxes(QCustomPlot* plot)
{
    plot->rescaleAxes();
    const QCPRange x = plot->xAxis->range();
    plot->xAxis->setRange(x.lower - 0.5, x.upper + 0.5);
    const QCPRange y = plot->yAxis->range();
    const double margin = y.size() > 0 ? y.size() * 0.05 : std::max(std::abs(y.center()) * 0.01, 0.5);
    plot->yAxis->setRange(y.lower - margin, y.upper + margin);
    plot->xAxis2->setRange(plot->xAxis->range());
    plot->yAxis2->setRange(plot->yAxis->range());
}

void resetRanges(QCustomPlot* plot)
{
    plot->xAxis->setRange(0, 10);
    plot->yAxis->setRange(0, 1);
    plot->xAxis2->setRange(plot->xAxis->range());
    plot->yAxis2->setRange(plot->yAxis->range());
}

void limitPointMarks(QCPGraph* graph, int marks)
{
    const int points = graph->data()->size();
    marks = std::max(marks, 1);
    graph->setScatterSkip(points > marks ? (points + marks - 1) / marks - 1 : 0);
}

} // namespace ui
