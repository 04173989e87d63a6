// TForm1: the intraday chart of the selected stock (ChartLeeren, ChartFuellen, StaticAuxLines).
// What is drawn is computed in store/intraday_chart.h; this file puts it on the controls.
// Each chart is redrawn once after filling, never per point.

#include "observation/observation_window.h"

#include "common/guard.h"
#include "common/logging.h"
#include "common/ui/chart.h"
#include "observation/intraday_chart.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>

#include <algorithm>
#include <cmath>

namespace {

// Per-point colours: red for the readings and the comparison line, yellow for the block maxima,
// blue for the block minima. A QCPGraph has one colour for all its points: that of its markers.
const QColor kPointRed{0xFF, 0x00, 0x00};
const QColor kPointYellow{0xFF, 0xFF, 0x00};
const QColor kPointBlue{0x00, 0x00, 0xFF};

void setPointColour(QCPGraph* graph, const QColor& colour)
{
    QCPScatterStyle style = graph->scatterStyle();
    if (style.shape() == QCPScatterStyle::ssNone)
        return; // this series draws no points, only its line
    style.setPen(QPen(colour));
    style.setBrush(colour);
    graph->setScatterStyle(style);
}

// Appends points to a series: each point's X is the X of the series' last point + 1, 1 for an
// empty series. No replot here.
void appendPoints(QCPGraph* graph, const std::vector<double>& values)
{
    if (values.empty())
        return;
    const auto data = graph->data();
    double x = data->isEmpty() ? 0.0 : (data->constEnd() - 1)->key;
    QVector<double> keys;
    QVector<double> ys;
    keys.reserve(static_cast<qsizetype>(values.size()));
    ys.reserve(static_cast<qsizetype>(values.size()));
    for (const double y : values) {
        x += 1;
        keys.append(x);
        ys.append(y);
    }
    graph->addData(keys, ys, true);
}

void zero(std::vector<double>& values)
{
    std::fill(values.begin(), values.end(), 0.0);
}

void setCell(QTableWidget* grid, int row, int column, const QString& text)
{
    if (QTableWidgetItem* item = grid->item(row, column))
        item->setText(text);
    else
        grid->setItem(row, column, new QTableWidgetItem(text));
}

} // namespace

void TForm1::ChartLeeren()
{
    for (QCPGraph* series :
         {ChartValuesLineSeries1, ChartValuesLineSeries2, ChartValuesLineSeries3, ChartValuesLineSeries4})
        series->data()->clear();
    ui::resetRanges(ChartValues);
    ChartValues->replot();

    // The cells are emptied; the row count stays.
    StringGrid1->setUpdatesEnabled(false);
    for (int row = 0; row < StringGrid1->rowCount(); ++row) {
        for (int column = 0; column < StringGrid1->columnCount(); ++column) {
            if (QTableWidgetItem* item = StringGrid1->item(row, column))
                item->setText(QString());
        }
    }
    StringGrid1->setUpdatesEnabled(true);
    StringGrid1->viewport()->update();

    zero(ChartData);
    // The arrays of the other windows that show the selected stock, as far as they were filled.
    prediction::clearPredValues(PredValues);
    SharedData.clearArrays(SharedWindowData::Clearing::Chart);
}

void TForm1::ChartFuellen()
{
    const int s = SelectedSlot;
    SelectedName.clear();
    ButtonPre->setEnabled(false);
    LabelPre1->clear();
    StringGrid1->setHorizontalHeaderLabels(
        {QStringLiteral("Time"), QStringLiteral("Value"), QStringLiteral("Altern.")});
    if (!isSlot(s) || Slots[s].NameCopy == observation::kUnsetName)
        return;

    observation::StockSlot& slot = Slots[s];
    const prediction::IntradayChart chart = prediction::fillIntraday(
        slot.ValueHistory, slot.TimeHistory, slot.Recorded, slot.LastPositive, ChartData);
    ChartCount = slot.Recorded;

    ignoringFailure(lcApp(), "intraday chart: the value list", [this, &chart] {
        const int rows = static_cast<int>(chart.rows.size());
        StringGrid1->setUpdatesEnabled(false);
        StringGrid1->setRowCount(rows);
        for (int r = 0; r < rows; ++r) {
            const prediction::IntradayGridRow& row = chart.rows[static_cast<std::size_t>(r)];
            setCell(StringGrid1, r, 0, row.time);
            setCell(StringGrid1, r, 1, row.value);
            setCell(StringGrid1, r, 2, row.lastPositive);
        }
        StringGrid1->setUpdatesEnabled(true);
        std::vector<double>& histNV = SharedData.history.HistNV;
        const std::size_t count = std::min(chart.listed.size(), histNV.size() - 1);
        SharedData.noteFilled(static_cast<int>(count));
        std::copy_n(chart.listed.begin(), count, histNV.begin() + 1);
    });

    setPointColour(ChartValuesLineSeries1, kPointRed);
    setPointColour(ChartValuesLineSeries4, kPointRed);
    ignoringFailure(lcApp(), "intraday chart: the readings",
                    [this, &chart] { appendPoints(ChartValuesLineSeries1, chart.readings); });
    ignoringFailure(lcApp(), "intraday chart: the comparison line",
                    [this, &chart] { appendPoints(ChartValuesLineSeries4, chart.comparison); });

    // A point's tooltip gives the time of its reading.
    ui::setPointDescription(ChartValues, [this, s](double key) {
        const long long i = std::llround(key);
        const std::vector<QString>& times = Slots[s].TimeHistory;
        return i >= 1 && i < static_cast<long long>(times.size()) ? times[static_cast<std::size_t>(i)]
                                                                  : QString();
    });
    ui::fitAxes(ChartValues);
    ChartValues->replot();
    StringGrid1->viewport()->update();
    ButtonPre->setEnabled(true);

    SelectedName = EditName[s]->text();
    ui::setChartTitle(ChartValues, SelectedName, QStringLiteral("Intraday"),
                      QStringLiteral("Intraday - ") + SelectedName);
    PredAufruf(SelectedName);
}

void TForm1::StaticAuxLines()
{
    const prediction::BlockLines lines = prediction::blockLines(ChartData, ChartCount);
    setPointColour(ChartValuesLineSeries2, kPointYellow);
    setPointColour(ChartValuesLineSeries3, kPointBlue);
    appendPoints(ChartValuesLineSeries2, lines.maxima);
    appendPoints(ChartValuesLineSeries3, lines.minima);
    if (!lines.maxima.empty())
        ui::fitAxes(ChartValues);
    ChartValues->replot();
}
