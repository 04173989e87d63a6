// The collector's entry point.
#include "bramble/collector.h"
#include "common/paths.h"
#include "support/companion_export.h"
#include "support/companion_folder.h"
#include "support/entry_guard.h"

#include <QDir>
#include <cstdint>

// Reads config.ini in the working folder, downloads every configured page, stores one row per
// stock that gave a price in 10Stocks of the database named by HistLine.dsn beside this
// library. Returns the number of rows stored; -1 when the database or the call failed.
extern "C" COMPANION_EXPORT std::int32_t ShowApp1()
{
    return companion::guardedEntry("ShowApp1", [] {
        companion::adoptOwnFolder();
        return bramble::collect(QDir::current().absoluteFilePath(QStringLiteral("config.ini")),
                                paths::inDataFolder(QStringLiteral("HistLine.dsn")),
                                bramble::DownloadLimits{});
    });
}
