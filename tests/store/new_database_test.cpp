// A new embedded value database made by the program (first start of a user folder) is the one
// that sql/schema.sql describes, and an existing database or DSN is never touched.

#include "file_contents.h"
#include "file_rights.h"
#include "qstring_printer.h"
#include "store/database.h"
#include "store/new_database.h"
#include "test_database.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <sqlite3.h>

namespace {

using namespace Qt::StringLiterals;

// Every table, index and trigger with its SQL, and the journal mode.
QStringList schemaOf(const QString& file)
{
    sqlite3* db = nullptr;
    QStringList out;
    if (sqlite3_open_v2(QFile::encodeName(file).constData(), &db, SQLITE_OPEN_READONLY, nullptr) ==
        SQLITE_OK) {
        sqlite3_stmt* st = nullptr;
        sqlite3_prepare_v2(
            db, "SELECT type || ' ' || name || ': ' || ifnull(sql, '') FROM sqlite_master ORDER BY name", -1,
            &st, nullptr);
        while (sqlite3_step(st) == SQLITE_ROW)
            out << QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(st, 0)));
        sqlite3_finalize(st);
        sqlite3_prepare_v2(db, "PRAGMA journal_mode", -1, &st, nullptr);
        if (sqlite3_step(st) == SQLITE_ROW)
            out << QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(st, 0)));
        sqlite3_finalize(st);
    }
    sqlite3_close(db);
    return out;
}

} // namespace

TEST(NewDatabase, TheSchemaOfSqlSchemaInWalModeWithItsDsn)
{
    QTemporaryDir dir;
    const store::NewDatabase made = store::createEmbeddedDatabase(dir.path());
    ASSERT_TRUE(made.ok()) << made.error.toStdString();
    EXPECT_TRUE(made.madeDatabase);
    EXPECT_TRUE(made.madeDsn);
    // Nothing else: no temporary file, and the write-ahead log folded into the file.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden, QDir::Name | QDir::IgnoreCase),
              (QStringList{u"histline.db"_s, u"HistLine.dsn"_s}));

    TestDatabase reference; // made from sql/schema.sql by the test itself
    QStringList expected = schemaOf(reference.databaseFile());
    expected.removeLast(); // the reference's journal mode
    expected << u"wal"_s;
    EXPECT_EQ(schemaOf(dir.filePath(u"histline.db"_s)), expected);
    EXPECT_EQ(fileContents(dir.filePath(u"HistLine.dsn"_s)),
              "[ODBC]\nDriver=SQLite3\nDatabase=histline.db\n");

    // The program's own statements work on it at once.
    auto connection = store::openDsn(dir.filePath(u"HistLine.dsn"_s));
    EXPECT_TRUE(connection->query(u"SELECT * FROM 10Stocks"_s)->isEmpty());
}

TEST(NewDatabase, WhatExistsIsKept)
{
    QTemporaryDir dir;
    // A DSN of another database: the database is made, the DSN stays.
    const QByteArray otherDsn = "[ODBC]\nDriver=PostgreSQL Unicode\nDatabase=histline\n";
    QFile dsn(dir.filePath(u"HistLine.dsn"_s));
    ASSERT_TRUE(dsn.open(QIODevice::WriteOnly));
    dsn.write(otherDsn);
    dsn.close();
    store::NewDatabase made = store::createEmbeddedDatabase(dir.path());
    EXPECT_TRUE(made.ok() && made.madeDatabase && !made.madeDsn) << made.error.toStdString();
    EXPECT_EQ(fileContents(dir.filePath(u"HistLine.dsn"_s)), otherDsn);

    // An existing database keeps its rows.
    TestDatabase existing;
    existing.insert({{u"BASF"_s, u"75,20"_s, u"02.01.2024"_s}});
    QFile::remove(existing.dsnPath());
    made = store::createEmbeddedDatabase(existing.folder());
    EXPECT_TRUE(made.ok() && !made.madeDatabase && made.madeDsn) << made.error.toStdString();
    EXPECT_EQ(existing.count(u"10Stocks"_s), 1);
}

TEST(NewDatabase, AFolderThatCannotBeWrittenLeavesNothingAndSaysWhy)
{
    QTemporaryDir dir;
    ASSERT_TRUE(QFile::setPermissions(dir.path(), QFile::ReadOwner | QFile::ExeOwner | QFile::ReadOther |
                                                      QFile::ExeOther));
    store::NewDatabase made;
    const auto outcome =
        testing_rights::asOrdinaryUser([&] { made = store::createEmbeddedDatabase(dir.path()); });
    QFile::setPermissions(dir.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    if (outcome == testing_rights::Outcome::NotPossible)
        GTEST_SKIP() << testing_rights::kNotPossible;
    EXPECT_TRUE(made.error.startsWith(u"cannot write in "_s + dir.path()));
    EXPECT_TRUE(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden).isEmpty());
}
