// TForm2: controls, showing, loading a range, the chart and the step.

#include "history/history_window.h"

#include "common/chart_points.h"
#include "common/guard.h"
#include "common/logging.h"
#include "common/regional.h"
#include "common/ui/chart.h"
#include "common/ui/controls.h"
#include "common/ui/wait_sign.h"
#include "exchange/exchange_file.h"
#include "history/capped_rows_model.h"
#include "history/history_range.h"
#include "history/history_series.h"
#include "history/step_rules.h"
#include "store/value_database.h"

#include <QButtonGroup>
#include <QCoreApplication>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QRadioButton>
#include <QShowEvent>
#include <QSlider>
#include <QTableView>

#include <algorithm>

namespace {

// The items of RG2 by index.
const char* const kRangeItems[] = {"all", "this year", "3M", "1M", "-1D", "today"};

// The glyph of BitBtnPlus: a plus sign.
QIcon plusIcon()
{
    // A 16 by 16 transparent pixmap with two navy strokes 3 pixels wide: one from (8, 2) to (8,
    // 14) and one from (2, 8) to (14, 8), so both are 12 pixels long and cross in the middle.
    QPixmap pixmap(16, 16);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setPen(QPen(ui::kNavy, 3));
    painter.drawLine(8, 2, 8, 14);
    painter.drawLine(2, 8, 14, 8);
    return QIcon(pixmap);
}

} // namespace

// The controls are made before the chart, and both before connectControls, which connects signals
// of objects that must already exist. TrackBar1's first setValue therefore runs while nothing
// listens to valueChanged, so TrackBar1Change does not run during construction.
TForm2::TForm2(const WindowContext& context)
    : SecondaryWindow(context, QStringLiteral("TForm2"), QStringLiteral("Show Hist Data"), QSize(961, 456),
                      QPoint(8, 8)),
      ODBCConnection2(context.services.connections)
{
    DataSource2a.setObjectName(QStringLiteral("DataSource2a"));
    createControls();
    createChart();
    connectControls();
}

TForm2::~TForm2()
{
    // The grid lets go of the result before the connection set that owns it goes.
    detachGrid();
}

