/*
 * Names the companion libraries and the lantern helper for each platform and checks a folder for
 * them. Library names follow the platform's convention: the base name with .dll on Windows, a lib
 * prefix with .dylib on macOS, and a lib prefix with .so elsewhere. The checks without an argument
 * use the program folder or the current working folder and then delegate to the overloads that
 * take a folder.
 */
#include "store/companion_files.h"

#include "common/logging.h"
#include "common/paths.h"

#include <QDir>
#include <QFileInfo>

namespace store {

QString companionFileName(Companion companion)
{
    // Any value other than Kestrel or Bramble maps to tundra; for example, Bramble gives
    // libbramble.so on Linux.
    const char* base = companion == Companion::Kestrel   ? "kestrel"
                       : companion == Companion::Bramble ? "bramble"
                                                         : "tundra";
#if defined(Q_OS_WIN)
    return QLatin1String(base) + QStringLiteral(".dll");
#elif defined(Q_OS_MACOS)
    return QStringLiteral("lib") + QLatin1String(base) + QStringLiteral(".dylib");
#else
    return QStringLiteral("lib") + QLatin1String(base) + QStringLiteral(".so");
#endif
}

const char* companionEntryPoint(Companion companion)
{
    switch (companion) {
    case Companion::Kestrel:
        return "ShowApp";
    case Companion::Bramble:
        return "ShowApp1";
    case Companion::Tundra:
        return "ShowApp3";
    }
    // Reached only for a value outside the enumeration; the caller then gets an empty entry-point
    // name.
    return "";
}

QStringList missingCompanionFiles()
{
    return missingCompanionFiles(paths::programFolder());
}

QStringList missingCompanionFiles(const QString& folder)
{
    QStringList missing;
    // Missing names keep the fixed order Kestrel, Bramble, Tundra; a directory carrying a
    // library's name is not a file and counts as missing.
    for (const Companion c : {Companion::Kestrel, Companion::Bramble, Companion::Tundra}) {
        const QString name = companionFileName(c);
        if (!QFileInfo(QDir(folder), name).isFile())
            missing << name;
    }
    return missing;
}

QString lanternFileName()
{
#ifdef Q_OS_WIN
    return QStringLiteral("lantern.exe");
#else
    return QStringLiteral("lantern");
#endif
}

QString pebbleFileName()
{
#if defined(Q_OS_WIN)
    return QStringLiteral("pebble.dll");
#elif defined(Q_OS_MACOS)
    return QStringLiteral("libpebble.dylib");
#else
    return QStringLiteral("libpebble.so");
#endif
}

bool lanternHintAvailable()
{
    return lanternHintAvailable(QDir::currentPath());
}

bool lanternHintAvailable(const QString& folder)
{
    const QDir dir(folder);
    // Both the helper program and the pebble library must be files in the folder; if either is
    // missing, the result is false.
    return QFileInfo(dir, lanternFileName()).isFile() && QFileInfo(dir, pebbleFileName()).isFile();
}

bool startLantern(ProcessStarter& starter)
{
    // The program of the working folder by its full path: a bare name would be searched in PATH.
    const QString program = QDir::current().absoluteFilePath(lanternFileName());
    // Started with no arguments and not waited for; a failed start is logged and reported as
    // false, not thrown.
    if (!starter.startDetached(program, {})) {
        qCWarning(lcStore) << "cannot start" << program;
        return false;
    }
    return true;
}

} // namespace store
