/*
 * Builds the fixed-size main observation window and routes its input. The constructor lays out ten
 * rows of read-only fields, then the headings with the intraday chart and value grid, then the
 * bottom bar. It then creates the polling timer and the single-shot CycleWait timer and installs
 * an application-wide event filter. That filter sends every key pressed in this window, or in a
 * window shown inside it, through previewKey to FormKeyDown. It turns left clicks on a row's
 * fields into EditNameClick through the rowOfEdit_ map filled while the rows are built. FormShow
 * runs once, on the first show, and a close request is turned into the ButtonCloseClick question.
 */
#include "observation/observation_window.h"

#include "common/logging.h"
#include "common/ui/chart.h"
#include "common/ui/controls.h"
#include "common/ui/secondary_window.h"
#include "common/ui/wait_sign.h"

#include <QApplication>
#include <QCloseEvent>
#include <QFrame>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <QTableView>
#include <QTableWidget>
#include <QTimer>

namespace {

using ui::kMaroon;
using ui::kSilver;
using ui::makeLabel;
using ui::makePanel;
using ui::rowCaption;
using ui::setBold;
using ui::setTextColour;

// Rows are 40 px apart and start at y 32, so row 1 lies at 32 and row 10 at 32 + 9 * 40 = 392.
int rowTop(int row)
{
    return 32 + 40 * (row - 1);
}

// The row fields: read-only, their whole text as a tooltip when it does not fit.
QLineEdit* makeEdit(QWidget* parent, const QString& name, int x, int y, int width, bool rightAligned)
{
    return ui::makeEdit(parent, name, x, y, width, true, rightAligned);
}

} // namespace

// CustomizeWindowHint with only WindowTitleHint gives a title bar without close or minimise
// buttons, which closeEvent relies on.
TForm1::TForm1(const WindowContext& context, QWidget* parent)
    : QWidget(parent, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint),
      services_(context.services), SharedData(context.data), Opener(context.opener),
      ODBCConnection1(context.services.connections)
{
    setObjectName(QStringLiteral("TForm1"));
    setWindowTitle(QStringLiteral("Observation"));
    setFixedSize(1769, 486);
    move(117, 192);
    // The layout is made for a small dialog font: every caption fits before the next control.
    QFont dialogFont = font();
    dialogFont.setPointSizeF(7.5);
    setFont(dialogFont);

    buildRows();
    buildHeadingsAndChart();
    buildBottomBar();

    Timer1 = new QTimer(this);
    Timer1->setObjectName(QStringLiteral("Timer1"));
    // Each timeout runs Timer1Timer, one reading cycle; the timer is not started here but at the
    // end of FormShow.
    Timer1->setInterval(kTimerIntervalMs);
    connect(Timer1, &QTimer::timeout, this, &TForm1::Timer1Timer);
    CycleWait = new QTimer(this);
    CycleWait->setObjectName(QStringLiteral("CycleWait"));
    // Single-shot: runWaitingCycle starts it again itself while a window command is still running,
    // so a waiting cycle is retried every 100 ms until it can run.
    CycleWait->setSingleShot(true);
    CycleWait->setInterval(100);
    connect(CycleWait, &QTimer::timeout, this, &TForm1::runWaitingCycle);

    // Read before any row is highlighted, so that SetBold can give unselected rows their normal
    // text colour back.
    defaultTextColour_ = EditName[1]->palette().color(QPalette::Text);

    // Key preview: every key pressed in this window or in a window shown inside it passes
    // FormKeyDown first; row clicks are routed from the same filter.
    qApp->installEventFilter(this);
}

TForm1::~TForm1()
{
    // The application object may already be gone when this window is destroyed; the filter is
    // removed only while it exists.
    if (qApp)
        qApp->removeEventFilter(this);
}

