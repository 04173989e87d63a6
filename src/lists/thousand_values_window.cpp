/*
 * TForm8 loads the newest readings of StockName through its own connection set and shows them
 * twice: in a grid bound to the open result and as a chart. Every non-spontaneous show runs
 * FormShow. FormShow drops the previous result from the grid and probes the database, then runs
 * the statement off the window thread under a wait sign. It then binds the result to the grid or
 * shows the problem, and redraws the chart from Loaded. ChartLeeren has to run before
 * ChartFuellen, because appendPoints continues the X numbering from the series' last point.
 */
#include "lists/thousand_values_window.h"

#include "common/guard.h"
#include "common/logging.h"
#include "common/services.h"
#include "common/ui/chart.h"
#include "common/ui/controls.h"
#include "common/ui/wait_sign.h"
#include "store/result_table_model.h"
#include "store/sql_texts.h"
#include "store/value_database.h"

#include <QCoreApplication>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QShowEvent>
#include <QTableView>

namespace {

const QColor kPointRed{0xFF, 0x00, 0x00};

void letMessagesRun()
{
    ignoringFailure(lcStore(), "1000 values: processing pending events",
                    [] { QCoreApplication::processEvents(); });
}

// Appends points to a series: each point's X is the X of the series' last point + 1, 1 for an
// empty series. No replot here.
void appendPoints(QCPGraph* graph, const std::vector<double>& values)
{
    const auto data = graph->data();
    // With an empty series x starts at 0, so the first value lands at X = 1, as it does right
    // after ChartLeeren.
    double x = data->isEmpty() ? 0.0 : (data->constEnd() - 1)->key;
    QVector<double> keys;
    QVector<double> ys;
    keys.reserve(qsizetype(values.size()));
    ys.reserve(qsizetype(values.size()));
    for (const double y : values) {
        keys.append(++x);
        ys.append(y);
    }
    // The keys rise by one, so the data can be added as already sorted.
    graph->addData(keys, ys, true);
}

} // namespace

TForm8::TForm8(const WindowContext& context)
    : SecondaryWindow(context, QStringLiteral("TForm8"), QStringLiteral("1000 Values"), QSize(996, 436),
                      QPoint(8, 8)),
      ODBCConnection8(std::make_unique<store::ConnectionSet>(context.services.connections))
{
    QWidget* area = client();
    ButtonClose->setGeometry(8, 8, 75, 25);
    ButtonClose1 =
        ui::makeButton(area, QStringLiteral("ButtonClose1"), QStringLiteral("Close"), QRect(8, 403, 75, 25));
    connect(ButtonClose1, &QPushButton::clicked, this, &TForm8::ButtonCloseClick);

    DBGrid8 = ui::makeGrid(area, QStringLiteral("DBGrid8"), QRect(91, 8, 897, 160));
    DBGrid8->verticalHeader()->show(); // the row indicator
    DataSource8 = new store::ResultTableModel(this);
    DataSource8->setObjectName(QStringLiteral("DataSource8"));
    DBGrid8->setModel(DataSource8);

    ChartValues8 = new QCustomPlot(area);
    ChartValues8->setObjectName(QStringLiteral("ChartValues8"));
    ChartValues8->setGeometry(91, 172, 897, 256);
    ui::setupChart(ChartValues8);
    ui::setAxisTitles(ChartValues8, QStringLiteral("reading (oldest = 1)"), QStringLiteral("NV"));
    const auto addSeries = [this](const char* objectName, const char* name, const QPen& pen, bool points) {
        QCPGraph* series = ui::addSeries(ChartValues8, QLatin1String(name), pen, points);
        series->setObjectName(QLatin1String(objectName));
        return series;
    };
    ChartValues8LineSeries1 = addSeries("ChartValues8LineSeries1", "readings", QPen(kPointRed, 2), true);
    ChartValues8LineSeries2 = addSeries("ChartValues8LineSeries2", "high level", QPen(ui::kGreen, 2), false);
    ChartValues8LineSeries3 = addSeries("ChartValues8LineSeries3", "low level", QPen(ui::kMaroon, 2), false);
    ChartValues8LineSeries4 = addSeries("ChartValues8LineSeries4", "comparison", QPen(ui::kMaroon), false);
    // The scatter style is copied, recoloured and set back, so the dots match the red line.
    QCPScatterStyle points = ChartValues8LineSeries1->scatterStyle();
    points.setPen(QPen(kPointRed));
    points.setBrush(kPointRed);
    ChartValues8LineSeries1->setScatterStyle(points);

    LabelDatabase = ui::makeNotice(area, QStringLiteral("LabelDatabase"), QRect(150, 60, 780, 60));
    LabelWait = ui::makeWaitSign(area, QStringLiteral("LabelWait"));
}

