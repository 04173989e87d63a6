// TForm1: the reading cycle ReadValuesInternet.
//
// The collector stores the newest readings, then every slot with a page address gets its newest
// value from 10Stocks (observation::ReadingCycle), which the window shows; each slot is handed to the
// prediction export; last, all slots are evaluated. The closing part (label, Close button,
// ReadingActive, timer, daily stop) runs whatever happened before it.

#include "observation/observation_window.h"

#include "common/guard.h"
#include "common/logging.h"
#include "common/off_thread_call.h"
#include "common/ui/controls.h"
#include "exchange/exchange_file.h"
#include "observation/daily_stop.h"
#include "observation/reading_cycle.h"

#include <QCoreApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>

void TForm1::ReadValuesInternet()
{
    // The start time decides the daily stop at the end; the timer goes back to its state.
    const QDateTime cycleStart = services_.clock.now();
    const QTime startTime = cycleStart.time();
    const bool timerWasActive = Timer1->isActive();
    ReadingActive = true;

    bool collectorFailed = false;
    try {
        // The window shows that a cycle runs: value cells at "0", "Read...", no Close.
        Timer1->stop();
        ButtonPre->setEnabled(false);
        LabelName->clear();
        LabelOn1->clear();
        NoBeep();
        ignoringFailure(lcApp(), "reading cycle: clearing the chart", [this] { ChartLeeren(); });
        LabelRead->show();
        LabelNo->hide();
        LabelNVAVG->clear();
        for (int n = 1; n <= observation::kSlotCount; ++n)
            EditKurs[n]->setText(QStringLiteral("0"));
        ButtonClose->setEnabled(false);
        ignoringFailure(lcApp(), "reading cycle: processing pending events",
                        [] { QCoreApplication::processEvents(); });

        // The collector downloads on a worker thread; the window keeps painting meanwhile and
        // drops the keys pressed (ReadingActive). Its end is awaited before the database is read.
        bool collected = false;
        store::Companions& companions = services_.companions;
        runOffThread(
            [&collected, &companions] { collected = observation::ReadingCycle::runCollector(companions); },
            InputWhileWaiting::Process);
        if (!collected) {
            collectorFailed = true;
            services_.dialogs.message(QStringLiteral("Coll-Fehler"));
        }

        // A database that was not available is tried again at every cycle.
        if (!DBAvailable)
            DBexists();
        observation::ReadingCycle cycle(*this, ODBCConnection1, services_.clock, cycleStart);
        cycle.begin();
        for (int n = 1; n <= observation::kSlotCount; ++n) {
            const observation::ReadingCycle::SlotReading reading =
                cycle.readSlot(n, DBAvailable, NvRecordCount);
            if (reading.fetched) {
                EditKurs[n]->setText(reading.valueText);
                if (!reading.failed)
                    LabelNewValue->setText(NewValueText);
            }
            showFreshness(n);
            // A failed read is not a price: no pre-check and no observation-file line from it.
            // The windows close all the same, as in every cycle.
            if (!reading.failed)
                ignoringFailure(lcApp(), "reading cycle: prediction export",
                                [this, n] { StoreSpecValuesPred(n); });
            else
                CloseWindowsAll();
        }
        if (cycle.databaseFailed())
            DBAvailable = false;

        if (collectorFailed)
            showStatus(QStringLiteral("Collector failed: no prices were read in the cycle of ") +
                       startTime.toString(QStringLiteral("HH:mm")));
        else
            showStatus(cycle.statusText());

        // The chart is cleared again and every slot evaluated with its new value.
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

    // Always: the window is usable again and the timer back in its state.
    // The selected row stays selected (F5 needs its name shown); its chart comes with a click.
    if (isSlot(SelectedSlot))
        LabelName->setText(EditName[SelectedSlot]->text() + Slots[SelectedSlot].PredictionText);
    LabelRead->hide();
    ButtonClose->setEnabled(true);
    ReadingActive = false;
    if (timerWasActive)
        Timer1->start();
    qCInfo(lcApp) << "reading cycle" << ReadCount << "done";

    if (observation::isAfterDailyStop(startTime)) {
        ODBCConnection1.disconnect();
        store::exchange::deleteFile();
        requestTermination();
    } else if (collectorFailed) {
        // After a failing collector the program ends without the orderly clean-up.
        requestTermination();
    }
}

void TForm1::showStatus(const QString& text)
{
    ui::showStatusText(LabelStatus, text, QStringLiteral("Status"));
    if (!text.isEmpty())
        qCInfo(lcApp).noquote() << "status:" << text;
}

void TForm1::ShowLastStored()
{
    if (!DBAvailable)
        return;
    int shown = 0;
    for (int n = 1; n <= observation::kSlotCount; ++n) {
        observation::StockSlot& slot = Slots[n];
        if (slot.Url == observation::kUnsetName)
            continue;
        const std::optional<observation::LastStoredValue> last =
            observation::lastStoredValue(ODBCConnection1, slot.Name, services_.clock.today());
        if (!last)
            continue;
        // Shown as it is, stale, and no hit: the first cycle reads and evaluates it.
        slot.LastValueText = last->valueText;
        slot.Stale = true;
        slot.ReadFailed = true;
        slot.ValueTip = last->tip;
        EditKurs[n]->setText(last->valueText);
        showFreshness(n);
        ++shown;
    }
    if (shown > 0)
        showStatus(QStringLiteral("Last stored prices shown; they are evaluated from the first reading on"));
}

void TForm1::showFreshness(int n)
{
    if (!isSlot(n))
        return;
    const observation::StockSlot& slot = Slots[n];
    QLineEdit* cell = EditKurs[n];
    QFont font = cell->font();
    font.setItalic(slot.Stale);
    cell->setFont(font);
    QPalette colours = cell->palette();
    colours.setColor(QPalette::Text, slot.Stale ? QColor(Qt::darkGray) : defaultTextColour_);
    cell->setPalette(colours);
    cell->setToolTip(slot.ValueTip);
}
