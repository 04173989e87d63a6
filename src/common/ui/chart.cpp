/*
 * Sets up QCustomPlot charts in the program's style and adds exploring: horizontal drag and zoom,
 * a double-click fit, point tooltips, a context menu to save a PNG or copy the values, a legend
 * and line-end labels. Per-chart settings live in a ChartExplorer child object found by its object
 * name, made by setupChart or on first use by the setters. A graph asks for an end label through a
 * dynamic property; beforeReplot, connected in setupChart, then updates legend membership and
 * label positions on every replot. Point values in tooltips, labels and copied text go through
 * regional::twoDecimals.
 */
#include "common/ui/chart.h"

#include "common/logging.h"
#include "common/regional.h"

#include <QApplication>
#include <QClipboard>
#include <QDir>
#include <QFileDialog>
#include <QHelpEvent>
#include <QImage>
#include <QMenu>
#include <QPainter>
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
    // Parented to the plot so it is deleted with it; the event filter catches the plot's tooltip
    // events.
    explicit ChartExplorer(QCustomPlot* plot) : QObject(plot), plot_(plot)
    {
        setObjectName(QStringLiteral("ChartExplorer"));
        plot->installEventFilter(this);
    }

    // Optional extra text for a point's key, appended in parentheses to its tooltip; an empty
    // result adds nothing.
    std::function<QString(double)> describe;
    // stock and chart build the suggested PNG file name; caption becomes the accessible name and
    // the title band of a saved PNG.
    QString stock;
    QString chart;
    QString caption;
    // Set by showLegend, also through addSeries once a second graph exists; the legend stays
    // hidden while no graph has both points and a name.
    bool legendWanted = false;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        // Every tooltip event is consumed so the plot's default tooltip handling never runs; an
        // empty text hides a tooltip still shown.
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

// Returns null until setupChart or one of the setters has run on this plot.
ChartExplorer* explorerOf(const QCustomPlot* plot)
{
    return plot->findChild<ChartExplorer*>(QStringLiteral("ChartExplorer"), Qt::FindDirectChildrenOnly);
}

ChartExplorer* madeExplorer(QCustomPlot* plot)
{
    ChartExplorer* explorer = explorerOf(plot);
    return explorer ? explorer : new ChartExplorer(plot);
}

const char* const kEndLabelPrefix = "observeEndLabel"; // graph property: the prefix of its end label

// Looked up by an object name built from the graph's name, so graphs with equal names share one
// label; a new label uses plot coordinates and no clipping, so it can reach past the axis rect.
QCPItemText* endLabelOf(QCustomPlot* plot, const QCPGraph* graph)
{
    const QString name = QStringLiteral("EndLabel:") + graph->name();
    for (int i = 0; i < plot->itemCount(); ++i) {
        if (auto* text = qobject_cast<QCPItemText*>(plot->item(i)); text && text->objectName() == name)
            return text;
    }
    auto* text = new QCPItemText(plot);
    text->setObjectName(name);
    text->setClipToAxisRect(false);
    text->setPositionAlignment(Qt::AlignRight | Qt::AlignBottom);
    // Readable over the lines it stands on.
    text->setBrush(QColor(255, 255, 255, 220));
    text->setPadding(QMargins(2, 0, 2, 0));
    text->position->setType(QCPItemPosition::ptPlotCoords);
    return text;
}