TForm8::~TForm8()
{
    // The grid lets go of the rows before they go.
    DataSource8->setResult(nullptr);
}

void TForm8::showEvent(QShowEvent* event)
{
    SecondaryWindow::showEvent(event);
    // A spontaneous show event is the system's (a minimised main window restored), not a showing.
    if (!event->spontaneous())
        FormShow();
}

bool TForm8::DBexists8()
{
    return store::probeOtherWindow(*ODBCConnection8);
}

void TForm8::FormShow()
{
    ButtonClose->setEnabled(true);
    ButtonClose1->setEnabled(true);
    setWindowTitle(QStringLiteral("1000 Values of ") + StockName);
    ui::setChartTitle(ChartValues8, StockName, QStringLiteral("1000Values"), windowTitle());

    // The rows of the last showing go first: the probe below replaces the set's result.
    DataSource8->setResult(nullptr);
    ui::showNotice(LabelDatabase, QString());

    // The probe and the statement run off the window thread, with the wait sign meanwhile.
    const CommandScope running(*this);
    store::Result* loaded = nullptr;
    QString problem;
    store::ConnectionSet& set = *ODBCConnection8;
    const QString name = StockName;
    // The lambda runs off the window thread. It writes DBOk, Loaded and the captured locals, which
    // the window thread reads only after runWithWaitSign returns.
    ui::runWithWaitSign(LabelWait, [&] {
        DBOk = store::probeOtherWindow(set);
        // Loaded is cleared even when the probe fails, so the chart drawn below shows nothing of
        // an earlier stock.
        Loaded.clear();
        if (!DBOk) {
            problem = set.problem();
            return;
        }
        // A failing statement is logged and leaves loaded null while DBOk stays true, so the grid
        // is then given no result.
        ignoringFailure(lcStore(), "1000 values: the statement", [&] {
            store::Result& result = set.openDatabase(store::sql::thousandValues(name));
            Loaded.load(result);
            loaded = &result;
        });
    });

    if (DBOk) {
        DataSource8->setResult(loaded);
        DBGrid8->viewport()->update();
        ui::fitGridColumns(DBGrid8);
    } else {
        ui::showDatabaseProblem(LabelDatabase, problem);
    }

    // Pending events, such as paints, run before the chart is cleared and refilled.
    letMessagesRun();
    ChartLeeren();
    ChartFuellen();
}

void TForm8::ChartLeeren()
{
    for (QCPGraph* series :
         {ChartValues8LineSeries1, ChartValues8LineSeries2, ChartValues8LineSeries3, ChartValues8LineSeries4})
        series->data()->clear();
    ui::resetRanges(ChartValues8);
    ChartValues8->replot();
}

void TForm8::ChartFuellen()
{
    const store::ThousandValuesChart chart = store::thousandValuesChart(Loaded);
    ignoringFailure(lcStore(), "1000 values: the readings",
                    [this, &chart] { appendPoints(ChartValues8LineSeries1, chart.values); });
    ignoringFailure(lcStore(), "1000 values: the comparison line",
                    [this, &chart] { appendPoints(ChartValues8LineSeries4, chart.comparison); });
    // With no points, the ranges that ChartLeeren reset stay as they are.
    if (!chart.values.empty() || !chart.comparison.empty())
        ui::fitAxes(ChartValues8);
    ChartValues8->replot();
    // The new chart can paint before FormShow returns.
    letMessagesRun();
}

void TForm8::ButtonCloseClick()
{
    ButtonClose->setEnabled(false);
    ButtonClose1->setEnabled(false);
    // Both buttons repaint at once in their disabled state, before the base closes the window.
    ButtonClose->repaint();
    ButtonClose1->repaint();
    SecondaryWindow::ButtonCloseClick();
}