void TForm2::createControls()
{
    // Each control gets a fixed pixel geometry on the client widget instead of a layout.
    // ButtonClose comes from the base and is only moved here, to the lower right.
    QWidget* c = client();
    ButtonClose->setGeometry(878, 416, 75, 25);
    ButtonClose1 =
        ui::makeButton(c, QStringLiteral("ButtonClose1"), QStringLiteral("Close"), {878, 10, 75, 25});

    LabelDatum2 = ui::makeLabel(c, QStringLiteral("LabelDatum2"), QStringLiteral("Datum"), 8, 6, 104);
    LabelDS = ui::makeLabel(c, QStringLiteral("LabelDS"), QStringLiteral("LabelDS"), 8, 24, 104);
    ui::showCutTextAsTooltip(LabelDS); // "DS: 200000 (newest of 231004)" is wider than the label

    RG2 = new QGroupBox(c);
    RG2->setObjectName(QStringLiteral("RG2"));
    RG2->setGeometry(116, 2, 452, 38);
    RG2Items = new QButtonGroup(RG2);
    auto* items = new QHBoxLayout(RG2);
    items->setContentsMargins(8, 2, 8, 2);
    // Each radio button's id in RG2Items is its index into kRangeItems. checkedId() in
    // RG2ItemIndex thus yields that index, 0 for "all" up to 5 for "today", and LoadRange receives
    // it as the range index.
    for (int index = 0; index < 6; ++index) {
        auto* item = new QRadioButton(QString::fromLatin1(kRangeItems[index]), RG2);
        item->setObjectName(QStringLiteral("RG2Item%1").arg(index));
        RG2Items->addButton(item, index);
        items->addWidget(item);
    }

    ButtonCheck =
        ui::makeButton(c, QStringLiteral("ButtonCheck"), QStringLiteral("Check"), {578, 10, 75, 25});
    // The wait label starts hidden and is handed to the wait-sign helpers whenever work runs.
    LabelWait = ui::makeLabel(c, QStringLiteral("LabelWait"), ui::kWaitText, 664, 15);
    ui::setTextColour(LabelWait, QPalette::WindowText, ui::kMaroon);
    ui::setBold(LabelWait);
    LabelWait->adjustSize();
    LabelWait->hide();

    Labeltoday = ui::makeLabel(c, QStringLiteral("Labeltoday"), QStringLiteral("today/last value"), 8, 46);
    DBGrid2 = ui::makeGrid(c, QStringLiteral("DBGrid2"), {8, 62, 460, 304});
    LabelDatabase = ui::makeNotice(c, QStringLiteral("LabelDatabase"), {16, 150, 920, 60});
    DBGrid2->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    // The grid shows DataSource2a through gridModel_, which attachGrid gives a row limit of
    // RecCount.
    gridModel_ = new history::CappedRowsModel(this);
    gridModel_->setSourceModel(&DataSource2a);
    DBGrid2->setModel(gridModel_);

    TrackBar1 = new QSlider(Qt::Horizontal, c);
    TrackBar1->setObjectName(QStringLiteral("TrackBar1"));
    TrackBar1->setGeometry(8, 374, 330, 30);
    // The page step equals the tick interval, so a page move goes from one tick to the next, while
    // a single step moves by 1.
    TrackBar1->setRange(history::kStepMin, history::kStepMax);
    TrackBar1->setTickInterval(history::kStepFrequency);
    TrackBar1->setTickPosition(QSlider::TicksBelow);
    TrackBar1->setSingleStep(1);
    TrackBar1->setPageStep(history::kStepFrequency);
    // This value is set before connectControls, so no TrackBar1Change runs for it. FormShow later
    // sets kStepAtShow.
    TrackBar1->setValue(200);
    LabelStep = ui::makeLabel(c, QStringLiteral("LabelStep"), QStringLiteral("Step"), 346, 382, 44);
    BitBtnPlus = ui::makeButton(c, QStringLiteral("BitBtnPlus"), QString(), {394, 377, 27, 25});
    BitBtnPlus->setIcon(plusIcon());
    BitBtnPlus->setToolTip(QStringLiteral("100-Steps"));

    LabelFib = ui::makeLabel(c, QStringLiteral("LabelFib"), QStringLiteral("Fibo left:"), 436, 382);
    const char* const fiboCaptions[] = {"F150/50", "F162/62", "F200/100"};
    // Index 0 of ButtonFibo stays nullptr. The buttons take indices 1 to 3, captions
    // fiboCaptions[i - 1] and x positions 500, 580 and 660.
    for (int i = 1; i <= 3; ++i)
        ButtonFibo[static_cast<std::size_t>(i)] =
            ui::makeButton(c, QStringLiteral("ButtonFibo%1").arg(i), QString::fromLatin1(fiboCaptions[i - 1]),
                           {500 + 80 * (i - 1), 377, 75, 25});

    ButtonNVAVG =
        ui::makeButton(c, QStringLiteral("ButtonNVAVG"), QStringLiteral("NV/AVG"), {8, 416, 75, 25});
    ButtonSpeVa =
        ui::makeButton(c, QStringLiteral("ButtonSpeVa"), QStringLiteral("SpeVa"), {88, 416, 75, 25});
    ButtonSpeVa1 =
        ui::makeButton(c, QStringLiteral("ButtonSpeVa1"), QStringLiteral("Hist."), {168, 416, 75, 25});
    Button1W1M = ui::makeButton(c, QStringLiteral("Button1W1M"), QStringLiteral("1W/1M"), {248, 416, 75, 25});
    LabelP = ui::makeLabel(c, QStringLiteral("LabelP"), QStringLiteral("LabelP"), 336, 421, 532);
    ui::showCutTextAsTooltip(LabelP);
}

void TForm2::createChart()
{
    ChartValues2 = new QCustomPlot(client());
    ChartValues2->setObjectName(QStringLiteral("ChartValues2"));
    ChartValues2->setGeometry(476, 46, 477, 322);
    ui::setupChart(ChartValues2);
    // The left axis draws its title turned by 90 degrees.
    ui::setAxisTitles(ChartValues2, QStringLiteral("reading (oldest = 1)"), QStringLiteral("NV"));

    // Series 1 is the NV line with red disc marks. Series 2 and 3 stay empty until Fibo draws the
    // levels, and ChartLeeren empties all three.
    ChartValues2LineSeries1 = ui::addSeries(ChartValues2, QStringLiteral("NV"), QPen(ui::kNavy, 2), false);
    ChartValues2LineSeries1->setScatterStyle(QCPScatterStyle(QCPScatterStyle::ssDisc, Qt::red, Qt::red, 3));
    ChartValues2LineSeries2 =
        ui::addSeries(ChartValues2, QStringLiteral("high level"), QPen(ui::kGreen, 2), false);
    ChartValues2LineSeries3 =
        ui::addSeries(ChartValues2, QStringLiteral("low level"), QPen(ui::kMaroon, 2), false);
    ChartValues2LineSeries1->setObjectName(QStringLiteral("ChartValues2LineSeries1"));
    ChartValues2LineSeries2->setObjectName(QStringLiteral("ChartValues2LineSeries2"));
    ChartValues2LineSeries3->setObjectName(QStringLiteral("ChartValues2LineSeries3"));
}

