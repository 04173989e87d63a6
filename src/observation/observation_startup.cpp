// TForm1: start-up, the polling timer, quitting, closing the secondary windows and Pause.

#include "observation/observation_window.h"

#include "common/guard.h"
#include "common/ini_file.h"
#include "common/logging.h"
#include "common/off_thread_call.h"
#include "common/paths.h"
#include "common/pause.h"
#include "common/regional.h"
#include "common/ui/secondary_window.h"
#include "common/ui/wait_sign.h"
#include "exchange/companion_files.h"
#include "exchange/exchange_file.h"
#include "observation/daily_stop.h"
#include "observation/key_help.h"
#include "observation/priority.h"
#include "observation/slot_settings.h"
#include "store/value_database.h"

#include <QApplication>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QTimer>
#include <algorithm>
#include <utility>

namespace {

void zero(std::vector<double>& values)
{
    std::fill(values.begin(), values.end(), 0.0);
}

} // namespace

void TForm1::FormShow()
{
    LabelF1->setText(observation::keyHelpText(store::lanternHintAvailable(QDir::currentPath())));
    ReadingActive = false;
    ObserveFile = paths::defaultObserveFile();

    // The daily stop: after 18:10 the program says so and ends as soon as this sequence returns
    // to the event loop, before any tick.
    if (observation::isAfterDailyStop(services_.clock.time())) {
        services_.dialogs.message(
            QStringLiteral("You start the App after 18:10. After that the App does not run."));
        ODBCConnection1.disconnect();
        store::exchange::deleteFile();
        requestTermination();
    }

    ButtonClose->setEnabled(true);
    ButtonPre->setEnabled(false);
    Timer1->stop();
    LabelRead->hide();
    LabelNo->hide();
    LabelF2->hide();
    LabelNVAVG->clear();
    LabelDatum->setText(regional::dateText(services_.clock.today()));
    LabelOn1->clear();
    LabelPre1->clear();

    Init1();
    EditInit();

    ReadStart();
    SetValues();
    AnzCorrectDS();
    NoBeep();
    ignoringFailure(lcApp(), "start-up: the last stored values", [this] { ShowLastStored(); });

    Timer1->start();
    AlteKopierenUndLoeschen();
    if (!observation::requestHigherPriority())
        qCInfo(lcApp) << "start-up: running at the normal priority";
    EditName[1]->setFocus();
}

void TForm1::EditInit()
{
    SelectedSlot = 0;
    Such.clear();
    PosStart = observation::kUnsetNumber;
    PosLength = observation::kUnsetNumber;
    Opener.setOwnAvgPrice(0);

    LabelNo->hide();
    PollingOn = true;
    LabelNVAVG->clear();
    LabelName->clear();

    for (int n = 1; n <= observation::kSlotCount; ++n) {
        for (QLineEdit* edit : {EditName[n], EditKP[n], EditGewVKP[n], EditUKG[n], EditSpec[n]})
            edit->clear();
        for (QLineEdit* edit : {EditKurs[n], EditNum[n], EditDiff[n], EditDiff[10 + n]})
            edit->setText(QStringLiteral("0"));
    }

    LabelGes->clear();
    LabelSum1->clear();
    ConfiguredCount = 0;
    ReadCount = 0;
    AuxLinesOn = false;
    Opener.setHistoryShown(false);

    // Success, hit flags, NameCopy, LastPositive, NvAvgText, PredictionText and the histories.
    for (int n = 1; n <= observation::kSlotCount; ++n)
        Slots[n].resetLive();
    NoBeep();
    zero(ChartData);

    zero(PredValues);
    zero(PredValuesRev);
    SharedData.clearArrays(SharedWindowData::Clearing::All);

    StringGrid1->setHorizontalHeaderLabels(
        {QStringLiteral("Time"), QStringLiteral("Value"), QStringLiteral("Altern.")});
    DBexists();
}

void TForm1::ReadStart()
{
    const IniFile ini(QDir::current().filePath(QStringLiteral("config.ini")));
    observation::readSettings(ini, *this);
}

void TForm1::RefreshValues()
{
    ReadStart();
    SetValues();
    AnzCorrectDS();
}

void TForm1::AnzCorrectDS()
{
    QStringList shown;
    for (int n = 1; n <= observation::kSlotCount; ++n)
        shown << EditName[n]->text();
    ConfiguredCount = observation::configuredCount(shown);
}

void TForm1::DBexists()
{
    // A program that ends (the daily stop at start) reads nothing more: its end is queued to the
    // event loop, which the wait below would run too early.
    if (TerminationRequested) {
        DBAvailable = false;
        return;
    }
    // Off the window thread: a database opened for the first time gets its added indexes and
    // kept figures then, which takes seconds on millions of rows.
    bool available = false;
    QString problem;
    store::ConnectionSet& set = ODBCConnection1;
    ui::runWithWaitSign(LabelWait, [&] {
        available = store::DBexists(set);
        if (!available)
            problem = set.problem();
    });
    DBAvailable = available;
    if (DBAvailable) {
        showStatus(QString());
        return;
    }
    if (problem.isEmpty())
        problem = QStringLiteral("Database not available: the first statement failed (see the log)");
    showStatus(problem);
}

