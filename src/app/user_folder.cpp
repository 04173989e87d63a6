/*
 * Decides where this start keeps its files and prepares them. chooseFolders picks the user and
 * companion folders. adoptFolders makes the user folder the working folder and publishes both
 * paths. prepareUserFolder fills a new folder with a database and config.ini. anyStockConfigured
 * and firstStartHint serve a start where no slot names a stock yet.
 */
#include "app/user_folder.h"

#include "admin/administration.h"
#include "common/config_layout.h"
#include "common/ini_file.h"
#include "common/logging.h"
#include "common/paths.h"
#include "exchange/companion_files.h"
#include "store/new_database.h"

#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

namespace app {

Folders chooseFolders(const QString& programFolder, const QString& libraryFolder, const QString& requested)
{
    Folders folders;
    const auto holdsCompanions = [](const QString& folder) {
        return QFileInfo(store::companionPath(store::Companion::Bramble, folder)).isFile();
    };
    // The program counts as installed only when the program folder lacks the Bramble companion and
    // the library folder has it. When both folders have it, the build tree wins.
    const bool installed = !holdsCompanions(programFolder) && holdsCompanions(libraryFolder);
    folders.companions = installed ? QDir(libraryFolder).absolutePath() : programFolder;
    if (!requested.isEmpty())
        folders.user = QDir(requested).absolutePath();
    else if (installed)
        folders.user = defaultUserFolder();
    else
        folders.user = programFolder;
    // ownFolder is false only for a build tree started without --folder; that program folder is
    // used as it is and never set up.
    folders.ownFolder = !requested.isEmpty() || installed;
    return folders;
}

QString defaultUserFolder()
{
    return QDir(QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation))
        .filePath(QStringLiteral("observe"));
}

bool adoptFolders(const Folders& folders)
{
    if (!QDir().mkpath(folders.user) || !QDir::setCurrent(folders.user)) {
        qCWarning(lcApp).noquote() << "cannot use the folder" << folders.user;
        return false;
    }
    paths::setDataFolder(folders.user);
    paths::setCompanionFolder(folders.companions);
    // setCurrent runs first so that config.ini is read from the user folder. The environment
    // variable then carries that folder to the processes the program starts.
    qputenv(paths::kDataFolderVariable, QFile::encodeName(folders.user));
    return true;
}

FolderSetup prepareUserFolder(const QString& folder)
{
    FolderSetup setup;
    const QDir dir(folder);
    if (!dir.mkpath(QStringLiteral("."))) {
        setup.error = QStringLiteral("cannot make the folder %1").arg(QDir::toNativeSeparators(folder));
        return setup;
    }
    // Only a missing HistLine.dsn leads to a new embedded database, so a DSN that names another
    // database is left alone. A failure here returns before config.ini is written.
    if (!QFileInfo::exists(dir.filePath(QStringLiteral("HistLine.dsn")))) {
        const store::NewDatabase made = store::createEmbeddedDatabase(folder);
        setup.madeDatabase = made.madeDatabase;
        if (!made.ok()) {
            setup.error = made.error;
            return setup;
        }
    }
    const QString config = dir.filePath(config::kFileName);
    if (!QFileInfo::exists(config)) {
        // The file that Update would store from an untouched window.
        admin::SlotRows rows{};
        const config::WriteResult written =
            config::write(config, admin::updateChanges(admin::withSearchDefaults({}), 0, rows));
        // A failed write returns before madeConfig is set, so a true madeConfig means the file was
        // written.
        if (!written) {
            setup.error = written.error;
            return setup;
        }
        setup.madeConfig = true;
    }
    return setup;
}

bool anyStockConfigured(const QString& configPath)
{
    const IniFile ini(configPath);
    for (int n = 1; n <= config::kSlotCount; ++n) {
        const QString name = config::readSlot(ini, n).Name.trimmed();
        // A name that is blank after trimming, or equal to "./.", does not count. The first other
        // name ends the scan with true.
        if (!name.isEmpty() && name != config::kUnsetName)
            return true;
    }
    return false;
}

QString firstStartHint()
{
    return QStringLiteral("No stock yet: click a row, choose its name in the list and press Set, paste the "
                          "address of its quote page into Link, try it with Test, then press Update.");
}

} // namespace app