void TForm2::connectControls()
{
    connect(ButtonClose1, &QPushButton::clicked, this, [this] { ButtonCloseClick(); });
    connect(ButtonCheck, &QPushButton::clicked, this, &TForm2::ButtonCheckClick);
    connect(ButtonSpeVa, &QPushButton::clicked, this, &TForm2::ButtonSpeVaClick);
    connect(ButtonSpeVa1, &QPushButton::clicked, this, &TForm2::ButtonSpeVa1Click);
    connect(ButtonNVAVG, &QPushButton::clicked, this, &TForm2::ButtonNVAVGClick);
    connect(Button1W1M, &QPushButton::clicked, this, &TForm2::Button1W1MClick);
    connect(BitBtnPlus, &QPushButton::clicked, this, &TForm2::BitBtnPlusClick);
    connect(ButtonFibo[1], &QPushButton::clicked, this, &TForm2::ButtonFibo1Click);
    connect(ButtonFibo[2], &QPushButton::clicked, this, &TForm2::ButtonFibo2Click);
    connect(ButtonFibo[3], &QPushButton::clicked, this, &TForm2::ButtonFibo3Click);
    // valueChanged fires for moves by the user and for every setValue that changes the value, so
    // LabelStep and the tooltip follow both.
    connect(TrackBar1, &QSlider::valueChanged, this, &TForm2::TrackBar1Change);
}

void TForm2::showEvent(QShowEvent* event)
{
    SecondaryWindow::showEvent(event);
    // The window system showing the window again (its host restored) is no new showing.
    if (!event->spontaneous())
        FormShow();
}

// Each showing starts over. The shared chronological history and the window's own state are reset
// before the database is probed and the today range is loaded.
void TForm2::FormShow()
{
    data().clearHistChrono();
    IsShown = true;
    Toggles = {};
    RecCount = 0;
    SpeVaText.clear();

    LabelDS->clear();
    LabelDatum2->setText(regional::dateText(services().clock.today()));
    LabelWait->hide();
    DBOk = true;

    // LabelStep is written here because setValue emits valueChanged only when the value changes.
    // TrackBar1Change would not run if the slider already stood at kStepAtShow.
    LabelStep->setText(QString::number(history::kStepAtShow));
    TrackBar1->setValue(history::kStepAtShow);
    LabelP->clear();
    Allow1W = false;
    Allow1M = false;
    Result2Text.clear();

    for (QWidget* enabled :
         std::initializer_list<QWidget*>{ButtonClose, ButtonClose1, ButtonCheck, BitBtnPlus, RG2})
        enabled->setEnabled(true);
    // These stay disabled until ButtonCheckClick enables them from the availability it computes.
    for (QPushButton* disabled :
         {ButtonNVAVG, ButtonFibo[1], ButtonFibo[2], ButtonFibo[3], ButtonSpeVa, ButtonSpeVa1, Button1W1M})
        disabled->setEnabled(false);

    setWindowTitle(QStringLiteral("Show Hist. Data - ") + StockName);
    ui::setChartTitle(ChartValues2, StockName, QStringLiteral("History"),
                      QStringLiteral("History - ") + StockName);
    // The item is checked before the load so that RG2 shows the range LoadRange reads below.
    setRG2ItemIndex(history::RangeToday);

    Init2();
    DBExists2();
    if (DBOk)
        LoadRange(history::RangeToday);
    else
        clearForMissingDatabase();
}

void TForm2::Init2()
{
    data().specific.setTrendText(QString());
}

void TForm2::DBExists2()
{
    // The probe replaces the set's result: the grid lets go of it first. It runs off the window
    // thread (a database opened for the first time gets its added indexes then).
    detachGrid();
    ui::showNotice(LabelDatabase, QString());
    QString problem;
    store::ConnectionSet& set = ODBCConnection2;
    bool ok = false;
    // The lambda writes ok and problem through its reference captures. They are read only after
    // runWithWaitSign has returned.
    ui::runWithWaitSign(LabelWait, [&] {
        ok = store::probeOtherWindow(set);
        if (!ok)
            problem = set.problem();
    });
    // ButtonCheckClick reads DBOk to choose between loading a range and clearing the window.
    DBOk = ok;
    if (!DBOk)
        ui::showDatabaseProblem(LabelDatabase, problem);
}

