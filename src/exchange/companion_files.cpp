/*
 * Works out the file names and paths of the three companion libraries, the lantern program and the
 * pebble library for each platform, and checks the companions at start. companionStartupProblem
 * loads each library, looks up its entry point, unloads it again and collects one line per failure
 * into the text shown to the user. An empty result means all three passed. The lantern helpers
 * look in the current working folder, not the companion folder.
 */
#include "exchange/companion_files.h"

#include "common/logging.h"
#include "common/paths.h"

#include <QDir>
#include <QFileInfo>
#include <QLibrary>

namespace store {

QString companionFileName(Companion companion)
{
    // Tundra is the fallback of the chain: Bramble gives libbramble.so on Linux and bramble.dll on
    // Windows.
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
    // Reached only for a value outside the three named ones.
    return "";
}

QString companionPath(Companion companion)
{
    return companionPath(companion, paths::companionFolder());
}

QString companionPath(Companion companion, const QString& folder)
{
    return QFileInfo(QDir(folder), companionFileName(companion)).absoluteFilePath();
}

QString companionStartupProblem()
{
    return companionStartupProblem(paths::companionFolder());
}

QString companionStartupProblem(const QString& folder)
{
    QStringList problems;
    for (const Companion c : {Companion::Kestrel, Companion::Bramble, Companion::Tundra}) {
        const QString file = companionPath(c, folder);
        const QString entry = QLatin1String(companionEntryPoint(c));
        QString reason;
        // Each check stops at the first failure: missing file, then failed load, then missing
        // entry point.
        if (!QFileInfo(file).isFile()) {
            reason = QStringLiteral("the file is missing");
        } else {
            QLibrary library(file);
            if (!library.load())
                reason = QStringLiteral("the file cannot be loaded (%1)").arg(library.errorString());
            else if (!library.resolve(companionEntryPoint(c)))
                reason = QStringLiteral("the library has no entry point %1").arg(entry);
            // The library is unloaded whatever the outcome; a failed unload is only logged and
            // does not count as a problem.
            if (library.isLoaded() && !library.unload())
                qCWarning(lcStore) << "companion not unloaded after the start-up check:"
                                   << library.errorString();
        }
        if (!reason.isEmpty()) {
            qCWarning(lcStore).noquote() << file << entry << reason;
            // One line per failure, for example: libkestrel.so (entry point ShowApp): the file is
            // missing.
            problems << QStringLiteral("%1 (entry point %2): %3.").arg(companionFileName(c), entry, reason);
        }
    }
    if (problems.isEmpty())
        return {};
    return QStringLiteral("The program cannot start: it needs these companion libraries in the program "
                          "folder %1.\n\n%2")
        .arg(QDir::toNativeSeparators(QDir(folder).absolutePath()), problems.join(QLatin1Char('\n')));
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
    // Both files must be present; one alone gives false.
    return QFileInfo(dir, lanternFileName()).isFile() && QFileInfo(dir, pebbleFileName()).isFile();
}

bool startLantern(ProcessStarter& starter)
{
    // The program of the working folder by its full path: a bare name would be searched in PATH.
    const QString program = QDir::current().absoluteFilePath(lanternFileName());
    // Started with no arguments; false only when the start fails, not when the program later exits
    // with an error.
    if (!starter.startDetached(program, {})) {
        qCWarning(lcStore) << "cannot start" << program;
        return false;
    }
    return true;
}

} // namespace store
