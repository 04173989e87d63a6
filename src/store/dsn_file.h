#pragma once
// The file DSN "HistLine.dsn": section [ODBC] with the driver's keys.

#include <QString>
#include <utility>
#include <vector>

namespace store {

struct DsnSettings {
    QString folder; // the DSN's folder; relative paths of the embedded engine start here
    QString driver; // value of key Driver
    std::vector<std::pair<QString, QString>> keys; // every key of [ODBC], in file order

    // The value of a key (letter case ignored), or the empty text.
    QString value(const QString& key) const;
};

// Reads the DSN. Throws DatabaseError for a missing or unreadable file, or one without Driver.
DsnSettings readDsn(const QString& path);

// Driver=SQLite3 (braces and letter case ignored) is the embedded engine.
bool isEmbeddedDriver(const QString& driver);

// The ODBC connection string of the DSN's keys: KEY=value; values that hold ; { } = or blanks
// at either end are enclosed in braces (inner } doubled).
QString odbcConnectionString(const DsnSettings& dsn);
QString odbcValue(const QString& value);

} // namespace store