void TForm2::clearForMissingDatabase()
{
    // Nothing of an earlier stock stays under this caption.
    detachGrid();
    // The grid was detached just before, so it holds no result when the connection set drops its
    // own. A row limit of 0 keeps the grid empty.
    ODBCConnection2.disconnect();
    RecCount = 0;
    gridModel_->setRowLimit(0);
    DBGrid2->repaint();
    ChartLeeren();
}

// The query text for the range index is built on the window thread. The records, at most
// kValueCapacity of them, and the series are read off it. Then the grid is attached, the NV line
// drawn and the record count written.
void TForm2::LoadRange(int index)
{
    detachGrid();
    RangeTotal = 0;
    ChartLeeren(); // the chart of the last load goes while the new one is read
    QString statement;
    // When rangePeriod or rangeQuery throws, statement stays empty. The load below is then
    // skipped, count stays 0 and fillSeries still runs on 0 records, so the grid and the chart
    // come out empty.
    try {
        const history::RangePeriod period =
            history::rangePeriod(LabelDatum2->text(), services().clock.today());
        statement = history::rangeQuery(index, StockName, period);
    } catch (const std::exception& e) {
        // The text could not be built (a year that is no number): nothing is loaded.
        qCWarning(lcHistory) << "the history range cannot be built:" << e.what();
        ODBCConnection2.disconnect();
    }
    // The rows and the series are read off the window thread, which paints the wait sign
    // meanwhile; the grid and the chart are drawn when they come.
    const int stepNow = step();
    const double ownAvgPrice = OwnAvgPrice;
    SharedWindowData& shared = data();
    store::ConnectionSet& set = ODBCConnection2;
    int count = 0;
    int total = 0;
    history::SeriesOutcome outcome;
    ChartPoints points;
    ui::runWithWaitSign(LabelWait, [&] {
        if (!statement.isEmpty())
            count = history::loadRange(set, statement, kValueCapacity, &total);
        outcome = history::fillSeries(set.result(), count, stepNow, ownAvgPrice, shared);
        points = newestFirstPoints(shared.history.HistNV, count);
    });
    // The results reach the members only after runWithWaitSign returns.
    RecCount = count;
    RangeTotal = total;
    qCDebug(lcHistory).noquote()
        << QStringLiteral("range %1 of %2: %3 records").arg(index).arg(StockName).arg(RecCount);
    attachGrid();
    // The chart is emptied again right before drawing. drawSeries thus starts from three empty
    // series and reset ranges, with the analysis buttons off and TrendValue at 0.
    ChartLeeren();
    drawSeries(outcome, points);
    // This comes after ChartLeeren, which clears LabelDS. For example, 200000 records read of a
    // range of 231004 gives "DS: 200000 (newest of 231004)".
    LabelDS->setText(history::recordCountText(RecCount, RangeTotal));
    LabelDS->repaint();
}

void TForm2::detachGrid()
{
    // DBExists2, clearForMissingDatabase and LoadRange call this before the connection set's
    // result changes.
    DataSource2a.setResult(nullptr);
}

void TForm2::attachGrid()
{
    // After a failed query there is no result and the grid stays empty.
    gridModel_->setRowLimit(RecCount);
    DataSource2a.setResult(ODBCConnection2.result());
    ui::fitGridColumns(DBGrid2);
    DBGrid2->repaint();
}

// Besides emptying the three series and resetting the axes, this clears LabelDS, disables the six
// analysis buttons but not 1W/1M, and zeroes TrendValue. Any caller that writes LabelDS must
// therefore do so afterwards.
void TForm2::ChartLeeren()
{
    for (QCPGraph* series : {ChartValues2LineSeries1, ChartValues2LineSeries2, ChartValues2LineSeries3})
        series->data()->clear();
    ui::resetRanges(ChartValues2);
    ChartValues2->replot();
    LabelDS->clear();
    for (QPushButton* button : analysisButtons())
        button->setEnabled(false);
    TrendValue = 0;
}

// The series are recomputed on the window thread from the result of the last query with the
// current step, so RecCount must still describe that result.
void TForm2::ChartFuellen()
{
    const history::SeriesOutcome outcome =
        history::fillSeries(ODBCConnection2.result(), RecCount, step(), OwnAvgPrice, data());
    drawSeries(outcome, newestFirstPoints(data().history.HistNV, RecCount));
}

