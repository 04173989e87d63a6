/*
 * Sets up a temporary folder holding a copy of a companion library, a HistLine.dsn that names
 * histline.db, and that database built from the schema file, then makes the folder the working
 * directory until the destructor restores the previous one. The helpers open histline.db afresh on
 * each call through Db: execute runs SQL, rows reads results back as text, and addReading inserts
 * one 10Stocks row through execute. call loads the copied library, resolves an entry point that
 * takes no arguments and returns a 32-bit integer, runs it and unloads the library. Problems are
 * reported as test failures rather than thrown.
 */
#include "companion_folder_fixture.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLibrary>
#include <gtest/gtest.h>
#include <sqlite3.h>

namespace {

// Closes the handle on destruction even when opening failed, since sqlite3_open can hand back a
// handle that still needs sqlite3_close.
struct Db {
    sqlite3* handle = nullptr;
    explicit Db(const QString& path)
    {
        if (sqlite3_open(QFile::encodeName(path).constData(), &handle) != SQLITE_OK)
            ADD_FAILURE() << "cannot open " << path.toStdString();
    }
    ~Db() { sqlite3_close(handle); }
};

} // namespace

// The previous working folder is captured before anything else runs, so the destructor can return
// to it.
CompanionFolder::CompanionFolder(const QString& libraryPath) : previousWorkingFolder_(QDir::currentPath())
{
    EXPECT_TRUE(dir_.isValid());
    // The library is copied under its own file name into the folder.
    library_ = dir_.filePath(QFileInfo(libraryPath).fileName());
    EXPECT_TRUE(QFile::copy(libraryPath, library_)) << libraryPath.toStdString();
    writeFile(QStringLiteral("HistLine.dsn"), "[ODBC]\nDriver=SQLite3\nDatabase=histline.db\n");

    QFile schema(QStringLiteral(OBSERVE_SCHEMA_FILE));
    EXPECT_TRUE(schema.open(QIODevice::ReadOnly)) << OBSERVE_SCHEMA_FILE;
    Db db(filePath(QStringLiteral("histline.db")));
    char* error = nullptr;
    // The whole schema file goes to sqlite3_exec as a single string, and sqlite3_exec runs every
    // statement in it.
    if (sqlite3_exec(db.handle, schema.readAll().constData(), nullptr, nullptr, &error) != SQLITE_OK) {
        ADD_FAILURE() << "schema: " << (error ? error : "?");
        sqlite3_free(error);
    }
    // The folder becomes the working folder only after the library, the DSN and the database are
    // all in place.
    QDir::setCurrent(dir_.path());
}

CompanionFolder::~CompanionFolder()
{
    QDir::setCurrent(previousWorkingFolder_);
}

QString CompanionFolder::filePath(const QString& name) const
{
    return dir_.filePath(name);
}

void CompanionFolder::writeFile(const QString& name, const QByteArray& content) const
{
    QFile f(filePath(name));
    // ASSERT_TRUE leaves this function on failure, so nothing is written to a file that could not
    // be opened.
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate)) << name.toStdString();
    f.write(content);
}

void CompanionFolder::execute(const QString& sql) const
{
    Db db(filePath(QStringLiteral("histline.db")));
    char* error = nullptr;
    if (sqlite3_exec(db.handle, sql.toUtf8().constData(), nullptr, nullptr, &error) != SQLITE_OK) {
        ADD_FAILURE() << sql.toStdString() << ": " << (error ? error : "?");
        sqlite3_free(error);
    }
}

std::vector<QStringList> CompanionFolder::rows(const QString& sql) const
{
    std::vector<QStringList> out;
    Db db(filePath(QStringLiteral("histline.db")));
    sqlite3_stmt* stmt = nullptr;
    // If the statement cannot be prepared, an empty list comes back together with the reported
    // failure.
    if (sqlite3_prepare_v2(db.handle, sql.toUtf8().constData(), -1, &stmt, nullptr) != SQLITE_OK) {
        ADD_FAILURE() << sql.toStdString() << ": " << sqlite3_errmsg(db.handle);
        return out;
    }
    while (sqlite3_step(stmt) == SQLITE_ROW) {
        QStringList row;
        for (int c = 0; c < sqlite3_column_count(stmt); ++c) {
            const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(stmt, c));
            // A NULL column becomes a null QString, while an empty text column becomes an empty
            // one.
            row << (text ? QString::fromUtf8(text) : QString());
        }
        out.push_back(row);
    }
    sqlite3_finalize(stmt);
    return out;
}

void CompanionFolder::addReading(const QString& name, const QString& nv, const QString& date,
                                 const QString& time) const
{
    QString quoted = name;
    // Apostrophes are doubled so that a name such as Pete's stays inside its SQL literal. The
    // other values are inserted as given, and every other column gets fixed text.
    quoted.replace(QLatin1Char('\''), QStringLiteral("''"));
    execute(
        QStringLiteral("INSERT INTO \"10Stocks\" (Name1, OAP, P2S, NV, P2B, OSNUM, Date1, Time1, NVPROCAVG) "
                       "VALUES ('%1', '1,00', '2,00', '%2', '0,50', '1', '%3', '%4', '0,00')")
            .arg(quoted, nv, date, time));
}

std::int32_t CompanionFolder::call(const char* entryPoint) const
{
    // Each call loads the copied library and unloads it again once the entry point returns or
    // cannot be found.
    QLibrary library(library_);
    if (!library.load()) {
        ADD_FAILURE() << "cannot load " << library_.toStdString() << ": "
                      << library.errorString().toStdString();
        // -99 marks a failed load or lookup, next to the reported test failure.
        return -99;
    }
    using Entry = std::int32_t (*)();
    const auto entry = reinterpret_cast<Entry>(library.resolve(entryPoint));
    if (!entry) {
        ADD_FAILURE() << "no entry point " << entryPoint;
        library.unload();
        return -99;
    }
    const std::int32_t result = entry();
    library.unload();
    return result;
}