void TForm1::AlteKopierenUndLoeschen()
{
    // Moving old rows can take a while: off the window thread, with the wait sign.
    if (TerminationRequested)
        return;
    store::ConnectionSet& set = ODBCConnection1;
    const bool available = DBAvailable;
    const QDate today = services_.clock.today();
    ui::runWithWaitSign(LabelWait, [&] { store::AlteKopierenUndLoeschen(set, available, today); });
}

void TForm1::requestTermination()
{
    TerminationRequested = true;
    // exit() rather than quit(): nothing may veto the end (quit() asks the windows first).
    // Queued, so that it takes effect once control is back in the event loop, also when
    // exec() has not started yet.
    QMetaObject::invokeMethod(
        qApp, [] { QCoreApplication::exit(0); }, Qt::QueuedConnection);
}

bool TForm1::otherCommandRunning() const
{
    if (offThreadCallsRunning() > 0)
        return true;
    for (const WindowId id :
         {WindowId::History, WindowId::Hits, WindowId::Administration, WindowId::AveragePrice,
          WindowId::NvAvg, WindowId::SpecificValues, WindowId::ThousandValues}) {
        const SecondaryWindow* window = Opener.window(id);
        if (window && window->commandRunning())
            return true;
    }
    return false;
}

void TForm1::waitForOtherCommand(WaitingCycle cycle)
{
    // F12 asked while a tick waits (or the other way round) is the same one cycle.
    if (Waiting == WaitingCycle::None || cycle == WaitingCycle::ReadNow)
        Waiting = cycle;
    qCInfo(lcApp) << "reading cycle: waits until the command of a window has ended";
    CycleWait->start();
}

void TForm1::runWaitingCycle()
{
    if (Waiting == WaitingCycle::None || TerminationRequested)
        return;
    if (otherCommandRunning()) {
        CycleWait->start();
        return;
    }
    const WaitingCycle cycle = std::exchange(Waiting, WaitingCycle::None);
    if (cycle == WaitingCycle::ReadNow)
        ReadNow();
    else
        Timer1Timer();
}

void TForm1::ReadNow()
{
    if (otherCommandRunning()) {
        waitForOtherCommand(WaitingCycle::ReadNow);
        return;
    }
    ButtonClose->setEnabled(false);
    Timer1->stop();
    ignoringFailure(lcApp(), "F12: RefreshValues", [this] { RefreshValues(); });
    ignoringFailure(lcApp(), "F12: ReadValuesInternet", [this] { ReadValuesInternet(); });
    ButtonClose->setEnabled(true);
    Timer1->start();
}

void TForm1::Timer1Timer()
{
    if (TerminationRequested)
        return;
    if (otherCommandRunning()) {
        waitForOtherCommand(WaitingCycle::Tick);
        return;
    }
    LabelPre1->clear();
    LabelPre1->repaint();
    ignoringFailure(lcApp(), "tick: RefreshValues", [this] { RefreshValues(); });
    ignoringFailure(lcApp(), "tick: ReadValuesInternet", [this] { ReadValuesInternet(); });
    ignoringFailure(lcApp(), "tick: processing pending events", [] { QCoreApplication::processEvents(); });
}

void TForm1::ButtonCloseClick()
{
    // The selection stays for the case the user does not quit.
    const bool timerWasRunning = Timer1->isActive();
    Timer1->stop();
    if (Opener.historyShown())
        Opener.window(WindowId::History)->closeWindow();
    ButtonClose->setEnabled(false);
    ButtonPre->setEnabled(false);
    LabelRead->hide();
    LabelNo->hide();

    if (services_.dialogs.confirm(QStringLiteral("Quit:"),
                                  QStringLiteral("Do you want to quit the Application?"))) {
        LabelOn1->clear();
        ODBCConnection1.disconnect();
        store::exchange::deleteFile();
        requestTermination();
    }

    NoBeep();
    ButtonClose->setEnabled(true);
    if (timerWasRunning)
        Timer1->start();
    else
        LabelOn1->show();
}

void TForm1::CloseWindowsAll()
{
    // Closed by their close operation, which works also while a window has disabled its buttons.
    // A window with unsaved typing or a running command stays open as it is.
    const auto keepsOpen = [](const SecondaryWindow* window) {
        return window->holdsUnsavedInput() || window->commandRunning();
    };
    if (Opener.historyShown() && !keepsOpen(Opener.window(WindowId::History)))
        Opener.window(WindowId::History)->closeWindow();
    for (const WindowId id : {WindowId::Hits, WindowId::Administration, WindowId::AveragePrice,
                              WindowId::NvAvg, WindowId::SpecificValues, WindowId::ThousandValues}) {
        SecondaryWindow* window = Opener.window(id);
        if (!window || keepsOpen(window))
            continue;
        ignoringFailure(lcApp(), "closing a secondary window", [window] { window->closeWindow(); });
    }
}

void TForm1::Pause(int ms)
{
    services_.pause(ms);
}