// Only the NV line is set here. The two level series keep what they held, which is nothing after
// ChartLeeren, until Fibo draws them.
void TForm2::drawSeries(const history::SeriesOutcome& outcome, const ChartPoints& points)
{
    SharedWindowData& shared = data();
    TrendValue = outcome.trendValue;
    shared.specific.setTrendText(history::trendLabel(shared.specific.TrendText, outcome, step()));

    DBGrid2->scrollToTop();
    DBGrid2->viewport()->update();

    ChartValues2LineSeries1->setData(points.x, points.y, true);
    ui::limitPointMarks(ChartValues2LineSeries1);
    fitChart();
    ignoringFailure(lcHistory(), "chart: processing pending events",
                    [] { QCoreApplication::processEvents(); });
}

void TForm2::fitChart()
{
    // The axes are fitted when at least one series holds a point; with all three empty they are
    // reset instead.
    bool any = false;
    for (QCPGraph* series : {ChartValues2LineSeries1, ChartValues2LineSeries2, ChartValues2LineSeries3})
        any = any || !series->data()->isEmpty();
    if (any)
        ui::fitAxes(ChartValues2);
    else
        ui::resetRanges(ChartValues2);
    ChartValues2->replot();
}

int TForm2::RG2ItemIndex() const
{
    // checkedId() gives -1 when no item is checked, and ButtonCheckClick then loads nothing.
    return RG2Items->checkedId();
}

void TForm2::setRG2ItemIndex(int index)
{
    // An index with no button, such as -1 or 6, leaves the checked item as it is.
    if (QAbstractButton* item = RG2Items->button(index))
        item->setChecked(true);
}

std::array<QPushButton*, 6> TForm2::analysisButtons() const
{
    return {ButtonNVAVG, ButtonFibo[1], ButtonFibo[2], ButtonFibo[3], ButtonSpeVa, ButtonSpeVa1};
}

std::array<QPushButton*, 11> TForm2::commandButtons() const
{
    return {ButtonClose,   ButtonClose1, ButtonCheck,  ButtonNVAVG, ButtonFibo[1], ButtonFibo[2],
            ButtonFibo[3], ButtonSpeVa,  ButtonSpeVa1, BitBtnPlus,  Button1W1M};
}

void TForm2::disableCommandButtons()
{
    // Each button is repainted at once, so the disabled look shows before the event loop runs
    // again.
    for (QPushButton* button : commandButtons()) {
        button->setEnabled(false);
        button->repaint();
    }
}

int TForm2::step() const
{
    return TrackBar1->value();
}

void TForm2::TrackBar1Change(int position)
{
    LabelStep->setText(QString::number(position));
    LabelStep->repaint();
    TrackBar1->setToolTip(QStringLiteral("Step: ") + QString::number(position));
}

void TForm2::CheckTrackBar()
{
    // Only the top position is checked. Below kStepMax the step stays as it is; at kStepMax,
    // checkedStep gives the step to use for RecCount records.
    if (step() != history::kStepMax)
        return;
    TrackBar1->setValue(history::checkedStep(step(), RecCount));
    TrackBar1->repaint();
    LabelStep->setText(QString::number(step()));
    LabelStep->repaint();
}

void TForm2::BitBtnPlusClick()
{
    // hundredsStep derives the new step from the current one and RecCount. If that lands on
    // kStepMax, CheckTrackBar then checks it against RecCount.
    TrackBar1->setValue(history::hundredsStep(step(), RecCount));
    TrackBar1->repaint();
    CheckTrackBar();
}

void TForm2::FitStepToRecords()
{
    // The slider moves only when fittedStep gives a different value, so an unchanged step causes
    // no repaint.
    const int fitted = history::fittedStep(step(), RecCount);
    if (fitted == step())
        return;
    TrackBar1->setValue(fitted);
    TrackBar1->repaint();
}

void TForm2::ButtonCloseClick()
{
    // Every control is disabled before the exchange file is deleted and IsShown cleared, and only
    // then does the base close the window.
    for (QWidget* control :
         std::initializer_list<QWidget*>{ButtonClose, ButtonClose1, ButtonCheck, ButtonNVAVG, RG2})
        control->setEnabled(false);
    LabelStep->clear();
    for (QPushButton* button :
         {ButtonFibo[1], ButtonFibo[2], ButtonFibo[3], ButtonSpeVa, ButtonSpeVa1, BitBtnPlus, Button1W1M})
        button->setEnabled(false);
    repaint();
    store::exchange::deleteFile();
    IsShown = false;
    SecondaryWindow::ButtonCloseClick();
}

void TForm2::Pause(int ms)
{
    services().pause(ms);
}
