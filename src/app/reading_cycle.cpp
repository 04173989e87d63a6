// TForm1: the reading cycle ReadValuesInternet.
//
// One cycle: the collector stores the newest readings, then every slot with a page address gets
// its newest value from 10Stocks, which is shown, recorded with the time of day and handed to the
// prediction export; last, all slots are evaluated. The closing steps (label, Close button,
// ReadingActive, timer, daily stop) run whatever happened before them.

#include "app/observation_window.h"

#include "app/daily_stop.h"
#include "common/guard.h"
#include "app/reading_record.h"
#include "common/logging.h"
#include "common/regional.h"
#include "store/exchange_file.h"
#include "store/sql_texts.h"

#include <QCoreApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>

namespace {

// The newest value of one stock as text: NV of the newest row, the empty text when the stock
// has no row, "-1" when the database fails now.
QString fetchNewestValue(store::ConnectionSet& connection, const QString& name, int& recordCount)
{
    try {
        store::Result& result = connection.openDatabase(store::sql::newestValue(name));
        recordCount = result.recordCount();
        result.first();
        if (result.isEmpty())
            return QString();
        return result.field(QStringLiteral("NV"));
    } catch (const std::exception& e) {
        qCWarning(lcApp) << "reading cycle: the value of" << name << "cannot be read:" << e.what();
        return QStringLiteral("-1");
    }
}

} // namespace

void TForm1::ReadValuesInternet()
{
    // 1-2: the time for the daily stop, the timer's state.
    const QTime startTime = services_.clock.time();
    const bool timerWasActive = Timer1->isActive();
    ReadingActive = true;

    bool collectorFailed = false;
    try {
        // 3-8: the window shows that a cycle runs.
        Timer1->stop();
        ButtonPre->setEnabled(false);
        LabelName->clear();
        LabelOn1->clear();
        NoBeep();
        ignoringFailure(lcApp(), "reading cycle: clearing the chart", [this] { ChartLeeren(); });
        LabelRead->show();
        LabelNo->hide();
        LabelNVAVG->clear();
        for (int n = 1; n <= app::kSlotCount; ++n)
            EditKurs[n]->setText(QStringLiteral("0"));
        ButtonClose->setEnabled(false);
        ignoringFailure(lcApp(), "reading cycle: processing pending events", [] { QCoreApplication::processEvents(); });

        // 9: the collector stores the newest readings.
        try {
            services_.companions.CallShowApp1(QString());
        } catch (const std::exception& e) {
            qCCritical(lcApp) << "reading cycle: the collector raised an error:" << e.what();
            collectorFailed = true;
            services_.dialogs.message(QStringLiteral("Coll-Fehler"));
        }

        // 10: the index of this cycle's readings.
        const int k = app::nextReadingIndex(Slots, ReadCount);

        // 11: every slot in turn.
        for (int n = 1; n <= app::kSlotCount; ++n) {
            app::StockSlot& slot = Slots[n];
            const bool fetched = slot.Url != app::kUnsetName && DBAvailable;
            if (fetched) {
                const QString text = fetchNewestValue(ODBCConnection1, slot.Name, NvRecordCount);
                EditKurs[n]->setText(text);
                LabelNewValue->setText(EditKurs[n]->text());
            }
            if (slot.NameCopy != app::kUnsetName) {
                // A named slot without a page address has no reading of its own: it records 0,
                // never the value that another slot fetched last.
                const QString recorded = slot.Url != app::kUnsetName ? LabelNewValue->text() : QString();
                app::recordReading(slot, k, recorded, services_.clock.time());
            }
            ignoringFailure(lcApp(), "reading cycle: prediction export", [this, n] { StoreSpecValuesPred(n); });
        }

        // 12-13: chart cleared, every slot evaluated.
        ChartLeeren();
        LabelPre1->clear();
        LabelName->clear();
        NoBeep();
        UseDiff();
    } catch (const std::exception& e) {
        qCWarning(lcApp) << "reading cycle: ended early:" << e.what();
    } catch (...) {
        qCWarning(lcApp) << "reading cycle: ended early";
    }

    // 14-16 always run.
    LabelRead->hide();
    ButtonClose->setEnabled(true);
    ReadingActive = false;
    if (timerWasActive)
        Timer1->start();

    if (app::isAfterDailyStop(startTime)) {
        ODBCConnection1.disconnect();
        store::exchange::deleteFile();
        requestTermination();
    } else if (collectorFailed) {
        // After a failing collector the program ends without the orderly clean-up.
        requestTermination();
    }
}
