#include "lists/values_with_hits_window.h"

#include "common/guard.h"
#include "common/logging.h"
#include "common/paths.h"
#include "common/services.h"
#include "common/ui/controls.h"
#include "common/ui/wait_sign.h"
#include "lists/hits_export.h"
#include "lists/hits_list.h"
#include "store/result_table_model.h"
#include "store/value_database.h"

#include <QCoreApplication>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QShowEvent>
#include <QTableView>

namespace {

const QString kCaption = QStringLiteral("Show Values with Hits");

// Lets pending window messages run once; a failure is logged and ignored.
void letMessagesRun()
{
    ignoringFailure(lcStore(), "values with hits: processing pending events",
                    [] { QCoreApplication::processEvents(); });
}

} // namespace

TForm3::TForm3(const WindowContext& context)
    : SecondaryWindow(context, QStringLiteral("TForm3"), kCaption, QSize(911, 394), QPoint(8, 8)),
      ODBCConnection3a(std::make_unique<store::ConnectionSet>(context.services.connections))
{
    QWidget* area = client();
    ButtonClose->setGeometry(12, 6, 75, 25);
    ButtonClose1 =
        ui::makeButton(area, QStringLiteral("ButtonClose1"), QStringLiteral("Close"), QRect(12, 363, 75, 25));
    ButtonDown =
        ui::makeButton(area, QStringLiteral("ButtonDown"), QStringLiteral("Down"), QRect(825, 6, 75, 25));
    ButtonSH = ui::makeButton(area, QStringLiteral("ButtonSH"), QStringLiteral("Spec. Hist"),
                              QRect(825, 363, 75, 25));
    LabelDown = ui::makeLabel(area, QStringLiteral("LabelDown"), QString(), 96, 12, 721);
    ui::showCutTextAsTooltip(LabelDown);
    connect(ButtonClose1, &QPushButton::clicked, this, &TForm3::ButtonCloseClick);
    connect(ButtonDown, &QPushButton::clicked, this, &TForm3::ButtonDownClick);
    connect(ButtonSH, &QPushButton::clicked, this, &TForm3::ButtonSHClick);

    DBGrid3a = ui::makeGrid(area, QStringLiteral("DBGrid3a"), QRect(12, 37, 888, 320));
    DBGrid3a->verticalHeader()->show(); // the row indicator
    DataSource3a = new store::ResultTableModel(this);
    DataSource3a->setObjectName(QStringLiteral("DataSource3a"));
    DBGrid3a->setModel(DataSource3a);

    LabelDatabase = ui::makeNotice(area, QStringLiteral("LabelDatabase"), QRect(112, 150, 688, 60));
    LabelWait = ui::makeWaitSign(area, QStringLiteral("LabelWait"));
}

TForm3::~TForm3()
{
    // The grid lets go of the rows before they go.
    DataSource3a->setResult(nullptr);
}

void TForm3::showEvent(QShowEvent* event)
{
    SecondaryWindow::showEvent(event);
    // A spontaneous show event is the system's (a minimised main window restored), not a showing.
    if (!event->spontaneous())
        FormShow();
}

bool TForm3::DBExists3()
{
    return store::probeOtherWindow(*ODBCConnection3a);
}

