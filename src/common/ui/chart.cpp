#include "common/ui/chart.h"

#include "common/logging.h"
#include "common/regional.h"

#include <QApplication>
#include <QClipboard>
#include <QDir>
#include <QFileDialog>
#include <QHelpEvent>
#include <QMenu>
#include <QStandardPaths>
#include <QToolTip>

#include <algorithm>
#include <cmath>
#include <map>

namespace ui {

namespace {

// The exploring of one chart: its point descriptions and its tooltips. A child of the plot.
class ChartExplorer final : public QObject {
public:
    explicit ChartExplorer(QCustomPlot* plot) : QObject(plot), plot_(plot)
    {
        setObjectName(QStringLiteral("ChartExplorer"));
        plot->installEventFilter(this);
    }

    std::function<QString(double)> describe;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (watched == plot_ && event->type() == QEvent::ToolTip) {
            auto* help = static_cast<QHelpEvent*>(event);
            const QString text = pointTooltip(plot_, help->pos());
            if (text.isEmpty())
                QToolTip::hideText();
            else
                QToolTip::showText(help->globalPos(), text, plot_);
            return true;
        }
        return false;
    }

private:
    QCustomPlot* plot_;
};

ChartExplorer* explorerOf(const QCustomPlot* plot)
{
    return plot->findChild<ChartExplorer*>(QStringLiteral("ChartExplorer"), Qt::FindDirectChildrenOnly);
}

QString numberText(double value)
{
    // Values with the program's decimal comma and two decimals.
    return regional::twoDecimals(value);
}

void showContextMenu(QCustomPlot* plot, const QPoint& pos)
{
    QMenu menu(plot);
    QAction* save = menu.addAction(QStringLiteral("Save as PNG..."));
    QAction* copy = menu.addAction(QStringLiteral("Copy values"));
    QAction* chosen = menu.exec(plot->mapToGlobal(pos));
    if (chosen == copy) {
        QApplication::clipboard()->setText(chartValuesText(plot));
    } else if (chosen == save) {
        const QString folder = QStandardPaths::writableLocation(QStandardPaths::PicturesLocation);
        const QString name = plot->objectName().isEmpty() ? QStringLiteral("chart") : plot->objectName();
        const QString path = QFileDialog::getSaveFileName(
            plot, QStringLiteral("Save as PNG"), QDir(folder).filePath(name + QStringLiteral(".png")),
            QStringLiteral("PNG images (*.png)"));
        if (!path.isEmpty() && !saveChartPng(plot, path))
            qCWarning(lcCommon) << "chart: cannot save" << path;
    }
}

} // namespace

void setupChart(QCustomPlot* plot)
{
    // Tick labels in the program's regional form (decimal comma, no thousands separator),
    // whatever the process's locale.
    QLocale german(QLocale::German, QLocale::Germany);
    german.setNumberOptions(QLocale::OmitGroupSeparator);
    plot->setLocale(german);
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

    // Exploring: X only, so that the values stay in view.
    plot->setInteractions(QCP::iRangeDrag | QCP::iRangeZoom);
    plot->axisRect()->setRangeDrag(Qt::Horizontal);
    plot->axisRect()->setRangeZoom(Qt::Horizontal);
    QObject::connect(plot->xAxis, qOverload<const QCPRange&>(&QCPAxis::rangeChanged), plot->xAxis2,
                     qOverload<const QCPRange&>(&QCPAxis::setRange));
    QObject::connect(plot, &QCustomPlot::mouseDoubleClick, plot, [plot](QMouseEvent*) {
        fitAxes(plot);
        plot->replot();
    });
    plot->setContextMenuPolicy(Qt::CustomContextMenu);
    QObject::connect(plot, &QWidget::customContextMenuRequested, plot,
                     [plot](const QPoint& pos) { showContextMenu(plot, pos); });
    if (!explorerOf(plot))
        new ChartExplorer(plot);
}

void setPointDescription(QCustomPlot* plot, std::function<QString(double key)> describe)
{
    ChartExplorer* explorer = explorerOf(plot);
    if (!explorer)
        explorer = new ChartExplorer(plot);
    explorer->describe = std::move(describe);
}

QString chartValuesText(const QCustomPlot* plot)
{
    QStringList header{QStringLiteral("Reading")};
    std::map<double, std::vector<QString>> rows;
    const int graphs = plot->graphCount();
    for (int g = 0; g < graphs; ++g) {
        const QCPGraph* graph = plot->graph(g);
        header << (graph->name().isEmpty() ? QStringLiteral("Series %1").arg(g + 1) : graph->name());
        for (auto it = graph->data()->constBegin(); it != graph->data()->constEnd(); ++it) {
            std::vector<QString>& row = rows[it->key];
            row.resize(static_cast<std::size_t>(graphs));
            row[static_cast<std::size_t>(g)] = numberText(it->value);
        }
    }
    QString text = header.join(QLatin1Char('\t')) + QLatin1Char('\n');
    for (auto& [key, values] : rows) {
        values.resize(static_cast<std::size_t>(graphs));
        QStringList line{key == std::round(key) ? QString::number(static_cast<long long>(key))
                                                : numberText(key)};
        for (const QString& value : values)
            line << value;
        text += line.join(QLatin1Char('\t')) + QLatin1Char('\n');
    }
    return text;
}

QString pointTooltip(const QCustomPlot* plot, const QPointF& pos)
{
    constexpr double kReach = 8; // pixels
    const QCPGraph* nearest = nullptr;
    double nearestKey = 0;
    double nearestValue = 0;
    double best = kReach * kReach;
    for (int g = 0; g < plot->graphCount(); ++g) {
        const QCPGraph* graph = plot->graph(g);
        if (!graph->visible() || graph->data()->isEmpty())
            continue;
        // Only the points near the mouse's X need a look.
        const double key = graph->keyAxis()->pixelToCoord(pos.x());
        const double span = std::abs(graph->keyAxis()->pixelToCoord(pos.x() + kReach) - key);
        for (auto it = graph->data()->findBegin(key - span); it != graph->data()->findEnd(key + span); ++it) {
            const double dx = graph->keyAxis()->coordToPixel(it->key) - pos.x();
            const double dy = graph->valueAxis()->coordToPixel(it->value) - pos.y();
            const double distance = dx * dx + dy * dy;
            if (distance <= best) {
                best = distance;
                nearest = graph;
                nearestKey = it->key;
                nearestValue = it->value;
            }
        }
    }
    if (!nearest)
        return QString();
    QString text = (nearest->name().isEmpty() ? QString() : nearest->name() + QStringLiteral(": ")) +
                   QStringLiteral("reading ") +
                   QString::number(static_cast<long long>(std::llround(nearestKey))) + QStringLiteral(", ") +
                   numberText(nearestValue);
    if (ChartExplorer* explorer = explorerOf(plot); explorer && explorer->describe) {
        const QString more = explorer->describe(nearestKey);
        if (!more.isEmpty())
            text += QStringLiteral(" (") + more + QLatin1Char(')');
    }
    return text;
}

bool saveChartPng(QCustomPlot* plot, const QString& path)
{
    return plot->savePng(path);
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
    // Half a reading, or 1 % of the span when that is more (a long series would touch the frame).
    const double xMargin = std::max(0.5, keys.size() * 0.01);
    plot->xAxis->setRange(keys.lower - xMargin, keys.upper + xMargin);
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

void limitPointMarks(QCPGraph* graph, int marks)
{
    const int points = graph->data()->size();
    marks = std::max(marks, 1);
    graph->setScatterSkip(points > marks ? (points + marks - 1) / marks - 1 : 0);
}

} // namespace ui
