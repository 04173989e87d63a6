// observe: watches up to ten stocks through the trading day.
//
//   observe [--folder DIR]                     the program on the user folder DIR
//   observe [--folder DIR] --import NAME FILE  past prices of a stock into its value database

#include "admin/administration_window.h"
#include "app/price_import_command.h"
#include "app/single_instance.h"
#include "app/user_folder.h"
#include "app/window_set.h"
#include "common/clock.h"
#include "common/config_layout.h"
#include "common/logging.h"
#include "desktop/dbus_notifier.h"
#include "desktop/message_dialogs.h"
#include "desktop/qprocess_starter.h"
#include "desktop/sine_tone.h"
#include "exchange/companion_files.h"
#include "exchange/library_companions.h"
#include "observation/observation_window.h"
#include "store/database.h"

#include <QApplication>
#include <QCommandLineParser>
#include <QDir>
#include <cstdlib>
#include <cstring>

namespace {

struct Options {
    QString folder;
    QString importName; // empty: no import
    QString importFile;
};

// The command line; ends the process with a usage text when it cannot be read.
Options readOptions(const QCoreApplication& application)
{
    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral("Watches up to ten stocks through the trading day."));
    parser.addHelpOption();
    const QCommandLineOption folder(
        QStringLiteral("folder"), QStringLiteral("The folder of config.ini, HistLine.dsn and the database."),
        QStringLiteral("DIR"));
    const QCommandLineOption import(QStringLiteral("import"),
                                    QStringLiteral("Adds the past prices of FILE (date and price per line) "
                                                   "to the stock NAME, then ends."),
                                    QStringLiteral("NAME"));
    parser.addOption(folder);
    parser.addOption(import);
    parser.addPositionalArgument(QStringLiteral("FILE"), QStringLiteral("with --import: the prices"));
    parser.process(application);
    Options options{parser.value(folder), parser.value(import), {}};
    const QStringList files = parser.positionalArguments();
    if (parser.isSet(import) ? files.size() != 1 : !files.isEmpty()) {
        QTextStream(stderr) << "observe: "
                            << (parser.isSet(import) ? "--import needs NAME and one FILE"
                                                     : "unknown arguments")
                            << "\n\n"
                            << parser.helpText();
        std::exit(2);
    }
    if (parser.isSet(import))
        options.importFile = files.front();
    return options;
}

bool wantsImport(int argc, char* argv[])
{
    for (int i = 1; i < argc; ++i)
        if (std::strcmp(argv[i], "--import") == 0 || std::strncmp(argv[i], "--import=", 9) == 0)
            return true;
    return false;
}

// The folders of this start, made the program's own; a new user folder is set up.
// problem: set when the user folder cannot be made or entered; the program cannot run then.
app::Folders enterFolders(const Options& options, QString& problem)
{
    const QString programFolder = QCoreApplication::applicationDirPath();
    const app::Folders folders = app::chooseFolders(
        programFolder, QDir(programFolder).filePath(QStringLiteral(OBSERVE_LIBRARY_FOLDER)), options.folder);
    if (!folders.ownFolder)
        return folders;
    if (!app::adoptFolders(folders)) {
        problem = QStringLiteral("The program cannot start: it cannot make or enter its folder %1.")
                      .arg(QDir::toNativeSeparators(folders.user));
        return folders;
    }
    // What cannot be made here shows where it is missed (the status line names the database).
    const app::FolderSetup setup = app::prepareUserFolder(folders.user);
    if (!setup.error.isEmpty())
        qCWarning(lcApp).noquote() << "set-up of" << folders.user << "incomplete:" << setup.error;
    return folders;
}

int importPrices(int argc, char* argv[])
{
    QCoreApplication application(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("observe"));
    const Options options = readOptions(application);
    QTextStream out(stdout);
    QTextStream err(stderr);
    QString problem;
    enterFolders(options, problem);
    if (!problem.isEmpty()) {
        err << "observe --import: " << problem << "\n";
        return 1;
    }
    return app::runPriceImport(options.importName, options.importFile, out, err);
}

} // namespace

int main(int argc, char* argv[])
{
    if (wantsImport(argc, argv))
        return importPrices(argc, argv);

    // Scaled to the screen's resolution, without rounding the factor.
    QGuiApplication::setHighDpiScaleFactorRoundingPolicy(Qt::HighDpiScaleFactorRoundingPolicy::PassThrough);
    QApplication application(argc, argv);
    QApplication::setApplicationName(QStringLiteral("observe"));
    QApplication::setApplicationDisplayName(QStringLiteral("Observation"));
    // The menu entry (data/), so that the desktop groups the windows under its name and icon.
    QGuiApplication::setDesktopFileName(QStringLiteral("io.github.observe_stocks.observe"));
    const Options options = readOptions(application);

    MessageDialogs dialogs;
    QString folderProblem;
    const app::Folders folders = enterFolders(options, folderProblem);
    if (!folderProblem.isEmpty()) {
        dialogs.message(folderProblem);
        return 1;
    }

    // One program per folder: a second start hands over to the first and ends.
    app::SingleInstance instance(folders.user);
    if (!instance.tryLock()) {
        const QString message = app::alreadyRunningMessage(folders.user);
        QTextStream(stderr) << "observe: " << message << "\n";
        if (!instance.askToRaise())
            qCWarning(lcApp) << "the running program did not answer";
        dialogs.message(message);
        return 0;
    }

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
    TForm1& mainWindow = windows.create();
    mainWindow.show();
    instance.listen([&mainWindow] {
        mainWindow.setWindowState((mainWindow.windowState() & ~Qt::WindowMinimized) | Qt::WindowActive);
        mainWindow.show();
        mainWindow.raise();
        mainWindow.activateWindow();
    });

    // A folder without a stock: the administration window tells what to fill in.
    if (folders.ownFolder && !app::anyStockConfigured(config::defaultPath())) {
        qCInfo(lcApp) << "first start (no stock set up yet): the administration window tells what to fill in";
        mainWindow.ShowAdministration();
        windows.form4->showInfo(app::firstStartHint());
    }
    return application.exec();
}