void TForm1::buildRows()
{
    // Row arrays are indexed 1..10, matching ObservationState; the buy-side difference fields use
    // 11..20.
    for (int n = 1; n <= observation::kSlotCount; ++n) {
        const QString number = QString::number(n);
        const int y = rowTop(n);
        // Captions sit 8 px below the edit's top so that their text lines up with the edit's text.
        const int labelY = y + 8;

        RowLabelName[n] =
            makeLabel(this, QStringLiteral("LabelName") + number, rowCaption("Name", n, true), 8, labelY);
        EditName[n] = makeEdit(this, QStringLiteral("EditName") + number, 64, y, 79, false);
        EditSpec[n] = makeEdit(this, QStringLiteral("EditSpec") + number, 152, y, 56, true);
        LabelOrder[n] = makeLabel(this, QStringLiteral("LabelOrder") + number,
                                  rowCaption("own avg. price", n, false), 224, labelY);
        EditKP[n] = makeEdit(this, QStringLiteral("EditKP") + number, 322, y, 56, true);
        // Row 1 gets the plain name and the others a number one lower: row 3 is
        // "LabelSalesPrice2".
        const QString salesName = n == 1 ? QStringLiteral("LabelSalesPrice")
                                         : QStringLiteral("LabelSalesPrice") + QString::number(n - 1);
        LabelSalesPrice[n] = makeLabel(this, salesName, rowCaption("P2S", n, false), 392, labelY);
        EditGewVKP[n] = makeEdit(this, QStringLiteral("EditGewVKP") + number, 440, y, 56, true);
        RowLabelNewValue[n] = makeLabel(this, QStringLiteral("LabelNewValue") + number,
                                        rowCaption("New Value", n, false), 516, labelY);
        setTextColour(RowLabelNewValue[n], QPalette::WindowText, kMaroon);
        EditKurs[n] = makeEdit(this, QStringLiteral("EditKurs") + number, 594, y, 56, true);
        setBold(EditKurs[n]);
        setTextColour(EditKurs[n], QPalette::Base, kSilver);
        LabelDiff[n] =
            makeLabel(this, QStringLiteral("LabelDiff") + number, rowCaption("Diff.", n, false), 660, labelY);
        setTextColour(LabelDiff[n], QPalette::WindowText, kMaroon);
        EditDiff[n] = makeEdit(this, QStringLiteral("EditDiff") + number, 708, y, 56, true);
        LabelUKG[n] =
            makeLabel(this, QStringLiteral("LabelUKG") + number, rowCaption("P2B", n, false), 784, labelY);
        EditUKG[n] = makeEdit(this, QStringLiteral("EditUKG") + number, 832, y, 56, true);
        setTextColour(EditUKG[n], QPalette::Text, Qt::blue);
        // The P2B difference of row n lives at index 10 + n, so row 4 uses LabelDiff14 and
        // EditDiff14.
        const QString buyNumber = QString::number(10 + n);
        LabelDiff[10 + n] = makeLabel(this, QStringLiteral("LabelDiff") + buyNumber,
                                      rowCaption("Diff.", n, false), 900, labelY);
        setTextColour(LabelDiff[10 + n], QPalette::WindowText, kMaroon);
        EditDiff[10 + n] = makeEdit(this, QStringLiteral("EditDiff") + buyNumber, 948, y, 56, true);
        LabelNum[n] = makeLabel(this, QStringLiteral("LabelNum") + number,
                                QStringLiteral("Num. ") + number + QStringLiteral(":"), 1020, labelY);
        setTextColour(LabelNum[n], QPalette::WindowText, kMaroon);
        EditNum[n] = makeEdit(this, QStringLiteral("EditNum") + number, 1076, y, 40, true);
        // Right-aligned gains: the column ends before Panel3; wide enough for large sums.
        LabelSucc[n] =
            makeLabel(this, QStringLiteral("LabelSucc") + number, QStringLiteral("Aha"), 1120, labelY, 108);
        // 1120 + 108 = 1228, two pixels before Panel3 at x 1230.
        LabelSucc[n]->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        setBold(LabelSucc[n]);

        // Screen readers name each field by its caption; the difference fields say which one.
        ui::labelField(RowLabelName[n], EditName[n]);
        // The Spec column has no caption in the row, only the LabelSpecData heading, so its
        // accessible name is set directly.
        EditSpec[n]->setAccessibleName(QStringLiteral("Spec. ") + number);
        ui::labelField(LabelOrder[n], EditKP[n]);
        ui::labelField(LabelSalesPrice[n], EditGewVKP[n]);
        ui::labelField(RowLabelNewValue[n], EditKurs[n]);
        ui::labelField(LabelDiff[n], EditDiff[n]);
        EditDiff[n]->setAccessibleDescription(QStringLiteral("Diff = P2S - NV"));
        ui::labelField(LabelUKG[n], EditUKG[n]);
        ui::labelField(LabelDiff[10 + n], EditDiff[10 + n]);
        EditDiff[10 + n]->setAccessibleDescription(QStringLiteral("Diff = P2B - NV"));
        ui::labelField(LabelNum[n], EditNum[n]);

        // A click on any edit of the row but the difference fields selects the row.
        for (QLineEdit* edit :
             {EditName[n], EditSpec[n], EditKP[n], EditGewVKP[n], EditKurs[n], EditUKG[n], EditNum[n]})
            rowOfEdit_.insert(edit, n);
    }
}