// Before every replot: the legend lists the lines with points, and the line-end labels follow
// their lines' last points.
void beforeReplot(QCustomPlot* plot)
{
    // Without an explorer the legend stays hidden, whatever the graphs hold.
    const ChartExplorer* explorer = explorerOf(plot);
    int listed = 0;
    QCPItemText* lowestLabel = nullptr; // of the line that ends lowest
    double lowestValue = 0;
    for (int g = 0; g < plot->graphCount(); ++g) {
        QCPGraph* graph = plot->graph(g);
        // A graph is listed only when it has data and a name; empty or unnamed graphs are taken
        // out of the legend again.
        const bool has = !graph->data()->isEmpty() && !graph->name().isEmpty();
        if (has) {
            graph->addToLegend();
            ++listed;
        } else {
            graph->removeFromLegend();
        }
        // Graphs without the end-label property get no label; an empty graph's label is hidden but
        // kept for later data.
        const QVariant prefix = graph->property(kEndLabelPrefix);
        if (!prefix.isValid())
            continue;
        QCPItemText* label = endLabelOf(plot, graph);
        label->setVisible(!graph->data()->isEmpty());
        if (graph->data()->isEmpty())
            continue;
        // The data is sorted by key, so the last element is the point with the largest key, e.g.
        // reading 40 of readings 1..40.
        const auto last = graph->data()->constEnd() - 1;
        // Bound to the graph's own axes, so the coordinates convert through the same axes as the
        // line.
        label->position->setAxes(graph->keyAxis(), graph->valueAxis());
        label->position->setCoords(last->key, last->value);
        label->setColor(graph->pen().color());
        label->setText(prefix.toString() + QStringLiteral(": ") + regional::twoDecimals(last->value));
        // Reset on every replot, because the previous replot may have put this label below its
        // line as the lowest one.
        label->setPositionAlignment(Qt::AlignRight | Qt::AlignBottom); // above its line
        // The strict < keeps the first graph on ties: two lines both ending at 3,50 put only the
        // earlier graph's label below.
        if (!lowestLabel || last->value < lowestValue) {
            lowestLabel = label;
            lowestValue = last->value;
        }
    }
    // The lowest line's label stands below it, so that two lines close together keep both labels
    // readable (the upper one above its line, the lower one below its own).
    if (lowestLabel)
        lowestLabel->setPositionAlignment(Qt::AlignRight | Qt::AlignTop);
    // Shown only when a legend was asked for and at least one graph is listed.
    plot->legend->setVisible(explorer && explorer->legendWanted && listed > 0);
}

QString numberText(double value)
{
    // Values with the program's decimal comma and two decimals.
    return regional::twoDecimals(value);
}

