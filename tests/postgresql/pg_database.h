#pragma once
// A value database of its own on the throw-away test server (scripts/pg-test-server, started by
// the CTest fixture): a new database made with scripts/create-db --postgresql, its HistLine.dsn in
// a temporary folder, and the database dropped at the end.

#include "store/database.h"

#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <memory>
#include <vector>

class PgDatabase {
public:
    PgDatabase();
    ~PgDatabase();
    PgDatabase(const PgDatabase&) = delete;
    PgDatabase& operator=(const PgDatabase&) = delete;

    // False (with the reason) when the server or the database could not be made.
    bool ready() const { return error_.isEmpty(); }
    QString error() const { return error_; }

    QString folder() const { return dir_.path(); }
    QString dsnPath() const;
    std::unique_ptr<store::Connection> open() const; // through the program's store layer

    // Runs SQL on the server through psql, apart from the program; returns psql's rows
    // (unaligned, fields split at the unit separator). Fails the test on an error.
    std::vector<QStringList> psql(const QString& sql) const;

private:
    QTemporaryDir dir_;
    QString conninfo_; // the server's, without the database
    QString name_;
    QString error_;
};
