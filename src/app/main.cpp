// observe: watches up to ten stocks through the trading day.

#include "admin/administration_window.h"
#include "admin/average_price_window.h"
#include "admin/nvavg_window.h"
#include "admin/specific_values_window.h"
#include "app/message_dialogs.h"
#include "app/observation_window.h"
#include "app/sine_tone.h"
#include "common/clock.h"
#include "history/history_window.h"
#include "store/companion_files.h"
#include "store/database.h"
#include "store/library_companions.h"
#include "store/qprocess_starter.h"
#include "store/thousand_values_window.h"
#include "store/values_with_hits_window.h"

#include <QApplication>
#include <QMessageBox>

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
    const ObservationServices services{appClock(), dialogs, tone, processStarter, connections, companions};

    // The eight windows, in this order, once each for the whole run. TForm1 is declared first so
    // that it is destroyed last, after the windows it may have become the parent of.
    TForm1 form1(services);
    TForm2 form2;
    TForm3 form3;
    TForm4 form4;
    TForm5 form5;
    TForm6 form6;
    TForm7 form7;
    TForm8 form8;
    form1.setSecondaryWindows({&form2, &form3, &form4, &form5, &form6, &form7, &form8});

    form1.show();
    return application.exec();
}
