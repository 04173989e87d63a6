/*
 * Creates a new SQLite database and the file DSN that names it, each only when it is absent.
 * createEmbeddedDatabase reserves a temporary file beside the target and lets makeSchema build the
 * schema and switch it to WAL there. The file is then renamed into place, and removeWithCompanions
 * clears the temporary file and SQLite's side files on failure. The DSN is written afterwards
 * through QSaveFile. The returned NewDatabase records what was made, or the first error.
 */
#include "store/new_database.h"

#include "common/logging.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QTemporaryFile>
#include <sqlite3.h>

namespace store {

namespace {

const QString kDatabaseName = QStringLiteral("histline.db");
const QString kDsnName = QStringLiteral("HistLine.dsn");

// Runs the schema on a new file; the error text of SQLite, or empty.
QString makeSchema(const QString& file)
{
    sqlite3* raw = nullptr;
    const QByteArray name = QFile::encodeName(file);
    // This opens the reserved empty file; SQLite treats a zero-length file as an empty database.
    int rc = sqlite3_open_v2(name.constData(), &raw, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    QString error;
    if (rc == SQLITE_OK) {
        char* message = nullptr;
        rc = sqlite3_exec(raw, embeddedSchema(), nullptr, nullptr, &message);
        // WAL mode is stored in the database file itself; the TRUNCATE checkpoint moves the schema
        // out of the -wal file into the main file before the rename.
        if (rc == SQLITE_OK)
            rc = sqlite3_exec(raw, "PRAGMA journal_mode=WAL; PRAGMA wal_checkpoint(TRUNCATE);", nullptr,
                              nullptr, &message);
        if (rc != SQLITE_OK)
            error = QString::fromUtf8(message ? message : sqlite3_errstr(rc));
        sqlite3_free(message);
    } else {
        error = QString::fromUtf8(raw ? sqlite3_errmsg(raw) : sqlite3_errstr(rc));
    }
    // Closing can fail even after a successful run. That counts as an error only when nothing
    // failed before, so the first cause is the one kept.
    if (sqlite3_close(raw) != SQLITE_OK && error.isEmpty())
        error = QStringLiteral("the new database could not be closed");
    return error;
}

void removeWithCompanions(const QString& file)
{
    // The empty suffix removes the file itself; the others are the WAL, shared-memory and rollback
    // journal files SQLite may leave beside it.
    for (const char* end : {"", "-wal", "-shm", "-journal"})
        QFile::remove(file + QLatin1String(end));
}

} // namespace

NewDatabase createEmbeddedDatabase(const QString& folder)
{
    NewDatabase made;
    const QDir dir(folder);
    const QString database = dir.filePath(kDatabaseName);
    if (!QFileInfo::exists(database)) {
        // A unique name in the same folder: the rename below is then one step on one file system.
        QTemporaryFile reserve(dir.filePath(QStringLiteral(".histline.XXXXXX")));
        if (!reserve.open()) {
            made.error = QStringLiteral("cannot write in %1: %2")
                             .arg(QDir::toNativeSeparators(folder), reserve.errorString());
            return made;
        }
        const QString temporary = reserve.fileName();
        // Auto-removal is turned off so that the reserved name survives close(); from here on,
        // this function removes the file itself.
        reserve.setAutoRemove(false);
        reserve.close();
        if (const QString error = makeSchema(temporary); !error.isEmpty()) {
            removeWithCompanions(temporary);
            made.error = QStringLiteral("cannot make the database %1: %2")
                             .arg(QDir::toNativeSeparators(database), error);
            return made;
        }
        // QFile::rename never replaces a file that appeared meanwhile.
        if (!QFile::rename(temporary, database)) {
            removeWithCompanions(temporary);
            // If another process made histline.db meanwhile, that database is used as it is:
            // madeDatabase stays false and the DSN step goes on.
            if (!QFileInfo::exists(database)) {
                made.error =
                    QStringLiteral("cannot make the database %1").arg(QDir::toNativeSeparators(database));
                return made;
            }
        } else {
            made.madeDatabase = true;
        }
    }

    const QString dsn = dir.filePath(kDsnName);
    if (!QFileInfo::exists(dsn)) {
        QSaveFile file(dsn);
        // The database is named relatively, so it resolves against the DSN's folder and the two
        // files can be moved together.
        const QByteArray text = "[ODBC]\nDriver=SQLite3\nDatabase=histline.db\n";
        // QSaveFile writes to a temporary file and commit() renames it, so a failed write leaves
        // no partial HistLine.dsn; a short write also counts as a failure.
        if (!file.open(QIODevice::WriteOnly | QIODevice::Unbuffered) || file.write(text) != text.size() ||
            !file.commit()) {
            made.error =
                QStringLiteral("cannot write %1: %2").arg(QDir::toNativeSeparators(dsn), file.errorString());
            return made;
        }
        made.madeDsn = true;
    }
    // These lines are logged only when both steps succeeded, because every failure returns
    // earlier.
    if (made.madeDatabase)
        qCInfo(lcStore).noquote() << "made" << database;
    if (made.madeDsn)
        qCInfo(lcStore).noquote() << "made" << dsn;
    return made;
}

} // namespace store
