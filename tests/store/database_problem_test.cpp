// Why a database cannot be used, in the words the status line shows.

#include "qstring_printer.h"
#include "store/database.h"
#include "test_database.h"

#include <QFile>
#include <gtest/gtest.h>
#include <sqlite3.h>

namespace {

// ASSERT_TRUE can be used here because the helper returns void. A failed open returns from this
// helper only, and the caller's expectation then shows the wrong problem text.
void writeText(const QString& path, const QByteArray& text)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(text);
}

TEST(DatabaseProblem, NamesWhatIsWrongInWords)
{
    TestDatabase db;
    const QString folder = db.folder();
    // A file of 4096 'x' bytes exists but has no SQLite header, so the DSN that names it gives the
    // "is not a database" case.
    writeText(folder + QStringLiteral("/garbage.db"), QByteArray(4096, 'x'));
    {
        // empty.db is a real SQLite file whose only table is "other". It opens, but it gives the
        // "has no table 10Stocks" case.
        sqlite3* raw = nullptr;
        ASSERT_EQ(sqlite3_open((folder + QStringLiteral("/empty.db")).toUtf8().constData(), &raw), SQLITE_OK);
        sqlite3_exec(raw, "CREATE TABLE other (x)", nullptr, nullptr, nullptr);
        sqlite3_close(raw);
    }
    struct Case {
        const char* what;
        const char* dsn; // nullptr: no DSN file
        const char* problem;
    };
    // Each case gives the DSN text and the expected status text. An empty text means the database
    // is usable, and %1 stands for the folder of the "no DSN" case.
    const Case cases[] = {
        {"usable", "[ODBC]\nDriver=SQLite3\nDatabase=histline.db\n", ""},
        {"no DSN", nullptr, "Database not available: HistLine.dsn is missing in %1"},
        {"missing file", "[ODBC]\nDriver=SQLite3\nDatabase=nothere.db\n",
         "Database not available: HistLine.dsn names nothere.db, which does not exist"},
        {"not a database", "[ODBC]\nDriver=SQLite3\nDatabase=garbage.db\n",
         "Database not available: garbage.db is not a database"},
        {"no table", "[ODBC]\nDriver=SQLite3\nDatabase=empty.db\n",
         "Database not available: empty.db has no table 10Stocks"},
        {"unknown driver", "[ODBC]\nDriver={No Such Driver 9}\nServer=localhost\n",
         "Database not available: the ODBC driver No Such Driver 9 is not installed"},
    };
    for (const Case& c : cases) {
        const QString dsn = folder + QStringLiteral("/case.dsn");
        // Every case reuses one DSN path, so it is removed first; otherwise the "no DSN" case
        // would find the previous case's file.
        QFile::remove(dsn);
        if (c.dsn)
            writeText(dsn, c.dsn);
        // Texts without %1 come back from arg() unchanged, so only the "no DSN" text gets the
        // folder.
        EXPECT_EQ(store::databaseProblem(dsn), QString::fromUtf8(c.problem).arg(folder)) << c.what;
    }
}

TEST(DatabaseProblem, ADatabaseLockedByAnotherProgramIsSaidSo)
{
    TestDatabase db;
    sqlite3* other = nullptr;
    ASSERT_EQ(sqlite3_open(db.databaseFile().toUtf8().constData(), &other), SQLITE_OK);
    // Another program holds the file exclusively (rollback journal, exclusive lock).
    ASSERT_EQ(sqlite3_exec(other,
                           "PRAGMA journal_mode=DELETE; PRAGMA locking_mode=EXCLUSIVE; BEGIN EXCLUSIVE;",
                           nullptr, nullptr, nullptr),
              SQLITE_OK);
    EXPECT_EQ(store::databaseProblem(db.dsnPath()),
              QStringLiteral("Database not available: histline.db is locked by another program"));
    // The commit ends the transaction before the handle is closed, so nothing keeps the file
    // locked after the test.
    sqlite3_exec(other, "COMMIT", nullptr, nullptr, nullptr);
    sqlite3_close(other);
}

} // namespace
