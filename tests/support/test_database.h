#pragma once
// A value database in a temporary folder, made from sql/schema.sql, with its file DSN.
// Rows are written and counted with the sqlite3 C API directly, beside the code under test.

#include <QString>
#include <QTemporaryDir>
#include <vector>

struct sqlite3;

struct Reading {
    QString name;
    QString nv;
    QString date;
    QString time = QStringLiteral("10:00:00");
    QString p2s = QStringLiteral("200,00");
    QString p2b = QStringLiteral("50,00");
    QString nvProcAvg = QStringLiteral("0,00");
};

class TestDatabase {
public:
    TestDatabase();
    ~TestDatabase();
    TestDatabase(const TestDatabase&) = delete;
    TestDatabase& operator=(const TestDatabase&) = delete;

    QString folder() const { return dir_.path(); }
    QString databaseFile() const;
    QString dsnPath() const;                                          // HistLine.dsn for the embedded engine
    QString writeDsn(const QString& name, const QString& body) const; // another DSN in the folder

    void insert(const std::vector<Reading>& readings);
    // n readings of one stock, NV = 1..n, dated 15.01.2026, in one transaction.
    void insertMany(const QString& name, int n);
    // Any statement, through the test's own connection: a writer that knows none of the
    // program's functions (like the sqlite3 shell). Throws on failure.
    void exec(const QString& sql);
    int count(const QString& table) const;
    // One column of a table in row order, for comparisons.
    std::vector<QString> column(const QString& table, const QString& column) const;

private:
    QTemporaryDir dir_;
    sqlite3* db_ = nullptr;
};