void TForm1::buildHeadingsAndChart()
{
    LabelDatum = makeLabel(this, QStringLiteral("LabelDatum"), QString(), 8, 0, 120);
    LabelSpecData = makeLabel(this, QStringLiteral("LabelSpecData"), QStringLiteral("Spec. Data"), 152, 14);
    LabelDiff0a = makeLabel(this, QStringLiteral("LabelDiff0a"), QStringLiteral("Diff = P2S - NV"), 660, 14);
    LabelDiff0b = makeLabel(this, QStringLiteral("LabelDiff0b"), QStringLiteral("Diff = P2B - NV"), 900, 14);
    LabelPlusMinus =
        makeLabel(this, QStringLiteral("LabelPlusMinus"), QStringLiteral("Risk   + / -"), 1168, 14);
    // Three-pixel separator lines: Panel4 lies between the P2B difference column (ending at 948 +
    // 56 = 1004) and Num., Panel3 between the rows and the chart side, Panel1 above the bottom
    // bar.
    Panel4 = makePanel(this, QStringLiteral("Panel4"), QRect(1009, 24, 3, 400));
    Panel3 = makePanel(this, QStringLiteral("Panel3"), QRect(1230, 0, 3, 447));
    Panel1 = makePanel(this, QStringLiteral("Panel1"), QRect(6, 447, 1761, 3));

    // The sum is right-aligned and ends before the separator Panel3: it grows to the left, over
    // room that the total leaves free.
    LabelGes = makeLabel(this, QStringLiteral("LabelGes"), QString(), 1020, 431, 96);
    // Spans 1118 to 1228, ending two pixels before Panel3; LabelGes ends at 1116, just left of it.
    LabelSum1 = makeLabel(this, QStringLiteral("LabelSum1"), QString(), 1118, 431, 110);
    LabelSum1->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    LabelF2 = makeLabel(this, QStringLiteral("LabelF2"), QStringLiteral("Press F2!"), 660, 431);
    setTextColour(LabelF2, QPalette::WindowText, kMaroon);
    setBold(LabelF2);
    // Made without a width, so it takes the width of its text.
    LabelF2->adjustSize();

    LabelH1 = makeLabel(this, QStringLiteral("LabelH1"), QStringLiteral("Intraday:"), 1232, 0);
    // 1232 + 529 ends the chart at 1761, the right edge of Panel1 and Panel2.
    ChartValues = new QCustomPlot(this);
    ChartValues->setObjectName(QStringLiteral("ChartValues"));
    ChartValues->setGeometry(1232, 16, 529, 272);
    ui::setupChart(ChartValues);
    ui::setAxisTitles(ChartValues, QStringLiteral("reading of the day"), QStringLiteral("price"));
    ui::setChartTitle(ChartValues, QString(), QStringLiteral("Intraday"), QStringLiteral("Intraday"));
    // Gives each series an object name besides its legend name.
    const auto addSeries = [this](const char* objectName, const char* name, const QPen& pen, bool points) {
        QCPGraph* series = ui::addSeries(ChartValues, QLatin1String(name), pen, points);
        series->setObjectName(QLatin1String(objectName));
        return series;
    };
    // The readings carry their points too, so that the first reading of the day is visible.
    ChartValuesLineSeries1 = addSeries("ChartValuesLineSeries1", "readings", QPen(Qt::red, 2), true);
    // The block maxima and minima series are filled by StaticAuxLines on F3 and emptied on the
    // next F3.
    ChartValuesLineSeries2 = addSeries("ChartValuesLineSeries2", "block maxima", QPen(Qt::darkYellow), true);
    ChartValuesLineSeries3 = addSeries("ChartValuesLineSeries3", "block minima", QPen(Qt::blue), true);
    ChartValuesLineSeries4 = addSeries("ChartValuesLineSeries4", "comparison", QPen(kMaroon), false);

    LabelLabelValues =
        makeLabel(this, QStringLiteral("LabelLabelValues"), QStringLiteral("Values:"), 1264, 296);
    LabelName = makeLabel(this, QStringLiteral("LabelName"), QString(), 1312, 296, 290);
    LabelNVAVG = makeLabel(this, QStringLiteral("LabelNVAVG"), QString(), 1606, 296, 155);
    LabelNVAVG->hide();
    // Holds the value text of the last fetch in a reading cycle; it is never shown, and each
    // slot's recording reads it from NewValueText.
    LabelNewValue = makeLabel(this, QStringLiteral("LabelNewValue"), QString(), 594, 0, 56);
    LabelNewValue->hide();
    // Below the rows, left of "Press F2!".
    LabelStatus = makeLabel(this, QStringLiteral("LabelStatus"), QString(), 8, 431, 644);
    // Its accessible name is its text (showStatus), "Status" while it has none.
    ui::showStatusText(LabelStatus, QString(), QStringLiteral("Status"));
    ui::showCutTextAsTooltip(LabelStatus);

    // Three 150 px columns in a 490 px wide grid; NoEditTriggers keeps the cells read-only.
    // EditInit sets the same headers again.
    StringGrid1 = new QTableWidget(0, 3, this);
    StringGrid1->setObjectName(QStringLiteral("StringGrid1"));
    StringGrid1->setGeometry(1262, 312, 490, 128);
    for (int column = 0; column < 3; ++column)
        StringGrid1->setColumnWidth(column, 150);
    StringGrid1->verticalHeader()->hide();
    StringGrid1->setEditTriggers(QAbstractItemView::NoEditTriggers);
    StringGrid1->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    StringGrid1->setHorizontalHeaderLabels(
        {QStringLiteral("Time"), QStringLiteral("Value"), QStringLiteral("Altern.")});

    DBGrid1 = new QTableView(this);
    DBGrid1->setObjectName(QStringLiteral("DBGrid1"));
    DBGrid1->setGeometry(0, 0, 10, 10);
    DBGrid1->hide();
}

