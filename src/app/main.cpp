// observe: watches up to ten stocks through the trading day.

#include "app/window_set.h"
#include "common/clock.h"
#include "desktop/dbus_notifier.h"
#include "desktop/message_dialogs.h"
#include "desktop/qprocess_starter.h"
#include "desktop/sine_tone.h"
#include "exchange/companion_files.h"
#include "exchange/library_companions.h"
#include "observation/observation_window.h"
#include "store/database.h"

#include <QApplication>

int main(int argc, char* argv[])
{
    // Scaled to the screen's resolution, without rounding the factor.
    QGuiApplication::setHighDpiScaleFactorRoundingPolicy(Qt::HighDpiScaleFactorRoundingPolicy::PassThrough);
    QApplication application(argc, argv);
    QApplication::setApplicationName(QStringLiteral("observe"));
    QApplication::setApplicationDisplayName(QStringLiteral("Observation"));

    MessageDialogs dialogs;
    if (const QString problem = store::companionStartupProblem(); !problem.isEmpty()) {
        dialogs.message(problem);
        return 1;
    }

    SineTone tone;
    store::QProcessStarter processStarter;
    store::DsnConnectionFactory connections;
    store::LibraryCompanions companions;
    DBusNotifier notifier;
    const Services services{appClock(), dialogs, tone, processStarter, connections, companions, notifier};

    // The eight windows, in order, once each for the whole run.
    WindowSet windows(services);
    windows.create().show();
    return application.exec();
}
