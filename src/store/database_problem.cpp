// Why a database cannot be used, in words for the status line of the main window.

#include "common/logging.h"
#include "common/paths.h"
#include "store/database.h"
#include "store/dsn_file.h"
#include "store/sql_texts.h"

#include <QDir>
#include <QFileInfo>
#include <sqlite3.h>

namespace store {

namespace {

// Every text this file returns starts with this prefix, so the status line can show it exactly as
// it is.
const QString kPrefix = QStringLiteral("Database not available: ");

// The embedded engine's file: opened read-only without creating it, the probe's table looked at.
QString embeddedProblem(const QString& shownName, const QString& file)
{
    // A missing file is reported before anything is opened, because the read-only open below never
    // creates a file and its error text would say less.
    if (!QFileInfo::exists(file))
        return kPrefix + QStringLiteral("HistLine.dsn names %1, which does not exist").arg(shownName);
    sqlite3* db = nullptr;
    int rc = sqlite3_open_v2(file.toUtf8().constData(), &db, SQLITE_OPEN_READONLY, nullptr);
    QString problem;
    if (rc == SQLITE_OK) {
        // The timeout is in milliseconds: the probe waits up to two seconds for another program's
        // lock before giving up with SQLITE_BUSY.
        sqlite3_busy_timeout(db, 2000);
        sqlite3_stmt* statement = nullptr;
        rc = sqlite3_prepare_v2(db, "SELECT ID FROM \"10Stocks\" LIMIT 1", -1, &statement, nullptr);
        if (rc == SQLITE_OK)
            rc = sqlite3_step(statement);
        sqlite3_finalize(statement);
        // A row and no row both show that the table exists and can be read, so both count as
        // success; only a failed prepare or step leaves an error in rc.
        if (rc == SQLITE_ROW || rc == SQLITE_DONE)
            rc = SQLITE_OK;
    }
    // Masking with 0xff turns an extended result code such as SQLITE_BUSY_SNAPSHOT into its
    // primary code, so the branches below test primary codes only.
    const int primary = rc & 0xff;
    if (primary == SQLITE_NOTADB)
        problem = kPrefix + QStringLiteral("%1 is not a database").arg(shownName);
    else if (primary == SQLITE_BUSY || primary == SQLITE_LOCKED)
        problem = kPrefix + QStringLiteral("%1 is locked by another program").arg(shownName);
    else if (primary == SQLITE_CANTOPEN || primary == SQLITE_PERM || primary == SQLITE_READONLY)
        problem = kPrefix + QStringLiteral("%1 cannot be opened").arg(shownName);
    else if (primary == SQLITE_ERROR && db &&
             QString::fromUtf8(sqlite3_errmsg(db)).contains(QStringLiteral("no such table")))
        problem = kPrefix + QStringLiteral("%1 has no table 10Stocks").arg(shownName);
    else if (primary != SQLITE_OK)
        problem =
            kPrefix + QStringLiteral("%1: %2").arg(shownName, db ? QString::fromUtf8(sqlite3_errmsg(db))
                                                                 : QString::fromUtf8(sqlite3_errstr(rc)));
    // db may be set even when the open failed; sqlite3_close also accepts a null pointer, so the
    // handle is released on every path.
    sqlite3_close(db);
    return problem;
}

} // namespace

// The base factory cannot tell, so it reports no problem.
QString ConnectionFactory::problem()
{
    return QString();
}

QString DsnConnectionFactory::problem()
{
    // When dsnPath_ is empty, HistLine.dsn in the data folder is probed instead.
    return databaseProblem(dsnPath_.isEmpty() ? paths::inDataFolder(QStringLiteral("HistLine.dsn"))
                                              : dsnPath_);
}

QString databaseProblem(const QString& dsnPath)
{
    // The checks run from the outside in: the DSN file, then its keys, then the database it names.
    // The first text returned therefore names the outermost problem.
    if (!QFileInfo::exists(dsnPath))
        return kPrefix +
               QStringLiteral("HistLine.dsn is missing in %1").arg(QFileInfo(dsnPath).absolutePath());
    DsnSettings dsn;
    try {
        dsn = readDsn(dsnPath);
    } catch (const std::exception& e) {
        // readDsn throws for a file that cannot be read or that names no Driver; its text follows
        // the prefix.
        return kPrefix + QStringLiteral("HistLine.dsn cannot be used: ") + QString::fromUtf8(e.what());
    }
    if (isEmbeddedDriver(dsn.driver)) {
        const QString database = dsn.value(QStringLiteral("Database")).trimmed();
        if (database.isEmpty())
            return kPrefix + QStringLiteral("HistLine.dsn names no database file");
        // A relative Database value is resolved against the DSN's folder, not the working folder:
        // Database=histline.db in /data/HistLine.dsn probes /data/histline.db.
        return embeddedProblem(database, QFileInfo(QDir(dsn.folder), database).absoluteFilePath());
    }
    try {
        // For every other driver, the probe is a real connection plus the probe statement; success
        // gives the empty text.
        std::unique_ptr<Connection> connection = openDsn(dsnPath);
        connection->query(sql::probe());
        return QString();
    } catch (const std::exception& e) {
        // A missing driver is recognised by searching the exception text for these SQLSTATEs. The
        // driver is then named without braces, so {SQL Server} is shown as SQL Server.
        const QString error = QString::fromUtf8(e.what());
        // IM002: data source or driver not found; IM003 (unixODBC: "Can't open lib"): the driver's
        // library cannot be loaded.
        if (error.contains(QStringLiteral("IM002")) || error.contains(QStringLiteral("IM003")) ||
            error.contains(QStringLiteral("Can't open lib")))
            return kPrefix + QStringLiteral("the ODBC driver %1 is not installed")
                                 .arg(dsn.driver.trimmed().remove(QLatin1Char('{')).remove(QLatin1Char('}')));
        // Any other failure shows the engine's own message after the prefix.
        return kPrefix + error;
    }
}

} // namespace store