void TForm1::buildBottomBar()
{
    // The bottom bar; the labels and buttons below are its children, so their coordinates count
    // from its corner.
    Panel2 = makePanel(this, QStringLiteral("Panel2"), QRect(6, 455, 1761, 24));
    LabelNo = makeLabel(Panel2, QStringLiteral("LabelNo"), QStringLiteral("Read Error"), 104, 8);
    setTextColour(LabelNo, QPalette::WindowText, kMaroon);
    setBold(LabelNo);
    LabelNo->adjustSize();
    LabelNo->hide();
    LabelF1 = makeLabel(Panel2, QStringLiteral("LabelF1"), QString(), 176, 8, 1052);
    // A child of the window, not of Panel2; DBexists and AlteKopierenUndLoeschen show it while
    // their work runs off the window thread.
    LabelWait = ui::makeWaitSign(this, QStringLiteral("LabelWait"));
    // While this label is visible, EditNameClick leaves the chart and labels as they are.
    LabelRead = makeLabel(Panel2, QStringLiteral("LabelRead"), QStringLiteral("Read..."), 1232, 8);
    setTextColour(LabelRead, QPalette::WindowText, Qt::red);
    setBold(LabelRead);
    LabelRead->adjustSize();
    LabelPre1 = makeLabel(Panel2, QStringLiteral("LabelPre1"), QString(), 1288, 8, 262);

    // Hidden and also disabled by FormKeyDown and ButtonCloseClick.
    ButtonPre = new QPushButton(QStringLiteral("Pre"), Panel2);
    ButtonPre->setObjectName(QStringLiteral("ButtonPre"));
    ButtonPre->setGeometry(1552, 2, 60, 20);
    ButtonPre->hide();
    connect(ButtonPre, &QPushButton::clicked, this, &TForm1::ButtonPreClick);

    LabelOn1 = makeLabel(Panel2, QStringLiteral("LabelOn1"), QString(), 1616, 8, 62);

    // Disabled while a key command runs in guarded; closeEvent asks the quit question only while
    // it is enabled.
    ButtonClose = new QPushButton(QStringLiteral("Close"), Panel2);
    ButtonClose->setObjectName(QStringLiteral("ButtonClose"));
    ButtonClose->setGeometry(1680, 2, 75, 20);
    connect(ButtonClose, &QPushButton::clicked, this, &TForm1::ButtonCloseClick);
}