void TForm3::FormShow()
{
    DBOk = true;
    ButtonClose->setEnabled(true);
    ButtonClose1->setEnabled(true);
    ButtonSH->setEnabled(true);
    ButtonDown->setEnabled(false);
    setWindowTitle(kCaption);
    ui::showStatusText(LabelDown, QString());

    // The list of the last showing goes first (an export still running keeps its own rows).
    DataSource3a->setResult(nullptr);
    SQLQuery3a.reset();

    ui::showNotice(LabelDatabase, QString());

    // The probe and the statement run off the window thread: without hits the statement reads
    // every row before it can say so. The window paints meanwhile, with the wait sign.
    const CommandScope running(*this);
    std::shared_ptr<store::Result> listed;
    bool moreThanOne = false;
    QString problem;
    store::ConnectionSet& set = *ODBCConnection3a;
    ui::runWithWaitSign(LabelWait, [&] {
        DBOk = store::probeOtherWindow(set);
        if (!DBOk) {
            problem = set.problem();
            return;
        }
        ignoringFailure(lcStore(), "values with hits: the hits statement", [&] {
            listed = store::openHitsList(set);
            // The first rows for the columns to fit to; the grid fetches the rest as it scrolls.
            listed->fetchMore(store::ResultTableModel::kFetchBatch);
            moreThanOne = store::holdsMoreThanOneRow(*listed);
        });
    });

    if (DBOk) {
        SQLQuery3a = listed;
        DataSource3a->setResult(SQLQuery3a.get());
        DBGrid3a->viewport()->update();
        ui::fitGridColumns(DBGrid3a);
    } else {
        ui::showDatabaseProblem(LabelDatabase, problem);
    }

    if (SQLQuery3a && moreThanOne)
        ButtonDown->setEnabled(true);
    ButtonDown->repaint();
    letMessagesRun();
    ButtonClose->repaint();
    ButtonClose1->repaint();
}

void TForm3::ButtonDownClick()
{
    setButtonsEnabled(false);
    repaintButtons();

    // The rows stay alive even if the window lists them anew while the export lets the window paint.
    const std::shared_ptr<store::Result> rows = SQLQuery3a;
    if (rows) {
        const ui::WaitSign wait;
        QString said;
        ignoringFailure(lcStore(), "values with hits: the hits file", [&rows, &said] {
            const QString path = paths::defaultHitsFile();
            QString error;
            if (store::writeHitsFile(
                    *rows, path, [] { QCoreApplication::processEvents(); }, &error))
                said = QString::number(rows->recordCount()) + QStringLiteral(" rows written to ") + path;
            else
                said = QStringLiteral("hits.txt not written: ") + error;
        });
        // Says what it did: the rows and the path, or why nothing was written.
        ui::showStatusText(LabelDown,
                           said.isEmpty() ? QStringLiteral("hits.txt not written (see the log)") : said);
    }

    enableButtonsAfterWork();
    repaintButtons();
    letMessagesRun();
}

QString TForm3::currentStock() const
{
    const QAbstractItemModel* model = DBGrid3a->model();
    if (!model || model->rowCount() == 0)
        return {};
    const QModelIndex current = DBGrid3a->currentIndex();
    return model->index(current.isValid() ? current.row() : 0, 0).data().toString();
}

void TForm3::ButtonSHClick()
{
    // The 1000 values of the stock in the current row, whatever the main window handed over last.
    const QString stock = currentStock();
    if (stock.isEmpty()) {
        services().dialogs.message(QStringLiteral("No hit is listed, so there is no stock to show."));
        return;
    }
    setButtonsEnabled(false);
    repaintButtons();
    opener().setStockName(WindowId::ThousandValues, stock);
    opener().showWindow(WindowId::ThousandValues);
    enableButtonsAfterWork();
    repaintButtons();
    letMessagesRun();
}

void TForm3::ButtonCloseClick()
{
    setButtonsEnabled(false);
    repaintButtons();
    SecondaryWindow::ButtonCloseClick();
    // The hidden list is loaded anew at the next showing: its rows and its open statement (which
    // would keep the database's read snapshot) go now. A running export keeps its own rows.
    DataSource3a->setResult(nullptr);
    SQLQuery3a.reset();
}

void TForm3::setButtonsEnabled(bool enabled)
{
    for (QPushButton* button : {ButtonClose, ButtonClose1, ButtonDown, ButtonSH})
        button->setEnabled(enabled);
}

void TForm3::enableButtonsAfterWork()
{
    ButtonClose->setEnabled(true);
    ButtonClose1->setEnabled(true);
    ButtonSH->setEnabled(true);
    ButtonDown->setEnabled(SQLQuery3a && store::holdsMoreThanOneRow(*SQLQuery3a));
}

void TForm3::repaintButtons()
{
    for (QPushButton* button : {ButtonClose, ButtonClose1, ButtonDown, ButtonSH})
        button->repaint();
}
