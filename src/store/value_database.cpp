#include "store/value_database.h"

#include "common/logging.h"
#include "common/regional.h"
#include "store/sql_texts.h"
#include "store/transaction.h"

#include <charconv>
#include <map>
#include <optional>
#include <string>
#include <string_view>

namespace store {

bool probeDatabase(ConnectionSet& set, const QString& sql)
{
    bool available = true;
    try {
        set.openDatabase(sql);
    } catch (const std::exception& e) {
        available = false;
        qCWarning(lcStore) << "database not available:" << e.what();
    }
    set.disconnect();
    return available;
}

bool DBexists(ConnectionSet& set)
{
    return probeDatabase(set, sql::probeMain());
}

bool probeOtherWindow(ConnectionSet& set)
{
    return probeDatabase(set, sql::probe());
}

int archiveYearLimit(const QDate& today)
{
    QString d = today.isValid() ? regional::dateText(today) : QString();
    if (d.size() != 10)
        d = QStringLiteral("01.01.2020");
    return d.mid(6, 4).toInt() - 2;
}

namespace {

// Whether the archive has anything to move: the month key index answers without reading every
// row. When the look-up itself fails, the answer is yes, so that the move runs as described.
bool anythingToArchive(Connection& connection, int year)
{
    if (!connection.speaksSqlite())
        return true;
    try {
        return !connection.query(sql::archiveCheck(year))->isEmpty();
    } catch (const std::exception& e) {
        qCWarning(lcStore) << "archive look-up failed; the rows are read:" << e.what();
        return true;
    }
}

} // namespace

void AlteKopierenUndLoeschen(ConnectionSet& set, bool dbAvailable, const QDate& today)
{
    if (!dbAvailable)
        return;
    const int year = archiveYearLimit(today);
    try {
        Connection& connection = set.connect();
        if (!anythingToArchive(connection, year))
            return;
        runInTransaction(
            connection,
            [&connection, year] {
                connection.execute(sql::archiveInsert(year));
                connection.execute(sql::archiveDelete(year));
                // The move dropped the kept sums of the stocks it touched; counting them again in
                // one pass here spares the collector a long count under its lock. Without them
                // (a database the program could not add them to) the move stands as it is.
                if (connection.speaksSqlite()) {
                    try {
                        fillKeptSums(connection);
                    } catch (const std::exception& e) {
                        qCWarning(lcStore)
                            << "kept NVPROCAVG sums not counted after the archive:" << e.what();
                    }
                }
            },
            lcStore(), "archive");
    } catch (const std::exception& e) {
        qCWarning(lcStore) << "archiving of the readings up to" << year
                           << "failed; the next start tries again:" << e.what();
    }
}

namespace {

struct NvSums {
    long long readings = 0;
    double total = 0;
};

// Whole numbers and the kept total, read back exactly as they were written.
template <typename Number> std::optional<Number> parsed(std::string_view bytes)
{
    Number value{};
    const auto [end, error] = std::from_chars(bytes.data(), bytes.data() + bytes.size(), value);
    if (error != std::errc() || end != bytes.data() + bytes.size())
        return std::nullopt;
    return value;
}

QString exactText(double value)
{
    char buffer[64];
    const auto [end, error] = std::to_chars(buffer, buffer + sizeof buffer, value); // shortest exact form
    return QString::fromLatin1(buffer, error == std::errc() ? end - buffer : 0);
}

// The rule's sums as a scan of every row of the stock reads them.
NvSums scannedSums(Connection& connection, const QString& name)
{
    NvSums sums;
    const auto result = connection.query(sql::nvProcAvgRows(name));
    const int nv = result->columnIndex(QStringLiteral("NV"));
    // The rows are summed as they come, not kept: a stock may have hundreds of thousands.
    sums.readings = result->scanAll([&](const RowView& row) { sums.total += row.number(nv).value_or(0); });
    return sums;
}

// The kept sums (table NvSums): the rows counted so far, up to LastID, plus the rows after it,
// added in ID order as a scan adds them, so the total is the scan's to the last bit. A stock
// without kept sums (new, or dropped by a trigger) is counted from its first row once.
NvSums keptSums(Connection& connection, const QString& name)
{
    NvSums sums;
    std::optional<long long> lastId;
    {
        const auto kept = connection.query(sql::nvSumsRow(name));
        if (!kept->eof()) {
            const auto readings = parsed<long long>(kept->fieldBytes(0));
            const auto total = parsed<double>(kept->fieldBytes(1));
            lastId = parsed<long long>(kept->fieldBytes(2));
            if (readings && total && lastId) {
                sums.readings = *readings;
                sums.total = *total;
            } else {
                lastId.reset(); // unreadable: counted again
            }
        }
    }
    const bool fromFirstRow = !lastId;
    const auto rows = connection.query(sql::nvSumsRows(name, lastId));
    const int added = rows->scanAll([&](const RowView& row) {
        ++sums.readings;
        sums.total += row.number(1).value_or(0);
        lastId = parsed<long long>(row.bytes(0));
        if (!lastId)
            throw DatabaseError("an ID that is no whole number");
    });
    if ((added > 0 || fromFirstRow) && lastId)
        connection.execute(sql::nvSumsStore(name, sums.readings, exactText(sums.total), *lastId));
    return sums;
}

} // namespace

int fillKeptSums(Connection& connection)
{
    struct Counted {
        NvSums sums;
        long long lastId = 0;
    };
    // One pass over the table in ID order adds each stock's rows in the order a scan of the
    // stock adds them.
    std::map<std::string, Counted, std::less<>> stocks;
    const auto rows = connection.query(sql::nvSumsMissingRows());
    rows->scanAll([&](const RowView& row) {
        const std::string_view name = row.bytes(1);
        auto found = stocks.find(name);
        if (found == stocks.end())
            found = stocks.emplace(std::string(name), Counted{}).first;
        Counted& c = found->second;
        ++c.sums.readings;
        c.sums.total += row.number(2).value_or(0);
        const auto id = parsed<long long>(row.bytes(0));
        if (!id)
            throw DatabaseError("an ID that is no whole number");
        c.lastId = *id;
    });
    for (const auto& [name, c] : stocks) {
        connection.execute(sql::nvSumsStore(QString::fromUtf8(name.data(), qsizetype(name.size())),
                                            c.sums.readings, exactText(c.sums.total), c.lastId));
    }
    return int(stocks.size());
}

QString nvProcAvgText(Connection& connection, const QString& name, double newNv)
{
    std::optional<NvSums> sums;
    if (connection.speaksSqlite()) {
        try {
            sums = keptSums(connection, name);
        } catch (const std::exception& e) {
            qCWarning(lcStore) << "kept NVPROCAVG sums of" << name
                               << "not usable; the rows are read:" << e.what();
        }
    }
    if (!sums) {
        try {
            sums = scannedSums(connection, name);
        } catch (const std::exception& e) {
            qCWarning(lcStore) << "NVPROCAVG rows of" << name << "cannot be read:" << e.what();
            sums = NvSums{};
        }
    }
    if (sums->readings <= 1)
        return QStringLiteral("0,00");
    const double mean = sums->total / double(sums->readings);
    if (mean == 0) {
        qCWarning(lcStore) << "NVPROCAVG of" << name << "has a mean of 0; stored as 0,00";
        return QStringLiteral("0,00");
    }
    return regional::twoDecimals(newNv * 100 / mean);
}

QString predictionMonthsStatement(const Connection& connection, const QString& name, const QString& year,
                                  int month, int newest)
{
    return connection.speaksSqlite() ? sql::predictionMonthsIndexed(name, year, month, newest)
                                     : sql::predictionMonths(name, year, month);
}

} // namespace store
