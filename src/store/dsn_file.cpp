/*
 * Reads the [ODBC] section of a file DSN into DsnSettings and turns its keys back into an ODBC
 * connection string. readDsn keeps every key in file order, records the DSN's absolute folder and
 * requires a Driver. isEmbeddedDriver decides between the embedded SQLite engine and the driver
 * manager. odbcConnectionString writes each key with its value quoted through odbcValue.
 */
#include "store/dsn_file.h"

#include "common/ini_file.h"
#include "store/database.h"

#include <QFileInfo>

namespace store {

QString DsnSettings::value(const QString& key) const
{
    // The scan runs in file order, so when two keys differ only in letter case, the first one
    // wins.
    for (const auto& [k, v] : keys) {
        if (k.compare(key, Qt::CaseInsensitive) == 0)
            return v;
    }
    return {};
}

DsnSettings readDsn(const QString& path)
{
    const QFileInfo info(path);
    if (!info.isFile())
        throw DatabaseError("file DSN not found: " + path.toStdString());
    IniFile ini(path);
    if (!ini.loaded())
        throw DatabaseError("file DSN cannot be read: " + path.toStdString());
    const QString section = QStringLiteral("ODBC");
    DsnSettings dsn;
    // The folder is absolute, so relative Database paths resolve the same way whatever the working
    // folder is.
    dsn.folder = info.absolutePath();
    for (const QString& key : ini.keys(section))
        dsn.keys.emplace_back(key, ini.read(section, key, QString()));
    // The value is trimmed, so a Driver of only blanks counts as missing.
    dsn.driver = dsn.value(QStringLiteral("Driver")).trimmed();
    if (dsn.driver.isEmpty())
        throw DatabaseError("file DSN names no Driver in [ODBC]: " + path.toStdString());
    return dsn;
}

bool isEmbeddedDriver(const QString& driver)
{
    QString d = driver.trimmed();
    if (d.startsWith(QLatin1Char('{')) && d.endsWith(QLatin1Char('}')))
        d = d.mid(1, d.size() - 2).trimmed();
    return d.compare(QLatin1String("SQLite3"), Qt::CaseInsensitive) == 0;
}

QString odbcValue(const QString& value)
{
    // A value already in braces is passed as it is ("{SQL Server}").
    if (value.size() >= 2 && value.startsWith(QLatin1Char('{')) && value.endsWith(QLatin1Char('}')))
        return value;
    const bool needsBraces = value.contains(QLatin1Char(';')) || value.contains(QLatin1Char('{')) ||
                             value.contains(QLatin1Char('}')) || value.contains(QLatin1Char('=')) ||
                             (!value.isEmpty() && (value.front().isSpace() || value.back().isSpace()));
    // For example, a;b becomes {a;b}, x}y becomes {x}}y}, and histline.db stays as it is.
    if (!needsBraces)
        return value;
    QString inner = value;
    inner.replace(QLatin1Char('}'), QStringLiteral("}}"));
    return QLatin1Char('{') + inner + QLatin1Char('}');
}

QString odbcConnectionString(const DsnSettings& dsn)
{
    QString text;
    for (const auto& [key, value] : dsn.keys) {
        // Every pair is followed by a semicolon, for example Driver=SQLite3;Database=histline.db;.
        text += key + QLatin1Char('=') + odbcValue(value) + QLatin1Char(';');
    }
    return text;
}

} // namespace store