// Runs a modal menu at the click point; the suggested file name uses the explorer's chart, else
// the plot's object name, else "chart".
void showContextMenu(QCustomPlot* plot, const QPoint& pos)
{
    QMenu menu(plot);
    QAction* save = menu.addAction(QStringLiteral("Save as PNG..."));
    QAction* copy = menu.addAction(QStringLiteral("Copy values"));
    QAction* chosen = menu.exec(plot->mapToGlobal(pos));
    if (chosen == copy) {
        QApplication::clipboard()->setText(chartValuesText(plot));
    } else if (chosen == save) {
        const ChartExplorer* explorer = explorerOf(plot);
        QString chart = explorer ? explorer->chart : QString();
        if (chart.isEmpty())
            chart = plot->objectName().isEmpty() ? QStringLiteral("chart") : plot->objectName();
        const QString name =
            chartFileName(explorer ? explorer->stock : QString(), chart, QDate::currentDate());
        const QString path = QFileDialog::getSaveFileName(plot, QStringLiteral("Save as PNG"),
                                                          QDir(chartFolder()).filePath(name),
                                                          QStringLiteral("PNG images (*.png)"));
        // A cancelled dialog gives an empty path and saves nothing; a failed save is only logged.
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
    // A fixed German locale without group separator gives tick labels such as 1234,5 on every
    // system.
    german.setNumberOptions(QLocale::OmitGroupSeparator);
    plot->setLocale(german);
    auto ticker = QSharedPointer<QCPAxisTickerFixed>::create();
    // Whole-number ticks on X match the reading numbers; ssMultiples lets the step grow to whole
    // multiples when zoomed out so the labels do not crowd.
    ticker->setTickStep(1.0);
    ticker->setScaleStrategy(QCPAxisTickerFixed::ssMultiples);
    plot->xAxis->setTicker(ticker);
    // The secondary axes are shown without labels to close the frame; their ranges follow the
    // primary axes.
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
    // Keeps xAxis2 in step with xAxis while dragging and zooming; yAxis2 is set only by fitAxes
    // and resetRanges.
    QObject::connect(plot->xAxis, qOverload<const QCPRange&>(&QCPAxis::rangeChanged), plot->xAxis2,
                     qOverload<const QCPRange&>(&QCPAxis::setRange));
    QObject::connect(plot, &QCustomPlot::mouseDoubleClick, plot, [plot](QMouseEvent*) {
        fitAxes(plot);
        plot->replot();
    });
    // Legend and end labels are recomputed before each replot, so callers only change data and
    // replot.
    QObject::connect(plot, &QCustomPlot::beforeReplot, plot, [plot] { beforeReplot(plot); });
    QFont small = plot->font();
    // One point smaller than the plot font, but never below 6 points.
    small.setPointSizeF(std::max(6.0, small.pointSizeF() - 1));
    plot->legend->setFont(small);
    plot->legend->setBrush(QColor(255, 255, 255, 210));
    // Inset 0 of a default QCustomPlot axis rect is the legend; it goes to the top-left corner.
    plot->axisRect()->insetLayout()->setInsetAlignment(0, Qt::AlignTop | Qt::AlignLeft);
    plot->setContextMenuPolicy(Qt::CustomContextMenu);
    QObject::connect(plot, &QWidget::customContextMenuRequested, plot,
                     [plot](const QPoint& pos) { showContextMenu(plot, pos); });
    // Made here when no setter made one earlier, so tooltips work without any setter.
    if (!explorerOf(plot))
        new ChartExplorer(plot);
}

// Works before or after setupChart, since madeExplorer makes the explorer on demand.
void setPointDescription(QCustomPlot* plot, std::function<QString(double key)> describe)
{
    madeExplorer(plot)->describe = std::move(describe);
}

void setChartTitle(QCustomPlot* plot, const QString& stock, const QString& chart, const QString& caption)
{
    ChartExplorer* explorer = madeExplorer(plot);
    explorer->stock = stock;
    explorer->chart = chart;
    explorer->caption = caption;
    plot->setAccessibleName(caption);
}

QString chartCaption(const QCustomPlot* plot)
{
    const ChartExplorer* explorer = explorerOf(plot);
    return explorer ? explorer->caption : QString();
}

// Trimmed stock, chart and date joined by hyphens, with control and reserved file characters
// turned into underscores: stock " A/B " and chart "Trend" give "A_B-Trend-yyyy-MM-dd.png" with
// the date filled in; an empty stock drops its part.
QString chartFileName(const QString& stock, const QString& chart, const QDate& date)
{
    QString name = (stock.trimmed().isEmpty() ? QString() : stock.trimmed() + QLatin1Char('-')) + chart +
                   QLatin1Char('-') + date.toString(QStringLiteral("yyyy-MM-dd"));
    for (QChar& c : name) {
        if (c.unicode() < 32 || QStringLiteral("/\\:*?\"<>|").contains(c))
            c = QLatin1Char('_');
    }
    return name + QStringLiteral(".png");
}

QString chartFolder()
{
    // Falls back to the home folder when the platform reports no pictures folder or it does not
    // exist.
    const QString pictures = QStandardPaths::writableLocation(QStandardPaths::PicturesLocation);
    if (!pictures.isEmpty() && QDir(pictures).exists())
        return pictures;
    return QDir::homePath();
}

void setAxisTitles(QCustomPlot* plot, const QString& x, const QString& y)
{
    plot->xAxis->setVisible(true);
    plot->xAxis->setTickLabels(true);
    plot->xAxis->setLabel(x);
    plot->yAxis->setLabel(y);
}

void showLegend(QCustomPlot* plot)
{
    madeExplorer(plot)->legendWanted = true;
}

// Only stores the prefix; beforeReplot makes and places the label on the next replot.
void setLineEndLabel(QCPGraph* graph, const QString& prefix)
{
    graph->setProperty(kEndLabelPrefix, prefix);
}

// Builds a tab-separated table: one column per graph, one row per distinct key in ascending order,
// empty cells where a graph has no point at that key.
QString chartValuesText(const QCustomPlot* plot)
{
    QStringList header{QStringLiteral("Reading")};
    std::map<double, std::vector<QString>> rows;
    const int graphs = plot->graphCount();
    for (int g = 0; g < graphs; ++g) {
        const QCPGraph* graph = plot->graph(g);
        header << (graph->name().isEmpty() ? QStringLiteral("Series %1").arg(g + 1) : graph->name());
        for (auto it = graph->data()->constBegin(); it != graph->data()->constEnd(); ++it) {
            // std::map orders the rows by key; a row is sized to the graph count when first
            // touched so any column can be filled.
            std::vector<QString>& row = rows[it->key];
            row.resize(static_cast<std::size_t>(graphs));
            row[static_cast<std::size_t>(g)] = numberText(it->value);
        }
    }
    QString text = header.join(QLatin1Char('\t')) + QLatin1Char('\n');
    for (auto& [key, values] : rows) {
        values.resize(static_cast<std::size_t>(graphs));
        // Whole keys print as integers (3 gives "3"), others with two decimals (2.5 gives "2,50").
        QStringList line{key == std::round(key) ? QString::number(static_cast<long long>(key))
                                                : numberText(key)};
        for (const QString& value : values)
            line << value;
        text += line.join(QLatin1Char('\t')) + QLatin1Char('\n');
    }
    return text;
}

// Picks the point nearest to pos in screen pixels within 8 pixels over all visible graphs; with <=
// the later point wins on equal distance.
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
        // span is 8 pixels in key units, so only points in that key window are measured: 10 pixels
        // per reading give a span of 0.8.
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
    // The key is rounded to a reading number: key 12.6 with value 4.2 on graph "Close" gives
    // "Close: reading 13, 4,20".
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

// Without a caption the plot is saved as it stands; with one, a white band above the chart carries
// the caption in bold, and the caption is also written as the PNG's Title text.
bool saveChartPng(QCustomPlot* plot, const QString& path)
{
    const QString caption = chartCaption(plot);
    if (caption.isEmpty())
        return plot->savePng(path);
    // The caption as a title band above the chart.
    const QPixmap chart = plot->toPixmap();
    // Two lines of the plot font: a 16-pixel line height gives a 32-pixel band.
    const int band = plot->fontMetrics().height() * 2;
    QImage image(chart.width(), chart.height() + band, QImage::Format_ARGB32);
    image.fill(Qt::white);
    {
        QPainter painter(&image);
        QFont bold = plot->font();
        bold.setBold(true);
        painter.setFont(bold);
        painter.setPen(Qt::black);
        painter.drawText(QRect(0, 0, chart.width(), band), Qt::AlignCenter, caption);
        painter.drawPixmap(0, band, chart);
    }
    image.setText(QStringLiteral("Title"), caption);
    return image.save(path, "PNG");
}

// Points are drawn as 4-pixel discs; adding a second graph turns the legend on.
QCPGraph* addSeries(QCustomPlot* plot, const QString& name, const QPen& pen, bool points)
{
    QCPGraph* graph = plot->addGraph();
    graph->setName(name);
    graph->setPen(pen);
    if (points)
        graph->setScatterStyle(QCPScatterStyle(QCPScatterStyle::ssDisc, 4));
    if (plot->graphCount() > 1)
        showLegend(plot);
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
        // Graphs with no keys or no values are skipped; the union of the rest gives the extent.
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
    // A flat series gets 1 % of its level or at least 0.5: all values 80 give 79,2..80,8;
    // otherwise 5 % of the span on each side.
    const double margin =
        values.size() > 0 ? values.size() * 0.05 : std::max(std::abs(values.center()) * 0.01, 0.5);
    plot->yAxis->setRange(values.lower - margin, values.upper + margin);
    plot->xAxis2->setRange(plot->xAxis->range());
    plot->yAxis2->setRange(plot->yAxis->range());
}

// Fixed default view for a chart without data: X 0..10, Y 0..1, copied to the secondary axes.
void resetRanges(QCustomPlot* plot)
{
    plot->xAxis->setRange(0, 10);
    plot->yAxis->setRange(0, 1);
    plot->xAxis2->setRange(plot->xAxis->range());
    plot->yAxis2->setRange(plot->yAxis->range());
}

// Draws every (skip + 1)-th point mark so about marks marks show: 1000 points and 250 marks give
// skip 3, every fourth point; marks below 1 count as 1.
void limitPointMarks(QCPGraph* graph, int marks)
{
    const int points = graph->data()->size();
    marks = std::max(marks, 1);
    graph->setScatterSkip(points > marks ? (points + marks - 1) / marks - 1 : 0);
}

} // namespace ui
