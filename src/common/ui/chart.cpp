#include "common/ui/chart.h"

#include <algorithm>
#include <cmath>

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
    // The data's own extent (rescaleAxes keeps the old width when all points share one X or Y).
    bool any = false;
    QCPRange keys;
    QCPRange values;
    for (int i = 0; i < plot->graphCount(); ++i) {
        QCPGraph* graph = plot->graph(i);
        bool found = false;
        const QCPRange k = graph->getKeyRange(found);
        if (!found)
            continue;
        const QCPRange v = graph->getValueRange(found);
        if (!found)
            continue;
        keys = any ? QCPRange(std::min(keys.lower, k.lower), std::max(keys.upper, k.upper)) : k;
        values = any ? QCPRange(std::min(values.lower, v.lower), std::max(values.upper, v.upper)) : v;
        any = true;
    }
    if (!any) {
        resetRanges(plot);
        return;
    }
    plot->xAxis->setRange(keys.lower - 0.5, keys.upper + 0.5);
    const double margin =
        values.size() > 0 ? values.size() * 0.05 : std::max(std::abs(values.center()) * 0.01, 0.5);
    plot->yAxis->setRange(values.lower - margin, values.upper + margin);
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

} // namespace ui