void TForm1::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    // Showing the window again after a hide does not run FormShow a second time, so start-up with
    // its database work happens once.
    if (!formShown_) {
        formShown_ = true;
        FormShow();
    }
}

void TForm1::closeEvent(QCloseEvent* event)
{
    // The window has no close box; ButtonClose with its question is the way to quit.
    // A close request from elsewhere (window manager, session end) asks the same question.
    if (TerminationRequested) {
        // The queued exit from requestTermination closes the window without asking again.
        event->accept();
        return;
    }
    event->ignore();
    // Otherwise the request is always refused; during a key command or a reading cycle it is
    // dropped without a question.
    if (ButtonClose->isEnabled() && !ReadingActive)
        ButtonCloseClick();
}

// Installed on the application, so it sees events for every object, not just this window's
// children.
bool TForm1::eventFilter(QObject* watched, QEvent* event)
{
    switch (event->type()) {
    case QEvent::KeyPress: {
        if (!watched->isWidgetType())
            break;
        auto* receiver = static_cast<QWidget*>(watched);
        // Keys for other top-level windows are not previewed.
        if (receiver->window() != this)
            break;
        // A secondary window that holds the focus itself, not through one of its controls, gets
        // the key after the preview as its own key press.
        const bool windowItself = receiver != this && receiver->hasFocus() &&
                                  receiver->focusPolicy() != Qt::NoFocus &&
                                  qobject_cast<SecondaryWindow*>(receiver) != nullptr;
        // A previewed command key is consumed, except when the focused secondary window itself
        // received it: for example F5 then runs FormKeyDown and also reaches that window's own key
        // handling.
        return previewKey(static_cast<QKeyEvent*>(event)->key()) && !windowItself;
    }
    case QEvent::MouseButtonPress: {
        // Only a left click selects a row; the right button opens the field's context menu.
        if (static_cast<QMouseEvent*>(event)->button() != Qt::LeftButton)
            break;
        // The click is passed on after the row selection, so the field still takes the focus and
        // cursor as usual.
        const auto row = rowOfEdit_.constFind(watched);
        if (row != rowOfEdit_.constEnd())
            EditNameClick(row.value());
        break;
    }
    default:
        break;
    }
    // Without a match this lets the event go on to its receiver.
    return QWidget::eventFilter(watched, event);
}

bool TForm1::previewKey(int key)
{
    // Runs for every key, plain typing included, so each key press hides LabelRead, clears
    // LabelNVAVG and LabelPre1 and disables ButtonPre.
    FormKeyDown(key);
    // The keys of the command table end here. Other keys go on to the focused control; when it
    // passes them to its parents the first steps of FormKeyDown run again, which changes nothing.
    switch (key) {
    // The same keys as the cases of FormKeyDown; F4 and F9 have no command and go on to the
    // control.
    case Qt::Key_F1:
    case Qt::Key_F2:
    case Qt::Key_F3:
    case Qt::Key_F5:
    case Qt::Key_F6:
    case Qt::Key_F7:
    case Qt::Key_F8:
    case Qt::Key_F10:
    case Qt::Key_F11:
    case Qt::Key_F12:
        return true;
    default:
        return false;
    }
}
