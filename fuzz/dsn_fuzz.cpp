// The file DSN: any file gives settings with a Driver or a DatabaseError; the connection string
// built from the settings reads back, by the ODBC rules, as the same keys and values.
#include "fuzz_check.h"
#include "store/database.h"
#include "store/dsn_file.h"

#include <QFile>
#include <QTemporaryDir>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

namespace {

std::unique_ptr<QTemporaryDir> folder;

using Pairs = std::vector<std::pair<QString, QString>>;

// KEY=value;KEY={value with ;}}};... as an ODBC driver manager reads it.
std::optional<Pairs> parseConnectionString(const QString& text)
{
    Pairs pairs;
    qsizetype i = 0;
    while (i < text.size()) {
        const qsizetype equals = text.indexOf(QLatin1Char('='), i);
        if (equals < 0)
            return std::nullopt;
        const QString key = text.mid(i, equals - i);
        if (key.contains(QLatin1Char(';')))
            return std::nullopt;
        i = equals + 1;
        QString value;
        if (i < text.size() && text[i] == QLatin1Char('{')) {
            ++i;
            for (;;) {
                if (i >= text.size())
                    return std::nullopt;
                if (text[i] == QLatin1Char('}')) {
                    if (i + 1 < text.size() && text[i + 1] == QLatin1Char('}')) {
                        value += QLatin1Char('}');
                        i += 2;
                        continue;
                    }
                    ++i;
                    break;
                }
                value += text[i++];
            }
            if (i < text.size() && text[i] != QLatin1Char(';'))
                return std::nullopt;
        } else {
            qsizetype end = text.indexOf(QLatin1Char(';'), i);
            if (end < 0)
                end = text.size();
            value = text.mid(i, end - i);
            i = end;
        }
        pairs.emplace_back(key, value);
        ++i; // the ';'
    }
    return pairs;
}

// A value already in braces is passed on as it is: it is the DSN writer's own ODBC text.
bool inBraces(const QString& value)
{
    return value.size() >= 2 && value.startsWith(QLatin1Char('{')) && value.endsWith(QLatin1Char('}'));
}

// A key that an ODBC connection string can hold without quoting.
bool plainKey(const QString& key)
{
    for (const char c : {';', '=', '{', '}'}) {
        if (key.contains(QLatin1Char(c)))
            return false;
    }
    return !key.isEmpty();
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    folder = std::make_unique<QTemporaryDir>();
    return folder->isValid() ? 0 : 1;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    // The input as one value on its own.
    const QString text = fuzz::text(data, size);
    if (!inBraces(text)) {
        const auto pairs =
            parseConnectionString(QStringLiteral("Database=") + store::odbcValue(text) + QLatin1Char(';'));
        FUZZ_CHECK(pairs && *pairs == (Pairs{{QStringLiteral("Database"), text}}), text);
    }

    // The input as the DSN file.
    const QString path = folder->filePath(QStringLiteral("HistLine.dsn"));
    {
        QFile f(path);
        if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate))
            return 0;
        f.write(reinterpret_cast<const char*>(data), qint64(size));
    }
    store::DsnSettings dsn;
    try {
        dsn = store::readDsn(path);
    } catch (const store::DatabaseError&) {
        return 0;
    }
    FUZZ_CHECK(!dsn.driver.isEmpty(), path);
    FUZZ_CHECK(dsn.driver == dsn.value(QStringLiteral("driver")).trimmed(), dsn.driver);
    store::isEmbeddedDriver(dsn.driver);

    bool comparable = true;
    for (const auto& [key, value] : dsn.keys)
        comparable = comparable && plainKey(key) && !inBraces(value);
    if (comparable) {
        const QString connection = store::odbcConnectionString(dsn);
        const auto pairs = parseConnectionString(connection);
        FUZZ_CHECK(pairs && *pairs == dsn.keys, connection);
    }
    return 0;
}
