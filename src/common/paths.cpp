/*
 * Resolves the program, data and companion folders and builds file paths inside them. The data and
 * companion folders fall back to the program folder while their override string is empty, and the
 * program folder falls back to the executable's or working folder. The default observe and hits
 * files sit in a fixed c:\temp on Windows and in the home folder's temp folder elsewhere, which
 * userTempFolder makes on demand.
 */
#include "common/paths.h"

#include <QCoreApplication>
#include <QDir>

namespace {
QString overrideFolder;
QString dataOverride;
QString companionOverride;
} // namespace

namespace paths {

QString programFolder()
{
    if (!overrideFolder.isEmpty())
        return overrideFolder;
    // Before a QCoreApplication exists applicationDirPath cannot be asked, so the current working
    // directory is returned instead.
    if (QCoreApplication::instance())
        return QCoreApplication::applicationDirPath();
    return QDir::currentPath();
}

void setProgramFolder(const QString& folder)
{
    overrideFolder = folder;
}

QString inProgramFolder(const QString& name)
{
    return QDir(programFolder()).filePath(name);
}

QString dataFolder()
{
    return dataOverride.isEmpty() ? programFolder() : dataOverride;
}

void setDataFolder(const QString& folder)
{
    dataOverride = folder;
}

QString inDataFolder(const QString& name)
{
    return QDir(dataFolder()).filePath(name);
}

QString companionFolder()
{
    return companionOverride.isEmpty() ? programFolder() : companionOverride;
}

void setCompanionFolder(const QString& folder)
{
    companionOverride = folder;
}

QString userTempFolder()
{
#ifdef Q_OS_WIN
    const QString folder = QStringLiteral("c:/temp");
#else
    const QString folder = QDir::home().filePath(QStringLiteral("temp"));
#endif
    // mkpath also makes missing parent folders; its result is ignored, so the path comes back even
    // when it could not be made.
    QDir().mkpath(folder);
    return folder;
}

QString defaultObserveFile()
{
#ifdef Q_OS_WIN
    // The Windows path is fixed and does not go through userTempFolder, so c:\temp is not made
    // here.
    return QStringLiteral("c:\\temp\\observe.csv");
#else
    return QDir(userTempFolder()).filePath(QStringLiteral("observe.csv"));
#endif
}

QString defaultHitsFile()
{
#ifdef Q_OS_WIN
    return QStringLiteral("C:\\temp\\hits.txt");
#else
    return QDir(userTempFolder()).filePath(QStringLiteral("hits.txt"));
#endif
}

} // namespace paths
